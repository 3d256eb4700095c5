#pragma once
// Plays the reading train as a child who can read: at the waypoint station it drags the crane until
// its crate hangs over the train's first free place and then the word's first letter into the
// crate; at the final station it drags each carriage into its word's gap. It watches the
// first-launch tutorials do their part.

#include "games/framework/game/game_player.hpp"
#include "games/reading_train/reading_train_game.hpp"

#include <optional>

namespace games::reading_train {

class ReadingTrainPlayer final : public IGamePlayer {
public:
    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;

    struct Move {
        glm::vec3 From{0};
        glm::vec3 To{0};
    };
    // The drag the game takes now, if any.
    static std::optional<Move> NextMove(const ReadingTrainGame& game);
};

}  // namespace games::reading_train
