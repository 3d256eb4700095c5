/*
 * Plays a level by itself through simulated touches, either flawlessly or with two deliberate
 * wrong moves that are recorded. Both public entries run the same PlayAsync loop, which reads the
 * game's state afresh on each pass, makes at most one move and starts over, since the state can
 * change during every wait. In the barn it taps the haystack under the chute whose right egg is
 * lowest; with the rabbits it drags an egg to the rabbit of its colour. The helpers only look at
 * the scene and choose a target.
 */
#include "games/farm_adventures/farm_adventures_player.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"

#include <glm/geometric.hpp>

#include <limits>

namespace games::farm_adventures {

namespace {

glm::vec2 FlatOf(const engine::SceneObject& object) { return glm::vec2(object.GetTransform().Position()); }

// Takes an egg only while physics moves it and it is over half its full size, which leaves out
// inactive eggs and those scaled close to nothing.
bool Rolling(const DynamicEgg& egg) {
    return egg.Owner().ActiveInHierarchy() && egg.Body().Simulated() && egg.GetTransform().LocalScale().x > 0.5f;
}

// Stricter than Rolling, because this egg is about to be dragged: its collider must be enabled and
// it must be nearly full size.
bool Visible(const RabbitEgg& egg) {
    return egg.Owner().ActiveInHierarchy() && egg._collider2D->Enabled() && egg.GetTransform().LocalScale().x > 0.9f;
}

}  // namespace

// Picks the right-coloured egg that is lowest, the one with the least height left to fall, and
// then finds its chute by distance, as nothing here links an egg to its chicken. Returns null when
// no right egg is rolling; otherwise the pointer leads into the barn's own chicken list.
const ChickenInfo* FarmAdventuresPlayer::ChuteToCatch(const BarnGamePart& barn) {
    const DynamicEgg* lowest = nullptr;
    // The cast is needed only because Eggs() is not a const method; the eggs are just read here.
    for (auto* egg : const_cast<BarnGamePart&>(barn).Eggs().GetAllEggs())
        if (egg->IsColorRight() && Rolling(*egg) &&
            (!lowest || egg->GetTransform().Position().y < lowest->GetTransform().Position().y))
            lowest = egg;
    if (!lowest) return nullptr;
    // The chute an egg rolls on: the one whose run from spawn point to end lies nearest to it.
    const glm::vec2 at = FlatOf(lowest->Owner());
    const ChickenInfo* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& chicken : barn._chickensInfo) {
        const glm::vec2 a = FlatOf(*chicken.EggSpawnTransform), b = FlatOf(*chicken.EndChuteTransform);
        const glm::vec2 run = b - a;
        // The share of the run at which the egg is nearest, clamped so the point stays between the
        // two ends. From (0, 4) to (2, 0) an egg at (1, 2) gives 10 / 20 = 0.5, the point (1, 2)
        // and distance 0. The two ends must differ, as the run's squared length is the divisor.
        const float along = glm::clamp(glm::dot(at - a, run) / glm::dot(run, run), 0.0f, 1.0f);
        // Past the chute's end an egg falls straight down.
        const glm::vec2 closest = at.y < std::min(a.y, b.y) ? glm::vec2(b.x, at.y) : a + along * run;
        // For that same chute an egg at (2, -1) is below both ends, so it is measured against the
        // vertical line x = 2 and again gets distance 0.
        const float distance = glm::distance(at, closest);
        if (distance < best) {
            best = distance;
            nearest = &chicken;
        }
    }
    return nearest;
}

// Follows the same rule by which a touch sends Tibo to a place, so the result tells where a tap at
// the point would take him. Equal distances go to the lower index. An empty list also gives 0, so
// there must be at least one place before the result is used as an index.
int FarmAdventuresPlayer::PlaceNearest(const TiboController& tibo, glm::vec2 point) {
    int nearest = 0;
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i < tibo._tiboPositionsToMove.size(); ++i) {
        const float distance = glm::distance(FlatOf(*tibo._tiboPositionsToMove[i].HatchPosition), point);
        if (distance < best) {
            best = distance;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

// Returns the first fitting pair in list order, or two nulls when there is none. Rabbits without a
// colour are passed over.
std::pair<RabbitEgg*, RabbitController*> FarmAdventuresPlayer::Delivery(const RabbitsGamePart& rabbits, bool wrong) {
    for (const auto& egg : rabbits.Eggs()) {
        if (!egg || !Visible(*egg)) continue;
        for (const auto& rabbit : rabbits.Rabbits())
            if (rabbit && rabbit->CurrentColor() &&
                (rabbit->CurrentColor()->ColorAudioEnum == egg->ColorEnum()) != wrong)
                return {egg.TryGet(), rabbit.TryGet()};
    }
    return {};
}

engine::Task<> FarmAdventuresPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    return PlayAsync(std::move(touches), std::move(game), nullptr);
}

engine::Task<> FarmAdventuresPlayer::WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches,
                                                                 engine::Handle<Game> game,
                                                                 std::shared_ptr<WrongMoves> record) {
    return PlayAsync(std::move(touches), std::move(game), std::move(record));
}

