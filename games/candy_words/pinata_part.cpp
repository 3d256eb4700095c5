/*
 * Runs the piñata half of a level: the piñata of the asked type comes down, takes taps until it
 * bursts, and rises away while its candy mountain stays. PinataGamePart handles clicks, hints, the
 * camera and the inactivity timer, and passes each tap to the chosen PinataController, which
 * counts hits and drives pictures, physics and particles. The controller answers with two events:
 * Broken starts the camera pan, and ParticlesEnded ends the part. Initialize must come before
 * SetData, and Reset puts the camera, mountain and hit counts back for the next level. The
 * _running flag is what late coroutines and taps check to learn that the part is over.
 */
#include "games/candy_words/pinata_part.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/elements/effects/hint_hand.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace games::candy_words {

namespace {
using Audio = CandyWordsAudioEnum;
}  // namespace

// --- PinataView

void PinataView::Fields(engine::FieldTable<PinataView>& t) {
    t.Add("spriteRenderer", &PinataView::_spriteRenderer).Required();
    t.Add("pinataRigidbody", &PinataView::_pinataRigidbody).Required();
    t.Add("boxCollider2D", &PinataView::_boxCollider2D).Required();
}

void PinataView::SetEnabledCollider(bool enabled) { _boxCollider2D->SetEnabled(enabled); }
void PinataView::Enable(bool shown) { _spriteRenderer->SetEnabled(shown); }
void PinataView::SetSprite(engine::Ref<engine::Sprite> sprite) { _spriteRenderer->sprite = std::move(sprite); }

// The old velocity is cleared first, so quick pushes replace one another instead of adding up.
void PinataView::AddForce(glm::vec2 direction, float strength) {
    _pinataRigidbody->SetVelocity({0, 0});
    _pinataRigidbody->AddForce(direction * strength);
}

// --- CandyMountainBehaviour

void CandyMountainBehaviour::Fields(engine::FieldTable<CandyMountainBehaviour>& t) {
    t.Add("sweetsTapParticles", &CandyMountainBehaviour::_sweetsTapParticles).Required();
}

// The previous sound is stopped so that fast taps restart it rather than pile up copies. Before
// SetData has passed a host on, a tap plays only the particles.
void CandyMountainBehaviour::Clicked() {
    ++_clicks;
    _audioStream.Stop();
    if (_host) _audioStream = _host->PlayEffect(engine::EnumKey(Audio::Candy_move));
    _sweetsTapParticles->Play();
}

// --- PinataController

void PinataController::Fields(engine::FieldTable<PinataController>& t) {
    t.Add("pinata", &PinataController::_pinata).Required();
    t.Add("stateSprites", &PinataController::_stateSprites).Required();
    t.Add("chain", &PinataController::_chain).Required();
    t.Add("leftCornerRestrictionZone", &PinataController::_leftCornerRestrictionZone).Required();
    t.Add("rightCornerRestrictionZone", &PinataController::_rightCornerRestrictionZone).Required();
    t.Add("minTapForce", &PinataController::_minTapForce);
    t.Add("maxTapForce", &PinataController::_maxTapForce);
    t.Add("returnStrength", &PinataController::_returnStrength);
    t.Add("confettiTapParticles", &PinataController::_confettiTapParticles).Required();
    t.Add("sweetsTapParticles", &PinataController::_sweetsTapParticles).Required();
    t.Add("bellyCandies", &PinataController::_bellyCandies).Required();
    t.Add("bellyConfetti", &PinataController::_bellyConfetti).Required();
    t.Add("endConfetti", &PinataController::_endConfetti).Required();
    t.Add("endCandies", &PinataController::_endCandies).Required();
    t.Add("candyMountain", &PinataController::_candyMountain).Required();
    t.Add("mountainSeconds", &PinataController::_mountainSeconds);
}

// Remembers how the mountain was authored, because a burst detaches and rescales it and Reset has
// to restore all three values.
void PinataController::OnStarted() {
    auto& mountain = _candyMountain->GetTransform();
    _mountainStartPosition = mountain.LocalPosition();
    _mountainScale = mountain.LocalScale();
    _mountainParent = _candyMountain->Owner().Parent();
}

// PlayTap rewrites this count on every counted hit, so it shows the strength of the latest one; it
// is 0 when the particles have no burst.
int PinataController::ConfettiBurstCount() const {
    return _confettiTapParticles->bursts.empty() ? 0 : _confettiTapParticles->bursts.front().count;
}

