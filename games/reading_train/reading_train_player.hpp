#pragma once
// Plays the reading train as a child who can read: at the waypoint station it drags the crane until
// its crate hangs over the train's first free place and then the word's first letter into the
// crate; at the final station it drags each carriage into its word's gap. It watches the
// first-launch tutorials do their part. Making wrong moves, it also lets the crane go with its crate
// over no place of the train, drops the word's letter away from its crate and a carriage on the gap
// of another word, each once a level (no mistake counted, as the game reports none to the
// difficulty; a second later each flies back where it was picked up and takes touches again).

#include "games/framework/game/game_player.hpp"
#include "games/reading_train/reading_train_game.hpp"

#include <optional>

namespace games::reading_train {

class ReadingTrainPlayer final : public IGamePlayer {
public:
    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;
    engine::Task<> WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                               std::shared_ptr<WrongMoves> record) override;

    struct Move {
        glm::vec3 From{0};
        glm::vec3 To{0};
    };
    // The drag the game takes now, if any.
    static std::optional<Move> NextMove(const ReadingTrainGame& game);

private:
    static engine::Task<> PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                    std::shared_ptr<WrongMoves> record);
};

}  // namespace games::reading_train
