/*
 * Connects the effects to the engine's type registry and to the game-scene template. RegisterTypes
 * binds each component to the name scenes use for it, while RegisterGameSceneParts hands the
 * template two builder functions. Each builder works on the GameScene it is given: one creates the
 * tutorial overlay and records its fader there, the other completes a hand object that is already
 * present.
 */
#include "games/elements/effects/module.hpp"

#include "engine/data/type_registry.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "games/elements/effects/environment_generation.hpp"
#include "games/elements/effects/fun_object_emitters.hpp"
#include "games/elements/effects/fun_objects.hpp"
#include "games/elements/effects/hint_hand.hpp"
#include "games/elements/effects/infinite_parallax.hpp"
#include "games/elements/effects/input_controller.hpp"
#include "games/elements/effects/levels_assets_storage.hpp"
#include "games/elements/effects/particle_player.hpp"
#include "games/elements/effects/particle_scaler.hpp"
#include "games/elements/effects/poolable_particle.hpp"
#include "games/elements/effects/scene_tools.hpp"
#include "games/elements/effects/win_celebration.hpp"
#include "games/framework/hints/tutorial_fader.hpp"
#include "games/framework/scene/game_scene_template.hpp"

namespace games::effects {

namespace {

// The alpha is 0, so the overlay is fully transparent as built and dims nothing until its colour
// is changed.
constexpr glm::vec4 DimColour{0.18f, 0.16f, 0.35f, 0};
// The hole's designed side, in canvas pixels: a little more than a touch target.
constexpr float HoleSize = 220;
// Under the hint hand (2000), over the game's pieces and particles.
constexpr int DimSortingOrder = 1900;

}  // namespace

// Builds a canvas object with a full-size "Fader" image under it and a "Circle" rectangle under
// that. The TutorialFader component sits on the canvas object and is given the image and the
// circle to work with.
void AddTutorialFader(engine::Scene& scene, GameScene& parts) {
    auto& canvasObject = scene.CreateObject("TutorialFader");
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    // Before the game camera and sorted among its sprites, so that the hint hand shows over the
    // dimming; the menu button's overlay stays above both.
    if (parts.Camera) {
        // Without a game camera these three settings are skipped, and the canvas keeps its default
        // mode and sorting.
        canvas.mode = engine::CanvasMode::Camera;
        canvas.camera = parts.Camera;
        canvas.sort.order = DimSortingOrder;
    }
    auto& overlay = scene.CreateObject("Fader", &canvasObject);
    // Stretched over its parent, so the tint covers the canvas whatever the canvas size.
    overlay.AddComponent<engine::RectTransform>().Stretch();
    auto& image = overlay.AddComponent<engine::UiImage>();
    image.color = DimColour;
    auto& circle = scene.CreateObject("Circle", &overlay).AddComponent<engine::RectTransform>();
    circle.SetSizeDelta({HoleSize, HoleSize});
    auto& fader = canvasObject.AddComponent<TutorialFader>();
    fader.SetParts(image, circle);
    // Recorded only once the fader has its parts, so whoever reads it from `parts` gets one that
    // is already set up.
    parts.TutorialFader = &fader;
}

// The strings are the names that scenes written as text refer to, so changing one breaks the
// scenes that use it, even when the C++ type keeps its name.
void RegisterTypes(engine::TypeRegistry& registry) {
    registry.Add<TutorialFader>("TutorialFader");
    registry.Add<HintHand>("HintHand");
    registry.Add<InputController>("InputController");
    registry.Add<InfiniteParallaxEffect>("InfiniteParallaxEffect");
    registry.Add<EnvironmentGroup>("EnvironmentGroup");
    registry.Add<EnvironmentSprite>("EnvironmentSprite");
    registry.Add<RandomColorEnvironmentSprite>("RandomColorEnvironmentSprite");
    registry.Add<SerializableSizeChunk>("SerializableSizeChunk");
    registry.Add<SpriteChunk>("SpriteChunk");
    registry.Add<EnvironmentGenerator>("EnvironmentGenerator");
    // The second type is the interface through which LevelsAssetsStorage holds its entries; the
    // three kinds of content share it, so one list can mix them.
    registry.Add<LevelAsset, ILevelAsset>("LevelAsset");
    registry.Add<LevelAssetReference, ILevelAsset>("LevelAssetReference");
    registry.Add<LevelPicture, ILevelAsset>("LevelPicture");
    registry.AddEnum<GameParticleType>();
    registry.Add<PoolableParticle>("PoolableParticle");
    registry.AddEnum<PooledFunObjectType>();
    registry.Add<BaseInteractiveFunObject>("BaseInteractiveFunObject");
    registry.Add<Balloon>("Balloon");
    registry.Add<Firework>("Firework");
    registry.Add<Bubble>("Bubble");
    registry.Add<BubblesEmitter>("BubblesEmitter");
    registry.Add<RocketsEmitter>("RocketsEmitter");
    registry.Add<SpriteShapedParticle>("SpriteShapedParticle");
    registry.Add<MeshShapedParticle>("MeshShapedParticle");
    registry.Add<ParticleScaler>("ParticleScaler");
    registry.Add<ParticlePlayer>("ParticlePlayer");
    registry.Add<WinCelebration>("WinCelebration");
    registry.Add<Spinner>("Spinner");
    registry.Add<CameraSizeModifier>("CameraSizeModifier");
    registry.Add<PlatformDependent>("PlatformDependent");
    registry.Add<FpsView>("FpsView");
    registry.Add<AnimatorControllerEventHandler>("AnimatorControllerEventHandler");
}

// Does nothing without a hand object, or when the hand already has a HintHand, so running it twice
// adds no second component and keeps existing settings. The scene parameter goes unused because no
// object is created here; it gives both builders the same signature for AddPart.
void AddHintHand(engine::Scene&, GameScene& parts) {
    auto* hand = parts.Hand.TryGet();
    if (hand == nullptr || hand->GetComponent<HintHand>() != nullptr) return;
    // The image is null when the hand object has no sprite renderer.
    hand->AddComponent<HintHand>().image = hand->GetComponent<engine::SpriteRenderer>();
}

// Only passes the function pointers on; no object is created here. The two builders read and write
// different members of GameScene, so neither depends on the other having run first.
void RegisterGameSceneParts() {
    GameSceneTemplate::AddPart("TutorialFader", &AddTutorialFader);
    GameSceneTemplate::AddPart("HintHand", &AddHintHand);
}

}  // namespace games::effects
