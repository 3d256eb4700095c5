#pragma once
// After the cooking: the child feeds Tibo the meal, part by part, and may season it first; crumbs
// appear on his face as he eats. Then the child wipes his face with a napkin until the crumbs are
// gone.

#include "engine/physics/collider.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "games/cooking/cooking_drag_item.hpp"
#include "games/cooking/cooking_mascot.hpp"
#include "games/cooking/cooking_task.hpp"
#include "games/cooking/drag_cooking_helper.hpp"
#include "games/cooking/eating_items.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/framework/hints/hints.hpp"

#include <vector>

namespace games::cooking {

class EatingCookingTask final : public BaseCookingTask {
public:
    static constexpr glm::vec3 CameraPlace{50, 0, -10};
    static constexpr float GrowSeconds = 0.5f;
    static constexpr float StaggerSeconds = 0.1f;
    static constexpr float ReadySeconds = 2;
    static constexpr float CrumbSeconds = 0.3f;
    static constexpr float MealHideDelay = 0.5f;

    static constexpr HintId TutorialHint{"helper_eating_tutorial"};
    static constexpr HintId IntroHint{"helper_eating_imitation_intro"};
    static constexpr HintId IdleHint{"helper_eating_imitation"};
    static constexpr HintId ErrorHint{"helper_eating_imitation_on_error"};
    static constexpr HintTrigger TutorialTrigger{"tutorial_eating_task"};
    static constexpr HintTrigger ReleasedEarly{"meal_released_early"};

    static void Fields(engine::FieldTable<EatingCookingTask>& t);

    void Initialize(engine::Handle<GamePartHost> host, const RecipeData& recipe, bool isFirstLevelInSession) override;
    engine::Task<> StartTaskAsync() override;
    void Reset() override {}
    void SetHandHelper(engine::Handle<engine::SceneObject> hand);

    engine::Task<> ShowTutorialAsync();
    engine::Task<> ShowDragHelperAsync();
    engine::Task<> HideHelperAsync();

    // For players and tests.
    MealController* Meal() const { return _mealController.TryGet(); }
    const std::vector<engine::Handle<InteractiveCondiment>>& Condiments() const noexcept { return _condiments; }
    const std::vector<engine::Handle<engine::SpriteRenderer>>& Crumbs() const noexcept { return _crumbs; }
    glm::vec3 MouthPosition() const noexcept { return _mouthPosition; }
    engine::Collider& CondimentArea() const { return *_condimentCollider2D; }
    bool IsFeeding() const noexcept { return _feeding; }

protected:
    engine::Task<> FinishTaskAsync() override;
    void OnDestroyed() override;

private:
    void OnFoodRaised();
    void OnFoodDropped();
    void OnMealEaten(float progress);
    void ShowCrumbs(float progress);
    void OnCondimentApplied(CondimentType condiment);
    void OnCondimentDragEnded(DraggableMealPart* item);
    void ResetHelper();
    void Unsubscribe();
    engine::Task<> ScaleAllAsync(float to, bool withMeal);

    engine::Handle<engine::SkeletonAnimation> _tiboSkeletonAnimation;
    engine::Handle<engine::Collider> _condimentCollider2D;
    engine::Handle<engine::Collider> _eatingAreaCollider2D;
    std::vector<engine::Handle<InteractiveCondiment>> _condiments;
    std::vector<engine::Handle<engine::SpriteRenderer>> _crumbs;
    glm::vec3 _mouthPosition{0};
    engine::Handle<engine::SceneObject> _handHelper;

    engine::Ref<DragCookingHelperController> _dragCookingHelperController;
    engine::Ref<TiboEatingAnimationController> _tiboAnimation;
    engine::Handle<MealController> _mealController;
    HeldSound _voice;
    bool _feeding = false;
    bool _finishing = false;
};

// The napkin: unfolded while held, it wipes a crumb off Tibo's face now and then as it rubs over
// it, and comes back folded a second after a release.
class DraggableNapkin final : public engine::Component {
public:
    static constexpr float CrumbCleanCooldown = 0.05f;  // seconds between two wiped crumbs
    static constexpr float WipeSeconds = 0.35f;
    static constexpr float BackSeconds = 0.25f;
    static constexpr float FoldSeconds = 0.15f;

