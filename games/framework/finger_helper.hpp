#pragma once
// A pointing finger that a game's hint actions chain: it fades in, moves from one point to another,
// pulses and fades out. Every wait is bound to the game's cancellation: leaving the game ends the
// awaiting task cancelled and kills the tween it waited for.

#include "engine/scene/component.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/tween.hpp"

namespace games {

class FingerHelper final : public engine::Component {
public:
    static constexpr float FadeDuration = 0.15f;
    static constexpr float MoveDuration = 1.0f;
    static constexpr glm::vec2 PulseSize{1.15f, 1.15f};
    static constexpr float PulseCycleSeconds = 1.5f;

    // Authored with the scene: the finger's sprite, drawn in the game world.
    void SetImage(engine::SpriteRenderer* image) { _image = engine::Handle<engine::SpriteRenderer>(image); }

    // Forced: fully visible at once; otherwise from transparent over FadeDuration.
    engine::Task<> DoShow(bool force);
    // Forced: the running tween is killed and the finger hidden at once; otherwise it fades out first.
    engine::Task<> DoHide(bool force);
    // Shows the finger, places it at the local `startPosition` and moves its world position to
    // `endPosition` in MoveDuration.
    engine::Task<> DoMoveAsync(glm::vec2 startPosition, glm::vec2 endPosition);
    // Shows the finger and pulses it once.
    engine::Task<> DoPulsationAsync();
    // Kills the running tween without completing it.
    void Dispose();

    const engine::Ref<engine::Tween>& CurrentTween() const noexcept { return _tween; }

protected:
    void OnDestroyed() override { Dispose(); }

private:
    engine::Ref<engine::Tweener> Fade(float alpha, float duration);
    void SetAlpha(float alpha);
    engine::Task<> Await(engine::Ref<engine::Tween> tween);

    engine::Handle<engine::SpriteRenderer> _image;
    engine::Ref<engine::Tween> _tween;
};

}  // namespace games
