/*
 * Plays a level through touches by polling the game: PlayAsync looks at the flight and the
 * spelling part, makes one move at most, and looks again. In flight, TargetHeight gives the aim,
 * and a tap follows when the flyer is below it and not already rising. In spelling, the chip at
 * the placer's index is dragged to the slot of the same index. Both public entry points share this
 * loop and differ only in the record, whose presence turns on the wrong drops. The loop ends when
 * the level is won, begins completing, or its game is destroyed.
 */
#include "games/flying_letters/flying_letters_player.hpp"

#include "engine/physics/collider.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

namespace games::flying_letters {

namespace {
// How far ahead of the flyer, in world units, an obstacle starts to affect the aim.
constexpr float LookAhead = 4.8f;
// Kept between the flyer's and an obstacle's colliders, beyond their radii.
constexpr float Margin = 0.13f;
constexpr float SwingAbove = 1.2f;
constexpr float SwingBelow = 0.25f;
constexpr float DragSeconds = 0.4f;
}  // namespace

glm::vec2 FlyingLettersPlayer::ScreenCentre(const engine::SceneObject& ui, glm::ivec2 screen) {
    auto* rect = ui.GetComponent<engine::RectTransform>();
    if (!rect) throw std::logic_error("The fly-up button is not laid out on a canvas");
    // The root canvas is fitted to the touches' screen and laid out first, because the corners
    // read below follow from that layout. Nested canvases are passed over.
    for (const engine::SceneObject* at = &ui; at; at = at->Parent())
        if (auto* canvas = at->GetComponent<engine::Canvas>(); canvas && !canvas->IsNested()) {
            canvas->Fit(screen);
            canvas->UpdateLayout();
        }
    // Corners 0 and 2 lie opposite each other, so their midpoint is the centre: (100, 50) and
    // (300, 150) give (200, 100).
    auto corners = rect->WorldCorners();
    return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
}

// A circle gives its radius, and another shape half its vertical extent, so points from y 1 to y 4
// give 1.5. A piece without a collider counts as 0.
float FlyingLettersPlayer::RadiusOf(const engine::SceneObject& piece) {
    auto* collider = piece.GetComponent<engine::Collider>();
    if (!collider) return 0;
    engine::WorldShape shape = collider->ComputeWorldShape();
    if (shape.isCircle) return shape.radius;
    glm::vec2 low{INFINITY}, high{-INFINITY};
    for (const auto& part : shape.convexParts)
        for (glm::vec2 point : part) {
            low = glm::min(low, point);
            high = glm::max(high, point);
        }
    // With no points at all, low is still above high, and the answer is 0 instead of an infinite
    // value.
    return low.y <= high.y ? (high.y - low.y) / 2 : 0;
}

float FlyingLettersPlayer::TargetHeight(const FlappyGamePart& flight) {
    auto* location = flight.CurrentLocation();
    auto* interactables = flight.Interactables();
    if (!location || !interactables) return 0;
    float low = location->InteracteblesMinPosY();
    float high = location->InteractablesMaxPosY();
    glm::vec3 flyer = flight.Flyer().GetTransform().Position();
    // Tapped whenever it sinks below the aim, the flyer swings from the aim to a tap's rise above it.
    float target = (low + high) * 0.5f;
    float nearest = 1e9f;
    for (auto* letter : interactables->ActiveLetters()) {
        float dx = letter->GetTransform().Position().x - flyer.x;
        // A letter up to 0.3 behind the flyer still counts, and the smallest dx wins: one at -0.2
        // is chosen over one at 1.
        if (dx > -0.3f && dx < nearest) {
            nearest = dx;
            // The aim is set 0.48 under the letter so that the swing passes through it: a letter
            // at y 2 gives an aim of 1.52 and a band from 1.27 to 2.72.
            target = letter->GetTransform().Position().y - SwingAbove * 0.4f;
        }
    }
    // The nearest obstacles first: one further on never moves the aim into a nearer one. Each is
    // kept clear of by the two colliders' radii, as large as the pieces are drawn.
    struct Ahead {
        glm::vec3 at;
        float clearance;
    };
    const float flyerRadius = RadiusOf(flight.Flyer().Owner());
    std::vector<Ahead> ahead;
    for (auto* obstacle : interactables->ActiveObstacles()) {
        glm::vec3 at = obstacle->GetTransform().Position();
        float dx = at.x - flyer.x;
        // An obstacle counts until it is more than 1 behind, so the aim does not swing back into
        // it while the flyer is still alongside.
        if (dx >= -1.0f && dx <= LookAhead) ahead.push_back({at, flyerRadius + RadiusOf(obstacle->Owner()) + Margin});
    }
    std::ranges::sort(ahead, {}, [](const Ahead& each) { return each.at.x; });
    // The whole band must lie on one side. For an obstacle at y 0 with clearance 1, the aim has to
    // be over 1.25 or under -2.2.
    auto clearOf = [](float aim, const Ahead& each) {
        return aim - SwingBelow > each.at.y + each.clearance || aim + SwingAbove < each.at.y - each.clearance;
    };
    for (size_t i = 0; i < ahead.size(); ++i) {
        const Ahead& each = ahead[i];
        if (clearOf(target, each)) continue;
        // Over the obstacle only where the aim may stay: an aim held lower would swing the
        // flyer into it from below. Under an obstacle near the top there is always room.
        float above = each.at.y + each.clearance + SwingBelow;
        // With the obstacle at y 1, clearance 1 and high at 2, above comes to 2.25, which is past
        // the limit, so the aim goes under, to -1.2.
        float below = each.at.y - each.clearance - SwingAbove;
        float aim = above <= high ? above : below;
        auto nearer = std::span(ahead).first(i);
        if (std::ranges::all_of(nearer, [&](const Ahead& near) { return clearOf(aim, near); })) target = aim;
    }
    // The lower limit is let down by 0.6, which leaves some room to pass beneath a low obstacle.
    return std::clamp(target, low - SwingAbove * 0.5f, high);
}

engine::Task<> FlyingLettersPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    return PlayAsync(std::move(touches), std::move(game), nullptr);
}

