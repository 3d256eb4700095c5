/*
 * Turns window touches, wheel movement and direct calls such as Press or Tap into handler calls on
 * scene objects. Update feeds the window's touch changes to Process, and Reconcile then makes up
 * for changes that were missed. Process keeps one PointerEventData per finger from press to lift
 * and asks Raycast what lies under it, with UI graphics ahead of colliders. Objects hit through a
 * collider also get PressReceiver calls, tracked in maps of their own beside the pointers. Each
 * raycast first fits the canvases and updates their layout, so hits are tested against current
 * rectangles.
 */
#include "engine/ui/event_system.hpp"

#include "engine/core/stable_sort.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene_render/render_system.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_mask.hpp"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace engine {
namespace {

// Holds the system that Current returns. Each constructor remembers the one before it and each
// destructor puts that one back, so systems that overlap must be destroyed in the reverse order of
// their creation.
EventSystem*& CurrentSystem() {
    static EventSystem* current = nullptr;
    return current;
}

// Window wheel lines to scroll pixels.
constexpr float PixelsPerScrollLine = 40;

// Without a scene manager there are no scenes to visit, and the callers simply end up with empty
// lists.
template <class F>
void EachScene(F&& call) {
    if (!SceneManager::Exists()) return;
    for (auto& scene : SceneManager::Current().LoadedScenes()) call(*scene);
}

// The solid colliders along each camera's ray through the point, nearest first for each camera.
template <class Physics>
void RaycastColliders(const Physics& physics, const std::vector<SceneCamera*>& cameras, glm::ivec2 screen,
                      glm::vec2 position, std::vector<RaycastResult>& out) {
    // Results are grouped by camera in the order given, so a far hit of the first camera comes
    // before a near hit of the second. Triggers and hits without a collider are left out, and each
    // camera sees only what its culling mask admits.
    for (SceneCamera* camera : cameras) {
        Ray3 ray = camera->ScreenPointToRay(position, screen);
        for (const RaycastHit& hit : physics.Raycast(ray, 1e9f, camera->cullingMask)) {
            if (!hit.collider || hit.collider->IsTrigger()) continue;
            out.push_back(
                {Handle<SceneObject>(&hit.collider->Owner()), nullptr, hit.collider, hit.point, hit.distance});
        }
    }
}

}  // namespace

EventSystem::EventSystem(Runtime& runtime, Window* window, glm::ivec2 screenSize)
    : _runtime(runtime), _window(window), _screenSize(screenSize), _previous(CurrentSystem()) {
    CurrentSystem() = this;
    _runtime.AddSystem(*this, SystemOrder);
    // A wheel event carries lines but no position, so it is applied where the mouse was last seen.
    // Two lines scroll by 80 pixels.
    if (_window)
        _scrollListener = _window->Scrolled.Add([this](glm::vec2 lines) {
            if (_enabled) Scroll(_lastMouse, lines * PixelsPerScrollLine);
        });
}

EventSystem::~EventSystem() {
    // The listener captured this system, so it has to be gone before the system is.
    if (_window) _window->Scrolled.Remove(_scrollListener);
    _runtime.RemoveSystem(*this);
    CurrentSystem() = _previous;
}

EventSystem& EventSystem::Current() {
    if (!CurrentSystem()) throw std::logic_error("no engine::EventSystem exists");
    return *CurrentSystem();
}

bool EventSystem::Exists() noexcept { return CurrentSystem() != nullptr; }

// The window's size is read afresh on each call, so a resize is picked up by the next raycast. The
// size given to the constructor counts only when there is no window.
glm::ivec2 EventSystem::ScreenSize() const { return _window ? _window->Size() : _screenSize; }

