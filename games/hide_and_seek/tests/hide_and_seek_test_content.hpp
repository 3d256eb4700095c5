#pragma once
// The baked pack for the game's tests, with every clip of the game's keys loaded once.

#include "games/framework/testing/game_test_content.hpp"
#include "games/hide_and_seek/hide_and_seek_scene.hpp"
#include "games/hide_and_seek/module.hpp"

namespace games::hide_and_seek::testing {

inline games::testing::GameTestContent* MakeTestContent() {
    return new games::testing::GameTestContent(
        PELLO_CONTENT_DIR, &RegisterTypes, [](engine::Ref<engine::ContentPack> pack) {
            games::testing::GameTestContent::WarmClips(
                HideAndSeekScene::ClipSource(pack),
                {&engine::TableOfEnum<HideAndSeekAudioEnum>(), &engine::TableOfEnum<AnimalVoicesAudionEnum>()});
        });
}

}  // namespace games::hide_and_seek::testing
