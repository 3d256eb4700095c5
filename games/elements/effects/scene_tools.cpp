/*
 * Gives scenes a set of helpers that share no state with each other. The components prepare
 * themselves in OnCreated, and the spinner and the frame-rate label then go on from Update. The
 * particle copies and the time counter run tasks that outlast the call that started them, so their
 * destructors cancel those tasks, and the tasks reach their data through handles or shared state,
 * not through the owner.
 */
#include "games/elements/effects/scene_tools.hpp"

#include "engine/data/field_table.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/scene_render/render_system.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "foundation/platform/platform_values.hpp"
#include "foundation/time_tracking/application_state.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace games::effects {

// --- spinner ---

void Spinner::Fields(engine::FieldTable<Spinner>& t) {
    t.Add("segments", &Spinner::segments);
    t.Add("radius", &Spinner::radius);
    t.Add("rotationSpeed", &Spinner::rotationSpeed);
    t.Add("color", &Spinner::color).AsColor();
}

void Spinner::OnCreated() {
    if (segments.empty()) return;
    // Eight segments stand 45 degrees apart, so index 2 sits at 90 degrees, straight above the
    // centre. A missing dot keeps its place on the circle empty.
    _deltaAngle = 360.0f / static_cast<float>(segments.size());
    for (size_t i = 0; i < segments.size(); ++i) {
        auto* dot = segments[i].TryGet();
        if (dot == nullptr) continue;
        float radians = _deltaAngle * static_cast<float>(i) * std::numbers::pi_v<float> / 180;
        dot->GetTransform().SetLocalPosition({radius * std::cos(radians), radius * std::sin(radians), 0});
    }
}

void Spinner::Apply() {
    float direction = rotationSpeed < 0 ? -1.0f : 1.0f;
    for (size_t i = 0; i < segments.size(); ++i) {
        auto* dot = segments[i].TryGet();
        if (dot == nullptr) continue;
        float a = std::abs(_angle) - _deltaAngle * static_cast<float>(i);
        // Wraps the difference into one turn, then into -180 to 180 below; the clamp absorbs
        // rounding at the ends.
        a = std::clamp(a - 360 * std::floor(a / 360), 0.0f, 360.0f);
        if (a > 180) a -= 360;
        // Turns the difference into a ramp from 0 to 1 that jumps back half a turn away from the
        // angle. Four dots at angle 0 with a positive speed get 0.5, 0.75, 0 and 0.25; a negative
        // speed mirrors the ramp.
        float t = std::clamp((direction * a + 180) / -360 + 1, 0.0f, 1.0f);
        dot->GetTransform().SetLocalScale(glm::vec3(1 + t));
        // The opacity runs from 0.2 to 1 and replaces the alpha of the chosen colour.
        dot->color = glm::vec4(glm::vec3(color), 0.8f * t + 0.2f);
    }
}

void Spinner::Update(const engine::FrameTime& time) {
    Apply();
    _angle += time.deltaTime * rotationSpeed;
    // A positive speed wraps past 360, so 370 becomes 10. A negative one counts down and starts
    // again from 360 once below zero, which also happens on its first step from 0.
    if (rotationSpeed >= 0)
        _angle = std::fmod(_angle, 360.0f);
    else if (_angle < 0)
        _angle = 360;
}

// --- camera size ---

void CameraSizeModifier::Fields(engine::FieldTable<CameraSizeModifier>& t) {
    t.Add("referenceAspect", &CameraSizeModifier::referenceAspect);
    t.Add("referenceSize", &CameraSizeModifier::referenceSize);
    t.Add("referenceFov", &CameraSizeModifier::referenceFov);
    t.Add("widthMatch", &CameraSizeModifier::widthMatch);
}

void CameraSizeModifier::OnCreated() { UpdateSize(); }

