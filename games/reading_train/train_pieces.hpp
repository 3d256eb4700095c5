#pragma once
// The scene pieces of the reading train: the locomotive on motor-driven wheels with its places for
// carriages, a carriage (a crate carrying a word as a row of letters), a letter, a word place of the
// final sentence, the speed control shown during the travel and the waypoint station's crane.

#include "engine/core/event.hpp"
#include "engine/data/field_table.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/sorting_group.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/slider.hpp"
#include "games/elements/drag/draggable.hpp"
#include "games/elements/layout/grid.hpp"
#include "games/reading_train/reading_train_data.hpp"

#include <glm/vec4.hpp>

#include <string>
#include <vector>

namespace engine {
class RectTransform;
class SceneCamera;
}  // namespace engine

namespace games::reading_train {

class CarriageBehaviour;

class LetterBehaviour final : public engine::Component, public layout::IGridable {
public:
    static void Fields(engine::FieldTable<LetterBehaviour>& t);

    void SetActive(bool active);
    bool IsLit() const;
    void SetDrawingOrder(int order);
    void ResetDrawingOrder();
    void EnableInteractions(bool enable);
    bool IsInteractable() const;
    engine::Transform& LetterTransform() const { return GetTransform(); }
    // The collider's size times the object's local scale.
    glm::vec2 Size() const override;
    // Sets the local scale to (width, height, 0).
    void SetSize(glm::vec2 size) override;
    glm::vec2 Position() const override;
    void SetPosition(glm::vec2 position) override;
    void SetParent(engine::SceneObject* parent) override;

protected:
    void OnCreated() override;

private:
    engine::Handle<engine::BoxCollider2D> _boxCollider;
    engine::Handle<engine::SortingGroup> _sortingGroup;
    // The lit and unlit looks: each an object of its own (a written letter in its colours).
    engine::Handle<engine::SceneObject> _letterActive;
    engine::Handle<engine::SceneObject> _letterInactive;
    int _sortingOrder = 0;
};

class CarriageBehaviour final : public engine::Component {
public:
    static void Fields(engine::FieldTable<CarriageBehaviour>& t);

    ReadingTrainWord CurrentReadingTrainWord = ReadingTrainWord::None;

    // The letters join the row in list order; the row is laid out again after each.
    void PlaceWord(const std::vector<LetterBehaviour*>& letters, ReadingTrainWord word);
    // The crate's picture, then the carriage, become children of `parent` at its origin.
    void PlaceToTrain(engine::SceneObject& parent);
    // Back to its authored state for another level: collider off, transform and picture reset,
    // letters and row emptied (the letter objects stay), layer restored.
    void ResetCarriage();
    glm::vec2 Size() const;
    engine::SceneObject& LettersHolder() const;
    void EnableInteraction(bool enable);
    bool IsInteractable() const;
    void SetColor(const glm::vec4& color);
    glm::vec4 Color() const;
    engine::BoxCollider2D& Collider() const { return *_collider; }
    const std::vector<engine::Handle<LetterBehaviour>>& Letters() const noexcept { return _letters; }

protected:
    void OnCreated() override;

private:
    engine::Handle<layout::HorizontalSpaceGrid> _worldSpaceGrid;
    engine::Handle<engine::SpriteRenderer> _carriage;
    engine::Handle<engine::BoxCollider2D> _collider;
    int _startLayer = 0;
    std::vector<engine::Handle<LetterBehaviour>> _letters;
};

struct CarriagePlaceholder {
    engine::Handle<engine::SceneObject> CargoPlaceholder;
    engine::Handle<engine::SceneObject> CranePlaceholder;
    bool IsOccupied = false;
    void Occupy(bool occupied) { IsOccupied = occupied; }
    static void Fields(engine::FieldTable<CarriagePlaceholder>& t);
};

class TrainBehaviour final : public engine::Component {
public:
    static void Fields(engine::FieldTable<TrainBehaviour>& t);

    std::vector<CarriagePlaceholder> CarriagesPlaceHolders;
    std::vector<glm::vec4> CarriagesColors;

    // Dynamic on free wheels, or static with the wheels' turning frozen.
    void EnableMovement(bool enable);
    bool IsMoving() const noexcept { return _moving; }
    // Degrees per second on every wheel's motor, at the largest torque.
    void UpdateMotorSpeed(float speed);
    glm::vec2 Position() const;
    // The first carriage put on the train; throws std::logic_error on an empty train.
    CarriageBehaviour& FirstCarriage() const;
    int CarriagesCount() const;
    std::vector<CarriageBehaviour*> Carriages() const;
    // The place nearest to the carriage, occupied ones included; null without places.
    CarriagePlaceholder* GetNearestCarriage(const CarriageBehaviour& carriage);
    // Onto its nearest place, which becomes occupied.
    void PlaceCarriage(CarriageBehaviour& carriage);
    // Off the train; its place stays occupied.
    void RemoveCarriage(CarriageBehaviour& carriage);
    // The crane's point of the first free place; throws std::logic_error when every place is taken.
    glm::vec3 GetRandomFreeCarriagePosition() const;
    // Every carriage on the train joins the one layer the mask names.
    void SetCarriagePickable(uint32_t layerMask);
    void PlayReaction(bool positive);
    void PlayMoveSmoke();
    // Takes every body of the train out of the simulation for good.
    void DisableCompletely();
    const std::string& LastAnimation() const noexcept { return _lastAnimation; }

protected:
    void OnStarted() override;

private:
    void PlayOnce(const std::string& animation);
    std::vector<CarriageSpot> Spots() const;

