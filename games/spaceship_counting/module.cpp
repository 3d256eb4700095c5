/*
 * Enters the game's enums, data records and scene components in the engine's type registry, and
 * ties its scene and player types to one entry in the list of built games.
 */
#include "games/spaceship_counting/module.hpp"

#include "core/audio/audio_enum_converter.hpp"
#include "engine/data/type_registry.hpp"
#include "games/framework/launch/built_games.hpp"
#include "games/framework/learning/symbols_audio.hpp"
#include "games/spaceship_counting/spaceship_counting_game.hpp"
#include "games/spaceship_counting/spaceship_counting_player.hpp"
#include "games/spaceship_counting/spaceship_counting_scene.hpp"

namespace games::spaceship_counting {

// Plain helpers such as LightsAnimationController and SpaceshipBuilder are left out, since code
// constructs them directly and they have no field table.
void RegisterTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<SpaceshipCountingAudioEnum>();
    registry.AddEnum<CharacterType>();
    registry.AddEnum<SpaceshipState>();
    registry.AddEnum<NumbersAudioEnum>();
    // The audio enum is entered twice: as an enum type above, and here with the audio converter,
    // under the game's namespace as text.
    core::audio::AudioEnumConverter::Register<SpaceshipCountingAudioEnum>("games::spaceship_counting");
    registry.Add<ShipSkinData>("ShipSkinData");
    registry.Add<ShipsSkinConfig>("ShipsSkinConfig");
    registry.Add<CharacterItemConfig>("CharacterItemConfig");
    registry.Add<CharactersSkeletonConfig>("CharactersSkeletonConfig");
    registry.Add<PlaceHoldersContainer>("PlaceHoldersContainer");
    registry.Add<SpaceshipPlatform>("SpaceshipPlatform");
    registry.Add<MoveController>("MoveController");
    registry.Add<ShipAnimationController>("ShipAnimationController");
    registry.Add<SpaceshipNumberController>("SpaceshipNumberController");
    registry.Add<Spaceship>("Spaceship");
    registry.Add<GameField>("GameField");
    registry.Add<Conveyor>("Conveyor");
    registry.Add<ConveyorSystem>("ConveyorSystem");
    registry.Add<FinishButton>("FinishButton");
    registry.Add<ScorePanelController>("ScorePanelController");
    registry.Add<NumberFlightController>("NumberFlightController");
    registry.Add<SpaceshipCountingHelperController>("SpaceshipCountingHelperController");
    registry.Add<SpaceshipCountingGame>("SpaceshipCountingGame");
}

void Register() {
    // GameType::SpaceshipCounting is the key for this pair, so the scene and player types must be
    // the ones that belong together.
    BuiltGames::Register(MakeBuiltGame<SpaceshipCountingScene, SpaceshipCountingPlayer>(GameType::SpaceshipCounting));
}

}  // namespace games::spaceship_counting
