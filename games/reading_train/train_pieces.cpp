/*
 * Implements the scene components the game moves about: letters, the carriages that carry them,
 * the train, the sentence's word holders, the speed control and the crane. Letters are laid in a
 * carriage's grid, the train then parents the carriage to its nearest place, and a holder can take
 * a word's object as its child. The train keeps two separate records, the occupied flag of a place
 * and the list of carriages, and the methods that change one need not change the other. Creation
 * and start hooks save the initial layer, drawing order and position, which the later reset and
 * show calls restore, so those hooks have to run first.
 */
#include "games/reading_train/train_pieces.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/ui/rect_transform.hpp"
#include "games/elements/effects/hint_hand.hpp"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace games::reading_train {

// ---- LetterBehaviour

void LetterBehaviour::Fields(engine::FieldTable<LetterBehaviour>& t) {
    t.Add("boxCollider", &LetterBehaviour::_boxCollider).Required();
    t.Add("sortingGroup", &LetterBehaviour::_sortingGroup).Required();
    t.Add("letterActive", &LetterBehaviour::_letterActive).Required();
    t.Add("letterInactive", &LetterBehaviour::_letterInactive).Required();
}

// Saves the order before SetDrawingOrder can change it; ResetDrawingOrder goes back to this value,
// however often the order was changed in between.
void LetterBehaviour::OnCreated() { _sortingOrder = _sortingGroup->sort.order; }

// Keeps exactly one of the two pictures switched on, which is why IsLit need ask only the active
// one.
void LetterBehaviour::SetActive(bool active) {
    _letterActive->SetActive(active);
    _letterInactive->SetActive(!active);
}

bool LetterBehaviour::IsLit() const { return _letterActive->ActiveSelf(); }

void LetterBehaviour::SetDrawingOrder(int order) { _sortingGroup->sort.order = order; }

void LetterBehaviour::ResetDrawingOrder() { _sortingGroup->sort.order = _sortingOrder; }

void LetterBehaviour::EnableInteractions(bool enable) { _boxCollider->SetEnabled(enable); }

bool LetterBehaviour::IsInteractable() const { return _boxCollider->Enabled(); }

// Multiplies the collider's size by the letter's own local scale, leaving out the scale of its
// parents: a 2 by 3 collider at scale 0.5 gives 1 by 1.5.
glm::vec2 LetterBehaviour::Size() const { return _boxCollider->Size() * glm::vec2(GetTransform().LocalScale()); }

void LetterBehaviour::SetSize(glm::vec2 size) { GetTransform().SetLocalScale({size.x, size.y, 0}); }

glm::vec2 LetterBehaviour::Position() const { return glm::vec2(GetTransform().Position()); }

void LetterBehaviour::SetPosition(glm::vec2 position) { GetTransform().SetPosition({position, 0}); }

void LetterBehaviour::SetParent(engine::SceneObject* parent) { Owner().SetParent(parent, true); }

// ---- CarriageBehaviour

void CarriageBehaviour::Fields(engine::FieldTable<CarriageBehaviour>& t) {
    t.Add("worldSpaceGrid", &CarriageBehaviour::_worldSpaceGrid).Required();
    t.Add("carriage", &CarriageBehaviour::_carriage).Required();
    t.Add("collider", &CarriageBehaviour::_collider).Required();
}

// Remembered because TrainBehaviour::SetCarriagePickable moves the carriage to another layer;
// ResetCarriage puts this one back.
void CarriageBehaviour::OnCreated() { _startLayer = Owner().Layer(); }

// Replaces the list of letters and hands them to the grid in the vector's order. The grid itself
// is not emptied here but in ResetCarriage, so a carriage used again goes through that first.
void CarriageBehaviour::PlaceWord(const std::vector<LetterBehaviour*>& letters, ReadingTrainWord word) {
    _letters.clear();
    for (auto* letter : letters) {
        _letters.emplace_back(letter);
        _worldSpaceGrid->PlaceObjectToGrid(*letter);
    }
    CurrentReadingTrainWord = word;
}

void CarriageBehaviour::PlaceToTrain(engine::SceneObject& parent) {
    // The crate's picture stays under the carriage, so that it goes wherever the carriage is
    // dragged; both stand at the place's origin.
    Owner().SetParent(&parent, true);
    // Zeroed after the change of parent, since a local position counts from the current parent;
    // set earlier, it would refer to the old one.
    GetTransform().SetLocalPosition({0, 0, 0});
    _carriage->GetTransform().SetLocalPosition({0, 0, 0});
}

