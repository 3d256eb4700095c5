/*
 * Wins a level by handing the touches to the shared tracing finger, with a callback that yields
 * the shape system only while the game reports tracing, and null otherwise. The first method is
 * the second with a null record.
 */
#include "games/tracing/magical_drawing/magical_drawing_player.hpp"

#include "games/tracing/common/tracing_finger.hpp"

namespace games::tracing {

engine::Task<> MagicalDrawingPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    return WinLevelWithWrongMovesAsync(std::move(touches), std::move(game), nullptr);
}

engine::Task<> MagicalDrawingPlayer::WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches,
                                                                 engine::Handle<Game> game,
                                                                 std::shared_ptr<WrongMoves> record) {
    // Taken before game is moved away below. The reference cast throws std::bad_cast for any other
    // kind of game.
    engine::Handle<MagicalDrawingGame> drawing(&dynamic_cast<MagicalDrawingGame&>(game.Get()));
    return TracingFinger::WinLevelAsync(
        std::move(touches), std::move(game),
        [drawing]() -> ShapeSystemBase* { return drawing->IsTracing() ? &drawing->ShapeSystem() : nullptr; },
        std::move(record));
}

}  // namespace games::tracing
