#pragma once
// What a flight places ahead of the flyer: the letters of the word, which fly into the HUD book
// when the flyer touches them, and the obstacles, which hurt it and vanish in a puff. Both come
// from pools that grow on demand; everything that falls behind the view goes back.

#include "engine/core/event.hpp"
#include "engine/data/field_table.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/scene_render/text_renderer.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/sequence.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/elements/layout/grid.hpp"
#include "games/flying_letters/flying_letters_data.hpp"

#include <glm/glm.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class ParticleSystem;
class SceneCamera;
class TypeRegistry;
}  // namespace engine

namespace games::flying_letters {

// A letter or an obstacle: set off by a collider on one of its player layers.
class InteractableObject : public engine::Component {
public:
    static void Fields(engine::FieldTable<InteractableObject>& t);

    engine::Event<InteractableObject*> Interacted;
    // Back to the pool that handed it out; set by the pool.
    std::function<void(InteractableObject*)> ReturnToPool;

    uint32_t PlayerLayer() const noexcept { return _whatIsPlayer; }
    engine::Rigidbody2D& Body() const { return *_body; }
    // Its first scale, drawing on, physics on, upright.
    virtual void Reset();
    void GoBack();

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    virtual void OnTriggerEntered(engine::Collider& other);
    bool IsPlayer(const engine::Collider& other) const;

    engine::Handle<engine::Collider> _collider;

private:
    uint32_t _whatIsPlayer = 0;
    engine::Handle<engine::Rigidbody2D> _body;
    glm::vec2 _originalSize{1};
};

// A letter of the word: a coloured bubble with its glyph, shaking gently while it floats.
class FlyingLetter final : public InteractableObject, public layout::IGridable {
public:
    static void Fields(engine::FieldTable<FlyingLetter>& t);

    void SetLetterParams(const LetterDataStorage& letter, glm::vec4 color, bool isInteractable);
    void PlayIdle();
    // Flies off at the angle (degrees) and speed.
    void Fly(float angle, float speed);
    void Reset() override;
    const std::string& Character() const noexcept { return _character; }
    glm::vec4 Color() const;
    bool IsInteractable() const noexcept { return _isInteractable; }

    glm::vec2 Size() const override;
    void SetSize(glm::vec2 size) override;
    glm::vec2 Position() const override;
    void SetPosition(glm::vec2 position) override;
    void SetParent(engine::SceneObject* parent) override;

protected:
    void OnTriggerEntered(engine::Collider& other) override;
    void OnDestroyed() override;

private:
    engine::Handle<engine::SpriteRenderer> _bubble;
    engine::Handle<engine::TextRenderer> _glyph;
    engine::Handle<engine::SceneObject> _circleParticles;
    engine::Handle<engine::SceneObject> _starParticles;
    float _minIdleTime = 1.2f;
    float _maxIdleTime = 1.5f;
    float _idleAmplitude = 0.1f;
    engine::Ref<engine::Tween> _tweener;
    std::string _character;
    bool _isInteractable = false;
};

// An animated obstacle: it hurts the flyer, plays its hurt and vanishes in a puff.
class SpineObstacle final : public InteractableObject {
public:
    static void Fields(engine::FieldTable<SpineObstacle>& t);

    // The hurt, then the puff; the seconds both take.
    float PlayDeath();
    void PlayPoof();
    void Reset() override;
    RoruduRireAudioEnum HitSound() const noexcept { return _hitSound; }
    bool IsPuffing() const noexcept { return _puffing; }

protected:
    void OnEnabled() override;
    void OnTriggerEntered(engine::Collider& other) override;

private:
    engine::Task<> StartIdleAsync();
    engine::Task<> PuffAsync(float delay);
    float PuffSeconds() const;

    engine::Handle<engine::SkeletonAnimation> _skeleton;
    std::string _hurtAnimation = "hurt";
    std::string _idleAnimation = "idle";
    engine::Handle<engine::ParticleSystem> _puff;
    RoruduRireAudioEnum _hitSound = RoruduRireAudioEnum::Contact_1;
    engine::Task<> _puffEnd;
    bool _puffing = false;
};

// Letters for the flight and the opening word, copied from one template as needed.
class LettersFactory final {
public:
    LettersFactory(engine::SceneObject& parent, FlyingLetter& letterTemplate, std::vector<glm::vec4> colors,
                   const engine::TypeRegistry* registry);