// Returns the carriage to its unloaded state for another use. The collider stays off until
// EnableInteraction(true), and CurrentReadingTrainWord keeps its old value until the next
// PlaceWord.
void CarriageBehaviour::ResetCarriage() {
    _collider->SetEnabled(false);
    auto& transform = GetTransform();
    transform.SetLocalScale({1, 1, 1});
    transform.SetLocalPosition({0, 0, 0});
    // glm's quaternion constructor takes w first, so 1, 0, 0, 0 is the identity, that is, no
    // rotation.
    transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
    auto& picture = _carriage->Owner();
    picture.SetParent(&Owner(), true);
    picture.GetTransform().SetLocalPosition({0, 0, 0});
    picture.GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
    _letters.clear();
    _worldSpaceGrid->Clear();
    Owner().SetLayer(_startLayer);
}

// Gives the collider's own size with no scale applied, unlike LetterBehaviour::Size.
glm::vec2 CarriageBehaviour::Size() const { return _collider->Size(); }

engine::SceneObject& CarriageBehaviour::LettersHolder() const { return _worldSpaceGrid->Owner(); }

void CarriageBehaviour::EnableInteraction(bool enable) { _collider->SetEnabled(enable); }

bool CarriageBehaviour::IsInteractable() const { return _collider->Enabled(); }

void CarriageBehaviour::SetColor(const glm::vec4& color) { _carriage->SetColor(color); }

glm::vec4 CarriageBehaviour::Color() const { return _carriage->style.tint; }

// ---- TrainBehaviour

void CarriagePlaceholder::Fields(engine::FieldTable<CarriagePlaceholder>& t) {
    t.Add("CargoPlaceholder", &CarriagePlaceholder::CargoPlaceholder).Required();
    t.Add("CranePlaceholder", &CarriagePlaceholder::CranePlaceholder).Required();
}

void TrainBehaviour::Fields(engine::FieldTable<TrainBehaviour>& t) {
    t.Add("trainRigidbody", &TrainBehaviour::_trainRigidbody).Required();
    t.Add("centrePoint", &TrainBehaviour::_centrePoint).Required();
    t.Add("tapSmoke", &TrainBehaviour::_tapSmoke).Required();
    t.Add("wheels", &TrainBehaviour::_wheels).Required();
    t.Add("skeletonAnimation", &TrainBehaviour::_skeletonAnimation).Required();
    t.Add("idleAnimation", &TrainBehaviour::_idleAnimation).Required();
    t.Add("idleTaskAnimation", &TrainBehaviour::_idleTaskAnimation).Required();
    t.Add("noAnimation", &TrainBehaviour::_noAnimation).Required();
    t.Add("yesAnimation", &TrainBehaviour::_yesAnimation).Required();
    t.Add("CarriagesPlaceHolders", &TrainBehaviour::CarriagesPlaceHolders).Required();
    t.Add("CarriagesColors", &TrainBehaviour::CarriagesColors).Required();
}

// Collects the bodies that DisableCompletely later switches off; a body added to the train
// afterwards is not among them. Clearing first keeps a second start from listing the bodies twice.
void TrainBehaviour::OnStarted() {
    _allRigidbodies.clear();
    for (auto* body : Owner().GetComponentsInChildren<engine::Rigidbody2D>(true)) _allRigidbodies.emplace_back(body);
}

// The name is stored even when there is no skeleton or it has no data, so _lastAnimation tells
// what was asked for, not what is on screen.
void TrainBehaviour::PlayOnce(const std::string& animation) {
    _lastAnimation = animation;
    if (_skeletonAnimation && _skeletonAnimation->HasData())
        _skeletonAnimation->State().SetAnimation(0, animation, false);
}

// Switches the train between driving and standing. The body turns static and the wheels are locked
// when it stops; the motor's speed is not touched here but in UpdateMotorSpeed.
void TrainBehaviour::EnableMovement(bool enable) {
    _moving = enable;
    _trainRigidbody->SetType(enable ? engine::BodyType::Dynamic : engine::BodyType::Static);
    for (auto& wheel : _wheels)
        if (auto* body = wheel ? wheel->GetComponent<engine::Rigidbody2D>() : nullptr) {
            // Locking the rotation goes with clearing the spin, so that a wheel does not keep the
            // angular velocity it had when the train stopped.
            body->SetFixedRotation(!enable);
            if (!enable) body->SetAngularVelocity(0);
        }
    PlayOnce(enable ? _idleAnimation : _idleTaskAnimation);
}

