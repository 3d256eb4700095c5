#pragma once
// The pieces of a flight of the flying letters game: the flyer the child keeps aloft, the cactus
// that shoots the word apart at the start with its projectile and the word it shoots, the HUD's
// book and hearts, and the locations with their scenery, borders, marker points and end part.

#include "engine/core/event.hpp"
#include "engine/data/field_table.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/ui/ui_image.hpp"
#include "games/elements/effects/environment_generation.hpp"
#include "games/elements/effects/infinite_parallax.hpp"
#include "games/elements/layout/grid.hpp"
#include "games/flying_letters/flying_letters_data.hpp"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine {
class ParticleSystem;
}

namespace games::flying_letters {

class FlyingLetter;

struct LocationSkin {
    std::string Skin;
    LocationType Location = LocationType::None;
    static void Fields(engine::FieldTable<LocationSkin>& t);
};

// The flyer: a body under gravity that moves right at a constant speed and is pushed up by each
// tap; it trembles while it keeps touching a border, and plays what the sequences ask of it.
class PoopBehaviour final : public engine::Component {
public:
    static constexpr float TrembleDelay = 2;
    static constexpr float TrembleSeconds = 0.5f;
    static constexpr float TremblePause = 1;
    static constexpr float TrembleStrength = 0.2f;
    static constexpr int TrembleVibrato = 8;
    static constexpr float AppearHiddenSeconds = 0.1f;

    static void Fields(engine::FieldTable<PoopBehaviour>& t);

    // The flight's speeds and gravity, and the location's skin. Throws std::invalid_argument
    // ("Location Space is not supported") for a location without a skin.
    void Initialize(const FlySettings& settings, LocationType location);
    // The body's simulation on or off; a tremble stops either way.
    void EnableMovement(bool enabled);
    bool IsMoving() const;
    void FlyUp();
    void MoveHorizontally();

    engine::Task<> PlayAppear();
    engine::Task<> OpenBookSequence();
    engine::Task<> DisappearSequence();
    void PlayHurt();
    void PlayDeath();

    glm::vec3 LettersSpawnPosition() const;
    glm::vec3 BookCatchPoint() const;
    engine::Rigidbody2D& Body() const { return *_body; }
    std::string CurrentAnimation() const;

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;
    void FixedStep(const engine::FrameTime& time) override;

private:
    void OnCollisionStayed(engine::Collider& other);
    void OnCollisionExited(engine::Collider& other);
    bool IsBorder(const engine::Collider& other) const;
    void StopTremble();
    engine::Task<> TrembleRoutine();
    void Play(const std::string& animation, bool loop);

    engine::Handle<engine::Rigidbody2D> _body;
    engine::Handle<engine::Collider> _collider;
    uint32_t _borders = 0;
    engine::Handle<engine::SceneObject> _graphic;
    engine::Handle<engine::SkeletonAnimation> _skeleton;
    std::string _appearAnimation = "appear";
    std::string _flyUpAnimation = "fly_up";
    std::string _flyDownAnimation = "fly_down";
    std::string _openBoolAnimation = "open_book";
    std::string _idleWithBookAnimation = "idle_with_book";
    std::string _hurtAnimation = "hurt";
    std::string _closeBookAnimation = "close_book";
    std::string _disappearAnimation = "disappear";
    std::string _deathAnimation = "death";
    std::vector<LocationSkin> _locationSkins;
    engine::Handle<engine::SceneObject> _lettersSpawnPosition;
    engine::Handle<engine::SceneObject> _bookCatchPoint;

    float _horizontalSpeed = 0;
    float _flyUpVelocity = 0;
    glm::vec2 _graphicOriginalPos{0};
    engine::Task<> _tremble;
    bool _trembling = false;
    engine::Ref<engine::Tween> _shake;
    bool _subscribed = false;
};

// The cactus of the opening: walks in, aims, shoots and laughs, and runs away.
class CactusBehaviour final : public engine::Component {
public:
    static void Fields(engine::FieldTable<CactusBehaviour>& t);

