#pragma once
// An item hidden on a location's field is shown by a view made from its category's template: a
// picture for a pictured object, a text for a letter or a number. The view knows its item, whether
// it is a target, its size on the field, its colour and its drawing order.

#include "engine/scene/component.hpp"
#include "engine/scene_render/sorting_group.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/scene_render/text_renderer.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/tween.hpp"
#include "games/hidden_objects/hidden_objects_items.hpp"
#include "games/hidden_objects/item_motion.hpp"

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

    // Takes off, shrinks and flies to the world point, its trail behind it.
    engine::Task<> MoveToPlaceAsync(glm::vec3 target);
    // Wobbles with one of the wrong-tap animations, unless one plays.
    BaseGameItemView& PlayIncorrectAnimation();
    // Run when the wrong-tap animation just started ends.
    void IncorrectAnimationCallback(std::function<void()> callback);
    // The hint's animation over `seconds`: a shake (and a shine for a picture).
    virtual engine::Ref<engine::Tween> PlayRevealAnimation(float seconds);
    engine::Ref<engine::Tween> PlayShake(float seconds);

    static constexpr float ShrinkSeconds = 1;
    static constexpr float ShrinkFactor = 0.45f;
    static constexpr float ShakeStrength = 0.1f;

    engine::Handle<engine::SortingGroup> _sortingGroup;
    engine::Handle<engine::SceneObject> _view;
    engine::Handle<MoveController> _moveController;
    engine::Handle<AnimationController> _animationController;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    static engine::Task<> Fly(engine::Handle<BaseGameItemView> self, glm::vec3 target);
    engine::Ref<engine::Tween> _scaleTween;
    std::string _itemName;
    bool _isCorrect = false;
    std::shared_ptr<BaseGameItemData> _gameItemData;
};

class SpriteGameItemView final : public BaseGameItemView {
public:
    static void Fields(engine::FieldTable<SpriteGameItemView>& t);
    // Also shows the item's field picture.
    void Initialize(std::shared_ptr<BaseGameItemData> item) override;
    // The picture's drawn size (its style's, else its own) at the renderer's scale in the world.
    glm::vec3 Size() const override;
    glm::vec2 GetSizeInPixels() const;
    void SetColor(glm::vec4 color) override;
    engine::Ref<engine::Sprite> Sprite() const;
    // The shake joined by a shine across the picture; a killed shine leaves it at its end.
    engine::Ref<engine::Tween> PlayRevealAnimation(float seconds) override;
    engine::Ref<engine::Tween> PlayShine(float seconds);

    engine::Handle<engine::SpriteRenderer> _spriteRenderer;

protected:
    void OnDestroyed() override;

private:
    engine::Ref<engine::Tween> _shineTween;
};

class TextGameItemView final : public BaseGameItemView {
public:
    static void Fields(engine::FieldTable<TextGameItemView>& t);
    // Also shows the letter or the number.
    void Initialize(std::shared_ptr<BaseGameItemData> item) override;
    // The text's preferred size divided by the divider, at least the least size: a narrow letter
    // is still a fingertip wide.
    glm::vec3 Size() const override;
    glm::vec2 GetSizeInPixels() const;
    void SetColor(glm::vec4 color) override;
    void SetText(const std::string& text);

    float _sizeDivider = 100;
    glm::vec2 _minSize{0};
    engine::Handle<engine::TextRenderer> _text;
};

}  // namespace games::hidden_objects
