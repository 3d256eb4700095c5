/*
 * Plays a level by asking the game, pass after pass, which single drag it would take now, and
 * making that drag until the level completes or the game is gone. NextMove works the drag out from
 * the game's state alone and keeps nothing between calls, so PlayAsync can ask again after each
 * wait and never acts on old positions. Given a record, PlayAsync also puts up to three wrong
 * drags ahead of the right ones; the helpers below choose where those land.
 */
#include "games/reading_train/reading_train_player.hpp"

#include "engine/physics/physics_world.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace games::reading_train {

// Tries the stages in the order a word goes through them: crane, letter, then carriage at the
// final station. An empty result means nothing can be dragged at this moment, not that the level
// is over; PlayAsync then waits a frame and asks again.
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
        // The finger holds the crane, but it is the crate that has to reach the place, so the
        // crane is moved by the crate's own distance to it. With the crate at x 2, the place at x
        // 5 and the crane at x 3, the drag ends at x 6. The depth difference is dropped, so the
        // crane keeps its z.
        const glm::vec3 offset = spots[*free].Cargo - carriage->GetTransform().Position();
        return Move{crane, crane + glm::vec3(offset.x, offset.y, 0)};
    }
    if (waypoint.IsInputEnabled() && waypoint.IsLetterWaiting()) {
        auto* letter = waypoint.LetterToPlace();
        auto* carriage = waypoint.CurrentCarriage();
        if (!letter || !carriage || !letter->IsInteractable()) return std::nullopt;
        // A letter still on its way to the stand gives no move yet, since a drag begun from its
        // passing position would miss it by the time the finger lands.
        if (glm::distance(letter->LetterTransform().Position(), waypoint.LetterStand()) > 0.01f) return std::nullopt;
        return Move{letter->LetterTransform().Position(), carriage->GetTransform().Position()};
    }
    auto& final = game.Final();
    // The carriage count is checked before FirstCarriage is asked for, and no move is offered
    // while the station still has a current carriage.
    if (final.IsInputEnabled() && final.IsPlacing() && !final.CurrentCarriage() && train->CarriagesCount() > 0) {
        auto& carriage = train->FirstCarriage();
        const int index = HolderIndexFor(final.CurrentLevel()->FinalPhrase, carriage.CurrentReadingTrainWord);
        // A negative index means no holder for this word; it has to be caught before the cast to
        // size_t below, which would turn it into a huge index.
        if (index < 0) return std::nullopt;
        return Move{carriage.GetTransform().Position(),
                    final.ActiveHolders()[static_cast<size_t>(index)]->GetTransform().Position()};
    }
    return std::nullopt;
}

