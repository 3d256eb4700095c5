#pragma once
// The kitchen's things that the meal-creation tasks drive: the food a child taps (falling, or
// standing and swaying), the pool that hands it out, the multicooker whose lid opens for the
// ingredients, and the progress board that shows the recipe's ingredients and ticks them off. They
// only move, animate and report taps; every decision is the task's.

#include "engine/core/event.hpp"
#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tasks/task.hpp"
#include "engine/ui/pointer_events.hpp"
#include "foundation/pools/pools.hpp"
#include "games/cooking/cooking_data.hpp"
#include "ui/tools/motion_views.hpp"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace services::audio {
class IAudioStream;
}

namespace games {
class GamePartHost;
}

namespace games::cooking {

// A food item of the kitchen, handed out by the pool; a tap on its collider raises Clicked.
class InteractiveFoodItem : public engine::Component, public foundation::IPoolable, public engine::PressReceiver {
public:
    static void Fields(engine::FieldTable<InteractiveFoodItem>& t);

    // Shows the food's picture.
    virtual void Initialize(const FoodItemData& data);
    // A jump along a hop of `jumpPower` to the world point, scaling to `scaleMultiplier` times the
    // item's own scale, over `duration` seconds; whatever moved the item before stops.
    virtual engine::Task<> JumpToTargetAnimationAsync(glm::vec3 target, float duration, float scaleMultiplier,
                                                      float jumpPower);
    // No tap is reported any more until the item is handed out again.
    void DisableInteraction() { _clicked.Clear(); }
    // Takes the item back to the pool, which resets it.
    void ReturnToPool() { _onReturnToPool.Raise(this); }

    const FoodItemData* Data() const noexcept { return _data; }
    FoodItemType Type() const noexcept { return _data ? _data->Type : FoodItemType::None; }
    engine::SpriteRenderer& Picture() const { return *_spriteRenderer; }
    // The handlers start what they do and do not hold the tap up.
    engine::Event<InteractiveFoodItem*>& Clicked() noexcept { return _clicked; }
    // Handed out and showing a food.
    bool IsShown() const noexcept { return _data != nullptr; }

    void OnPressDown() override;

    engine::Transform& PoolTransform() override { return GetTransform(); }
    engine::Event<foundation::IPoolable*>& OnReturnToPool() override { return _onReturnToPool; }
    void InitializeItem() override;
    void ResetPoolItem() override;

protected:
    void KillTweens();
    glm::vec3 OriginalScale() const noexcept { return _originalScale; }

private:
    engine::Handle<engine::SpriteRenderer> _spriteRenderer;
    glm::vec3 _originalScale{1};
    const FoodItemData* _data = nullptr;
    engine::Event<InteractiveFoodItem*> _clicked;
    engine::Event<foundation::IPoolable*> _onReturnToPool;
};

// A food standing at its place: it grows into view, sways gently from side to side, and plays a
// short frame animation once before its first jump and again when it hides.
class StaticInteractiveFoodItem final : public InteractiveFoodItem {
public:
    static constexpr float GrowSeconds = 0.5f;
    static constexpr float HideSeconds = 1.0f;
    static constexpr float MinAmplitude = 0.2f;
    static constexpr float MinAmplitudeSpeed = 0.1f;

    static void Fields(engine::FieldTable<StaticInteractiveFoodItem>& t);

    void Initialize(const FoodItemData& data) override;
    engine::Task<> JumpToTargetAnimationAsync(glm::vec3 target, float duration, float scaleMultiplier,
                                              float jumpPower) override;
    // Plays its frames, shrinks away and goes back to the pool.
    engine::Task<> HideAsync();
    void InitializeItem() override;
    void ResetPoolItem() override;

    bool IsSwaying() const noexcept { return _sideMovement; }
    float Amplitude() const noexcept { return _amplitude; }

protected:
    void Update(const engine::FrameTime& time) override;

private:
    engine::Handle<ui::tools::SpriteRendererFrameAnimation> _spriteRendererFrameAnimation;
    float _maxAmplitude = 0.6f;
    float _maxAmplitudeSpeed = 0.4f;
    glm::vec2 _startScale{1};
    glm::vec3 _startPosition{0};
    bool _sideMovement = false;
    float _amplitude = 0;
    float _amplitudeSpeed = 0;
    bool _spriteAnimationPlayed = false;
};

// The pool of the kitchen's food items, made under the task that uses them.
class FoodItemFactory final {
public:
    FoodItemFactory(engine::SceneObject& itemTemplate, int defaultPoolCapacity, engine::SceneObject& parent);

