#include "games/color_pop/color_pop_player.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"

#include <memory>

namespace games::color_pop {

std::pair<SymbolHolder*, SymbolReceiver*> ColorPopPlayer::TileToDrag(const ColorPopGame& game) {
    auto* scene = game.Part().CurrentScene();
    if (!scene || !scene->IsIntroduced() || scene->IsFinishing()) return {};
    auto& symbols = scene->Symbols();
    if (symbols.SelectedSymbol()) return {};
    for (const auto& holder : symbols.SymbolHolders()) {
        if (!holder || !holder->IsColliderEnabled() || holder->IsAnimating() ||
            holder->GetTransform().LocalScale().x < SymbolHolder::RowScale - 0.01f)
            continue;
        if (auto* receiver = symbols.ReceiverFor(holder.Get()); receiver && !receiver->TextHidden())
            return {holder.TryGet(), receiver};
    }
    return {};
}

engine::Task<> ColorPopPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    engine::Handle<ColorPopGame> pop(&dynamic_cast<ColorPopGame&>(game.Get()));
    // The next level may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    auto listener = pop->LevelCompleted().Add([won] { *won = true; });
    while (pop.IsAlive() && pop->IsLevelStarted() && !*won && !pop->IsCompleting()) {
        if (pop->Input().IsLock()) {
            co_await engine::NextFrame();
            continue;
        }
        auto [tile, receiver] = TileToDrag(pop.Get());
        if (tile && receiver) {
            glm::vec3 from = tile->GetTransform().Position();
            glm::vec3 to = receiver->GetTransform().Position();
            co_await touches->DragAsync(from, glm::vec3(glm::vec2(to), 0), DragSeconds);
            co_await engine::Frames(3);
            continue;
        }
        co_await engine::NextFrame();
    }
    if (pop.IsAlive()) pop->LevelCompleted().Remove(listener);
}

}  // namespace games::color_pop
