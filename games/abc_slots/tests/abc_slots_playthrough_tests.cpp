// Letter slots played through the framework's playthrough, with the game's own entry of the game
// tables: won by touch from the first-launch tutorial on and left at random moments; then the
// shipped lessons and the lesson's own moments.

#include "core/audio/audio_enums.hpp"
#include "engine/content/content_assets.hpp"
#include "engine/scene/scene_object.hpp"
#include "games/abc_slots/abc_slots_enums.hpp"
#include "games/abc_slots/abc_slots_game.hpp"
#include "games/abc_slots/abc_slots_player.hpp"
#include "games/abc_slots/abc_slots_scene.hpp"
#include "games/abc_slots/module.hpp"
#include "games/elements/effects/module.hpp"
#include "games/elements/puzzle/module.hpp"
#include "games/framework/symbols_audio.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"

namespace games::abc_slots::testing {
namespace {

auto* const Content = games::testing::GameTestContent::AddForGame(
    PELLO_CONTENT_DIR, {&effects::RegisterTypes, &puzzle::RegisterTypes, &RegisterTypes}, &AbcSlotsScene::ClipSource,
    {&engine::TableOfEnum<AbcSlotsAudioEnum>(), &engine::TableOfEnum<LetterAudioEnum>()});

}  // namespace

static games::testing::GameUnderTest AbcSlots() {
    return games::testing::UnderTestFromPack(&Register, GameType::AbcSlots, PELLO_CONTENT_DIR);
}

namespace {

using games::testing::GamePlaythroughTest;
INSTANTIATE_TEST_SUITE_P(AbcSlots, GamePlaythroughTest, ::testing::Values(AbcSlots()));

// Every level has its lesson, whose voice lines have clips and whose missing letter, the word's
// first, is in the lesson's alphabet.
TEST(AbcSlotsContent, EveryLevelHasALessonWithVoicesAndALetterOfItsAlphabet) {
    auto lessons = std::static_pointer_cast<const AbcLessonsStorage>(
        Content->Assets().ResolveAsset(typeid(AbcLessonsStorage), "abc_slots_lessons"));
    ASSERT_TRUE(lessons);
    auto game = AbcSlots();
    ASSERT_TRUE(game.Data);
    ASSERT_EQ(game.Data->LevelsData().size(), 16u);
    for (const auto& level : game.Data->LevelsData()) {
        SCOPED_TRACE(level->Id());
        const auto* lesson = lessons->TryGetLesson(level->Id());
        ASSERT_NE(lesson, nullptr);
        ASSERT_FALSE(lesson->LessonVoiceKeys.empty());
        for (const auto& key : lesson->LessonVoiceKeys) EXPECT_FALSE(AbcSlotsScene::ClipName(key, true).empty());
        const std::string slotted = InsertSlotTags(lesson->WordText, "[", "]");
        ASSERT_EQ(slotted.substr(0, 1) + slotted.substr(2, 1), "[]") << slotted;
        const char first = slotted[1];
        EXPECT_NE(std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ").find(first), std::string::npos) << slotted;
        EXPECT_EQ(lesson->LessonVoiceKeys.front(),
                  engine::EnumKey(static_cast<LetterAudioEnum>(first - 'A' + 1)));
    }
    EXPECT_EQ(lessons->TryGetLesson("no such lesson"), nullptr);
    EXPECT_EQ(lessons->TryGetLesson(""), nullptr);
}

}  // namespace
}  // namespace games::abc_slots::testing