void CameraSizeModifier::UpdateSize() {
    auto* camera = GetComponent<engine::SceneCamera>();
    if (camera == nullptr) return;
    // A camera that draws into a target is fitted to that target, not to the screen.
    if (camera->target)
        UpdateSize(camera->target->Size());
    else if (engine::RenderSystem::Exists())
        UpdateSize(engine::RenderSystem::Current().ScreenSize());
}

void CameraSizeModifier::UpdateSize(glm::ivec2 screenPixels) {
    auto* camera = GetComponent<engine::SceneCamera>();
    // A screen without area would divide by zero; the camera and the last aspect stay as they
    // were.
    if (camera == nullptr || screenPixels.x <= 0 || screenPixels.y <= 0) return;
    _currentAspect = static_cast<float>(screenPixels.x) / static_cast<float>(screenPixels.y);
    // With a reference aspect of 1 and a size of 0.25, a 1000 by 2000 screen has aspect 0.5. A
    // width match of 1 gives factor 2 and size 0.5, so size times aspect is still 0.25; a match of
    // 0.5 gives factor 1.5.
    float factor = (referenceAspect / _currentAspect - 1) * std::clamp(widthMatch, 0.0f, 1.0f) + 1;
    camera->SetOrthographicSize(referenceSize * factor);
}

// --- platform ---

void PlatformDependent::Fields(engine::FieldTable<PlatformDependent>& t) {
    t.Add("android", &PlatformDependent::android);
    t.Add("ios", &PlatformDependent::ios);
}

void PlatformDependent::OnCreated() {
    using foundation::RuntimePlatform;
    RuntimePlatform platform = foundation::PlatformMappingUtils::Current();
    bool keep = (platform == RuntimePlatform::IPhonePlayer && ios) || (platform == RuntimePlatform::Android && android);
    if (!keep) Owner().SetActive(false);
}

// --- frame rate ---

void FpsView::Fields(engine::FieldTable<FpsView>& t) {
    t.Add("text", &FpsView::text);
    t.Add("framesCount", &FpsView::framesCount);
}

// At least one slot, as Record divides by the count. The slots start at zero, so with three of
// them the first frame at 60 a second shows 20.
void FpsView::OnCreated() { _deltaTimes.assign(static_cast<size_t>(std::max(framesCount, 1)), 0.0f); }

void FpsView::Record(float seconds) {
    if (_deltaTimes.empty()) OnCreated();
    if (seconds <= 0) return;
    std::shift_left(_deltaTimes.begin(), _deltaTimes.end(), 1);
    // The rates are averaged, not the times: 60, 60 and 30 show 50, though three frames in that
    // total time make 45 a second.
    _deltaTimes.back() = 1 / seconds;
    float sum = std::accumulate(_deltaTimes.begin(), _deltaTimes.end(), 0.0f);
    // Truncated, after allowing for the rounding of the frame times (1 / (1 / 30) is 29.99...).
    _shown = static_cast<int>(sum / static_cast<float>(_deltaTimes.size()) + 1e-3f);
    if (auto* label = text.TryGet()) label->SetText(std::to_string(_shown));
}

// Unscaled time keeps the figure independent of slowed or stopped game time.
void FpsView::Update(const engine::FrameTime& time) { Record(time.unscaledDeltaTime); }

// --- animation events ---

void AnimatorControllerEventHandler::CatchEvent(const std::string& eventKey) {
    if (EventCatched.Count() > 0) EventCatched.Raise(eventKey);
}

bool AnimatorControllerEventHandler::OnAnimationEvent(const std::string& method, const std::string& argument) {
    // The result tells whether the method name was recognised, not whether anyone listened.
    if (method != "CatchEvent") return false;
    CatchEvent(argument);
    return true;
}

// --- particles ---

namespace {

// Takes a handle because the copy may be destroyed during the delay.
engine::Task<> PutAwayAfter(engine::Handle<engine::ParticleSystem> copy, float seconds) {
    co_await engine::Delay(seconds);
    if (auto* live = copy.TryGet()) live->Owner().SetActive(false);
}

}  // namespace