namespace {

constexpr float DragSeconds = 0.6f;

// A point on the screen beside the letter's stand, well away from the crate.
std::optional<glm::vec3> AwayFromCrate(const GameTouches& touches, glm::vec3 stand, glm::vec3 crate) {
    const glm::vec2 screen = touches.ScreenSize();
    // Tried in order: three units left, three right, then the same two raised by 1.5. The first
    // that passes wins, and with none the caller makes no wrong move on this pass.
    for (glm::vec3 offset : {glm::vec3(-3, 0, 0), glm::vec3(3, 0, 0), glm::vec3(-3, 1.5f, 0), glm::vec3(3, 1.5f, 0)}) {
        const glm::vec3 at = stand + offset;
        const glm::vec2 pixels = touches.ToScreen(at);
        // The point keeps a tenth of the screen clear at each edge: on a screen 1000 pixels wide,
        // x must lie between 100 and 900. The distance to the crate is measured without depth.
        if (pixels.x > 0.1f * screen.x && pixels.x < 0.9f * screen.x && pixels.y > 0.1f * screen.y &&
            pixels.y < 0.9f * screen.y && glm::distance(glm::vec2(at), glm::vec2(crate)) > 2.5f)
            return at;
    }
    return std::nullopt;
}

// Where to take the crane along its track so that its crate hangs over no place of the train, well
// away from each, with the crane still on the screen.
std::optional<glm::vec3> CraneAside(const GameTouches& touches, const TrainBehaviour& train,
                                    const CarriageBehaviour& crate, glm::vec3 crane) {
    const glm::vec2 screen = touches.ScreenSize();
    // Short shifts come before long ones, and right before left at each length. They run along x
    // only, which is why the screen check below looks at x alone.
    for (float shift : {1.0f, -1.0f, 1.5f, -1.5f, 2.0f, -2.0f}) {
        const glm::vec3 to = crane + glm::vec3(shift, 0, 0);
        const glm::vec2 pixels = touches.ToScreen(to);
        if (pixels.x < 0.1f * screen.x || pixels.x > 0.9f * screen.x) continue;
        // The crate hangs from the crane, so it is taken to move by the same shift. Occupied
        // places count as well as free ones in the test that follows.
        const glm::vec2 hanging = glm::vec2(crate.GetTransform().Position()) + glm::vec2(shift, 0);
        if (std::ranges::all_of(train.CarriagesPlaceHolders, [&](const auto& place) {
                return glm::distance(hanging, glm::vec2(place.CargoPlaceholder->GetTransform().Position())) >
                       2 * CarriageArrivalDistance;
            }))
            return to;
    }
    return std::nullopt;
}

// Whether a finger at `at` lands on the letter: it takes touches once it has popped in.
bool UnderFinger(glm::vec3 at, const LetterBehaviour& letter) {
    // With no physics world nothing can be under the finger, so the wrong letter drag is not
    // tried.
    if (!engine::PhysicsWorld::Exists()) return false;
    auto under = engine::PhysicsWorld::Current().OverlapPoint(glm::vec2(at));
    // The collider may sit on a child of the letter, hence the search up through the parents;
    // comparing addresses rules out any other letter at the same point.
    return std::ranges::any_of(under, [&](engine::Collider* collider) {
        return collider->Owner().GetComponentInParent<LetterBehaviour>() == &letter;
    });
}

// Drags, and looks at what was dragged as the finger lifts.
engine::Task<> DragAndLookAsync(engine::Ref<GameTouches> touches, glm::vec3 from, glm::vec3 to,
                                std::function<void()> look) {
    // Everything is taken by value, as this coroutine outlives the call that starts it. The look
    // comes straight after the drag, before the loop goes on.
    co_await touches->DragAsync(from, to, DragSeconds);
    look();
}

// A gap or fixed word of the sentence that is not the carriage's word.
int OtherWordsHolder(const FinalStationBehaviour& final, ReadingTrainWord word) {
    const auto& phrase = final.CurrentLevel()->FinalPhrase;
    // Stops at the shorter of the two lists and skips empty holders. If holder 0 accepts the word
    // and holder 1 does not, the result is 1; if none refuses it, -1.
    for (size_t i = 0; i < phrase.size() && i < final.ActiveHolders().size(); ++i)
        if (final.ActiveHolders()[i] && !HolderAccepts(phrase, static_cast<int>(i), word)) return static_cast<int>(i);
    return -1;
}

}  // namespace

engine::Task<> ReadingTrainPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    // A null record is what turns the wrong moves off.
    return PlayAsync(std::move(touches), std::move(game), nullptr);
}

engine::Task<> ReadingTrainPlayer::WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches,
                                                               engine::Handle<Game> game,
                                                               std::shared_ptr<WrongMoves> record) {
    return PlayAsync(std::move(touches), std::move(game), std::move(record));
}

