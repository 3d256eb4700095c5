#pragma once
// The baked pack for the game's tests, with every clip of the game's keys loaded once.

#include "games/framework/testing/game_test_content.hpp"
#include "games/memory_cards/memory_cards_scene.hpp"
#include "games/memory_cards/module.hpp"

namespace games::memory_cards::testing {

inline games::testing::GameTestContent* MakeTestContent() {
    return new games::testing::GameTestContent(
        PELLO_CONTENT_DIR, &RegisterTypes, [](engine::Ref<engine::ContentPack> pack) {
            games::testing::GameTestContent::WarmClips(
                MemoryCardsScene::ClipSource(pack),
                {&engine::TableOfEnum<MemoryCardsAudioEnum>(), &engine::TableOfEnum<MemoryCardsWordsAudioEnum>(),
                 &engine::TableOfEnum<NumbersAudioEnum>(), &engine::TableOfEnum<LetterAudioEnum>()});
        });
}

}  // namespace games::memory_cards::testing
