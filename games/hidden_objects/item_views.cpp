#include "games/hidden_objects/item_views.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/text/text_label.hpp"
#include "games/hidden_objects/field_placement.hpp"
#include "games/hidden_objects/game_field.hpp"

#include <cmath>
#include <stdexcept>

namespace games::hidden_objects {

void BaseGameItemView::Fields(engine::FieldTable<BaseGameItemView>& t) {
    t.Add("sortingGroup", &BaseGameItemView::_sortingGroup);
    t.Add("view", &BaseGameItemView::_view).Required();
}

engine::SceneObject& BaseGameItemView::View() const { return *_view; }

void BaseGameItemView::Initialize(std::shared_ptr<BaseGameItemData> item) {
    _itemName = ItemNameOf(item.get());
    _gameItemData = std::move(item);
}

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

void BaseGameItemView::TapOnItem() {
    if (auto* parent = Owner().Parent())
        if (auto* spot = parent->GetComponent<Placeholder>()) spot->OnTapDown();
}

void SpriteGameItemView::Fields(engine::FieldTable<SpriteGameItemView>& t) {
    t.Inherit<BaseGameItemView>();
    t.Add("spriteRenderer", &SpriteGameItemView::_spriteRenderer).Required();
}

void SpriteGameItemView::Initialize(std::shared_ptr<BaseGameItemData> item) {
    const auto* picture = dynamic_cast<const SpriteGameItemData*>(item.get());
    BaseGameItemView::Initialize(std::move(item));
    if (picture != nullptr) _spriteRenderer->sprite = engine::ObjectOf(picture->Sprite);
}

engine::Ref<engine::Sprite> SpriteGameItemView::Sprite() const { return _spriteRenderer->sprite; }

glm::vec3 SpriteGameItemView::Size() const {
    const auto& sprite = _spriteRenderer->sprite;
    if (!sprite) return glm::vec3(0);
    const glm::vec3 scale = glm::abs(_spriteRenderer->GetTransform().LossyScale());
    return glm::vec3(sprite->Size(), 0) * scale;
}

glm::vec2 SpriteGameItemView::GetSizeInPixels() const {
    const auto& sprite = _spriteRenderer->sprite;
    return sprite ? glm::vec2(Size()) * sprite->PixelsPerUnit() : glm::vec2(0);
}

void SpriteGameItemView::SetColor(glm::vec4 color) { _spriteRenderer->SetColor(color); }

void TextGameItemView::Fields(engine::FieldTable<TextGameItemView>& t) {
    t.Inherit<BaseGameItemView>();
    t.Add("sizeDivider", &TextGameItemView::_sizeDivider);
    t.Add("text", &TextGameItemView::_text).Required();
}

void TextGameItemView::Initialize(std::shared_ptr<BaseGameItemData> item) {
    BaseGameItemView::Initialize(item);
    SetText(item->ObjectDataToString());
}

void TextGameItemView::SetText(const std::string& text) { _text->Label().SetText(text); }

glm::vec3 TextGameItemView::Size() const {
    const glm::vec2 preferred = _text->Label().PreferredSize(0);
    const float divider = _sizeDivider != 0 ? _sizeDivider : 1;
    return {preferred / divider, 0};
}

glm::vec2 TextGameItemView::GetSizeInPixels() const {
    const float unitsPerPixel = _text->unitsPerPixel != 0 ? _text->unitsPerPixel : 1;
    return glm::vec2(Size()) / unitsPerPixel;
}

void TextGameItemView::SetColor(glm::vec4 color) {
    auto settings = _text->Label().Settings();
    settings.color = color;
    _text->Label().SetSettings(settings);
}

}  // namespace games::hidden_objects