// Puts the piñata in play once it has arrived. The hit count is not cleared here; that is the work
// of Reset.
void PinataController::SetData(engine::Handle<GamePartHost> host) {
    // PinataHits has four states, and its state is used directly as an index into these pictures.
    if (_stateSprites.size() < 4) throw std::invalid_argument("A piñata needs a picture for each of its four states");
    _host = std::move(host);
    _candyMountain->SetHost(_host);
    _pinata->SetEnabledCollider(true);
    _hits.SetEnabled(true);
    _bursting = false;
    _pinata->Enable(true);
    for (auto* particles : {&_bellyCandies, &_bellyConfetti, &_confettiTapParticles, &_endCandies, &_endConfetti})
        (*particles)->Clear();
    _candyMountain->Owner().SetActive(false);
    // Comes after the hits are enabled, since only then does SetPinataState read the next picture
    // ahead.
    SetPinataState(_hits.State());
}

void PinataController::SetPhysicsActive(bool active) { _chainParts.Set(_chain.Get(), _pinata->Body(), active); }

// Rebuilds the tap area from the current sprite's outline. With no sprite, no outline or no usable
// path the piñata is left without this collider.
void PinataController::FitCollider() {
    if (_collider) _collider->DestroyImmediate();
    _collider = nullptr;
    auto& picture = _pinata->Picture();
    if (!picture.sprite) return;
    const auto& shape = picture.sprite->Shape();
    if (shape.empty()) return;
    glm::vec2 natural = picture.sprite->Size();
    glm::vec2 drawn = picture.style.size.value_or(natural);
    // The outline is in the sprite's natural size, so it is stretched to the drawn size: a 2 by 4
    // sprite drawn at 3 by 6 gets a factor of 1.5 on both axes. A zero side would divide by zero,
    // hence the fallback to 1.
    glm::vec2 factor = natural.x > 0 && natural.y > 0 ? drawn / natural : glm::vec2(1);
    std::vector<engine::Polygon2> paths;
    for (const auto& path : shape) {
        // Fewer than three points enclose no area.
        if (path.size() < 3) continue;
        engine::Polygon2 points;
        for (glm::vec2 point : path) points.push_back(point * factor);
        paths.push_back(std::move(points));
    }
    if (paths.empty()) return;
    auto& collider = picture.Owner().AddComponent<engine::PolygonCollider2D>();
    collider.SetPaths(std::move(paths));
    collider.SetIsTrigger(true);
    _collider = &collider;
}

// Shows one state's picture and fits the collider to it. With four pictures in play, state 1
// releases pictures 0, 2 and 3 and then prefetches 2; the last state has nothing to read ahead.
void PinataController::SetPinataState(int state) {
    const auto shown = static_cast<size_t>(state);
    _pinata->SetSprite(engine::ObjectOf(_stateSprites[shown]));
    FitCollider();
    // The other states' pictures go (the pack keeps those drawn elsewhere, such as the first state
    // that the scene's piñata shows); a piñata in play has the next one read ahead, so that a hit
    // does not wait for it.
    for (size_t other = 0; other < _stateSprites.size(); ++other)
        if (other != shown) _stateSprites[other].Release();
    if (_hits.Enabled() && shown + 1 < _stateSprites.size()) _stateSprites[shown + 1].Prefetch();
}

int PinataController::HeldStatePictures() const {
    return static_cast<int>(std::ranges::count_if(_stateSprites, [](const auto& sprite) { return sprite.IsLoaded(); }));
}

// Taps that PinataHits refuses have no effect at all: no push, sound or particles.
void PinataController::PinataClicked(glm::vec2 tapPoint) {
    if (!_hits.Hit(static_cast<float>(_now))) return;
    // The direction never points down and is not normalized, so its length varies the push too:
    // (0.5, 0.5) with a force of 10 pushes by (5, 5).
    glm::vec2 direction{foundation::PelloRandom::Range(-1.0f, 1.0f), foundation::PelloRandom::Range(0.0f, 1.0f)};
    _pinata->AddForce(direction, foundation::PelloRandom::Range(_minTapForce, _maxTapForce));
    // The bursting hit must not go on to SetPinataState: at 15 hits State() returns 0, which would
    // bring the first picture back.
    if (_hits.Broken()) {
        foundation::FrameTaskExtensions::Run(PlayEndAnimationAsync());
        return;
    }
    PlayTap(tapPoint);
    SetPinataState(_hits.State());
}

