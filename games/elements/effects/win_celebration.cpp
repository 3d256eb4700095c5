/*
 * Runs the celebration of a won game: confetti rains from above the view, an optional character
 * cheers, and the host is told of the win. Begin stores the won objects first, because Rain reads
 * them to find a sorting order behind everything shown. Rain then lifts, restarts, sorts and
 * widens the confetti for the current screen. End switches the confetti off and forgets the won
 * objects.
 */
#include "games/elements/effects/win_celebration.hpp"

#include "engine/particles/particle_system.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/particle_renderer.hpp"
#include "engine/scene_render/render_system.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/scene_render/skeleton_renderer.hpp"
#include "engine/scene_render/sorting_group.hpp"
#include "engine/scene_render/text_renderer.hpp"
#include "games/framework/game/game_part_host.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace games::effects {
namespace {

// The order a drawing is sorted among the rest by: its outermost sorting group's, where it is drawn
// in one, else its own.
int CelebrationDrawnOrder(const engine::Drawable& drawn) {
    int order = drawn.SortingOrder();
    // Each enabled group found on the way up overwrites the last, so the outermost wins: a drawing
    // of order 5 in a group of 2 inside a group of 7 gives 7.
    for (const engine::SceneObject* o = drawn.Owner().Parent(); o; o = o->Parent())
        if (auto* group = o->GetComponent<engine::SortingGroup>(); group && group->Enabled()) order = group->sort.order;
    return order;
}

}  // namespace

void WinCelebration::Fields(engine::FieldTable<WinCelebration>& t) {
    t.Add("confetti", &WinCelebration::_confetti).Required();
    t.Add("cheerer", &WinCelebration::_cheerer);
    t.Add("shown", &WinCelebration::_shown);
    t.Add("cheerAnimation", &WinCelebration::_cheerAnimation);
    t.Add("idleAnimation", &WinCelebration::_idleAnimation);
    t.Add("fallenSeconds", &WinCelebration::_fallenSeconds);
    t.Add("aboveView", &WinCelebration::_aboveView);
    t.Add("rainOrder", &WinCelebration::_rainOrder);
}

void WinCelebration::Begin(GamePartHost& host, std::vector<engine::Handle<engine::SceneObject>> won) {
    _won = std::move(won);
    Rain();
    if (auto* cheerer = _cheerer.TryGet(); cheerer && cheerer->HasData()) {
        // The cheer plays once, and the looping idle is queued behind it on the same track.
        cheerer->State().SetAnimation(0, _cheerAnimation, false);
        cheerer->State().AddAnimation(0, _idleAnimation, true, 0);
    }
    host.CelebrateWin();
}

void WinCelebration::Rain() {
    if (auto* confetti = _confetti.TryGet()) {
        // Enabling again restarts the bursts of a rain still falling from the last win.
        confetti->SetActive(false);
        LiftAboveView(*confetti);
        confetti->SetActive(true);
        // The rain goes one below the lowest thing it must not cover. With a rain order of 10,
        // lowest text 8, lowest shown drawing 5 and a character at 4, this gives min(10, 7, 4) =
        // 4, then 3. A search that finds nothing returns the largest int, which leaves the
        // configured order to decide.
        int order = std::min({_rainOrder, LowestTextOrder(confetti->GetScene()) - 1, LowestShownOrder() - 1});
        // The character cheers in front of the rain, whole.
        if (auto* cheerer = _cheerer.TryGet())
            if (auto* drawn = cheerer->Owner().GetComponent<engine::SkeletonRenderer>())
                order = std::min(order, drawn->SortingOrder() - 1);
        for (auto* renderer : confetti->GetComponentsInChildren<engine::ParticleRenderer>())
            renderer->SetSortingOrder(order);
        for (auto* rain : confetti->GetComponentsInChildren<engine::ParticleSystem>()) {
            // The box is widened before simulating, so the particles of the skipped seconds
            // already use the full width. It is never narrowed.
            rain->boxSize.x = std::max(rain->boxSize.x, ViewWidth(rain->GetTransform().Position().x));
            rain->Simulate(_fallenSeconds);
        }
    }
}

int WinCelebration::LowestTextOrder(const engine::Scene& scene) {
    int lowest = std::numeric_limits<int>::max();
    for (auto* text : scene.FindObjectsOfType<engine::TextRenderer>()) {
        if (!text->IsActiveAndEnabled()) continue;
        // A text in a sorting group is drawn with its group, as one among the rain's neighbours:
        // the outermost group's order is the one the rain must stay under.
        lowest = std::min(lowest, CelebrationDrawnOrder(*text));
    }
    return lowest;
}

// Handles whose object is gone, inactive objects and disabled drawings are passed over, as they
// cannot be covered.
int WinCelebration::LowestShownOrder() const {
    int lowest = std::numeric_limits<int>::max();
    for (const auto* list : {&_shown, &_won})
        for (const auto& handle : *list)
            if (auto* shown = handle.TryGet(); shown && shown->ActiveInHierarchy())
                for (auto* drawn : shown->GetComponentsInChildren<engine::Drawable>())
                    if (drawn->IsActiveAndEnabled()) lowest = std::min(lowest, CelebrationDrawnOrder(*drawn));
    return lowest;
}

void WinCelebration::LiftAboveView(engine::SceneObject& confetti) {
    auto& transform = confetti.GetTransform();
    // The designed place is remembered once and restored on every win, so a lift made for one view
    // does not carry over to the next. With the view's top at 5 and a margin of 1, confetti at 4
    // moves to 6, while confetti at 8 stays.
    if (!_placedAt) _placedAt = transform.LocalPosition();
    transform.SetLocalPosition(*_placedAt);
    auto* camera = engine::SceneCamera::Main();
    if (camera == nullptr || !engine::RenderSystem::Exists()) return;
    const glm::ivec2 screen = engine::RenderSystem::Current().ScreenSize();
    const float top = camera->ScreenToWorld({0, static_cast<float>(screen.y)}, screen).y;
    glm::vec3 at = transform.Position();
    if (at.y < top + _aboveView) transform.SetPosition({at.x, top + _aboveView, at.z});
}

// The box is centred on the emitter, so an offset has to be added on both sides. A view 10 wide
// with the emitter 1 off centre gives 10 + 2 + 0.6 = 12.6, which still reaches past the farther
// edge. Without a camera or render system the result is 0, and the caller's max keeps the box's
// own width.
float WinCelebration::ViewWidth(float centreX) {
    auto* camera = engine::SceneCamera::Main();
    if (camera == nullptr || !engine::RenderSystem::Exists()) return 0;
    const glm::ivec2 screen = engine::RenderSystem::Current().ScreenSize();
    const float offCentre = std::abs(centreX - camera->GetTransform().Position().x);
    return camera->WorldUnitsPerPixel(screen) * static_cast<float>(screen.x) + 2 * offCentre + 0.6f;
}

void WinCelebration::End() {
    _won.clear();
    if (auto* confetti = _confetti.TryGet()) confetti->SetActive(false);
}

// This follows the confetti object's activity, not its particles, so it stays true after the last
// piece has fallen, until End or an inactive parent turns it off.
bool WinCelebration::IsCelebrating() const {
    auto* confetti = _confetti.TryGet();
    return confetti != nullptr && confetti->ActiveInHierarchy();
}

}  // namespace games::effects
