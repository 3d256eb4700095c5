#pragma once
// Tweens of the usual properties of drawn things: the colour and opacity of anything with
// Color()/SetColor(glm::vec4), the opacity of anything with an `alpha`, and the size of anything with
// Size()/SetSize(glm::vec2) (UI rectangles). The object becomes the tween's target, so the tween dies with it.

#include "engine/tween/tween.hpp"

#include <glm/glm.hpp>

#include <concepts>

namespace engine {

template <class T>
concept Colored = std::derived_from<T, Object> && requires(T& t, const glm::vec4& colour) {
    { t.Color() } -> std::convertible_to<glm::vec4>;
    t.SetColor(colour);
};

template <class T>
concept Sized = std::derived_from<T, Object> && requires(T& t, const glm::vec2& size) {
    { t.Size() } -> std::convertible_to<glm::vec2>;
    t.SetSize(size);
};

template <Colored T>
Ref<Tweener> DoColor(T& target, const glm::vec4& colour, float duration) {
    Handle<T> handle(&target);
    auto tween = Tween::To([handle] { return glm::vec4(handle->Color()); },
                           [handle](const glm::vec4& value) { handle->SetColor(value); }, colour, duration);
    tween->SetTarget(Handle<Object>(handle));
    return tween;
}

// A fade steps this many times a second: a change of alpha alone moves nothing, and looks the same
// at 30 steps as at every frame, where a dimming over the whole screen draws all of it again in each.
inline constexpr float FadeStepsPerSecond = 30;

// The alpha alone: the colour is read each frame, so a colour tween can run beside it.
template <Colored T>
Ref<Tweener> DoFade(T& target, float alpha, float duration) {
    Handle<T> handle(&target);
    auto tween = Tween::To([handle] { return glm::vec4(handle->Color()).a; },
                           [handle](float value) {
                               glm::vec4 colour = handle->Color();
                               colour.a = value;
                               handle->SetColor(colour);
                           },
                           alpha, duration);
    tween->SetTarget(Handle<Object>(handle));
    tween->SetStepRate(FadeStepsPerSecond);
    return tween;
}

template <class T>
concept Translucent = std::derived_from<T, Object> && requires(T& t) {
    { t.alpha } -> std::convertible_to<float>;
};

// The `alpha` of what has one (a canvas group fading a subtree).
template <Translucent T>
Ref<Tweener> DoFade(T& target, float alpha, float duration) {
    Handle<T> handle(&target);
    auto tween = Tween::To([handle] { return static_cast<float>(handle->alpha); },
                           [handle](float value) { handle->alpha = value; }, alpha, duration);
    tween->SetTarget(Handle<Object>(handle));
    tween->SetStepRate(FadeStepsPerSecond);
    return tween;
}

template <Sized T>
Ref<Tweener> DoSize(T& target, const glm::vec2& size, float duration) {
    Handle<T> handle(&target);
    auto tween = Tween::To([handle] { return glm::vec2(handle->Size()); },
                           [handle](const glm::vec2& value) { handle->SetSize(value); }, size, duration);
    tween->SetTarget(Handle<Object>(handle));
    return tween;
}

}  // namespace engine