// Uses the count that already includes this hit: the 6th hit gives 4 pieces of confetti, the 7th
// gives 10 and the 13th gives 25.
void PinataController::PlayTap(glm::vec2 point) {
    _pinata->Body().GetTransform().SetLocalScale(glm::vec3(SwellScale));
    _host->Vibrate();
    _host->PlayEffect(engine::EnumKey(_punchSounds.Get()));
    // The count has to be set before the particles are played below for this hit to use it.
    if (!_confettiTapParticles->bursts.empty()) _confettiTapParticles->bursts.front().count = _hits.ConfettiOfHit();
    if (_hits.SpraysCandies(static_cast<int>(_stateSprites.size()))) {
        // Moved to the tapped point and cleared first, so the spray starts afresh under the
        // finger.
        _sweetsTapParticles->GetTransform().SetPosition({point.x, point.y, 0});
        _sweetsTapParticles->Clear();
        _sweetsTapParticles->Play();
    }
    _confettiTapParticles->GetTransform().SetPosition({point.x, point.y, 0});
    _confettiTapParticles->Clear();
    _confettiTapParticles->Play();
}

// The time is stored even while hits are off, so that the first tap after enabling is judged by
// the current time.
void PinataController::Update(const engine::FrameTime& time) {
    _now = time.time;
    if (!_hits.Enabled()) return;
    auto& body = _pinata->Body();
    auto& transform = body.GetTransform();
    // Undoes the swelling of PlayTap a step per update. Testing x is enough because PlayTap sets
    // all three axes alike.
    if (transform.LocalScale().x > 1) transform.SetLocalScale(transform.LocalScale() - glm::vec3(ShrinkStep));
    glm::vec2 position(transform.Position());
    glm::vec2 low(_leftCornerRestrictionZone->GetTransform().Position());
    glm::vec2 high(_rightCornerRestrictionZone->GetTransform().Position());
    // Outside the two corners the piñata is pushed towards the world's origin on every update
    // until it is back inside. From (3, 4) the length is 5 and the direction (-0.6, -0.8); the
    // length check avoids dividing by zero.
    if (position.x < low.x || position.x > high.x || position.y < low.y || position.y > high.y) {
        glm::vec2 toOrigin = -position;
        float length = glm::length(toOrigin);
        _pinata->AddForce(length > 0.00001f ? toOrigin / length : glm::vec2(0), _returnStrength);
    }
}

// Plays the burst in timed steps: particles and sound at once, Broken and the mountain after
// BrokenDelay, the end of the pouring sound after the mountain has grown, and ParticlesEnded after
// EndDelay.
engine::Task<> PinataController::PlayEndAnimationAsync() {
    _bursting = true;
    // Collider and hits go off before the first wait, so no further tap counts during the burst.
    _pinata->SetEnabledCollider(false);
    _hits.SetEnabled(false);
    for (auto* particles : {&_endConfetti, &_bellyCandies, &_bellyConfetti}) {
        (*particles)->Clear();
        (*particles)->Play();
    }
    _host->PlayEffect(engine::EnumKey(Audio::Pinata_finish));
    co_await engine::Delay(BrokenDelay);
    Broken.Raise();
    _host->Vibrate();
    auto& mountain = _candyMountain->Owner();
    mountain.SetActive(true);
    // Detached from its parent, so that the mountain does not travel with the piñata when the part
    // sends it up.
    mountain.SetParent(nullptr, true);
    // The mountain pours down from the piñata's belly and settles.
    auto& transform = mountain.GetTransform();
    // Starts flat, with only y at 0, and grows to the recorded scale; OutBack overshoots a little
    // before it settles.
    transform.SetLocalScale(glm::vec3(_mountainScale.x, 0, _mountainScale.z));
    if (_mountainTween) _mountainTween->Kill();
    _mountainTween = engine::DoScale(transform, _mountainScale, _mountainSeconds);
    _mountainTween->SetEase(engine::Ease::OutBack, 1.2f);
    _mountainTween->SetTarget(mountain);
    auto loop = _host->PlayLoopingEffect(engine::EnumKey(Audio::Candy_mountain));
    // Waits slightly past the tween, so the looping sound covers the whole pour.
    co_await engine::Delay(_mountainSeconds + MountainExtraSeconds);
    StopSound(loop);
    co_await engine::Delay(EndDelay);
    _bursting = false;
    ParticlesEnded.Raise();
    for (auto* particles : {&_endConfetti, &_bellyCandies, &_bellyConfetti}) (*particles)->Stop();
}