    engine::Task<> WalkAsync(glm::vec2 point);
    engine::Task<> ShootAsync();
    engine::Task<> RunAwayAsync(glm::vec2 point);

    engine::Event<glm::vec2> Shot;
    engine::Event<> Laughed;
    engine::Event<> AimingStarted;

    // The events of the action animation, as the skeleton fires them.
    void OnAnimationEvent(const std::string& name);

private:
    engine::Task<> MoveAsync(glm::vec2 point, float speed);

    engine::Handle<engine::SkeletonAnimation> _skeleton;
    engine::Handle<engine::SceneObject> _shootTransform;
    engine::Handle<engine::SceneObject> _graphic;
    float _walkSpeed = 3;
    float _runSpeed = 6;
    std::string _walkAnimation = "walk";
    std::string _runAnimation = "run";
    std::string _actionAnimation = "action";
    std::string _aimEvent = "aim";
    std::string _shootEnvent = "shoot";
    std::string _laughEvent = "laugh";
};

// The cactus's shot, flying to the word; it raises Hitted on the first letter it meets.
class ProjectileBehaviour final : public engine::Component {
public:
    static void Fields(engine::FieldTable<ProjectileBehaviour>& t);

    void Shoot(glm::vec2 target);
    engine::Event<> Hitted;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnTriggerEntered(engine::Collider& other);

    float _speed = 10;
    engine::Handle<engine::Collider> _collider;
    uint32_t _letters = 0;
    engine::Ref<engine::Tween> _move;
};

// The level's word in the air at the start, spelt with letters; the shot scatters them.
class WordBehaviour final : public engine::Component {
public:
    static constexpr float ScatterDelay = 0.05f;
    static constexpr float ReturnDelay = 2;

    static void Fields(engine::FieldTable<WordBehaviour>& t);

    void PlaceLetters(glm::vec2 wordPosition, std::vector<engine::Handle<FlyingLetter>> letters);
    // The middle letter's place.
    glm::vec2 ShootPoint() const;
    // The angle of the i-th of n letters as the word scatters.
    static float FlyAngle(float minAngle, float maxAngle, int index, int count);
    const std::vector<engine::Handle<FlyingLetter>>& Letters() const noexcept { return _letters; }

private:
    void PlayDestroy(FlyingLetter* letter);
    engine::Task<> ScatterAsync(std::vector<engine::Handle<FlyingLetter>> letters);

    engine::Handle<layout::WorldSpaceGrid> _worldSpaceGrid;
    float _minFlyAngle = 30;
    float _maxFlyAngle = 150;
    float _letterFlySpeed = 6;
    engine::Handle<engine::ParticleSystem> _hitParticles;
    std::vector<engine::Handle<FlyingLetter>> _letters;
    bool _scattered = false;
};

// The HUD book, filled one part for each letter that reaches it.
class BookBehaviour final : public engine::Component {
public:
    static void Fields(engine::FieldTable<BookBehaviour>& t);

    void SetUpImage(int parts);
    void FillPart();
    float Fill() const;

protected:
    void OnDestroyed() override;

private:
    engine::Handle<engine::UiImage> _fillImage;
    float _fullFillTime = 3;
    float _fillPerPart = 0;
    float _timePerPart = 0;
    float _desiredFill = 0;
    engine::Ref<engine::Sequence> _fillSequence;
};

// The HUD hearts: as many shown as the flyer has lives; a lost one pops away.
class HeartsPanelBehaviour final : public engine::Component {
public:
    static constexpr float ShowStep = 0.1f;
    static constexpr float DestroySeconds = 0.4f;

    static void Fields(engine::FieldTable<HeartsPanelBehaviour>& t);

    void SetLevel(int count) noexcept { _activeHeartsCount = count; }
    void Hide();
    engine::Task<> ShowSequence();
    engine::Task<> DestroyHeart();

protected:
    void OnCreated() override;

private:
    int _activeHeartsCount = 0;
    std::vector<engine::Handle<engine::SceneObject>> _hearts;
};

// The location's last piece: where the flyer lands and the portal the letters fly into.
class LocationEndPart final : public engine::Component {
public:
    static void Fields(engine::FieldTable<LocationEndPart>& t);

