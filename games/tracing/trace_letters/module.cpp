/*
 * Registers the component types that the letter games' scenes name, and two entries in the table
 * of built games. Both entries share one scene class and one player; the second differs in its
 * game type, its scene builder and its id.
 */
#include "games/tracing/trace_letters/module.hpp"

#include "games/framework/launch/built_games.hpp"
#include "games/tracing/common/module.hpp"
#include "games/tracing/common/tracing_game_player.hpp"
#include "games/tracing/trace_letters/trace_letters_game.hpp"
#include "games/tracing/trace_letters/trace_letters_game_variation.hpp"
#include "games/tracing/trace_letters/trace_letters_scene.hpp"

namespace games::tracing {

void RegisterTraceLettersTypes(engine::TypeRegistry& registry) {
    RegisterTracingCommonTypes(registry);
    AddSharedType<TraceLettersGame>(registry, "TraceLettersGame");
    AddSharedType<TraceLettersGameVariation>(registry, "TraceLettersGameVariation");
    AddSharedType<ProgressBarWithStars>(registry, "ProgressBarWithStars");
}

void RegisterTraceLetters() {
    BuiltGames::Register(MakeBuiltGame<TraceLettersScene, TracingGamePlayer>(GameType::TraceLetters));
    // The same play: the levels of its game say that the small letters follow the capitals.
    auto withSmallCase = MakeBuiltGame<TraceLettersScene, TracingGamePlayer>(GameType::TraceLettersWithSmallCase);
    // Only the builder and the id are replaced; the other settings stay as MakeBuiltGame left
    // them.
    withSmallCase.BuildScene = [](engine::Scene& scene, const GameScene& parts) -> Game& {
        return TraceLettersScene::BuildWithSmallCase(scene, parts);
    };
    withSmallCase.Settings.GameId = TraceLettersScene::WithSmallCaseSceneKey;
    // The entry is moved away here, so any further change to it has to come before this line.
    BuiltGames::Register(std::move(withSmallCase));
}

}  // namespace games::tracing
