/*
 * Makes the game known to the engine in two separate steps. RegisterTypes gives the type registry
 * the names under which scene data refers to the game's enums, call steps and components, and
 * Register builds the game from its scene and player classes and hands it to BuiltGames.
 */
#include "games/talking_buddy/module.hpp"

#include "core/audio/audio_enum_converter.hpp"
#include "engine/data/type_registry.hpp"
#include "games/framework/launch/built_games.hpp"
#include "games/framework/learning/symbols_audio.hpp"
#include "games/talking_buddy/talking_buddy_actions.hpp"
#include "games/talking_buddy/talking_buddy_player.hpp"
#include "games/talking_buddy/talking_buddy_scene.hpp"
#include "ui/tools/equalizer.hpp"
#include "ui/tools/motion_views.hpp"

namespace games::talking_buddy {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<TalkingBuddyAudioEnum>();
    // The shopping is counted with the numbers' keys, which other games register too.
    if (!registry.FindEnum("NumbersAudioEnum")) registry.AddEnum<NumbersAudioEnum>();
    core::audio::AudioEnumConverter::Register<TalkingBuddyAudioEnum>("games::talking_buddy");
    registry.Add<TalkingBuddyScenarioData>("TalkingBuddyScenarioData");
    registry.Add<LevelsDataStorage>("TalkingBuddyLevelsDataStorage");
    // Each step is registered with CallStep as its base, the type through which TalkingBuddyCall
    // holds its steps. A new kind of step needs its own line here.
    registry.Add<TalkStep, CallStep>("TalkStep");
    registry.Add<ListenStep, CallStep>("ListenStep");
    registry.Add<AnimateStep, CallStep>("AnimateStep");
    registry.Add<SetActiveStep, CallStep>("SetActiveStep");
    registry.Add<ShowItemStep, CallStep>("ShowItemStep");
    registry.Add<ShowClothesStep, CallStep>("ShowClothesStep");
    registry.Add<ToBlenderStep, CallStep>("ToBlenderStep");
    registry.Add<BlenderStep, CallStep>("BlenderStep");
    // The registered name differs from the class name, as with LevelsDataStorage above; data has
    // to use the registered one.
    registry.Add<BoughtItem>("TalkingBuddyBoughtItem");
    registry.Add<BoughtItemsStep, CallStep>("BoughtItemsStep");
    registry.Add<ThrowAwayStep, CallStep>("ThrowAwayStep");
    registry.Add<TalkingBuddyCall>("TalkingBuddyCall");
    registry.Add<HatsController>("HatsController");
    registry.Add<ButterflyFunItem>("ButterflyFunItem");
    registry.Add<BubbleFunItem>("BubbleFunItem");
    registry.Add<TalkingGamePart>("TalkingGamePart");
    registry.Add<TalkingBuddyGame>("TalkingBuddyGame");
    // These two components belong to ui::tools and not to this game, so they are added as shared
    // types.
    AddSharedType<ui::tools::Equalizer>(registry, "Equalizer");
    AddSharedType<ui::tools::SpriteRendererFrameAnimation>(registry, "SpriteRendererFrameAnimation");
}

void Register() {
    auto game = MakeBuiltGame<TalkingBuddyScene, TalkingBuddyPlayer>(GameType::TalkingBuddy);
    // The call screen: the character in the middle with the fun buttons below it, Tibo beside.
    game.Settings.Board = WorldRect{{-4.2f, -3.5f}, {4.8f, 3.3f}};
    game.Settings.Mascot = "Tibo";
    game.Settings.Background = {0.98f, 0.88f, 0.78f, 1};
    // The game is moved away here, so its settings have to be complete before this call.
    BuiltGames::Register(std::move(game));
}

}  // namespace games::talking_buddy
