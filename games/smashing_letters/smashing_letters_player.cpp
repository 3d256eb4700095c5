/*
 * Drives a level by polling: each pass asks BlockToTap for a block, taps it, and otherwise waits a
 * frame. Both public methods share PlayAsync and differ only in the record, whose absence means no
 * wrong move is made. The loop ends when the game is gone, has raised LevelCompleted or is
 * completing.
 */
#include "games/smashing_letters/smashing_letters_player.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"

#include <memory>

namespace games::smashing_letters {

BlockDataHolder* SmashingLettersPlayer::BlockToTap(const SmashingLettersGame& game) {
    auto& part = game.Part();
    if (!part.TakesTaps()) return nullptr;
    return part.TargetBlock();
}

engine::Task<> SmashingLettersPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    return PlayAsync(std::move(touches), std::move(game), nullptr);
}

engine::Task<> SmashingLettersPlayer::WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches,
                                                                  engine::Handle<Game> game,
                                                                  std::shared_ptr<WrongMoves> record) {
    return PlayAsync(std::move(touches), std::move(game), std::move(record));
}

engine::Task<> SmashingLettersPlayer::PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                                std::shared_ptr<WrongMoves> record) {
    // Throws std::bad_cast when given another kind of game.
    engine::Handle<SmashingLettersGame> smashing(&dynamic_cast<SmashingLettersGame&>(game.Get()));
    bool wrongTapped = !record;
    // The next level may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    // The listener shares ownership of the flag, so it stays valid even if this coroutine is
    // destroyed before the listener is removed.
    auto listener = smashing->LevelCompleted().Add([won] { *won = true; });
    while (smashing.IsAlive() && !*won && !smashing->IsCompleting()) {
        if (!wrongTapped && BlockToTap(smashing.Get())) {
            auto& part = smashing->Part();
            engine::Handle<BlockDataHolder> other;
            // Without a break the last standing block with another letter is kept; if there is
            // none, the pass goes on to a right block.
            for (auto* block : part.Blocks())
                if (block && block->Character() != part.AskedLetter()) other = block;
            if (other) {
                wrongTapped = true;
                const glm::vec3 at = other->GetTransform().Position();
                // The block has to stay within 0.05 of where it was tapped, and the crane to
                // become free again or the game to go.
                co_await WrongMoves::MakeAsync(
                    record, "a block with another letter", 1, touches->TapAsync(at), WrongBlockSeconds,
                    [other, at] { return other && glm::distance(other->GetTransform().Position(), at) < 0.05f; },
                    [smashing] { return !smashing || !smashing->Part().Crane().IsBusy(); });
                continue;
            }
        }
        if (engine::Handle<BlockDataHolder> block = BlockToTap(smashing.Get())) {
            co_await touches->TapAsync(block->GetTransform().Position());
            co_await engine::Frames(3);
            continue;
        }
        co_await engine::NextFrame();
    }
    if (smashing.IsAlive()) smashing->LevelCompleted().Remove(listener);
}

}  // namespace games::smashing_letters
