#pragma once
// The board of placed stickers: made again from the saved state as the game opens, a sticker added
// from the bar, one sticker dragged at a time, every sticker kept on the board and off the
// restricted areas, each position saved relative to the board, and stickers thrown away.

#include "engine/core/event.hpp"
#include "games/christmas_sticker_pack/sticker_positions.hpp"
#include "games/christmas_sticker_pack/sticker_stores.hpp"
#include "games/framework/game/game_part_host.hpp"

#include <functional>
#include <vector>

namespace games::christmas_sticker_pack {

// One sticker on the board as the board sees it; the scene's sticker component is one. It raises
// its drag events as the finger begins, moves and ends, and follows the finger only while it is
// allowed to move.
class IBoardSticker {
public:
    virtual ~IBoardSticker() = default;
    virtual const RewardRef& StickerReward() const = 0;
    // In board pixels.
    virtual BoardRect Rect() const = 0;
    virtual void SetCentre(glm::vec2 pixels) = 0;
    virtual bool AllowedToMove() const = 0;
    virtual void SetAllowedToMove(bool allowed) = 0;
    // Drawn above the other stickers.
    virtual void BringToFront() = 0;
    virtual void Hide() = 0;
    engine::Event<IBoardSticker&> DragStarted;
    engine::Event<IBoardSticker&> Dragging;
    engine::Event<IBoardSticker&> DragEnded;
};

class IBoardStickerFactory {
public:
    virtual ~IBoardStickerFactory() = default;
    // A sticker of the reward's plain picture on the board; it lives as long as the board.
    virtual IBoardSticker& CreateGameSticker(const RewardRef& reward) = 0;
};

class GameStickerController final : public engine::Object, public IEffectsActionSuspension {
public:
    // `boardSize` is read at each placing, so that positions follow the window's shape.
    GameStickerController(IBoardStickerFactory& factory, IPlacedRewardsProvider& placedRewards,
                          IPlacedStickerDataProvider& placedData, IGameStickerPositionProvider& positions,
                          engine::Handle<GamePartHost> host, std::function<glm::vec2()> boardSize);

    // The dragged sticker's rectangle, at each of its moves.
    engine::Event<const BoardRect&> StickerIsDragging;
    // A sticker let go, after its position was validated and saved.
    engine::Event<IBoardSticker&> StickerEndDragging;

    // Makes the board's stickers from the saved state, each where it was relative to the board and
    // kept on it; writes every position again.
    void Initialize();
    // A sticker from the bar, at `position` (board pixels).
    void CreateGameSticker(const RewardRef& reward, glm::vec2 position);
    // Hides the sticker and takes it off both saved lists.
    void Remove(IBoardSticker& sticker);
    void SetSuspended(bool isSuspended) override { _isEffectActionsSuspended = isSuspended; }
    // As the scene ends, while its stickers still stand: lets go of their drags.
    void Dispose();

    const std::vector<IBoardSticker*>& Stickers() const noexcept { return _stickers; }
    IBoardSticker* DraggedSticker() const noexcept { return _dragSticker; }

private:
    void PlaceSticker(const RewardRef& reward, glm::vec2 position);
    void Validate(IBoardSticker& sticker);
    void Save(IBoardSticker& sticker);
    void OnDragStarted(IBoardSticker& sticker);
    void OnDragging(IBoardSticker& sticker);
    void OnDragEnded(IBoardSticker& sticker);
    void PlayEffect(engine::EnumKey key, bool vibrate);

    IBoardStickerFactory& _factory;
    IPlacedRewardsProvider& _placedRewards;
    IPlacedStickerDataProvider& _placedData;
    IGameStickerPositionProvider& _positions;
    engine::Handle<GamePartHost> _host;
    std::function<glm::vec2()> _boardSize;
    std::vector<IBoardSticker*> _stickers;
    IBoardSticker* _dragSticker = nullptr;
    bool _isEffectActionsSuspended = false;
};

}  // namespace games::christmas_sticker_pack
