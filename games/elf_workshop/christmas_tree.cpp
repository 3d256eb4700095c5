/*
 * Keeps a row of toy places in step with the saved toys, reports a tapped place as its index and
 * pulses places to call for attention; a separate garland darkens its colour groups in turn.
 * Initialize has to run before ShowTree or AddToyToTree, which use the controller and particles it
 * stores. ShowTree empties the places through Reset and refills them through SetUp, while
 * RemoveToyFromTree and AddToyToTree change a single one. A place's index in _toyPlaces is its
 * identity: it picks the saved toy and is what listeners receive.
 */
#include "games/elf_workshop/christmas_tree.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tween_system.hpp"
#include "foundation/collections/pello_random.hpp"

#include <algorithm>

namespace games::elf_workshop {

void ChristmasTreeToyPlace::Fields(engine::FieldTable<ChristmasTreeToyPlace>& t) {
    t.Add("collider2D", &ChristmasTreeToyPlace::_collider2D).Required();
    t.Add("toyPlace", &ChristmasTreeToyPlace::_toyPlace).Required();
    t.Add("toyTemplate", &ChristmasTreeToyPlace::_toyTemplate).Required();
}

// The marker is hidden before the handle is tested, so an empty handle leaves the place with
// neither marker nor toy. A toy already held would be replaced without Destroy, so empty the place
// through Remove first.
void ChristmasTreeToyPlace::Add(engine::Handle<ToyView> toy) {
    EnableTemplate(false);
    _toyView = std::move(toy);
    if (!_toyView) return;
    _toyView->Owner().SetParent(_toyPlace.TryGet(), false);
    _toyView->Reset();
}

void ChristmasTreeToyPlace::Remove() {
    EnableTemplate(true);
    if (!_toyView) return;
    // The member is cleared before Destroy, so Toy() already reports an empty place to anything
    // that runs while the toy is being destroyed.
    auto toy = std::move(_toyView);
    _toyView = {};
    toy->RemoveDecorations();
    toy->Destroy();
}

void ChristmasTreeToyPlace::EnableTemplate(bool shown) { _toyTemplate->SetActive(shown); }

void ChristmasTreeToyPlace::SetClickable(bool clickable) {
    _isClickable = clickable;
    if (auto* collider = _collider2D.TryGet()) collider->SetEnabled(clickable);
}

void ChristmasTreeBehaviour::Fields(engine::FieldTable<ChristmasTreeBehaviour>& t) {
    t.Add("christmasTree", &ChristmasTreeBehaviour::_christmasTree).Required();
    t.Add("toyPlaces", &ChristmasTreeBehaviour::_toyPlaces).Required();
    t.Add("baseToyPlaceScale", &ChristmasTreeBehaviour::_baseToyPlaceScale);
    t.Add("freeAnimationScale", &ChristmasTreeBehaviour::_freeAnimationScale);
    t.Add("freeAnimationDuration", &ChristmasTreeBehaviour::_freeAnimationDuration);
    t.Add("freeAnimationToyDelay", &ChristmasTreeBehaviour::_freeAnimationToyDelay);
}

void ChristmasTreeBehaviour::Initialize(ChristmasToyDecorationController& controller,
                                        ChristmasParticleSystem& particles) {
    _toyDecorationController = &controller;
    _particleSystem = &particles;
}

void ChristmasTreeBehaviour::ShowTree() {
    _christmasTree->SetActive(true);
    Reset();
    SetUp();
}

void ChristmasTreeBehaviour::SetUp() {
    for (size_t i = 0; i < _toyPlaces.size(); ++i) {
        auto& place = *_toyPlaces[i];
        // The saved toy is looked up by position, so reordering the authored places moves toys
        // between them. A place with nothing saved keeps the marker Reset gave it and still takes
        // taps.
        auto saved = _toyDecorationController->GetSavedDecoratedToy(static_cast<int>(i));
        if (saved.Toy)
            if (auto toy = _toyDecorationController->CreateDecoratedToy(saved.Toy, saved.Decorations)) {
                // The place takes the tap for its toy, so the toy's own clicks are off.
                toy->SetClickable(false);
                place.Add(toy);
            }
        // Remove before Add keeps this to one subscription when the place is already subscribed; a
        // tap could otherwise raise the index twice.
        place.OnSelected().Remove(this, &ChristmasTreeBehaviour::OnToySelected);
        place.OnSelected().Add(this, &ChristmasTreeBehaviour::OnToySelected);
        place.SetClickable(true);
    }
}

void ChristmasTreeBehaviour::Reset() {
    for (size_t i = 0; i < _toyPlaces.size(); ++i) ResetPlace(static_cast<int>(i));
}

void ChristmasTreeBehaviour::ResetPlace(int index) {
    // at() throws for an index past the end, and a negative one becomes a huge size_t and throws
    // too.
    auto& place = *_toyPlaces.at(static_cast<size_t>(index));
    place.SetClickable(false);
    place.OnSelected().Remove(this, &ChristmasTreeBehaviour::OnToySelected);
    place.Remove();
}

void ChristmasTreeBehaviour::RemoveToyFromTree(int index) {
    ResetPlace(index);
    // ResetPlace ends by showing the marker, so hiding it has to come after.
    _toyPlaces.at(static_cast<size_t>(index))->EnableTemplate(false);
}

void ChristmasTreeBehaviour::AddToyToTree(int index, engine::Handle<ToyView> toy) {
    auto& place = *_toyPlaces.at(static_cast<size_t>(index));
    if (toy) toy->SetClickable(false);
    place.Add(std::move(toy));
    place.OnSelected().Remove(this, &ChristmasTreeBehaviour::OnToySelected);
    place.OnSelected().Add(this, &ChristmasTreeBehaviour::OnToySelected);
    place.SetClickable(true);
    _particleSystem->PlayParticle(ChristmasParticleType::ToyOnTree, place.ToyPlace().Position());
}

std::vector<engine::Handle<ChristmasTreeToyPlace>> ChristmasTreeBehaviour::FreeToyPlaces() const {
    std::vector<engine::Handle<ChristmasTreeToyPlace>> free;
    for (const auto& place : _toyPlaces)
        if (!place->Toy()) free.push_back(place);
    return free;
}

void ChristmasTreeBehaviour::OnToySelected(engine::SceneObject* selected) {
    auto found = std::ranges::find_if(_toyPlaces, [selected](const engine::Handle<ChristmasTreeToyPlace>& place) {
        return &place->Owner() == selected;
    });
    if (found == _toyPlaces.end()) return;
    _onTreeObjectSelected.Raise(static_cast<int>(found - _toyPlaces.begin()));
    ScalePlacesAnimationReset();
}

void ChristmasTreeBehaviour::StopTweens(ChristmasTreeToyPlace& place) {
    if (engine::TweenSystem::Exists()) engine::TweenSystem::Current().KillTarget(place.Owner());
}

void ChristmasTreeBehaviour::ScalePlacesAnimation(float delay) {
    if (_isScaling) return;
    _isScaling = true;
    auto places = FreeToyPlaces();
    if (places.empty()) places = _toyPlaces;
    // The callbacks hold handles rather than raw pointers, so one that runs after the tree or the
    // place is gone just returns.
    engine::Handle<ChristmasTreeBehaviour> self(this);
    for (size_t i = 0; i < places.size(); ++i) {
        auto place = places[i];
        StopTweens(*place);
        auto grow = engine::DoScale(place->GetTransform(), _freeAnimationScale, _freeAnimationDuration);
        // Starts are staggered by position in the list: with a delay of 1 and a toy delay of 0.12,
        // the third place starts growing at 1 + 0.12 * 2 = 1.24 seconds.
        grow->SetDelay(delay + _freeAnimationToyDelay * static_cast<float>(i))
            .SetUpdate(true)
            .SetEase(engine::Ease::InCirc);
        grow->OnComplete([self, place] {
            if (!self || !place) return;
            auto back = engine::DoScale(place->GetTransform(), self->_baseToyPlaceScale, self->_freeAnimationDuration);
            back->SetUpdate(true).SetEase(engine::Ease::OutCirc);
            self->_isScaling = false;
        });
    }
}

void ChristmasTreeBehaviour::ScalePlacesAnimationReset() {
    _isScaling = false;
    for (const auto& place : _toyPlaces) {
        // Kill first: a tween still running would write its own scale over the base one.
        StopTweens(*place);
        place->GetTransform().SetLocalScale(_baseToyPlaceScale);
    }
}

void Garland::GarlandColor::Fields(engine::FieldTable<GarlandColor>& t) {
    t.Add("color", &GarlandColor::Color).AsColor();
    t.Add("lamps", &GarlandColor::Lamps).Required();
}

void Garland::GarlandColor::TurnOn() const {
    for (const auto& lamp : Lamps)
        if (lamp) lamp->SetColor(Color);
}

void Garland::GarlandColor::TurnOff() const {
    for (const auto& lamp : Lamps)
        if (lamp) lamp->SetColor(glm::vec4(0));
}

void Garland::Fields(engine::FieldTable<Garland>& t) {
    t.Add("shuffleStartColor", &Garland::_shuffleStartColor);
    t.Add("switchColorDelay", &Garland::_switchColorDelay);
    t.Add("colors", &Garland::_colors).Required();
}

void Garland::TurnOn() {
    for (const auto& group : _colors) group.TurnOn();
}

void Garland::TurnOff() {
    for (const auto& group : _colors) group.TurnOff();
}

void Garland::OnStarted() {
    _current = -1;
    // One less than the drawn group, because Advance steps before it darkens: a draw of 2 stores
    // 1, and the first switch darkens group 2. A draw of 0 stores -1, the same as without the
    // shuffle.
    if (_shuffleStartColor && !_colors.empty())
        _current = foundation::PelloRandom::Range(0, static_cast<int32_t>(_colors.size())) - 1;
}

void Garland::Update(const engine::FrameTime& time) {
    // A zero delay stops the blinking, and the empty check keeps Advance from taking a remainder
    // by zero.
    if (_switchColorDelay == 0 || _colors.empty()) return;
    _currentDelay += time.deltaTime;
    if (_currentDelay <= _switchColorDelay) return;
    // The overshoot is dropped: with a delay of 0.5 and frames of 0.2, the switch comes at 0.6 and
    // counting restarts from 0, not 0.1.
    _currentDelay = 0;
    Advance();
}

void Garland::Advance() {
    _current = (_current + 1) % static_cast<int>(_colors.size());
    for (size_t i = 0; i < _colors.size(); ++i)
        static_cast<int>(i) == _current ? _colors[i].TurnOff() : _colors[i].TurnOn();
}

}  // namespace games::elf_workshop