// The parameters are taken by value because the coroutine keeps using them after the caller's call
// has returned.
engine::Task<> FarmAdventuresPlayer::PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                               std::shared_ptr<WrongMoves> record) {
    // The cast to a reference throws std::bad_cast when the game is of another kind.
    engine::Handle<FarmAdventuresGame> farm(&dynamic_cast<FarmAdventuresGame&>(game.Get()));
    // Without a record both wrong moves count as already made, so the loop below plays cleanly.
    bool wrongGiven = !record;
    bool roosterTapped = !record;
    // The next level may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    auto listener = farm->LevelCompleted().Add([won] { *won = true; });
    // IsCompleting stops the player as soon as completion begins; the flag covers a completion
    // that came and went during one of the waits below.
    while (farm.IsAlive() && farm->IsLevelStarted() && !*won && !farm->IsCompleting()) {
        if (farm->InBarn() && farm->Barn().IsLaying()) {
            auto& barn = farm->Barn();
            const auto* chute = ChuteToCatch(barn);
            // The rooster is tapped once, and only while no right egg is rolling, so the detour
            // does not begin with a catch pending.
            if (!roosterTapped && !chute && !barn._cockFunItems.empty()) {
                roosterTapped = true;
                engine::Handle<BarnGamePart> part(&barn);
                const glm::vec2 standing = barn._tiboController->HatchStandingPosition();
                const glm::vec3 rooster = barn._cockFunItems.front()->GetTransform().Position() + RoosterBody;
                co_await WrongMoves::MakeAsync(
                    record, "a touch on the rooster", 0, touches->TapAsync(rooster), RoosterSettleSeconds,
                    [part, standing] {
                        return part && glm::distance(part->_tiboController->HatchStandingPosition(), standing) < 1e-3f;
                    });
                continue;
            }
            if (chute) {
                const auto& tibo = *barn._tiboController;
                const glm::vec2 hay = FlatOf(*chute->HayStackUnderChute);
                const int place = PlaceNearest(tibo, hay);
                const glm::vec2 hatch = FlatOf(*tibo._tiboPositionsToMove[place].HatchPosition);
                // A tap is made only when Tibo is not yet standing at the wanted place; the small
                // tolerance absorbs float rounding.
                if (glm::distance(tibo.HatchStandingPosition(), hatch) > 1e-3f) {
                    co_await touches->TapAsync(glm::vec3(hay, 0));
                    // Gives the tap time to be handled before the next pass reads Tibo's place
                    // again; otherwise the same tap could be repeated.
                    co_await engine::Frames(2);
                    continue;
                }
            }
            co_await engine::NextFrame();
            continue;
        }
        if (farm->InRabbits() && farm->Rabbits().IsTakingEggs()) {
            auto& rabbits = farm->Rabbits();
            // If no mismatched pair is available yet, the flag stays down and a later pass tries
            // again, while correct deliveries go on below.
            if (!wrongGiven) {
                auto [egg, rabbit] = Delivery(rabbits, true);
                if (egg && rabbit) {
                    wrongGiven = true;
                    engine::Handle<RabbitEgg> given(egg);
                    // The start position and the count are read before the drag, since the check
                    // afterwards compares against them.
                    const glm::vec2 start = egg->StartPosition();
                    const int placed = rabbits.EggsPlaced();
                    engine::Handle<RabbitsGamePart> part(&rabbits);
                    co_await WrongMoves::MakeAsync(
                        record, "an egg given to a rabbit of another colour", 0,
                        touches->DragAsync(egg->GetTransform().Position(), rabbit->CenterPosition(), DragSeconds),
                        SentBackSeconds, [part, given, start, placed] {
                            // The move was refused as expected when no egg was added to the count
                            // and the egg is back within 0.05 of its start.
                            return part && given && part->EggsPlaced() == placed &&
                                   glm::distance(glm::vec2(given->GetTransform().Position()), start) < 0.05f;
                        });
                    continue;
                }
            }
            auto [egg, rabbit] = Delivery(rabbits, false);
            if (egg && rabbit) {
                const int placed = rabbits.EggsPlaced();
                engine::Handle<RabbitsGamePart> part(&rabbits);
                co_await touches->DragAsync(egg->GetTransform().Position(), rabbit->CenterPosition(), DragSeconds);
                // Waits for the delivery to be counted, so the same egg is not picked again while
                // it settles. The frame limit lets the loop try once more if the drag did not
                // count.
                for (int frame = 0; frame < DeliveryFrames && part && part->EggsPlaced() == placed; ++frame)
                    co_await engine::NextFrame();
                continue;
            }
        }
        // Reached between the parts, during fades or when no pair is ready; without this wait the
        // loop would spin without ever letting a frame pass.
        co_await engine::NextFrame();
    }
    if (farm.IsAlive()) farm->LevelCompleted().Remove(listener);
}

}  // namespace games::farm_adventures
