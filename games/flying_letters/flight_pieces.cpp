/*
 * Gives the flight's pieces their behaviour: flyer, cactus, projectile, word, book fill, hearts
 * and the location with its end part. Longer motions are coroutines that finish when the clip or
 * tween should, so that a scene can await them in turn. The shooting is tied together by events:
 * an animation event makes the cactus raise Shot, the projectile raises Hitted when it meets a
 * letter, and the word scatters once one of its letters raises Interacted. Tweens and
 * subscriptions are tied to their owners and undone when those go, and handles are tested again
 * after waits in which an object may vanish.
 */
#include "games/flying_letters/flight_pieces.hpp"

#include "engine/particles/particle_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"
#include "games/flying_letters/interactables.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace games::flying_letters {

namespace {

// Gives a marker's world position without its depth, or the origin when the marker is gone.
glm::vec2 Place(const engine::Handle<engine::SceneObject>& marker) {
    return marker ? glm::vec2(marker->GetTransform().Position()) : glm::vec2(0);
}

}  // namespace

// Pairs a skin name with a location; PoopBehaviour::Initialize searches these pairs.
void LocationSkin::Fields(engine::FieldTable<LocationSkin>& t) {
    t.Add("skin", &LocationSkin::Skin).Required();
    t.Add("location", &LocationSkin::Location).Required();
}

// --- The flyer.

void PoopBehaviour::Fields(engine::FieldTable<PoopBehaviour>& t) {
    t.Add("body", &PoopBehaviour::_body).Required();
    t.Add("collider", &PoopBehaviour::_collider).Required();
    t.Add("borders", &PoopBehaviour::_borders).Required();
    t.Add("graphic", &PoopBehaviour::_graphic).Required();
    t.Add("skeleton", &PoopBehaviour::_skeleton).Required();
    t.Add("appearAnimation", &PoopBehaviour::_appearAnimation);
    t.Add("flyUpAnimation", &PoopBehaviour::_flyUpAnimation);
    t.Add("flyDownAnimation", &PoopBehaviour::_flyDownAnimation);
    // Played once by OpenBookSequence, which then loops the idle clip with the book.
    t.Add("openBoolAnimation", &PoopBehaviour::_openBoolAnimation);
    t.Add("idleWithBookAnimation", &PoopBehaviour::_idleWithBookAnimation);
    t.Add("hurtAnimation", &PoopBehaviour::_hurtAnimation);
    t.Add("closeBookAnimation", &PoopBehaviour::_closeBookAnimation);
    t.Add("disappearAnimation", &PoopBehaviour::_disappearAnimation);
    t.Add("deathAnimation", &PoopBehaviour::_deathAnimation);
    t.Add("locationSkins", &PoopBehaviour::_locationSkins).Required();
    t.Add("lettersSpawnPosition", &PoopBehaviour::_lettersSpawnPosition).Required();
    t.Add("bookCatchPoint", &PoopBehaviour::_bookCatchPoint).Required();
}

// Remembered so that DisappearSequence can put the graphic back where it was authored.
void PoopBehaviour::OnCreated() { _graphicOriginalPos = glm::vec2(_graphic->GetTransform().LocalPosition()); }

// The flag keeps a repeated start from subscribing twice. Entering and staying share one handler,
// so a tremble that was stopped during a contact can begin again while the contact lasts.
void PoopBehaviour::OnStarted() {
    if (_subscribed || !_collider) return;
    _collider->CollisionEntered.Add(this, &PoopBehaviour::OnCollisionStayed);
    _collider->CollisionStayed.Add(this, &PoopBehaviour::OnCollisionStayed);
    _collider->CollisionExited.Add(this, &PoopBehaviour::OnCollisionExited);
    _subscribed = true;
}

// The collider may already be gone, hence the test. The tremble is stopped as well, because its
// routine goes on using this object's members.
void PoopBehaviour::OnDestroyed() {
    if (_collider) {
        _collider->CollisionEntered.RemoveAll(this);
        _collider->CollisionStayed.RemoveAll(this);
        _collider->CollisionExited.RemoveAll(this);
    }
    StopTremble();
}

