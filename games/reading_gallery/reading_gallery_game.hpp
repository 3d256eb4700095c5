#pragma once
// The reading gallery: a mischievous cactus mixes up a picture cut into one vertical strip per
// letter of its word, each strip on a column of a slot machine. The child turns the columns until
// every one shows its strip of the picture; each right column's letter pulses and is spoken, and
// the whole picture says its word and ends the level.

#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"
#include "games/elements/effects/win_celebration.hpp"
#include "games/framework/difficulty/difficulty_provider.hpp"
#include "games/framework/game/game_base.hpp"
#include "games/reading_gallery/vertical_scrolls_game_part.hpp"

namespace games::reading_gallery {

class ReadingGalleryGame final : public Game {
public:
    static constexpr float MusicFadeSeconds = 1;
    static constexpr HintId TutorialHint{"helper_scroll_swipe"};
    static constexpr HintId SwipeHint{"helper_scroll_imitation_swipe"};
    static constexpr HintId PulsationHint{"helper_pulsation_cursor"};
    static constexpr HintTrigger IntroTutorial{"intro_tutorial"};

    static void Fields(engine::FieldTable<ReadingGalleryGame>& t);

    std::string LevelId() const override { return _currentLevelId; }
    engine::Task<> StartLevelAsync(LevelRef levelData) override;
    engine::Task<> CompleteLevelAsync() override;
    engine::Task<> PrepareNextLevelAsync() override;

    // For players and tests.
    VerticalScrollsGamePart& Scrolls() const { return _verticalScrollsGamePart.Get(); }
    const effects::WinCelebration& Celebration() const { return _winCelebration.Get(); }

protected:
    std::optional<std::string> BackgroundMusicKey() const override;
    void InitializeGamePlay() override;
    void InitializeHelpers() override;
    AnalyticsParameters GetBaseLevelAnalyticsData() const override;
    void OnDestroyed() override;

private:
    void OnFingerDown(GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray);
    void OnColumnsOpened();

    engine::Handle<VerticalScrollsGamePart> _verticalScrollsGamePart;
    // Confetti and Tibo's cheer from the win to the next level.
    engine::Handle<effects::WinCelebration> _winCelebration;
    // The columns' canvas, which lies before the game camera.
    engine::Handle<engine::Canvas> _columnsCanvas;
    std::string _currentLevelId;
    engine::ListenerId _completed = 0;
    engine::ListenerId _correct = 0;
    engine::ListenerId _drag = 0;
    engine::ListenerId _opened = 0;
    engine::ListenerId _fingerDown = 0;
};

}  // namespace games::reading_gallery
