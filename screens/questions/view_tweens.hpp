#pragma once
// The few moves question views share: a picture or text fading, and a button popping in.

#include "engine/tween/tween.hpp"

namespace engine {
class SceneObject;
class UiImage;
class UiText;
}  // namespace engine

namespace screens::questions {

// Tweens the image's alpha to `alpha`; the tween dies with the image.
engine::Ref<engine::Tweener> FadeImage(engine::UiImage& image, float alpha, float seconds);
engine::Ref<engine::Tweener> FadeText(engine::UiText& text, float alpha, float seconds);
// Scaled to zero, activated and scaled back to one with an out-back ease; at once for 0 seconds.
void PopIn(engine::SceneObject& object, float seconds);

}  // namespace screens::questions
