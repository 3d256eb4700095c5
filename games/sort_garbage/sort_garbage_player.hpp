#pragma once
// Plays garbage sorting as a child who matches pictures: it drags a piece in view whose picture a
// box shows into that box, and taps the gift boxes open once they have come in. The first-launch
// tutorial carries a piece by itself; the player waits for it as a child watches. Making wrong
// moves, it also drops a piece into a box that shows another picture once a level (no mistake is
// counted; the piece bursts and is not collected).

#include "games/framework/game/game_player.hpp"
#include "games/sort_garbage/sort_garbage_game.hpp"

#include <functional>
#include <utility>

namespace games::sort_garbage {

class SortGarbagePlayer final : public IGamePlayer {
public:
    static constexpr float DragSeconds = 0.5f;
    // How far inside the screen's edges, as a share of its width, a piece must ride to be taken.
    static constexpr float EdgeShare = 0.12f;

    // Seconds a wrongly dropped piece takes to burst.
    static constexpr float BurstSeconds = 1.5f;

    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;
    engine::Task<> WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                               std::shared_ptr<WrongMoves> record) override;

    // A riding piece in view and the box that takes it; nulls when there is none.
    static std::pair<GarbageItem*, BoxBehaviour*> PieceToSort(const SortGarbageGame& game,
                                                              const std::function<bool(glm::vec3)>& inReach);
    // A gift box that has come in and is still closed; null when there is none.
    static PresentBoxBehaviour* GiftToOpen(const SortGarbageGame& game);
    // Where a piece is let go over the box.
    static glm::vec3 DropPoint(const BoxBehaviour& box);
    // A riding piece in view and a box that shows another picture; nulls when there is none.
    static std::pair<GarbageItem*, BoxBehaviour*> PieceToMissort(const SortGarbageGame& game,
                                                                 const std::function<bool(glm::vec3)>& inReach);

private:
    static engine::Task<> PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                    std::shared_ptr<WrongMoves> record);
};

}  // namespace games::sort_garbage