// Takes over the flight's speeds and gravity and dresses the flyer for the location. A location
// without a skin entry throws, so each one flown needs a pair in _locationSkins.
void PoopBehaviour::Initialize(const FlySettings& settings, LocationType location) {
    _horizontalSpeed = settings.FlySpeed;
    _flyUpVelocity = settings.FlyUpForce;
    _body->SetGravityScale(settings.GravityScale);
    auto skin = std::ranges::find(_locationSkins, location, &LocationSkin::Location);
    if (skin == _locationSkins.end())
        throw std::invalid_argument(fmt::format("Location {} is not supported", engine::EnumName(location)));
    auto& skeleton = _skeleton->GetSkeleton();
    skeleton.SetSkin(skin->Skin);
    // In Spine a new skin does not by itself replace the attachments already in the slots; going
    // back to the setup pose brings in those of the new skin.
    skeleton.SetToSetupPose();
    _skeleton->Refresh();
}

// The body's simulated flag is the one record of whether the flyer is flying: IsMoving, FixedStep
// and the collision handler all read it. The tremble ends on either change, so that no shake is
// carried over into a scene or a new flight.
void PoopBehaviour::EnableMovement(bool enabled) {
    _body->SetSimulated(enabled);
    StopTremble();
}

bool PoopBehaviour::IsMoving() const { return _body->Simulated(); }

// Sets the upward speed instead of adding to it, so every flap lifts alike: falling at -4 with a
// flap of 6 gives 6, not 2.
void PoopBehaviour::FlyUp() {
    glm::vec2 velocity = _body->Velocity();
    _body->SetVelocity({velocity.x, _flyUpVelocity});
}

// Replaces only the x part, leaving the rise or fall from flaps and gravity as it is.
void PoopBehaviour::MoveHorizontally() {
    glm::vec2 velocity = _body->Velocity();
    _body->SetVelocity({_horizontalSpeed, velocity.y});
}

// Picks the flying clip from the vertical speed, with a speed of exactly 0 counting as falling. It
// does nothing while the body is not simulated, which leaves the clips of the scenes alone.
void PoopBehaviour::FixedStep(const engine::FrameTime&) {
    if (!_body->Simulated()) return;
    const std::string& wanted = _body->Velocity().y > 0 ? _flyUpAnimation : _flyDownAnimation;
    // Setting the same clip again would restart it at every step and hold it on its first frame.
    if (CurrentAnimation() != wanted) Play(wanted, true);
}

// Returns an empty name when nothing plays on the track.
std::string PoopBehaviour::CurrentAnimation() const {
    auto* entry = _skeleton->State().Current(0);
    return entry ? entry->AnimationName() : std::string();
}

// All the flyer's clips share track 0, so starting one replaces whichever was playing.
void PoopBehaviour::Play(const std::string& animation, bool loop) {
    _skeleton->State().SetAnimation(0, animation, loop);
}

// _borders holds one bit per layer: layer 5 is tested against 1 << 5, which is 32. The range test
// comes first because shifting a 32-bit value by a negative amount or by 32 and more is undefined.
bool PoopBehaviour::IsBorder(const engine::Collider& other) const {
    int layer = other.Owner().Layer();
    return layer >= 0 && layer < 32 && (_borders & (1u << layer)) != 0;
}

// Called again and again during a contact; the flag lets only the first call start the routine.
void PoopBehaviour::OnCollisionStayed(engine::Collider& other) {
    if (!IsBorder(other) || _trembling || !_body->Simulated()) return;
    _trembling = true;
    _tremble = TrembleRoutine();
}

// Leaving one border ends the tremble even if another is still touched; the next stay event from
// that one starts it afresh, delay included.
void PoopBehaviour::OnCollisionExited(engine::Collider& other) {
    if (IsBorder(other)) StopTremble();
}

// Both parts have to go: cancelling only the routine would leave its current shake running, and
// killing only the shake would let the loop start the next. It may be called when nothing
// trembles.
void PoopBehaviour::StopTremble() {
    _trembling = false;
    if (_tremble.IsValid()) _tremble.Cancel();
    _tremble = {};
    if (_shake) _shake->Kill();
    _shake.Reset();
}