// Speed is given in degrees and converted for the motor: 180 becomes about 3.14 radians.
void TrainBehaviour::UpdateMotorSpeed(float speed) {
    for (auto& wheel : _wheels)
        if (wheel) wheel->SetMotor(glm::radians(speed), std::numeric_limits<float>::max());
}

glm::vec2 TrainBehaviour::Position() const { return glm::vec2(_centrePoint->GetTransform().Position()); }

// "First" means placed earliest, as the list follows the order of PlaceCarriage calls and not the
// order of places along the train. Handles whose carriage is gone are passed over; if none is
// left, it throws.
CarriageBehaviour& TrainBehaviour::FirstCarriage() const {
    for (const auto& carriage : _carriagesInTrain)
        if (carriage) return carriage.Get();
    throw std::logic_error("The train has no carriage");
}

int TrainBehaviour::CarriagesCount() const {
    return static_cast<int>(std::ranges::count_if(_carriagesInTrain, [](const auto& c) { return bool(c); }));
}

std::vector<CarriageBehaviour*> TrainBehaviour::Carriages() const {
    std::vector<CarriageBehaviour*> carriages;
    for (const auto& carriage : _carriagesInTrain)
        if (carriage) carriages.push_back(carriage.TryGet());
    return carriages;
}

// Lists every place, taken or free, in the order of CarriagesPlaceHolders. The callers use an
// index into this list as an index into that one, so leaving out an entry here would make them
// pick the wrong place.
std::vector<CarriageSpot> TrainBehaviour::Spots() const {
    std::vector<CarriageSpot> spots;
    for (const auto& place : CarriagesPlaceHolders)
        spots.push_back({place.CargoPlaceholder->GetTransform().Position(), place.IsOccupied});
    return spots;
}

// Taken places count too, so the result may be occupied already. The pointer leads into
// CarriagesPlaceHolders and holds until that container is changed; it is null when the train has
// no places.
CarriagePlaceholder* TrainBehaviour::GetNearestCarriage(const CarriageBehaviour& carriage) {
    auto spots = Spots();
    auto nearest = NearestPlace(spots, carriage.GetTransform().Position());
    return nearest ? &CarriagesPlaceHolders[*nearest] : nullptr;
}

// The place is looked up from where the carriage stands now, so this must come before PlaceToTrain
// moves it. With no places it throws before anything has changed. Placing a carriage that is
// already listed adds a second entry, which CarriagesCount counts.
void TrainBehaviour::PlaceCarriage(CarriageBehaviour& carriage) {
    CarriagePlaceholder* place = GetNearestCarriage(carriage);
    if (!place) throw std::logic_error("The train has no place for carriages");
    place->Occupy(true);
    carriage.PlaceToTrain(place->CargoPlaceholder.Get());
    _carriagesInTrain.emplace_back(&carriage);
}

// Erases each entry for this carriage and drops dead handles along the way. Just the list changes:
// the place keeps its occupied flag and the carriage its parent.
void TrainBehaviour::RemoveCarriage(CarriageBehaviour& carriage) {
    std::erase_if(_carriagesInTrain, [&](const auto& c) { return c.TryGet() == &carriage || !c; });
}

// Takes the first free place in order, with no random draw, and gives the position of its crane
// placeholder rather than its cargo placeholder. Throws when all places are taken.
glm::vec3 TrainBehaviour::GetRandomFreeCarriagePosition() const {
    auto spots = Spots();
    auto free = FirstFreePlace(spots);
    if (!free) throw std::logic_error("Every place of the train is taken");
    return CarriagesPlaceHolders[*free].CranePlaceholder->GetTransform().Position();
}

// Turns a layer mask into the number of its highest set bit: 256 gives layer 8, and 5, with bits 0
// and 2 set, gives 2. A mask of zero is turned away first, as its logarithm is minus infinity and
// has no integer value.
void TrainBehaviour::SetCarriagePickable(uint32_t layerMask) {
    if (layerMask == 0) return;
    const int layer = static_cast<int>(std::floor(std::log2(static_cast<double>(layerMask))));
    for (auto* carriage : Carriages()) carriage->Owner().SetLayer(layer);
}

void TrainBehaviour::PlayReaction(bool positive) {
    _lastAnimation = positive ? _yesAnimation : _noAnimation;
    if (!_skeletonAnimation || !_skeletonAnimation->HasData()) return;
    auto& state = _skeletonAnimation->State();
    state.SetAnimation(0, _lastAnimation, false);
    // Queued behind the reaction and looped, so that the train falls back to its idle pose without
    // another call.
    state.AddAnimation(0, _idleTaskAnimation, true, 0);
}

void TrainBehaviour::PlayMoveSmoke() {
    _tapSmoke->Owner().SetActive(true);
    _tapSmoke->Play();
}

