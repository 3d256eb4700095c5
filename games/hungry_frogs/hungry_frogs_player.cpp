#include "games/hungry_frogs/hungry_frogs_player.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"

#include <memory>

namespace games::hungry_frogs {

BeetleBehaviour* HungryFrogsPlayer::BeetleToTap(const HungryFrogsGame& game) {
    auto& beetles = game.Beetles();
    if (!beetles.Owner().ActiveInHierarchy() || beetles.IsEnding() || beetles.GamePartFinished()) return nullptr;
    auto& frog = beetles.BigFrog();
    if (frog.InAnimation() || frog.CurrentLetter().empty()) return nullptr;
    for (const auto& beetle : beetles.Beetles())
        if (beetle->IsVisible() && beetle->IsInteractable() && beetle->CurrentLetter() == frog.CurrentLetter())
            return beetle.TryGet();
    return nullptr;
}

std::pair<SpeechCard*, SmallFrogBehaviour*> HungryFrogsPlayer::CardToDrag(const HungryFrogsGame& game) {
    auto& frogs = game.SmallFrogs();
    if (!frogs.Owner().ActiveInHierarchy() || !frogs.TakesCards()) return {};
    for (const auto& holder : frogs.Cards().Holders()) {
        auto* card = holder.Card.TryGet();
        if (holder.IsEmpty || !card || !card->IsColliderActive() || card->GetTransform().LocalScale().x < 0.99f)
            continue;
        for (const auto& frog : frogs.Frogs())
            if (frog->IsInPlay() && frog->CheckIsCorrectLetter(card->CurrentLetter())) return {card, frog.TryGet()};
    }
    return {};
}

engine::Task<> HungryFrogsPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    engine::Handle<HungryFrogsGame> frogs(&dynamic_cast<HungryFrogsGame&>(game.Get()));
    // The next level may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    auto listener = frogs->LevelCompleted().Add([won] { *won = true; });
    while (frogs.IsAlive() && frogs->IsLevelStarted() && !*won && !frogs->IsCompleting()) {
        if (frogs->Input().IsLock()) {
            co_await engine::NextFrame();
            continue;
        }
        if (engine::Handle<BeetleBehaviour> beetle = BeetleToTap(frogs.Get())) {
            co_await touches->TapAsync(beetle->GetTransform().Position());
            co_await engine::Frames(3);
            continue;
        }
        auto [card, frog] = CardToDrag(frogs.Get());
        if (card && frog) {
            glm::vec3 from = card->GetTransform().Position();
            glm::vec3 to = frog->GetTransform().Position();
            co_await touches->DragAsync(from, to, DragSeconds);
            co_await engine::Frames(3);
            continue;
        }
        co_await engine::NextFrame();
    }
    if (frogs.IsAlive()) frogs->LevelCompleted().Remove(listener);
}

}  // namespace games::hungry_frogs
