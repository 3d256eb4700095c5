#pragma once
// The fill-the-gaps game: a picture of a place from which some named objects are missing. Their
// pieces wait on a panel at the side; the child drags each into its gap, and every placed piece
// shows and says its name. When the last gap is filled the game celebrates and the next level
// starts. The difficulty says how many gaps a picture opens.

#include "engine/scene_render/pictures_sent_ahead.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tween/sequence.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/elements/effects/win_celebration.hpp"
#include "games/elements/puzzle/base_puzzle_game.hpp"
#include "games/fill_the_gaps/fill_the_gaps_data.hpp"
#include "games/fill_the_gaps/fill_the_gaps_help_controller.hpp"
#include "games/fill_the_gaps/pieces_panel.hpp"
#include "games/fill_the_gaps/slot_touch_controller.hpp"
#include "games/fill_the_gaps/slots_location.hpp"
#include "games/framework/difficulty/difficulty_screen.hpp"
#include "games/framework/game/held_sound.hpp"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class RectTransform;
class UiText;
}  // namespace engine

namespace games::fill_the_gaps {

class FillTheGapsGame final : public puzzle::BasePuzzleGame {
public:
    static constexpr HintId TutorialHint{"helper_move_item_tutorial_first_session"};
    static constexpr HintId HandHint{"helper_move_item_imitation"};
    static constexpr HintId IntroHint{"helper_move_item_imitation_intro"};
    static constexpr HintId ErrorHint{"helper_move_item_imitation_on_error"};
    static constexpr HintTrigger IntroTutorial{"intro_tutorial"};

    // Seconds from the panel's arrival to the first touch the pieces take.
    static constexpr float TouchDelay = 1;
    static constexpr float NameScaleSeconds = 0.4f;
    static constexpr float NameHoldSeconds = 2;
    // Seconds from the last placement to the celebration: the last name has been said by then.
    static constexpr float CelebrationDelay = 3;
    static constexpr float FaderAlpha = 0.7f;
    static constexpr float FaderSeconds = 0.6f;

    static constexpr const char* ItemsListKey = "items_list";
    static constexpr const char* UsedListKey = "used_list";

    static void Fields(engine::FieldTable<FillTheGapsGame>& t);

    engine::Task<> StartLevelAsync(LevelRef levelData) override;
    // The celebration, then the level's end.
    engine::Task<> CompleteLevelAsync() override;
    // Under the transition: the last level's picture and placed pieces go.
    engine::Task<> PrepareNextLevelAsync() override;

    engine::Task<> ShowTutorialAsync();
    engine::Task<> ShowIntroAsync();
    engine::Task<> ShowHandHelperImitationAsync();
    engine::Task<> HideHandHelperAsync(bool force);

    // For players and tests.
    SlotsLocationController& Location() const { return *_slotsLocationController; }
    PuzzlePiecesPanel& Panel() const { return *_piecesPanel; }
    SlotPuzzleTouchController* SlotTouches() const {
        return dynamic_cast<SlotPuzzleTouchController*>(TouchController.Raw());
    }
    FillTheGapsHelpController* Help() const { return _helpController.Raw(); }
    engine::SceneObject* HintHand() const { return _handHelper.TryGet(); }
    DifficultyScreenController* DifficultyScreen() const { return _difficultyScreen.TryGet(); }
    const std::vector<PuzzleItemsEnum>& ItemsOnScene() const noexcept { return _allPuzzleItemsOnScene; }
    const std::vector<PuzzleItemsEnum>& ItemsInteracted() const noexcept { return _allPuzzleItemsInteracted; }
    const PuzzleItemsDataStorage& ItemsData() const { return *_puzzleItemsDataStorage; }
    // The name label's text, and whether it shows.
    std::string ShownName() const;
    bool IsNameShown() const;

protected:
    std::optional<std::string> BackgroundMusicKey() const override;
    void InitializeGamePlay() override;
    void InitializeHelpers() override;
    void InitializeUi() override;
    void SubscribeUiEvents() override;
    void UnSubscribeUiEvents() override;
    AnalyticsParameters GetBaseLevelAnalyticsData() const override;
    AnalyticsParameters GetLevelCompletedEventData(double levelTime) const override;
    AnalyticsParameters GetLevelInterruptedEventData() override;
    void OnDestroyed() override;

private:
    void OnPieceInstalled(PuzzleItemsEnum item);
    void OnCompleteLevel(PuzzleItemsEnum item);
    void OnFingerDown(GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray);
    engine::Task<> OnPanelGotVisibleAsync();
    void ShowPuzzleName(PuzzleItemsEnum item);
    // Moves the dimming into the kept picture under it, or out of it to fade.
    void SetFaderKept(bool kept);
    // The difficulty popup holds the game while it is open.
    void ScreenShown() { LockInputAndHelpers(); }
    void ScreenHidden() { UnlockInputAndHelpers(); }

    std::vector<PuzzleItemsEnum> _allPuzzleItemsOnScene;
    std::vector<PuzzleItemsEnum> _allPuzzleItemsInteracted;
    foundation::RandomList<FillTheGapsAudioEnum> _startVoiceOvers{
        {FillTheGapsAudioEnum::This_must_be_chalanging_can_you_do_it, FillTheGapsAudioEnum::Lets_do_this_one}};
    foundation::RandomList<FillTheGapsAudioEnum> _funnyVoiceOvers{
        {FillTheGapsAudioEnum::Yoo_hoo_0, FillTheGapsAudioEnum::Yay_1, FillTheGapsAudioEnum::Woo_Hoo}};

    // Authored.
    engine::AssetRef<PuzzleItemsDataStorage> _puzzleItemsDataStorage;
    engine::Handle<SlotsLocationController> _slotsLocationController;
    engine::Handle<PuzzlePiecesPanel> _piecesPanel;
    engine::Handle<engine::RectTransform> _puzzleNameHolder;
    engine::Handle<engine::UiText> _puzzleName;
    engine::Handle<engine::SpriteRenderer> _fader;
    // The kept picture under the dimming, which the dimming joins once it has faded in.
    engine::Handle<engine::SceneObject> _faderBackdrop;
    // Confetti and Tibo's cheer from the finished picture to the next level.
    engine::Handle<effects::WinCelebration> _winCelebration;
    engine::Handle<engine::SceneObject> _handHelper;
    engine::Handle<DifficultyScreenController> _difficultyScreen;

    engine::Ref<engine::Sequence> _puzzleNameSequence;
    engine::Ref<engine::Tween> _faderTween;
    HeldSound _puzzleNameAudioStream;
    engine::Ref<FillTheGapsHelpController> _helpController;
    // While the transition's cover, the last place gone, is still up as it begins to hide: the next
    // place's pictures, its own and its objects', are decoded on the pack's threads and sent to the
    // GPU one a frame, at the size they are drawn in the place (its template stands where its copy
    // will but for a move), and held until the place is built from them, so that the frame that
    // builds it neither decodes nor sends a picture.
    engine::PicturesSentAhead _sentAhead;
    // False while the celebration plays: a touch then hides no hint.
    bool _uiEnabled = true;
    engine::ListenerId _installedListener = 0;
    engine::ListenerId _completedListener = 0;
    engine::ListenerId _fingerDownListener = 0;
    bool _uiSubscribed = false;
};

}  // namespace games::fill_the_gaps
