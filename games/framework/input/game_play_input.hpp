#pragma once
// Gameplay input: every game receives its touches through one IGamePlayInput of its scene. It
// follows one finger at a time, casts a ray from the game camera through that finger into the
// physics world, and raises FingerDown, Drag, Click and FingerUp: for one touch always in that
// order, Click (when the press was short) just before FingerUp in the same frame.
//
// GamePlayInput reads the window's touch list once a frame; AutoTestGamePlayInput reads nothing
// and raises the same events when code drives its simulated pointer.

#include "engine/core/event.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/window/touch_input.hpp"

#include <functional>
#include <optional>
#include <set>

namespace games {

// The nearest collider along the ray; empty when nothing was hit.
struct GameRaycastHit {
    engine::Handle<engine::SceneObject> Object;
    glm::vec3 Point{0};
    glm::vec3 Normal{0};
    float Distance = 0;
    bool HasObject() const { return Object.IsAlive(); }
};

// The collider under the ray's point in the plane; empty when none.
struct GameRaycastHit2D {
    engine::Handle<engine::Collider> Collider;
    engine::Handle<engine::SceneObject> Object;
    glm::vec2 Point{0};
    bool HasObject() const { return Object.IsAlive(); }
};

// A pointer driven by code; positions are screen pixels from the bottom left.
class IMouseSimulationInput {
public:
    virtual ~IMouseSimulationInput() = default;
    virtual void GetMouseButtonDown(glm::vec2 mousePosition) = 0;
    // One call a step while the pointer is held.
    virtual void GetMouseButton(glm::vec2 mousePosition) = 0;
    virtual void GetMouseButtonUp(glm::vec2 mousePosition) = 0;
};

class IGamePlayInput : public IMouseSimulationInput {
public:
    using FingerDelegate = engine::Event<GameRaycastHit, GameRaycastHit2D, engine::Ray3>;
    // The first argument is the distance moved in world units, measured in the plane z = 0.
    using DragDelegate = engine::Event<float, GameRaycastHit, GameRaycastHit2D, engine::Ray3>;

    // While locked, per-frame processing does nothing.
    virtual bool IsLock() const = 0;
    virtual void SetIsLock(bool isLock) = 0;
    // The active touch began on an object and has not ended.
    virtual bool IsHold() const = 0;
    // Longest press, in seconds of game time, that still counts as a click.
    virtual float ClickDelay() const = 0;
    virtual engine::SceneCamera* Camera() = 0;
    // A null camera keeps the one cached.
    virtual void SetCamera(engine::SceneCamera* camera) = 0;
    virtual engine::SceneObject* SelectedObject() const = 0;
    virtual engine::SceneObject* Selected2DObject() const = 0;

    virtual FingerDelegate& FingerDown() = 0;
    virtual FingerDelegate& Click() = 0;
    virtual FingerDelegate& FingerUp() = 0;
    virtual DragDelegate& Drag() = 0;

    // One frame of processing.
    virtual void Update() = 0;
    // Forgets the active touch without raising anything.
    virtual void ResetTouch() = 0;
};

// What the two inputs share: the cast, the drag measured in the plane z = 0, the release and the
// events.
class GamePlayInputBase : public IGamePlayInput {
public:
    static constexpr float DefaultClickDelay = 0.2f;

    bool IsLock() const override { return _isLock; }
    bool IsHold() const override { return _isHold; }
    float ClickDelay() const override { return _clickDelay; }
    engine::SceneCamera* Camera() override;
    void SetCamera(engine::SceneCamera* camera) override;
    engine::SceneObject* SelectedObject() const override { return _selectedObject.TryGet(); }
    engine::SceneObject* Selected2DObject() const override { return _selected2DObject.TryGet(); }
    FingerDelegate& FingerDown() override { return _fingerDown; }
    FingerDelegate& Click() override { return _click; }
    FingerDelegate& FingerUp() override { return _fingerUp; }
    DragDelegate& Drag() override { return _drag; }

