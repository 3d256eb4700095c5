/*
 * Fills the type registry that lets a scene written as text name a C++ class, and registers three
 * of those classes for injection as well. One function does it all, in a single straight pass with
 * no branches and no state of its own. Each class is paired with a string equal to its name
 * without the namespace, while enums are added by type alone. The fun effects carry BaseFunEffect
 * as a second type argument, which sets them apart from the components, triggers and items. The
 * field names a scene may set come from each type's own static Fields function.
 */
#include "games/elements/fun/module.hpp"

#include "core/audio/audio_enum_converter.hpp"
#include "engine/container/container.hpp"
#include "engine/container/injection.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/ui/ui_image.hpp"
#include "games/elements/fun/character_controller.hpp"
#include "games/elements/fun/fading.hpp"
#include "games/elements/fun/fun_element.hpp"
#include "games/elements/fun/fun_items.hpp"
#include "games/elements/fun/game_fun_effects.hpp"
#include "games/elements/fun/independent_fun_items.hpp"
#include "games/elements/fun/interactable_object.hpp"
#include "games/elements/fun/lip_sync.hpp"
#include "games/elements/fun/motion_fun_effects.hpp"
#include "games/elements/fun/object_transformers.hpp"
#include "games/elements/fun/path_fun_effects.hpp"
#include "games/elements/fun/scene_props.hpp"
#include "games/elements/fun/sound_animation_fun_effects.hpp"
#include "games/elements/fun/spawn_system.hpp"
#include "games/elements/fun/spawn_zone.hpp"
#include "games/elements/fun/triggers.hpp"
#include "games/elements/fun/water_jiggle.hpp"

