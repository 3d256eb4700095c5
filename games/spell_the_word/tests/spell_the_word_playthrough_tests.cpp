// Spell the word played through the framework's playthrough, with the game's own entry of the game
// tables: won by touch at each difficulty from the first-launch hint on, and left at random
// moments; then the shipped words and the spelling's own moments.

#include "core/scene_tools/scene_content.hpp"
#include "engine/content/content_assets.hpp"
#include "engine/scene/scene_object.hpp"
#include "games/elements/effects/module.hpp"
#include "games/elements/layout/module.hpp"
#include "games/framework/learning/symbols_audio.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"
#include "games/spell_the_word/module.hpp"
#include "games/spell_the_word/spell_the_word_game.hpp"
#include "games/spell_the_word/spell_the_word_player.hpp"
#include "games/spell_the_word/spell_the_word_scene.hpp"

namespace games::spell_the_word::testing {
namespace {

auto* const Content = games::testing::GameTestContent::AddForGame(
    PELLO_CONTENT_DIR, {&effects::RegisterTypes, &layout::RegisterTypes, &RegisterTypes},
    &SpellTheWordScene::ClipSource,
    {&engine::TableOfEnum<SpellingAudioEnum>(), &engine::TableOfEnum<SpellTheWordWordsAudioEnum>(),
     &engine::TableOfEnum<LetterAudioEnum>()});

}  // namespace

static games::testing::GameUnderTest SpellTheWord() {
    auto game = games::testing::UnderTestFromPack(&Register, GameType::SpellTheWord, PELLO_CONTENT_DIR);
    // A level fills each slot of its word with a chip of its letter.
    game.TasksGiven = [](Game& game) {
        return static_cast<int>(dynamic_cast<SpellTheWordGame&>(game).Spelling().Slots().size());
    };
    game.TasksDone = [](Game& game) {
        int placed = 0;
        for (const auto& [chip, letter] : dynamic_cast<SpellTheWordGame&>(game).Spelling().Chips())
            if (chip && chip->IsChipPlaced()) ++placed;
        return placed;
    };
    return game;
}

namespace {

using games::testing::GamePlaythroughTest;
INSTANTIATE_TEST_SUITE_P(SpellTheWord, GamePlaythroughTest, ::testing::Values(SpellTheWord()));
using games::testing::GameWrongMovesTest;
INSTANTIATE_TEST_SUITE_P(SpellTheWord, GameWrongMovesTest, ::testing::Values(SpellTheWord()));

// Every level's word is there, with its voice, a picture and letters that each have a sound.
TEST(SpellTheWordContent, EveryLevelHasAWordWithVoicePictureAndLetterSounds) {
    auto words = Content->Asset<WordsStorage>("spell_the_word_words");
    ASSERT_TRUE(words);
    auto game = SpellTheWord();
    ASSERT_TRUE(game.Data);
    ASSERT_GE(game.Data->LevelsData().size(), 16u);
    for (const auto& level : game.Data->LevelsData()) {
        SCOPED_TRACE(level->Id());
        std::shared_ptr<BaseWordData> word;
        ASSERT_TRUE(words->TryGetData(level->Id(), word));
        EXPECT_FALSE(SpellTheWordScene::ClipName(word->WordAudio, true).empty());
        const auto* sprite = dynamic_cast<const SpriteWordData*>(word.get());
        const auto* spine = dynamic_cast<const SpineWordData*>(word.get());
        EXPECT_TRUE((sprite && sprite->Sprite.IsSet()) || (spine && spine->SpineData.IsSet()));
        EXPECT_EQ(word->WordLocalizationId, "Word_" + level->Id());
        for (char letter : level->Id())
            EXPECT_NE(SymbolsAudioExtensions::ToLetterAudioEnum(static_cast<char32_t>(letter), Language::English),
                      LetterAudioEnum::None);
    }
    std::shared_ptr<BaseWordData> none;
    EXPECT_FALSE(words->TryGetData("no such word", none));
    EXPECT_EQ(none, nullptr);
    EXPECT_THROW(words->GetData("no such word"), std::out_of_range);
}

// Equal letters are interchangeable, and the slots fill left to right: the hand always leads to the
// next slot, carrying a chip of that slot's letter.
TEST(SpellTheWordHint, TheHandCarriesAChipOfTheNextSlotsLetterToThatSlot) {
    const std::vector<std::string> apple{"A", "P", "P", "L", "E"};
    struct Case {
        std::vector<bool> placed;
        int indexToPlace;
        std::pair<int, int> move;
    };
    const std::vector<Case> cases{
        {{false, false, false, false, false}, 0, {0, 0}},
        // The second P went into the first P's slot: the first P goes to the second slot.
        {{true, false, true, false, false}, 2, {1, 2}},
        {{true, true, false, false, false}, 2, {2, 2}},
        {{true, true, true, true, false}, 4, {4, 4}},
        {{true, true, true, true, true}, 5, {-1, -1}},
    };
    for (const auto& c : cases) EXPECT_EQ(SpellingGamePart::HelpMove(apple, c.placed, c.indexToPlace), c.move);
}

}  // namespace
}  // namespace games::spell_the_word::testing

