#pragma once
// The space numbers time bar: a bar slides in once a level is set up and empties over the level's
// time; each star on it falls off, lost, as the fill passes it. From the second lost star an alarm
// clock shakes and ticks, and it rings when the bar is empty. At the end an end screen fills one
// star outline for each star kept.

#include "core/audio/audio_controller.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/tween.hpp"
#include "games/framework/data/game_enums.hpp"
#include "games/framework/game/held_sound.hpp"

#include <vector>

namespace games::learning_numbers {

struct ProgressBarStar {
    engine::Handle<engine::SpriteRenderer> Star;
    engine::Handle<engine::SpriteRenderer> GrayStar;
    int StarDisappearTime = 0;  // seconds after the bar starts, on a linear fill
    static void Fields(engine::FieldTable<ProgressBarStar>& t);
    engine::SceneObject* Parent() const { return Star.IsAlive() ? Star->Owner().Parent() : nullptr; }
};

struct ProgressBarStarsDifficulty {
    DifficultyType Difficulty = DifficultyType::Easy;
    std::vector<ProgressBarStar> Stars;  // by ascending StarDisappearTime
    int ProgressBarTime = 0;             // seconds
    static void Fields(engine::FieldTable<ProgressBarStarsDifficulty>& t);
};

struct EndStarData {
    engine::Handle<engine::SpriteRenderer> Outline;
    engine::Handle<engine::SpriteRenderer> Active;
    static void Fields(engine::FieldTable<EndStarData>& t);
};

class PlayerProgressScreen final : public engine::Component {
public:
    static constexpr float StarDropAnimationTime = 1.5f;
    static constexpr float Duration = 1.0f;
    static constexpr float StarShakeSeconds = 0.4f;
    static constexpr float StarShakeStrength = 5.5f;
    static constexpr float StarDrift = 0.5f;
    static constexpr float StarSpin = 720;
    static constexpr int TickingFromLostStars = 2;
    static constexpr float AlarmShakeStrength = 5;
    static constexpr float FadeSeconds = 0.3f;
    // The bar runs down its 5.4 units in 45 to 60 seconds, under 9 pixels a second at 1280x720:
    // stepped this many times a second (a third of a pixel a step) it looks the same as at every
    // frame, on the beats the stars' twinkle and Tibo's rest step on.
    static constexpr float BarSteps = 30;
    static constexpr float PopScale = 1.15f;
    static constexpr float PopGrow = 0.35f;
    static constexpr float PopSettle = 0.09f;

    static void Fields(engine::FieldTable<PlayerProgressScreen>& t);

    // Throws std::invalid_argument "DIFFICULTY not exist. Add it in inspector" without a table.
    void Init(engine::Handle<core::audio::AudioController> audio, DifficultyType difficulty);
    void InitProgressBar();
    engine::Task<> StartAnimationAsync();
    void StartProgressBar();
    void UpdateProgressBar(float fillAmount);
    void StopProgressBar();
    engine::Task<> ShowEndScreenAsync();
    void Reset();

    float FillAmount() const;
    int LostStars() const noexcept { return _currentStarIndex; }
    bool IsRunning() const { return _progressBarSequence && _progressBarSequence->IsActive(); }
    const std::vector<EndStarData>& EndStars() const noexcept { return _endStars; }

protected:
    void OnDestroyed() override;

private:
    void DropStar(const ProgressBarStar& star);
    void PlayClock(engine::EnumKey key, bool loop);

    engine::Handle<engine::SceneObject> _progressBarViewTransform;
    engine::Handle<engine::SpriteRenderer> _progressBar;
    engine::Handle<engine::SceneObject> _alarmClock;
    std::vector<ProgressBarStarsDifficulty> _progressBarStarsDifficulties;
    glm::vec4 _starColor{1, 0.83f, 0.29f, 1};
    glm::vec4 _passedStarColor{0.6f, 0.6f, 0.7f, 1};
    engine::Handle<engine::SceneObject> _targetPosition;
    std::vector<EndStarData> _endStars;
    engine::Handle<engine::SceneObject> _fallenStarYLevel;

    std::vector<float> _starsDisappearPercentages;
    std::vector<ProgressBarStar> _progressBarStars;
    engine::Ref<engine::Tween> _progressBarSequence;
    engine::Ref<engine::Tween> _alarmSequence;
    std::vector<engine::Ref<engine::Tween>> _tweens;
    int _currentStarIndex = 0;
    engine::Handle<core::audio::AudioController> _audioController;
    HeldSound _clockAudioStream;
    int _progressBarTime = 0;
    float _progressBarFillWidth = 0;
    glm::vec3 _startPosition{0};
    bool _hasStartPosition = false;
};

}  // namespace games::learning_numbers
