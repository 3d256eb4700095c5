/*
 * Holds the behaviour of the items the child drags and of the foam patches they work on.
 * StartDrag, Drag and EndDrag switch an item's look and its foam detector; the detector turns
 * trigger contacts into Interacted and InteractionBroke, upon which the soap and the brush make a
 * patch foam and the shower washes it off. Those three keep a list of the patches they touch, so
 * that contact ends with the last patch left. The glass and the pyjamas report reaching their goal
 * with an event of their own, while the hair dryer only places and turns itself.
 */
#include "games/healthy_habits/routine_items.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/healthy_habits/routine_parts.hpp"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace games::healthy_habits {

void FoamController::Fields(engine::FieldTable<FoamController>& t) {
    t.Add("particleSystem", &FoamController::_particleSystem).Required();
    t.Add("isAutoEmissionStop", &FoamController::_isAutoEmissionStop);
}

// Read from the particle system and not from a flag, so a patch being washed off or hidden, which
// plays as well, also counts as started.
bool FoamController::IsStarted() const { return _particleSystem->IsPlaying(); }

// Full means that the number of live particles equals the maximum: with a maximum of 40, a patch
// of 39 is not finished.
bool FoamController::IsFinish() const {
    return static_cast<int>(_particleSystem->ParticleCount()) == _particleSystem->maxParticles;
}

// 30 particles of at most 120 give 0.25. The test keeps a maximum of 0 from dividing by zero.
float FoamController::Progress() const {
    int most = _particleSystem->maxParticles;
    return most > 0 ? static_cast<float>(_particleSystem->ParticleCount()) / static_cast<float>(most) : 0.0f;
}

// Sets every switch that PlayWashOff or Hide may have changed, so the patch foams the same way
// whatever ran before. The flags _isPassive and IsWashedOff are left alone; Stop clears them.
void FoamController::Generate() {
    auto& particles = *_particleSystem;
    particles.emissionEnabled = true;
    particles.colorOverLifetimeEnabled = true;
    particles.sizeOverLifetimeEnabled = true;
    particles.forceOverLifetimeEnabled = false;
    particles.loop = true;
    particles.Play();
}

// _isPassive lets a full patch be dealt with once. Without it, a wash-off starting from a full
// patch would be paused again in the next frame, while the count still stands at the maximum.
void FoamController::Update(const engine::FrameTime&) {
    if (!_particleSystem->IsPlaying() || _isPassive || !IsFinish()) return;
    _isPassive = true;
    if (_isAutoEmissionStop) _particleSystem->Pause();
}

// The mark is set at once, while the foam is still on its way off, so that the shower's loop does
// not choose the same patch again. With emission off, no new particles replace those pushed away.
void FoamController::PlayWashOff() {
    IsWashedOff = true;
    auto& particles = *_particleSystem;
    particles.forceOverLifetimeEnabled = true;
    particles.emissionEnabled = false;
    particles.Play();
}

// Nothing new is emitted and the particles left live out their time, fading by their colour and
// size curves. Playing also wakes a patch that was paused when full. Unlike PlayWashOff, this does
// not mark the patch as washed.
void FoamController::Hide() {
    auto& particles = *_particleSystem;
    particles.emissionEnabled = false;
    particles.colorOverLifetimeEnabled = true;
    particles.sizeOverLifetimeEnabled = true;
    particles.Play();
}

void FoamController::Stop() {
    // Both marks are cleared so that the patch can be filled and washed again.
    _isPassive = false;
    IsWashedOff = false;
    _particleSystem->Stop(true);
    _particleSystem->Resume();
}

// Works by pausing the whole system, so the foam already out stands still and does not fade.
void FoamController::StopEmission() { _particleSystem->Pause(); }

void FoamDetectionController::OnCreated() {
    Collider().TriggerEntered.Add(this, &FoamDetectionController::OnTriggerEntered);
    Collider().TriggerExited.Add(this, &FoamDetectionController::OnTriggerExited);
}

