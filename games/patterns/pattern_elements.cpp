/*
 * Drives the pieces a pattern is made of: sea creatures drawn by a skeleton, and toys drawn by
 * sprites, both on a common base that handles taps, placing and size lookup. A piece is dressed
 * first (SetSkin or SetToy), then scaled, shown and tapped, and a tap animation leads back to
 * idle. Scaling multiplies the scale already there, so a piece has to be reset before it is
 * dressed again. For creatures, InitializeItem records the state that ResetPoolItem later
 * restores.
 */
#include "games/patterns/pattern_elements.hpp"

#include "engine/data/field_table.hpp"
#include "engine/tween/property_tweens.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace games::patterns {

void ElementSizeDescriptor::Fields(engine::FieldTable<ElementSizeDescriptor>& t) {
    t.Add("size", &ElementSizeDescriptor::Size);
    t.Add("worldSize", &ElementSizeDescriptor::WorldSize);
}

// The size list is optional: without it WorldSizeOf falls back to 1.
void ElementBehaviour::Fields(engine::FieldTable<ElementBehaviour>& t) {
    t.Add("spriteRenderer", &ElementBehaviour::_spriteRenderer).Required();
    t.Add("sizeDescriptors", &ElementBehaviour::SizeDescriptors);
}

glm::vec2 ElementBehaviour::Size() const { return glm::vec2(GetTransform().LocalScale()); }

// Scales the element so that the longer side of its picture fits the given size. A 4 by 2 picture
// set to (2, 2) gets the factor 1/4 and the scale 0.5, and so is drawn 2 by 1.
void ElementBehaviour::SetSize(glm::vec2 size) {
    glm::vec2 drawn{1};
    if (auto* renderer = _spriteRenderer.TryGet()) {
        // A size set in the style wins over the sprite's own; with neither, the picture counts as
        // 1 by 1.
        if (renderer->style.size)
            drawn = *renderer->style.size;
        else if (renderer->sprite)
            drawn = renderer->sprite->Size();
    }
    float longer = std::max(drawn.x, drawn.y);
    // A picture without extent keeps the factor 1 instead of dividing by zero.
    _deltaSize = longer > 0 ? 1 / longer : 1;
    GetTransform().SetLocalScale(glm::vec3(size * _deltaSize, 0));
}

glm::vec2 ElementBehaviour::Position() const { return glm::vec2(GetTransform().Position()); }

void ElementBehaviour::SetPosition(glm::vec2 position) { GetTransform().SetPosition(glm::vec3(position, 0)); }

void ElementBehaviour::SetParent(engine::SceneObject* parent) { Owner().SetParent(parent, true); }

void ElementBehaviour::OnTapDown() {
    if (_isClickable) OnClicked.Raise(this);
}

// Switches the renderer's whole object, so whatever hangs below it is hidden too.
void ElementBehaviour::ShowHolderSprite(bool shown) {
    if (auto* renderer = _spriteRenderer.TryGet()) renderer->Owner().SetActive(shown);
}

float ElementBehaviour::WorldSizeOf(ElementSize size) const {
    auto found = std::find_if(SizeDescriptors.begin(), SizeDescriptors.end(),
                              [size](const ElementSizeDescriptor& d) { return d.Size == size; });
    // A size without a descriptor gives 1, which leaves the scale unchanged because callers
    // multiply by it.
    return found == SizeDescriptors.end() ? 1.0f : found->WorldSize;
}

void SkinColorPair::Fields(engine::FieldTable<SkinColorPair>& t) {
    t.Add("color", &SkinColorPair::Color).Required();
    t.Add("skinName", &SkinColorPair::SkinName).Required();
}

void SeaCreatureBehaviour::Fields(engine::FieldTable<SeaCreatureBehaviour>& t) {
    t.Inherit<ElementBehaviour>();
    t.Add("skeletonAnimation", &SeaCreatureBehaviour::_skeletonAnimation).Required();
    t.Add("skinColorPairs", &SeaCreatureBehaviour::_skinColorPairs).Required();
    t.Add("elementTransform", &SeaCreatureBehaviour::_elementTransform).Required();
    t.Add("idleAnimationKey", &SeaCreatureBehaviour::_idleAnimationKey);
    t.Add("tapAnimationKey", &SeaCreatureBehaviour::_tapAnimationKey);
    t.Add("moveAnimationKey", &SeaCreatureBehaviour::_moveAnimationKey);
}

// The mesh is looked up in InitializeItem; until then the order reads 0 and setting it does
// nothing.
int SeaCreatureBehaviour::SortingOrder() const { return _skeletonMesh ? _skeletonMesh->SortingOrder() : 0; }

void SeaCreatureBehaviour::SetSortingOrder(int order) {
    if (auto* mesh = _skeletonMesh.TryGet()) mesh->SetSortingOrder(order);
}

void SeaCreatureBehaviour::Play(const std::string& animation, bool loop) {
    // Recorded even when the skeleton has no data, since TapThenIdleAsync compares this name to
    // learn whether something else has started meanwhile.
    _animation = animation;
    if (auto* skeleton = _skeletonAnimation.TryGet(); skeleton && skeleton->HasData())
        skeleton->State().SetAnimation(0, animation, loop);
}