namespace games::fun {

// A class becomes available to scene text under the string given here, so a new element or effect
// needs its own line. The strings are literals that do not follow a rename of the class: changing
// one breaks the scenes that use the old name, while renaming only the class leaves them valid.
// BaseMoveToPointFunEffect has no line because it serves only as a base; its fields reach scenes
// through the derived effects that inherit them.
void RegisterTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<TriggerType>();
    registry.Add<FunElementsController>("FunElementsController");
    registry.Add<FunElement>("FunElement");
    registry.Add<StartTrigger>("StartTrigger");
    registry.Add<InputTrigger>("InputTrigger");
    registry.Add<EvenOddInputTrigger>("EvenOddInputTrigger");
    registry.Add<CollisionTrigger>("CollisionTrigger");
    registry.Add<ClickProvider>("ClickProvider");
    registry.Add<InteractableObject>("InteractableObject");
    registry.Add<WaterJiggle>("WaterJiggle");
    // The nested StateSkipFrames record gets no entry of its own. It is the element type of a list
    // inside this component and describes itself with its own Fields function, as AudioKeyData
    // does for the next class.
    registry.Add<FakeLipSync>("FakeLipSync");
    registry.Add<AnimationEventMusicPlayer>("AnimationEventMusicPlayer");
    registry.Add<AmplitudeRotateObjectTransformer>("AmplitudeRotateObjectTransformer");
    registry.Add<InfiniteRotateObjectTransformer>("InfiniteRotateObjectTransformer");
    registry.Add<MoveObjectTransformer>("MoveObjectTransformer");
    registry.Add<LocalMoveObjectTransformer>("LocalMoveObjectTransformer");
    registry.Add<RotateAround>("RotateAround");
    registry.Add<ScaleObjectTransformer>("ScaleObjectTransformer");
    registry.AddEnum<BordersType>();
    registry.Add<SpawnZone>("SpawnZone");
    registry.Add<WorldHorizontalLayout>("WorldHorizontalLayout");
    registry.Add<InterpolatingLayoutGroupSpacer>("InterpolatingLayoutGroupSpacer");
    registry.Add<AspectPositionSetter>("AspectPositionSetter");
    registry.Add<SpawnSystem>("SpawnSystem");
    registry.Add<Fading>("Fading");
    // Classes from the items namespace are registered without that prefix, so they share one flat
    // set of names with the rest. A class of the same name in another namespace would need a
    // different string here.
    registry.Add<items::ClickableFunItem>("ClickableFunItem");
    registry.Add<items::TriggeredFunItem>("TriggeredFunItem");
    registry.Add<items::IndependentFunItemsController>("IndependentFunItemsController");
    // Despite the word effect in their names, this class and the three after it are added without
    // the BaseFunEffect argument that the fun effects further down carry.
    registry.Add<items::AnimationEffect>("AnimationEffect");
    registry.Add<items::MoveEffect>("MoveEffect");
    registry.Add<items::SoundEffect>("SoundEffect");
    registry.Add<items::SpineEffect>("SpineEffect");
    registry.AddEnum<CharacterAnimations>();
    registry.Add<CharacterController>("CharacterController");
    registry.Add<MovableFunItem>("MovableFunItem");
    registry.Add<AnimatedMoveFunObject>("AnimatedMoveFunObject");
    registry.Add<SwitchableFunItem>("SwitchableFunItem");
    // This enum is registered twice for two purposes: here as a data type, and on the next line
    // with the audio converter, which is also given the namespace as text. Moving the enum to
    // another namespace means looking at that text too, since the compiler does not check it.
    registry.AddEnum<FunPropsAudioEnum>();
    core::audio::AudioEnumConverter::Register<FunPropsAudioEnum>("games::fun");
    registry.Add<CactusFunItem>("CactusFunItem");
    registry.Add<TentacleFunItem>("TentacleFunItem");
    registry.Add<KrakenFunItem>("KrakenFunItem");
    registry.Add<TiboFishermanFunItem>("TiboFishermanFunItem");
    registry.Add<DinoEggFunItem>("DinoEggFunItem");
    registry.Add<DinoChildFunItem>("DinoChildFunItem");
    registry.Add<DinoMomFunItem>("DinoMomFunItem");
    registry.Add<Coconuts>("Coconuts");
    registry.Add<DoorFunItem>("DoorFunItem");
    registry.Add<PoopFunItem>("PoopFunItem");
    registry.Add<RadioFunItem>("RadioFunItem");
    registry.Add<VolcanoFunItem>("VolcanoFunItem");
    // Injection is a separate registration from the scene name. The type was already added to the
    // registry above, and this call does not replace that line.
    engine::Injection::Register<FunElementsController>();
    // From here on the second type argument links each effect to BaseFunEffect, the common base
    // through which differing effects can be held and played. An effect added without it would
    // lack that link, so keep the argument when adding a line.
    registry.Add<MoveToPointFunEffect, BaseFunEffect>("MoveToPointFunEffect");
    registry.Add<MoveToTransformFunEffect, BaseFunEffect>("MoveToTransformFunEffect");
    registry.Add<MoveToDirectionFunEffect, BaseFunEffect>("MoveToDirectionFunEffect");
    registry.Add<MoveSideToSideFunEffect, BaseFunEffect>("MoveSideToSideFunEffect");
    registry.Add<MoveAlongPathFunEffect, BaseFunEffect>("MoveAlongPathFunEffect");
    registry.Add<MoveAlongBezierPathFunEffect, BaseFunEffect>("MoveAlongBezierPathFunEffect");
    registry.Add<RotateFunEffect, BaseFunEffect>("RotateFunEffect");
    registry.Add<ScaleFunEffect, BaseFunEffect>("ScaleFunEffect");
    registry.Add<ShakeFunEffect, BaseFunEffect>("ShakeFunEffect");
    registry.Add<FadeFunEffect, BaseFunEffect>("FadeFunEffect");
    registry.Add<SpriteAppearAnimationFunEffect, BaseFunEffect>("SpriteAppearAnimationFunEffect");
    registry.Add<SceneObjectAppearAnimationFunEffect, BaseFunEffect>("SceneObjectAppearAnimationFunEffect");
    registry.Add<DelayFunEffect, BaseFunEffect>("DelayFunEffect");
    registry.Add<RebaseSceneObjectToAnotherParentFunEffect, BaseFunEffect>("RebaseSceneObjectToAnotherParentFunEffect");
    registry.AddEnum<VibrationType>();
    registry.Add<PlayAudioInOrder, BaseFunEffect>("PlayAudioInOrder");
    registry.Add<PlayRandomAudioFunEffect, BaseFunEffect>("PlayRandomAudioFunEffect");
    registry.Add<PlaySpineAnimationFunEffect, BaseFunEffect>("PlaySpineAnimationFunEffect");
    registry.Add<PlayRandomSpineAnimationFunEffect, BaseFunEffect>("PlayRandomSpineAnimationFunEffect");
    registry.Add<PlayRandomIdleSpineAnimationsFunEffect, BaseFunEffect>("PlayRandomIdleSpineAnimationsFunEffect");
    registry.Add<PlaySoundOnSpineEventFunEffect, BaseFunEffect>("PlaySoundOnSpineEventFunEffect");
    registry.Add<PlayParticlesFunEffect, BaseFunEffect>("PlayParticlesFunEffect");
    registry.Add<VibrationFunEffect, BaseFunEffect>("VibrationFunEffect");
    registry.Add<PlayFunEffectAfterTriggerCountReached, BaseFunEffect>("PlayFunEffectAfterTriggerCountReached");
    registry.Add<SnowManFunEffect, BaseFunEffect>("SnowManFunEffect");
    registry.Add<PufferFishFlyingEffect, BaseFunEffect>("PufferFishFlyingEffect");
    registry.Add<SetFunUnitMovementEffect, BaseFunEffect>("SetFunUnitMovementEffect");
    // Of the triggers listed above, these two are also registered for injection here; StartTrigger
    // and CollisionTrigger have only their scene names.
    engine::Injection::Register<InputTrigger>();
    engine::Injection::Register<EvenOddInputTrigger>();
}

}  // namespace games::fun