void EventSystem::SetEnabled(bool enabled) {
    if (enabled == _enabled) return;
    _enabled = enabled;
    if (!enabled) {
        // Fingers down now are left alone until lifted, even when switched on again.
        if (_window)
            for (const Touch& touch : _window->Touches().Touches()) _ignored.insert(touch.id);
        _fromWindow.clear();
        // Cancel erases from _pointers, so the ids are gathered first and the map is not walked
        // while it shrinks. Pressed objects still get their OnPointerUp this way, but no click.
        std::vector<TouchId> ids;
        for (auto& [id, data] : _pointers) ids.push_back(id);
        for (TouchId id : ids) Cancel(id);
    }
}

// Without a window nothing is polled, and pointers come only from direct calls such as Press and
// Release.
void EventSystem::Update(const FrameTime&) {
    if (!_window) return;
    const TouchInput& input = _window->Touches();
    const auto& changes = input.Changes();
    // Update can run more than once for one input frame, so it counts the changes already handled.
    // With three seen and five present only the last two are new; a new input frame starts the
    // count at zero.
    if (input.InputFrame() != _inputFrame) {  // a new input frame began
        _inputFrame = input.InputFrame();
        _changesSeen = 0;
    }
    if (!_enabled) {
        // Changes that arrive while switched off count as seen, so they are not replayed later,
        // and their fingers join the ignored ones until lifted.
        _changesSeen = changes.size();
        for (const Touch& touch : input.Touches()) _ignored.insert(touch.id);
        return;
    }
    // Copied out, because the handlers called by Process run in the middle of this loop and the
    // loop should not depend on the input's own list.
    std::vector<TouchChange> fresh(changes.begin() + ptrdiff_t(_changesSeen), changes.end());
    _changesSeen = changes.size();
    float height = float(_window->Size().y);
    for (TouchChange change : fresh) {
        if (_ignored.contains(change.id)) continue;
        change.position = TouchInput::ToBottomLeft(change.position, height);
        // Noted before Process runs, so that Reconcile does not start the same touch a second
        // time.
        if (change.phase == TouchPhase::Began) _fromWindow.insert(change.id);
        Process(change);
        if (change.phase == TouchPhase::Ended || change.phase == TouchPhase::Cancelled) _fromWindow.erase(change.id);
    }
    Reconcile(input);
}

void EventSystem::Reconcile(const TouchInput& input) {
    // Changes can be cleared before this frame sees them (a new input frame started between a
    // press and the frame): the list of touches still tells what is down and where.
    float height = float(_window->Size().y);
    auto live = [](const Touch& t) { return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Cancelled; };
    // An ignored finger is forgotten once it is lifted or no longer listed, so the same id can be
    // used for a new touch.
    std::erase_if(_ignored, [&](TouchId id) {
        const Touch* touch = input.Find(id);
        return !touch || !live(*touch);
    });
    for (const Touch& touch : input.Touches()) {
        if (!live(touch) || _ignored.contains(touch.id)) continue;
        glm::vec2 at = TouchInput::ToBottomLeft(touch.position, height);
        // A touch that is down but was never begun here is begun at its start position and then
        // moved to where it is now. A finger that went from (100, 100) to (100, 140) unseen thus
        // counts its 40 pixels towards the drag threshold.
        if (!_fromWindow.contains(touch.id)) {
            _fromWindow.insert(touch.id);
            Process({touch.id, TouchPhase::Began, TouchInput::ToBottomLeft(touch.startPosition, height)});
        }
        // Looked up after the Began above, whose handlers may have cancelled the pointer.
        // Comparing positions keeps a resting finger from producing moves.
        auto found = _pointers.find(touch.id);
        if (found != _pointers.end() && found->second.position != at) Process({touch.id, TouchPhase::Moved, at});
    }
    // Gathered first, since the loop below erases from _fromWindow and runs handlers. Touches
    // started by Press are not in that set, so Reconcile does not lift them.
    std::vector<TouchId> gone;
    for (TouchId id : _fromWindow) {
        const Touch* touch = input.Find(id);
        if (!touch || !live(*touch)) gone.push_back(id);
    }
    for (TouchId id : gone) {
        _fromWindow.erase(id);
        auto found = _pointers.find(id);
        if (found == _pointers.end()) continue;
        const Touch* touch = input.Find(id);
        // When the input no longer lists the touch, its last known position is used and it counts
        // as lifted, not cancelled, so it can still click.
        glm::vec2 at = touch ? TouchInput::ToBottomLeft(touch->position, height) : found->second.position;
        bool cancelled = touch && touch->phase == TouchPhase::Cancelled;
        Process({id, cancelled ? TouchPhase::Cancelled : TouchPhase::Ended, at});
    }
}

