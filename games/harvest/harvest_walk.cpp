/*
 * Runs Tibo's animations, pushes scene objects along, and turns taps and trigger contacts into
 * events. Animation waits are cancelled by counting: a wait keeps the counter value it started
 * with and gives up once the member has moved on, so a newer call quietly ends an older one.
 * Sequences are built on the single-animation wait and loops on sequences, so a takeover ends the
 * whole chain. The input and trigger classes keep a listener id so that they can unsubscribe
 * before they go.
 */
#include "games/harvest/harvest_walk.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "games/harvest/harvest_environment.hpp"

#include <algorithm>
#include <stdexcept>

namespace games::harvest {

void TiboHarvestBehaviour::Fields(engine::FieldTable<TiboHarvestBehaviour>& t) {
    t.Add("skeletonAnimation", &TiboHarvestBehaviour::_skeletonAnimation).Required();
    t.Add("headRenderer", &TiboHarvestBehaviour::_headRenderer);
    t.Add("basketPivot", &TiboHarvestBehaviour::_basketPivot).Required();
    t.Add("glassPivot", &TiboHarvestBehaviour::_glassPivot).Required();
    t.Add("mouth", &TiboHarvestBehaviour::_mouth).Required();
}

void TiboHarvestBehaviour::Initialize(engine::Transform& startPosition) {
    // Moving both counters on ends pending waits and loops, but the track keeps what it is
    // playing; ClearAnimation is the one that empties it.
    StopAnimation();
    StopLoopedAnimation();
    GetTransform().SetPosition(startPosition.Position());
    SetHeadOrder(WalkingHeadOrder);
}

void TiboHarvestBehaviour::SetHeadOrder(int order) {
    // The head renderer is the one field not marked Required, so without it the order is simply
    // not applied.
    if (_headRenderer) _headRenderer->SetSortingOrder(order);
}

void TiboHarvestBehaviour::ClearAnimation() {
    StopAnimation();
    StopLoopedAnimation();
    _skeletonAnimation->State().ClearTracks();
    _skeletonAnimation->GetSkeleton().SetToSetupPose();
    _skeletonAnimation->Refresh();
}

void TiboHarvestBehaviour::SetAnimationTimeScale(float scale) { _skeletonAnimation->State().timeScale = scale; }

TiboAnimation TiboHarvestBehaviour::CurrentAnimation() const {
    auto* entry = _skeletonAnimation->State().Current(0);
    if (!entry) return TiboAnimation::None;
    // A name outside TiboAnimation reads as None, just as an empty track does, so the cast only
    // sees listed values.
    return engine::TableOfEnum<TiboAnimation>().ValueOf(entry->AnimationName()).has_value()
               ? static_cast<TiboAnimation>(*engine::TableOfEnum<TiboAnimation>().ValueOf(entry->AnimationName()))
               : TiboAnimation::None;
}

engine::Task<> TiboHarvestBehaviour::PlayAnimationAsync(TiboAnimation animation, bool loop) {
    co_await PlayAsync(animation, loop);
}

engine::Task<bool> TiboHarvestBehaviour::PlayAsync(TiboAnimation animation, bool loop) {
    StopAnimation();
    // Read after StopAnimation has counted up: if the counter goes from 4 to 5, the wait holding 4
    // ends and this one goes on with 5.
    const uint64_t version = _animationVersion;
    auto entry = _skeletonAnimation->State().SetAnimation(0, engine::EnumName(animation), loop);
    // A loop counts as played at once, so a sequence ending in one returns true while the loop
    // still runs.
    if (loop) co_return true;
    // The component may be destroyed during the wait, so the handle is tested before any member is
    // read, both inside the condition and after it.
    engine::Handle<TiboHarvestBehaviour> self(this);
    co_await engine::Until(
        [self, entry, version] { return !self || self->_animationVersion != version || entry->IsComplete(); });
    co_return self && self->_animationVersion == version;
}

engine::Task<> TiboHarvestBehaviour::PlayAnimationSequenceAsync(std::vector<AnimationSequence> sequence) {
    co_await PlaySequenceAsync(std::move(sequence));
}

engine::Task<bool> TiboHarvestBehaviour::PlaySequenceAsync(std::vector<AnimationSequence> sequence) {
    // The whole list is checked before any of it starts. Even a None after a loop counts as a
    // follower and throws.
    for (size_t i = 0; i < sequence.size(); ++i)
        if (sequence[i].IsLoop && i + 1 < sequence.size())
            throw std::invalid_argument("Loop animation cannot be followed by another animation in the sequence.");
    for (const auto& element : sequence) {
        if (element.Animation == TiboAnimation::None) continue;
        // Another animation started while this one played: the sequence gives way.
        if (!co_await PlayAsync(element.Animation, element.IsLoop)) co_return false;
    }
    co_return true;
}

engine::Task<> TiboHarvestBehaviour::PlayLoopedAnimationSequenceAsync(std::vector<AnimationSequence> sequence) {
    // Ends the sequence or loop already playing: its pending wait returns false, and it plays
    // nothing further.
    StopAnimation();
    // A round that waits for nothing (a loop at its end, or nothing to play) would repeat in one frame.
    const bool waits = std::any_of(sequence.begin(), sequence.end(), [](const AnimationSequence& element) {
        return element.Animation != TiboAnimation::None && !element.IsLoop;
    });
    if (!waits || sequence.back().IsLoop) {
        co_await PlaySequenceAsync(std::move(sequence));
        co_return;
    }
    // StopLoopedAnimation changes a number that is compared only between rounds, so the current
    // round plays to its end first. StopAnimation instead makes the round itself return false,
    // which leaves the loop below. An inactive owner also ends it between rounds.
    const uint64_t loop = _loopVersion;
    engine::Handle<TiboHarvestBehaviour> self(this);
    while (self && self->_loopVersion == loop && Owner().ActiveInHierarchy())
        if (!co_await PlaySequenceAsync(sequence)) co_return;
}

ObjectMover::ObjectMover(glm::vec3 moveDirection, engine::SceneObject* objectToMove)
    : _moveDirection(moveDirection), _objectToMove(objectToMove) {
    if (!objectToMove) throw std::invalid_argument("objectToMove: Object to move cannot be null.");
}

void ObjectMover::Update(float deltaTime, float speed) {
    auto& transform = _objectToMove->GetTransform();
    // The direction is used at the length given: with (1, 0, 0), a speed of 2 and a deltaTime of
    // 0.25, the object moves 0.5 along x.
    transform.SetPosition(transform.Position() + _moveDirection * (deltaTime * speed));
}

HarvestInputController::HarvestInputController(std::shared_ptr<IGamePlayInput> gamePlayInput)
    : _gamePlayInput(std::move(gamePlayInput)) {
    if (!_gamePlayInput) throw std::invalid_argument("The harvest needs the game's input");
    Subscribe();
}

// The listener captures this, and the shared input can outlive the controller, so it must be
// removed here.
HarvestInputController::~HarvestInputController() { UnSubscribe(); }

void HarvestInputController::Subscribe() {
    // A repeated call keeps the existing listener; a second one would report each tap twice.
    if (_listener) return;
    _listener = _gamePlayInput->Click().Add(
        [this](GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray) { ProcessClick(hit, hit2D, ray); });
}

void HarvestInputController::UnSubscribe() {
    if (_listener) _gamePlayInput->Click().Remove(*_listener);
    _listener.reset();
}

void HarvestInputController::ProcessClick(GameRaycastHit, GameRaycastHit2D hit2D, engine::Ray3) {
    // The lock holds back only the crop event. Clicked is still raised for the same tap, after
    // ItemClicked when a crop was hit.
    if (!_isLocked && hit2D.Collider && hit2D.Object)
        if (auto* item = hit2D.Object->GetComponent<Item>()) _itemClicked.Raise(item);
    _clicked.Raise();
}

void ActionCheckerController::Fields(engine::FieldTable<ActionCheckerController>& t) {
    t.Add("collider", &ActionCheckerController::_collider).Required();
}

void ActionCheckerController::OnCreated() {
    _listener = _collider->TriggerEntered.Add(this, [this](engine::Collider& other) { OnTriggerEntered(other); });
}

void ActionCheckerController::OnDestroyed() {
    // The collider may be gone before this component is, and then there is nothing to unsubscribe
    // from.
    if (_collider && _listener) _collider->TriggerEntered.Remove(*_listener);
}

void ActionCheckerController::Initialize(engine::Transform& startPosition) {
    GetTransform().SetPosition(startPosition.Position());
}

void ActionCheckerController::OnTriggerEntered(engine::Collider& other) {
    auto* trigger = other.Owner().GetComponent<ActionTrigger>();
    // Colliders without an ActionTrigger are ignored, so only marked objects can raise an event.
    if (!trigger) return;
    switch (trigger->Action()) {
        case ActionType::SpawnNewPart:
            _exitTrigger.Raise();
            break;
        case ActionType::StopTibo:
            _stopTiboTrigger.Raise();
            break;
        case ActionType::StopCamera:
            _stopCameraTrigger.Raise();
            break;
        default:
            break;
    }
}

}  // namespace games::harvest
