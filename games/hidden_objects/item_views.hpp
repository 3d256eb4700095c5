#pragma once
// An item hidden on a location's field is shown by a view made from its category's template: a
// picture for a pictured object, a text for a letter or a number. The view knows its item, whether
// it is a target, its size on the field, its colour and its drawing order.

#include "engine/scene/component.hpp"
#include "engine/scene_render/sorting_group.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/scene_render/text_renderer.hpp"
#include "games/hidden_objects/hidden_objects_items.hpp"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace games::hidden_objects {

class BaseGameItemView : public engine::Component {
public:
    static void Fields(engine::FieldTable<BaseGameItemView>& t);

    engine::Transform& Transform() { return GetTransform(); }
    // The inner visual: scaled, rotated and shaken.
    engine::SceneObject& View() const;
    const std::string& ItemName() const noexcept { return _itemName; }
    bool IsCorrect() const noexcept { return _isCorrect; }
    void SetIsCorrect(bool correct) noexcept { _isCorrect = correct; }
    const std::shared_ptr<BaseGameItemData>& GameItemData() const noexcept { return _gameItemData; }

    // The view's size in the world.
    virtual glm::vec3 Size() const = 0;
    virtual void SetColor(glm::vec4 color) {}
    // Keeps the item and names the view after it. Throws std::invalid_argument ("Unknown game item
    // data type") for an item of no known kind.
    virtual void Initialize(std::shared_ptr<BaseGameItemData> item);

    void SetOrderInSortingLayer(int order);
    void SetSortingData(int layer, int order);
    void SetSortingLayerId(int layer);
    engine::SortKey SortingData() const;
    // Taps the spot the view lies in, as a child's tap would.
    void TapOnItem();

    engine::Handle<engine::SortingGroup> _sortingGroup;
    engine::Handle<engine::SceneObject> _view;

private:
    std::string _itemName;
    bool _isCorrect = false;
    std::shared_ptr<BaseGameItemData> _gameItemData;
};

class SpriteGameItemView final : public BaseGameItemView {
public:
    static void Fields(engine::FieldTable<SpriteGameItemView>& t);
    // Also shows the item's field picture.
    void Initialize(std::shared_ptr<BaseGameItemData> item) override;
    // The picture's size at the renderer's scale in the world.
    glm::vec3 Size() const override;
    glm::vec2 GetSizeInPixels() const;
    void SetColor(glm::vec4 color) override;
    engine::Ref<engine::Sprite> Sprite() const;

    engine::Handle<engine::SpriteRenderer> _spriteRenderer;
};

class TextGameItemView final : public BaseGameItemView {
public:
    static void Fields(engine::FieldTable<TextGameItemView>& t);
    // Also shows the letter or the number.
    void Initialize(std::shared_ptr<BaseGameItemData> item) override;
    // The text's preferred size divided by the divider.
    glm::vec3 Size() const override;
    glm::vec2 GetSizeInPixels() const;
    void SetColor(glm::vec4 color) override;
    void SetText(const std::string& text);

    float _sizeDivider = 100;
    engine::Handle<engine::TextRenderer> _text;
};

}  // namespace games::hidden_objects