void EventSystem::Press(TouchId id, glm::vec2 position) { Process({id, TouchPhase::Began, position}); }
void EventSystem::Move(TouchId id, glm::vec2 position) { Process({id, TouchPhase::Moved, position}); }
void EventSystem::Release(TouchId id, glm::vec2 position) { Process({id, TouchPhase::Ended, position}); }
// Ends a touch where it last was: the pressed object gets its up call but neither a click nor a
// drop follows. An id that is not down is ignored.
void EventSystem::Cancel(TouchId id) {
    auto found = _pointers.find(id);
    if (found == _pointers.end()) return;
    Process({id, TouchPhase::Cancelled, found->second.position});
}

// With no move between the two the pointer cannot become a drag, so the press stays eligible for a
// click.
void EventSystem::Tap(glm::vec2 position, TouchId id) {
    Press(id, position);
    Release(id, position);
}

// Uses event data of its own, so scrolling leaves pressed pointers, hover and selection as they
// are.
void EventSystem::Scroll(glm::vec2 position, glm::vec2 delta) {
    PointerEventData data;
    data.position = position;
    data.scrollDelta = delta;
    data.current = Raycast(position);
    ExecuteHierarchy<ScrollHandler>(data.current.object.TryGet(), [&](ScrollHandler& h) { h.OnScroll(data); });
}

void EventSystem::Hover(glm::vec2 position) {
    if (_pointers.contains(MouseTouchId)) return;  // a pressed mouse moves by Move
    _lastMouse = position;
    _hover.pointerId = MouseTouchId;
    _hover.delta = position - _hover.position;
    _hover.position = position;
    _hover.current = Raycast(position);
    UpdateEnter(_hover, _hover.current.object.TryGet());
    // A graphic over the collider leaves the hit without a collider, so moving the mouse onto UI
    // counts as leaving the collider behind it.
    SceneObject* now = _hover.current.collider ? _hover.current.object.TryGet() : nullptr;
    SceneObject* over = _hoverCollider.TryGet();
    if (over != now) {
        if (over) Execute<PressReceiver>(over, [](PressReceiver& r) { r.OnPressExit(); });
        _hoverCollider = Handle<SceneObject>(now);
        if (now) Execute<PressReceiver>(now, [](PressReceiver& r) { r.OnPressEnter(); });
    }
    if (now) Execute<PressReceiver>(now, [](PressReceiver& r) { r.OnPressOver(); });
}

void EventSystem::SetSelected(SceneObject* object) {
    SceneObject* old = _selected.TryGet();
    if (old == object) return;
    // Stored before any handler runs, so a handler that asks for the selection, or changes it,
    // works on the new state.
    _selected = Handle<SceneObject>(object);
    if (old) Execute<DeselectHandler>(old, [](DeselectHandler& h) { h.OnDeselect(); });
    // Checked again because OnDeselect may have selected something else, in which case this object
    // must not be told that it is selected.
    if (object && _selected.TryGet() == object) Execute<SelectHandler>(object, [](SelectHandler& h) { h.OnSelect(); });
}

// Tells the old object of the exit before the new one of the entry, and does nothing while the
// pointer stays on the same object. A null target gives only the exit, which is how Process ends a
// touch.
void EventSystem::UpdateEnter(PointerEventData& data, SceneObject* target) {
    SceneObject* old = data.pointerEnter.TryGet();
    if (old == target) return;
    data.pointerEnter = Handle<SceneObject>(target);
    if (old) ExecuteHierarchy<PointerExitHandler>(old, [&](PointerExitHandler& h) { h.OnPointerExit(data); });
    if (target) ExecuteHierarchy<PointerEnterHandler>(target, [&](PointerEnterHandler& h) { h.OnPointerEnter(data); });
}