void FoamDetectionController::OnDestroyed() {
    if (auto* collider = &Collider()) {
        collider->TriggerEntered.Remove(this, &FoamDetectionController::OnTriggerEntered);
        collider->TriggerExited.Remove(this, &FoamDetectionController::OnTriggerExited);
    }
}

// Only a collider whose own object carries a FoamController counts; contacts with anything else
// are dropped here and reach no item.
void FoamDetectionController::OnTriggerEntered(engine::Collider& other) {
    if (auto* foam = other.Owner().GetComponent<FoamController>()) Interacted.Raise(*foam);
}

void FoamDetectionController::OnTriggerExited(engine::Collider& other) {
    if (auto* foam = other.Owner().GetComponent<FoamController>()) InteractionBroke.Raise(*foam);
}

void TwoStatesSwitchableItem::Fields(engine::FieldTable<TwoStatesSwitchableItem>& t) {
    t.Inherit<drag::Draggable>();
    t.Add("idleState", &TwoStatesSwitchableItem::_idleState).Required();
    t.Add("activeObject", &TwoStatesSwitchableItem::_activeObject).Required();
}

void TwoStatesSwitchableItem::ShowIdleState() {
    _idleState->SetActive(true);
    _activeObject->SetActive(false);
}

void TwoStatesSwitchableItem::ShowActiveState() {
    _idleState->SetActive(false);
    _activeObject->SetActive(true);
}

// Asks for the object's own switch, so the answer does not depend on whether its parents are
// shown.
bool TwoStatesSwitchableItem::IsActiveStateShown() const { return _activeObject->ActiveSelf(); }

void Toothbrush::Fields(engine::FieldTable<Toothbrush>& t) {
    t.Inherit<TwoStatesSwitchableItem>();
    t.Add("foamDetectionController", &Toothbrush::_foamDetectionController).Required();
    t.Add("toothPaste", &Toothbrush::_toothPaste).Required();
}

void Toothbrush::OnCreated() {
    _triggeredColliders.clear();
    _foamDetectionController->SetInteractable(false);
    _foamDetectionController->Interacted.Add(this, &Toothbrush::OnFoamInteracted);
    _foamDetectionController->InteractionBroke.Add(this, &Toothbrush::OnFoamInteractionBroke);
}

void Toothbrush::OnDestroyed() {
    TwoStatesSwitchableItem::OnDestroyed();
    // The detector is another object and may already be gone when the scene is taken down, so it
    // is looked up without being required.
    if (auto* detector = _foamDetectionController.TryGet()) {
        detector->Interacted.Remove(this, &Toothbrush::OnFoamInteracted);
        detector->InteractionBroke.Remove(this, &Toothbrush::OnFoamInteractionBroke);
    }
}

// Only the held brush meets the foam: its head is off while a hint carries it, and leaves the
// foam as it is let go.
void Toothbrush::StartDrag() {
    TwoStatesSwitchableItem::StartDrag();
    _foamDetectionController->SetInteractable(true);
}

void Toothbrush::EndDrag() {
    // The reverse of StartDrag: contact with the foam is cut before the base class ends the drag.
    _foamDetectionController->SetInteractable(false);
    TwoStatesSwitchableItem::EndDrag();
}

void Toothbrush::ShowPaste() { _toothPaste->SetActive(true); }

bool Toothbrush::IsPasteShown() const { return _toothPaste->ActiveSelf(); }

// The event marks the change from no patch to some patch, not each contact. Going over A and then
// onto B raises true at A and nothing at B; leaving A still leaves B in the list, and only leaving
// B raises false.
void Toothbrush::OnFoamInteracted(FoamController& foam) {
    _triggeredColliders.emplace_back(&foam);
    if (!_isInteracted) {
        FoamInteracted.Raise(true);
        ShowActiveState();
        // The paste is used up at the first contact; ending the contact does not bring it back,
        // ShowPaste does.
        _toothPaste->SetActive(false);
    }
    foam.Generate();
    _isInteracted = true;
}