    static void Fields(engine::FieldTable<DraggableNapkin>& t);

    void Initialize(const std::vector<engine::Handle<engine::SpriteRenderer>>& crumbs, engine::Collider& collidingZone,
                    engine::SceneCamera& camera, engine::Handle<GamePartHost> host);
    CookingDragItem& DragItem() const { return *_dragItem; }
    int WipedCount() const noexcept { return static_cast<int>(_crumbsToRemove.size()); }
    bool IsOverFace() const noexcept { return _isNapkinOverFace; }

    engine::Event<>& FaceCleaned() noexcept { return _faceCleaned; }
    engine::Event<>& Drag() noexcept { return _drag; }
    engine::Event<>& EarlyReleased() noexcept { return _earlyReleased; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void OnDragStarted();
    void OnDragged();
    void OnDragEnded(engine::Transform&);
    void Listen(bool listen);

    engine::AssetRef<engine::Sprite> _foldedSprite;
    engine::AssetRef<engine::Sprite> _unfoldedSprite;
    engine::Handle<CookingDragItem> _dragItem;
    engine::Handle<engine::SpriteRenderer> _itemSpriteRenderer;
    engine::Handle<engine::Collider> _collider;
    glm::vec3 _originalPosition{0};
    std::vector<engine::Handle<engine::SpriteRenderer>> _crumbs;
    std::vector<engine::SpriteRenderer*> _crumbsToRemove;
    engine::Handle<engine::Collider> _collidingArea;
    engine::Handle<GamePartHost> _host;
    float _napkinSoundPlayTime = 0;
    bool _isNapkinOverFace = false;
    int _crumbsMaxCount = 0;
    float _lastCrumbCleanTime = 0;
    bool _listening = false;
    engine::Event<> _faceCleaned;
    engine::Event<> _drag;
    engine::Event<> _earlyReleased;
};

class FaceCleaningCookingTask final : public BaseCookingTask {
public:
    static constexpr glm::vec3 CameraPlace{50, 0, -10};
    static constexpr float GrowSeconds = 0.5f;
    static constexpr float FinishDelay = 0.5f;

    static constexpr HintId TutorialHint{"helper_cleaning_tutorial"};
    static constexpr HintId IntroHint{"helper_cleaning_imitation_intro"};
    static constexpr HintId IdleHint{"helper_cleaning_imitation"};
    static constexpr HintId ErrorHint{"helper_cleaning_imitation_on_error"};
    static constexpr HintTrigger TutorialTrigger{"tutorial_cleaning_task"};
    static constexpr HintTrigger ReleasedEarly{"napkin_released_early"};

    static void Fields(engine::FieldTable<FaceCleaningCookingTask>& t);

    void Initialize(engine::Handle<GamePartHost> host, const RecipeData& recipe, bool isFirstLevelInSession) override;
    engine::Task<> StartTaskAsync() override;
    void Reset() override {}
    void SetHandHelper(engine::Handle<engine::SceneObject> hand);

    engine::Task<> ShowTutorialAsync();
    engine::Task<> ShowDragHelperAsync();
    engine::Task<> HideHelperAsync();

    // For players and tests.
    DraggableNapkin& Napkin() const { return *_napkin; }
    engine::Collider& Face() const { return *_napkinCollidingArea; }
    bool IsWiping() const noexcept { return _wiping; }

protected:
    engine::Task<> FinishTaskAsync() override;

private:
    void OnFaceCleaned();
    void Unsubscribe();

    engine::Handle<DraggableNapkin> _napkin;
    engine::Handle<engine::Collider> _napkinCollidingArea;
    std::vector<engine::Handle<engine::SpriteRenderer>> _crumbs;
    engine::Handle<engine::SceneObject> _handHelper;
    engine::Ref<DragCookingHelperController> _dragCookingHelperController;
    bool _wiping = false;
};

}  // namespace games::cooking