// Applies only to pointers whose press landed on a collider. Enter, over and exit follow whatever
// collider is under the pointer now, while the drag call goes to the one first pressed, even after
// the pointer has left it.
void EventSystem::UpdatePressedCollider(PointerEventData& data) {
    auto pressed = _pressedColliders.find(data.pointerId);
    if (pressed == _pressedColliders.end()) return;
    SceneObject* collider = pressed->second.TryGet();
    SceneObject* now = data.current.collider ? data.current.object.TryGet() : nullptr;
    SceneObject* over = _overColliders[data.pointerId].TryGet();
    if (over != now) {
        if (over) Execute<PressReceiver>(over, [](PressReceiver& r) { r.OnPressExit(); });
        _overColliders[data.pointerId] = Handle<SceneObject>(now);
        if (now) Execute<PressReceiver>(now, [](PressReceiver& r) { r.OnPressEnter(); });
    }
    if (now) Execute<PressReceiver>(now, [](PressReceiver& r) { r.OnPressOver(); });
    if (collider) Execute<PressReceiver>(collider, [](PressReceiver& r) { r.OnPressDrag(); });
}

void EventSystem::Process(const TouchChange& change) {
    if (change.id == MouseTouchId) _lastMouse = change.position;
    switch (change.phase) {
        case TouchPhase::Began: {
            // A second Began for an id still down closes the old press first, so its object gets
            // an up call before the new data replaces the old.
            if (_pointers.contains(change.id)) Cancel(change.id);
            PointerEventData& data = _pointers[change.id];
            data.pointerId = change.id;
            data.position = data.pressPosition = change.position;
            data.eligibleForClick = true;
            data.current = data.press = Raycast(change.position);
            SceneObject* target = data.current.object.TryGet();
            UpdateEnter(data, target);
            SceneObject* drag = FindHandler<DragHandler>(target);
            data.pointerDrag = Handle<SceneObject>(drag);
            if (drag)
                Execute<InitializePotentialDragHandler>(
                    drag, [&](InitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
            SceneObject* pressed =
                ExecuteHierarchy<PointerDownHandler>(target, [&](PointerDownHandler& h) { h.OnPointerDown(data); });
            // The object that takes the down call owns the press. If none takes it, the object
            // that would take the click does, so one that handles clicks alone can still be
            // clicked.
            if (!pressed) pressed = FindHandler<PointerClickHandler>(target);
            data.pointerPress = Handle<SceneObject>(pressed);
            // A press where no select handler is found passes null, which clears the selection.
            SetSelected(FindHandler<SelectHandler>(target));
            if (data.current.collider && target) {
                _pressedColliders[change.id] = Handle<SceneObject>(target);
                _overColliders[change.id] = Handle<SceneObject>(target);
                Execute<PressReceiver>(target, [](PressReceiver& r) {
                    r.OnPressEnter();
                    r.OnPressDown();
                });
            }
            break;
        }
        case TouchPhase::Moved:
        case TouchPhase::Stationary: {
            auto found = _pointers.find(change.id);
            if (found == _pointers.end()) return;
            PointerEventData& data = found->second;
            data.delta = change.position - data.position;
            data.position = change.position;
            // A touch that has not moved stops here and costs no raycast, though its delta is now
            // zero.
            if (change.phase == TouchPhase::Stationary || data.delta == glm::vec2(0)) return;
            data.current = Raycast(change.position);
            UpdateEnter(data, data.current.object.TryGet());
            if (SceneObject* drag = data.pointerDrag.TryGet()) {
                // Measured from the press and not from the last move, so slow movement adds up.
                // With a threshold of 10, a press at (100, 100) becomes a drag on reaching (106,
                // 108). From then on the touch cannot click, even if it returns.
                if (!data.dragging && glm::length(data.position - data.pressPosition) >= dragThreshold) {
                    data.dragging = true;
                    data.eligibleForClick = false;
                    Execute<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.OnBeginDrag(data); });
                    SceneObject* pressed = data.pointerPress.TryGet();
                    // When the drag belongs to another object than the press, the pressed one is
                    // let go now. Resetting the handle keeps it from getting a second up call when
                    // the finger lifts.
                    if (pressed && pressed != drag) {
                        Execute<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
                        data.pointerPress.Reset();
                    }
                }
                // The handle is asked again because OnBeginDrag may have changed it. The move that
                // starts a drag also delivers the first OnDrag.
                if (data.dragging && data.pointerDrag)
                    Execute<DragHandler>(drag, [&](DragHandler& h) { h.OnDrag(data); });
            }
            UpdatePressedCollider(data);
            break;
        }
        case TouchPhase::Ended:
        case TouchPhase::Cancelled: {
            auto found = _pointers.find(change.id);
            if (found == _pointers.end()) return;
            // Copied and erased before the handlers run, so they find the pointer already gone,
            // and pressing the same id again from a handler starts anew.
            PointerEventData data = found->second;
            _pointers.erase(found);
            bool ended = change.phase == TouchPhase::Ended;
            // A cancelled touch keeps its last position and hit, since its end says nothing about
            // where the finger went.
            if (ended) {
                data.delta = change.position - data.position;
                data.position = change.position;
                data.current = Raycast(change.position);
            }
            SceneObject* pressed = data.pointerPress.TryGet();
            if (pressed) Execute<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
            // A click needs a lift, no drag since the press, and a release over something whose
            // click handler is the pressed object. Sliding off a button and lifting there gives
            // only the up call.
            if (ended && pressed && data.eligibleForClick &&
                FindHandler<PointerClickHandler>(data.current.object.TryGet()) == pressed)
                Execute<PointerClickHandler>(pressed, [&](PointerClickHandler& h) { h.OnPointerClick(data); });
            if (data.dragging) {
                // The drop comes before the end of the drag, so the receiver acts while the
                // dragged object still considers itself dragged. A cancelled drag ends without a
                // drop.
                if (ended)
                    ExecuteHierarchy<DropHandler>(data.current.object.TryGet(),
                                                  [&](DropHandler& h) { h.OnDrop(data); });
                if (SceneObject* drag = data.pointerDrag.TryGet())
                    Execute<EndDragHandler>(drag, [&](EndDragHandler& h) { h.OnEndDrag(data); });
            }
            UpdateEnter(data, nullptr);
            auto collider = _pressedColliders.find(change.id);
            if (collider != _pressedColliders.end()) {
                SceneObject* object = collider->second.TryGet();
                SceneObject* under = data.current.collider ? data.current.object.TryGet() : nullptr;
                if (object) {
                    // The pressed collider hears of the lift wherever it happens, but of a button
                    // press only when a real lift lands on it. The exit goes last, to the collider
                    // the pointer was over.
                    Execute<PressReceiver>(object, [](PressReceiver& r) { r.OnPressUp(); });
                    if (ended && under == object)
                        Execute<PressReceiver>(object, [](PressReceiver& r) { r.OnPressUpAsButton(); });
                }
                if (SceneObject* over = _overColliders[change.id].TryGet())
                    Execute<PressReceiver>(over, [](PressReceiver& r) { r.OnPressExit(); });
                _pressedColliders.erase(change.id);
                _overColliders.erase(change.id);
            }
            break;
        }
    }
}