    float HorizontalSize() const;
    glm::vec3 LandPoint() const;
    glm::vec3 CameraPoint() const;
    float CameraSizeModificator() const noexcept { return _cameraSizeModificator; }
    engine::Transform& PortalTransform() const;
    engine::Transform& BeamTransform() const;
    glm::vec3 LettersDisappearPoint() const;

private:
    engine::Handle<engine::SpriteRenderer> _ground;
    engine::Handle<engine::SceneObject> _landPoint;
    engine::Handle<engine::SceneObject> _cameraPoint;
    float _cameraSizeModificator = 1;
    engine::Handle<engine::SceneObject> _portal;
    engine::Handle<engine::SceneObject> _lettersDisappearPoint;
    engine::Handle<engine::SceneObject> _beam;
};

struct StartLocationData {
    engine::Handle<engine::SceneObject> CactusOffscreenPoint;
    engine::Handle<engine::SceneObject> CactusShootPoint;
    engine::Handle<engine::SceneObject> WordPoint;
    engine::Handle<engine::SceneObject> CameraPoint;
    float StartCameraSizeModificator = 1;
    static void Fields(engine::FieldTable<StartLocationData>& t);
};

struct LocationData {
    engine::Handle<engine::SceneObject> GenerationStartPoint;
    engine::Handle<engine::SceneObject> PoopSpawnPoint;
    engine::Handle<engine::SceneObject> PoopFlyStartPoint;
    engine::Handle<engine::SceneObject> TopBorder;
    engine::Handle<engine::SceneObject> BottomBorder;
    float InteractablesPlacingOffset = 0.6f;
    static void Fields(engine::FieldTable<LocationData>& t);
};

// One place of flight: its endless backdrop and scenery, borders, marker points and end part.
class Location final : public engine::Component {
public:
    static void Fields(engine::FieldTable<Location>& t);

    // Once, when the location is first used: the borders follow the camera's view of that time.
    void Initialize(float cameraX, float cameraY, float topY, const engine::TypeRegistry* registry);
    void UpdateParallax(float x);
    void UpdateLocation(float x, float generationWidth);
    void PlaceLastPart(float x, float generationWidth);
    void Clear();
    void ClearElements();
    // The borders hold the flyer in the sky: short pieces that keep under and over it.
    void MoveBorders(float x);

    glm::vec2 WordPosition() const;
    glm::vec2 StartCameraPosition() const;
    glm::vec2 CactusOffscreenPos() const;
    glm::vec2 CactusShootPos() const;
    glm::vec2 PoopSpawnPosition() const;
    glm::vec2 PoopFlyStartPoint() const;
    float GenerationStartPosX() const;
    float StartCameraSizeModificator() const noexcept { return _startLocationData.StartCameraSizeModificator; }
    float DeathYPos() const;
    float InteractablesMaxPosY() const noexcept { return _interactablesMaxPosY; }
    float InteracteblesMinPosY() const noexcept { return _interactablesMinPosY; }
    LocationEndPart& EndPart() const { return *_endPart; }
    effects::EnvironmentGenerator& Generator() const { return *_environmentGenerator; }
    effects::InfiniteParallaxEffect& Parallax() const { return *_infiniteParallaxEffect; }

private:
    engine::Handle<effects::InfiniteParallaxEffect> _infiniteParallaxEffect;
    engine::Handle<effects::EnvironmentGenerator> _environmentGenerator;
    StartLocationData _startLocationData;
    LocationData _locationData;
    float _lastChunkYPos = 0;
    engine::Handle<engine::SceneObject> _deathPoint;
    engine::Handle<LocationEndPart> _endPart;
    float _interactablesMaxPosY = 0;
    float _interactablesMinPosY = 0;
    glm::vec3 _cameraOriginalPos{0};
};

}  // namespace games::flying_letters