void SeaCreatureBehaviour::PlayMove() {
    ElementBehaviour::PlayMove();
    Play(_moveAnimationKey, true);
}

void SeaCreatureBehaviour::PlayIdle() {
    ElementBehaviour::PlayIdle();
    Play(_idleAnimationKey, true);
}

void SeaCreatureBehaviour::PlayTap() {
    ElementBehaviour::PlayTap();
    foundation::FrameTaskExtensions::Run(TapThenIdleAsync());
}

// Runs detached from PlayTap, so the creature may be gone when the animation ends; the handle is
// checked before any member is read.
engine::Task<> SeaCreatureBehaviour::TapThenIdleAsync() {
    engine::Handle<SeaCreatureBehaviour> self(this);
    // Set by hand because this path awaits the animation instead of going through Play. PlayMove
    // overwrites the name and ResetPoolItem clears it, and either one cancels the return to idle.
    _animation = _tapAnimationKey;
    co_await _skeletonAnimation->PlayAsync(0, _tapAnimationKey, false);
    // A creature returned to its pool meanwhile stays as the pool left it.
    if (self.IsAlive() && _animation == _tapAnimationKey) PlayIdle();
}

void SeaCreatureBehaviour::ActivateElement(bool active) { _skeletonAnimation->Owner().SetActive(active); }

void SeaCreatureBehaviour::InitializeItem() {
    _skeletonMesh =
        engine::Handle<engine::SkeletonRenderer>(_skeletonAnimation->Owner().GetComponent<engine::SkeletonRenderer>());
    if (_skeletonAnimation->HasData()) _skeletonAnimation->GetSkeleton().SetToSetupPose();
    // Drawn once per creature and kept through resets, so creatures playing the same animation run
    // at different paces.
    _skeletonAnimation->timeScale = foundation::PelloRandom::Range(SlowestPace, FastestPace);
    ShowHolderSprite(false);
    _skeletonAnimation->Owner().SetActive(true);
    _baseParent = engine::Handle<engine::SceneObject>(Owner().Parent());
    Owner().SetActive(false);
    // Must be read before SetSize changes the scale, as ResetPoolItem puts these values back.
    _elementOriginalSize = PatternElementTransform().LocalScale();
    _elementOriginalPosition = PatternElementTransform().LocalPosition();
}

void SeaCreatureBehaviour::ResetPoolItem() {
    if (_skeletonAnimation->HasData()) _skeletonAnimation->GetSkeleton().SetToSetupPose();
    ShowHolderSprite(false);
    // ActivateElement may have hidden the skeleton's object, so it is shown again and just the
    // owner is switched off; SetSkin then needs to wake the owner alone.
    _skeletonAnimation->Owner().SetActive(true);
    Owner().SetActive(false);
    Owner().SetParent(_baseParent.TryGet(), true);
    auto& body = PatternElementTransform();
    body.SetLocalPosition(_elementOriginalPosition);
    // Without this, sizes would pile up over reuses: at a world size of 0.5 a scale of 1 would
    // become 0.5, then 0.25.
    body.SetLocalScale(_elementOriginalSize);
    body.SetLocalRotation(glm::quat(1, 0, 0, 0));
    SetClickable(false);
    _animation.clear();
}

// Dresses and wakes a creature. A colour without a pair throws before anything is changed, so the
// creature stays inactive if it was.
void SeaCreatureBehaviour::SetSkin(ElementColor color) {
    auto pair = std::find_if(_skinColorPairs.begin(), _skinColorPairs.end(),
                             [color](const SkinColorPair& p) { return p.Color == color; });
    if (pair == _skinColorPairs.end())
        throw std::out_of_range(
            fmt::format("{} has no skin of the colour {}", Owner().Name(), engine::EnumName(color)));
    Owner().SetActive(true);
    SetClickable(true);
    _skin = pair->SkinName;
    if (_skeletonAnimation->HasData()) {
        _skeletonAnimation->GetSkeleton().SetSkin(_skin);
        _skeletonAnimation->GetSkeleton().SetToSetupPose();
    }
    Play(_idleAnimationKey, true);
}

// Relative to the current scale, so call it once between two resets.
void SeaCreatureBehaviour::SetSize(ElementSize size) {
    auto& body = PatternElementTransform();
    body.SetLocalScale(body.LocalScale() * WorldSizeOf(size));
}

void ToyDescriptor::Fields(engine::FieldTable<ToyDescriptor>& t) {
    t.Add("toyType", &ToyDescriptor::ToyType).Required();
    t.Add("elementColor", &ToyDescriptor::ElementColor).Required();
    t.Add("sprite", &ToyDescriptor::Sprite).Required();
    t.Add("shadowColor", &ToyDescriptor::ShadowColor);
}

void ToysStorage::Fields(engine::FieldTable<ToysStorage>& t) {
    t.Add("toysSprites", &ToysStorage::ToySprites).Required();
}