// The first delay means that a brush shorter than TrembleDelay causes no shake. The loop has no
// exit of its own and runs until StopTremble cancels it.
engine::Task<> PoopBehaviour::TrembleRoutine() {
    co_await engine::Delay(TrembleDelay);
    while (true) {
        _shake =
            engine::DoShakePosition(_graphic->GetTransform(), {0, TrembleStrength, 0}, TrembleSeconds, TrembleVibrato);
        _shake->SetTarget(Owner());
        co_await engine::Delay(TrembleSeconds);
        co_await engine::Delay(TremblePause);
    }
}

// Plays the appearing clip with the graphic hidden for its first AppearHiddenSeconds. The owner is
// activated before the clip is set, as it may have been off until now.
engine::Task<> PoopBehaviour::PlayAppear() {
    auto* renderer = _graphic.TryGet();
    if (renderer) renderer->SetActive(false);
    Owner().SetActive(true);
    auto entry = _skeleton->State().SetAnimation(0, _appearAnimation, false);
    float length = entry->Duration();
    co_await engine::Delay(AppearHiddenSeconds);
    if (_graphic) _graphic->SetActive(true);
    // Waits for the rest of the clip, so the whole call takes the clip's length. For a clip
    // shorter than the hidden time the rest is 0, not negative.
    co_await engine::Delay(std::max(0.0f, length - AppearHiddenSeconds));
}

// Ends with the idle clip looping, so the flyer holds the open book for as long as the caller
// needs it.
engine::Task<> PoopBehaviour::OpenBookSequence() {
    auto entry = _skeleton->State().SetAnimation(0, _openBoolAnimation, false);
    co_await engine::Delay(entry->Duration());
    Play(_idleWithBookAnimation, true);
}

// Closes the book, then plays the vanishing clip, each for its full length.
engine::Task<> PoopBehaviour::DisappearSequence() {
    auto close = _skeleton->State().SetAnimation(0, _closeBookAnimation, false);
    co_await engine::Delay(close->Duration());
    auto gone = _skeleton->State().SetAnimation(0, _disappearAnimation, false);
    co_await engine::Delay(gone->Duration());
    // Undoes any shift of the graphic, so that the next flight begins from its authored place.
    _graphic->GetTransform().SetLocalPosition({_graphicOriginalPos, 0});
}

// This clip and the next loop until another is set. FixedStep puts a flying clip back on its next
// step if the body is simulated, so they hold only with movement off.
void PoopBehaviour::PlayHurt() { Play(_hurtAnimation, true); }
void PoopBehaviour::PlayDeath() { Play(_deathAnimation, true); }

// This and the next point are read from their markers at each call, so they move along with the
// flyer.
glm::vec3 PoopBehaviour::LettersSpawnPosition() const { return _lettersSpawnPosition->GetTransform().Position(); }
glm::vec3 PoopBehaviour::BookCatchPoint() const { return _bookCatchPoint->GetTransform().Position(); }

// --- The cactus.

void CactusBehaviour::Fields(engine::FieldTable<CactusBehaviour>& t) {
    t.Add("skeleton", &CactusBehaviour::_skeleton).Required();
    t.Add("shootTransform", &CactusBehaviour::_shootTransform).Required();
    t.Add("graphic", &CactusBehaviour::_graphic).Required();
    t.Add("walkSpeed", &CactusBehaviour::_walkSpeed);
    t.Add("runSpeed", &CactusBehaviour::_runSpeed);
    t.Add("walkAnimation", &CactusBehaviour::_walkAnimation);
    t.Add("runAnimation", &CactusBehaviour::_runAnimation);
    t.Add("actionAnimation", &CactusBehaviour::_actionAnimation);
    // The three event names are compared in OnAnimationEvent with those fired by the action clip,
    // and have to match them exactly.
    t.Add("aimEvent", &CactusBehaviour::_aimEvent);
    // The key is spelled this way in the data as well; changing it here alone would leave the
    // required spelling out of step with what is authored.
    t.Add("shootEnvent", &CactusBehaviour::_shootEnvent);
    t.Add("laughEvent", &CactusBehaviour::_laughEvent);
}

