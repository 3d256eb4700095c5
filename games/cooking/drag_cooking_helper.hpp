#pragma once
// The eating's and the face cleaning's help: the tutorial dims the kitchen around what to drag,
// and the hand carries it to its target (the meal part and its carrier really go to Tibo's mouth,
// which is a bite); the hint shows the hand gliding from the start to the target.

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tasks/task_scope.hpp"
#include "engine/tween/tween.hpp"
#include "games/cooking/eating_items.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/framework/game/held_sound.hpp"

namespace games::cooking {

class DragCookingHelperController final : public engine::ScopedObject {
public:
    static constexpr float StepSeconds = 0.5f;
    static constexpr float PauseSeconds = 0.15f;
    static constexpr glm::vec2 PressSize{1.1f, 1.1f};

    DragCookingHelperController(engine::Handle<GamePartHost> host, engine::Handle<engine::SceneObject> hand);

    engine::Task<> ShowTutorialEatingAsync(glm::vec3 endPosition, engine::Handle<MealController> mealController,
                                           bool playSound);
    engine::Task<> ShowTutorialFaceCleaningAsync(glm::vec3 startPosition, glm::vec3 endPosition, bool playSound);
    engine::Task<> ShowDragHelperAsync(glm::vec3 startPosition, glm::vec3 endPosition, bool playSound);
    // The hint stops at once, its voice with it.
    engine::Task<> HideDragHelperAsync();

private:
    engine::Task<> TutorialAsync(glm::vec3 start, glm::vec3 end, engine::Handle<MealController> meal, bool playSound);

    engine::Handle<GamePartHost> _host;
    engine::Handle<engine::SceneObject> _hand;
    HeldSound _audioStream;
    engine::Ref<engine::Tween> _sequence;
};

}  // namespace games::cooking
