#pragma once
// Small tools that scenes and games share, each independent of the others: a spinner of UI dots,
// a camera that keeps its reference width or height on any screen, objects kept only on chosen
// mobile platforms, a frame-rate label, animation events as a keyed event, a pool of particle
// copies played at points, and a real-time counter that stops while the app is paused.

#include "engine/animator/animator.hpp"
#include "engine/core/event.hpp"
#include "engine/scene/component.hpp"
#include "engine/tasks/task.hpp"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class ParticleSystem;
class SceneCamera;
class SceneObject;
class TypeRegistry;
class UiImage;
class UiText;
template <class T>
class FieldTable;
}  // namespace engine

namespace foundation {
class ApplicationPauseHandler;
}

namespace games::effects {

// Dots on a circle, the brightest and largest running round it.
class Spinner final : public engine::Component {
public:
    static void Fields(engine::FieldTable<Spinner>& t);

    std::vector<engine::Handle<engine::UiImage>> segments;
    float radius = 90;
    // Degrees a second; a negative speed turns the other way.
    float rotationSpeed = 40;
    glm::vec4 color{1};

    float Angle() const noexcept { return _angle; }
    // Scales and colours the dots for the current angle.
    void Apply();

protected:
    void OnCreated() override;
    void Update(const engine::FrameTime& time) override;

private:
    float _deltaAngle = 0;
    float _angle = 0;
};

// Sets the camera on its object from the screen's aspect: with `widthMatch` 1 the visible width
// stays that of `referenceAspect` at `referenceSize`, with 0 the height does.
class CameraSizeModifier final : public engine::Component {
public:
    static void Fields(engine::FieldTable<CameraSizeModifier>& t);

    float referenceAspect = 1;
    float referenceSize = 0.25f;
    // The vertical field of view of a perspective camera; our cameras are orthographic.
    float referenceFov = 30;
    float widthMatch = 1;

    // Recomputes the camera at once, for the screen the render system draws to.
    void UpdateSize();
    // The same for a screen of this many pixels.
    void UpdateSize(glm::ivec2 screenPixels);
    float CurrentAspect() const noexcept { return _currentAspect; }

protected:
    void OnCreated() override;

private:
    float _currentAspect = 1;
};

// Keeps its object only on the mobile platforms marked; elsewhere it is deactivated at creation.
class PlatformDependent final : public engine::Component {
public:
    static void Fields(engine::FieldTable<PlatformDependent>& t);
    bool android = true;
    bool ios = true;

protected:
    void OnCreated() override;
};

// Shows the frame rate averaged over the last `framesCount` frames, as a whole number.
class FpsView final : public engine::Component {
public:
    static void Fields(engine::FieldTable<FpsView>& t);
    engine::Handle<engine::UiText> text;
    int framesCount = 3;

    // Records one frame of `seconds` and shows the average.
    void Record(float seconds);
    int Shown() const noexcept { return _shown; }

protected:
    void OnCreated() override;
    void Update(const engine::FrameTime& time) override;

private:
    std::vector<float> _deltaTimes;
    int _shown = 0;
};

// Animation clips call `CatchEvent` from their events; listeners hear the key.
class AnimatorControllerEventHandler final : public engine::Component, public engine::IAnimationEventReceiver {
public:
    static void Fields(engine::FieldTable<AnimatorControllerEventHandler>& t) {}
    engine::Event<std::string> EventCatched;
    void CatchEvent(const std::string& eventKey);
    bool OnAnimationEvent(const std::string& method, const std::string& argument) override;
};

// Copies of one particle system, played at points and put away when their cycle has run.
class ParticlesPlayer final {
public:
    // Makes a holder named like the origin under `parent` with `startCount` inactive copies. The
    // registry knows the types of the origin's components (null: the global one).
    ParticlesPlayer(engine::ParticleSystem& origin, int startCount, engine::SceneObject* parent,
                    const engine::TypeRegistry* registry = nullptr);
    ~ParticlesPlayer();
    ParticlesPlayer(const ParticlesPlayer&) = delete;
    ParticlesPlayer& operator=(const ParticlesPlayer&) = delete;

    // Plays a free copy (a new one when all are busy) at the point; it goes away after the
    // system's duration of game time.
    void PlayParticlesAtPos(glm::vec2 position);
    // Stops and hides every copy and ends every timer.
    void HideAll();

    size_t Copies() const noexcept { return _usedParticles.size(); }

private:
    engine::ParticleSystem& MakeCopy();

    engine::Handle<engine::ParticleSystem> _origin;
    const engine::TypeRegistry* _registry;
    engine::Handle<engine::SceneObject> _container;
    std::vector<engine::Handle<engine::ParticleSystem>> _usedParticles;
    std::vector<engine::Task<>> _activeTimers;
};

// Counts real seconds while started and not paused; the app's pause pauses it and the app's resume
// resumes it.
class TimeTracker final {
public:
    TimeTracker();
    ~TimeTracker();
    TimeTracker(const TimeTracker&) = delete;
    TimeTracker& operator=(const TimeTracker&) = delete;

    float Time() const noexcept { return _state->time; }
    bool IsPaused() const noexcept { return _state->isPaused; }
    // From zero; nothing when already started.
    void Start();
    void Pause() { _state->isPaused = true; }
    void Resume() { _state->isPaused = false; }
    // Counts again from zero; starts when not started.
    void Reset();
    // Stops counting and leaves the app's pause. It stays started: Start does nothing, Reset counts again.
    void Dispose();

private:
    struct State {
        float time = 0;
        bool isPaused = false;
        bool isStarted = false;
    };
    void StartRoutine();
    void StopRoutine();
    static engine::Task<> Count(std::shared_ptr<State> state);

    std::shared_ptr<State> _state = std::make_shared<State>();
    std::unique_ptr<foundation::ApplicationPauseHandler> _pauseHandler;
    engine::Task<> _trackerRoutine;
};

}  // namespace games::effects
