#pragma once
// Turns touches into pointer events. Each frame (Update phase, before the scenes) it takes the
// window's touch changes, in order, unless switched off; code may feed touches itself at any time
// (the driver, tests). What a touch hits: UI graphics first (overlay canvases from the highest
// sort order down, then camera canvases, each from the topmost element down), then world colliders
// along each camera's ray, nearest first. UI events bubble to the nearest handler up the tree; a
// collider's own object also gets press messages (PressReceiver).
//
// A press selects what it pressed (the nearest SelectHandler up the tree, or nothing): tapping
// elsewhere deselects, so a text input ends its edit.

#include "engine/runtime/runtime.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/window/window.hpp"

#include <map>
#include <set>
#include <span>
#include <vector>

namespace engine {

class SceneCamera;

class EventSystem final : public FrameSystem {
public:
    static constexpr int SystemOrder = -5;  // after physics, before the scenes' Update
    // Screen pixels a finger must move before a press becomes a drag.
    float dragThreshold = 10;

    // `window` may be null: then only fed touches count, against a screen of `screenSize`.
    EventSystem(Runtime& runtime, Window* window, glm::ivec2 screenSize = {0, 0});
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    static EventSystem& Current();
    static bool Exists() noexcept;

    // Off: the window's touches are ignored and touches in progress are cancelled.
    bool Enabled() const noexcept { return _enabled; }
    void SetEnabled(bool enabled);
    glm::ivec2 ScreenSize() const;
    // The window touches and typed text come from; null when only fed.
    Window* GetWindow() const noexcept { return _window; }

    // Feeding from code, in screen pixels from the bottom left.
    void Press(TouchId id, glm::vec2 position);
    void Move(TouchId id, glm::vec2 position);
    void Release(TouchId id, glm::vec2 position);
    void Cancel(TouchId id);
    void Scroll(glm::vec2 position, glm::vec2 delta);
    // The mouse moving with no button down: enter and exit for UI, enter, over and exit for
    // colliders. The window reports no such movement; the driver feeds it.
    void Hover(glm::vec2 position);
    // Press and release at one point.
    void Tap(glm::vec2 position, TouchId id = MouseTouchId);

    // Everything under a point, topmost first.
    std::vector<RaycastResult> RaycastAll(glm::vec2 position) const;
    RaycastResult Raycast(glm::vec2 position) const;
    // What Raycast answers at each point, in their order, with the canvases and their graphics
    // gathered once for all of them: for asking a whole grid of a screen that stands still.
    std::vector<RaycastResult> RaycastEach(std::span<const glm::vec2> positions) const;

    SceneObject* Selected() const noexcept { return _selected.TryGet(); }
    // Deselects the old selection and selects the new (null: none).
    void SetSelected(SceneObject* object);
    bool IsPointerDown(TouchId id) const { return _pointers.contains(id); }
    // The pointers down now.
    const std::map<TouchId, PointerEventData>& Pointers() const noexcept { return _pointers; }

    // The nearest object from `object` up that has a component of interface T, or null.
    template <class T>
    static SceneObject* FindHandler(SceneObject* object);
    // Sends to the nearest handler up the tree; returns the object that handled it, or null.
    template <class T, class F>
    static SceneObject* ExecuteHierarchy(SceneObject* object, F&& call);
    // Sends to the handlers on that object only.
    template <class T, class F>
    static bool Execute(SceneObject* object, F&& call);

    void Update(const FrameTime& time) override;

private:
    void Process(const TouchChange& change);
    void Reconcile(const TouchInput& input);
    void FitCanvases() const;
    // The canvases that take touches, the one asked first first, each with its graphics.
    struct RaycastCanvas {
        Canvas* canvas;
        std::vector<Graphic*> graphics;
    };
    std::vector<RaycastCanvas> RaycastCanvases() const;
    // Every UI hit at the point, topmost first; with `first`, only the topmost.
    static void RaycastUi(const std::vector<RaycastCanvas>& canvases, glm::vec2 position,
                          std::vector<RaycastResult>& out, bool first = false);
    void RaycastWorld(const std::vector<SceneCamera*>& cameras, glm::vec2 position,
                      std::vector<RaycastResult>& out) const;
    std::vector<SceneCamera*> Cameras() const;
    void UpdateEnter(PointerEventData& data, SceneObject* target);
    void UpdatePressedCollider(PointerEventData& data);

    Runtime& _runtime;
    Window* _window;
    glm::ivec2 _screenSize;
    bool _enabled = true;
    std::map<TouchId, PointerEventData> _pointers;
    std::map<TouchId, Handle<SceneObject>> _pressedColliders;
    std::map<TouchId, Handle<SceneObject>> _overColliders;
    Handle<SceneObject> _selected;
    PointerEventData _hover;
    Handle<SceneObject> _hoverCollider;
    ListenerId _scrollListener = 0;
    size_t _changesSeen = 0;
    std::set<TouchId> _fromWindow;  // pointers that the window's touches hold down
    std::set<TouchId> _ignored;     // down when the system was switched off
    uint64_t _inputFrame = 0;
    glm::vec2 _lastMouse{0};
    EventSystem* _previous;
};

}  // namespace engine

#include "engine/scene/scene_object.hpp"

namespace engine {

template <class T>
SceneObject* EventSystem::FindHandler(SceneObject* object) {
    for (SceneObject* o = object; o; o = o->Parent())
        for (auto& component : o->Components())
            if (component->IsActiveAndEnabled() && dynamic_cast<T*>(component.Raw())) return o;
    return nullptr;
}

template <class T, class F>
bool EventSystem::Execute(SceneObject* object, F&& call) {
    if (!object) return false;
    Ref<SceneObject> keep(object);
    std::vector<Ref<Component>> components = object->Components();
    bool any = false;
    for (auto& component : components)
        if (component->IsActiveAndEnabled())
            if (auto* handler = dynamic_cast<T*>(component.Raw())) {
                call(*handler);
                any = true;
            }
    return any;
}

template <class T, class F>
SceneObject* EventSystem::ExecuteHierarchy(SceneObject* object, F&& call) {
    SceneObject* target = FindHandler<T>(object);
    if (target) Execute<T>(target, call);
    return target;
}

}  // namespace engine
