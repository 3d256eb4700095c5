#pragma once
// The Christmas sticker pack: Tibo's room, where the child arranges the stickers earned as rewards
// in the other games. They wait in a scrolling bar; a tap or a pull upwards puts one on the board,
// where it can be dragged about, or thrown into the trash can to go back to the bar. A child who
// comes holding new stickers finds a present with the newest inside: opening it marks them all
// received. Tibo greets the child by what the child holds, reacts to taps and to new stickers on the
// board, and after fifteen seconds without a touch asks the child to play more games.
//
// The game has no levels of its own: its one start sets the room up and plays freely until the
// child leaves by the menu button; no level is reported started or won. The room is set up as its
// scene is (InitializeSceneAsync), before the launcher initialises the game.

#include "games/christmas_sticker_pack/entry_greeting.hpp"
#include "games/christmas_sticker_pack/inactivity_voice.hpp"
#include "games/christmas_sticker_pack/room_views.hpp"
#include "games/christmas_sticker_pack/sticker_bar.hpp"
#include "games/christmas_sticker_pack/sticker_stores.hpp"
#include "games/christmas_sticker_pack/tibo_controller.hpp"
#include "games/christmas_sticker_pack/trash_can.hpp"
#include "games/christmas_sticker_pack/tutorial_controller.hpp"
#include "games/framework/game/game_base.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace games::christmas_sticker_pack {

// A part of the room where no sticker may lie: Tibo, the bar, the buttons. A box of the world, or,
// anchored, of the screen: its corner at that fraction of the screen, its size in world units.
class StickerRestrictedArea final : public engine::Component {
public:
    static void Fields(engine::FieldTable<StickerRestrictedArea>& t);
    BoardRect Rect(const BoardSpace& board) const;

private:
    glm::vec2 _size{1};
    std::optional<glm::vec2> _screenAnchor;
};

class ChristmasStickerPackGame;

// The game's parts, made from the scene's views as the scene is set up, and kept until it goes.
struct StickerPackParts {
    std::unique_ptr<BoardSpace> Board;
    engine::Ref<RewardOrderProvider> Order;
    engine::Ref<StickerBoardStore> BoardStore;
    engine::Ref<PlacedRewardsProvider> PlacedRewards;
    engine::Ref<PlacedStickerDataProvider> PlacedData;
    std::unique_ptr<GameStickerPositionProvider> Positions;
    std::unique_ptr<StickerFactory> Factory;
    engine::Ref<GameStickerController> GameStickers;
    std::unique_ptr<TrashCanController> TrashCan;
    engine::Ref<StickerBarController> Bar;
    engine::Ref<ClosedBarStickerController> ClosedStickers;
    engine::Ref<PresentController> Present;
    engine::Ref<TutorialController> Tutorial;
    engine::Ref<StickerBoardFlow> Flow;
    engine::Ref<InactivityVoice> Inactivity;
    engine::Ref<EntryGreeting> Greeting;
    std::vector<IEffectsActionSuspension*> EffectsActionSuspensions;
};

// The scene's views and data, which it binds into the game's parts.
class ChristmasStickerGameInstaller final : public engine::Component {
public:
    static void Fields(engine::FieldTable<ChristmasStickerGameInstaller>& t);

    // Makes every part of the game in the order each needs the ones before. A service the game
    // lacks throws naming it.
    StickerPackParts InstallBindings(ChristmasStickerPackGame& game);
    // The restricted areas as the board's screen shows them now.
    RestrictedGamePositionsData RestrictedPositions(const BoardSpace& board) const;

    StickerBarView& BarView() const { return *_stickerBarView; }
    PresentView& Present() const { return *_presentView; }
    TrashCanView& TrashCan() const { return *_trashCanView; }
    TiboController& Tibo() const { return *_tiboController; }
    HelperHandView& HelperHand() const { return *_helperHandView; }
    PresentButtonView& PresentButton() const { return *_presentButtonView; }
    engine::SceneObject& BoardCanvas() const { return *_placedStickersCanvasParent; }
    const StickerMappingStorage& Mapping() const { return *_stickerMappingStorage; }

private:
    engine::Handle<StickerBarView> _stickerBarView;
    engine::Handle<PresentButtonView> _presentButtonView;
    engine::Handle<TrashCanView> _trashCanView;
    engine::Handle<StickerObjectsStorage> _stickerObjectsStorage;
    engine::AssetRef<StickerMappingStorage> _stickerMappingStorage;
    engine::Handle<PresentView> _presentView;
    engine::Handle<engine::SceneObject> _placedStickersCanvasParent;
    engine::Handle<HelperHandView> _helperHandView;
    engine::Handle<TiboController> _tiboController;
    std::vector<engine::Handle<StickerRestrictedArea>> _restrictedGameGameStickerPositionsData;
};

class ChristmasStickerPackGame final : public Game {
public:
    static constexpr float RequiredInactiveTimeToPlayVoiceOver = InactivityTimer::RequiredInactiveTimeToPlayVoiceOver;
    static constexpr int ClosedStickerCount = ClosedBarStickerController::StickerCount;

    static void Fields(engine::FieldTable<ChristmasStickerPackGame>& t);

    engine::Task<> InitializeSceneAsync(SceneArguments args) override;
    void Initialize(std::shared_ptr<const IGameModel> model) override;
    engine::Task<> StartLevelAsync(LevelRef levelData) override;
    std::string LevelId() const override { return "room"; }

    void ResetInactiveTime();
    // Every voice stops: the inactivity line (as finished), Tibo's and the locked slots'.
    void StopAllAudio();

    // For players and tests.
    const StickerPackParts& PartsOfRoom() const { return _parts; }
    ChristmasStickerGameInstaller& Installer() const { return *_installer; }
    const std::string& GameName() const noexcept { return _gameName; }
    bool IsEffectActionsSuspended() const { return _parts.Greeting && _parts.Greeting->IsEffectActionsSuspended(); }
    // The entry scene is over: the room is the child's.
    bool IsInFreePlay() const noexcept { return _isInFreePlay; }
    bool IsPresentShowed() const noexcept { return _isPresentShowed; }

protected:
    std::optional<std::string> BackgroundMusicKey() const override;
    void InitializeGamePlay() override;
    AnalyticsParameters GetBaseAnalyticsData() const override;
    void LateUpdate(const engine::FrameTime& time) override;
    void OnDestroyed() override;

private:
    core::rewards::IRewardSystem& RewardSystem() const;
    void OnClick(const GameRaycastHit2D& hit2D);
    void OnStickerAdded();
    void OnPresentClicked();
    void OnPresentHide();
    void RefreshRestrictedAreas();
    engine::Task<> PlayEntrySceneAsync(bool isPresentShowed);

    engine::Handle<ChristmasStickerGameInstaller> _installer;
    StickerPackParts _parts;
    std::string _gameName;
    engine::ListenerId _click = 0;
    bool _isPresentShowed = false;
    bool _isInFreePlay = false;
};

}  // namespace games::christmas_sticker_pack