// The time follows from the distance: 10 units at speed 5 take 2 s. The move ends at depth 0.
engine::Task<> CactusBehaviour::MoveAsync(glm::vec2 point, float speed) {
    auto move = foundation::TweenExtensions::DoMoveWithSpeed(GetTransform(), {point, 0}, speed);
    move->SetTarget(Owner());
    co_await *move;
}

// The walking clip goes on looping after arrival, until ShootAsync sets the next one.
engine::Task<> CactusBehaviour::WalkAsync(glm::vec2 point) {
    _skeleton->State().SetAnimation(0, _walkAnimation, true);
    co_await MoveAsync(point, _walkSpeed);
}

// Turns the clip's named events into the ones others listen to; an unknown name is ignored. Shot
// carries the muzzle's position at that moment, since the animation may be moving it.
void CactusBehaviour::OnAnimationEvent(const std::string& name) {
    if (name == _laughEvent)
        Laughed.Raise();
    else if (name == _shootEnvent)
        Shot.Raise(glm::vec2(_shootTransform->GetTransform().Position()));
    else if (name == _aimEvent)
        AimingStarted.Raise();
}

// Plays the action clip once and passes on its events while it runs, so AimingStarted, Shot and
// Laughed are raised during this await and not after it.
engine::Task<> CactusBehaviour::ShootAsync() {
    auto entry = _skeleton->State().SetAnimation(0, _actionAnimation, false);
    // The listener belongs to the track entry and not to the cactus, so it reaches the cactus
    // through a handle that can be tested.
    engine::Handle<CactusBehaviour> self(this);
    auto listener = entry->EventFired.Add([self](engine::TrackEntry&, const engine::SkeletonEvent& event) {
        if (self && event.data) self->OnAnimationEvent(event.data->name);
    });
    co_await engine::Delay(entry->Duration());
    entry->EventFired.Remove(listener);
}

engine::Task<> CactusBehaviour::RunAwayAsync(glm::vec2 point) {
    _skeleton->State().SetAnimation(0, _runAnimation, true);
    auto& graphic = _graphic->GetTransform();
    // Turns the graphic about its upright axis to face the way it runs. The same turn is taken
    // back after the move, so the next walk faces the right way again.
    graphic.SetLocalEulerAngles(graphic.LocalEulerAngles() + glm::vec3(0, 180, 0));
    co_await MoveAsync(point, _runSpeed);
    graphic.SetLocalEulerAngles(graphic.LocalEulerAngles() - glm::vec3(0, 180, 0));
}

// --- The projectile.

void ProjectileBehaviour::Fields(engine::FieldTable<ProjectileBehaviour>& t) {
    t.Add("speed", &ProjectileBehaviour::_speed);
    t.Add("collider", &ProjectileBehaviour::_collider).Required();
    // A mask of layers, one bit each, that says what the projectile can hit.
    t.Add("letters", &ProjectileBehaviour::_letters).Required();
}

void ProjectileBehaviour::OnCreated() { _collider->TriggerEntered.Add(this, &ProjectileBehaviour::OnTriggerEntered); }

// Both the subscription and the running move refer to this object, so neither may outlast it.
void ProjectileBehaviour::OnDestroyed() {
    if (_collider) _collider->TriggerEntered.RemoveAll(this);
    if (_move) _move->Kill();
}

// A new shot replaces one still under way. The target is a fixed point, so the projectile does not
// follow a letter that moves.
void ProjectileBehaviour::Shoot(glm::vec2 target) {
    if (_move) _move->Kill();
    _move = foundation::TweenExtensions::DoMoveWithSpeed(GetTransform(), {target, 0}, _speed);
    _move->SetTarget(Owner());
}

