#include "tools/driver/layout_check.hpp"

#include "engine/particles/particle_system.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/particle_renderer.hpp"
#include "engine/scene_render/render_system.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/scene_render/skeleton_renderer.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/scene_render/text_renderer.hpp"
#include "engine/skeleton/animation_state.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/text/font_library.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_text.hpp"

#include <fmt/format.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cmath>
#include <map>
#include <sstream>

namespace driver {
namespace {

// The name Tibo's objects carry, wherever a screen or a game shows him.
constexpr std::string_view MascotName = "Tibo";
// The screen the least target size is given for: on another, it scales as a layout made for this
// one fits there.
constexpr glm::vec2 ReferenceScreen{1280, 720};
// How far apart two drawings of a pixel may be, in any channel of 255, and still be the same.
constexpr int SameShade = 8;
// The least alpha of the fades above a text at which it stands, no longer fading in or out.
constexpr float StandingAlpha = 0.95f;
// Fewer pixels of a character than this tell nothing of what hides him.
constexpr int FewestCharacterPixels = 64;
// The words of an animation a character cheers with.
constexpr std::array CheeringWords{"win", "happy", "dance", "jump", "clap", "laugh", "cheer", "joy", "celebrat"};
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

// Whether a UI target shows nothing at all, its own graphics and those below it all see-through (a
// development unlock over a title): no finger aims at what it cannot see, so its size is not judged.
bool ShowsNothing(const engine::SceneObject& object) {
    auto graphics = object.GetComponentsInChildren<engine::Graphic>();
    return !graphics.empty() && std::ranges::none_of(graphics, [](const engine::Graphic* g) {
        return g->IsActiveAndEnabled() && g->color.a > 0;
    });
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

// Whether the skeleton is one of the screen's characters: Tibo, or one named by the check, by its
// own object's name or that of an object above it.
bool IsCharacter(const engine::SceneObject& object, const LayoutCheck& check) {
    if (object.Name().find(MascotName) != std::string::npos) return true;
    for (const engine::SceneObject* o = &object; o; o = o->Parent())
        if (std::ranges::find(check.characters, o->Name()) != check.characters.end()) return true;
    return false;
}

bool Overlaps(glm::vec4 a, glm::vec4 b, float slack) {
    glm::vec4 overlap = Intersect(a, b);
    return overlap.z - overlap.x > slack && overlap.w - overlap.y > slack;
}

// Where the target takes touches: its own rectangle and those of the graphics below it that answer
// for it (a reach, drawn clear, that lets a small button take a finger's touch).
glm::vec4 TouchArea(const engine::SceneObject& target, glm::ivec2 screen) {
    glm::vec4 area = ScreenRect(target, screen);
    for (auto* graphic : target.GetComponentsInChildren<engine::Graphic>()) {
        engine::SceneObject& owner = graphic->Owner();
        if (&owner == &target || !graphic->raycastTarget || !graphic->IsActiveAndEnabled()) continue;
        if (auto* handler = engine::EventSystem::FindHandler<engine::PointerClickHandler>(&owner);
            handler && handler != &target)
            continue;
        glm::vec4 rect = ScreenRect(owner, screen);
        if (Empty(rect)) continue;
        area = Empty(area) ? rect
                           : glm::vec4(glm::min(glm::vec2(area), glm::vec2(rect)),
                                       glm::max(glm::vec2(area.z, area.w), glm::vec2(rect.z, rect.w)));
    }
    return area;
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

// What a text draws on the screen: the box around its glyphs, and each glyph's box with its
// colour (colour glyphs, pictures drawn as they are, left out).
struct Ink {
    glm::vec4 rect{0};
    std::vector<std::pair<glm::vec4, glm::vec3>> glyphs;
};

Ink InkOf(const engine::SceneObject& owner, engine::TextLabel& label, const glm::mat4& model, glm::vec3 tint,
          glm::ivec2 screen) {
    Ink ink;
    glm::vec2 low{INFINITY}, high{-INFINITY};
    // A glyph's quad holds its distance field's margin round the ink; an outline takes part of it.
    const auto& settings = label.Settings();
    const float margin = std::max(0.0f, settings.size * static_cast<float>(engine::FontLibrary::FieldSpread) /
                                                static_cast<float>(engine::FontLibrary::FieldPixelsPerEm) -
                                            settings.outlineWidth);
    for (const auto& quad : label.VisibleQuads()) {
        glm::vec2 from = quad.min, to = quad.max;
        if (!quad.colorGlyph && to.x - from.x > 2 * margin && to.y - from.y > 2 * margin) {
            from += margin;
            to -= margin;
        }
        glm::vec4 box =
            Around(owner, {glm::vec3(model * glm::vec4(from, 0, 1)), glm::vec3(model * glm::vec4(to, 0, 1))}, screen);
        low = glm::min(low, glm::vec2(box.x, box.y));
        high = glm::max(high, glm::vec2(box.z, box.w));
        if (!quad.colorGlyph) ink.glyphs.emplace_back(box, glm::vec3(quad.color) * tint);
    }
    if (low.x <= high.x) ink.rect = {low.x, low.y, high.x, high.y};
    return ink;
}

// A label of the UI, laid out in its rectangle from the bottom left as it is drawn.
Ink InkOf(engine::UiText& text, glm::ivec2 screen) {
    if (!text.HasFontLibrary() || text.Text().empty()) return {};
    text.FitToRect();
    glm::vec2 origin = text.Owner().GetComponent<engine::RectTransform>()->Rect().min;
    glm::mat4 model = glm::translate(text.GetTransform().LocalToWorld(), glm::vec3(origin, 0));
    return InkOf(text.Owner(), text.Label(), model, glm::vec3(text.color), screen);
}

// A label of the world, its box placed on its object by its pivot.
Ink InkOf(engine::TextRenderer& text, glm::ivec2 screen) {
    if (!text.HasFontLibrary() || text.Label().Text().empty()) return {};
    const auto& layout = text.Label().Layout();
    glm::mat4 model =
        glm::scale(text.GetTransform().LocalToWorld(), glm::vec3(text.unitsPerPixel, text.unitsPerPixel, 1));
    model = glm::translate(model, glm::vec3(-text.pivot * layout.boxSize, 0));
    return InkOf(text.Owner(), text.Label(), model, glm::vec3(1), screen);
}

glm::vec4 InkRect(engine::UiText& text, glm::ivec2 screen) { return InkOf(text, screen).rect; }

// Whether the words make a sentence, which is read rather than recognised: words closed by a stop,
// or five words or more (a button's "Play with Luna" is a label).
bool IsSentence(std::string_view text) {
    constexpr int SentenceWords = 5;
    int words = 0;
    bool inWord = false;
    for (char c : text) {
        bool space = std::isspace(static_cast<unsigned char>(c)) != 0;
        if (!space && !inWord) ++words;
        inWord = !space;
    }
    auto end = text.find_last_not_of(" \n\t");
    bool stopped = end != std::string_view::npos && std::string_view(".!?").find(text[end]) != std::string_view::npos;
    return words >= SentenceWords || (words >= 2 && stopped);
}

// Whether the object draws a picture or a flat box of its own, and where on the screen.
glm::vec4 DrawnRect(const engine::SceneObject& object, glm::ivec2 screen) {
    bool draws = IsDrawn(object);
    if (auto* sprite = object.GetComponent<engine::SpriteRenderer>(); sprite && sprite->IsActiveAndEnabled())
        draws = sprite->style.tint.a > 0;
    return draws ? ScreenRect(object, screen) : glm::vec4(0);
}

// The card a text lies on: the largest box drawn by an object above it, or by one beside such an
// object (a card's face beside the picture its word hangs from, a block beside its grain), that
// holds the text's middle; the nearest such object first. A box of half the screen or more is a backdrop, which holds
// everything.
glm::vec4 HolderRect(const engine::SceneObject& text, glm::vec4 ink, glm::ivec2 screen, std::string& path) {
    constexpr int Levels = 3;
    float area = static_cast<float>(screen.x) * static_cast<float>(screen.y);
    glm::vec2 middle{(ink.x + ink.z) / 2, (ink.y + ink.w) / 2};
    auto holds = [&](glm::vec4 rect) {
        return !Empty(rect) && (rect.z - rect.x) * (rect.w - rect.y) < area / 2 && middle.x >= rect.x &&
               middle.x <= rect.z && middle.y >= rect.y && middle.y <= rect.w;
    };
    int level = 0;
    for (const engine::SceneObject* o = text.Parent(); o && level < Levels; o = o->Parent(), ++level) {
        glm::vec4 best{0};
        auto consider = [&](const engine::SceneObject& candidate) {
            glm::vec4 rect = DrawnRect(candidate, screen);
            if (!holds(rect)) return;
            if (Empty(best) || (rect.z - rect.x) * (rect.w - rect.y) > (best.z - best.x) * (best.w - best.y)) {
                best = rect;
                path = candidate.Path();
            }
        };
        consider(*o);
        for (const auto& child : o->Children())
            if (child->ActiveInHierarchy() && !IsWithin(&text, &*child)) consider(*child);
        if (!Empty(best)) return best;
    }
    return {};
}

// The sRGB colour's relative luminance.
float Luminance(glm::vec3 colour) {
    auto linear = [](float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(colour.r) + 0.7152f * linear(colour.g) + 0.0722f * linear(colour.b);
}

glm::vec3 PixelColour(const engine::Image& picture, int x, int y) {
    glm::u8vec4 p = picture.At(x, y);
    if (p.a == 0) return glm::vec3(0);
    return glm::min(glm::vec3(p) / static_cast<float>(p.a), glm::vec3(1));
}

// The middle of the contrasts between a text's glyphs, in their colours, and the pixels of
// `behind` (the screen drawn without the text) under them.
std::optional<float> ContrastBehind(const Ink& ink, const engine::Image& behind) {
    std::vector<float> contrasts;
    for (const auto& [box, colour] : ink.glyphs) {
        // The middle half of a glyph's box, where its strokes run.
        glm::vec2 quarter = glm::vec2(box.z - box.x, box.w - box.y) * 0.25f;
        int x0 = std::max(0, static_cast<int>(box.x + quarter.x));
        int x1 = std::min(behind.Width() - 1, static_cast<int>(box.z - quarter.x));
        int y0 = std::max(0, static_cast<int>(box.y + quarter.y));
        int y1 = std::min(behind.Height() - 1, static_cast<int>(box.w - quarter.y));
        int step = std::max(1, std::min(x1 - x0, y1 - y0) / 6);
        for (int y = y0; y <= y1; y += step)
            for (int x = x0; x <= x1; x += step) contrasts.push_back(Contrast(colour, PixelColour(behind, x, y)));
    }
    if (contrasts.empty()) return std::nullopt;
    std::nth_element(contrasts.begin(), contrasts.begin() + static_cast<long>(contrasts.size() / 2), contrasts.end());
    return contrasts[contrasts.size() / 2];
}

int Differ(const engine::Image& a, const engine::Image& b, int x, int y) {
    glm::ivec4 d = glm::abs(glm::ivec4(a.At(x, y)) - glm::ivec4(b.At(x, y)));
    return std::max({d.x, d.y, d.z, d.w});
}

// What draws the character: the skeleton renderers that draw his skeleton, or his own sprite.
std::vector<engine::Drawable*> DrawersOf(const engine::SceneObject& character) {
    std::vector<engine::Drawable*> renderers;
    auto* animation = character.GetComponent<engine::SkeletonAnimation>();
    if (!animation) {
        if (auto* sprite = character.GetComponent<engine::SpriteRenderer>(); sprite && sprite->IsActiveAndEnabled())
            renderers.push_back(sprite);
        return renderers;
    }
    for (const auto& scene : engine::SceneManager::Current().LoadedScenes())
        for (auto* renderer : scene->FindObjectsOfType<engine::SkeletonRenderer>()) {
            engine::SkeletonAnimation* drawn = renderer->skeleton.TryGet();
            if (!drawn) drawn = renderer->Owner().GetComponent<engine::SkeletonAnimation>();
            if (drawn == animation && renderer->IsActiveAndEnabled()) renderers.push_back(renderer);
        }
    return renderers;
}

// The particles drawn now, switched off while the object lives: a rain of confetti or sparks falls
// past what it is drawn over, and covers nothing for long.
class ParticlesAside {
public:
    ParticlesAside() {
        for (const auto& scene : engine::SceneManager::Current().LoadedScenes())
            for (auto* renderer : scene->FindObjectsOfType<engine::ParticleRenderer>())
                if (renderer->IsActiveAndEnabled()) {
                    renderer->SetEnabled(false);
                    _renderers.push_back(renderer);
                }
    }
    ~ParticlesAside() {
        for (auto* renderer : _renderers) renderer->SetEnabled(true);
    }
    ParticlesAside(const ParticlesAside&) = delete;
    ParticlesAside& operator=(const ParticlesAside&) = delete;

private:
    std::vector<engine::ParticleRenderer*> _renderers;
};

// The share of the character that what is drawn over him hides: of the pixels he would show
// drawn in front of everything else of the world, those that do not show as the screen is drawn.
// Particles are left out of every drawing: a piece falling over him hides him for a moment.
std::optional<float> HiddenShare(const engine::SceneObject& character, glm::vec4 rect,
                                 const std::function<engine::Image()>& draw) {
    std::vector<engine::Drawable*> renderers = DrawersOf(character);
    if (renderers.empty()) return std::nullopt;
    ParticlesAside particles;
    engine::Image shown = draw();
    std::vector<engine::SortKey> sorts;
    for (auto* renderer : renderers) {
        sorts.push_back(renderer->Sort());
        renderer->SetEnabled(false);
    }
    engine::Image without = draw();
    for (size_t i = 0; i < renderers.size(); ++i) {
        renderers[i]->SetEnabled(true);
        renderers[i]->SetSortingLayer(INT_MAX / 2);
        renderers[i]->SetSortingOrder(INT_MAX / 2 + static_cast<int>(i));
    }
    engine::Image front = draw();
    for (size_t i = 0; i < renderers.size(); ++i) {
        renderers[i]->SetSortingLayer(sorts[i].layer);
        renderers[i]->SetSortingOrder(sorts[i].order);
    }
    int x0 = std::max(0, static_cast<int>(rect.x)), x1 = std::min(shown.Width() - 1, static_cast<int>(rect.z));
    int y0 = std::max(0, static_cast<int>(rect.y)), y1 = std::min(shown.Height() - 1, static_cast<int>(rect.w));
    int his = 0, showing = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            if (Differ(front, without, x, y) <= SameShade) continue;
            ++his;
            if (Differ(shown, without, x, y) > SameShade) ++showing;
        }
    if (his < FewestCharacterPixels) return std::nullopt;
    return 1 - static_cast<float>(showing) / static_cast<float>(his);
}

}  // namespace

glm::vec4 ColliderRect(const engine::SceneObject& object, glm::ivec2 screen) {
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

namespace {

// How deep, in pixels, the physics lets bodies that rest on one another sink into each other.
constexpr float RestingDepth = 4;

// Whether two game pieces' colliders share ground deeper than `depth` pixels where their boxes
// meet: pieces that rest against one another (a pile of shapes in the water, a heart on a star)
// have boxes that overlap where their shapes only touch.
bool CollidersOverlap(const engine::SceneObject& a, const engine::SceneObject& b, glm::vec4 meet, glm::ivec2 screen,
                      float depth) {
    auto* first = a.GetComponent<engine::Collider>();
    auto* second = b.GetComponent<engine::Collider>();
    auto* camera = engine::SceneCamera::Main();
    if (!first || !second || !camera) return true;
    auto inBoth = [&](glm::vec2 pixel) {
        glm::vec2 world(camera->ScreenPointToRay(pixel, screen).origin);
        return first->OverlapsPoint(world) && second->OverlapsPoint(world);
    };
    constexpr float Spacing = 3;
    for (float y = meet.y; y <= meet.w; y += Spacing)
        for (float x = meet.x; x <= meet.z; x += Spacing)
            if (inBoth({x, y}) && inBoth({x - depth, y}) && inBoth({x + depth, y}) && inBoth({x, y - depth}) &&
                inBoth({x, y + depth}))
                return true;
    return false;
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
    if (auto* sprite = object.GetComponent<engine::SpriteRenderer>()) {
        engine::Ref<engine::Sprite> shown =
            sprite->Resolve(engine::RenderSystem::Exists() ? engine::RenderSystem::Current().Pictures() : nullptr);
        if (shown) {
            glm::vec2 size = sprite->style.size.value_or(shown->Size());
            glm::vec2 low = -shown->Pivot() * size, high = low + size;
            const auto& transform = object.GetTransform();
            return Around(object,
                          {transform.TransformPoint({low.x, low.y, 0}), transform.TransformPoint({high.x, high.y, 0}),
                           transform.TransformPoint({low.x, high.y, 0}), transform.TransformPoint({high.x, low.y, 0})},
                          screen);
        }
    }
    return ColliderRect(object, screen);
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

    // Each target large enough for a child's finger and apart from every other. A game's pieces are
    // known by the grid points where they are topmost: their box reaches half a step past those.
    struct Sized {
        std::string path;
        const engine::SceneObject* object;
        glm::vec4 rect;
        float slack;
        bool isGame = false;
    };
    std::vector<Sized> sized;
    auto isBackdrop = [&](glm::vec4 rect) {
        return rect.x <= check.slack && rect.y <= check.slack && rect.z >= static_cast<float>(screen.x) - check.slack &&
               rect.w >= static_cast<float>(screen.y) - check.slack;
    };
    for (const auto& target : placed)
        if (!isBackdrop(target.rect))
            sized.push_back({target.path, target.object,
                             Intersect(TouchArea(*target.object, screen), Visible(*target.object, screen)),
                             check.slack});
    std::vector<const engine::SceneObject*> jointed;
    auto holds = [&](const engine::SceneObject& joint, const engine::Rigidbody2D* other) {
        jointed.push_back(&joint);
        if (other) jointed.push_back(&other->Owner());
    };
    for (const auto& scene : engine::SceneManager::Current().LoadedScenes()) {
        for (auto* hinge : scene->FindObjectsOfType<engine::HingeJoint2D>())
            holds(hinge->Owner(), hinge->connectedBody.TryGet());
        for (auto* wheel : scene->FindObjectsOfType<engine::WheelJoint2D>())
            holds(wheel->Owner(), wheel->connectedBody.TryGet());
    }
    for (const auto& target : check.more) {
        // A piece that draws nothing (a wall that keeps the others in) is no target a child sees.
        const engine::SceneObject* object = nullptr;
        for (const auto& scene : engine::SceneManager::Current().LoadedScenes())
            if (!object) object = scene->Find(target.path.substr(0, target.path.find('#')));
        if (object) {
            auto drawables = object->GetComponentsInChildren<engine::Drawable>();
            if (std::ranges::none_of(drawables, [](auto* d) { return d->IsActiveAndEnabled(); })) continue;
            // Nor is what a joint holds, swinging or rolling with the world (a rope's links, a
            // crane's chain and ball, a train on its wheels): the child touches what it hangs over.
            if (std::ranges::find(jointed, object) != jointed.end()) continue;
        }
        float half = check.moreSpacing / 2;
        sized.push_back({target.path,
                         object,
                         {target.min.x - half, target.min.y - half, target.max.x + half, target.max.y + half},
                         std::max(check.slack, check.moreSpacing),
                         true});
    }
    const glm::vec2 fitted = glm::vec2(screen) / ReferenceScreen;
    const float least = check.leastTarget * std::min(fitted.x, fitted.y) - check.slack;
    for (size_t i = 0; i < sized.size(); ++i) {
        const Sized& target = sized[i];
        float across = std::min(target.rect.z - target.rect.x, target.rect.w - target.rect.y);
        // What a row's edge or the screen cuts is judged by its whole.
        if (target.object) {
            // A game's piece takes touches on its collider, a UI element on its graphics.
            glm::vec4 whole = target.isGame ? ColliderRect(*target.object, screen) : TouchArea(*target.object, screen);
            if (!Empty(whole)) across = std::min(whole.z - whole.x, whole.w - whole.y);
        }
        if (across < least && !(target.object && !target.isGame && ShowsNothing(*target.object)))
            faults.push_back(
                {target.path,
                 fmt::format("{} across, where a finger needs {}", Pixels(across), Pixels(least + check.slack)), true});
        for (size_t j = i + 1; j < sized.size(); ++j) {
            const Sized& other = sized[j];
            if (target.object && other.object &&
                (IsWithin(target.object, other.object) || IsWithin(other.object, target.object)))
                continue;
            if (other.path == target.path) continue;
            if (!Overlaps(target.rect, other.rect, std::max(target.slack, other.slack))) continue;
            if (target.isGame && other.isGame && target.object && other.object &&
                !CollidersOverlap(*target.object, *other.object, Intersect(target.rect, other.rect), screen,
                                  RestingDepth))
                continue;
            faults.push_back({other.path, fmt::format("overlaps {}", target.path), true});
        }
    }

    const glm::vec4 whole{0, 0, static_cast<float>(screen.x), static_cast<float>(screen.y)};
    // The characters: skeletons (Tibo, a game's animals), and the sprites the check names.
    std::vector<std::pair<engine::Scene*, const engine::SceneObject*>> characters;
    for (const auto& scene : engine::SceneManager::Current().LoadedScenes()) {
        for (auto* animation : scene->FindObjectsOfType<engine::SkeletonAnimation>())
            if (animation->IsActiveAndEnabled() && animation->HasData() && IsOnShownCanvas(animation->Owner()) &&
                IsCharacter(animation->Owner(), check))
                characters.emplace_back(&*scene, &animation->Owner());
        for (auto* sprite : scene->FindObjectsOfType<engine::SpriteRenderer>())
            if (sprite->IsActiveAndEnabled() && !sprite->Owner().GetComponent<engine::SkeletonAnimation>() &&
                std::ranges::find(check.characters, sprite->Owner().Name()) != check.characters.end())
                characters.emplace_back(&*scene, &sprite->Owner());
    }
    for (auto [scene, character] : characters) {
        const engine::SceneObject& tibo = *character;
        glm::vec4 rect = ScreenRect(tibo, screen);
        if (Empty(rect) || IsUnderAnotherScreen(events, tibo, rect, check.slack)) continue;
        // Where he has walked off the screen (a story sends him away) he is not shown: nothing
        // of him is cut.
        if (Empty(Intersect(rect, whole))) continue;
        std::string path = tibo.Path();
        CheckOnScreen(tibo, path, rect, screen, check.slack, faults);
        glm::vec4 visible = Intersect(rect, Visible(tibo, screen));
        if (visible != Intersect(rect, whole)) faults.push_back({path, "cut by a mask above him"});
        for (const auto& target : placed) {
            if (IsWithin(target.object, &tibo) || IsWithin(&tibo, target.object) || !IsDrawn(*target.object)) continue;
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
                faults.push_back({path, fmt::format("stands over {} of the text of {}", Pixels(overlap.z - overlap.x),
                                                    label.Path())});
        }
        if (check.draw)
            if (auto hidden = HiddenShare(tibo, Intersect(rect, whole), check.draw);
                hidden && *hidden > check.hiddenShare)
                faults.push_back({path, fmt::format("{}% of him hidden by what is drawn over him",
                                                    static_cast<int>(std::lround(*hidden * 100)))});
    }

    // Every text inside the card that holds it, and readable against what lies behind it.
    struct Shown {
        std::string path;
        Ink ink;
        std::string text;
        glm::vec4 outline;
        float outlineWidth;
    };
    std::vector<Shown> texts;
    std::vector<std::function<void(bool)>> hide;
    auto judge = [&](const engine::SceneObject& label, Ink ink, const std::string& words,
                     const engine::TextSettings& settings, std::function<void(bool)> hideIt) {
        if (Empty(ink.rect) || Empty(Intersect(ink.rect, whole))) return;
        if (IsUnderAnotherScreen(events, label, ink.rect, check.slack)) return;
        std::string path = label.Path();
        CheckOnScreen(label, path, ink.rect, screen, check.slack, faults);
        std::string holder;
        glm::vec4 card = HolderRect(label, ink.rect, screen, holder);
        if (!Empty(card)) {
            float past = std::max({card.x - ink.rect.x, card.y - ink.rect.y, ink.rect.z - card.z, ink.rect.w - card.w});
            if (past > check.slack)
                faults.push_back({path, fmt::format("runs {} past its card {}", Pixels(past), holder)});
        }
        // A text that fades in or out (a tip, a bar's caption) is judged once it stands.
        for (const engine::SceneObject* o = &label; o; o = o->Parent())
            if (auto* group = o->GetComponent<engine::CanvasGroup>();
                group && group->Enabled() && group->alpha < StandingAlpha)
                return;
        // A control that cannot be used now (Continue before an answer) is greyed on purpose.
        if (auto* control = label.GetComponentInParent<engine::Selectable>(); control && !control->IsInteractable())
            return;
        if (ink.glyphs.empty()) return;
        texts.push_back({path, std::move(ink), words, settings.outlineColor, settings.outlineWidth});
        hide.push_back(std::move(hideIt));
    };
    for (const auto& scene : engine::SceneManager::Current().LoadedScenes()) {
        for (auto* text : scene->FindObjectsOfType<engine::UiText>()) {
            if (!text->IsActiveAndEnabled() || text->color.a <= 0 || !IsOnShownCanvas(text->Owner())) continue;
            Ink ink = InkOf(*text, screen);
            ink.rect = Intersect(ink.rect, Visible(text->Owner(), screen));
            judge(text->Owner(), std::move(ink), text->Text(), text->Label().Settings(),
                  [text, alpha = text->color.a](bool hidden) { text->color.a = hidden ? 0 : alpha; });
        }
        for (auto* text : scene->FindObjectsOfType<engine::TextRenderer>()) {
            if (!text->IsActiveAndEnabled() || text->Label().Settings().color.a <= 0) continue;
            judge(text->Owner(), InkOf(*text, screen), text->Label().Text(), text->Label().Settings(),
                  [text](bool hidden) { text->SetEnabled(!hidden); });
        }
    }
    if (check.draw && !texts.empty()) {
        for (auto& each : hide) each(true);
        engine::Image behind = check.draw();
        for (auto& each : hide) each(false);
        for (const auto& text : texts) {
            auto contrast = ContrastBehind(text.ink, behind);
            if (!contrast) continue;
            // An outline a few pixels wide is what the glyphs stand against.
            constexpr float ReadableOutline = 2;
            if (text.outlineWidth >= ReadableOutline && text.outline.a > 0.5f)
                contrast = std::max(*contrast, Contrast(text.ink.glyphs.front().second, glm::vec3(text.outline)));
            float needed = IsSentence(text.text) ? check.sentenceContrast : check.wordContrast;
            if (*contrast < needed - 0.05f)
                faults.push_back(
                    {text.path,
                     fmt::format("{:.1f}:1 against what lies behind it, where {:.1f}:1 is needed", *contrast, needed)});
        }
    }
    return faults;
}

CelebrationWatch::CelebrationWatch() {
    for (const auto& scene : engine::SceneManager::Current().LoadedScenes())
        for (auto* particles : scene->FindObjectsOfType<engine::ParticleSystem>())
            if (particles->IsActiveAndEnabled() && particles->IsAlive()) _weather.push_back(&particles->Owner());
}

bool CelebrationWatch::Shows() const {
    for (const auto& scene : engine::SceneManager::Current().LoadedScenes()) {
        for (auto* particles : scene->FindObjectsOfType<engine::ParticleSystem>())
            if (particles->IsActiveAndEnabled() && particles->ParticleCount() > 0 &&
                std::ranges::find(_weather, &particles->Owner()) == _weather.end())
                return true;
        for (auto* animation : scene->FindObjectsOfType<engine::SkeletonAnimation>()) {
            if (!animation->IsActiveAndEnabled() || !animation->HasData()) continue;
            for (int track = 0; track < engine::AnimationState::MaxTracks; ++track) {
                engine::TrackEntry* entry = animation->State().Current(track);
                if (!entry) continue;
                std::string name = entry->AnimationName();
                std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
                for (std::string_view word : CheeringWords)
                    if (name.find(word) != std::string::npos) return true;
            }
        }
    }
    return false;
}

float Contrast(glm::vec3 a, glm::vec3 b) {
    float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

std::string Describe(const std::vector<LayoutFault>& faults) {
    std::string text;
    for (const auto& fault : faults) text += fmt::format("\n  {}: {}", fault.path, fault.what);
    return text;
}

}  // namespace driver
