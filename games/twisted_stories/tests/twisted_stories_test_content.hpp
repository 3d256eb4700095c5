#pragma once
// The baked pack for the game's tests, with every clip of the game's keys loaded once.

#include "games/elements/effects/module.hpp"
#include "games/elements/puzzle/module.hpp"
#include "games/framework/testing/game_test_content.hpp"
#include "games/twisted_stories/module.hpp"
#include "games/twisted_stories/twisted_stories_scene.hpp"

namespace games::twisted_stories::testing {

inline games::testing::GameTestContent* MakeTestContent() {
    // The scene's effects, cutter and pieces are the elements', which the app registers for all games.
    auto types = [](engine::TypeRegistry& registry) {
        effects::RegisterTypes(registry);
        puzzle::RegisterTypes(registry);
        RegisterTypes(registry);
    };
    return new games::testing::GameTestContent(PELLO_CONTENT_DIR, types, [](engine::Ref<engine::ContentPack> pack) {
        games::testing::GameTestContent::WarmClips(TwistedStoriesScene::ClipSource(pack),
                                                   {&engine::TableOfEnum<TwistedStoriesAudioEnum>()});
    });
}

}  // namespace games::twisted_stories::testing