void EventSystem::FitCanvases() const {
    glm::ivec2 screen = ScreenSize();
    EachScene([&](Scene& scene) {
        // Canvases in camera mode are fitted on each call, others only when they ask for it at
        // this screen size. Layout is updated in both cases, because marking it dirty does not
        // itself move the rectangles that hits are tested against.
        for (Canvas* canvas : scene.FindObjectsOfType<Canvas>())
            if (canvas->mode == CanvasMode::Camera || canvas->NeedsFit(screen)) {
                canvas->Fit(screen);
                canvas->UpdateLayout();
            } else {
                canvas->UpdateLayout();
            }
    });
}

std::vector<EventSystem::RaycastCanvas> EventSystem::RaycastCanvases() const {
    std::vector<Canvas*> canvases;
    EachScene([&](Scene& scene) {
        // Nested canvases are not listed on their own, as their graphics are gathered with those
        // of the canvas around them.
        for (Canvas* canvas : scene.FindObjectsOfType<Canvas>())
            if (canvas->IsActiveAndEnabled() && !canvas->IsNested()) canvases.push_back(canvas);
    });
    // Overlay canvases, and those without a camera, lie over the ones drawn by a camera, so they
    // are asked first whatever their sort order.
    auto rank = [](const Canvas* c) { return c->mode == CanvasMode::Overlay || !c->camera ? 0 : 1; };
    // Of canvases sorted alike the later in the tree is drawn on top, so it is asked first.
    std::reverse(canvases.begin(), canvases.end());
    // The sort must be stable to keep the reversed order among equals. Canvases A, B and C with
    // orders 1, 0 and 1 are reversed to C, B, A and sorted to C, A, B.
    StableSort(canvases, [&](const Canvas* a, const Canvas* b) {
        if (rank(a) != rank(b)) return rank(a) < rank(b);
        if (a->sort.layer != b->sort.layer) return a->sort.layer > b->sort.layer;
        return a->sort.order > b->sort.order;
    });
    std::vector<RaycastCanvas> asked;
    asked.reserve(canvases.size());
    for (Canvas* canvas : canvases) {
        // Within a canvas the later graphic is drawn over the earlier, so it is asked first.
        auto graphics = canvas->Owner().GetComponentsInChildren<Graphic>();
        std::reverse(graphics.begin(), graphics.end());
        asked.push_back({canvas, std::move(graphics)});
    }
    return asked;
}