    FlyingLetter& GetLetter(const LetterDataStorage& letter, bool isInteractable);
    void ReturnToPool(InteractableObject* item);

private:
    engine::Handle<engine::SceneObject> _parent;
    engine::Handle<FlyingLetter> _letter;
    foundation::RandomList<glm::vec4> _colors;
    const engine::TypeRegistry* _registry;
    std::vector<engine::Handle<FlyingLetter>> _freeLetters;
    size_t _made = 0;
    // The letters' way back holds this weakly: a letter let go after the pool ended stays put.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// Obstacles by template, each kind under a holder of its own.
class ObstaclesFactory final {
public:
    ObstaclesFactory(engine::SceneObject& parent, const engine::TypeRegistry* registry);

    SpineObstacle& GetObstacle(SpineObstacle& origin);
    void ReturnObstacleToPool(InteractableObject* item);

private:
    struct ObstacleTask {
        engine::Handle<engine::SceneObject> Parent;
        engine::Handle<SpineObstacle> Origin;
        std::vector<engine::Handle<SpineObstacle>> Obstacles;
    };
    engine::Handle<engine::SceneObject> _parent;
    const engine::TypeRegistry* _registry;
    std::vector<ObstacleTask> _obstacleTasks;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// The pixels of the screen a canvas object stands on; none off a canvas.
std::optional<glm::ivec2> ScreenPixels(const engine::SceneObject& ui);

// Where a letter picked now meets the HUD book after `seconds`: the camera moves on with the
// flyer meanwhile.
class BookPositionGiver final {
public:
    BookPositionGiver(engine::SceneCamera& camera, engine::SceneObject& book, float xOffset, float moveSpeed);
    glm::vec2 GetMoveToPosition(float seconds) const;

private:
    engine::Handle<engine::SceneCamera> _camera;
    engine::Handle<engine::SceneObject> _book;
    float _xOffset;
    float _moveSpeed;
};

// Generates the letters and obstacles of a flight ahead of the camera and removes them behind it.
class InteractablesController final : public engine::Object {
public:
    static constexpr float CleaningOffset = 2;
    static constexpr float LetterFlySeconds = 0.7f;
    static constexpr float LetterEndScale = 0.2f;

    InteractablesController(LettersFactory& lettersFactory, engine::ParticleSystem* pickUpParticles,
                            engine::SceneObject& parent, const engine::TypeRegistry* registry);
    ~InteractablesController() override;

    void InitializeForLocation(const GenerationSettings& settings, std::vector<LetterDataStorage> letters,
                               std::vector<engine::Handle<SpineObstacle>> obstacles,
                               std::shared_ptr<BookPositionGiver> positionGiver, float generationStartPos,
                               float maxYPos, float minYPos);
    void UpdateInteractables(float startX, float endX);
    void HideElements();
    void Clear();

    engine::Event<std::string> LetterWasPicked;
    engine::Event<glm::vec2> LetterFinishedFly;
    engine::Event<float, RoruduRireAudioEnum> ObstacleWasHit;

    // For players and tests: what stands in the flight now.
    std::vector<FlyingLetter*> ActiveLetters() const;
    std::vector<SpineObstacle*> ActiveObstacles() const;
    float Cursor() const noexcept { return _lastXPos; }

private:
    void GenerateObstacle(glm::vec2 position);
    void GenerateLetter(glm::vec2 position);
    void OnLetterInteracted(InteractableObject* object);
    void OnObstacleInteracted(InteractableObject* object);
    void RemoveBehind(float startX);

    LettersFactory* _lettersFactory;
    std::unique_ptr<ObstaclesFactory> _obstaclesFactory;
    engine::Handle<engine::ParticleSystem> _particlesPlayer;
    std::vector<engine::Handle<SpineObstacle>> _activeObstacles;
    std::map<std::string, std::vector<engine::Handle<FlyingLetter>>> _usedLetters;
    std::vector<engine::Ref<engine::Sequence>> _letterFlights;
    std::optional<foundation::RandomList<LetterDataStorage>> _currentLevelLettersData;
    GenerationSettings _generationSettings;
    InteractableKindChooser _kinds;
    std::optional<foundation::RandomList<engine::Handle<SpineObstacle>>> _obstacles;
    std::shared_ptr<BookPositionGiver> _positionGiver;
    float _generationStartPos = 0;
    float _maxYPosition = 0;
    float _minYPosition = 0;
    float _lastXPos = 0;
};

}  // namespace games::flying_letters
