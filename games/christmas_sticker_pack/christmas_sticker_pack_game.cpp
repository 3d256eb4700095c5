/*
 * Builds the sticker room from the scene's views, then passes events between its parts.
 * InitializeSceneAsync has the installer make the parts and keeps them in _parts, restores the
 * board, fills the bar and adds the listeners; StartLevelAsync then shows the present, starts the
 * tutorial and plays the greeting. From there taps, new stickers and the present come back as
 * events, which the game answers by resetting the inactivity timer, silencing voices, and calling
 * Tibo or the board flow. The parts stay null until the scene is set up, so methods that can run
 * earlier, or during teardown, check them first. OnDestroyed takes the listeners off before it
 * disposes of the parts.
 */
#include "games/christmas_sticker_pack/christmas_sticker_pack_game.hpp"

#include "engine/tasks/waits.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/elements/drag/drag_touch_controller.hpp"
#include "games/framework/input/game_play_input.hpp"

#include <stdexcept>

namespace games::christmas_sticker_pack {

// --- StickerRestrictedArea

void StickerRestrictedArea::Fields(engine::FieldTable<StickerRestrictedArea>& t) {
    // Neither field is required: an area without a size is one unit square, and one without an
    // anchor is placed by its transform.
    t.Add("size", &StickerRestrictedArea::_size);
    t.Add("screenAnchor", &StickerRestrictedArea::_screenAnchor);
}

// Gives the box in board pixels, as its centre and size. With 100 pixels to the unit, a size of 2
// by 1 becomes 200 by 100. The scale and the screen size are read from the board at each call, so
// the result holds only for the screen as it is now.
BoardRect StickerRestrictedArea::Rect(const BoardSpace& board) const {
    const glm::vec2 size = _size * board.PixelsPerUnit();
    if (!_screenAnchor) return {board.ToPixels(GetTransform().Position()), size};
    const glm::vec2 screen(board.Size());
    const glm::vec2 corner = *_screenAnchor * screen;
    // The box lies inside the screen from its corner.
    const glm::vec2 inward(*_screenAnchor * -2.0f + 1.0f);
    // The inward factor runs from 1 at anchor 0 to -1 at anchor 1, so half the size is added or
    // taken away to reach the centre. On a 2000 by 1000 screen, anchor (1, 0) with a box of 200 by
    // 100 has its corner at (2000, 0), inward (-1, 1) and its centre at (1900, 50). An anchor of
    // 0.5 gives inward 0, which centres the box on that axis.
    return {corner + inward * size * 0.5f, size};
}

// --- ChristmasStickerGameInstaller

void ChristmasStickerGameInstaller::Fields(engine::FieldTable<ChristmasStickerGameInstaller>& t) {
    // InstallBindings dereferences these views without checking them, so each must be set in the
    // scene. The list of restricted areas may be left out; no place on the board is then
    // restricted.
    t.Add("stickerBarView", &ChristmasStickerGameInstaller::_stickerBarView).Required();
    t.Add("presentButtonView", &ChristmasStickerGameInstaller::_presentButtonView).Required();
    t.Add("trashCanView", &ChristmasStickerGameInstaller::_trashCanView).Required();
    t.Add("stickerObjectsStorage", &ChristmasStickerGameInstaller::_stickerObjectsStorage).Required();
    t.Add("stickerMappingStorage", &ChristmasStickerGameInstaller::_stickerMappingStorage).Required();
    t.Add("presentView", &ChristmasStickerGameInstaller::_presentView).Required();
    t.Add("placedStickersCanvasParent", &ChristmasStickerGameInstaller::_placedStickersCanvasParent).Required();
    t.Add("helperHandView", &ChristmasStickerGameInstaller::_helperHandView).Required();
    t.Add("tiboController", &ChristmasStickerGameInstaller::_tiboController).Required();
    t.Add("restrictedGameGameStickerPositionsData",
          &ChristmasStickerGameInstaller::_restrictedGameGameStickerPositionsData);
}

RestrictedGamePositionsData ChristmasStickerGameInstaller::RestrictedPositions(const BoardSpace& board) const {
    RestrictedGamePositionsData data;
    // An area whose object is gone is skipped, so its part of the board is no longer restricted
    // from the next refresh.
    for (const auto& area : _restrictedGameGameStickerPositionsData)
        if (auto* alive = area.TryGet()) data.RestrictedPositions.push_back(alive->Rect(board));
    return data;
}

StickerPackParts ChristmasStickerGameInstaller::InstallBindings(ChristmasStickerPackGame& game) {
    const auto& services = game.Parts().Services;
    // Both services are checked before any view is touched or any part is made, so a throw leaves
    // nothing half built.
    if (!services.RewardSystem) throw std::logic_error("The sticker pack was given no RewardSystem");
    if (!services.AvailableRewardIds) throw std::logic_error("The sticker pack was given no AvailableRewardIds");
    engine::Handle<GamePartHost> host(&game);
    engine::Ref<engine::TaskScope> scope(&game.Tasks());
    engine::Handle<ChristmasStickerPackGame> self(&game);

    StickerPackParts parts;
    // The camera is looked up through the handle whenever the board asks for it, so a replaced
    // camera is picked up and a destroyed game gives null.
    parts.Board = std::make_unique<BoardSpace>(
        [self]() -> engine::SceneCamera* { return self ? self->Parts().Camera.TryGet() : nullptr; });
    // The board lives on the heap, so this pointer and the lambdas holding it stay good when the
    // parts are moved into the game. Board must remain owned by the parts for as long as the
    // others use it.
    const BoardSpace* board = parts.Board.get();
    auto boardSize = [board] { return board->Size(); };
    _trashCanView->SetBoard(*board);
    _presentView->SetMapping(*_stickerMappingStorage);
    _helperHandView->SetFader(game.Parts().TutorialFader.TryGet(), game.Parts().Camera.TryGet());
    _tiboController->Construct(host);
    _stickerBarView->Scroll().SetHost(host);

    parts.Order = engine::New<RewardOrderProvider>(*services.AvailableRewardIds);
    // Both providers below are given this one store, so they work on the same state; a store for
    // each would let them disagree about what is placed.
    parts.BoardStore = engine::New<StickerBoardStore>();
    parts.PlacedRewards = engine::New<PlacedRewardsProvider>(*parts.BoardStore);
    parts.PlacedData = engine::New<PlacedStickerDataProvider>(*services.AvailableRewardIds, *parts.BoardStore);
    parts.Positions = std::make_unique<GameStickerPositionProvider>(RestrictedPositions(*board), boardSize);
    parts.Factory =
        std::make_unique<StickerFactory>(*_stickerObjectsStorage, *_stickerMappingStorage,
                                         StickerContext{board, _stickerBarView.TryGet()}, *_placedStickersCanvasParent);
    parts.GameStickers =
        engine::New<GameStickerController>(*parts.Factory, *parts.PlacedRewards, *parts.PlacedData, *parts.Positions,
                                           host, [board] { return glm::vec2(board->Size()); });
    parts.TrashCan = std::make_unique<TrashCanController>(*_trashCanView, _trashCanView->OpenState(),
                                                          _trashCanView->ClosedState(), _trashCanView->Duration());
    parts.Bar = engine::New<StickerBarController>(scope, *_stickerBarView, *_presentButtonView, *parts.Factory,
                                                  *parts.Order, *_stickerMappingStorage, *parts.Positions, host);
    parts.ClosedStickers = engine::New<ClosedBarStickerController>(*parts.Factory, *services.RewardSystem, host);
    parts.Present = engine::New<PresentController>(scope, *_presentView, host);
    parts.Tutorial =
        engine::New<TutorialController>(scope, *parts.Present, *_presentView, *parts.Bar, *_helperHandView);
    parts.Flow = engine::New<StickerBoardFlow>(*parts.Order, *parts.PlacedRewards, *parts.PlacedData,
                                               *parts.GameStickers, *parts.TrashCan, *parts.Bar, host,
                                               engine::EnumName(GameType::ChristmasStickerPack));
    // The callback reaches the voices through the game, by a handle, so a call after the game is
    // gone does nothing.
    parts.Inactivity = engine::New<InactivityVoice>(scope, host, [self] {
        if (self) self->StopAllAudio();
    });
    // These pointers own nothing: the references in the same struct keep the four parts alive. The
    // list must be filled before the greeting is made, since the greeting is given it.
    parts.EffectsActionSuspensions = {parts.Bar.Raw(), parts.GameStickers.Raw(), parts.ClosedStickers.Raw(),
                                      parts.Flow.Raw()};
    parts.Greeting = engine::New<EntryGreeting>(scope, *_tiboController, *parts.Bar, parts.EffectsActionSuspensions,
                                                *parts.Inactivity);
    return parts;
}

// --- ChristmasStickerPackGame

void ChristmasStickerPackGame::Fields(engine::FieldTable<ChristmasStickerPackGame>& t) {
    t.Add("installer", &ChristmasStickerPackGame::_installer).Required();
}

std::optional<std::string> ChristmasStickerPackGame::BackgroundMusicKey() const {
    return engine::EnumKey(ChristmasStickerPackAudioEnum::Background_music_29).ToString();
}

// Throws when the service is missing, so callers can use the result unchecked. Code that must work
// without rewards reads the service directly, as GetBaseAnalyticsData does.
core::rewards::IRewardSystem& ChristmasStickerPackGame::RewardSystem() const {
    const auto& rewards = Parts().Services.RewardSystem;
    if (!rewards) throw std::logic_error("The sticker pack was given no RewardSystem");
    return *rewards;
}

engine::Task<> ChristmasStickerPackGame::InitializeSceneAsync(SceneArguments args) {
    co_await Game::InitializeSceneAsync(std::move(args));
    // The board is the screen as the camera shows it once fitted to the screen's shape, which it is
    // at the end of the scene's first frame: the saved stickers are laid out on that.
    co_await engine::Frames(2);
    _parts = _installer->InstallBindings(*this);
    const auto& rewards = RewardSystem().AllRewards();
    // The board from its saved state, the trash can hidden, the bar's order: what is held less
    // what is placed.
    _parts.Flow->Initialize(rewards);
    // The listeners are added after the flow has restored the board, so nothing it raises while
    // restoring can make Tibo cheer old stickers.
    _parts.Flow->StickerAdded.Add(this, &ChristmasStickerPackGame::OnStickerAdded);
    _parts.Flow->Interacted.Add(this, &ChristmasStickerPackGame::ResetInactiveTime);
    // The locked gift slots go into the bar before its open stickers.
    _parts.ClosedStickers->Initialize(ClosedStickerCount);
    std::vector<BarItem*> closed;
    for (auto* sticker : _parts.ClosedStickers->Stickers())
        if (auto* item = dynamic_cast<BarItem*>(sticker)) closed.push_back(item);
    _parts.Bar->AddClosedStickers(closed);
    _parts.ClosedStickers->AudioPlaying.Add(this, &ChristmasStickerPackGame::StopAllAudio);
    _parts.Bar->Initialize();
    _parts.Present->PresentClicked.Add(this, &ChristmasStickerPackGame::OnPresentClicked);
    _parts.Present->PresentHide.Add(this, &ChristmasStickerPackGame::OnPresentHide);
    engine::Handle<ChristmasStickerPackGame> self(this);
    // The click listener holds a handle, not the game itself, so a click arriving after the game
    // is gone is ignored. The id is kept for OnDestroyed to remove it.
    _click = Input().Click().Add([self](GameRaycastHit, GameRaycastHit2D hit2D, engine::Ray3) {
        if (auto* game = self.TryGet()) game->OnClick(hit2D);
    });
}

void ChristmasStickerPackGame::Initialize(std::shared_ptr<const IGameModel> model) {
    Game::Initialize(model);
    if (model && model->GameData()) _gameName = model->GameData()->GameId();
    // The flow gets the launcher's name for the game only here, so the scene must already be set
    // up; InitializeSceneAsync does not pass the name on later.
    if (_parts.Flow) _parts.Flow->SetGameName(_gameName);
}

void ChristmasStickerPackGame::InitializeGamePlay() {
    Game::InitializeGamePlay();
    TouchController = engine::New<drag::DragTouchController>(engine::Handle<GameHints>(&Hints()), SharedInput());
    TouchController->SetEnabled(true);
}

AnalyticsParameters ChristmasStickerPackGame::GetBaseAnalyticsData() const {
    auto parameters = Game::GetBaseAnalyticsData();
    // The score is the number of rewards held, placed on the board or not. Without the service it
    // is left out instead of throwing.
    if (const auto& rewards = Parts().Services.RewardSystem)
        parameters.Set("score", static_cast<int>(rewards->AllRewards().size()));
    return parameters;
}

// The one start of the room: no level of the framework's is started, none is ever won.
engine::Task<> ChristmasStickerPackGame::StartLevelAsync(LevelRef) {
    BeginFreePlay();
    _isPresentShowed = _parts.Present->TryToShow(RewardSystem().AllRewards());
    // The tutorial is started but not awaited, so it runs alongside the greeting. Awaiting it
    // would hold the greeting back until the tutorial was over.
    if (_isPresentShowed) foundation::FrameTaskExtensions::Run(_parts.Tutorial->TryToPlayTutorialAsync());
    co_await PlayEntrySceneAsync(_isPresentShowed);
}

engine::Task<> ChristmasStickerPackGame::PlayEntrySceneAsync(bool isPresentShowed) {
    const auto& rewards = RewardSystem();
    co_await _parts.Greeting->PlayEntrySceneAsync(static_cast<int>(rewards.AllRewards().size()), isPresentShowed,
                                                  rewards.IsDailyLimitReached());
    // Set only once the greeting has run to its end, so IsInFreePlay stays false while the entry
    // scene plays.
    _isInFreePlay = true;
}

void ChristmasStickerPackGame::ResetInactiveTime() {
    if (_parts.Inactivity) _parts.Inactivity->ResetInactiveTime();
}

void ChristmasStickerPackGame::StopAllAudio() {
    // The stream may be missing or no longer valid when no inactivity line is playing, so both are
    // checked before it is stopped.
    if (_parts.Inactivity)
        if (const auto& stream = _parts.Inactivity->Stream(); stream && stream->IsValid()) stream->Stop(true);
    if (_installer) _installer->Tibo().StopAudio();
    if (_parts.ClosedStickers) _parts.ClosedStickers->StopAudio();
}

void ChristmasStickerPackGame::OnClick(const GameRaycastHit2D& hit2D) {
    // Any click counts as activity, even one that hits nothing, so the timer is reset before the
    // checks below can return.
    ResetInactiveTime();
    auto* object = hit2D.Object.TryGet();
    if (!object || !object->GetComponent<TiboController>() || IsEffectActionsSuspended()) return;
    // The voices are stopped before the new line starts. The other way round, StopAllAudio would
    // cut off the line just begun, as it silences Tibo too; OnStickerAdded keeps the same order.
    StopAllAudio();
    _installer->Tibo().PlayTapped();
}

void ChristmasStickerPackGame::OnStickerAdded() {
    StopAllAudio();
    _installer->Tibo().PlayStickerAddedToScene();
}

// The present knows which rewards are new and the flow acts on them; the game joins the two, so
// neither needs the other.
void ChristmasStickerPackGame::OnPresentClicked() { _parts.Flow->OnPresentClicked(_parts.Present->NewRewards()); }

void ChristmasStickerPackGame::OnPresentHide() { _parts.Flow->OnPresentHide(); }

void ChristmasStickerPackGame::RefreshRestrictedAreas() {
    // Does nothing until the parts exist, as frames can pass while InitializeSceneAsync is still
    // waiting. Afterwards the whole list is rebuilt and replaced each frame.
    if (_parts.Positions && _installer) _parts.Positions->SetRestricted(_installer->RestrictedPositions(*_parts.Board));
}

void ChristmasStickerPackGame::LateUpdate(const engine::FrameTime& time) {
    Game::LateUpdate(time);
    // The camera fitted to the screen, a turn of the screen or a resized window move the restricted
    // areas with them.
    RefreshRestrictedAreas();
}

// The game may be destroyed before its scene was fully set up, so each part is checked. Listeners
// come off first, so nothing raised while the parts are stopped and disposed of can call back into
// the game.
void ChristmasStickerPackGame::OnDestroyed() {
    Game::OnDestroyed();
    if (_parts.Present) {
        _parts.Present->PresentHide.RemoveAll(this);
        _parts.Present->PresentClicked.RemoveAll(this);
    }
    if (_parts.Flow) {
        _parts.Flow->StickerAdded.RemoveAll(this);
        _parts.Flow->Interacted.RemoveAll(this);
    }
    // The input is read from the services and checked, as it may already be gone. An id of 0 means
    // no listener, so clearing it keeps a second call from removing it again.
    if (_click && Parts().Services.GamePlayInput) Parts().Services.GamePlayInput->Click().Remove(_click);
    _click = 0;
    if (_parts.ClosedStickers) _parts.ClosedStickers->AudioPlaying.RemoveAll(this);
    if (_parts.Inactivity) _parts.Inactivity->Stop();
    if (_parts.Tutorial) _parts.Tutorial->Dispose();
    if (_parts.Bar) _parts.Bar->Dispose();
    if (_parts.GameStickers) _parts.GameStickers->Dispose();
    if (_parts.ClosedStickers) _parts.ClosedStickers->Dispose();
}

}  // namespace games::christmas_sticker_pack
