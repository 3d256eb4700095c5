#include "engine/scene_render/render_system.hpp"

#include "engine/core/stable_sort.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene_render/scene_camera.hpp"

#include <stdexcept>

namespace engine {
namespace {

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

void RenderSystem::Walk(SceneObject& object, DrawContext context) {
    if (!object.ActiveInHierarchy()) return;
    const auto& components = object.Components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* component = components[i].Raw();
        if (component->IsDestroyed()) continue;
        if (auto* scope = dynamic_cast<DrawScope*>(component))
            if (!scope->EnterScope(context)) return;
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
}

void RenderSystem::Render() {
    if (!_window.CanDraw() || !SceneManager::Exists()) return;
    _window.MakeCurrent();
    _renderer->SetTime(_runtime.Time().unscaledTime);
    _renderer->ResetStats();
    glm::ivec2 screen = _window.Size();
    bool screenDrawn = false;
    std::vector<Ref<Scene>> scenes = SceneManager::Current().LoadedScenes();
    auto walkAll = [&](const DrawContext& context) {
        for (auto& scene : scenes)
            for (auto& root : scene->Roots()) Walk(*root, context);
    };
    for (SceneCamera* camera : Cameras()) {
        Ref<RenderTexture> target = camera->target;
        glm::ivec2 pixels = target ? target->Size() : screen;
        if (pixels.x <= 0 || pixels.y <= 0) continue;
        std::optional<glm::vec4> clear = camera->clearColor;
        if (!target && !screenDrawn && !clear) clear = backgroundColor;
        if (target)
            _renderer->Begin(*target, camera->View(pixels), clear);
        else
            _renderer->BeginScreen(pixels, camera->View(pixels), clear);
        screenDrawn = screenDrawn || !target;
        DrawContext context;
        context.renderer = _renderer.Raw();
        context.system = this;
        context.pictures = _pictures;
        context.camera = camera;
        context.pass = PassKind::Camera;
        context.targetPixels = pixels;
        context.worldUnitsPerPixel = camera->WorldUnitsPerPixel(pixels);
        walkAll(context);
        _renderer->End();
    }
    if (screen.x > 0 && screen.y > 0) {
        // Overlay canvases: world units are screen pixels, origin at the bottom left.
        Camera pixelsView{.center = glm::vec2(screen) * 0.5f, .halfHeight = float(screen.y) * 0.5f};
        _renderer->BeginScreen(screen, pixelsView, screenDrawn ? std::nullopt : std::optional(backgroundColor));
        DrawContext context;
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
    _lastStats = _renderer->Stats();
    if (_presents) _window.Present();
}

}  // namespace engine