// Takes the collected bodies out of the simulation, wheels included if they were found at the
// start; no method here puts them back.
void TrainBehaviour::DisableCompletely() {
    for (auto& body : _allRigidbodies)
        if (body) body->SetSimulated(false);
}

// ---- WordHolderBehaviour

void WordHolderBehaviour::Fields(engine::FieldTable<WordHolderBehaviour>& t) {
    t.Add("spriteRenderer", &WordHolderBehaviour::_spriteRenderer).Required();
    // The one field here not marked as required, so a holder may leave it out.
    t.Add("sizeOffset", &WordHolderBehaviour::_sizeOffset);
    t.Add("collider2D", &WordHolderBehaviour::_collider2D).Required();
}

void WordHolderBehaviour::SetBackColor(const glm::vec4& color) { _spriteRenderer->SetColor(color); }

glm::vec4 WordHolderBehaviour::BackColor() const { return _spriteRenderer->style.tint; }

// Scales the word relative to the scale it has already, so the effect builds up: with an offset of
// 0.8 a word at scale 1 goes to 0.8, and placing it again gives 0.64.
void WordHolderBehaviour::PlaceWord(engine::SceneObject& word) {
    word.SetParent(&Owner(), true);
    auto& transform = word.GetTransform();
    transform.SetLocalScale(transform.LocalScale() * _sizeOffset);
    transform.SetLocalPosition({0, 0, 0});
}

void WordHolderBehaviour::EnableInteraction(bool enable) { _collider2D->SetEnabled(enable); }

bool WordHolderBehaviour::IsInteractable() const { return _collider2D->Enabled(); }

glm::vec2 WordHolderBehaviour::Size() const { return _collider2D->Size(); }

void WordHolderBehaviour::SetSize(glm::vec2 size) { _collider2D->SetSize(size); }

glm::vec2 WordHolderBehaviour::Position() const { return glm::vec2(GetTransform().Position()); }

void WordHolderBehaviour::SetPosition(glm::vec2 position) { GetTransform().SetPosition({position, 0}); }

void WordHolderBehaviour::SetParent(engine::SceneObject* parent) { Owner().SetParent(parent, true); }

// ---- TrainSpeedControl

void TrainSpeedControl::Fields(engine::FieldTable<TrainSpeedControl>& t) {
    t.Add("slider", &TrainSpeedControl::_slider).Required();
    t.Add("helpHand", &TrainSpeedControl::_helpHand).Required();
    t.Add("handle", &TrainSpeedControl::_handle).Required();
    t.Add("rightSliderPoint", &TrainSpeedControl::_rightSliderPoint).Required();
    t.Method("ShowHelp", &TrainSpeedControl::ShowHelp);
}

engine::RectTransform& TrainSpeedControl::RectOf() const {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) throw std::logic_error("The speed control has no rectangle");
    return *rect;
}

// Kills the running move first, otherwise two tweens would write the same position in turn. The
// callbacks hold a handle rather than a reference, so if the rectangle is destroyed midway they
// read zero and write nothing.
void TrainSpeedControl::MoveTo(glm::vec2 position) {
    if (_moveTween) _moveTween->Kill();
    engine::Handle<engine::RectTransform> rect(&RectOf());
    _moveTween = engine::Tween::To([rect] { return rect ? rect->AnchoredPosition() : glm::vec2(0); },
                                   [rect](glm::vec2 at) {
                                       if (rect) rect->SetAnchoredPosition(at);
                                   },
                                   position, MoveSeconds);
    _moveTween->SetTarget(engine::Handle<engine::Object>(&Owner()));
}

void TrainSpeedControl::OnStarted() {
    _valueListener = _slider->ValueChanged.Add(this, &TrainSpeedControl::OnSpeedChange);
    // The shown position is whatever the scene gave the control, so it has to be read before the
    // control is moved down by HiddenOffset to its hidden place.
    _startSpeedControlPosition = RectOf().AnchoredPosition();
    _endSpeedControlPosition = _startSpeedControlPosition - glm::vec2(0, HiddenOffset);
    RectOf().SetAnchoredPosition(_endSpeedControlPosition);
    _shown = false;
}

void TrainSpeedControl::OnDestroyed() {
    // The listener is bound to this object, so it must be taken off before the control goes. Zero
    // stands for "not registered".
    if (_slider && _valueListener) _slider->ValueChanged.Remove(_valueListener);
    _valueListener = 0;
    if (_helpTween) _helpTween->Kill();
    if (_moveTween) _moveTween->Kill();
}

