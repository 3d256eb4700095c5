/*
 * Answers scene queries by walking the loaded object trees, by asking the event system for raycast
 * hits, and by projecting objects through cameras. Lookups by path or name skip objects queued for
 * destruction, and a missing scene manager or event system gives an empty result instead of an
 * error. Point queries try UI graphics first and fall back to colliders. For the way back, from
 * object to screen point, the outermost canvas decides whether a camera is needed; candidate
 * cameras are then tried in turn until one puts the point inside the screen.
 */
#include "ui/scripted_input/objects_finder.hpp"

#include "engine/core/stable_sort.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"

#include <glm/geometric.hpp>

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace ui::scripted_input {

namespace {

// Splits at each '/' and keeps empty names: "/a" gives "" and "a". An empty path gives no segments
// at all, so callers must rule it out before reading the first one.
std::vector<std::string> PathSegments(const std::string& path) {
    std::vector<std::string> segments;
    std::string segment;
    std::istringstream parts(path);
    while (std::getline(parts, segment, '/')) segments.push_back(segment);
    // getline yields nothing after a final '/', so the empty last name is added by hand. "a/b/"
    // becomes "a", "b", "" and looks for a nameless child of b rather than finding b itself.
    if (!path.empty() && path.back() == '/') segments.emplace_back();
    return segments;
}

// Inactive children count here, unlike in the search by name. Skipping those queued for
// destruction lets a replacement of the same name be found in the same frame.
engine::SceneObject* ChildNamed(engine::SceneObject& parent, const std::string& name) {
    for (const auto& child : parent.Children())
        if (child->Name() == name && !child->IsDestroyQueued()) return child.Raw();
    return nullptr;
}

engine::SceneObject* FirstActiveNamed(engine::SceneObject& object, const std::string& name) {
    // An inactive object ends the search of its whole branch, since nothing below it can be active
    // in the hierarchy.
    if (!object.ActiveInHierarchy() || object.IsDestroyQueued()) return nullptr;
    if (object.Name() == name) return &object;
    for (const auto& child : object.Children())
        if (auto* found = FirstActiveNamed(*child, name)) return found;
    return nullptr;
}

std::vector<engine::RaycastResult> HitsAt(glm::vec2 point) {
    if (!engine::EventSystem::Exists()) return {};
    return engine::EventSystem::Current().RaycastAll(point);
}

// Without an event system the size is 0 by 0, and OnScreen then rejects every point.
glm::ivec2 ScreenPixels() {
    return engine::EventSystem::Exists() ? engine::EventSystem::Current().ScreenSize() : glm::ivec2(0);
}

// The outermost canvas the object lies in; null for an object of the world.
const engine::Canvas* RootCanvasOf(engine::SceneObject& object) {
    // Each canvas met on the way up replaces the one before, so the last one kept is the
    // outermost.
    const engine::Canvas* root = nullptr;
    for (const auto* at = &object; at; at = at->Parent())
        if (const auto* canvas = at->GetComponent<engine::Canvas>()) root = canvas;
    return root;
}

glm::vec3 Projected(const engine::SceneCamera& camera, glm::vec3 world) {
    auto screen = ScreenPixels();
    glm::vec2 pixels = camera.WorldToScreen(world, screen);
    auto ray = camera.ScreenPointToRay(pixels, screen);
    // The depth is measured along the ray through the object's own pixel, from the ray's origin. A
    // negative value means the point lies behind that origin, which OnScreen refuses.
    float depth = glm::dot(world - ray.origin, glm::normalize(ray.direction));
    return {pixels, depth};
}

// The cameras that draw to the screen, deepest first, as the event system asks them.
std::vector<engine::SceneCamera*> ScreenCameras() {
    std::vector<engine::SceneCamera*> cameras;
    if (!engine::SceneManager::Exists()) return cameras;
    for (const auto& scene : engine::SceneManager::Current().LoadedScenes())
        for (auto* camera : scene->FindObjectsOfType<engine::SceneCamera>())
            if (camera->IsActiveAndEnabled() && !camera->target) cameras.push_back(camera);
    // The larger depth number comes first: of cameras at 0 and 5, the one at 5 is tried first.
    engine::StableSort(cameras, [](const auto* a, const auto* b) { return a->depth > b->depth; });
    return cameras;
}

// The edges themselves are outside, and so is the (-1, -1, -1) that GetScreenPosition returns
// without a camera. A depth of exactly 0 must pass, because overlay points carry it.
bool OnScreen(glm::vec3 point) {
    auto screen = ScreenPixels();
    return point.x > 0 && point.x < static_cast<float>(screen.x) && point.y > 0 &&
           point.y < static_cast<float>(screen.y) && point.z >= 0;
}

}  // namespace

engine::SceneObject* ObjectsFinder::FindByPath(const std::string& path) {
    // The blank check also guarantees at least one segment, which the read of segments.front()
    // below relies on.
    if (path.find_first_not_of(" \t\r\n") == std::string::npos || !engine::SceneManager::Exists()) return nullptr;
    auto segments = PathSegments(path);
    engine::SceneObject* reached = nullptr;
    // Only the first root of that name is followed; if a later segment is missing under it, other
    // roots of the same name are not tried.
    for (const auto& root : engine::SceneManager::Current().ActiveScene().Roots())
        if (root->Name() == segments.front() && !root->IsDestroyQueued()) {
            reached = root.Raw();
            break;
        }
    for (size_t at = 1; reached && at < segments.size(); ++at) reached = ChildNamed(*reached, segments[at]);
    return reached;
}

engine::SceneObject* ObjectsFinder::FindByName(const std::string& name) {
    if (!engine::SceneManager::Exists()) return nullptr;
    for (const auto& scene : engine::SceneManager::Current().LoadedScenes())
        for (const auto& root : scene->Roots())
            if (auto* found = FirstActiveNamed(*root, name)) return found;
    return nullptr;
}

engine::SceneObject* ObjectsFinder::GetRaycastHitObject(glm::vec2 point) {
    for (const auto& hit : HitsAt(point))
        if (hit.collider && hit.IsValid()) return hit.object.TryGet();
    return nullptr;
}

engine::SceneObject* ObjectsFinder::GetRootInteractiveObject(glm::vec2 point) {
    auto* hit = GetRaycastHitObject(point);
    if (!hit) return nullptr;
    // The climb starts at the hit itself, so a collider with its own body is returned unchanged.
    for (auto* at = hit; at; at = at->Parent())
        if (at->GetComponent<engine::Rigidbody2D>()) return at;
    return hit;
}

engine::SceneObject* ObjectsFinder::FindEventSystemObject(glm::vec2 point) {
    engine::SceneObject* first = nullptr;
    for (const auto& hit : HitsAt(point)) {
        if (!hit.graphic || !hit.IsValid()) continue;
        auto* object = hit.object.TryGet();
        // A label drawn over a button may be hit first, but it is not its own click handler, so
        // the loop goes on to the button's own hit. The label is kept only as the fallback.
        if (engine::EventSystem::FindHandler<engine::PointerClickHandler>(object) == object) return object;
        if (!first) first = object;
    }
    return first;
}

// Any UI hit wins, even one that handles no clicks, so a panel hides the colliders behind it.
engine::SceneObject* ObjectsFinder::FindObjectAtCoordinates(glm::vec2 point) {
    if (auto* ui = FindEventSystemObject(point)) return ui;
    return GetRootInteractiveObject(point);
}

glm::vec3 ObjectsFinder::GetScreenPosition(engine::SceneObject& object, const engine::SceneCamera* camera) {
    const auto* canvas = RootCanvasOf(object);
    glm::vec3 world = object.GetTransform().Position();
    if (const auto* rect = object.GetComponent<engine::RectTransform>(); canvas && rect) {
        auto corners = rect->WorldCorners();
        // Corners 0 and 2 are opposite ones: (100, 40) and (300, 80) give the middle (200, 60).
        world = (corners[0] + corners[2]) / 2.0f;
        if (canvas->mode == engine::CanvasMode::Overlay) return {world.x, world.y, 0};
        // The canvas's own camera takes precedence over the one passed in.
        if (const auto* own = canvas->camera.TryGet()) camera = own;
    }
    if (!camera) return glm::vec3(-1);
    return Projected(*camera, world);
}

SeenObject ObjectsFinder::FindCameraThatSeesObject(engine::SceneObject& object) {
    SeenObject seen;
    const auto* canvas = RootCanvasOf(object);
    if (canvas && canvas->mode == engine::CanvasMode::Overlay) {
        seen.point = GetScreenPosition(object, nullptr);
        seen.seen = OnScreen(seen.point);
        return seen;
    }
    // With no camera to try, the point keeps its initial -1 and the object counts as unseen.
    for (auto* camera : ScreenCameras()) {
        seen.point = GetScreenPosition(object, camera);
        if (OnScreen(seen.point)) {
            seen.seen = true;
            seen.camera = camera;
            return seen;
        }
    }
    return seen;
}

glm::vec2 ObjectsFinder::ScreenPointOf(engine::SceneObject& object) {
    auto seen = FindCameraThatSeesObject(object);
    if (!seen.seen) throw std::runtime_error("No camera sees the object " + object.Path());
    return {seen.point.x, seen.point.y};
}

}  // namespace ui::scripted_input
