/*
 * Makes the workshop known to the engine and the app. One function enters its enums, data types
 * and components in the type registry under fixed names; the other describes the built game, with
 * its scene, its player and its settings, and hands it to the list of built games.
 */
#include "games/elf_workshop/module.hpp"

#include "core/audio/audio_enum_converter.hpp"
#include "engine/data/type_registry.hpp"
#include "games/elf_workshop/elf_workshop_game.hpp"
#include "games/elf_workshop/elf_workshop_player.hpp"
#include "games/elf_workshop/elf_workshop_scene.hpp"
#include "games/framework/launch/built_games.hpp"

#include <utility>

namespace games::elf_workshop {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<ToyType>();
    registry.AddEnum<DecorationPoint>();
    registry.AddEnum<DecorationViewType>();
    registry.AddEnum<DecorationType>();
    registry.AddEnum<ChristmasParticleType>();
    registry.AddEnum<ChristmasAudioEnum>();
    registry.AddEnum<DecorationState>();
    // The audio enum is registered a second time here, with the converter and under its namespace.
    // The string is not tied to the code by the compiler, so a renamed namespace would leave it
    // behind.
    core::audio::AudioEnumConverter::Register<ChristmasAudioEnum>("games::elf_workshop");
    // Names are given as strings and not derived from the C++ type: the nested
    // Garland::GarlandColor goes in as "GarlandColor" and paths::tools::Path as "ToolsPath".
    // Renaming a class therefore leaves its registered name as it was.
    registry.Add<ToyData>("ToyData");
    registry.Add<DecorationPart>("DecorationPart");
    registry.Add<DecorationIconData>("DecorationIconData");
    registry.Add<DecorationData>("DecorationData");
    registry.Add<ToysStorage>("ToysStorage");
    registry.Add<DecorationsStorage>("DecorationsStorage");
    registry.Add<DecorationPoolTask>("DecorationPoolTask");
    registry.Add<ToyPoolTask>("ToyPoolTask");
    registry.Add<ChristmasParticleTask>("ChristmasParticleTask");
    registry.Add<CallingInAnimationData>("CallingInAnimationData");
    registry.Add<ShakeAnimationData>("ShakeAnimationData");
    registry.Add<Garland::GarlandColor>("GarlandColor");
    registry.Add<ToyView>("ToyView");
    registry.Add<DecorationView>("DecorationView");
    registry.Add<DecorationPartView>("DecorationPartView");
    registry.Add<ChristmasToyObjectsHolder>("ChristmasToyObjectsHolder");
    registry.Add<ChristmasDecorationObjectHolder>("ChristmasDecorationObjectHolder");
    registry.Add<ChristmasBellButton>("ChristmasBellButton");
    registry.Add<ChristmasParticleSystem>("ChristmasParticleSystem");
    registry.Add<ChristmasElfBehaviour>("ChristmasElfBehaviour");
    registry.Add<ChristmasElfHandBehaviour>("ChristmasElfHandBehaviour");
    registry.Add<ChristmasTreeToyPlace>("ChristmasTreeToyPlace");
    registry.Add<ChristmasTreeBehaviour>("ChristmasTreeBehaviour");
    registry.Add<Garland>("Garland");
    registry.Add<ChristmasDecorationBehaviour>("ChristmasDecorationBehaviour");
    registry.Add<ChristmasDataHolder>("ChristmasDataHolder");
    registry.Add<ElfWorkshopGame>("ElfWorkshopGame");
    // The types from here on belong to other modules, which may register them too, so they go
    // through the shared form of the call.
    AddSharedType<foundation::PoolController>(registry, "PoolController");
    // The tracing engine registers the paths as well, before this module in the app.
    AddSharedType<paths::tools::Path>(registry, "ToolsPath");
    AddSharedType<paths::PathCreator>(registry, "PathCreator");
    AddSharedType<paths::BezierPath>(registry, "BezierPath");
}

void Register() {
    // The scene and player classes are bound at compile time; they must offer what the template
    // calls on them.
    auto game = MakeBuiltGame<ElfWorkshopScene, ElfWorkshopPlayer>(GameType::ElfWorkshop);
    // The tree with the elf on its right, and the bench with its row below; Tibo on their left.
    game.Settings.Board = WorldRect{{-3.0f, -3.45f}, {4.75f, 3.3f}};
    game.Settings.Mascot = "Tibo";
    game.Settings.Characters = {"Elf"};
    // The description is moved away here, so the settings have to be filled in before this call.
    BuiltGames::Register(std::move(game));
}

}  // namespace games::elf_workshop
