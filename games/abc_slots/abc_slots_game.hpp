#pragma once
// Letter slots: each level is one lesson, a word with one letter missing. The child drags the
// missing letter from the side panel into its slot; the word is said, outlined and greeted by a
// character that walks in, and the next word follows behind the transition.

#include "engine/data/asset_ref.hpp"
#include "games/abc_slots/abc_lesson_data.hpp"
#include "games/abc_slots/abc_puzzle_helpers_manager.hpp"
#include "games/abc_slots/abc_puzzle_touch_controller.hpp"
#include "games/abc_slots/lesson_controller.hpp"
#include "games/elements/effects/win_celebration.hpp"
#include "games/elements/puzzle/base_puzzle_game.hpp"

#include <optional>
#include <string>

namespace games::abc_slots {

class AbcSlotsGame final : public puzzle::BasePuzzleGame {
public:
    static constexpr float LevelPauseSeconds = 0.1f;
    static constexpr float CompleteDelaySeconds = 2;
    static constexpr float MusicFadeSeconds = 1;

    static void Fields(engine::FieldTable<AbcSlotsGame>& t);

    engine::Task<> StartLevelAsync(LevelRef levelData) override;
    engine::Task<> CompleteLevelAsync() override;
    engine::Task<> PrepareNextLevelAsync() override;

    // For players and tests.
    LessonController& Lesson() const { return _lessonController.Get(); }
    AbcPuzzleTouchController& Touches() const { return *_touches; }
    AbcPuzzleHelpersManager& Helpers() const { return *_helpers; }
    const AbcLessonsStorage& Lessons() const { return *_lessons; }
    bool IsCompleting() const noexcept { return _completing; }

protected:
    std::optional<std::string> BackgroundMusicKey() const override;
    void InitializeGamePlay() override;
    void InitializeHelpers() override;
    AnalyticsParameters GetBaseLevelAnalyticsData() const override;
    void OnDestroyed() override;

private:
    engine::Task<> StartProcessAsync(LevelRef levelData, AbcLessonData lesson);
    void OnLessonCompleted();

    engine::Handle<LessonController> _lessonController;
    // Confetti and Tibo's cheer from the character's arrival to the win sound.
    engine::Handle<effects::WinCelebration> _winCelebration;
    engine::AssetRef<AbcLessonsStorage> _lessons;
    engine::Ref<AbcPuzzleTouchController> _touches;
    engine::Ref<AbcPuzzleHelpersManager> _helpers;
    bool _completing = false;
};

}  // namespace games::abc_slots
