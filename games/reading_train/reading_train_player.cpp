#include "games/reading_train/reading_train_player.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"

#include <memory>

namespace games::reading_train {

std::optional<ReadingTrainPlayer::Move> ReadingTrainPlayer::NextMove(const ReadingTrainGame& game) {
    if (game.Input().IsLock()) return std::nullopt;
    auto& waypoint = game.Waypoint();
    TrainBehaviour* train = game.CurrentTrain();
    if (!train || (!waypoint.IsInputEnabled() && !game.Final().IsInputEnabled())) return std::nullopt;
    if (waypoint.IsInputEnabled() && waypoint.IsCraneWaiting() && !waypoint.IsCarriageFound()) {
        auto* carriage = waypoint.CurrentCarriage();
        if (!carriage) return std::nullopt;
        std::vector<CarriageSpot> spots;
        for (const auto& place : train->CarriagesPlaceHolders)
            spots.push_back({place.CargoPlaceholder->GetTransform().Position(), place.IsOccupied});
        auto free = FirstFreePlace(spots);
        if (!free) return std::nullopt;
        const glm::vec3 crane = waypoint.Crane().GetTransform().Position();
        const glm::vec3 offset = spots[*free].Cargo - carriage->GetTransform().Position();
        return Move{crane, crane + glm::vec3(offset.x, offset.y, 0)};
    }
    if (waypoint.IsInputEnabled() && waypoint.IsLetterWaiting()) {
        auto* letter = waypoint.LetterToPlace();
        auto* carriage = waypoint.CurrentCarriage();
        if (!letter || !carriage || !letter->IsInteractable()) return std::nullopt;
        if (glm::distance(letter->LetterTransform().Position(), waypoint.LetterStand()) > 0.01f) return std::nullopt;
        return Move{letter->LetterTransform().Position(), carriage->GetTransform().Position()};
    }
    auto& final = game.Final();
    if (final.IsInputEnabled() && final.IsPlacing() && !final.CurrentCarriage() && train->CarriagesCount() > 0) {
        auto& carriage = train->FirstCarriage();
        const int index = HolderIndexFor(final.CurrentLevel()->FinalPhrase, carriage.CurrentReadingTrainWord);
        if (index < 0) return std::nullopt;
        return Move{carriage.GetTransform().Position(),
                    final.ActiveHolders()[static_cast<size_t>(index)]->GetTransform().Position()};
    }
    return std::nullopt;
}

engine::Task<> ReadingTrainPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    engine::Handle<ReadingTrainGame> train(&dynamic_cast<ReadingTrainGame&>(game.Get()));
    // The next level may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    auto listener = train->LevelCompleted().Add([won] { *won = true; });
    while (train.IsAlive() && !*won) {
        if (auto move = NextMove(train.Get())) {
            co_await touches->DragAsync(move->From, move->To, 0.6f);
            co_await engine::Delay(0.2f);
            continue;
        }
        co_await engine::NextFrame();
    }
    if (train.IsAlive()) train->LevelCompleted().Remove(listener);
}

}  // namespace games::reading_train
