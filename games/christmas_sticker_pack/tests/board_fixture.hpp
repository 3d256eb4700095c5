/*
 * Stands in for the board's stickers and their factory, so controller tests can raise drag events
 * by hand and read back the resulting position, permission and visibility from public fields.
 */
#pragma once
// Board stickers without a scene: a finger's drag is a call.

#include "games/christmas_sticker_pack/game_sticker_controller.hpp"

#include <memory>
#include <vector>

namespace games::christmas_sticker_pack::testing {

class FakeBoardSticker final : public IBoardSticker {
public:
    FakeBoardSticker(RewardRef reward, glm::vec2 size) : _reward(std::move(reward)), _size(size) {}
    const RewardRef& StickerReward() const override { return _reward; }
    BoardRect Rect() const override { return {centre, _size}; }
    void SetCentre(glm::vec2 pixels) override { centre = pixels; }
    bool AllowedToMove() const override { return allowed; }
    void SetAllowedToMove(bool value) override { allowed = value; }
    void BringToFront() override { ++broughtToFront; }
    void Hide() override { hidden = true; }

    // A finger taking it from where it is to `to`.
    void Drag(glm::vec2 to) {
        // Raised before the permission is read, so a handler that calls SetAllowedToMove(true)
        // here lets this same drag move the sticker. Dragging follows even when the sticker stayed
        // put.
        DragStarted.Raise(*this);
        if (allowed) centre = to;
        Dragging.Raise(*this);
    }
    void Release() { DragEnded.Raise(*this); }

    glm::vec2 centre{0};
    bool allowed = false;
    bool hidden = false;
    int broughtToFront = 0;

private:
    RewardRef _reward;
    glm::vec2 _size;
};

class FakeStickerFactory final : public IBoardStickerFactory {
public:
    IBoardSticker& CreateGameSticker(const RewardRef& reward) override {
        // Each sticker has its own heap allocation, so references handed out earlier stay valid
        // when the vector grows.
        return *made.emplace_back(std::make_unique<FakeBoardSticker>(reward, glm::vec2(100, 100)));
    }
    std::vector<std::unique_ptr<FakeBoardSticker>> made;
};

}  // namespace games::christmas_sticker_pack::testing
