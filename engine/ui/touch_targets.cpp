/*
 * Finds what a touch can act on by asking for the handler at each point of a grid and gathering
 * the points by handler. The overload for the event system gets its answers from RaycastEach and
 * hands them to the general overload, which takes handlers from any source. ChooseTouchTarget then
 * picks one of the targets by name. Targets stay in the order in which the grid first meets them,
 * and the numbers given to equal paths follow that order.
 */
#include "engine/ui/touch_targets.hpp"

#include "engine/scene/scene_object.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

namespace engine {

namespace {

// The object a touch at this hit would act on: the nearest UI handler up the tree, or a collider's
// own object when it listens for presses.
SceneObject* Handler(const RaycastResult& hit) {
    SceneObject* object = hit.object.TryGet();
    if (!object) return nullptr;
    if (hit.collider) {
        for (auto& component : object->Components())
            if (component->IsActiveAndEnabled() && dynamic_cast<PressReceiver*>(component.Raw())) return object;
    }
    // The kinds are tried in turn, each up the whole tree: a click handler on a distant parent
    // wins over a press handler on the object that was hit.
    if (auto* click = EventSystem::FindHandler<PointerClickHandler>(object)) return click;
    if (auto* down = EventSystem::FindHandler<PointerDownHandler>(object)) return down;
    return EventSystem::FindHandler<BeginDragHandler>(object);
}

struct Found {
    SceneObject* object = nullptr;
    std::vector<glm::vec2> points;
    size_t order = 0;
};

}  // namespace

std::vector<TouchTarget> FindTouchTargets(const EventSystem& events, float spacing) {
    return FindTouchTargets(
        events.ScreenSize(),
        [&events](std::span<const glm::vec2> points) {
            auto hits = events.RaycastEach(points);
            std::vector<SceneObject*> handlers;
            handlers.reserve(hits.size());
            // Neighbouring points mostly hit the same object: its handler is looked for once.
            std::map<std::pair<SceneObject*, bool>, SceneObject*> known;
            for (const auto& hit : hits) {
                // The kind of hit belongs to the key, since Handler looks for press receivers only
                // on a collider's hit and may answer differently for the same object.
                auto key = std::make_pair(hit.object.TryGet(), hit.collider != nullptr);
                auto [entry, added] = known.try_emplace(key);
                // A null answer is remembered too, so points over nothing are also worked out
                // once.
                if (added) entry->second = Handler(hit);
                handlers.push_back(entry->second);
            }
            return handlers;
        },
        spacing);
}

std::vector<TouchTarget> FindTouchTargets(glm::ivec2 screen, const TouchHandlersAt& handlersAt, float spacing) {
    // A step of zero or less would keep the loops below from ending.
    spacing = std::max(spacing, 1.0f);
    std::vector<glm::vec2> grid;
    // Points lie in the middle of their cells, and y starts high because it counts from the
    // bottom. A 640 by 360 screen at spacing 8 runs from (4, 356) to (636, 4): 80 by 45, or 3600
    // points.
    for (float y = static_cast<float>(screen.y) - spacing / 2; y > 0; y -= spacing)
        for (float x = spacing / 2; x < static_cast<float>(screen.x); x += spacing) grid.emplace_back(x, y);
    auto handlers = handlersAt(grid);
    // Handlers are matched to points by index, so a list of another length can't be used.
    if (handlers.size() != grid.size())
        throw std::logic_error("A touch-target search answered for another number of points");
    std::map<SceneObject*, Found> found;
    for (size_t i = 0; i < grid.size(); ++i) {
        SceneObject* handler = handlers[i];
        if (!handler) continue;
        auto& entry = found[handler];
        // The new entry is already counted in found.size(), so the orders run 1, 2, 3 as handlers
        // are first met.
        if (!entry.object) entry = {handler, {}, found.size()};
        entry.points.push_back(grid[i]);
    }

    std::vector<Found> ordered;
    for (auto& [object, entry] : found) ordered.push_back(std::move(entry));
    // The map runs by address, which says nothing of the screen; sorting brings reading order
    // back.
    std::sort(ordered.begin(), ordered.end(), [](const Found& a, const Found& b) { return a.order < b.order; });

    std::vector<TouchTarget> targets;
    std::map<std::string, int> seen;
    for (const auto& entry : ordered) {
        TouchTarget target;
        target.path = entry.object->Path();
        // Counted under the plain path, before the suffix: the first "Bar/Play" keeps its name and
        // the next becomes "Bar/Play#2".
        if (int count = ++seen[target.path]; count > 1) target.path += fmt::format("#{}", count);
        target.min = target.max = entry.points.front();
        glm::vec2 sum{0};
        for (auto point : entry.points) {
            target.min = glm::min(target.min, point);
            target.max = glm::max(target.max, point);
            sum += point;
        }
        // The mean itself may lie where something else is on top, so the nearest point that was
        // really hit is taken. For points in one row at x 4, 12 and 100 the mean is about 38.7,
        // and 12 is chosen.
        glm::vec2 middle = sum / static_cast<float>(entry.points.size());
        target.point = *std::min_element(entry.points.begin(), entry.points.end(), [&](glm::vec2 a, glm::vec2 b) {
            glm::vec2 da = a - middle, db = b - middle;
            return da.x * da.x + da.y * da.y < db.x * db.x + db.y * db.y;
        });
        targets.push_back(std::move(target));
    }
    return targets;
}

// The result refers into `targets`, which must outlive it. A whole path is tried first, so it wins
// even when other paths end in the same words.
const TouchTarget& ChooseTouchTarget(const std::vector<TouchTarget>& targets, const std::string& name) {
    for (const auto& target : targets)
        if (target.path == name) return target;
    std::vector<const TouchTarget*> matches;
    // The length test comes first because it keeps the index of the character before the end from
    // wrapping below zero. For "Jigsaw" in "Menu/Row/Jigsaw" that index is 15 - 6 - 1 = 8, a '/'.
    for (const auto& target : targets)
        if (target.path.size() > name.size() && target.path.ends_with(name) &&
            target.path[target.path.size() - name.size() - 1] == '/')
            matches.push_back(&target);
    if (matches.size() == 1) return *matches.front();
    std::string listed;
    if (!matches.empty()) {
        for (const auto* target : matches) listed += "\n  " + target->path;
        throw std::runtime_error(fmt::format("'{}' names several targets:{}", name, listed));
    }
    for (const auto& target : targets) listed += "\n  " + target.path;
    throw std::runtime_error(fmt::format("nothing touchable is named '{}'; {}", name,
                                         targets.empty() ? "nothing can be touched now" : "there are:" + listed));
}

}  // namespace engine
