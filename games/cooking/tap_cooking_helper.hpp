#pragma once
// The meal-creation tasks' help: the tutorial dims the kitchen around a food of the recipe, shows
// the hand pressing it while Tibo asks for a food the recipe needs, and taps it for the child; the
// hint only shows the hand pressing it. While the tutorial runs, the child's taps are held off.

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tasks/task_scope.hpp"
#include "engine/tween/tween.hpp"
#include "games/cooking/meal_creation_items.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/framework/game/held_sound.hpp"

#include <functional>

namespace games::cooking {

class TapCookingHelperController final : public engine::ScopedObject {
public:
    static constexpr float CircleSeconds = 0.5f;
    static constexpr float HandSeconds = 0.5f;
    static constexpr float PauseSeconds = 0.25f;
    static constexpr glm::vec2 PressSize{1.3f, 1.3f};
    static constexpr float PressSeconds = 0.5f;
    // Seconds the falling product's highlight follows it down.
    static constexpr float FollowSeconds = 4;

    // The task's tap, told to go through although the input is locked.
    using TapFunction = std::function<engine::Task<>(engine::Handle<InteractiveFoodItem> product, bool ignoreLock)>;
    // True while the task holds the input locked itself (a correct tap until the next round is
    // asked): the tutorial then leaves the lock to it.
    using TaskHoldsInput = std::function<bool()>;

    TapCookingHelperController(engine::Handle<GamePartHost> host, engine::Handle<engine::SceneObject> hand,
                               TaskHoldsInput taskHoldsInput = {});

    // The tutorial on a falling product: the highlight follows it down as it falls its lane of
    // `fallHeight` in `fallSeconds`.
    engine::Task<> ShowTutorialAsync(engine::Handle<InteractiveFoodItem> product, float fallHeight, float fallSeconds,
                                     TapFunction tap);
    // The tutorial on a product that stays where it is.
    engine::Task<> ShowTutorialWithoutMovingCircleAsync(engine::Handle<InteractiveFoodItem> product, TapFunction tap);
    // The hand presses the product twice, with Tibo's request when `playVoiceOver`.
    engine::Task<> ShowTapHelperAsync(engine::Handle<InteractiveFoodItem> product, bool playVoiceOver);
    // The hint stops at once, its voice with it.
    engine::Task<> HideHandHelperAsync();

private:
    engine::Task<> TutorialAsync(engine::Handle<InteractiveFoodItem> product, TapFunction tap);
    void HoldHandOver(InteractiveFoodItem& product);

    engine::Handle<GamePartHost> _host;
    engine::Handle<engine::SceneObject> _hand;
    TaskHoldsInput _taskHoldsInput;
    HeldSound _audioStream;
    engine::Ref<engine::Tween> _sequence;
};

}  // namespace games::cooking
