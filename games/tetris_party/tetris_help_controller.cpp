/*
 * Plays the hand-led hints that show where a tile goes, or which tile to take back. A hint asks
 * the stage's controller for a move, starts a voice line, and flies the hand for as long as that
 * line lasts or for `FlyTime`, whichever is longer. The hints share one hand, one voice stream and
 * one cancellation source. Renewing the source marks the earlier hint as stopped and kills the
 * tweens aimed at the hand, so a method that needs a token must take it after the renewal. Moves
 * are kept as indices and checked again before use, because the tile list can change during a
 * wait.
 */
#include "games/tetris_party/tetris_help_controller.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tween_system.hpp"
#include "foundation/collections/pello_random.hpp"
#include "games/elements/effects/hint_hand.hpp"
#include "games/framework/hints/tutorial_fader.hpp"
#include "games/tetris_party/tetris_party_enums.hpp"
#include "services/audio/audio_stream.hpp"

#include <stdexcept>

namespace games::tetris_party {

using services::audio::LengthOf;

TetrisHelpController::TetrisHelpController(engine::Ref<engine::TaskScope> scope, engine::Handle<GamePartHost> host,
                                           engine::Handle<TaskStage> stage,
                                           engine::Handle<TetrisTouchController> touches)
    : engine::ScopedObject(std::move(scope)),
      _host(std::move(host)),
      _stage(std::move(stage)),
      _touches(std::move(touches)) {
    if (!_host || !_stage || !_touches)
        throw std::invalid_argument("The block puzzle's hints need their game and task");
    // Paired with the `Remove` in `Dispose`, which must name the same object and method.
    _touches->InputAction.Add(this, &TetrisHelpController::ResetAllActions);
}

TetrisHelpController::~TetrisHelpController() { Dispose(); }

void TetrisHelpController::Dispose() {
    // The touches may already be gone, hence `TryGet`. `Dispose` must also bear a second call: the
    // game calls it when destroyed, and the destructor calls it again.
    if (auto* touches = _touches.TryGet()) touches->InputAction.Remove(this, &TetrisHelpController::ResetAllActions);
    CancelAndCreateNewCancellationToken();
}

// Null when the stage is gone, has no view yet or has no hand, so callers test the result before
// use.
engine::SceneObject* TetrisHelpController::Hand() const {
    auto* stage = _stage.TryGet();
    return stage && stage->HasView() ? stage->View().HelpHand.TryGet() : nullptr;
}

// The hint chosen for the trigger comes back into this class through the show and hide methods the
// game registered in `InitializeHelpers`.
engine::Task<bool> TetrisHelpController::TryInvokeActionAsync(HintTrigger trigger) {
    co_return co_await _host->Hints().TryAsync(trigger);
}

void TetrisHelpController::Initialize() {
    StopVoice();
    HideHandAndOutline();
    auto& hints = _host->Hints();
    hints.SetEnabled(true);
    hints.ResetAll();
    CancelAndCreateNewCancellationToken();
}

void TetrisHelpController::ResetHelpers() { _host->Hints().ResetAll(); }

void TetrisHelpController::Disable() { _host->Hints().SetEnabled(false); }

// Stops the flight only. The voice, the hand and the outline are dealt with by `HideHelpAsync`,
// which is registered as the hide step of each hint.
void TetrisHelpController::ResetAllActions() {
    CancelAndCreateNewCancellationToken();
    _host->Hints().ResetAll();
}

void TetrisHelpController::CancelAndCreateNewCancellationToken() {
    // Tokens already handed out belong to the old source and now read as cancelled. The new source
    // starts uncancelled, so a token taken before this point can never stand for the next hint.
    _running.Cancel();
    _running = engine::CancellationSource();
    // Flights are found by their target, which is why each hand tween below calls
    // `SetTarget(*hand)`. Without it the hand would fly on after a touch.
    if (auto* hand = Hand()) engine::TweenSystem::Current().KillTarget(*hand);
}

void TetrisHelpController::StopVoice() { _voiceAudioStream.Stop(); }

void TetrisHelpController::HideHandAndOutline() {
    if (!_stage || !_stage->HasView()) return;
    if (auto* hand = Hand()) hand->SetActive(false);
    _stage->View().HidePlacing();
}

engine::Task<> TetrisHelpController::HideHelpAsync(bool) {
    StopVoice();
    HideHandAndOutline();
    co_return;
}

// The token is copied into the condition, so it still refers to the hint that began the wait after
// `_running` is replaced. With a wait of 2 seconds, a cancel at 0.7 ends it there with true;
// otherwise it ends at 2 with false.
engine::Task<bool> TetrisHelpController::WaitCancellableAsync(float seconds, engine::CancellationToken running) {
    co_await engine::UntilOrTimeout([running] { return running.IsCancelled(); }, seconds);
    co_return running.IsCancelled();
}

std::optional<std::pair<size_t, glm::ivec2>> TetrisHelpController::TryFindPosForFigure() {
    auto move = _stage->Controller().TryFindPosForFigure();
    if (!move) return std::nullopt;
    const auto& tiles = _stage->Controller().AnimalTiles();
    // Turns the pointer to the tile into its place in the list: the third tile gives 2. This holds
    // only while the pointer lies in the very list `AnimalTiles` returns.
    return std::make_pair(static_cast<size_t>(move->first - tiles.data()), move->second);
}

TetrisHelpController::AnimationPosition TetrisHelpController::CalculateStartAndEndPositions(const AnimalTile& tile,
                                                                                            glm::ivec2 cell) const {
    // A cell's position is its bottom-left corner, so half the tile's extent is added to reach the
    // centre. For a grid at (0, 0) with cells of 1 by 1, a tile of extent (2, 1) going to cell (3,
    // 0) ends at (3, 0) + (1, 0.5) = (4, 0.5). Without an object both points stay at zero.
    const auto* grid = _stage->Controller().GetGrid();
    glm::vec2 start = tile.Object ? tile.Object->AnimationPosition() : glm::vec2(0);
    glm::vec2 end(0);
    if (grid && tile.Object) end = grid->GetCellPosition(cell) + tile.Object->Extent() * 0.5f;
    return {glm::vec3(start, 0), glm::vec3(end, 0)};
}

engine::Task<> TetrisHelpController::PlayPlaceHelpAsync(size_t index, glm::ivec2 cell, float duration) {
    auto* hand = Hand();
    auto& tiles = _stage->Controller().AnimalTiles();
    if (!hand || index >= tiles.size()) co_return;
    const auto positions = CalculateStartAndEndPositions(tiles[index], cell);
    // The hand is moved before it is shown, so it does not appear for a moment where the last hint
    // left it.
    hand->GetTransform().SetPosition(positions.StartPosition);
    hand->SetActive(true);
    _stage->VisualisePlacing(cell, tiles[index]);
    // A voice line of 1.8 seconds still gives a flight of 2.5, and one of 4 seconds gives 4.
    auto flight = effects::HintHand::MoveTween(hand->GetTransform(), positions.EndPosition, DetermineDuration(duration),
                                               HandFlyEase);
    flight->SetTarget(*hand);
    co_await *flight;
}

// The reverse of the place hint: the hand starts at the centre of the tile where it now lies and
// flies to the point stored for its return. No outline is drawn.
engine::Task<> TetrisHelpController::PlayRemoveHelpAsync(size_t index, float duration) {
    auto* hand = Hand();
    auto& tiles = _stage->Controller().AnimalTiles();
    if (!hand || index >= tiles.size() || !tiles[index].Object) co_return;
    const auto& tile = tiles[index];
    hand->GetTransform().SetPosition(glm::vec3(tile.Object->Position() + tile.Object->Extent() * 0.5f, 0));
    hand->SetActive(true);
    auto flight = effects::HintHand::MoveTween(hand->GetTransform(), glm::vec3(tile.WorldPositionForHelper, 0),
                                               DetermineDuration(duration), HandFlyEase);
    flight->SetTarget(*hand);
    co_await *flight;
}

engine::Task<> TetrisHelpController::ShowPlaceHelperAsync(float duration) {
    if (_stage->Controller().AllTilesPlaced()) co_return;
    // The move is sought before the renewal below, so when there is none a flight already under
    // way is left alone.
    auto move = TryFindPosForFigure();
    if (!move) co_return;
    CancelAndCreateNewCancellationToken();
    co_await PlayPlaceHelpAsync(move->first, move->second, duration);
}

engine::Task<> TetrisHelpController::ShowStartLevelAsync() {
    // The voice is started first because its length sets the time of the flight.
    _voiceAudioStream = _host->PlayVoice(TetrisPartyAudioEnum::Put_the_shapes_in_the_grid_to_fill_the_gaps);
    co_await ShowPlaceHelperAsync(LengthOf(_voiceAudioStream));
}

engine::Task<> TetrisHelpController::ShowPlaceHelperWithVoiceOverAsync() {
    co_await HideHelpAsync(false);
    _voiceAudioStream = _host->PlayVoice(TetrisPartyAudioEnum::Move_the_shapes_to_the_right_spots);
    co_await ShowPlaceHelperAsync(LengthOf(_voiceAudioStream));
}

engine::Task<> TetrisHelpController::WrongPlacedTileHelperAsync() {
    CancelAndCreateNewCancellationToken();
    // Taken straight after the renewal, so it stands for this hint. If it is cancelled before the
    // flight below, the hand is not sent out.
    const auto running = _running.Token();
    const auto* last = _stage->Controller().LastPlacedTile();
    if (!last) co_return;
    const size_t index = static_cast<size_t>(last - _stage->Controller().AnimalTiles().data());
    co_await HideHelpAsync(false);
    _voiceAudioStream = _host->PlayVoice(TetrisPartyAudioEnum::One_of_the_shapes_is_in_the_wrong_place);
    if (!running.IsCancelled()) co_await PlayRemoveHelpAsync(index, LengthOf(_voiceAudioStream));
}

engine::Task<> TetrisHelpController::ShowImitationHelperAsync() {
    // In a row of three cells with tiles of two cells and one, the small tile put in the middle
    // leaves two separate gaps the other cannot fill, so the hint points at the last placed tile.
    // Put at either end, it leaves room and the hint shows the next move.
    if (_stage->Controller().IsTaskCanBeFinished())
        co_await ShowPlaceHelperWithVoiceOverAsync();
    else
        co_await WrongPlacedTileHelperAsync();
}

engine::Task<> TetrisHelpController::ShowTutorialAsync() {
    if (_stage->Controller().AllTilesPlaced()) co_return;
    auto move = TryFindPosForFigure();
    if (!move) co_return;
    CancelAndCreateNewCancellationToken();
    // A touch or newer hint during the delay ends the tutorial here, before the screen is dimmed
    // or the voice starts.
    if (co_await WaitCancellableAsync(TutorialDelay, _running.Token())) co_return;
    auto& tiles = _stage->Controller().AnimalTiles();
    if (move->first >= tiles.size()) co_return;
    auto* tileObject = _stage->Behaviour(tiles[move->first]);
    if (!tileObject) co_return;
    // Held by handle because the tile's object may be destroyed during the flight; the handle is
    // tested again before the tile is put down.
    engine::Handle<AnimalTileBehaviour> tile(tileObject);

    _voiceAudioStream = _host->PlayVoice(TetrisPartyAudioEnum::Put_the_shapes_in_the_grid_to_fill_the_gaps);
    const auto positions = CalculateStartAndEndPositions(tiles[move->first], move->second);
    // One duration serves the circle, the tile and the hand, and with the same easing they travel
    // in step.
    const float flight = DetermineDuration(LengthOf(_voiceAudioStream));

    auto& fader = _host->Fader();
    engine::Handle<TutorialFader> faderHandle(&fader);
    auto& camera = _host->Camera();
    engine::Handle<engine::SceneCamera> cameraHandle(&camera);
    fader.Show();
    fader.PlaceCircleAtWorldPoint(positions.StartPosition, camera);
    fader.OpenCircle(FaderAppearDuration)->SetEase(TutorialScaleEase);
    // The circle rides along with the tile, from its picture to the cells it goes to.
    auto ride =
        engine::Tween::To([] { return 0.0f; },
                          [faderHandle, cameraHandle, positions](float t) {
                              // Called as the tween advances, possibly after the fader or camera
                              // has gone, so both handles are tested each time. At t = 0.5 the
                              // circle is halfway between the two points.
                              if (faderHandle && cameraHandle)
                                  faderHandle->PlaceCircleAtWorldPoint(
                                      glm::mix(positions.StartPosition, positions.EndPosition, t), cameraHandle.Get());
                          },
                          1.0f, flight);
    ride->SetEase(HandFlyEase).SetTarget(fader);

    tile->SetSortingOrder(_stage->View().ActiveAnimalTileOrder);
    const auto* grid = _stage->Controller().GetGrid();
    if (!grid) co_return;
    // The tile is moved by its bottom-left corner, so its target is the bare cell position, while
    // the hand and circle aim at the centre.
    auto carry = engine::DoMove(tile->GetTransform(), glm::vec3(grid->GetCellPosition(move->second), 0), flight);
    carry->SetEase(HandFlyEase).SetTarget(tile->Owner());

    // Waiting for the hand also times the circle and the tile, which were given the same duration.
    co_await PlayPlaceHelpAsync(move->first, move->second, flight);
    co_await engine::Delay(PlaceDelay);
    auto& now = _stage->Controller().AnimalTiles();
    // The list, the tile's object and its state are checked anew after the waits, so a tile
    // already in the grid is not placed a second time.
    if (move->first < now.size() && tile && !now[move->first].InGrid()) {
        _stage->Controller().PlaceTile(now[move->first]);
        // Must follow the placing, since this tile may be the one that completes the grid.
        _stage->Controller().CompleteIfAllPlaced();
    }
    co_await engine::Delay(PlaceDelay);
    co_await fader.HideAsync();
}

}  // namespace games::tetris_party
