/*
 * Sets up a hidden item's view from its data, measures and colours it, and runs its tweens and its
 * flight into the panel. OnCreated gives the mover the whole object to move and Initialize gives
 * it the inner view to rotate, so the mover knows both only once the two have run. The picture and
 * text views build on the base Initialize and then show their own content. A tween kept in a field
 * is killed before another replaces it, and again on destruction.
 */
#include "games/hidden_objects/item_views.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/text/text_label.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "games/hidden_objects/field_placement.hpp"
#include "games/hidden_objects/game_field.hpp"

#include <cmath>
#include <stdexcept>

namespace games::hidden_objects {

void BaseGameItemView::Fields(engine::FieldTable<BaseGameItemView>& t) {
    t.Add("sortingGroup", &BaseGameItemView::_sortingGroup);
    t.Add("view", &BaseGameItemView::_view).Required();
    t.Add("moveController", &BaseGameItemView::_moveController);
    t.Add("animationController", &BaseGameItemView::_animationController);
}

void BaseGameItemView::OnCreated() {
    if (auto* mover = _moveController.TryGet()) mover->SetMoveTransform(Owner());
}

// Only the shrink tween is held here. A shake is handed to its caller and tied to the inner view
// by its target alone.
void BaseGameItemView::OnDestroyed() {
    if (_scaleTween) _scaleTween->Kill();
    _scaleTween = nullptr;
}

engine::Task<> BaseGameItemView::MoveToPlaceAsync(glm::vec3 target) {
    return Fly(engine::Handle<BaseGameItemView>(this), target);
}

// Static and working through a handle, because the view can be destroyed while the flight waits:
// after each co_await the handle is tested before a member is touched.
engine::Task<> BaseGameItemView::Fly(engine::Handle<BaseGameItemView> self, glm::vec3 target) {
    if (auto* animations = self->_animationController.TryGet()) co_await animations->PlayStartMoveAsync();
    if (!self) co_return;
    if (self->_scaleTween) self->_scaleTween->Kill();
    auto& inner = self->View().GetTransform();
    // The end scale is one number taken from y, so a local scale of 1 ends at 0.45. The tween is
    // not awaited and runs beside the flight below. A second flight starts from the scale it
    // finds, so 0.45 would go on to about 0.2.
    self->_scaleTween = engine::DoScale(inner, inner.LocalScale().y * ShrinkFactor, ShrinkSeconds);
    self->_scaleTween->SetTarget(self->View());
    if (auto* animations = self->_animationController.TryGet()) animations->PlayMoveFollowing();
    if (auto* mover = self->_moveController.TryGet()) co_await mover->MoveToPointAsync(target);
    if (!self) co_return;
    // Reached once the mover's task is done. Without a mover the trail is started and stopped with
    // no wait between.
    if (auto* animations = self->_animationController.TryGet()) animations->StopMoveFollowing();
}

BaseGameItemView& BaseGameItemView::PlayIncorrectAnimation() {
    if (auto* animations = _animationController.TryGet()) animations->PlayIncorrect();
    return *this;
}

// With no animation controller nothing would ever call back, so the callback runs at once and its
// caller can go on. An empty callback is skipped there, since calling an empty std::function
// throws.
void BaseGameItemView::IncorrectAnimationCallback(std::function<void()> callback) {
    if (auto* animations = _animationController.TryGet())
        animations->SetIncorrectAnimationCallback(std::move(callback));
    else if (callback)
        callback();
}

engine::Ref<engine::Tween> BaseGameItemView::PlayShake(float seconds) {
    auto shake = engine::DoShakePosition(View().GetTransform(), glm::vec3(ShakeStrength, ShakeStrength, 0), seconds, 10,
                                         90, false);
    shake->SetTarget(View());
    return shake;
}

// The result has to stay a Sequence: the picture view's override casts it to one to join its
// shine.
engine::Ref<engine::Tween> BaseGameItemView::PlayRevealAnimation(float seconds) {
    auto sequence = engine::New<engine::Sequence>();
    sequence->SetTarget(View());
    sequence->Append(PlayShake(seconds));
    return sequence;
}

engine::SceneObject& BaseGameItemView::View() const { return *_view; }

// The name is read before the pointer is moved away, which leaves item null. It also means that an
// item of unknown kind throws before the view has changed.
void BaseGameItemView::Initialize(std::shared_ptr<BaseGameItemData> item) {
    _itemName = ItemNameOf(item.get());
    _gameItemData = std::move(item);
    if (auto* mover = _moveController.TryGet()) mover->SetRotateTransform(View());
}

// The sorting group is optional: without one this gives a default key, and the setters below do
// nothing.
engine::SortKey BaseGameItemView::SortingData() const {
    auto* group = _sortingGroup.TryGet();
    return group != nullptr ? group->sort : engine::SortKey{};
}

void BaseGameItemView::SetOrderInSortingLayer(int order) {
    if (auto* group = _sortingGroup.TryGet()) group->sort.order = order;
}

void BaseGameItemView::SetSortingLayerId(int layer) {
    if (auto* group = _sortingGroup.TryGet()) group->sort.layer = layer;
}

void BaseGameItemView::SetSortingData(int layer, int order) {
    SetSortingLayerId(layer);
    SetOrderInSortingLayer(order);
}

// The tap goes to the Placeholder on the direct parent. With no parent, or a parent without that
// component, nothing happens.
void BaseGameItemView::TapOnItem() {
    if (auto* parent = Owner().Parent())
        if (auto* spot = parent->GetComponent<Placeholder>()) spot->OnTapDown();
}

void SpriteGameItemView::Fields(engine::FieldTable<SpriteGameItemView>& t) {
    t.Inherit<BaseGameItemView>();
    t.Add("spriteRenderer", &SpriteGameItemView::_spriteRenderer).Required();
}

// The cast comes before the move empties item. The plain pointer stays good afterwards because the
// base keeps the data in _gameItemData. An item that is no picture leaves the sprite as it was.
void SpriteGameItemView::Initialize(std::shared_ptr<BaseGameItemData> item) {
    const auto* picture = dynamic_cast<const SpriteGameItemData*>(item.get());
    BaseGameItemView::Initialize(std::move(item));
    if (picture != nullptr) _spriteRenderer->sprite = engine::ObjectOf(picture->Sprite);
}

engine::Ref<engine::Sprite> SpriteGameItemView::Sprite() const { return _spriteRenderer->sprite; }

glm::vec3 SpriteGameItemView::Size() const {
    const auto& sprite = _spriteRenderer->sprite;
    if (!sprite) return glm::vec3(0);
    // The absolute value keeps the size positive for a mirrored picture: 2 by 1 at a scale of -1.5
    // by 1.5 measures 3 by 1.5.
    const glm::vec3 scale = glm::abs(_spriteRenderer->GetTransform().LossyScale());
    return glm::vec3(_spriteRenderer->style.size.value_or(sprite->Size()), 0) * scale;
}

glm::vec2 SpriteGameItemView::GetSizeInPixels() const {
    const auto& sprite = _spriteRenderer->sprite;
    return sprite ? glm::vec2(Size()) * sprite->PixelsPerUnit() : glm::vec2(0);
}

// The earlier shine is killed first, or two tweens would write the same shine position. The shine
// then runs from 0 to 1.
engine::Ref<engine::Tween> SpriteGameItemView::PlayShine(float seconds) {
    if (_shineTween) _shineTween->Kill();
    auto& renderer = *_spriteRenderer;
    renderer.material.kind = engine::MaterialKind::Shine;
    renderer.material.shinePosition = 0;
    engine::Handle<engine::SpriteRenderer> target(&renderer);
    _shineTween = engine::Tween::To([target] { return target->material.shinePosition; },
                                    [target](float value) { target->material.shinePosition = value; }, 1.0f, seconds);
    _shineTween->SetTarget(renderer);
    return _shineTween;
}

engine::Ref<engine::Tween> SpriteGameItemView::PlayRevealAnimation(float seconds) {
    auto sequence = BaseGameItemView::PlayRevealAnimation(seconds);
    static_cast<engine::Sequence&>(*sequence).Join(PlayShine(seconds));
    engine::Handle<engine::SpriteRenderer> target(_spriteRenderer.TryGet());
    // A kill part way would leave the shine standing across the picture, so it is put at its end.
    // The renderer may be gone by then, hence the test.
    sequence->OnKill([target] {
        if (auto* live = target.TryGet()) live->material.shinePosition = 1;
    });
    return sequence;
}

void SpriteGameItemView::OnDestroyed() {
    if (_shineTween) _shineTween->Kill();
    _shineTween = nullptr;
    BaseGameItemView::OnDestroyed();
}

void SpriteGameItemView::SetColor(glm::vec4 color) { _spriteRenderer->SetColor(color); }

void TextGameItemView::Fields(engine::FieldTable<TextGameItemView>& t) {
    t.Inherit<BaseGameItemView>();
    t.Add("sizeDivider", &TextGameItemView::_sizeDivider);
    t.Add("minSize", &TextGameItemView::_minSize);
    t.Add("text", &TextGameItemView::_text).Required();
}

// The base gets a copy of the pointer, as item is read again on the next line. It must not be
// null.
void TextGameItemView::Initialize(std::shared_ptr<BaseGameItemData> item) {
    BaseGameItemView::Initialize(item);
    SetText(item->ObjectDataToString());
}

void TextGameItemView::SetText(const std::string& text) { _text->Label().SetText(text); }

glm::vec3 TextGameItemView::Size() const {
    const glm::vec2 preferred = _text->Label().PreferredSize(0);
    const float divider = _sizeDivider != 0 ? _sizeDivider : 1;
    return {glm::max(preferred / divider, _minSize), 0};
}

glm::vec2 TextGameItemView::GetSizeInPixels() const {
    const float unitsPerPixel = _text->unitsPerPixel != 0 ? _text->unitsPerPixel : 1;
    return glm::vec2(Size()) / unitsPerPixel;
}

// The settings are copied, changed and set back whole, so the text's other settings survive the
// new colour.
void TextGameItemView::SetColor(glm::vec4 color) {
    auto settings = _text->Label().Settings();
    settings.color = color;
    _text->Label().SetSettings(settings);
}

}  // namespace games::hidden_objects