namespace games::testing {
namespace {

using spell_the_word::LetterChip;
using spell_the_word::SpellingGamePart;
using spell_the_word::SpellTheWordGame;

class SpellTheWordMoments : public GamePlaythroughTest {
protected:
    // Opens the game and lays out `word` in place of the level's own, as a level start does.
    SpellTheWordGame& OpenWithWord(DifficultyType difficulty, const std::string& word, bool firstLaunch = false) {
        Open(difficulty);
        auto& game = CurrentGameAs<SpellTheWordGame>();
        auto& part = game.Spelling();
        part.Reset();
        part.Initialize(engine::Handle<GamePartHost>(&game), Language::English, difficulty, firstLaunch);
        part.StartWord(game.Words().GetData(word));
        game.RatePointReached().Add([this](RateType type) { rates.push_back(type); });
        return game;
    }
    // Until the letters take touches and have landed.
    bool WaitForLetters(SpellingGamePart& part) {
        return RunUntil(
            [&] {
                if (!part.Placer() || !part.Placer()->Enabled()) return false;
                for (const auto& [chip, letter] : part.Chips())
                    if (chip->IsMoving()) return false;
                return true;
            },
            30);
    }
    void Drag(glm::vec3 from, glm::vec3 to) {
        auto drag = touches->DragAsync(from, to, 0.4f);
        ASSERT_TRUE(RunUntil([&] { return drag.IsDone(); }, 5));
    }
    static glm::vec3 At(const engine::Handle<LetterChip>& chip) { return chip->GetTransform().Position(); }