    // The next free item (a new one when none is free); null when the template is no food item.
    InteractiveFoodItem* GetFreeInteractiveFoodItem();
    // The items handed out now, in the order they were made.
    std::vector<InteractiveFoodItem*> GetUsedInteractiveFoodItem() const;
    void ReturnInteractiveFoodItem(InteractiveFoodItem& item);
    void ReturnAllItems();

private:
    foundation::PoolFactory _pool;
};

// The multicooker: its body comes forward and its lid flips open for the ingredients, and the lid
// closes again; the body goes back where the task puts it.
class MultiCookerAnimationController final : public engine::Component {
public:
    static constexpr float BodySeconds = 1.0f;
    static constexpr float LidSeconds = 0.25f;

    static void Fields(engine::FieldTable<MultiCookerAnimationController>& t);

    engine::Task<> OpenMultiCookerAnimationAsync();
    engine::Task<> CloseMultiCookerAnimationAsync();

protected:
    void OnCreated() override;

private:
    engine::Handle<engine::SceneObject> _multiCooker;
    engine::Handle<engine::SceneObject> _lid;
    glm::vec3 _multiCookerOpenedPosition{0};
    glm::vec3 _lidOpenedPosition{0};
    float _lidOpenedAngle = 0;
    glm::vec3 _originalLidPosition{0};
};

// A slot of the progress board: a food's drawn icon, ticked once it is collected.
class ProgressBoardViewItem final : public engine::Component {
public:
    static constexpr float TickSeconds = 0.5f;

    static void Fields(engine::FieldTable<ProgressBoardViewItem>& t);

    void SetItemView(const FoodItemData& data);
    void SetCompleted();
    void Reset();

    FoodItemType FoodType() const noexcept { return _foodType; }
    bool IsInitialized() const noexcept { return _isInitialized; }
    bool IsCompleted() const;

private:
    engine::Handle<engine::SceneObject> _greenCheckmark;
    engine::Handle<engine::SpriteRenderer> _foodIcon;
    FoodItemType _foodType = FoodItemType::None;
    bool _isInitialized = false;
};

// The board of the recipe's ingredients: filled for a recipe, brought forward to show them one by
// one as the recipe is introduced, and ticked as they are collected.
class ProgressBoardView final : public engine::Component {
public:
    static constexpr glm::vec3 IntroductionPoint{0, 0, -5};
    static constexpr float IntroductionScale = 1.2f;
    static constexpr float ComeSeconds = 0.75f;
    static constexpr float SlotSeconds = 0.2f;
    static constexpr float SlotSoundDelay = 0.1f;
    static constexpr float HoldSeconds = 0.25f;
    static constexpr float GoSeconds = 0.5f;
    // The depth of a slot centred under an odd recipe's others.
    static constexpr float CentredSlotZ = -3;

    static void Fields(engine::FieldTable<ProgressBoardView>& t);

    // Shows the records in the first slots, in order; an odd count's last slot is centred under
    // the first two, an even count's last two stand under them.
    void CreateProductsForRecipe(const std::vector<const FoodItemData*>& ingredients);
    engine::Task<> ShowRecipeIntroductionAnimationAsync(engine::Handle<GamePartHost> host);
    // Ticks the first slot of the type.
    void SetProductCompleted(FoodItemType type);
    void Reset();

    const std::vector<engine::Handle<ProgressBoardViewItem>>& Slots() const noexcept { return _foodItems; }

private:
    engine::Task<> SlotSoundAsync(engine::Handle<GamePartHost> host);

    engine::Handle<engine::SceneObject> _boardViewTransform;
    std::vector<engine::Handle<ProgressBoardViewItem>> _foodItems;
};

}  // namespace games::cooking