void ProjectileBehaviour::OnTriggerEntered(engine::Collider& other) {
    // An inactive projectile has already hit: touching two neighbouring letters raises Hitted only
    // once.
    if (!Owner().ActiveInHierarchy()) return;
    int layer = other.Owner().Layer();
    if (layer < 0 || layer >= 32 || (_letters & (1u << layer)) == 0) return;
    // Stopped before the event is raised, so listeners find the projectile at rest where it hit
    // and still active. It is switched off only after they have run.
    if (_move) _move->Kill();
    Hitted.Raise();
    Owner().SetActive(false);
}

// --- The word.

void WordBehaviour::Fields(engine::FieldTable<WordBehaviour>& t) {
    t.Add("worldSpaceGrid", &WordBehaviour::_worldSpaceGrid).Required();
    t.Add("minFlyAngle", &WordBehaviour::_minFlyAngle);
    t.Add("maxFlyAngle", &WordBehaviour::_maxFlyAngle);
    t.Add("letterFlySpeed", &WordBehaviour::_letterFlySpeed);
    t.Add("hitParticles", &WordBehaviour::_hitParticles).Required();
}

// Lays a new word out in the grid and makes it ready to be hit; clearing _scattered is what lets
// PlayDestroy act again.
void WordBehaviour::PlaceLetters(glm::vec2 wordPosition, std::vector<engine::Handle<FlyingLetter>> letters) {
    _letters = std::move(letters);
    _scattered = false;
    auto& grid = *_worldSpaceGrid;
    // As many cells across as there are letters, so that a word of 5 fills a single row of 5.
    grid.SetHorizontalCellsCount(static_cast<int>(_letters.size()));
    for (auto& letter : _letters) {
        letter->Owner().SetActive(true);
        grid.PlaceObjectToGrid(letter.Get());
        // Whichever letter is hit passes itself on, so the burst appears at that letter. An object
        // that is no FlyingLetter becomes null, which PlayDestroy ignores.
        letter->Interacted.Add(
            this, [this](InteractableObject* object) { PlayDestroy(dynamic_cast<FlyingLetter*>(object)); });
    }
    // The grid lays its cells out about its own place: the word stands centred on its point.
    grid.GetTransform().SetPosition({wordPosition, 0});
}

// Aims at the middle letter: index 2 of 5, and also index 2 of 4, the one right of centre. An
// empty word gives the grid's own position, and a letter that is gone gives the origin.
glm::vec2 WordBehaviour::ShootPoint() const {
    if (_letters.empty()) return glm::vec2(_worldSpaceGrid->GetTransform().Position());
    const auto& middle = _letters[_letters.size() / 2];
    return middle ? glm::vec2(middle->GetTransform().Position()) : glm::vec2(0);
}

// Spreads the letters evenly from maxAngle downwards; minAngle itself is not reached. From 30 to
// 150 with 4 letters the step is 30, giving 150, 120, 90 and 60. With no letters it returns
// maxAngle and avoids dividing by zero.
float WordBehaviour::FlyAngle(float minAngle, float maxAngle, int index, int count) {
    if (count <= 0) return maxAngle;
    return maxAngle - (maxAngle - minAngle) / static_cast<float>(count) * static_cast<float>(index);
}

// Only the first hit on a word counts. All letters are unsubscribed at once, so that later
// interactions with them during the flight no longer reach the word.
void WordBehaviour::PlayDestroy(FlyingLetter* letter) {
    if (_scattered || !letter) return;
    _scattered = true;
    _hitParticles->GetTransform().SetPosition(letter->GetTransform().Position());
    _hitParticles->Owner().SetActive(true);
    _hitParticles->Play();
    for (auto& each : _letters)
        if (each) each->Interacted.RemoveAll(this);
    // Nobody waits for the scattering: it runs on by itself with its own copy of the handles.
    ScatterAsync(_letters).Forget();
}