    std::vector<RateType> rates;
};

// After the second P of APPLE has filled the first P's slot, the hand carries the first P to the
// second P's slot, the next to fill, and not to the slot already taken.
TEST_P(SpellTheWordMoments, AfterEqualLettersSwapTheHandLeadsToTheNextSlot) {
    auto& game = OpenWithWord(DifficultyType::Medium, "apple");
    auto& part = game.Spelling();
    ASSERT_EQ(part.CurrentWord(), "APPLE");
    ASSERT_TRUE(WaitForLetters(part));
    const auto& chips = part.Chips();
    const auto& slots = part.Slots();
    Drag(At(chips[0].first), At(slots[0].first));
    Drag(At(chips[2].first), At(slots[1].first));
    ASSERT_TRUE(chips[2].first->IsChipPlaced());
    ASSERT_EQ(part.Placer()->IndexToPlace(), 2);
    EXPECT_EQ(rates, std::vector<RateType>{}) << "either P fits the first P's slot";

    auto& hand = part.HelpHand()->GetTransform();
    ASSERT_FALSE(RunUntil([&] { return hand.LocalScale().x > 0.01f; }, 9.8f)) << "a hint before 10 s";
    ASSERT_TRUE(RunUntil([&] { return hand.LocalScale().x > 0.99f; }, 1)) << "no hint after 10 s without a touch";
    EXPECT_LT(glm::distance(hand.Position(), At(chips[1].first)), 0.05f) << "the hand starts at the unplaced P";
    ASSERT_TRUE(RunUntil([&] { return glm::distance(hand.Position(), At(slots[2].first)) < 0.05f; }, 2));
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// While the game is new to the child the hand shows after 5 s without a touch, and again after
// every further 5 s; once the word is spelled no hint shows.
TEST_P(SpellTheWordMoments, OnTheFirstLaunchTheHandShowsAfterFiveSecondsAndRepeats) {
    auto& game = OpenWithWord(DifficultyType::Medium, "cat", true);
    auto& part = game.Spelling();
    auto& hand = part.HelpHand()->GetTransform();
    ASSERT_FALSE(RunUntil([&] { return hand.LocalScale().x > 0.01f; }, 4.8f));
    ASSERT_TRUE(RunUntil([&] { return hand.LocalScale().x > 0.01f; }, 0.5f)) << "no hint after 5 s";
    ASSERT_TRUE(RunUntil([&] { return hand.LocalScale().x < 0.01f; }, 3)) << "the hint never ended";
    ASSERT_FALSE(RunUntil([&] { return hand.LocalScale().x > 0.01f; }, 4.8f));
    ASSERT_TRUE(RunUntil([&] { return hand.LocalScale().x > 0.01f; }, 0.5f)) << "the hint did not come again";

    ASSERT_TRUE(WaitForLetters(part));
    for (size_t i = 0; i < part.Slots().size(); ++i) Drag(At(part.Chips()[i].first), At(part.Slots()[i].first));
    ASSERT_TRUE(RunUntil([&] { return hand.LocalScale().x < 0.01f; }, 1));
    EXPECT_FALSE(RunUntil([&] { return hand.LocalScale().x > 0.01f; }, 5.5f)) << "a hint after the word was spelled";
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// A P dropped on the second P's slot while the A's slot is empty is a mistake: it shakes back to
// where it was taken, and exactly one mistake is reported; a chip let go away from the slots
// glows for a second and glides back with none, and taken again within that second it goes on
// from where it lies.
TEST_P(SpellTheWordMoments, WrongSlotsAreMistakesAndChipsLetGoElsewhereWaitAndGoBack) {
    auto& game = OpenWithWord(DifficultyType::Medium, "apple");
    auto& part = game.Spelling();
    ASSERT_TRUE(WaitForLetters(part));
    const auto& chips = part.Chips();
    const auto& slots = part.Slots();
    const glm::vec3 start = At(chips[1].first);
    Drag(start, At(slots[2].first));
    EXPECT_EQ(rates, std::vector<RateType>{RateType::DoMistake});
    EXPECT_FALSE(chips[1].first->IsChipPlaced());
    ASSERT_TRUE(RunUntil([&] { return !chips[1].first->IsMoving(); }, 3));
    EXPECT_LT(glm::distance(At(chips[1].first), start), 0.01f);

    // Let go over the empty middle of the screen.
    const glm::vec3 away{0, 2.2f, 0};
    Drag(start, away);
    EXPECT_TRUE(chips[1].first->IsGlowing());
    RunUntil([] { return false; }, 0.5f);
    EXPECT_LT(glm::distance(At(chips[1].first), away), 0.01f) << "it waits where it was let go";
    const glm::vec3 further{1.5f, 2.2f, 0};
    Drag(away, further);
    RunUntil([] { return false; }, 0.5f);
    EXPECT_LT(glm::distance(At(chips[1].first), further), 0.01f) << "taken again, it went on from there";
    ASSERT_TRUE(RunUntil([&] { return glm::distance(At(chips[1].first), away) < 0.01f; }, 3))
        << "it glides back to where it was last taken";
    EXPECT_FALSE(chips[1].first->IsGlowing());
    EXPECT_EQ(rates, std::vector<RateType>{RateType::DoMistake}) << "letting go is no mistake";
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Easy places all but the last two letters from the start; Hard hides the slots' letters, which
// the other difficulties show.
TEST_P(SpellTheWordMoments, EasyLeavesTwoLettersAndHardHidesTheSlotsLetters) {
    for (auto [difficulty, placed, slotAlpha] :
         {std::tuple{DifficultyType::Easy, 3, 1.0f}, std::tuple{DifficultyType::Medium, 0, 1.0f},
          std::tuple{DifficultyType::Hard, 0, 0.0f}}) {
        SCOPED_TRACE(engine::EnumName(difficulty));
        auto& game = OpenWithWord(difficulty, "apple");
        auto& part = game.Spelling();
        ASSERT_TRUE(WaitForLetters(part));
        int placedChips = 0;
        for (const auto& [chip, letter] : part.Chips()) placedChips += chip->IsChipPlaced() ? 1 : 0;
        EXPECT_EQ(placedChips, placed);
        EXPECT_EQ(part.Placer()->IndexToPlace(), placed);
        for (const auto& [slot, letter] : part.Slots()) EXPECT_EQ(slot->LetterColor().a, slotAlpha);
        Leave();
    }
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// A finished word: the placer and the hints stop, the picture grows in, one CompleteLevel is
// reported with the confetti and the level ends 5 s later.
TEST_P(SpellTheWordMoments, AFinishedWordShowsItsPictureAndCompletesFiveSecondsLater) {
    auto& game = OpenWithWord(DifficultyType::Medium, "cat");
    auto& part = game.Spelling();
    ASSERT_TRUE(WaitForLetters(part));
    for (size_t i = 0; i < part.Slots().size(); ++i) Drag(At(part.Chips()[i].first), At(part.Slots()[i].first));
    EXPECT_FALSE(part.Placer()->Enabled());
    EXPECT_FALSE(part.IsHelpEnabled());
    const int completed = counters->completedLevels;
    ASSERT_TRUE(RunUntil([&] { return !rates.empty(); }, 10));
    EXPECT_EQ(rates, std::vector<RateType>{RateType::CompleteLevel});
    EXPECT_TRUE(game.Celebration().IsCelebrating());
    RunUntil([] { return false; }, 1.2f);
    EXPECT_GT(part.Picture()->GetTransform().LocalScale().x, 0.99f) << "the picture grows in";
    RunUntil([] { return false; }, 3.6f);
    EXPECT_EQ(counters->completedLevels, completed);
    ASSERT_TRUE(RunUntil([&] { return counters->completedLevels > completed; }, 0.5f));
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Only the word being played has its picture: no other word's is read, and the last word's goes,
// by the pack too, under the transition before the next word shows its own.
TEST_P(GamePlaythroughTest, SpellTheWordHoldsOnlyThePictureOfTheWordBeingPlayed) {
    Open(DifficultyType::Easy);
    auto& game = CurrentGameAs<spell_the_word::SpellTheWordGame>();
    auto& pack = core::scene_tools::SceneContent::Pack();
    const auto& words = game.Words();
    auto still = [&](const std::string& id) {
        return dynamic_cast<const spell_the_word::SpriteWordData*>(words.GetData(id).get());
    };
    // The words whose picture a field or the pack holds.
    auto held = [&] {
        std::vector<std::string> ids;
        for (const auto& [id, holder] : words.WordsData)
            if (const auto* sprite = still(id);
                sprite && (sprite->Sprite.IsLoaded() || pack.KeepsPicture(sprite->Sprite.Name())))
                ids.push_back(id);
        return ids;
    };
    std::vector<std::string> played;
    std::vector<std::vector<std::string>> together;
    for (int level = 0; level < 6 && played.size() < 2; ++level) {
        const std::string word = game.LevelId();
        SCOPED_TRACE(word);
        if (still(word)) {
            EXPECT_EQ(held(), std::vector<std::string>{word});
            played.push_back(word);
        } else {
            EXPECT_EQ(held(), std::vector<std::string>{});
        }
        Play(1);
        ASSERT_TRUE(RunUntil(
            [&] {
                if (auto ids = held(); ids.size() > 1 && together.size() < 3) together.push_back(ids);
                return game.IsLevelStarted() && game.LevelId() != word;
            },
            IGamePlayer::LevelStartTimeout))
            << "the next word never started";
    }
    EXPECT_EQ(played.size(), 2u) << "fewer than two still words were played";
    EXPECT_EQ(together, std::vector<std::vector<std::string>>{}) << "two words' pictures were held together";
    EXPECT_EQ(errors, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(SpellTheWord, SpellTheWordMoments, ::testing::Values(spell_the_word::testing::SpellTheWord()));

}  // namespace
}  // namespace games::testing
