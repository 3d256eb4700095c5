#include "tools/driver/layout_check.hpp"

#include "engine/physics/collider.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/ui_text.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace driver {
namespace {

// The name Tibo's objects carry, wherever a screen or a game shows him.
constexpr std::string_view MascotName = "Tibo";
// The share of each side of a target left out of the points that decide whether it is covered.
constexpr float RimShare = 0.2f;
// The step of the points cast inside a target, in pixels.
constexpr float CastSpacing = 6;

bool Empty(glm::vec4 rect) { return rect.z - rect.x <= 0 || rect.w - rect.y <= 0; }

glm::vec4 Intersect(glm::vec4 a, glm::vec4 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}

bool IsWithin(const engine::SceneObject* object, const engine::SceneObject* root) {
    for (; object; object = object->Parent())
        if (object == root) return true;
    return false;
}

// The outermost canvas above the object, or null for an object of the world.
const engine::Canvas* RootCanvas(const engine::SceneObject& object) {
    const engine::Canvas* root = nullptr;
    for (const engine::SceneObject* o = &object; o; o = o->Parent())
        if (auto* canvas = o->GetComponent<engine::Canvas>()) root = canvas;
    return root;
}

// The canvas of the screen the object is on: the outermost one below the canvas that holds every
// screen, or that canvas when it is the only one; null for an object of the world.
const engine::Canvas* ScreenCanvas(const engine::SceneObject& object) {
    const engine::Canvas *outer = nullptr, *screen = nullptr;
    for (const engine::SceneObject* o = &object; o; o = o->Parent())
        if (auto* canvas = o->GetComponent<engine::Canvas>()) {
            screen = outer;
            outer = canvas;
        }
    return screen ? screen : outer;
}

// One object's way from world space to the screen: its outermost canvas's, else the main camera's.
glm::vec2 ToScreen(const engine::SceneObject& object, glm::vec3 world, glm::ivec2 screen) {
    if (const engine::Canvas* root = RootCanvas(object)) {
        if (root->mode == engine::CanvasMode::Camera)
            if (auto* camera = root->camera.TryGet()) return camera->WorldToScreen(world, screen);
        return {world.x, world.y};
    }
    if (auto* camera = engine::SceneCamera::Main()) return camera->WorldToScreen(world, screen);
    return {world.x, world.y};
}

glm::vec4 Around(const engine::SceneObject& object, std::initializer_list<glm::vec3> corners, glm::ivec2 screen) {
    glm::vec2 low{INFINITY}, high{-INFINITY};
    for (auto corner : corners) {
        glm::vec2 point = ToScreen(object, corner, screen);
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    return {low.x, low.y, high.x, high.y};
}

// What the masks above the object leave visible of the screen.
glm::vec4 Visible(const engine::SceneObject& object, glm::ivec2 screen) {
    glm::vec4 visible{0, 0, screen.x, screen.y};
    for (const engine::SceneObject* o = &object; o; o = o->Parent())
        if (auto* mask = o->GetComponent<engine::RectMask>(); mask && mask->IsActiveAndEnabled()) {
            glm::vec4 clip = mask->ClipRect();
            visible = Intersect(visible, Around(*o, {{clip.x, clip.y, 0}, {clip.z, clip.w, 0}}, screen));
        }
    return visible;
}

// Whether the object shows anything of its own: a graphic that is not see-through.
bool IsDrawn(const engine::SceneObject& object) {
    auto* graphic = object.GetComponent<engine::Graphic>();
    return graphic && graphic->IsActiveAndEnabled() && graphic->color.a > 0;
}

// Whether the object is drawn at all: a switched-off canvas above it (a screen that was hidden, as
// game selection is under the parents' zone) draws nothing below it.
bool IsOnShownCanvas(const engine::SceneObject& object) {
    for (const engine::SceneObject* o = &object; o; o = o->Parent())
        if (auto* canvas = o->GetComponent<engine::Canvas>(); canvas && !canvas->Enabled()) return false;
    return true;
}

// Whether another screen lies over him: the touch at his middle goes to a screen drawn over his,
// which has a backdrop (a popup's veil, a card) over the whole of him, hiding or dimming him with
// what it holds. A button over him on a screen without one (a game's HUD over the world) still
// counts as standing over him.
bool IsUnderAnotherScreen(const engine::EventSystem& events, const engine::SceneObject& tibo, glm::vec4 rect,
                          float slack) {
    auto hit = events.Raycast({(rect.x + rect.z) * 0.5f, (rect.y + rect.w) * 0.5f});
    engine::SceneObject* over = hit.object.TryGet();
    if (!over || IsWithin(over, &tibo)) return false;
    const engine::Canvas* screen = ScreenCanvas(*over);
    if (!screen || screen == ScreenCanvas(tibo)) return false;
    glm::ivec2 size = events.ScreenSize();
    for (auto* graphic : screen->Owner().GetComponentsInChildren<engine::Graphic>()) {
        engine::SceneObject& backdrop = graphic->Owner();
        if (!IsDrawn(backdrop) || engine::EventSystem::FindHandler<engine::PointerClickHandler>(&backdrop)) continue;
        glm::vec4 covers = ScreenRect(backdrop, size) + glm::vec4(-slack, -slack, slack, slack);
        if (Intersect(covers, rect) == rect) return true;
    }
    return false;
}

// The row a target scrolls sideways in: the nearest scroll above it that moves along x.
const engine::ScrollRect* SidewaysRow(const engine::SceneObject& object) {
    for (const engine::SceneObject* o = object.Parent(); o; o = o->Parent())
        if (auto* scroll = o->GetComponent<engine::ScrollRect>(); scroll && scroll->horizontal && !scroll->vertical)
            return scroll;
    return nullptr;
}

// The handling object of a target: the one under its point whose path is the target's.
engine::SceneObject* TargetObject(const engine::EventSystem& events, const engine::TouchTarget& target) {
    std::string path = target.path.substr(0, target.path.find('#'));
    auto hit = events.Raycast(target.point);
    for (engine::SceneObject* o = hit.object.TryGet(); o; o = o->Parent())
        if (o->Path() == path) return o;
    return nullptr;
}

std::string Pixels(float value) { return fmt::format("{} px", static_cast<int>(std::lround(value))); }

void CheckOnScreen(const engine::SceneObject& object, const std::string& path, glm::vec4 rect, glm::ivec2 screen,
                   float slack, std::vector<LayoutFault>& faults) {
    auto width = static_cast<float>(screen.x), height = static_cast<float>(screen.y);
    auto off = [&](float beyond, const char* edge) {
        if (beyond > slack) faults.push_back({path, fmt::format("{} off the {} edge", Pixels(beyond), edge)});
    };
    const engine::RectTransform* view = nullptr;
    if (const engine::ScrollRect* row = SidewaysRow(object)) view = row->viewport.TryGet();
    if (view) {
        // Along a row what matters is where the row ends: at the screen's edge, or short of it.
        auto corners = view->WorldCorners();
        glm::vec4 viewport = Around(view->Owner(), {corners[0], corners[2]}, screen);
        auto cut = [&](float beyond, float gap, const char* edge) {
            if (beyond > slack && gap > slack)
                faults.push_back(
                    {path, fmt::format("cut by its row, which stops {} short of the {} edge", Pixels(gap), edge)});
        };
        cut(viewport.x - rect.x, viewport.x, "left");
        cut(rect.z - viewport.z, width - viewport.z, "right");
    } else {
        off(-rect.x, "left");
        off(rect.z - width, "right");
    }
    off(-rect.y, "bottom");
    off(rect.w - height, "top");
}

// On the screen, the box around the glyphs a label draws: empty when it draws none.
glm::vec4 InkRect(engine::UiText& text, glm::ivec2 screen) {
    if (!text.HasFontLibrary() || text.Text().empty()) return {};
    text.FitToRect();
    const auto& quads = text.Label().VisibleQuads();
    if (quads.empty()) return {};
    glm::vec2 low{INFINITY}, high{-INFINITY};
    for (const auto& quad : quads) {
        low = glm::min(low, quad.min);
        high = glm::max(high, quad.max);
    }
    // Laid out from the bottom left of the label's rectangle, as it is drawn.
    glm::vec2 origin = text.Owner().GetComponent<engine::RectTransform>()->Rect().min;
    const auto& transform = text.GetTransform();
    return Around(text.Owner(),
                  {transform.TransformPoint({origin.x + low.x, origin.y + low.y, 0}),
                   transform.TransformPoint({origin.x + high.x, origin.y + high.y, 0})},
                  screen);
}

}  // namespace

glm::vec4 ScreenRect(const engine::SceneObject& object, glm::ivec2 screen) {
    if (auto* animation = object.GetComponent<engine::SkeletonAnimation>(); animation && animation->HasData()) {
        glm::vec4 bounds = animation->GetSkeleton().Bounds();
        if (!Empty(bounds)) {
            const auto& transform = object.GetTransform();
            return Around(
                object,
                {transform.TransformPoint({bounds.x, bounds.y, 0}), transform.TransformPoint({bounds.z, bounds.w, 0}),
                 transform.TransformPoint({bounds.x, bounds.w, 0}), transform.TransformPoint({bounds.z, bounds.y, 0})},
                screen);
        }
    }
    if (auto* rect = object.GetComponent<engine::RectTransform>()) {
        auto corners = rect->WorldCorners();
        return Around(object, {corners[0], corners[1], corners[2], corners[3]}, screen);
    }
    if (auto* collider = object.GetComponent<engine::Collider>()) {
        engine::WorldShape shape = collider->ComputeWorldShape();
        glm::vec2 low{INFINITY}, high{-INFINITY};
        if (shape.isCircle) {
            low = shape.centre - glm::vec2(shape.radius);
            high = shape.centre + glm::vec2(shape.radius);
        }
        for (const auto& part : shape.convexParts)
            for (auto point : part) {
                low = glm::min(low, point);
                high = glm::max(high, point);
            }
        if (low.x <= high.x) {
            float z = object.GetTransform().Position().z;
            return Around(object, {{low.x, low.y, z}, {high.x, high.y, z}}, screen);
        }
    }
    return {};
}

std::vector<LayoutFault> FindLayoutFaults(const engine::EventSystem& events, const LayoutCheck& check) {
    std::vector<LayoutFault> faults;
    glm::ivec2 screen = events.ScreenSize();
    auto targets = engine::FindTouchTargets(events);

    struct Placed {
        std::string path;
        engine::SceneObject* object;
        glm::vec4 rect;
        glm::vec4 visible;
    };
    std::vector<Placed> placed;
    for (const auto& target : targets) {
        engine::SceneObject* object = TargetObject(events, target);
        if (!object) continue;
        glm::vec4 rect = ScreenRect(*object, screen);
        if (Empty(rect)) continue;
        placed.push_back({target.path, object, rect, Intersect(rect, Visible(*object, screen))});
    }

    for (const auto& target : placed) {
        CheckOnScreen(*target.object, target.path, target.rect, screen, check.slack, faults);
        // A target over the whole screen is a backdrop (a tap on the dimmed rest closes a panel):
        // what lies on it is meant to.
        if (target.rect.x <= check.slack && target.rect.y <= check.slack &&
            target.rect.z >= static_cast<float>(screen.x) - check.slack &&
            target.rect.w >= static_cast<float>(screen.y) - check.slack)
            continue;
        // Inner points of what shows of it: where something else answers a touch, it is covered.
        glm::vec4 inner = target.visible;
        glm::vec2 rim = glm::vec2(inner.z - inner.x, inner.w - inner.y) * RimShare;
        inner += glm::vec4(rim.x, rim.y, -rim.x, -rim.y);
        if (Empty(inner)) continue;
        std::vector<glm::vec2> points;
        for (float y = inner.y; y <= inner.w; y += CastSpacing)
            for (float x = inner.x; x <= inner.z; x += CastSpacing) points.emplace_back(x, y);
        auto hits = events.RaycastEach(points);
        std::map<std::string, int> coverers;
        int covered = 0;
        for (const auto& hit : hits) {
            engine::SceneObject* over = hit.object.TryGet();
            if (!over || IsWithin(over, target.object) || IsWithin(target.object, over)) continue;
            ++covered;
            // Named by what answers the touch there: a button rather than its label.
            engine::SceneObject* handler = engine::EventSystem::FindHandler<engine::PointerClickHandler>(over);
            ++coverers[(handler ? handler : over)->Path()];
        }
        if (static_cast<float>(covered) > check.coveredShare * static_cast<float>(points.size())) {
            auto most = std::max_element(coverers.begin(), coverers.end(),
                                         [](const auto& a, const auto& b) { return a.second < b.second; });
            faults.push_back({target.path, fmt::format("{}% under {}", covered * 100 / static_cast<int>(points.size()),
                                                       most->first)});
        }
    }

    for (const auto& wanted : check.required) {
        bool found = std::any_of(placed.begin(), placed.end(), [&](const Placed& target) {
            return target.path == wanted || target.path.ends_with("/" + wanted);
        });
        if (!found) faults.push_back({wanted, "cannot be touched: missing, off the screen or under something"});
    }

    for (const auto& scene : engine::SceneManager::Current().LoadedScenes())
        for (auto* animation : scene->FindObjectsOfType<engine::SkeletonAnimation>()) {
            const engine::SceneObject& tibo = animation->Owner();
            if (!animation->IsActiveAndEnabled() || !animation->HasData() || !IsOnShownCanvas(tibo) ||
                tibo.Name().find(MascotName) == std::string::npos)
                continue;
            glm::vec4 rect = ScreenRect(tibo, screen);
            if (Empty(rect) || IsUnderAnotherScreen(events, tibo, rect, check.slack)) continue;
            // Where he has walked off the screen (a story sends him away) he is not shown: nothing
            // of him is cut.
            if (Empty(Intersect(rect, {0, 0, static_cast<float>(screen.x), static_cast<float>(screen.y)}))) continue;
            std::string path = tibo.Path();
            CheckOnScreen(tibo, path, rect, screen, check.slack, faults);
            glm::vec4 visible = Intersect(rect, Visible(tibo, screen));
            if (visible != rect && !Empty(rect)) faults.push_back({path, "cut by a mask above him"});
            for (const auto& target : placed) {
                if (IsWithin(target.object, &tibo) || IsWithin(&tibo, target.object) || !IsDrawn(*target.object))
                    continue;
                glm::vec4 overlap = Intersect(target.visible, rect);
                if (overlap.z - overlap.x > check.slack && overlap.w - overlap.y > check.slack)
                    faults.push_back(
                        {path, fmt::format("{} by {} stands over him", Pixels(overlap.z - overlap.x), target.path)});
            }
            // The words of his own screen (a row's title, a caption) keep clear of him: he would hide
            // them, or they would run across him.
            for (auto* text : scene->FindObjectsOfType<engine::UiText>()) {
                const engine::SceneObject& label = text->Owner();
                if (!text->IsActiveAndEnabled() || text->color.a <= 0 || IsWithin(&label, &tibo) ||
                    !IsOnShownCanvas(label) || ScreenCanvas(label) != ScreenCanvas(tibo))
                    continue;
                glm::vec4 ink = Intersect(InkRect(*text, screen), Visible(label, screen));
                if (Empty(ink)) continue;
                glm::vec4 overlap = Intersect(ink, rect);
                if (overlap.z - overlap.x > check.slack && overlap.w - overlap.y > check.slack)
                    faults.push_back({path, fmt::format("stands over {} of the text of {}",
                                                        Pixels(overlap.z - overlap.x), label.Path())});
            }
        }
    return faults;
}

std::string Describe(const std::vector<LayoutFault>& faults) {
    std::string text;
    for (const auto& fault : faults) text += fmt::format("\n  {}: {}", fault.path, fault.what);
    return text;
}

}  // namespace driver