void Toothbrush::OnFoamInteractionBroke(FoamController& foam) {
    auto at = std::ranges::find(_triggeredColliders, engine::Handle<FoamController>(&foam));
    if (at != _triggeredColliders.end()) _triggeredColliders.erase(at);
    if (!_triggeredColliders.empty()) return;
    FoamInteracted.Raise(false);
    ShowIdleState();
    _isInteracted = false;
}

void Soap::Fields(engine::FieldTable<Soap>& t) {
    t.Inherit<drag::Draggable>();
    t.Add("foamDetectionController", &Soap::_foamDetectionController).Required();
}

void Soap::OnCreated() {
    _foamDetectionController->SetInteractable(false);
    _foamDetectionController->Interacted.Add(this, &Soap::OnFoamInteracted);
    _foamDetectionController->InteractionBroke.Add(this, &Soap::OnFoamInteractionBroke);
}

void Soap::OnDestroyed() {
    Draggable::OnDestroyed();
    if (auto* detector = _foamDetectionController.TryGet()) {
        detector->Interacted.Remove(this, &Soap::OnFoamInteracted);
        detector->InteractionBroke.Remove(this, &Soap::OnFoamInteractionBroke);
    }
}

void Soap::StartDrag() {
    Draggable::StartDrag();
    _foamDetectionController->SetInteractable(true);
}

void Soap::EndDrag() {
    _foamDetectionController->SetInteractable(false);
    Draggable::EndDrag();
}

// A patch already foaming or full starts nothing; leaving the last patch always ends the soaping.
void Soap::OnFoamInteracted(FoamController& foam) {
    // Listed before the test below, so that a full patch still counts as contact. Sliding from a
    // fresh patch onto a full one keeps the soaping going until the full one is left too.
    _triggeredColliders.emplace_back(&foam);
    if (foam.IsStarted() || foam.IsFinish()) return;
    if (!_interacted) FoamInteracted.Raise(true);
    foam.Generate();
    _interacted = true;
}

void Soap::OnFoamInteractionBroke(FoamController& foam) {
    auto at = std::ranges::find(_triggeredColliders, engine::Handle<FoamController>(&foam));
    if (at != _triggeredColliders.end()) _triggeredColliders.erase(at);
    if (!_triggeredColliders.empty()) return;
    FoamInteracted.Raise(false);
    _interacted = false;
}

void Shower::Fields(engine::FieldTable<Shower>& t) {
    t.Inherit<TwoStatesSwitchableItem>();
    t.Add("foamDetectionController", &Shower::_foamDetectionController).Required();
    t.Add("waterParticleSystem", &Shower::_waterParticleSystem).Required();
    t.Add("foamActivationDelay", &Shower::_foamActivationDelay);
}

void Shower::OnCreated() {
    _interactedFoamControllers.clear();
    // This is the shower's own version, so besides the look it also turns the water off and the
    // detector with it.
    ShowIdleState();
    _foamDetectionController->Interacted.Add(this, &Shower::OnFoamInteracted);
    _foamDetectionController->InteractionBroke.Add(this, &Shower::OnFoamInteractionBroke);
}

void Shower::OnDestroyed() {
    TwoStatesSwitchableItem::OnDestroyed();
    if (auto* detector = _foamDetectionController.TryGet()) {
        detector->Interacted.Remove(this, &Shower::OnFoamInteracted);
        detector->InteractionBroke.Remove(this, &Shower::OnFoamInteractionBroke);
    }
}

void Shower::ShowIdleState() {
    TwoStatesSwitchableItem::ShowIdleState();
    _waterParticleSystem->Stop();
    _foamDetectionController->SetInteractable(false);
}