    std::vector<engine::Handle<CarriageBehaviour>> _carriagesInTrain;
    engine::Handle<engine::Rigidbody2D> _trainRigidbody;
    engine::Handle<engine::SceneObject> _centrePoint;
    engine::Handle<engine::ParticleSystem> _tapSmoke;
    std::vector<engine::Handle<engine::WheelJoint2D>> _wheels;
    engine::Handle<engine::SkeletonAnimation> _skeletonAnimation;
    std::string _idleAnimation;
    std::string _idleTaskAnimation;
    std::string _noAnimation;
    std::string _yesAnimation;
    std::vector<engine::Handle<engine::Rigidbody2D>> _allRigidbodies;
    std::string _lastAnimation;
    bool _moving = false;
};

class WordHolderBehaviour final : public engine::Component, public layout::IGridable {
public:
    static void Fields(engine::FieldTable<WordHolderBehaviour>& t);

    void SetBackColor(const glm::vec4& color);
    glm::vec4 BackColor() const;
    // The word keeps its world pose while it joins the holder, then sits at its origin, its local
    // scale multiplied by the holder's size factor.
    void PlaceWord(engine::SceneObject& word);
    void EnableInteraction(bool enable);
    bool IsInteractable() const;
    glm::vec2 Size() const override;
    void SetSize(glm::vec2 size) override;
    glm::vec2 Position() const override;
    void SetPosition(glm::vec2 position) override;
    void SetParent(engine::SceneObject* parent) override;

private:
    engine::Handle<engine::SpriteRenderer> _spriteRenderer;
    float _sizeOffset = 1;
    engine::Handle<engine::BoxCollider2D> _collider2D;
};

// A piece that can show the child how it is used with a hand of its own, and take that away.
class IHelperPlayer {
public:
    IHelperPlayer() = default;
    IHelperPlayer(const IHelperPlayer&) = delete;
    IHelperPlayer& operator=(const IHelperPlayer&) = delete;
    virtual ~IHelperPlayer() = default;
    virtual void ShowHelp() = 0;
    virtual void HideHelp() = 0;
};

class TrainSpeedControl final : public engine::Component, public IHelperPlayer {
public:
    static constexpr float HiddenOffset = 350;
    static constexpr float MoveSeconds = 0.5f;
    static constexpr float HelpSeconds = 2;

    static void Fields(engine::FieldTable<TrainSpeedControl>& t);

    engine::Event<float> SpeedChanged;

    // Shown: the slider goes back to 0 (and says so). Hidden: the hint stops. Then it moves in or out.
    void SetVisible(bool visible);
    bool IsShown() const noexcept { return _shown; }
    // While the handle stands in the slower half: the hand slides it towards the top speed, twice.
    // The scene binds it to the control's pictures.
    void ShowHelp() override;
    void HideHelp() override;
    bool IsHelpShown() const;
    engine::Slider& Slider() const { return *_slider; }

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void OnSpeedChange(float value);
    void MoveTo(glm::vec2 position);
    engine::RectTransform& RectOf() const;

    engine::Handle<engine::Slider> _slider;
    engine::Handle<engine::SceneObject> _helpHand;
    engine::Handle<engine::SceneObject> _handle;
    engine::Handle<engine::SceneObject> _rightSliderPoint;
    glm::vec2 _startSpeedControlPosition{0};
    glm::vec2 _endSpeedControlPosition{0};
    engine::Ref<engine::Tween> _helpTween;
    engine::Ref<engine::Tween> _moveTween;
    engine::ListenerId _valueListener = 0;
    bool _shown = false;
};

class CraneBehaviour final : public drag::Draggable {
public:
    static void Fields(engine::FieldTable<CraneBehaviour>& t);

    // Fixes the trolley's height at the top edge of the camera's view.
    void Initialize(const engine::SceneCamera& camera);
    void SetVisible(bool visible);
    bool IsInitialized() const noexcept { return _isInit; }
    // Keeps the trolley on the view's top edge above the crane, and the crane between its borders.
    void KeepInPlace();

protected:
    void LateUpdate(const engine::FrameTime& time) override;

private:
    engine::Handle<engine::SceneObject> _topBorder;
    engine::Handle<engine::SceneObject> _bottomBorder;
    engine::Handle<engine::SceneObject> _platform;
    glm::vec3 _startPlatformPosition{0};
    bool _isInit = false;
};

}  // namespace games::reading_train