// Takes the piñata out of play and undoes what a burst changed, whether or not one took place.
void PinataController::Reset() {
    // A tween still running would go on writing the scale that is restored below.
    if (_mountainTween) _mountainTween->Kill();
    auto& mountain = _candyMountain->Owner();
    // The parent goes back first, because the recorded position and scale are local to it. This
    // object stands in when no parent was recorded or it is gone.
    mountain.SetParent(_mountainParent ? _mountainParent.TryGet() : &Owner(), true);
    mountain.SetActive(false);
    mountain.GetTransform().SetLocalPosition(_mountainStartPosition);
    mountain.GetTransform().SetLocalScale(_mountainScale);
    _hits.Reset();
    _hits.SetEnabled(false);
    _bursting = false;
    // Out of play it shows nothing and holds none of its pictures: the next level's piñata takes
    // its first state as it comes down.
    _pinata->SetSprite({});
    // With the sprite gone this only removes the old collider, so no invisible outline is left to
    // tap.
    FitCollider();
    for (const auto& sprite : _stateSprites) sprite.Release();
}

// Only lets go of the pictures; unlike Reset it leaves the hits, the collider and the mountain as
// they are.
void PinataController::ReleasePictures() {
    if (_pinata) _pinata->SetSprite({});
    for (const auto& sprite : _stateSprites) sprite.Release();
}

// Used before the piñata comes down, while hits are still off, so the second picture is not read
// ahead until SetData.
void PinataController::ShowFirstState() { SetPinataState(0); }

// --- PinataGamePart

void PinataGamePart::PinataDataController::Fields(engine::FieldTable<PinataDataController>& t) {
    t.Add("pinataController", &PinataDataController::Controller).Required();
    t.Add("pinataType", &PinataDataController::Type).Required();
}

void PinataGamePart::Fields(engine::FieldTable<PinataGamePart>& t) {
    t.Add("pinataDataControllers", &PinataGamePart::_pinataDataControllers).Required();
    t.Add("middlePoint", &PinataGamePart::_middlePoint).Required();
    t.Add("topPoint", &PinataGamePart::_topPoint).Required();
    t.Add("cameraMovePoint", &PinataGamePart::_cameraMovePoint).Required();
    t.Add("helper", &PinataGamePart::_helper).Required();
}

// Prepares the part for its game and keeps every piñata's physics off until one has arrived.
void PinataGamePart::Initialize(engine::Handle<GamePartHost> host) {
    if (!host) throw std::logic_error("The piñata part needs its game");
    _host = std::move(host);
    // Recorded once only, so that a later call, with the camera perhaps panned, cannot replace the
    // start position that Reset returns to.
    if (!_cameraRecorded) {
        _startCameraPosition = _host->Camera().GetTransform().Position();
        _cameraRecorded = true;
    }
    for (auto& entry : _pinataDataControllers)
        if (entry.Controller) entry.Controller->SetPhysicsActive(false);
}

void PinataGamePart::ReleasePictures() {
    for (auto& entry : _pinataDataControllers)
        if (entry.Controller) entry.Controller->ReleasePictures();
}

void PinataGamePart::OnDestroyed() {
    Unsubscribe();
    if (_helperSequence) _helperSequence->Kill();
}

// Removes an earlier listener first, so that starting level after level never handles one click
// twice.
void PinataGamePart::Subscribe() {
    Unsubscribe();
    _clickListener = _host->Input().Click().Add(this, &PinataGamePart::OnClicked);
}

// Clearing the id makes a second call harmless.
void PinataGamePart::Unsubscribe() {
    if (_clickListener && _host) _host->Input().Click().Remove(_clickListener);
    _clickListener = 0;
}

// Lets a caller check that waiting piñatas hold no pictures, in which case the result is 0.
int PinataGamePart::PicturesHeldByOthers() const {
    int held = 0;
    for (const auto& entry : _pinataDataControllers)
        if (entry.Controller && entry.Controller != _currentPinataController)
            held += entry.Controller->HeldStatePictures();
    return held;
}

