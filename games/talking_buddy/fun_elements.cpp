/*
 * Moves the two fun elements a player can tap: a butterfly that flies in spirals between scene
 * points, and bubbles that sink and pop. Act starts a coroutine for the flight or the pop and
 * turns interaction off first. The butterfly counts its flights, and the count picks each flight's
 * target and tells when it has left the scene. A bubble comes from BubblesFactory::Create, draws
 * its speed, wobble and size in Activate, sinks in Update, and goes through Act, PopAsync and
 * Reset until it is hidden and its return event is raised.
 */
#include "games/talking_buddy/fun_elements.hpp"

#include "engine/core/random.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/talking_buddy/talking_buddy_actions.hpp"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace games::talking_buddy {

void ButterflyFunItem::Fields(engine::FieldTable<ButterflyFunItem>& t) {
    t.Inherit<fun::BaseFunItem>();
    t.Add("spine", &ButterflyFunItem::_spine).Required();
    t.Add("pointsToMove", &ButterflyFunItem::_pointsToMove);
    t.Add("startPoints", &ButterflyFunItem::_startPoints);
    t.Add("speedToMove", &ButterflyFunItem::_speedToMove);
    t.Add("minLoops", &ButterflyFunItem::_minLoops);
    t.Add("maxLoops", &ButterflyFunItem::_maxLoops);
}

void ButterflyFunItem::OnStarted() {
    auto live = [](const std::vector<engine::Handle<engine::SceneObject>>& points) {
        std::vector<engine::SceneObject*> objects;
        // Points whose objects are gone are left out here, so the random list holds what was alive
        // when it was built.
        for (const auto& point : points)
            if (auto* object = point.TryGet()) objects.push_back(object);
        return objects;
    };
    // Each list is built once. NextPoint may call this before the engine does, and building again
    // would throw away the random order already under way.
    if (!_randomPointsToMove) _randomPointsToMove.emplace(live(_pointsToMove));
    if (!_randomStartPoints) _randomStartPoints.emplace(live(_startPoints));
}

engine::SceneObject* ButterflyFunItem::NextPoint(std::optional<foundation::RandomList<engine::SceneObject*>>& list,
                                                 const std::vector<engine::Handle<engine::SceneObject>>& points) {
    if (!list) OnStarted();
    (void)points;
    return list->Get();
}

void ButterflyFunItem::PlayLooping(const char* animation) {
    if (_spine.IsAlive() && _spine->HasData()) _spine->State().SetAnimation(MainTrack, animation, true);
}

void ButterflyFunItem::Activate() {
    // Cleared even when the butterfly is already on the scene, which prolongs its stay: resting at
    // count 2 it would leave at the next tap, but after this it takes three taps, flights 1, 2 and
    // 3.
    _flyCount = 0;
    if (_onScene) return;
    _onScene = true;
    if (auto* start = NextPoint(_randomStartPoints, _startPoints))
        GetTransform().SetPosition(start->GetTransform().Position());
    Act();
}

void ButterflyFunItem::Act() {
    // The count is 0 just after Activate, so the flight in does not vibrate, while later taps do.
    if (_flyCount > 0 && _vibration) _vibration->VibrateInteraction();
    ++_flyCount;
    // The earlier flight is cancelled before its source is replaced. A cancelled source stays
    // cancelled, so every flight gets a new one.
    if (_flight) _flight->Cancel();
    _flight.emplace();
    PlayLooping(FlyAnimation);
    SetInteractable(false);
    foundation::FrameTaskExtensions::Run(SpiralMovementAsync(_flight->Token()));
}

