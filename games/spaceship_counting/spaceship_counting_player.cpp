/*
 * Plays a level by itself with simulated touches, looking at the game's state afresh on each pass
 * and making at most one move. It drags the waiting ship to a free platform until the target is
 * reached, then taps the launch button. When a record is given, it first makes one deliberate
 * mistake, launching too early. Moves are made only while IsPlaying holds, so voices, tutorials
 * and the launch are simply waited out.
 */
#include "games/spaceship_counting/spaceship_counting_player.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"

namespace games::spaceship_counting {

namespace {
constexpr float DragSeconds = 0.6f;
}

engine::Task<> SpaceshipCountingPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    return PlayAsync(std::move(touches), std::move(game), nullptr);
}

engine::Task<> SpaceshipCountingPlayer::WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches,
                                                                    engine::Handle<Game> game,
                                                                    std::shared_ptr<WrongMoves> record) {
    return PlayAsync(std::move(touches), std::move(game), std::move(record));
}

engine::Task<> SpaceshipCountingPlayer::PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                                  std::shared_ptr<WrongMoves> record) {
    // The cast is to a reference, so a game of another kind throws std::bad_cast here instead of
    // being played wrongly.
    engine::Handle<SpaceshipCountingGame> ships(&dynamic_cast<SpaceshipCountingGame&>(game.Get()));
    // Without a record the mistake counts as already made, so the plain win skips it.
    bool launchedEarly = !record;
    // The next level may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    auto listener = ships->LevelCompleted().Add([won] { *won = true; });
    bool pressed = false;
    while (ships.IsAlive() && !*won) {
        auto& field = ships->Field();
        auto* waiting = ships->Conveyor().WaitingShip();
        glm::vec3 pad{0};
        auto& button = ships->Button();
        const int count = field.SpaceshipsCount();
        // Pressed while the next ship waits on the conveyor, none on its way to a pad: the count
        // stays as the button rests.
        if (!launchedEarly && ships->IsPlaying() && count > 0 && count < ships->TargetNumber() &&
            button.IsInteractable() && waiting && waiting->IsInteractable() && !ships->Conveyor().IsWorking() &&
            field.CurrentSpaceship() == waiting) {
            // Set before the wait, so the mistake is tried once whatever comes of it. With a
            // target of 5 it happens at the first chance with 1 to 4 ships placed; a target of 1
            // never offers one.
            launchedEarly = true;
            co_await WrongMoves::MakeAsync(
                record, "the launch button pressed with pads still free", 0, touches->TapAsync(button.ButtonPosition()),
                SpaceshipCountingGame::WrongLaunchRest,
                [ships, count] {
                    return ships && ships->Field().SpaceshipsCount() == count && !ships->Button().IsLit() &&
                           ships->Button().IsInteractable();
                },
                [ships] { return !ships || ships->Button().IsInteractable(); });
            continue;
        }
        // The waiting ship must also be the field's current one, so a ship already on its way to a
        // platform is not followed by a second drag.
        if (ships->IsPlaying() && waiting && waiting->IsInteractable() && !ships->Conveyor().IsWorking() &&
            field.CurrentSpaceship() == waiting && field.TryGetFreePlatformPosition(pad)) {
            co_await touches->DragAsync(waiting->GetTransform().Position(), pad + glm::vec3(0, 1.3f, 0), DragSeconds);
            continue;
        }
        if (!pressed && ships->IsPlaying() && field.SpaceshipsCount() == ships->TargetNumber() && button.IsLit() &&
            button.IsInteractable()) {
            // The light may still be on in the passes after the tap; this keeps the button from
            // being tapped twice.
            pressed = true;
            co_await touches->TapAsync(button.ButtonPosition());
            continue;
        }
        // Nothing can be done yet, so the loop gives the game a frame to move on.
        co_await engine::NextFrame();
    }
    if (ships.IsAlive()) ships->LevelCompleted().Remove(listener);
}

}  // namespace games::spaceship_counting
