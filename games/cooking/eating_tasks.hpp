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

// What the eating and the face cleaning share: the child drags one thing to Tibo (the meal to
// his mouth, the napkin over his face), and the hint hand shows the way, as a tutorial that
// carries it there itself or a hint that glides from the start to the target.
class DragCookingTask : public BaseCookingTask {
public:
    // The ids a task's hints go by in the shipped hint settings.
    struct HintNames {
        HintId Tutorial, Intro, Idle, Error;
        HintTrigger TutorialTrigger, ReleasedEarly;
    };

    static void Fields(engine::FieldTable<DragCookingTask>& t);

    void Initialize(engine::Handle<GamePartHost> host, const RecipeData& recipe, bool isFirstLevelInSession) override;
    void Reset() override {}
    // The hand of the scene's template, where the task's scene authors none.
    void SetHandHelper(engine::Handle<engine::SceneObject> hand);

    // The help, as the game's hints run it for the task that plays.
    virtual engine::Task<> ShowTutorialAsync() = 0;
    virtual engine::Task<> ShowDragHelperAsync() = 0;
    engine::Task<> HideHelperAsync();

protected:
    DragCookingHelperController& Help() const;
    // The idle count starts again and the hint in view goes, as a drag starts.
    void ResetHelper();

private:
    engine::Handle<engine::SceneObject> _handHelper;
    engine::Ref<DragCookingHelperController> _dragCookingHelperController;
};

class EatingCookingTask final : public DragCookingTask {
public:
    static constexpr glm::vec3 CameraPlace{50, 0, -10};
    static constexpr float GrowSeconds = 0.5f;
    static constexpr float StaggerSeconds = 0.1f;
    static constexpr float ReadySeconds = 2;
    static constexpr float CrumbSeconds = 0.3f;
    static constexpr float MealHideDelay = 0.5f;

    static constexpr HintNames Hints{HintId{"helper_eating_tutorial"},    HintId{"helper_eating_imitation_intro"},
                                     HintId{"helper_eating_imitation"},   HintId{"helper_eating_imitation_on_error"},
                                     HintTrigger{"tutorial_eating_task"}, HintTrigger{"meal_released_early"}};

    static void Fields(engine::FieldTable<EatingCookingTask>& t);

    void Initialize(engine::Handle<GamePartHost> host, const RecipeData& recipe, bool isFirstLevelInSession) override;
    engine::Task<> StartTaskAsync() override;
    engine::Task<> ShowTutorialAsync() override;
    engine::Task<> ShowDragHelperAsync() override;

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
    void Unsubscribe();
    engine::Task<> ScaleAllAsync(float to, bool withMeal);

    engine::Handle<engine::SkeletonAnimation> _tiboSkeletonAnimation;
    engine::Handle<engine::Collider> _condimentCollider2D;
    engine::Handle<engine::Collider> _eatingAreaCollider2D;
    std::vector<engine::Handle<InteractiveCondiment>> _condiments;
    std::vector<engine::Handle<engine::SpriteRenderer>> _crumbs;
    glm::vec3 _mouthPosition{0};

    engine::Ref<TiboEatingAnimationController> _tiboAnimation;
    engine::Handle<MealController> _mealController;
    HeldSound _voice;
    bool _feeding = false;
    bool _finishing = false;
};

// The napkin: unfolded while held, it wipes a crumb off Tibo's face now and then as it rubs over
// it, and comes back folded a second after a release, within the game's tasks.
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
    engine::Task<> ReturnAsync();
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

class FaceCleaningCookingTask final : public DragCookingTask {
public:
    static constexpr glm::vec3 CameraPlace{50, 0, -10};
    static constexpr float GrowSeconds = 0.5f;
    static constexpr float FinishDelay = 0.5f;

    static constexpr HintNames Hints{
        HintId{"helper_cleaning_tutorial"},    HintId{"helper_cleaning_imitation_intro"},
        HintId{"helper_cleaning_imitation"},   HintId{"helper_cleaning_imitation_on_error"},
        HintTrigger{"tutorial_cleaning_task"}, HintTrigger{"napkin_released_early"}};

    static void Fields(engine::FieldTable<FaceCleaningCookingTask>& t);

    void Initialize(engine::Handle<GamePartHost> host, const RecipeData& recipe, bool isFirstLevelInSession) override;
    engine::Task<> StartTaskAsync() override;
    engine::Task<> ShowTutorialAsync() override;
    engine::Task<> ShowDragHelperAsync() override;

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
    bool _wiping = false;
};

}  // namespace games::cooking