engine::Task<> ButterflyFunItem::SpiralMovementAsync(engine::CancellationToken token) {
    _flying = true;
    auto& random = engine::Random::Shared();
    const int loops = random.Range(_minLoops, _maxLoops);
    auto& transform = GetTransform();
    const glm::vec3 start = transform.Position();
    // The flight numbered FlightsOnScene is the way out and heads for a start point; the others
    // head for a point on the scene.
    engine::SceneObject* targetObject = _flyCount == FlightsOnScene ? NextPoint(_randomStartPoints, _startPoints)
                                                                    : NextPoint(_randomPointsToMove, _pointsToMove);
    // With no point to go to, the target is the present position, the duration is 0 and the loop
    // is skipped, so the butterfly lands where it is.
    const glm::vec3 target = targetObject ? targetObject->GetTransform().Position() : start;
    // Constant speed along the straight line: 8 units at speed 4 take 2 seconds. A speed of zero
    // or less gives 0 and avoids the division.
    const float duration = _speedToMove > 0 ? glm::distance(start, target) / _speedToMove : 0;
    float elapsed = 0;
    bool first = true;
    while (elapsed < duration) {
        if (token.IsCancelled()) co_return;
        elapsed += engine::Runtime::Current().Time().deltaTime;
        // The last frame usually overshoots the duration; the clamp makes it end exactly on the
        // target.
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        const float angle = glm::two_pi<float>() * static_cast<float>(loops) * t;
        glm::vec3 point = start + (target - start) * t;
        // The circle shrinks as the flight goes on. With radius 1.5 it is 0.75 wide of the line at
        // t = 0.5 and 0 at t = 1, so the path closes on the target without a jump.
        point.x += SpiralRadius * (1 - t) * std::cos(angle);
        point.y += SpiralRadius * (1 - t) * std::sin(angle);
        if (first) {
            first = false;
            // The circle is at its widest at the start, so the first point lies about 1.5 units
            // off. A short tween covers that gap, which would otherwise show as a jump.
            co_await *engine::DoMove(transform, point, FirstStepSeconds);
        } else {
            transform.SetPosition(point);
            co_await engine::NextFrame();
        }
    }
    // A cancelled flight leaves the flags, animation and interaction alone, since a newer flight
    // may already have set them.
    if (token.IsCancelled()) co_return;
    _flying = false;
    if (_flyCount == FlightsOnScene) _onScene = false;
    PlayLooping(IdleAnimation);
    SetInteractable(true);
}

void ButterflyFunItem::OnDestroyed() {
    if (_flight) _flight->Cancel();
    fun::BaseFunItem::OnDestroyed();
}

void BubbleFunItem::Fields(engine::FieldTable<BubbleFunItem>& t) {
    t.Inherit<fun::BaseFunItem>();
    t.Add("spriteRenderer", &BubbleFunItem::_spriteRenderer).Required();
    t.Add("spriteRendererFrameAnimation", &BubbleFunItem::_spriteRendererFrameAnimation).Required();
    t.Add("minSize", &BubbleFunItem::_minSize);
    t.Add("maxSize", &BubbleFunItem::_maxSize);
    t.Add("YPositionToRelease", &BubbleFunItem::YPositionToRelease);
    t.Add("minMovementSpeed", &BubbleFunItem::_minMovementSpeed);
    t.Add("maxMovementSpeed", &BubbleFunItem::_maxMovementSpeed);
    t.Add("frequencyMin", &BubbleFunItem::_frequencyMin);
    t.Add("frequencyMax", &BubbleFunItem::_frequencyMax);
    t.Add("amplitudeMin", &BubbleFunItem::_amplitudeMin);
    t.Add("amplitudeMax", &BubbleFunItem::_amplitudeMax);
}

void BubbleFunItem::OnCreated() {
    fun::BaseFunItem::OnCreated();
    constexpr const char* Tag = "TalkingBuddy";
    // The limits must be positive and strictly rising. A bad set is only logged, and Activate
    // still draws from it.
    if (_minSize <= 0 || _minSize >= _maxSize)
        foundation::DevLog::LogError(Tag, "Invalid size configuration for BubbleFunItem.", this);
    if (_frequencyMin <= 0 || _frequencyMin >= _frequencyMax)
        foundation::DevLog::LogError(Tag, "Invalid frequency configuration for BubbleFunItem.", this);
    if (_amplitudeMin <= 0 || _amplitudeMin >= _amplitudeMax)
        foundation::DevLog::LogError(Tag, "Invalid amplitude configuration for BubbleFunItem.", this);
}

void BubbleFunItem::Initialize(services::audio::IAudioController* audio, std::shared_ptr<IVibration> vibration) {
    // Taken on every Create, so the renderer must be showing its resting picture by then. Hide
    // sees to that by putting the picture back before a popped bubble is used again.
    if (auto* renderer = _spriteRenderer.TryGet()) {
        _startSprite = renderer->sprite;
        _startPicture = renderer->picture;
    }
    _audio = audio;
    SetAudioController(audio);
    _vibration = std::move(vibration);
}

