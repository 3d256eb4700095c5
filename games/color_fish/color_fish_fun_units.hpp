#pragma once
// The creatures that cross the colour fish sea for fun: the manager that sends one across whenever
// none is moving, the fun unit (a puffer fish here), and the octopus with its ink cloud, which the
// manager can make as well; the trigger that starts a fun unit's own show when it is touched.

#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tween/sequence.hpp"
#include "games/color_fish/color_fish_units.hpp"
#include "games/elements/fun/base_trigger.hpp"
#include "games/elements/fun/game_fun_effects.hpp"

namespace games::color_fish {

class ColorFishGamePlayManager;
class FunUnitsManager;

class InkCloud final : public engine::Component {
public:
    static constexpr float ShowSeconds = 0.75f;
    static constexpr float ShownScale = 1.5f;
    static constexpr float HideDelay = 0.5f;
    static void Fields(engine::FieldTable<InkCloud>& t);

    void ShowCloudAnimation(glm::vec4 color);
    void HideCloudAnimation(std::function<void()> onFade);
    const std::vector<engine::Handle<engine::SpriteRenderer>>& CloudParts() const noexcept { return _cloudParts; }

private:
    glm::vec3 _localPosition{0, 2.5f, 0};
    std::vector<engine::Handle<engine::SpriteRenderer>> _cloudParts;
    engine::Ref<engine::Sequence> _inkCloudSequence;
    glm::vec4 _color{1};
};

// What starts a show of a fun unit's own (the puffer fish's flight): it sits in the unit's template
// and fires when the unit is touched, while its movement runs.
class FunUnitTouchTrigger final : public fun::BaseTrigger {
public:
    static void Fields(engine::FieldTable<FunUnitTouchTrigger>& t);
    void OnUnitTouched() { Triggered.Raise(); }
};

class FunUnitBehaviour : public GameUnitBehaviour, public fun::IFunUnitMovement {
public:
    static constexpr float ResetSeconds = 5;
    static constexpr float WrongReach = 1.5f;
    static void Fields(engine::FieldTable<FunUnitBehaviour>& t);

    float MinimalDistance = 2.5f;

    void Initialize(GameUnitType type, std::shared_ptr<MiniGameSettings> settings,
                    engine::Handle<FunUnitsManager> manager, glm::vec3 basePoint,
                    engine::Handle<core::audio::AudioController> audio, std::shared_ptr<games::IVibration> vibration);
    void DoMove(glm::vec3 start, glm::vec3 target, float duration);
    void SetInteractiveStatus(bool interactive);
    void PlayReaction(GameUnitAnimation reaction);

    // A unit whose movement is switched off (its show plays) takes no touch; else the touch ends by
    // firing the triggers in the unit's template.
    void OnTouch() override;
    void OnRelease() override;
    // Switched off, the unit stops where it is, turns the way it is drawn and keeps that facing
    // until switched on, when it swims on to where it was heading (unless the level is ending).
    void TurnOffUnitMovement() override;
    void TurnOnUnitMovement() override;
    void Execute(float frameSeconds) override;
    virtual void OnWrongReaction();

    bool IsBusy() const noexcept { return _isBusy; }
    bool IsMovementStopped() const noexcept { return _movementStopped; }
    glm::vec3 TargetPosition() const noexcept { return _targetPosition; }
    engine::BoxCollider2D* Collider() const { return _boxCollider.TryGet(); }

protected:
    void StopReaction();
    void ReturnToCrossing();
    engine::Handle<FunUnitsManager> _funUnitsManager;
    engine::Handle<core::audio::AudioController> _audioController;
    glm::vec3 _targetPosition{0};
    bool _isBusy = false;
    bool _movementTurnOff = false;
    // Between TurnOffUnitMovement and TurnOnUnitMovement.
    bool _movementStopped = false;

private:
    engine::Task<> ReactionRoutine(GameUnitAnimation reaction);

    std::optional<engine::RoutineId> _currentStateSequence;
    engine::Handle<engine::BoxCollider2D> _boxCollider;
    glm::vec3 _basePoint{0};
    std::optional<engine::TouchId> _currentTouch;
};

class OctopusFunUnit final : public FunUnitBehaviour {
public:
    static void Fields(engine::FieldTable<OctopusFunUnit>& t);
    void OnTouch() override;
    void OnRelease() override;
    void OnWrongReaction() override {}
    InkCloud* Cloud() const { return _inkCloud.TryGet(); }
    bool IsReleased() const noexcept { return _isOctopusReleased; }

private:
    void ResetPosition();
    engine::Handle<InkCloud> _inkCloud;
    bool _isOctopusReleased = false;
};

class FunUnitsManager final : public engine::Component {
public:
    static constexpr float CrossingMargin = 10;
    static void Fields(engine::FieldTable<FunUnitsManager>& t);

    void Initialize(std::shared_ptr<MiniGameSettings> settings, const GameUnitsDatabase* database,
                    engine::Handle<ColorFishGamePlayManager> gamePlayManager, glm::vec3 basePoint,
                    engine::Handle<core::audio::AudioController> audio, std::shared_ptr<games::IVibration> vibration);
    void Execute(float frameSeconds);
    void CleanUp();
    void SetFunUnitsEnabledStatus(bool enabled);
    void FunIsUnderFinger(GameUnitType type, bool status);
    void CreateMove();
    // The units of the types, made at the left border.
    void GenerateFunUnits(const std::vector<GameUnitType>& types);
    FunUnitBehaviour& CreateEntity(GameUnitType type, glm::vec3 basePoint);
    bool CheckBusy() const;

    const std::vector<engine::Handle<FunUnitBehaviour>>& Units() const noexcept { return _funUnits; }
    InkCloud* InkCloudTemplate() const { return _inkCloud.TryGet(); }
    bool GameEnding() const;
    float LeftBorder() const noexcept { return _leftBorderAbscissa; }
    float RightBorder() const noexcept { return _rightBorderAbscissa; }

private:
    engine::Handle<InkCloud> _inkCloud;
    float _zOffset = 5;
    float _delayDuration = 2;
    float _moveDuration = 10;
    float _leftBorderAbscissa = 0;
    float _rightBorderAbscissa = 0;
    float _minOrdinate = 0;
    float _maxOrdinate = 0;
    std::shared_ptr<MiniGameSettings> _settings;
    const GameUnitsDatabase* _database = nullptr;
    int _funIndex = 0;
    std::vector<engine::Handle<FunUnitBehaviour>> _funUnits;
    engine::Handle<ColorFishGamePlayManager> _gamePlayManager;
    glm::vec3 _basePoint{0};
    engine::Handle<core::audio::AudioController> _audioController;
    std::shared_ptr<games::IVibration> _vibration;
};

}  // namespace games::color_fish
