#pragma once
// What the two word systems share: a row of letters traced in turn with the level's guide as the
// pointer, the dots of the current stroke going as the finger passes, the guide's hop to the next
// stroke of a letter while touches wait, the finished letter's pulse and burst, the guide's flight
// out and the pulsing-guide hint. Each system decides how its row looks and what follows a letter.

#include "engine/particles/particle_system.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/tween/sequence.hpp"
#include "games/tracing/common/guided_shape_system.hpp"
#include "games/tracing/common/tracing_players.hpp"
#include "games/tracing/engine/shape_systems.hpp"

namespace games::tracing {

class WordShapeSystem : public MultipleShapeSystem, public GuidedShapes {
public:
    static void Fields(engine::FieldTable<WordShapeSystem>& t);

    void Initialize(engine::Ref<TracingTouchController> touchController, engine::Handle<PlayerSystem> playerSystem,
                    engine::Handle<GameHints> hints, engine::EnumKey visualizePathAudioKey, bool isLoopAudio);
    using MultipleShapeSystem::Initialize;
    void SetActiveShape(int index) override;
    void FillShape(glm::vec2 point) override;
    // On to the next stroke of the letter: the guide hops to its start while touches wait.
    void CompletePath() override;
    // The letters gone and the holder back where it was authored.
    void Complete() override;

    // One pulse of the letter to its pulse scale and back in `time` seconds; not awaited.
    void ScaleUpLetter(int letterIndex, float time);
    engine::Task<> ShowCursorHelpAsync() override;
    engine::Task<> HideCursorHelpAsync() override;

    engine::Event<>& ParticlesPlayed() { return _particlesPlayed; }
    bool IsChangingPath() const override { return _changingPath > 0; }
    ShapeSystemBase& TracedSystem() override { return *this; }

    engine::Handle<engine::SceneCamera> _camera;
    engine::Handle<engine::ParticleSystem> _endShapeParticles;
    engine::Handle<WayVisualization> _wayVisualization;
    engine::Handle<ShapePoolController> _shapePool;

protected:
    explicit WordShapeSystem(float letterPulseScale) : _letterPulseScale(letterPulseScale) {}

    // The level's guide becomes the pointer, hidden until it flies in.
    void TakeGuide();
    // The finished letter pulses for `time` seconds; then hints, touches, the guide and the dots
    // go, and the burst plays at the letter.
    engine::Task<> BurstLetterAsync(float time);
    // The guide flies off from the current stroke, or the last one once the word is done, and hides.
    engine::Task<> GuideOutAsync();
    // Only reports the finished letter: the game says when the next one is current.
    void OnShapeCompleted() override;
    void OnDestroyed() override;

    engine::Handle<PlayerSystem> _playerSystem;

private:
    engine::Task<> CompletePathAsync();

    float _letterPulseScale;
    engine::Ref<engine::Sequence> _cursorAnimationSequence;
    engine::Event<> _particlesPlayed;
    int _changingPath = 0;
};

}  // namespace games::tracing