engine::Task<> FlyingLettersPlayer::WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches,
                                                                engine::Handle<Game> game,
                                                                std::shared_ptr<WrongMoves> record) {
    return PlayAsync(std::move(touches), std::move(game), std::move(record));
}

engine::Task<> FlyingLettersPlayer::PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                              std::shared_ptr<WrongMoves> record) {
    // The cast is to a reference, so a game of another kind throws std::bad_cast here, before any
    // touch is made.
    engine::Handle<RoruduRireGame> flying(&dynamic_cast<RoruduRireGame&>(game.Get()));
    // Without a record both wrong drops count as made already, and their branches are never
    // entered.
    bool laterSlotMade = !record, otherChipMade = !record;
    // The flag is shared with the listener instead of captured by reference, so it stays valid
    // even if this task goes before the listener does.
    auto won = std::make_shared<bool>(false);
    auto listener = flying->LevelCompleted().Add([won] { *won = true; });
    while (flying.IsAlive() && !*won && !flying->IsCompleting()) {
        auto& flight = flying->Flight();
        auto& spelling = flying->Spelling();
        if (flight.IsGathering() && !flight.IsInTutorial() && flight.Flyer().IsMoving() &&
            flight.FlyUpButton().Interactable()) {
            auto& body = flight.Flyer().Body();
            float y = flight.Flyer().GetTransform().Position().y;
            // Waiting until the rise has slowed below 0.5 keeps one dip from setting off several
            // taps in a row.
            if (y < TargetHeight(flight) && body.Velocity().y < 0.5f) {
                co_await touches->TapScreenAsync(ScreenCentre(flight.FlyUpButton().Owner(), touches->ScreenSize()));
                continue;
            }
        } else if (auto* placer = spelling.Placer();
                   placer && placer->Enabled() && !placer->IsReturning() && !placer->DraggedChip()) {
            int index = placer->IndexToPlace();
            const auto& chips = spelling.Chips();
            const auto& slots = spelling.Slots();
            if (index < static_cast<int>(chips.size())) {
                engine::Handle<LetterChipBehaviour> chip = chips[static_cast<size_t>(index)].first;
                engine::Handle<LetterChipBehaviour> slot = slots[static_cast<size_t>(index)].first;
                // A chip let go where it does not belong flies back to where it was picked up.
                auto wrongDrop = [&](std::string name, glm::vec2 to) {
                    // Taken before the drag, because the first check compares the chip with it
                    // afterwards: the index must be unchanged and the chip back within 0.05. The
                    // second check holds once the placer is neither returning a chip nor having
                    // one dragged, or is gone.
                    const glm::vec2 from = chip->Position();
                    engine::Handle<RoruduRireGame> self = flying;
                    return WrongMoves::MakeAsync(
                        record, std::move(name), 0, touches->DragAsync({from, 0}, {to, 0}, DragSeconds), 0,
                        [self, chip, from, index] {
                            auto* placer = self ? self->Spelling().Placer() : nullptr;
                            return chip && placer && placer->IndexToPlace() == index &&
                                   glm::distance(chip->Position(), from) < 0.05f;
                        },
                        [self] {
                            auto* placer = self ? self->Spelling().Placer() : nullptr;
                            return !placer || (!placer->IsReturning() && !placer->DraggedChip());
                        });
                };
                // The last letter has no slot further along: with three slots this can happen at
                // index 0 or 1. The flag is set before the wait, so the drop is made once.
                if (!laterSlotMade && index + 1 < static_cast<int>(slots.size())) {
                    laterSlotMade = true;
                    co_await wrongDrop("the next chip dropped on a slot further along the word",
                                       slots[static_cast<size_t>(index) + 1].first->Position());
                    continue;
                }
                if (!otherChipMade && index + 1 < static_cast<int>(chips.size())) {
                    otherChipMade = true;
                    co_await wrongDrop("the next chip dropped on another chip",
                                       chips[static_cast<size_t>(index) + 1].first->Position());
                    continue;
                }
                co_await touches->DragAsync({chip->Position(), 0}, {slot->Position(), 0}, DragSeconds);
                // Lets the placer take in the drop before its index is read again; otherwise the
                // same chip could be dragged twice.
                co_await engine::Frames(3);
                continue;
            }
        }
        co_await engine::NextFrame();
    }
    if (flying.IsAlive()) flying->LevelCompleted().Remove(listener);
}

}  // namespace games::flying_letters