// The first entry matching both shape and colour wins; a missing combination throws.
const ToyDescriptor& ToysStorage::Find(ChristmasElementShape shape, ElementColor color) const {
    for (const auto& toy : ToySprites)
        if (toy.ToyType == shape && toy.ElementColor == color) return toy;
    throw std::out_of_range(fmt::format("The toys have no {} in {}", engine::EnumName(shape), engine::EnumName(color)));
}

void Toy::Fields(engine::FieldTable<Toy>& t) {
    t.Add("toyType", &Toy::ToyType).Required();
    t.Add("toySprite", &Toy::ToySprite).Required();
    t.Add("glow", &Toy::Glow).Required();
    t.Add("toyObject", &Toy::ToyObject).Required();
}

void ToyBehaviour::Fields(engine::FieldTable<ToyBehaviour>& t) {
    t.Inherit<ElementBehaviour>();
    t.Add("toys", &ToyBehaviour::_toys).Required();
    t.Add("tapForce", &ToyBehaviour::_tapForce);
    t.Add("tapTime", &ToyBehaviour::_tapTime);
}

// Until SetToy has chosen a toy, the behaviour's own transform stands in.
engine::Transform& ToyBehaviour::PatternElementTransform() {
    return _activeToy ? _activeToy->ToyObject->GetTransform() : GetTransform();
}

int ToyBehaviour::SortingOrder() const { return _activeToy ? _activeToy->ToySprite->SortingOrder() : 0; }

void ToyBehaviour::SetSortingOrder(int order) {
    if (_activeToy) _activeToy->ToySprite->SetSortingOrder(order);
}

engine::SceneObject* ToyBehaviour::Picture() const {
    auto* picture = _activeToy ? _activeToy->ToySprite.TryGet() : nullptr;
    return picture ? &picture->Owner() : nullptr;
}

// Unlike a creature's, this also switches tapping, so a hidden toy does not raise OnClicked.
void ToyBehaviour::ActivateElement(bool active) {
    SetClickable(active);
    if (_activeToy) _activeToy->ToyObject->SetActive(active);
}

// Chooses and prepares the toy of the wanted shape but does not show it; ActivateElement does
// that. An unknown shape throws and leaves the earlier choice in place.
void ToyBehaviour::SetToy(const ToyDescriptor& toy, ElementSize size) {
    auto found = std::find_if(_toys.begin(), _toys.end(), [&](const Toy& t) { return t.ToyType == toy.ToyType; });
    if (found == _toys.end())
        throw std::invalid_argument(fmt::format("Wrong _activeToy type {}", engine::EnumName(toy.ToyType)));
    // Points into _toys, so that vector must not grow or be reordered while a toy is chosen.
    _activeToy = &*found;
    // Read ahead now and made when the toy shows (a holder's once its choice is placed), let go when
    // it is hidden.
    toy.Sprite.Prefetch();
    _activeToy->ToySprite->sprite = {};
    _activeToy->ToySprite->SetShownPicture(toy.Sprite);
    auto& object = _activeToy->ToyObject->GetTransform();
    // Multiplies as well, and relies on Reset having put the scale back to 1: a world size of 1.5
    // applied twice would give 2.25.
    object.SetLocalScale(object.LocalScale() * WorldSizeOf(size));
    _activeToy->Glow->SetColor(toy.ShadowColor);
}

void ToyBehaviour::PlayTap() {
    ElementBehaviour::PlayTap();
    auto punch = engine::DoPunchRotation(PatternElementTransform(), glm::vec3(0, 0, _tapForce), _tapTime, 10, 1);
    foundation::FrameTaskExtensions::Run(TapThenIdleAsync(punch));
}

// The tween reference is taken by value, so the coroutine holds it for as long as it waits.
engine::Task<> ToyBehaviour::TapThenIdleAsync(engine::Ref<engine::Tween> punch) {
    co_await *punch;
    PlayIdle();
}

// Needs a toy chosen by SetToy. The glow keeps the shadow colour set there, and its alpha starts
// at 0 so that it fades in from nothing; the caller gets the tween to wait on.
engine::Ref<engine::Tween> ToyBehaviour::EnableGlow(float duration) {
    auto& glow = *_activeToy->Glow;
    glow.Owner().SetActive(true);
    glm::vec4 colour = glow.Color();
    colour.a = 0;
    glow.SetColor(colour);
    return engine::DoFade(glow, 1, duration);
}

void ToyBehaviour::Reset() {
    // Goes through every toy and not just the chosen one, so whichever shape comes next starts at
    // scale 1, upright and without glow.
    for (auto& toy : _toys) {
        toy.ToySprite->sprite = {};
        toy.ToyObject->GetTransform().SetLocalScale(glm::vec3(1));
        toy.ToyObject->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
        toy.Glow->SetColor(glm::vec4(0));
        toy.Glow->Owner().SetActive(false);
    }
    // Hides the chosen toy's object, while _activeToy keeps pointing at it until the next SetToy.
    ActivateElement(false);
    SetClickable(false);
    Owner().SetActive(false);
}

}  // namespace games::patterns
