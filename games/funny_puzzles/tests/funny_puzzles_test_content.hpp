#pragma once
// The baked pack for the game's tests, with every clip of the game's keys loaded once.

#include "games/elements/effects/module.hpp"
#include "games/elements/puzzle/module.hpp"
#include "games/framework/testing/game_test_content.hpp"
#include "games/funny_puzzles/funny_puzzles_scene.hpp"
#include "games/funny_puzzles/module.hpp"

namespace games::funny_puzzles::testing {

inline games::testing::GameTestContent* MakeTestContent() {
    // The scene's effects, cutter and pieces are the elements', which the app registers for all games.
    auto types = [](engine::TypeRegistry& registry) {
        effects::RegisterTypes(registry);
        puzzle::RegisterTypes(registry);
        RegisterTypes(registry);
    };
    return new games::testing::GameTestContent(PELLO_CONTENT_DIR, types, [](engine::Ref<engine::ContentPack> pack) {
        games::testing::GameTestContent::WarmClips(FunnyPuzzlesScene::ClipSource(pack),
                                                   {&engine::TableOfEnum<FunnyPuzzlesAudioEnum>()});
    });
}

}  // namespace games::funny_puzzles::testing
