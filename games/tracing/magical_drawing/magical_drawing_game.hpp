#pragma once
// The magical drawing game: each level is one geometric shape drawn on a sheet of paper. The paper
// grows in, the shape and the pointer appear, and the child traces the outline; once it is
// complete the shape shrinks away and becomes a drawing of an everyday object of that shape, which
// bounces while a voice names it. The drawings of each shape come in a saved random order.

#include "core/audio/audio_controller.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tween/ease.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/elements/effects/win_celebration.hpp"
#include "games/framework/game/game_base.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/tracing/engine/stroke_glyphs.hpp"
#include "games/tracing/magical_drawing/magical_drawing_data.hpp"
#include "games/tracing/magical_drawing/magical_drawing_shape_system.hpp"

#include <memory>
#include <optional>
#include <string>

namespace games::tracing {

class MagicalDrawingGame final : public Game {
public:
    static constexpr const char* SaveName = "MagicalDrawing";
    static constexpr HintId TutorialHint{"helper_move_finger_and_draw"};
    static constexpr HintId FingerHint{"helper_move_finger_imitation_by_path"};
    static constexpr HintId PointsHint{"helper_move_pointers"};
    static constexpr HintId CursorHint{"helper_pulsation_cursor"};
    static constexpr float DrawingGrowTime = 0.4f;
    static constexpr float DrawingStartScale = 0.2f;
    static constexpr float BounceStepTime = 0.4f;
    static constexpr int BounceLoops = 10;

    static void Fields(engine::FieldTable<MagicalDrawingGame>& t);

    // The clip of a sound key in the pack: effects are the "MagicalDrawing_" sounds of their names,
    // voice lines (the drawings' names too) their own names.
    static std::string ClipName(engine::EnumKey key, bool localized);

    // From the scene builder: the glyphs of the pack.
    void SetGlyphs(std::shared_ptr<const StrokeGlyphs> glyphs);

    engine::Task<> StartLevelAsync(LevelRef level) override;
    engine::Task<> PrepareNextLevelAsync() override;

    // The drawing the next shape of a type turns into, from the saved shuffle bag.
    const DrawingObject* GetLevelDrawingObject(const ShapeData& record);

    // For players and tests.
    MagicalDrawingSingleShapeSystem& ShapeSystem() const { return *_singleShapeSystem; }
    TracingTouchController* Touches() const { return _touchController.Raw(); }
    bool IsTracing() const;
    const DrawingObject* LevelDrawing() const noexcept { return _shapeObject; }
    engine::SpriteRenderer* DrawingRenderer() const { return _shapeObjectRenderer.TryGet(); }

protected:
    std::optional<std::string> BackgroundMusicKey() const override;
    void InitializeGamePlay() override;
    void InitializeHelpers() override;
    void OnDestroyed() override;

private:
    engine::Task<> LevelShowAsync(const ShapeData* record);
    engine::Task<> EndSequenceAsync();
    void StartBounce();
    // The drawing shown at the level's end is let go with the level.
    void ReleaseLevelDrawing();
    void OnShapeCompleted();
    void OnSwipeStarted();
    void OnTapReaction() { PlayReaction(MagicalDrawingAudioEnum::Reaction_1); }
    void OnSwipeReaction(glm::vec2) { PlayReaction(MagicalDrawingAudioEnum::Reaction_2); }
    void OnPointerReleased() { StopReaction(); }
    void OnClicked(glm::vec2 position);
    // Starts only when none plays.
    void PlayReaction(MagicalDrawingAudioEnum key);
    void StopReaction();
    static engine::Task<> WaitLength(engine::Ref<services::audio::IAudioStream> stream);
    void Unsubscribe();

    engine::Task<> ShowTutorialAsync();
    engine::Task<> ShowFingerHelpAsync();
    engine::Task<> HideFingerHelpAsync();

    // Authored.
    engine::AssetRef<ShapesObjectsStorage> _shapesObjectsStorage;
    engine::Handle<MagicalDrawingSingleShapeSystem> _singleShapeSystem;
    engine::Handle<engine::SpriteRenderer> _shapeObjectRenderer;
    engine::Handle<engine::SpriteRenderer> _backSprite;
    std::vector<glm::vec4> _backColors;
    engine::Handle<engine::SceneObject> _paperBack;
    float _paperShowTime = 0.5f;
    engine::Ease _paperShowEase = engine::Ease::OutBack;
    engine::Handle<engine::ParticleSystem> _winParticles;
    engine::Handle<effects::WinCelebration> _winCelebration;
    engine::Handle<engine::ParticleSystem> _clickParticles;
    GlyphLook _shapeLook;

    std::shared_ptr<const StrokeGlyphs> _glyphs;
    const DrawingObject* _shapeObject = nullptr;
    std::unique_ptr<foundation::SavableBase> _save;
    HeldSound _reactionAudioStream;
    std::optional<foundation::RandomList<glm::vec4>> _randomBackColors;
    engine::Ref<TracingTouchController> _touchController;
    glm::vec2 _shapeObjectStartPos{0};
    glm::vec2 _shapeObjectOriginalSize{1};
    engine::Ref<engine::Tween> _endGameSequence;
    engine::Ref<engine::Tween> _paperSequence;
    // The child may trace: from the end of the level's show to the shape's completion.
    bool _tracing = false;
};

}  // namespace games::tracing
