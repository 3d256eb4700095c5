/*
 * Makes the game known to the program in two independent parts. RegisterTypes enters the enums and
 * the classes of the routine, its items, steps and toys in the type registry under fixed names,
 * and Register hands the built game, made of its scene builder, its player and its board, to the
 * list of built games.
 */
#include "games/healthy_habits/module.hpp"

#include "core/audio/audio_enum_converter.hpp"
#include "engine/data/type_registry.hpp"
#include "games/framework/launch/built_games.hpp"
#include "games/healthy_habits/healthy_habits_game.hpp"
#include "games/healthy_habits/healthy_habits_player.hpp"
#include "games/healthy_habits/healthy_habits_scene.hpp"
#include "games/healthy_habits/routine_states.hpp"

#include <utility>

namespace games::healthy_habits {

void RegisterTypes(engine::TypeRegistry& registry) {
    // HairAnimationState is read by no field.
    registry.AddEnum<HealthyHabitsAudioEnum>();
    registry.AddEnum<FunItemType>();
    // The audio enum is entered a second time, with the audio converter; FunItemType is in the
    // type registry alone.
    core::audio::AudioEnumConverter::Register<HealthyHabitsAudioEnum>("games::healthy_habits");
    // The name is given by hand and need not match the class. Nested types such as this one get an
    // entry of their own beside the component they belong to.
    registry.Add<TiboControllerHealthyHabits::AnimationData>("HealthyHabitsAnimationData");
    registry.Add<TiboControllerHealthyHabits>("TiboControllerHealthyHabits");
    registry.Add<SlideMoveController>("HealthyHabitsSlideMoveController");
    registry.Add<FoamController>("HealthyHabitsFoamController");
    registry.Add<FoamDetectionController>("HealthyHabitsFoamDetectionController");
    // TwoStatesSwitchableItem has no entry here; its fields reach the brush and the shower through
    // the Inherit call in their own tables.
    registry.Add<Toothbrush>("HealthyHabitsToothbrush");
    registry.Add<Soap>("HealthyHabitsSoap");
    registry.Add<Shower>("HealthyHabitsShower");
    registry.Add<HairDryer>("HealthyHabitsHairDryer");
    registry.Add<GlassOfWater>("HealthyHabitsGlassOfWater");
    registry.Add<Pajamas>("HealthyHabitsPajamas");
    registry.Add<SoapUpState>("HealthyHabitsSoapUpState");
    registry.Add<ShowerState>("HealthyHabitsShowerState");
    registry.Add<BrushingTeethState>("HealthyHabitsBrushingTeethState");
    registry.Add<GlassOfWaterState>("HealthyHabitsGlassOfWaterState");
    registry.Add<HairDryingState>("HealthyHabitsHairDryingState");
    registry.Add<PajamasState>("HealthyHabitsPajamasState");
    registry.Add<SpineFunItem>("HealthyHabitsSpineFunItem");
    registry.Add<BoatFunItem>("HealthyHabitsBoatFunItem");
    registry.Add<DuckFunItem>("HealthyHabitsDuckFunItem");
    registry.Add<Helicopter>("HealthyHabitsHelicopter");
    registry.Add<SubmarineFunItem>("HealthyHabitsSubmarineFunItem");
    registry.Add<FunItemPlaceholder::PlacementSettings>("HealthyHabitsPlacementSettings");
    registry.Add<FunItemPlaceholder>("HealthyHabitsFunItemPlaceholder");
    registry.Add<HealthyHabitsGame>("HealthyHabitsGame");
}

void Register() {
    // The board is set between making the game and registering it, since the registration moves
    // the game away. It is 8.8 units wide and 6.4 high, its middle 0.1 below the origin.
    auto game = MakeBuiltGame<HealthyHabitsScene, HealthyHabitsPlayer>(GameType::HealthyHabits);
    // The bathroom: Tibo in his bath in the middle, his items on either side.
    game.Settings.Board = WorldRect{{-4.4f, -3.3f}, {4.4f, 3.1f}};
    BuiltGames::Register(std::move(game));
}

}  // namespace games::healthy_habits
