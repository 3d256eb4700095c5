#include "engine/scene_render/render_system.hpp"

#include "engine/core/free_memory.hpp"
#include "engine/core/stable_sort.hpp"
#include "engine/render/held_passes.hpp"
#include "engine/render/screen_boxes.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene_render/camera_post_effect.hpp"
#include "engine/scene_render/scene_camera.hpp"

#include <array>
#include <stdexcept>

namespace engine {
namespace {

// Decoded copies of pictures let go in one frame, from which their pages are given back at its end:
// a scene's pictures sent in its first frames, not a picture painted now and then.
constexpr int64_t PicturesLetGoToGiveBack = int64_t(1) << 20;
// The frames shown whose changed boxes are kept, for a surface that holds an older frame.
constexpr size_t DrawnBoxesKept = 4;

RenderSystem*& CurrentSystem() {
    static RenderSystem* current = nullptr;
    return current;
}

}  // namespace

RenderSystem::RenderSystem(Runtime& runtime, Window& window)
    : _runtime(runtime), _window(window), _renderer(New<Renderer>()), _previous(CurrentSystem()) {
    CurrentSystem() = this;
    _runtime.AddSystem(*this, SystemOrder);
}

RenderSystem::~RenderSystem() {
    _runtime.RemoveSystem(*this);
    CurrentSystem() = _previous;
}

RenderSystem& RenderSystem::Current() {
    if (!CurrentSystem()) throw std::logic_error("no engine::RenderSystem exists");
    return *CurrentSystem();
}

bool RenderSystem::Exists() noexcept { return CurrentSystem() != nullptr; }

AtlasTexture& RenderSystem::AtlasFor(GlyphAtlas& atlas) {
    auto found = _atlases.find(&atlas);
    if (found != _atlases.end() && found->second.first) return found->second.second;
    if (found != _atlases.end()) _atlases.erase(found);  // an atlas freed and another made at its address
    return _atlases.emplace(&atlas, std::pair{Handle<GlyphAtlas>(&atlas), AtlasTexture(atlas)}).first->second.second;
}

std::vector<SceneCamera*> RenderSystem::Cameras() const {
    std::vector<SceneCamera*> cameras;
    if (!SceneManager::Exists()) return cameras;
    for (auto& scene : SceneManager::Current().LoadedScenes()) {
        for (SceneCamera* camera : scene->FindObjectsOfType<SceneCamera>())
            if (camera->IsActiveAndEnabled()) cameras.push_back(camera);
    }
    StableSort(cameras, [](const SceneCamera* a, const SceneCamera* b) { return a->depth < b->depth; });
    return cameras;
}

std::vector<CameraPostEffect*> RenderSystem::PostEffectsOf(const SceneCamera& camera) {
    std::vector<CameraPostEffect*> effects;
    for (const auto& component : camera.Owner().Components())
        if (auto* effect = dynamic_cast<CameraPostEffect*>(component.Raw()); effect && effect->IsActiveAndEnabled())
            effects.push_back(effect);
    return effects;
}

RenderTexture& RenderSystem::EffectPicture(size_t slot, glm::ivec2 pixels) {
    if (_effectPictures.size() <= slot) _effectPictures.resize(slot + 1);
    Ref<RenderTexture>& picture = _effectPictures[slot];
    if (!picture || picture->Size() != pixels) {
        LetGoAtOnce(picture);  // before the new one is made
        picture = RenderTexture::Create(pixels);
    }
    return *picture;
}

void RenderSystem::Walk(SceneObject& object, DrawContext context) {
    if (!object.ActiveInHierarchy()) return;
    const auto& components = object.Components();
    // The scopes entered, to be left in reverse once the subtree is drawn: few, so kept in place.
    std::array<DrawScope*, 4> few{};
    std::vector<DrawScope*> more;
    size_t entered = 0;
    auto leave = [&] {
        while (entered > 0) {
            --entered;
            (entered < few.size() ? few[entered] : more[entered - few.size()])->LeaveScope(context);
        }
    };
    for (size_t i = 0; i < components.size(); ++i) {
        Component* component = components[i].Raw();
        if (component->IsDestroyed()) continue;
        if (auto* scope = dynamic_cast<DrawScope*>(component)) {
            if (!scope->EnterScope(context)) {
                leave();
                return;
            }
            if (entered < few.size())
                few[entered] = scope;
            else
                more.push_back(scope);
            ++entered;
        }
    }
    bool culled = context.camera && context.camera->Culls(object.Layer());
    if (context.drawing && !culled) {
        for (size_t i = 0; i < components.size(); ++i) {
            Component* component = components[i].Raw();
            if (!component->IsActiveAndEnabled()) continue;
            if (auto* drawable = dynamic_cast<Drawable*>(component)) drawable->Draw(context);
        }
    }
    const auto& children = object.Children();
    for (size_t i = 0; i < children.size(); ++i) Walk(*children[i], context);
    leave();
}

std::vector<glm::ivec4> RenderSystem::BoxesToDraw(const std::vector<glm::ivec4>& changed) {
    const glm::ivec2 size = _window.Size();
    if (size != _drawnSize) {
        _drawnBoxes.clear();
        _drawnSize = size;
    }
    // The surface holds the frame shown `age` frames ago: what changed in the frames shown since
    // is drawn again too. An age of 0 tells nothing of what it holds.
    const int age = _window.BufferAge();
    ScreenBoxes boxes(changed);
    bool whole = changed.empty() || age <= 0 || size_t(age - 1) > _drawnBoxes.size();
    for (int i = 0; !whole && i + 1 < age; ++i) {
        whole = _drawnBoxes[size_t(i)].empty();
        boxes.Add(_drawnBoxes[size_t(i)]);
    }
    _drawnBoxes.insert(_drawnBoxes.begin(), changed);
    if (_drawnBoxes.size() > DrawnBoxesKept) _drawnBoxes.pop_back();
    if (whole) return {};
    return boxes.Boxes();
}

void RenderSystem::Render() {
    if (!_window.CanDraw() || !SceneManager::Exists()) return;
    _window.MakeCurrent();
    _renderer->SetTime(_runtime.Time().unscaledTime);
    _renderer->ResetStats();
    const int64_t heldBefore = Texture::HeldPixelBytes();
    // A frame to be shown is compared with the last one shown as it is drawn, and drawn at its
    // end only where they differ.
    const bool comparing = _presents && _changesOnly;
    // A camera's pass that a later one hides whole (the overlay with a transition's cover up) is
    // not drawn. What waits is drawn before the frame is shown, and also when drawing throws.
    HoldScreenPasses(*_renderer, true);
    if (comparing) _renderer->BeginScreenFrame();
    struct Release {
        Renderer& renderer;
        ~Release() {
            renderer.EndScreenFrame(true);
            HoldScreenPasses(renderer, false);
        }
    } release{*_renderer};
    glm::ivec2 screen = _window.Size();
    bool screenDrawn = false;
    std::vector<Ref<Scene>> scenes = SceneManager::Current().LoadedScenes();
    auto walkAll = [&](const DrawContext& context) {
        for (auto& scene : scenes)
            for (auto& root : scene->Roots()) Walk(*root, context);
    };
    bool effectsDrawn = false;
    for (SceneCamera* camera : Cameras()) {
        Ref<RenderTexture> target = camera->target;
        glm::ivec2 pixels = target ? target->Size() : screen;
        if (pixels.x <= 0 || pixels.y <= 0) continue;
        std::optional<glm::vec4> clear = camera->clearColor;
        if (!target && !screenDrawn && !clear) clear = backgroundColor;
        std::vector<CameraPostEffect*> effects = PostEffectsOf(*camera);
        effectsDrawn = effectsDrawn || !effects.empty();
        // Each effect's picture is cleared as the camera's target would be, or to nothing when the
        // camera draws over what is there, so that the last effect lays it over the target.
        std::optional<glm::vec4> pictureClear = camera->clearColor.value_or(glm::vec4(0));
        auto open = [&](size_t step, const Camera& view) {
            if (step < effects.size())
                _renderer->Begin(EffectPicture(step % 2, pixels), view, pictureClear);
            else if (target)
                _renderer->Begin(*target, view, clear);
            else
                _renderer->BeginScreen(pixels, view, clear);
        };
        open(0, camera->View(pixels));
        screenDrawn = screenDrawn || !target;
        DrawContext context;
        int maskChannels = 0;
        context.passMaskChannels = &maskChannels;
        context.renderer = _renderer.Raw();
        context.system = this;
        context.pictures = _pictures;
        context.camera = camera;
        context.pass = PassKind::Camera;
        context.targetPixels = pixels;
        context.worldUnitsPerPixel = camera->WorldUnitsPerPixel(pixels);
        walkAll(context);
        _renderer->End();
        // The effects' pictures live in the system, so an effect that destroys itself or its camera
        // while drawing leaves nothing dangling.
        Camera pixelsView{.center = glm::vec2(pixels) * 0.5f, .halfHeight = float(pixels.y) * 0.5f};
        for (size_t step = 0; step < effects.size(); ++step) {
            Ref<RenderTexture> source = _effectPictures[step % 2];
            open(step + 1, pixelsView);
            effects[step]->OnRender(*_renderer, *source, pixels);
            _renderer->End();
        }
    }
    if (screen.x > 0 && screen.y > 0) {
        // Overlay canvases: world units are screen pixels, origin at the bottom left.
        Camera pixelsView{.center = glm::vec2(screen) * 0.5f, .halfHeight = float(screen.y) * 0.5f};
        _renderer->BeginScreen(screen, pixelsView, screenDrawn ? std::nullopt : std::optional(backgroundColor));
        DrawContext context;
        int maskChannels = 0;
        context.passMaskChannels = &maskChannels;
        context.renderer = _renderer.Raw();
        context.system = this;
        context.pictures = _pictures;
        context.pass = PassKind::Overlay;
        context.targetPixels = screen;
        context.worldUnitsPerPixel = 1;
        context.drawing = false;
        walkAll(context);
        _renderer->End();
    }
    bool shown = true;
    if (comparing) {
        Renderer::ScreenChange change = _renderer->ScreenFrameChange();
        // A surface new, or back from the background, is drawn whole.
        if (!_window.ShowsLastFrame()) change = {.changed = true};
        shown = change.changed;
        std::vector<glm::ivec4> boxes = shown ? BoxesToDraw(change.boxes) : std::vector<glm::ivec4>{};
        _renderer->EndScreenFrame(shown, boxes);
        if (shown) {
            _pixelsDrawn += boxes.empty() ? int64_t(screen.x) * screen.y : ScreenBoxes(boxes).Pixels();
            if (!boxes.empty()) ++_framesInPart;
        }
    }
    HoldScreenPasses(*_renderer, false);
    // What no pass drew in this frame is not kept for the next: the pictures of layers whose
    // holders are hidden, and the effects' pictures once no camera has an effect.
    _renderer->LetUnusedPicturesGo();
    if (!effectsDrawn) {
        for (Ref<RenderTexture>& picture : _effectPictures) LetGoAtOnce(picture);
        _effectPictures.clear();
    }
    // A frame that sent a scene's pictures let their decoded copies go: they lay among what was
    // built beside them, and their pages are given back now rather than kept free in the heap.
    if (heldBefore - Texture::HeldPixelBytes() >= PicturesLetGoToGiveBack) GiveBackFreeMemory();
    _lastStats = _renderer->Stats();
    if (shown) ++_framesDrawn;
    if (_presents && shown) _window.Present();
    _runtime.SetScreenStill(!shown);
}

}  // namespace engine
