/*
 * Both entry points end in TracingFinger::WinLevelAsync, handing it the touches, the game, a
 * callback that yields the shapes only while tracing is on, and an optional record.
 */
#include "games/tracing/common/tracing_game_player.hpp"

#include "games/tracing/common/tracing_finger.hpp"

namespace games::tracing {

engine::Task<> TracingGamePlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    return WinLevelWithWrongMovesAsync(std::move(touches), std::move(game), nullptr);
}

engine::Task<> TracingGamePlayer::WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches,
                                                              engine::Handle<Game> game,
                                                              std::shared_ptr<WrongMoves> record) {
    // Taken before `game` is moved from below; for any other kind of game the reference cast
    // throws std::bad_cast.
    engine::Handle<TracingGame> tracing(&dynamic_cast<TracingGame&>(game.Get()));
    return TracingFinger::WinLevelAsync(
        std::move(touches), std::move(game),
        [tracing]() -> ShapeSystemBase* { return tracing->IsTracing() ? &tracing->TracedShapes() : nullptr; },
        std::move(record));
}

}  // namespace games::tracing