// Look, water and detector are switched together, so foam can be touched only while the water
// runs.
void Shower::ShowActiveState() {
    TwoStatesSwitchableItem::ShowActiveState();
    _waterParticleSystem->Play();
    _foamDetectionController->SetInteractable(true);
}

bool Shower::IsWaterRunning() const { return _waterParticleSystem->IsPlaying(); }

void Shower::StartDrag() {
    TwoStatesSwitchableItem::StartDrag();
    ShowActiveState();
}

void Shower::EndDrag() {
    TwoStatesSwitchableItem::EndDrag();
    ShowIdleState();
}

void Shower::OnFoamInteracted(FoamController& foam) {
    engine::Handle<FoamController> patch(&foam);
    // Each patch is listed once, in the order of touching, which settles ties between patches of
    // equal height. One that is left and touched again goes to the end.
    if (std::ranges::find(_interactedFoamControllers, patch) == _interactedFoamControllers.end())
        _interactedFoamControllers.push_back(patch);
    // One loop serves all the patches: those touched while it runs are found in its next round. A
    // second loop beside it would wash the foam off faster than the delay allows.
    if (!_isFoamProcessing) foundation::FrameTaskExtensions::Run(ProcessFoamsAsync());
    _interacted = true;
}

// A patch left before its turn drops out of the list and stays unwashed until the water touches it
// again.
void Shower::OnFoamInteractionBroke(FoamController& foam) {
    auto at = std::ranges::find(_interactedFoamControllers, engine::Handle<FoamController>(&foam));
    if (at != _interactedFoamControllers.end()) _interactedFoamControllers.erase(at);
    if (_interactedFoamControllers.empty()) _interacted = false;
}

// While a touched patch is left unwashed: after each delay the highest of them is washed off.
// Being the shower's own, the loop ends with the game.
engine::Task<> Shower::ProcessFoamsAsync() {
    _isFoamProcessing = true;
    // One patch goes per delay. Three patches held under the water go after one, two and three
    // delays, and the loop ends after the fourth, unless another has been touched by then.
    while (true) {
        co_await engine::Delay(_foamActivationDelay);
        // Gathered anew after every delay, since patches may have been touched, left or destroyed
        // during it.
        std::vector<engine::Handle<FoamController>> unwashed;
        for (const auto& patch : _interactedFoamControllers)
            if (patch && !patch->IsWashedOff) unwashed.push_back(patch);
        if (unwashed.empty()) break;
        // The highest goes first; of equal heights, the one touched first.
        auto highest = unwashed.front();
        for (const auto& patch : unwashed)
            if (patch->GetTransform().Position().y > highest->GetTransform().Position().y) highest = patch;
        highest->PlayWashOff();
    }
    // From here on the next touch starts a new loop.
    _isFoamProcessing = false;
}

void HairDryer::Fields(engine::FieldTable<HairDryer>& t) {
    t.Inherit<drag::Draggable>();
    t.Add("targetTransform", &HairDryer::_targetTransform).Required();
    t.Add("angleLimit", &HairDryer::_angleLimit);
    t.Add("radius", &HairDryer::_radius);
}

glm::vec3 HairDryer::Centre() const { return _targetTransform->GetTransform().Position(); }

void HairDryer::StartDrag() {
    Draggable::StartDrag();
    // Drag changes both rotation and scale, so they are noted here for EndDrag to put back.
    _defaultRotation = GetTransform().LocalRotation();
    _defaultScale = GetTransform().LocalScale();
}

