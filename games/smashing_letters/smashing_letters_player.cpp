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
    engine::Handle<SmashingLettersGame> smashing(&dynamic_cast<SmashingLettersGame&>(game.Get()));
    // The next level may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    auto listener = smashing->LevelCompleted().Add([won] { *won = true; });
    while (smashing.IsAlive() && !*won && !smashing->IsCompleting()) {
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