void BubbleFunItem::Activate() {
    auto& random = engine::Random::Shared();
    _currentAmplitude = random.Range(_amplitudeMin, _amplitudeMax);
    _currentFrequency = random.Range(_frequencyMin, _frequencyMax);
    _currentMovementSpeed = random.Range(_minMovementSpeed, _maxMovementSpeed);
    SetInteractable(true);
    GetTransform().SetLocalScale(glm::vec3(random.Range(_minSize, _maxSize)));
    Owner().SetActive(true);
    _selfDestroyed = false;
}

bool BubbleFunItem::IsFalling() const { return Owner().ActiveSelf() && Collider().Enabled(); }

void BubbleFunItem::Update(const engine::FrameTime& time) {
    // The enabled collider doubles as the falling state: once it is off, the bubble stays where it
    // is while its pop plays.
    if (!Collider().Enabled()) return;
    auto& transform = GetTransform();
    glm::vec3 position = transform.Position();
    if (position.y < YPositionToRelease) {
        // Set before Act, which reads it to tell a bubble that sank too low from a tapped one and
        // skips the vibration.
        _selfDestroyed = true;
        Act();
        return;
    }
    position.x += _currentAmplitude * std::sin(static_cast<float>(time.time) * _currentFrequency);
    // Scaled by frame time: at speed 1, a bubble starting at y = 4 passes the default release
    // height of -4.5 after about 8.5 seconds.
    position.y -= _currentMovementSpeed * time.deltaTime;
    position.z = 0;
    transform.SetPosition(position);
}

void BubbleFunItem::Act() {
    if (!_selfDestroyed && _vibration) _vibration->VibrateInteraction();
    PlayEffect(engine::EnumKey(TalkingBuddyAudioEnum::Bubble_destroy));
    SetInteractable(false);
    foundation::FrameTaskExtensions::Run(PopAsync());
}

engine::Task<> BubbleFunItem::PopAsync() {
    // The bubble may be destroyed during its pop, so it is reached through a handle after the
    // wait. Without a frame animation it resets at once.
    engine::Handle<BubbleFunItem> self(this);
    if (auto* frames = _spriteRendererFrameAnimation.TryGet()) co_await frames->PlayAnimationAsync();
    if (self.IsAlive()) Reset();
}

void BubbleFunItem::Hide() {
    SetInteractable(false);
    Owner().SetActive(false);
    if (auto* renderer = _spriteRenderer.TryGet()) {
        renderer->sprite = _startSprite;
        renderer->picture = _startPicture;
    }
}

void BubbleFunItem::Reset() {
    Hide();
    // Raised after Hide, so listeners get a bubble that is already hidden and has its first
    // picture back.
    _onReturnToPool.Raise(this);
}

void BubbleFunItem::ResetPoolItem() { Hide(); }

BubblesFactory::BubblesFactory(engine::SceneObject& bubbleTemplate, engine::SceneObject& parent,
                               services::audio::IAudioController* audio, std::shared_ptr<IVibration> vibration)
    : _itemsFactory(bubbleTemplate, 0, parent), _audio(audio), _vibration(std::move(vibration)) {}

BubbleFunItem* BubblesFactory::Create(glm::vec2 position) {
    // The bubble is placed and given its services but not set falling: the caller still has to
    // call Activate for a new speed, wobble and size.
    auto* bubble = dynamic_cast<BubbleFunItem*>(&_itemsFactory.GetFreeObject());
    if (!bubble) return nullptr;
    bubble->GetTransform().SetPosition({position.x, position.y, 0});
    bubble->Initialize(_audio, _vibration);
    return bubble;
}

void BubblesFactory::ReturnAllBubblesToPool() {
    for (auto* bubble : Bubbles()) bubble->ResetPoolItem();
}

std::vector<BubbleFunItem*> BubblesFactory::Bubbles() const {
    std::vector<BubbleFunItem*> bubbles;
    for (auto* item : _itemsFactory.AllObjects())
        if (auto* bubble = dynamic_cast<BubbleFunItem*>(item)) bubbles.push_back(bubble);
    return bubbles;
}

}  // namespace games::talking_buddy