// Appends hits from the topmost down, or just the topmost when first is set. A graphic counts only
// if it is hit itself, the masks over it reveal the point and the groups around it let touches in.
void EventSystem::RaycastUi(const std::vector<RaycastCanvas>& canvases, glm::vec2 position,
                            std::vector<RaycastResult>& out, bool first) {
    for (const auto& [canvas, graphics] : canvases) {
        glm::vec3 world = canvas->ScreenToWorld(position);
        for (Graphic* graphic : graphics) {
            if (!graphic->raycastTarget || !graphic->IsActiveAndEnabled()) continue;
            SceneObject& object = graphic->Owner();
            if (!graphic->HitTest(world) || !RectMask::Reveals(object, glm::vec2(world)) ||
                !CanvasGroup::AllowsRaycasts(object))
                continue;
            out.push_back({Handle<SceneObject>(&object), graphic, nullptr, world, 0});
            if (first) return;
        }
    }
}

std::vector<SceneCamera*> EventSystem::Cameras() const {
    std::vector<SceneCamera*> cameras;
    EachScene([&](Scene& scene) {
        // Cameras with a target are left out, since screen positions do not apply to a picture
        // drawn elsewhere. Of the rest the one with the greater depth is asked first.
        for (SceneCamera* camera : scene.FindObjectsOfType<SceneCamera>())
            if (camera->IsActiveAndEnabled() && !camera->target) cameras.push_back(camera);
    });
    StableSort(cameras, [](const SceneCamera* a, const SceneCamera* b) { return a->depth > b->depth; });
    return cameras;
}

void EventSystem::RaycastWorld(const std::vector<SceneCamera*>& cameras, glm::vec2 position,
                               std::vector<RaycastResult>& out) const {
    if (!PhysicsWorld::Exists()) return;
    RaycastColliders(PhysicsWorld::Current(), cameras, ScreenSize(), position, out);
}