// It follows the finger, not the held point; clamped to the side arcs and turned to the centre.
void HairDryer::Drag(glm::vec3 position) {
    // A position within about 0.00001 of the origin moves nothing.
    if (glm::dot(position, position) < 9.99999944e-11f) return;
    glm::vec3 finger = HealthyHabitsTouchController::FingerOf(position);
    glm::vec3 centre = Centre();
    float distance = glm::distance(glm::vec2(finger), glm::vec2(centre));
    auto& transform = GetTransform();
    // The radius is the least distance from the centre: with a radius of 2, a finger 1 unit away
    // puts the dryer at 2, and a finger 3 away leaves it at 3.
    transform.SetPosition(FindNearestPoint(finger, std::max(distance, _radius)));
    glm::vec3 at = transform.Position();
    // To the right of the centre and level with it the angle is 180, which gives no rotation; to
    // the left it is 0, which gives -180. That half turn would leave the dryer upside down, so its
    // y scale is made negative on the left.
    float angle = glm::degrees(std::atan2(centre.y - at.y, centre.x - at.x));
    transform.SetLocalEulerAngles({0, 0, angle - 180});
    glm::vec3 scale = transform.LocalScale();
    scale.y = at.x > centre.x ? std::abs(scale.y) : -std::abs(scale.y);
    transform.SetLocalScale(scale);
}

// Keeps the angle around the centre within _angleLimit of the horizontal, on the side where the
// point lies. With a limit of 30, a point at 70 degrees goes to 30, one at 110 to 150 and one at
// -120 to -150. The limit must not be negative, or the clamp's bounds would be the wrong way
// round. The result takes its depth from the centre.
glm::vec3 HairDryer::FindNearestPoint(glm::vec3 point, float distance) const {
    glm::vec3 centre = Centre();
    float angle = glm::degrees(std::atan2(point.y - centre.y, point.x - centre.x));
    float low = -_angleLimit, high = _angleLimit;
    // The left side needs two ranges because the angle jumps from 180 to -180 there. A point
    // straight above the centre counts as left: 90 degrees becomes 150 with a limit of 30.
    if (point.x <= centre.x) {
        if (angle > 0) {
            low = 180 - _angleLimit;
            high = 180;
        } else {
            low = -180;
            high = _angleLimit - 180;
        }
    }
    float clamped = glm::radians(std::clamp(angle, low, high));
    return centre + glm::vec3(std::cos(clamped), std::sin(clamped), 0) * distance;
}

void HairDryer::EndDrag() {
    GetTransform().SetLocalRotation(_defaultRotation);
    GetTransform().SetLocalScale(_defaultScale);
    Draggable::EndDrag();
}

void GlassOfWater::Fields(engine::FieldTable<GlassOfWater>& t) {
    t.Inherit<drag::Draggable>();
    t.Add("targetTransform", &GlassOfWater::_targetTransform).Required();
    t.Add("interactRadius", &GlassOfWater::_interactRadius);
}

glm::vec3 GlassOfWater::Target() const { return _targetTransform->GetTransform().Position(); }

// The finger's point counts, not the glass's, at every step while it is within the radius.
void GlassOfWater::Drag(glm::vec3 position) {
    Draggable::Drag(position);
    glm::vec3 finger = HealthyHabitsTouchController::FingerOf(position);
    // The distance is taken in all three dimensions, so a difference in depth counts against the
    // radius. A listener has to cope with the event coming again while the finger stays near.
    if (glm::distance(finger, Target()) <= _interactRadius) Interacted.Raise();
}

void Pajamas::OnCreated() {
    ShowIdleState();
    Collider().TriggerEntered.Add(this, &Pajamas::OnTriggerEntered);
}

void Pajamas::OnDestroyed() {
    TwoStatesSwitchableItem::OnDestroyed();
    Collider().TriggerEntered.Remove(this, &Pajamas::OnTriggerEntered);
}

void Pajamas::StartDrag() {
    ShowActiveState();
    TwoStatesSwitchableItem::StartDrag();
}

void Pajamas::EndDrag() {
    ShowIdleState();
    TwoStatesSwitchableItem::EndDrag();
}

void Pajamas::OnTriggerEntered(engine::Collider& other) {
    // Raised at each entry, so carrying the pyjamas off the target and back onto it raises it
    // again.
    if (other.Owner().Tag() == CorrectObjectTag) Interacted.Raise();
}

}  // namespace games::healthy_habits
