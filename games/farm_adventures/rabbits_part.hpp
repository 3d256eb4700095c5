#pragma once
// The rabbits' half of a farm level: three eggs of the level's colours pop up, three rabbits push
// wheelbarrows of the same colours into place, and the child drags each egg onto the rabbit of its
// colour. A right delivery jumps the egg into the wheelbarrow and shows and speaks the colour's
// name; a wrong one makes the rabbit shake its head, and the egg goes back to its place a second
// after it was let go. Three deliveries end the part.

#include "engine/scene/component.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_text.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/elements/drag/drag_controller.hpp"
#include "games/elements/effects/hint_hand.hpp"
#include "games/elements/fun/fun_items.hpp"
#include "games/farm_adventures/farm_adventures_data.hpp"
#include "games/framework/game/game_part_host.hpp"

#include <string>
#include <vector>

namespace games::farm_adventures {

class RabbitController final : public engine::Component {
public:
    static void Fields(engine::FieldTable<RabbitController>& t);

    static constexpr const char* MoveAnimation = "rabbit_move";
    static constexpr const char* PositiveReaction = "rabbit_reaction_1";
    static constexpr const char* NegativeReaction = "rabbit_reaction_2";
    static constexpr float AnimationTime = 3;

    // The wheelbarrow takes the colour's shades.
    void SetColor(const FarmColorHolder* color);
    const FarmColorHolder* CurrentColor() const noexcept { return _currentColor; }
    // Where a delivered egg lands.
    glm::vec3 CenterPosition() const { return _centerPosition->GetTransform().Position(); }
    // Drives the wheelbarrow to the point in AnimationTime, its wheel turning twice, then idles.
    engine::Task<> MoveToAsync(glm::vec2 point);
    engine::Task<> PlayReactionAsync(bool positive);

    engine::Handle<engine::SkeletonAnimation> _skeletonAnimation;
    engine::Handle<engine::SceneObject> _centerPosition;
    std::vector<engine::Handle<engine::SpriteRenderer>> _wheelBarrowLightColorParts;
    std::vector<engine::Handle<engine::SpriteRenderer>> _wheelBarrowDarkColorParts;
    engine::Handle<engine::SpriteRenderer> _wheel;

private:
    void PlayIdle();

    foundation::RandomList<std::string> _idleAnimations{{"idle_1", "idle_2", "idle_3"}};
    const FarmColorHolder* _currentColor = nullptr;
};

class RabbitEgg final : public engine::Component {
public:
    static void Fields(engine::FieldTable<RabbitEgg>& t);

    static constexpr int AboveRabbitLayer = 16;
    static constexpr int UnderRabbitLayer = 14;
    static constexpr float CollectAnimationDuration = 1;
    static constexpr float ReturnSeconds = 0.3f;

    void SetArgument(const FarmColorHolder* color);
    engine::Task<> ShowAnimationAsync();
    // Drawn above the rabbits while the finger holds it.
    void StartDrag();
    // Flies back to where it stood, and under the rabbits again.
    void MoveToStart();
    // Jumps into the wheelbarrow at the point and is gone; a return started meanwhile ends the jump.
    engine::Task<> CollectAsync(glm::vec2 point);

    const FarmColorHolder* Color() const noexcept { return _currentColor; }
    ColorsAudioEnum ColorEnum() const { return _currentColor->ColorAudioEnum; }
    const std::string& ColorLocalizationKey() const { return _currentColor->EggsColorLocalizationKey; }
    // Over any rabbit: the rabbits it touches are counted, so that leaving one it was carried over
    // does not forget the one it lies on.
    bool InCollision() const noexcept { return _rabbitsTouched > 0; }
    glm::vec2 StartPosition() const noexcept { return _starPosition; }

    engine::Handle<engine::SpriteRenderer> _sprite;
    engine::Handle<engine::Collider> _collider2D;
    engine::Handle<engine::SceneObject> _spawnParticles;

protected:
    void OnEnabled() override;
    void OnStarted() override;
    void OnDisabled() override;

private:
    void OnTriggerEntered(engine::Collider& other);
    void OnTriggerExited(engine::Collider& other);
    void KillMove();

    engine::Ref<engine::Sequence> _moveSequence;
    const FarmColorHolder* _currentColor = nullptr;
    glm::vec2 _starPosition{0};
    int _rabbitsTouched = 0;
};

class RabbitsGamePart final : public engine::Component {
public:
    static void Fields(engine::FieldTable<RabbitsGamePart>& t);

    static constexpr int EggsToDeliver = 3;
    static constexpr float LabelGrowSeconds = 0.6f;
    static constexpr float LabelStaySeconds = 1.5f;
    static constexpr float ClosingPause = 1.5f;
    static constexpr float HintMoveSeconds = 3;

    // Once per game: the eggs are dragged through the game's input while the part runs.
    void Initialize(engine::Handle<GamePartHost> host);
    // Ends after the third right delivery and the closing voice, confetti and sound. The level's
    // colours are filled up to one for each rabbit and shuffled for the rabbits. Throws
    // std::logic_error when the set has no colour left to add.
    engine::Task<> StartLevelAsync(FarmColorDraw& colors);
    // Before the next level, with the part's object inactive.
    void ResetValues();

    // The hint: the hand carries a visible egg to the rabbit of its colour.
    engine::Task<> ShowHelpAsync();
    engine::Task<> HideHelpAsync();

    int EggsPlaced() const noexcept { return _eggsPlacedAmount; }
    // From the rabbits' arrival to the last delivery.
    bool IsTakingEggs() const noexcept { return _takingEggs; }
    const std::vector<engine::Handle<RabbitEgg>>& Eggs() const noexcept { return _eggs; }
    const std::vector<engine::Handle<RabbitController>>& Rabbits() const noexcept { return _rabbitControllers; }
    const drag::DragController& Drag() const { return *_drag; }

    // Authored.
    std::vector<engine::Handle<RabbitController>> _rabbitControllers;
    std::vector<engine::Handle<engine::SceneObject>> _rabbitPositions;
    std::vector<engine::Handle<RabbitEgg>> _eggs;
    // The eggs' layer: only they are picked up.
    int _eggsLayer = 0;
    engine::Handle<engine::RectTransform> _colorTextHolder;
    engine::Handle<engine::UiText> _colorText;
    std::vector<engine::Handle<engine::SceneObject>> _confettis;
    engine::Handle<fun::AnimatedMoveFunObject> _interactiveBird;
    engine::Handle<effects::HintHand> _helperHand;

protected:
    void OnDestroyed() override;

private:
    GamePartHost& Host() const;
    RabbitEgg* EggOf(engine::Collider& collider) const;
    void OnPicked(engine::Collider& collider);
    void OnReleased();
    void OnResetDrag();
    void OnClicked(glm::vec2 point);
    void CheckEggCollision(RabbitEgg& egg);
    engine::Task<> SpeakColorAsync(const FarmColorHolder* color);
    engine::Task<> RunLevelAsync(std::vector<const FarmColorHolder*> eggColors,
                                 std::vector<const FarmColorHolder*> rabbitColors);

    engine::Handle<GamePartHost> _host;
    engine::Ref<drag::DragController> _drag;
    std::vector<glm::vec3> _eggsStartPosition;
    std::vector<glm::vec3> _rabbitsStartPosition;
    engine::Handle<RabbitEgg> _currentDraggedEgg;
    engine::Handle<RabbitEgg> _previousDraggedEgg;
    engine::Ref<engine::Sequence> _textHolderSequence;
    int _eggsPlacedAmount = 0;
    bool _takingEggs = false;
};

}  // namespace games::farm_adventures
