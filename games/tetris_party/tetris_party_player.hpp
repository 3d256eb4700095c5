#pragma once
// Plays the block puzzle party as a child who sees the answer: while the tiles take touches it
// drags a loose tile to its cells of a whole solution of the board, one after another, and waits
// through the party for the level's end. Making wrong moves, it also lets a loose tile go half
// beyond the task's area once a task (a mistake; the tile jumps back to where it lay).

#include "games/framework/game/game_player.hpp"
#include "games/tetris_party/tetris_party_game.hpp"

namespace games::tetris_party {

class TetrisPartyPlayer final : public IGamePlayer {
public:
    static constexpr float DragSeconds = 0.6f;

    // Seconds the game takes to send back a tile let go beyond the area.
    static constexpr float TileBackSeconds = 0.5f;

    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;
    engine::Task<> WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                               std::shared_ptr<WrongMoves> record) override;

    // The next move: where to press on a loose tile and where to let it go so that it lands on its
    // cells of a whole solution; none while there is no loose tile or no solution.
    struct Move {
        glm::vec3 From{0};
        glm::vec3 To{0};
    };
    static std::optional<Move> NextMove(TetrisPartyGame& game);

private:
    static engine::Task<> PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                    std::shared_ptr<WrongMoves> record);
};

}  // namespace games::tetris_party