    // The scene's main camera: the active one tagged "MainCamera", else the first active camera
    // that draws to the screen; null when there is none.
    static engine::SceneCamera* FindMainCamera();
    // Where a ray meets the plane z = 0 at a positive distance; none when parallel or behind.
    static std::optional<glm::vec3> IntersectGamePlane(const engine::Ray3& ray);

protected:
    struct Cast {
        GameRaycastHit hit;
        GameRaycastHit2D hit2D;
        engine::Ray3 ray{};
    };

    // The size of the screen positions are measured on, in pixels.
    virtual glm::ivec2 ScreenSize() const = 0;
    // Casts at a position in screen pixels from the bottom left; a hit selects its object.
    Cast CastAt(glm::vec2 screenPosition);
    Cast PressAt(glm::vec2 screenPosition, bool holdWhateverIsHit);
    void MoveTo(glm::vec2 screenPosition);
    // Ends the held pointer: Click when quick, FingerUp, then the selection is cleared.
    void ReleaseAt(glm::vec2 screenPosition);
    void ClearSelection();
    static double Now();

    float _clickDelay = DefaultClickDelay;
    bool _isLock = false;
    bool _isHold = false;
    double _pressTime = 0;
    engine::Ray3 _ray{};
    engine::Handle<engine::SceneCamera> _camera;
    engine::Handle<engine::SceneObject> _selectedObject;
    engine::Handle<engine::SceneObject> _selected2DObject;

private:
    FingerDelegate _fingerDown;
    FingerDelegate _click;
    FingerDelegate _fingerUp;
    DragDelegate _drag;
};

class GamePlayInput : public GamePlayInputBase {
public:
    // Extra taps within this many seconds of each other are counted together.
    static constexpr float DuplicationTapDelta = 5.0f;
    // This many extra taps while a touch holds an object take it over.
    static constexpr int MaxDuplicatedTapsCount = 3;

    // Touches come from the window's list; `screenSize` gives the size they are measured on.
    struct TouchSource {
        const engine::TouchInput* Touches = nullptr;
        std::function<glm::ivec2()> ScreenSize;
    };

    // Reads the touches of the event system's window, when there is one.
    GamePlayInput();
    GamePlayInput(engine::SceneCamera* camera, float clickDelay, bool isLock);

    void SetTouchSource(TouchSource source) { _source = std::move(source); }
    // Where its touches come from; empty: the event system's window.
    const TouchSource& GetTouchSource() const noexcept { return _source; }
    void SetIsLock(bool isLock) override;
    void Update() override;
    void ResetTouch() override;
    // Simulated pointers are the scripted input's.
    void GetMouseButtonDown(glm::vec2) override;
    void GetMouseButton(glm::vec2) override;
    void GetMouseButtonUp(glm::vec2) override;

    // The mouse-driven form of the processing; the per-frame update does not call it.
    void UpdateMouse(bool pressed, bool held, bool released, glm::vec2 screenPosition);

protected:
    glm::ivec2 ScreenSize() const override;

private:
    void ProcessTouches(const std::vector<engine::Touch>& touches);
    void PressQuickTaps(const engine::TouchInput& input, const std::vector<engine::Touch>& touches);
    glm::vec2 ToScreen(const engine::Touch& touch) const;
    void FingerUpAt(const engine::Touch& touch);

    TouchSource _source;
    std::set<engine::TouchId> _ignoredFingersId;
    engine::TouchId _touchId = -1;
    int _duplicatedTapsCount = 0;
    double _lastDuplicatedTapTime = 0;
};

// Reads no touches: the events come from the simulated pointer only, in any frame and also
// while locked.
class AutoTestGamePlayInput final : public GamePlayInputBase {
public:
    explicit AutoTestGamePlayInput(std::function<glm::ivec2()> screenSize = {});

    engine::SceneCamera* Camera() override;
    void SetIsLock(bool isLock) override;
    void Update() override {}
    void ResetTouch() override;
    void GetMouseButtonDown(glm::vec2 mousePosition) override;
    void GetMouseButton(glm::vec2 mousePosition) override;
    void GetMouseButtonUp(glm::vec2 mousePosition) override;

protected:
    glm::ivec2 ScreenSize() const override;

private:
    std::function<glm::ivec2()> _screenSize;
};

}  // namespace games
