/*
 * Keeps the stickers on screen in step with two saved lists, the placed rewards and their
 * positions. Restored and newly added stickers both go through PlaceSticker, which corrects the
 * position, saves it and attaches the drag handlers. Those handlers share _dragSticker, which
 * names the one sticker allowed to move. Positions are pixels on screen and relative to the board
 * in the store, and the saved lists are written while an object from ChangeBoard is alive.
 */
#include "games/christmas_sticker_pack/game_sticker_controller.hpp"

#include "games/christmas_sticker_pack/christmas_sticker_pack_enums.hpp"

#include <utility>

namespace games::christmas_sticker_pack {

GameStickerController::GameStickerController(IBoardStickerFactory& factory, IPlacedRewardsProvider& placedRewards,
                                             IPlacedStickerDataProvider& placedData,
                                             IGameStickerPositionProvider& positions, engine::Handle<GamePartHost> host,
                                             std::function<glm::vec2()> boardSize)
    : _factory(factory),
      _placedRewards(placedRewards),
      _placedData(placedData),
      _positions(positions),
      _host(std::move(host)),
      _boardSize(std::move(boardSize)) {}

void GameStickerController::Dispose() {
    for (auto* sticker : std::exchange(_stickers, {})) {
        sticker->DragStarted.RemoveAll(this);
        sticker->Dragging.RemoveAll(this);
        sticker->DragEnded.RemoveAll(this);
    }
}

void GameStickerController::Initialize() {
    // Held across the whole loop, because PlaceSticker saves each sticker again: five restored
    // stickers make five saves within one change.
    auto change = _placedRewards.ChangeBoard();
    const glm::vec2 size = _boardSize();
    for (const auto& data : RestoreBoard(_placedRewards, _placedData, size))
        PlaceSticker(data.PlacedReward, ToBoardPixels(data.Position, size));
}

void GameStickerController::CreateGameSticker(const RewardRef& reward, glm::vec2 position) {
    {
        // The inner block ends the change before the sound is played.
        auto change = _placedRewards.ChangeBoard();
        _placedRewards.Place(reward);
        PlaceSticker(reward, position);
    }
    if (!_isEffectActionsSuspended) _host->PlayEffect(ChristmasStickerPackAudioEnum::Tap_14);
}

// The order matters: Validate reads the rectangle that SetCentre has just moved, and Save stores
// the centre Validate may have corrected. The handlers come last, so nothing raised during the
// setup reaches them. The caller must hold the board change.
void GameStickerController::PlaceSticker(const RewardRef& reward, glm::vec2 position) {
    auto& sticker = _factory.CreateGameSticker(reward);
    sticker.SetAllowedToMove(false);
    sticker.SetCentre(position);
    Validate(sticker);
    Save(sticker);
    sticker.DragStarted.Add(this, &GameStickerController::OnDragStarted);
    sticker.Dragging.Add(this, &GameStickerController::OnDragging);
    sticker.DragEnded.Add(this, &GameStickerController::OnDragEnded);
    _stickers.push_back(&sticker);
}

// The sticker is hidden, not destroyed: it stays in _stickers with its handlers attached until
// Dispose. Clearing _dragSticker lets another sticker be dragged.
void GameStickerController::Remove(IBoardSticker& sticker) {
    if (_dragSticker == &sticker) _dragSticker = nullptr;
    sticker.Hide();
    auto change = _placedRewards.ChangeBoard();
    _placedData.Remove(sticker.StickerReward().Raw());
    _placedRewards.Remove(sticker.StickerReward().Raw());
}

void GameStickerController::Validate(IBoardSticker& sticker) {
    const BoardRect rect = sticker.Rect();
    const glm::vec2 placed = _positions.GetPlacedPosition(rect);
    // The centre is set only when the provider moved it; a sticker already in a permitted place is
    // left untouched.
    if (placed != rect.Centre) sticker.SetCentre(placed);
}

void GameStickerController::Save(IBoardSticker& sticker) {
    _placedData.Place(sticker.StickerReward(), ToBoardRelative(sticker.Rect().Centre, _boardSize()));
}

void GameStickerController::OnDragStarted(IBoardSticker& sticker) {
    // While one sticker is held, a start from another is refused. A repeated start from the held
    // one keeps its permission, but without a second sound.
    if (_dragSticker) {
        sticker.SetAllowedToMove(_dragSticker == &sticker);
        return;
    }
    _dragSticker = &sticker;
    sticker.SetAllowedToMove(true);
    sticker.BringToFront();
    PlayEffect(ChristmasStickerPackAudioEnum::Tap_8, true);
}

void GameStickerController::OnDragging(IBoardSticker& sticker) {
    // A refused sticker may still raise Dragging; its moves are not passed on.
    if (!sticker.AllowedToMove()) return;
    StickerIsDragging.Raise(sticker.Rect());
}

void GameStickerController::OnDragEnded(IBoardSticker& sticker) {
    // Remembered before the field is cleared, since the sound below depends on it. Listeners of
    // StickerEndDragging already find DraggedSticker() null.
    const bool wasDragged = _dragSticker == &sticker;
    if (wasDragged) _dragSticker = nullptr;
    sticker.SetAllowedToMove(false);
    {
        // Let go over the trash can, it is thrown away in the same change.
        auto change = _placedRewards.ChangeBoard();
        Validate(sticker);
        Save(sticker);
        // Raised after Save: if a listener calls Remove, a later save would put the thrown-away
        // sticker's position back.
        StickerEndDragging.Raise(sticker);
    }
    // A second finger's sticker stayed where it was: nothing to hear.
    if (wasDragged) PlayEffect(ChristmasStickerPackAudioEnum::Tap_9, true);
}

void GameStickerController::PlayEffect(engine::EnumKey key, bool vibrate) {
    if (_isEffectActionsSuspended) return;
    _host->PlayEffect(key);
    if (vibrate) _host->Vibrate();
}

}  // namespace games::christmas_sticker_pack