engine::Task<> WordBehaviour::ScatterAsync(std::vector<engine::Handle<FlyingLetter>> letters) {
    co_await engine::Delay(ScatterDelay);
    int count = static_cast<int>(letters.size());
    for (int i = 0; i < count; ++i) {
        auto& letter = letters[static_cast<size_t>(i)];
        // A missing letter still takes up its index, so the others keep their angles and a gap is
        // left in the fan.
        if (!letter) continue;
        // Letters leave the grid for the word's own object before ClearGrid is called below.
        letter->SetParent(&Owner());
        letter->Fly(FlyAngle(_minFlyAngle, _maxFlyAngle, i, count), _letterFlySpeed);
    }
    _worldSpaceGrid->ClearGrid();
    co_await engine::Delay(ReturnDelay);
    // Letters destroyed during the wait are passed over; the rest are sent back.
    for (auto& letter : letters)
        if (letter) letter->GoBack();
    _hitParticles->Owner().SetActive(false);
    _letters.clear();
}

// --- The HUD book.

void BookBehaviour::Fields(engine::FieldTable<BookBehaviour>& t) {
    t.Add("fillImage", &BookBehaviour::_fillImage).Required();
    // The time for the whole book to fill; SetUpImage divides it among the parts.
    t.Add("fullFillTime", &BookBehaviour::_fullFillTime);
}

void BookBehaviour::OnDestroyed() {
    if (_fillSequence) _fillSequence->Kill();
}

void BookBehaviour::SetUpImage(int parts) {
    parts = std::max(parts, 1);
    _fillPerPart = 1.0f / static_cast<float>(parts);
    _timePerPart = _fullFillTime / static_cast<float>(parts);
    // A fill still running would write its own value over the zero set below.
    if (_fillSequence) _fillSequence->Kill();
    _fillSequence.Reset();
    _desiredFill = 0;
    _fillImage->fillAmount = 0;
}

float BookBehaviour::Fill() const { return _fillImage->fillAmount; }

void BookBehaviour::FillPart() {
    // A part that arrives while the last still fills adds to where that one is going.
    bool running = _fillSequence && _fillSequence->IsActive();
    // With 4 parts, a second one arriving while the image stands at 0.1 aims for 0.25 + 0.25 =
    // 0.5, not 0.35. The cap at 1 absorbs surplus parts and rounding.
    _desiredFill = std::min(1.0f, (running ? _desiredFill : _fillImage->fillAmount) + _fillPerPart);
    if (!running) {
        _fillSequence = engine::New<engine::Sequence>();
        _fillSequence->SetTarget(Owner());
    }
    engine::Handle<engine::UiImage> image = _fillImage;
    auto fill = engine::Tween::To([image] { return image ? image->fillAmount : 0.0f; },
                                  [image](float value) {
                                      if (image) image->fillAmount = value;
                                  },
                                  _desiredFill, _timePerPart);
    // Appended and not joined, so parts that come quickly fill one after another, each at its
    // usual pace.
    _fillSequence->Append(fill);
}

// --- The hearts.

void HeartsPanelBehaviour::Fields(engine::FieldTable<HeartsPanelBehaviour>& t) {
    t.Add("hearts", &HeartsPanelBehaviour::_hearts).Required();
}

void HeartsPanelBehaviour::OnCreated() {}

// Changes only what is seen; the count of active hearts stays.
void HeartsPanelBehaviour::Hide() {
    for (auto& heart : _hearts)
        if (heart) heart->SetActive(false);
}

// Reveals the hearts one by one, up to the active count. Lost hearts still take their step, so 3
// places always last 3 times ShowStep.
engine::Task<> HeartsPanelBehaviour::ShowSequence() {
    Hide();
    for (size_t i = 0; i < _hearts.size(); ++i) {
        if (auto* heart = _hearts[i].TryGet()) {
            heart->SetActive(static_cast<int>(i) < _activeHeartsCount);
            // DestroyHeart leaves a heart at scale 0, so its size has to be restored here.
            heart->GetTransform().SetLocalScale(glm::vec3(1));
        }
        co_await engine::Delay(ShowStep);
    }
}