ParticlesPlayer::ParticlesPlayer(engine::ParticleSystem& origin, int startCount, engine::SceneObject* parent,
                                 const engine::TypeRegistry* registry)
    : _origin(&origin), _registry(registry) {
    auto& container = origin.Owner().GetScene().CreateObject(origin.Owner().Name(), parent);
    _container = &container;
    for (int i = 0; i < startCount; ++i) MakeCopy().Owner().SetActive(false);
}

ParticlesPlayer::~ParticlesPlayer() {
    for (auto& timer : _activeTimers) timer.Cancel();
}

engine::ParticleSystem& ParticlesPlayer::MakeCopy() {
    auto& copy = engine::CloneSceneObject(_origin->Owner(), _container.TryGet(), _registry);
    copy.SetActive(false);
    auto* system = copy.GetComponent<engine::ParticleSystem>();
    _usedParticles.emplace_back(system);
    return *system;
}

void ParticlesPlayer::PlayParticlesAtPos(glm::vec2 position) {
    // An inactive copy counts as free; handles to destroyed copies stay in the list and are passed
    // over.
    auto free = std::ranges::find_if(_usedParticles, [](const engine::Handle<engine::ParticleSystem>& copy) {
        return copy.TryGet() != nullptr && !copy->Owner().ActiveInHierarchy();
    });
    engine::ParticleSystem& system = free != _usedParticles.end() ? **free : MakeCopy();
    system.GetTransform().SetPosition({position, 0});
    system.Owner().SetActive(true);
    system.Play();
    _activeTimers.push_back(PutAwayAfter(&system, system.duration));
}

void ParticlesPlayer::HideAll() {
    for (auto& copy : _usedParticles) {
        if (auto* live = copy.TryGet()) {
            live->Stop(true);
            live->Owner().SetActive(false);
        }
    }
    // Without this a timer from before the call could put away a copy that has since been played
    // again.
    for (auto& timer : _activeTimers) timer.Cancel();
    _activeTimers.clear();
}

// --- time tracker ---

TimeTracker::TimeTracker() = default;

TimeTracker::~TimeTracker() { Dispose(); }

void TimeTracker::Start() {
    if (_state->isStarted) return;
    _state->time = 0;
    _state->isPaused = false;
    // Must be set before the routine starts, since its loop ends when it finds this false.
    _state->isStarted = true;
    _pauseHandler = std::make_unique<foundation::ApplicationPauseHandler>();
    // The weak pointer lets the handler outlast the state without keeping it alive or touching the
    // tracker.
    _pauseHandler->OnPauseChanged().Add([state = std::weak_ptr<State>(_state)](bool paused) {
        if (auto live = state.lock()) live->isPaused = paused;
    });
    StartRoutine();
}

void TimeTracker::Reset() {
    if (!_state->isStarted) {
        Start();
        return;
    }
    // The old routine must end first: two of them would add to the same state and time would run
    // at double speed.
    StopRoutine();
    _state->time = 0;
    _state->isPaused = false;
    StartRoutine();
}

void TimeTracker::Dispose() {
    StopRoutine();
    if (_pauseHandler) _pauseHandler->Dispose();
    _pauseHandler.reset();
}

void TimeTracker::StartRoutine() { _trackerRoutine = Count(_state); }

void TimeTracker::StopRoutine() {
    if (_trackerRoutine.IsValid() && !_trackerRoutine.IsDone()) _trackerRoutine.Cancel();
    _trackerRoutine = {};
}

// Static, with its own share of the state, so the routine never reads a destroyed tracker.
engine::Task<> TimeTracker::Count(std::shared_ptr<State> state) {
    while (state->isStarted) {
        co_await engine::NextFrame();
        // The wait comes first, so counting begins with the next frame's time. Frames spent paused
        // are left out and not made up later.
        if (!state->isPaused) state->time += engine::Scheduler::Current().Time().unscaledDeltaTime;
    }
}

}  // namespace games::effects