// Starts the part for one level. It returns while the piñata is still coming down; taps count only
// after ArriveAsync has finished.
void PinataGamePart::SetData(PinataType type, bool firstLevelInSession) {
    engine::Handle<PinataController> chosen;
    for (auto& entry : _pinataDataControllers) {
        if (!entry.Controller) continue;
        entry.Controller->SetPhysicsActive(false);
        // The loop does not stop at a match, because physics must go off for every piñata; if two
        // entries share a type, the last one is chosen.
        if (entry.Type == type) chosen = entry.Controller;
    }
    if (!chosen)
        throw std::invalid_argument(
            fmt::format("The candy words scene has no piñata of type {}", engine::EnumName(type)));
    _currentPinataController = chosen;
    // Only the piñata in play has a picture: the others wait above the screen holding none.
    chosen->ShowFirstState();
    // The same controller may come back in a later level, and adding without removing would call
    // the handlers twice.
    chosen->Broken.RemoveAll(this);
    chosen->ParticlesEnded.RemoveAll(this);
    chosen->Broken.Add(this, &PinataGamePart::OnPinataBroken);
    chosen->ParticlesEnded.Add(this, &PinataGamePart::OnPinataParticlesEnded);
    _finished = false;
    // Must be set before ArriveAsync and the timer run, as both give up when it is false.
    _running = true;
    Subscribe();
    foundation::FrameTaskExtensions::Run(ArriveAsync(chosen));

    auto& hints = _host->Hints();
    hints.EnterGroup(HintGroup);
    hints.SetEnabled(true);
    if (firstLevelInSession) foundation::FrameTaskExtensions::Run(hints.TryAsync(IntroTutorial));
    StartInactivityTimeOut();
}

// Physics stays off during the move, so that only the tween places the piñata.
engine::Task<> PinataGamePart::ArriveAsync(engine::Handle<PinataController> controller) {
    auto move = engine::DoMove(controller->GetTransform(), _middlePoint->GetTransform().Position(), ArriveSeconds);
    move->SetTarget(controller->Owner());
    co_await *move;
    // The part may have been reset, or another piñata chosen, during the descent; going on would
    // put a piñata into play that is no longer wanted.
    if (!controller || !_running || controller != _currentPinataController) co_return;
    controller->SetPhysicsActive(true);
    controller->SetData(_host);
}

// False during the descent and from the burst on, as the controller's hits are then off.
bool PinataGamePart::TakesHits() const {
    return _running && _currentPinataController && _currentPinataController->Hits().Enabled();
}

void PinataGamePart::OnClicked(GameRaycastHit, GameRaycastHit2D hit2D, engine::Ray3) {
    if (!hit2D.HasObject()) return;
    // Tested before _running, so the mountain still answers taps after the part has ended.
    if (auto* mountain = hit2D.Object->GetComponent<CandyMountainBehaviour>()) {
        mountain->Clicked();
        return;
    }
    // A tap after the part has ended (the piñata rising away) is not a tap of this level.
    if (!_running) return;
    auto* view = hit2D.Object->GetComponent<PinataView>();
    // The tap may land on a child of the piñata, so the parents are searched as well.
    if (!view) view = hit2D.Object->GetComponentInParent<PinataView>();
    if (!view || !_currentPinataController) return;
    auto& hints = _host->Hints();
    // A tap on the piñata counts as activity even if PinataHits then refuses it: hints are reset,
    // the hand is hidden and the inactivity time starts again.
    hints.ResetAll();
    foundation::FrameTaskExtensions::Run(HideHelpAsync(false));
    StartInactivityTimeOut();
    _currentPinataController->PinataClicked(hit2D.Point);
}

void PinataGamePart::StartInactivityTimeOut() {
    CancelInactivityTimeOut();
    foundation::FrameTaskExtensions::Run(InactivityTimeOutAsync());
}

// Waiting timers compare this number with the one they started with: a timer begun at 3 ends as
// cancelled once it reads 4. No timer has to be tracked or stopped by itself.
void PinataGamePart::CancelInactivityTimeOut() { ++_inactivityGeneration; }

