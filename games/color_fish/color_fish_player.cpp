/*
 * Plays a level by dragging fish with simulated touches. One loop picks a fish that a press would
 * take, drags it to the castle, waits until it is no longer held and picks again, since fish move
 * and change state across every wait. Both entry points run this same loop, and a record passed in
 * switches on the two wrong moves. Handles stand in for pointers wherever a fish or the game is
 * used after a wait.
 */
#include "games/color_fish/color_fish_player.hpp"

#include "engine/tasks/waits.hpp"
#include "engine/ui/event_system.hpp"

namespace games::color_fish {

FishBehaviour* ColorFishPlayer::FishToTake(const ColorFishGameController& game, const GameTouches& touches) {
    return FishInSea(game, touches, true);
}

// Tests the game's state first, then each fish, and returns the first match in swarm order, not
// the nearest. Null is an ordinary answer, on which PlayAsync tries again a frame later.
FishBehaviour* ColorFishPlayer::FishInSea(const ColorFishGameController& game, const GameTouches& touches, bool correct,
                                          float reach) {
    auto& bootstrap = game.Bootstrap();
    if (!bootstrap.IsInitialized() || !bootstrap.Settings() || !bootstrap.Settings()->InputEnabled) return nullptr;
    if (bootstrap.HandHelper().IsTutorialRunning() || bootstrap.GamePlay().GameEndingStatus()) return nullptr;
    if (bootstrap.Swarm().ActiveFish()) return nullptr;
    const glm::ivec2 screen = touches.ScreenSize();
    for (const auto& fish : bootstrap.Swarm().SwarmUnits()) {
        if (!fish || fish->IsCorrect() != correct || fish->GetFishGestaltStatus() || fish->IsFlyingHome() ||
            !fish->IsEnabled())
            continue;
        // The swarm switches off the colliders of the other fish while one is held, so a fish can
        // be in view and still not answer a press.
        if (!fish->Collider() || !fish->Collider()->Enabled()) continue;
        const glm::vec2 fromCastle =
            glm::vec2(fish->GetTransform().Position()) - glm::vec2(bootstrap.Swarm().BasePoint());
        // With the default reach of 0 this drops nothing, as no length is below 0.
        if (glm::length(fromCastle) < reach) continue;
        const glm::vec2 at = touches.ToScreen(fish->GetTransform().Position());
        if (at.x < 0 || at.y < 0 || at.x > static_cast<float>(screen.x) || at.y > static_cast<float>(screen.y))
            continue;
        if (!engine::EventSystem::Exists()) return fish.TryGet();
        auto hit = engine::EventSystem::Current().Raycast(at);
        // The press may land on a child of the fish, so the walk goes up the parents. If it ends
        // without meeting the fish, something else covers that place and the next fish is tried.
        for (auto* object = hit.object.TryGet(); object; object = object->Parent())
            if (object == &fish->Owner()) return fish.TryGet();
    }
    return nullptr;
}

engine::Task<> ColorFishPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    return PlayAsync(std::move(touches), std::move(game), nullptr);
}

engine::Task<> ColorFishPlayer::WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                                            std::shared_ptr<WrongMoves> record) {
    return PlayAsync(std::move(touches), std::move(game), std::move(record));
}

engine::Task<> ColorFishPlayer::PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                          std::shared_ptr<WrongMoves> record) {
    engine::Handle<ColorFishGameController> fish(&dynamic_cast<ColorFishGameController&>(game.Get()));
    // Without a record both moves count as made already, which skips both blocks below.
    bool otherColourMade = !record, letGoMade = !record;
    // The next level may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    auto listener = fish->LevelCompleted().Add([won] { *won = true; });
    while (fish.IsAlive() && fish->IsLevelStarted() && !*won && !fish->IsFinishing()) {
        auto* target = FishToTake(*fish, *touches);
        if (!target) {
            co_await engine::NextFrame();
            continue;
        }
        auto& swarm = fish->Bootstrap().Swarm();
        // The fish shows a little above the finger.
        const glm::vec3 castle = swarm.BasePoint() - glm::vec3(0, FishBehaviour::FingerLift, 0);
        if (!otherColourMade)
            if (engine::Handle<FishBehaviour> other = FishInSea(*fish, *touches, false)) {
                // Set before the wait, so the move is tried once whatever comes of it.
                otherColourMade = true;
                const glm::vec3 from = other->GetTransform().Position();
                const int painted = fish->Bootstrap().Castle().ActivePartIndex();
                // Sent away, it swims out of the screen, from where the sea may call it back later.
                auto outOfSight = [touches, other] {
                    if (!other) return false;
                    const glm::vec2 at = touches->ToScreen(other->GetTransform().Position());
                    const glm::vec2 screen = touches->ScreenSize();
                    return at.x < 0 || at.y < 0 || at.x > screen.x || at.y > screen.y;
                };
                // Counts the checks made while the fish is still in sight; the 601st gives up
                // waiting. It is shared so that copies of the lambda go on with one count.
                auto frames = std::make_shared<int>(0);
                co_await WrongMoves::MakeAsync(
                    record, "a fish of another colour dragged to the castle", 0,
                    touches->DragAsync(from, glm::vec3(glm::vec2(castle), from.z), DragSeconds), SentAwaySeconds,
                    [fish, other, painted, outOfSight] {
                        return fish && other && !other->GetFishGestaltStatus() && outOfSight() &&
                               fish->Bootstrap().Castle().ActivePartIndex() == painted;
                    },
                    [outOfSight, frames] { return outOfSight() || ++*frames > SentAwayFrames; });
                // Starts over because `target` was picked before the wait and may be out of date.
                continue;
            }
        // The drag of 0.6 brings the fish at most 0.6 nearer, so a start at CastleReach + 1.5
        // leaves CastleReach + 0.9 or more, before the finger's lift is added.
        if (!letGoMade)
            if (engine::Handle<FishBehaviour> held =
                    FishInSea(*fish, *touches, true, FishBehaviour::CastleReach + 1.5f)) {
                letGoMade = true;
                const glm::vec3 from = held->GetTransform().Position();
                // Away from the castle, so that it is not taken home.
                const glm::vec3 put = from + glm::vec3(0.6f, 0, 0);
                co_await WrongMoves::MakeAsync(
                    record, "a fish of the level's colour let go in the sea", 0,
                    touches->DragAsync(from, put, DragSeconds), LetGoSeconds, [held, put] {
                        return held && !held->GetFishGestaltStatus() && !held->GetUnderFingerStatus() &&
                               glm::distance(glm::vec2(held->GetTransform().Position()), glm::vec2(put)) > 0.05f;
                    });
                continue;
            }
        engine::Handle<FishBehaviour> taken(target);
        const glm::vec3 from = target->GetTransform().Position();
        // FollowRoutine adds to the finger the lift that was taken off here, so the fish itself
        // heads for the base point.
        const glm::vec3 to = castle;
        co_await touches->DragAsync(from, glm::vec3(glm::vec2(to), from.z), DragSeconds);
        while (fish.IsAlive() && taken && taken->GetUnderFingerStatus()) co_await engine::NextFrame();
    }
    if (fish.IsAlive()) fish->LevelCompleted().Remove(listener);
}

}  // namespace games::color_fish