// Takes the last active heart: a count of 3 pops index 2. It does nothing at zero or when the
// count exceeds the hearts on the panel. The count drops only after the pop, so each call should
// be awaited before the next, or both would pick the same heart.
engine::Task<> HeartsPanelBehaviour::DestroyHeart() {
    int index = _activeHeartsCount - 1;
    if (index < 0 || index >= static_cast<int>(_hearts.size())) co_return;
    engine::Handle<engine::SceneObject> heart = _hearts[static_cast<size_t>(index)];
    if (heart) {
        auto pop = engine::New<engine::Sequence>();
        // Swells for 40% of the time and shrinks for the other 60%, together exactly
        // DestroySeconds.
        pop->Append(engine::DoScale(heart->GetTransform(), glm::vec3(1.4f), DestroySeconds * 0.4f));
        pop->Append(engine::DoScale(heart->GetTransform(), glm::vec3(0), DestroySeconds * 0.6f));
        pop->SetTarget(heart.Get());
        co_await *pop;
    }
    // Tested again because the heart may have been destroyed while the pop was awaited.
    if (heart) heart->SetActive(false);
    _activeHeartsCount = std::max(0, _activeHeartsCount - 1);
}

// --- The locations.

void LocationEndPart::Fields(engine::FieldTable<LocationEndPart>& t) {
    t.Add("ground", &LocationEndPart::_ground).Required();
    t.Add("landPoint", &LocationEndPart::_landPoint).Required();
    t.Add("cameraPoint", &LocationEndPart::_cameraPoint).Required();
    // LandingAsync multiplies the camera's size by this: 1.5 turns a size of 5 into 7.5.
    t.Add("cameraSizeModificator", &LocationEndPart::_cameraSizeModificator);
    t.Add("portal", &LocationEndPart::_portal).Required();
    t.Add("lettersDisappearPoint", &LocationEndPart::_lettersDisappearPoint).Required();
    t.Add("beam", &LocationEndPart::_beam).Required();
}

// The ground's width after scaling. The absolute value allows for a mirrored ground: a width of 10
// at scale -2 gives 20. A ground without a set size counts as 0.
float LocationEndPart::HorizontalSize() const {
    return _ground->style.size.value_or(glm::vec2(0)).x * std::abs(_ground->GetTransform().LocalScale().x);
}

glm::vec3 LocationEndPart::LandPoint() const { return _landPoint->GetTransform().Position(); }
glm::vec3 LocationEndPart::CameraPoint() const { return _cameraPoint->GetTransform().Position(); }
// This and the beam's transform are handed out to be changed: the end sequence scales them to open
// and close the portal.
engine::Transform& LocationEndPart::PortalTransform() const { return _portal->GetTransform(); }
engine::Transform& LocationEndPart::BeamTransform() const { return _beam->GetTransform(); }
glm::vec3 LocationEndPart::LettersDisappearPoint() const { return _lettersDisappearPoint->GetTransform().Position(); }

void StartLocationData::Fields(engine::FieldTable<StartLocationData>& t) {
    t.Add("cactusOffscreenPoint", &StartLocationData::CactusOffscreenPoint).Required();
    t.Add("cactusShootPoint", &StartLocationData::CactusShootPoint).Required();
    t.Add("wordPoint", &StartLocationData::WordPoint).Required();
    t.Add("cameraPoint", &StartLocationData::CameraPoint).Required();
    t.Add("startCameraSizeModificator", &StartLocationData::StartCameraSizeModificator);
}

void LocationData::Fields(engine::FieldTable<LocationData>& t) {
    t.Add("generationStartPoint", &LocationData::GenerationStartPoint).Required();
    t.Add("poopSpawnPoint", &LocationData::PoopSpawnPoint).Required();
    t.Add("poopFlyStartPoint", &LocationData::PoopFlyStartPoint).Required();
    t.Add("topBorder", &LocationData::TopBorder).Required();
    t.Add("bottomBorder", &LocationData::BottomBorder).Required();
    t.Add("interactablesPlacingOffset", &LocationData::InteractablesPlacingOffset);
}

void Location::Fields(engine::FieldTable<Location>& t) {
    t.Add("infiniteParallaxEffect", &Location::_infiniteParallaxEffect).Required();
    t.Add("environmentGenerator", &Location::_environmentGenerator).Required();
    t.Add("startLocationData", &Location::_startLocationData).Required();
    t.Add("locationData", &Location::_locationData).Required();
    t.Add("lastChunkYPos", &Location::_lastChunkYPos);
    t.Add("deathPoint", &Location::_deathPoint).Required();
    t.Add("endPart", &Location::_endPart).Required();
}

