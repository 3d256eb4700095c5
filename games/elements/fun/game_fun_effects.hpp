#pragma once
// Fun effects of particular games: the snow man of a tracing game, which falls apart and builds
// itself again; the colour-fish game's puffer fish, which flies out along its points and home to
// the origin; and the switch of a fish's own swimming, through IFunUnitMovement, which the fish's
// behaviour implements.

#include "engine/data/enum_key.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tween/sequence.hpp"
#include "games/elements/fun/fun_effect.hpp"
#include "services/audio/audio_stream.hpp"

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <vector>

namespace games::fun {

// A fish that swims by itself: switched off, its tweens stop; switched on, it swims to its target.
class IFunUnitMovement {
public:
    virtual ~IFunUnitMovement() = default;
    virtual void TurnOnUnitMovement() = 0;
    virtual void TurnOffUnitMovement() = 0;
};

struct SnowManElements {
    engine::Handle<engine::SceneObject> Transform;
    // The scale factor when fallen.
    float Scalar = 1;
    // The widest fallen tilt, degrees either way.
    float RotationAngle = 0;
    std::vector<engine::Handle<engine::SceneObject>> DropPositions;
    static void Fields(engine::FieldTable<SnowManElements>& t);
};

struct ElementsTransformData {
    glm::vec3 Rotation{0};  // world Euler angles, degrees
    glm::vec3 Position{0};  // world
    glm::vec3 Scale{1};     // local
};

// Falls apart (every part at once, each to a random landing place, scaled and tilted), waits, then
// builds itself part by part back into the pose Initialize recorded. Ends as the game is left.
class SnowManFunEffect final : public BaseFunEffect {
public:
    static void Fields(engine::FieldTable<SnowManFunEffect>& t);
    void Construct(std::shared_ptr<services::audio::IAudioController> audioController);
    void InjectFrom(engine::Container& container) override;
    // Records each part's rest pose; throws std::invalid_argument for a part listed twice.
    void Initialize() override;
    engine::Task<> PlayAsync() override;
    // Base stop, then the sequence is killed where it stands; the parts stay there.
    void Stop() override;

    engine::Ref<engine::Sequence> DisassembleSnowMan();
    engine::Ref<engine::Sequence> AssembleSnowMan();

    float Duration = 1;
    std::vector<SnowManElements> Elements;
    bool UseAudio = true;
    engine::EnumKey DropElementAudioKey;
    float ShakeDuration = 0.3f;
    float Strength = 0.1f;
    int Vibrato = 10;
    float Randomness = 90;
    float AssembleDuration = 0.5f;
    engine::EnumKey AssembleElementAudioKey;
    float DelayToAssembleElement = 0.2f;
    float DelayToAssembleSnowMan = 1;

private:
    static engine::Task<> Play(std::shared_ptr<SnowManFunEffect> self);
    void PlayKey(const engine::EnumKey& key) const;
    engine::Ref<engine::Sequence> _sequence;
    // In the order the parts were recorded.
    std::vector<std::pair<engine::Handle<engine::SceneObject>, ElementsTransformData>> _transformData;
    std::shared_ptr<services::audio::IAudioController> _audioController;
};

// Flies the fish to the first point, on to the last, then home to the world origin (its parent
// moved there first, the fish keeping its place), at 12 units a second, with its looping sound;
// the fish faces each leg's way.
class PufferFishFlyingEffect final : public BaseFunEffect {
public:
    static constexpr float Speed = 12;
    static void Fields(engine::FieldTable<PufferFishFlyingEffect>& t);
    void Construct(std::shared_ptr<services::audio::IAudioController> audioController);
    void InjectFrom(engine::Container& container) override;
    // Throws std::invalid_argument without points.
    engine::Task<> PlayAsync() override;
    // Base stop, then the flight is killed; the play then ends as after a flight.
    void Stop() override;

    engine::Handle<engine::SceneObject> PufferFish;
    std::vector<glm::vec2> PointsToMove;
    engine::EnumKey PufferFishFlySound;

private:
    static engine::Task<> Play(std::shared_ptr<PufferFishFlyingEffect> self);
    engine::Ref<engine::Sequence> _animationSequence;
    std::shared_ptr<services::audio::IAudioController> _audioController;
};

// Switches a fish's own swimming on or off; the fish is the parent of the scene object.
class SetFunUnitMovementEffect final : public BaseFunEffect {
public:
    static void Fields(engine::FieldTable<SetFunUnitMovementEffect>& t);
    // Fails with std::invalid_argument when the parent carries no IFunUnitMovement.
    engine::Task<> PlayAsync() override;

    engine::Handle<engine::SceneObject> SceneObject;
    bool IsMovementEnabled = true;

private:
    static engine::Task<> Play(std::shared_ptr<SetFunUnitMovementEffect> self);
    void Switch();
};

}  // namespace games::fun