std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 position) const {
    FitCanvases();
    std::vector<RaycastResult> results;
    // UI is added before the world, so the first result is the topmost one, which Raycast relies
    // on.
    RaycastUi(RaycastCanvases(), position, results);
    RaycastWorld(Cameras(), position, results);
    return results;
}

// Gives one result per position in the same order, left at its defaults where nothing is hit. It
// calls no handlers, so the lists gathered up front stay valid for all the points.
std::vector<RaycastResult> EventSystem::RaycastEach(std::span<const glm::vec2> positions) const {
    FitCanvases();
    // What stands still from point to point is found once: the graphics that may take a touch, each
    // with the box outside which it cannot and the masks over it, the cameras and the colliders. Each point then
    // asks only the graphics whose box holds it, the same questions RaycastUi asks.
    struct Candidate {
        Graphic* graphic;
        // Smallest x and y, then largest x and y, on the plane of the canvas.
        glm::vec4 box;
        std::vector<glm::vec4> masks;
    };
    struct Asked {
        std::vector<glm::vec3> world;  // each position on the canvas's plane
        std::vector<Candidate> candidates;
    };
    std::vector<Asked> canvases;
    for (const auto& [canvas, graphics] : RaycastCanvases()) {
        Asked& asked = canvases.emplace_back();
        asked.world.reserve(positions.size());
        // The largest coordinate, by absolute value, of any point on this canvas: points (-300,
        // 200) and (150, -500) give 500.
        float reach = 0;
        for (glm::vec2 position : positions) {
            glm::vec3 world = asked.world.emplace_back(canvas->ScreenToWorld(position));
            reach = std::max({reach, std::abs(world.x), std::abs(world.y)});
        }
        // Without positions there is no first point to take z from below. That one z stands for
        // all points of the canvas, so they have to share it.
        if (positions.empty()) continue;
        float z = asked.world.front().z;
        for (Graphic* graphic : graphics) {
            if (!graphic->raycastTarget || !graphic->IsActiveAndEnabled()) continue;
            SceneObject& object = graphic->Owner();
            if (!CanvasGroup::AllowsRaycasts(object)) continue;
            asked.candidates.push_back({graphic, graphic->Rect().PlaneBounds(z, reach), RectMask::RectsOver(object)});
        }
    }
    auto cameras = Cameras();
    std::optional<PhysicsWorld::StillQueries> physics;
    if (PhysicsWorld::Exists()) physics.emplace(PhysicsWorld::Current());

    std::vector<RaycastResult> topmost;
    topmost.reserve(positions.size());
    std::vector<RaycastResult> hits;
    for (size_t i = 0; i < positions.size(); ++i) {
        RaycastResult found;
        for (const Asked& asked : canvases) {
            glm::vec3 world = asked.world[i];
            for (const Candidate& candidate : asked.candidates) {
                const glm::vec4& box = candidate.box;
                // Points on the edge of the box go on to the full test, so the box may be too
                // large but must not be too small.
                if (world.x < box.x || world.y < box.y || world.x > box.z || world.y > box.w) continue;
                if (!candidate.graphic->HitTest(world) || !RectMask::Reveals(candidate.masks, glm::vec2(world)))
                    continue;
                found = {Handle<SceneObject>(&candidate.graphic->Owner()), candidate.graphic, nullptr, world, 0};
                break;
            }
            if (found.graphic) break;
        }
        // UI lies over the world: the world is asked only where no UI answers.
        if (!found.graphic && physics) {
            hits.clear();
            RaycastColliders(*physics, cameras, ScreenSize(), positions[i], hits);
            // The first hit belongs to the foremost camera that hits anything, even if a camera
            // behind it has a nearer one.
            if (!hits.empty()) found = hits.front();
        }
        topmost.push_back(std::move(found));
    }
    return topmost;
}

// Collects all hits and keeps the first. An empty result has neither graphic nor collider, and
// callers read that as nothing under the pointer.
RaycastResult EventSystem::Raycast(glm::vec2 position) const {
    auto all = RaycastAll(position);
    return all.empty() ? RaycastResult{} : all.front();
}

}  // namespace engine