// Ends the part without a burst when the child has not tapped the piñata for InactivitySeconds.
engine::Task<> PinataGamePart::InactivityTimeOutAsync() {
    const int generation = _inactivityGeneration;
    ++_pendingTimeOuts;
    // The part can be destroyed during the wait, so the condition and the code after it go through
    // this handle before touching a member.
    engine::Handle<PinataGamePart> self(this);
    bool cancelled = co_await engine::UntilOrTimeout(
        [self, generation] { return !self || self->_inactivityGeneration != generation; }, InactivitySeconds);
    if (!self) co_return;
    --_pendingTimeOuts;
    if (cancelled || !_running) co_return;
    // Takes the same way out as a finished burst, so the level goes on in either case.
    OnPinataParticlesEnded();
}

// Hints go off here, as there is nothing left to hit while the mountain pours.
void PinataGamePart::OnPinataBroken() {
    _host->Hints().SetEnabled(false);
    if (_currentPinataController) _currentPinataController->Broken.RemoveAll(this);
    auto& camera = _host->Camera().GetTransform();
    const glm::vec3 to = _cameraMovePoint->GetTransform().Position();
    // Keeps the camera's own z, so that the pan moves it only within the picture plane.
    engine::DoMove(camera, {to.x, to.y, camera.Position().z}, CameraSeconds)->SetTarget(Owner());
}

// Both the end of the burst and the inactivity timer lead here, and the _running check lets only
// the first of them act.
void PinataGamePart::OnPinataParticlesEnded() {
    if (!_running) return;
    _running = false;
    if (auto* controller = _currentPinataController.TryGet()) {
        // With the listeners gone, a burst still under way can no longer reach this part.
        controller->ParticlesEnded.RemoveAll(this);
        controller->Broken.RemoveAll(this);
        // Physics goes off before the move, so the body does not work against the tween.
        controller->SetPhysicsActive(false);
        engine::DoMove(controller->GetTransform(), _topPoint->GetTransform().Position(), LeaveSeconds)
            ->SetTarget(controller->Owner());
    }
    foundation::FrameTaskExtensions::Run(HideHelpAsync(false));
    auto& hints = _host->Hints();
    hints.SetEnabled(false);
    hints.LeaveGroups();
    _finished = true;
    CancelInactivityTimeOut();
}

// Resets all piñatas, not just the last one played, and is harmless before Initialize, when there
// is no host and no camera position to restore.
void PinataGamePart::Reset() {
    CancelInactivityTimeOut();
    // Makes a descent or timer that is still waiting give up when it resumes.
    _running = false;
    for (auto& entry : _pinataDataControllers)
        if (entry.Controller) entry.Controller->Reset();
    if (_host) {
        _host->Camera().GetTransform().SetPosition(_startCameraPosition);
        _host->Hints().ResetAll();
        _host->Hints().HideAll(true);
    }
    _finished = false;
}

engine::Task<> PinataGamePart::ShowTutorialHelpAsync() {
    co_await engine::Delay(TutorialDelay);
    co_await ShowTapImitationAsync();
}

// Shows the hand tapping on the piñata with the spoken line. The hand is placed where the piñata
// is at that moment and does not follow it.
engine::Task<> PinataGamePart::ShowTapImitationAsync() {
    auto* controller = _currentPinataController.TryGet();
    if (!controller) co_return;
    // Stops an earlier line first, so that two do not overlap.
    _helperAudioStream.Stop();
    _helperAudioStream = _host->PlayVoice(engine::EnumKey(Audio::Tap_here));
    effects::HintHand::Place(*_helper, controller->View().GetTransform().Position());
    if (_helperSequence) _helperSequence->Kill();
    _helperSequence = engine::New<engine::Sequence>();
    _helperSequence->SetTarget(Owner());
    effects::HintHand::AppendTap(*_helperSequence, _helper->GetTransform(), TapMotion);
    // A local copy keeps the awaited sequence referenced, because HideHelpAsync may reset the
    // member during the wait.
    auto sequence = _helperSequence;
    co_await *sequence;
}

// Works at any time, also when no help is showing: the hand is scaled to zero and the null checks
// skip what is not there.
engine::Task<> PinataGamePart::HideHelpAsync(bool) {
    if (_helper) _helper->GetTransform().SetLocalScale(glm::vec3(0));
    if (_helperSequence) _helperSequence->Kill(true);
    _helperSequence.Reset();
    _helperAudioStream.Stop();
    co_return;
}

}  // namespace games::candy_words