engine::Task<> ReadingTrainPlayer::PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                             std::shared_ptr<WrongMoves> record) {
    engine::Handle<ReadingTrainGame> train(&dynamic_cast<ReadingTrainGame&>(game.Get()));
    // Without a record all three count as done already. Each flag is set before its drag is
    // awaited, so a wrong move is made at most once a level, whatever comes of it.
    bool craneAway = !record, letterAway = !record, otherGap = !record;
    // The next level may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    // The flag is shared with the listener, so it stays valid for as long as either of them holds
    // it.
    auto listener = train->LevelCompleted().Add([won] { *won = true; });
    while (train.IsAlive() && !*won) {
        auto move = NextMove(train.Get());
        if (!move) {
            co_await engine::NextFrame();
            continue;
        }
        auto& waypoint = train->Waypoint();
        auto& final = train->Final();
        // The waypoint's tutorial holds the touches while it shows the way.
        const bool waypointTakes =
            waypoint.IsInputEnabled() && !train->Hints().IsShowing(ReadingTrainGame::WaypointTutorialHint);
        // These repeat the conditions of NextMove's crane stage, so the move in hand is the
        // crane's and both the train and the crate are known to exist.
        if (!craneAway && waypointTakes && waypoint.IsCraneWaiting() && !waypoint.IsCarriageFound()) {
            // With no room aside, the flag stays unset and the right drag goes ahead; a later
            // word's crane may still offer the chance.
            if (auto aside = CraneAside(*touches, *train->CurrentTrain(), *waypoint.CurrentCarriage(), move->From)) {
                craneAway = true;
                const glm::vec3 rest = move->From;
                engine::Handle<CraneBehaviour> crane(&waypoint.Crane());
                // Being back at rest proves nothing by itself, as a crane that never moved is
                // there too. So the look at the end of the drag notes whether it was over 0.5
                // away; the smallest shift is 1.
                auto moved = std::make_shared<bool>(false);
                auto backAtRest = [train, crane, rest] {
                    return train && crane && train->Waypoint().IsCraneWaiting() &&
                           !train->Waypoint().IsCarriageFound() &&
                           glm::distance(crane->GetTransform().Position(), rest) < 0.01f;
                };
                co_await WrongMoves::MakeAsync(
                    record, "the crane let go with its crate over no place", 0,
                    DragAndLookAsync(touches, move->From, *aside,
                                     [crane, rest, moved] {
                                         *moved = crane && glm::distance(crane->GetTransform().Position(), rest) > 0.5f;
                                     }),
                    0.5f, [moved, backAtRest] { return *moved && backAtRest(); },
                    [train, backAtRest] { return !train || backAtRest(); });
                continue;
            }
        }
        // The letter must already be under the finger, or the drag would take hold of nothing.
        // Until then the flag stays unset.
        if (!letterAway && waypointTakes && waypoint.IsLetterWaiting() &&
            UnderFinger(move->From, *waypoint.LetterToPlace())) {
            if (auto away = AwayFromCrate(*touches, waypoint.LetterStand(), move->To)) {
                letterAway = true;
                engine::Handle<LetterBehaviour> letter(waypoint.LetterToPlace());
                auto moved = std::make_shared<bool>(false);
                auto backOnStand = [train, letter] {
                    // Back on the stand also means taking touches again, as NextMove offers no
                    // letter that is not interactable.
                    return train && letter && letter->IsInteractable() &&
                           glm::distance(letter->LetterTransform().Position(), train->Waypoint().LetterStand()) < 0.01f;
                };
                co_await WrongMoves::MakeAsync(
                    record, "a letter dropped away from its crate", 0,
                    DragAndLookAsync(touches, move->From, *away,
                                     [train, letter, moved] {
                                         *moved = train && letter &&
                                                  glm::distance(letter->LetterTransform().Position(),
                                                                train->Waypoint().LetterStand()) > 0.5f;
                                     }),
                    0, [moved, backOnStand] { return *moved && backOnStand(); },
                    [train, backOnStand] { return !train || backOnStand(); });
                continue;
            }
        }
        if (!otherGap && final.IsInputEnabled() && final.IsPlacing()) {
            engine::Handle<CarriageBehaviour> carriage(&train->CurrentTrain()->FirstCarriage());
            const int wrong = OtherWordsHolder(final, carriage->CurrentReadingTrainWord);
            // When every holder accepts the word there is no wrong gap to use, and the right drag
            // below is made instead.
            if (wrong >= 0) {
                otherGap = true;
                const size_t placed = final.PlacedCount();
                co_await WrongMoves::MakeAsync(
                    record, "a carriage dropped on another word's place", 0,
                    touches->DragAsync(move->From,
                                       final.ActiveHolders()[static_cast<size_t>(wrong)]->GetTransform().Position(),
                                       DragSeconds),
                    0,
                    [train, carriage, from = move->From, placed] {
                        // The drop is refused when the placed count is unchanged and the carriage
                        // stands within 0.01 of where it was picked up.
                        return train && carriage && train->Final().PlacedCount() == placed &&
                               glm::distance(carriage->GetTransform().Position(), from) < 0.01f;
                    },
                    [train] { return !train || !train->Final().CurrentCarriage(); });
                continue;
            }
        }
        co_await touches->DragAsync(move->From, move->To, DragSeconds);
        // Gives the game a moment to take the drop before the next question. A drag that did not
        // take hold is simply offered again.
        co_await engine::Delay(0.2f);
    }
    // The listener is removed through the game, so this is done only while the game still exists.
    if (train.IsAlive()) train->LevelCompleted().Remove(listener);
}

}  // namespace games::reading_train
