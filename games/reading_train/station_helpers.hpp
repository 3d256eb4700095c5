#pragma once
// What the reading train's stations share in their code: stopping a sequence or a tween that may
// have ended, and the mark of a running tutorial.

#include "foundation/engine_extensions/tween_extensions.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/reading_train/station_base.hpp"

namespace games::reading_train {

constexpr float HandScaleSeconds = 0.5f;

inline void KillSequence(engine::Ref<engine::Sequence>& sequence, bool complete) {
    if (!sequence) return;
    auto running = std::move(sequence);
    foundation::TweenExtensions::KillIfPlaying(running, complete);
}

inline void KillTween(engine::Ref<engine::Tween>& tween, bool complete) {
    if (!tween) return;
    auto running = std::move(tween);
    foundation::TweenExtensions::KillIfPlaying(running, complete);
}

inline glm::vec3 Flat(glm::vec2 point) { return {point, 0}; }

// Marks a station's tutorial as running for as long as the tutorial's coroutine lives, also when
// the hints take it away before its end.
class TutorialMark final {
public:
    explicit TutorialMark(bool& running) : _running(running) { _running = true; }
    TutorialMark(const TutorialMark&) = delete;
    TutorialMark& operator=(const TutorialMark&) = delete;
    ~TutorialMark() { _running = false; }

private:
    bool& _running;
};

}  // namespace games::reading_train