// Fits the location to the camera's view and readies its generator. It has to run before the
// location is flown, as the height limits are worked out here.
void Location::Initialize(float cameraX, float cameraY, float topY, const engine::TypeRegistry* registry) {
    _cameraOriginalPos = {cameraX, cameraY, 0};
    auto& top = _locationData.TopBorder->GetTransform();
    // Moved to the top of the view before the upper limit is read from it. With borders at 5 and
    // -5 and an offset of 1, objects may be placed from -4 to 4.
    top.SetPosition({0, topY, top.Position().z});
    _interactablesMinPosY =
        _locationData.BottomBorder->GetTransform().Position().y + _locationData.InteractablesPlacingOffset;
    _interactablesMaxPosY = top.Position().y - _locationData.InteractablesPlacingOffset;
    _infiniteParallaxEffect->Initialize(cameraX, registry);
    _environmentGenerator->SetRegistry(registry);
    _environmentGenerator->Initialize();
    // Nothing is generated left of the start point, and there is no practical limit to the right.
    _environmentGenerator->SetGenerationLimitations(GenerationStartPosX(), std::numeric_limits<float>::max());
    _endPart->Owner().SetActive(false);
}

void Location::UpdateParallax(float x) { _infiniteParallaxEffect->UpdateLayers(x); }

void Location::UpdateLocation(float x, float generationWidth) {
    _environmentGenerator->UpdateEnvironment(x, generationWidth);
}

// Joins the end part on at x + generationWidth. With x 100, a width of 20 and a ground of 30,
// elements past 120 go, chunks cover 80 to 150 and the end part stands at 120, so scenery also
// lies behind its whole ground.
void Location::PlaceLastPart(float x, float generationWidth) {
    _environmentGenerator->ClearElementsAfter(x + generationWidth);
    _environmentGenerator->UpdateChunks(x - generationWidth, x + generationWidth + _endPart->HorizontalSize());
    _endPart->GetTransform().SetPosition({x + generationWidth, _lastChunkYPos, 0});
    _endPart->Owner().SetActive(true);
}

// Puts back everything a flight changes here, ending with the end part hidden until PlaceLastPart
// shows it again.
void Location::Clear() {
    _infiniteParallaxEffect->ResetParallax();
    _environmentGenerator->Reset();
    _endPart->Owner().SetActive(false);
}

// Resets only the generator; the parallax and the end part stay as they are, unlike in Clear.
void Location::ClearElements() { _environmentGenerator->Reset(); }

// Moves the borders along with x only. Their heights stay as Initialize left them, so the placing
// limits taken from them still hold.
void Location::MoveBorders(float x) {
    for (auto* border : {_locationData.TopBorder.TryGet(), _locationData.BottomBorder.TryGet()}) {
        if (!border) continue;
        auto& transform = border->GetTransform();
        glm::vec3 at = transform.Position();
        transform.SetPosition({x, at.y, at.z});
    }
}

// These getters read their markers at each call through Place, so a marker that is gone yields the
// origin.
glm::vec2 Location::WordPosition() const { return Place(_startLocationData.WordPoint); }
glm::vec2 Location::StartCameraPosition() const { return Place(_startLocationData.CameraPoint); }
glm::vec2 Location::CactusOffscreenPos() const { return Place(_startLocationData.CactusOffscreenPoint); }
glm::vec2 Location::CactusShootPos() const { return Place(_startLocationData.CactusShootPoint); }
glm::vec2 Location::PoopSpawnPosition() const { return Place(_locationData.PoopSpawnPoint); }
glm::vec2 Location::PoopFlyStartPoint() const { return Place(_locationData.PoopFlyStartPoint); }
float Location::GenerationStartPosX() const { return Place(_locationData.GenerationStartPoint).x; }
float Location::DeathYPos() const { return Place(_deathPoint).y; }

}  // namespace games::flying_letters