// Showing starts the slider from 0, and hiding ends a running hint. The two target positions come
// from OnStarted, so calls before it would have nowhere proper to go.
void TrainSpeedControl::SetVisible(bool visible) {
    if (visible)
        _slider->SetValue(0);
    else
        HideHelp();
    _shown = visible;
    MoveTo(visible ? _startSpeedControlPosition : _endSpeedControlPosition);
}

// Once the slider's value changes the hint is put away, before the listeners of SpeedChanged hear
// of the new value.
void TrainSpeedControl::OnSpeedChange(float value) {
    HideHelp();
    SpeedChanged.Raise(value);
}

// Does nothing once the slider is at half or beyond. Otherwise the hand goes twice from the handle
// to the right end; both points are read once here, so the hand does not follow a control that is
// still sliding in.
void TrainSpeedControl::ShowHelp() {
    if (_slider->NormalizedValue() >= 0.5f) return;
    HideHelp();
    auto& hand = _helpHand->GetTransform();
    const glm::vec3 from = _handle->GetTransform().Position();
    const glm::vec3 to = _rightSliderPoint->GetTransform().Position();
    hand.SetPosition(from);
    _helpHand->SetActive(true);
    auto sequence = engine::New<engine::Sequence>();
    engine::Handle<engine::SceneObject> handObject = _helpHand;
    for (int i = 0; i < 2; ++i) {
        // Each pass begins by jumping back to the handle; without this the second move would start
        // at the end point and show no motion.
        sequence->AppendCallback([handObject, from] {
            if (handObject) handObject->GetTransform().SetPosition(from);
        });
        effects::HintHand::AppendMove(*sequence, hand, to, HelpSeconds);
    }
    // Held as a handle so that a sequence finishing after the control is destroyed calls nothing.
    engine::Handle<TrainSpeedControl> self(this);
    sequence->OnComplete([self] {
        if (self) self->HideHelp();
    });
    _helpTween = sequence;
}

bool TrainSpeedControl::IsHelpShown() const { return _helpHand && _helpHand->ActiveSelf(); }

void TrainSpeedControl::HideHelp() {
    if (_helpTween) {
        // Moved into a local first, so the member has already let go of the tween when Kill runs.
        // This matters because the sequence's own completion calls HideHelp too.
        auto tween = std::move(_helpTween);
        tween->Kill();
    }
    if (_helpHand) _helpHand->SetActive(false);
}

// ---- CraneBehaviour

void CraneBehaviour::Fields(engine::FieldTable<CraneBehaviour>& t) {
    t.Inherit<drag::Draggable>();
    t.Add("topBorder", &CraneBehaviour::_topBorder).Required();
    t.Add("bottomBorder", &CraneBehaviour::_bottomBorder).Required();
    t.Add("platform", &CraneBehaviour::_platform).Required();
}

// Fixes the platform's height at the camera's upper edge: a camera at y 1 with an orthographic
// size of 5 gives 6. It is worked out once, so a later change of the camera needs another call.
// Until the first call KeepInPlace does nothing.
void CraneBehaviour::Initialize(const engine::SceneCamera& camera) {
    const glm::vec3 trolley = _platform->GetTransform().Position();
    const float top = camera.GetTransform().Position().y + camera.OrthographicSize();
    _startPlatformPosition = {trolley.x, top, trolley.z};
    _isInit = true;
}

void CraneBehaviour::LateUpdate(const engine::FrameTime&) { KeepInPlace(); }

// Lets the platform follow the crane sideways while its height and depth stay fixed, and keeps the
// crane's own height between the two borders. Running from LateUpdate, it repeats this each frame.
void CraneBehaviour::KeepInPlace() {
    if (!_isInit) return;
    glm::vec3 position = GetTransform().Position();
    _platform->GetTransform().SetPosition({position.x, _startPlatformPosition.y, _startPlatformPosition.z});
    // std::clamp requires a lower bound no greater than the upper one, hence the max: with the
    // bottom at 2 and the top at 1 both bounds become 2. In the usual case, borders at -3 and 4
    // bring a height of 6 down to 4.
    position.y =
        std::clamp(position.y, _bottomBorder->GetTransform().Position().y,
                   std::max(_bottomBorder->GetTransform().Position().y, _topBorder->GetTransform().Position().y));
    GetTransform().SetPosition(position);
}

// Switches the platform along with the crane's own object, so neither is left on screen without
// the other.
void CraneBehaviour::SetVisible(bool visible) {
    Owner().SetActive(visible);
    _platform->SetActive(visible);
}

}  // namespace games::reading_train
