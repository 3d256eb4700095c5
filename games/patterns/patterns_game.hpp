#pragma once
// The patterns game: each level shows a pattern of sea creatures or Christmas toys with empty
// holders, and the child fills them by tapping the right one of a few choices. A level keeps one
// task kind (copy the colours, the shapes or the sizes, or say what comes next) through restarts,
// and a new kind is dealt when its last holder is filled. The difficulty button opens the choice
// of difficulty; a new one restarts the level with its counts.

#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/tasks/cancellation.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/elements/effects/hint_hand.hpp"
#include "games/elements/effects/win_celebration.hpp"
#include "games/framework/difficulty/difficulty_screen.hpp"
#include "games/framework/game/game_base.hpp"
#include "games/patterns/pattern_environments.hpp"

#include <optional>

namespace games::patterns {

class PatternsGame final : public Game {
public:
    // Tibo's cheer at a finished pattern, what he goes back to, and how long the win is celebrated
    // at least before the next level.
    static constexpr float LeastCelebrationSeconds = 1.5f;
    static constexpr float HelpIdleSeconds = 10;
    static constexpr int HelpMisTaps = 3;
    static constexpr float HelpHideSeconds = 2.5f;
    static constexpr float MusicFadeSeconds = 1;
    static constexpr HintId HelpHint{"patterns_show_right_choice"};

    static void Fields(engine::FieldTable<PatternsGame>& t);

    engine::Task<> StartGameAsync() override;
    engine::Task<> StartLevelAsync(LevelRef levelData) override;
    engine::Task<> CompleteLevelAsync() override;
    engine::Task<> PrepareNextLevelAsync() override;

    // For players and tests.
    BaseEnvironment* Environment() const { return _baseEnvironment.TryGet(); }
    PatternType CurrentPatternType() const noexcept { return _patternType; }
    bool TakesTaps() const { return TouchController && TouchController->Enabled(); }
    DifficultyScreenController* DifficultyScreen() const { return _difficultyScreen.TryGet(); }
    effects::HintHand* HelpHand() const { return _helpHand.TryGet(); }

protected:
    std::optional<std::string> BackgroundMusicKey() const override;
    void InitializeGamePlay() override;
    void InitializeUi() override;
    void InitializeHelpers() override;
    void SubscribeUiEvents() override;
    void UnSubscribeUiEvents() override;
    void OnDestroyed() override;

private:
    void InitializeEnvironment(EnvironmentType type);
    engine::Task<> StartProcessAsync(LevelRef levelData);
    engine::Task<> StartGamePlayAsync(bool showHelp);
    void CheckChoice(ElementBehaviour* choice);
    engine::Task<> CheckChoiceProcessAsync(engine::Handle<ElementBehaviour> choice);
    engine::Task<> ShowHelpAsync();
    engine::Task<> HideHelpAsync();
    void ShowHelp();
    void HideHelp();
    engine::Task<> HideHelpLaterAsync(engine::CancellationToken token);
    void DifficultyChanged(DifficultyType difficulty);
    void ScreenShown() { LockInputAndHelpers(); }
    void ScreenHidden() { UnlockInputAndHelpers(); }
    void DisableGameUI();

    // Authored.
    PatternsEnvironmentStorage _environmentsStorage;
    engine::Handle<effects::HintHand> _helpHand;
    std::vector<TaskDifficultySettings> _taskDifficultySettings;
    engine::Handle<DifficultyScreenController> _difficultyScreen;
    engine::Handle<engine::SceneObject> _environmentParent;
    // Confetti and Tibo's cheer while the win sounds.
    engine::Handle<effects::WinCelebration> _winCelebration;

    foundation::RandomList<PatternType> _availablePatternsTypes{
        {PatternType::Shape, PatternType::Size, PatternType::Color, PatternType::WhatNext}};
    std::optional<engine::CancellationSource> _completeLevelCancellationTokenSource;
    std::optional<engine::CancellationSource> _helpCoroutine;
    engine::Handle<BaseEnvironment> _baseEnvironment;
    PatternType _patternType = PatternType::None;
    bool _uiSubscribed = false;
};

}  // namespace games::patterns
