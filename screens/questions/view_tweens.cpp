/*
 * Builds the small animations question views share. The two fades read and write alpha through a
 * handle and return their tween, so a caller can keep or adjust it, while PopIn drives an object's
 * scale and returns nothing.
 */
#include "screens/questions/view_tweens.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"

namespace screens::questions {

engine::Ref<engine::Tweener> FadeImage(engine::UiImage& image, float alpha, float seconds) {
    engine::Handle<engine::UiImage> handle(&image);
    auto tween = engine::Tween::To([handle] { return handle->color.a; },
                                   [handle](float value) { handle->color.a = value; }, alpha, seconds);
    // The two functions above use the handle without checking it, so they depend on the tween
    // ending together with its target.
    tween->SetTarget(engine::Handle<engine::Object>(handle));
    return tween;
}

engine::Ref<engine::Tweener> FadeText(engine::UiText& text, float alpha, float seconds) {
    engine::Handle<engine::UiText> handle(&text);
    auto tween = engine::Tween::To([handle] { return handle->Settings().color.a; },
                                   [handle](float value) {
                                       // The alpha sits inside the text's settings, so each step
                                       // reads them, changes the one value and writes them back.
                                       // Reading them afresh keeps other settings that were
                                       // changed during the fade.
                                       auto settings = handle->Settings();
                                       settings.color.a = value;
                                       handle->SetSettings(settings);
                                   },
                                   alpha, seconds);
    tween->SetTarget(engine::Handle<engine::Object>(handle));
    return tween;
}

void PopIn(engine::SceneObject& object, float seconds) {
    auto& transform = object.GetTransform();
    // Shrunk before it is activated, or the object would show at full size for a moment.
    transform.SetLocalScale(glm::vec3(0));
    object.SetActive(true);
    // Zero or negative times take the final scale directly, with no tween.
    if (seconds <= 0) {
        transform.SetLocalScale(glm::vec3(1));
        return;
    }
    engine::DoScale(transform, glm::vec3(1), seconds)->SetEase(engine::Ease::OutBack);
}

}  // namespace screens::questions
