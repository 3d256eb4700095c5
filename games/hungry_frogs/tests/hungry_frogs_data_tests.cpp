// The hungry frogs' data rules without a scene: lookups of levels, letters and mouths, the letter
// counts of the beetles, and the clips the game's keys name.

#include "games/hungry_frogs/beetles_part.hpp"
#include "games/hungry_frogs/hungry_frogs_data.hpp"
#include "games/hungry_frogs/hungry_frogs_scene.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace games::hungry_frogs {
namespace {

// Gives each entry the same sound key, so cards built here differ only by language and letter. The
// pairs keep their order.
SpeechCardData Card(std::vector<std::pair<Language, std::string>> letters) {
    SpeechCardData card;
    for (auto& [language, letter] : letters)
        card.LetterLocalizations.push_back({language, letter, HungryFrogsAudioEnum::Short_letter_p});
    return card;
}

// Turns a thrown std::exception into its message. A call that throws nothing yields "no error", so
// a lookup that stops throwing fails the comparison with readable text.
template <class F>
std::string ErrorOf(F call) {
    try {
        call();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no error";
}

TEST(HungryFrogsData, LookupsFindTheFirstEntryAndNameWhatIsMissing) {
    LevelsDataStorage levels;
    // Two records share the id "a" and the second has no cards, so a size of 1 shows which one was
    // returned.
    levels.LevelsData = {{"a", {Card({{Language::English, "p"}})}}, {"a", {}}};
    EXPECT_EQ(levels.GetLevelData("a").SpeechCards.size(), 1u) << "the first record of an id is used";
    EXPECT_EQ(ErrorOf([&] { levels.GetLevelData("b"); }),
              "Level data with ID b not found in LevelsDataStorage. Please check the configuration.");

    auto card = Card({{Language::English, "p"}, {Language::Spanish, "c"}});
    EXPECT_EQ(card.GetLetterByLanguage(Language::Spanish), "c");
    EXPECT_EQ(ErrorOf([&] { card.GetLetterByLanguage(Language::German); }), "Letter not found for language: German");
    EXPECT_EQ(ErrorOf([&] { card.GetLetterSoundByLanguage(Language::German); }),
              "Letter sound not found for language: German");

    BigFrogSoundAnimationsStorage mouths;
    // "p" is in both groups with different clips, and the Spanish group comes first, so "say_p_es"
    // wins. "t" is only in the second group, so the search has to go on past a group without the
    // letter.
    mouths.AnimationsForLettersList = {{Language::Spanish, {{"p", "say_p_es"}}},
                                       {Language::English, {{"p", "say_p"}, {"t", "say_t"}}}};
    EXPECT_EQ(mouths.GetAnimationNameForLetter("p"), "say_p_es")
        << "the first group that knows it, whatever its language";
    EXPECT_EQ(mouths.GetAnimationNameForLetter("t"), "say_t");
    // Letters match by case: "t" is known, "T" is not.
    EXPECT_EQ(ErrorOf([&] { mouths.GetAnimationNameForLetter("T"); }),
              "Animation for letter T not found in BigFrogSoundAnimationsStorage.");
}

TEST(HungryFrogsData, ALevelsLettersAreItsCardsFirstLettersInTheLanguageOnce) {
    SpeechCardsData level{
        "a", {Card({{Language::English, "t"}}), Card({{Language::English, "p"}}), Card({{Language::English, "t"}})}};
    // Cards t, p, t give t, p: the repeat is dropped and the order is that of first appearance,
    // not alphabetical.
    EXPECT_EQ(level.DistinctLetters(Language::English), (std::vector<std::string>{"t", "p"}));
    EXPECT_THROW(level.LetterSound("r", Language::English), std::invalid_argument);
}

TEST(HungryFrogsData, LetterCountsKeepTheLevelsOrderAndFindTheFirstBelowALimit) {
    LetterCounts counts;
    counts.Reset({"p", "t", "r"});
    counts.Add("p");
    counts.Add("p");
    counts.Add("t");
    auto any = [](const std::string&) { return true; };
    // The counts are now p 2, t 1, r 0. Order decides, not the lowest count: p is at the limit, so
    // t is given although r has fewer.
    EXPECT_EQ(counts.FirstBelow(2, any), "t");
    EXPECT_EQ(counts.FirstBelow(2, [](const std::string& letter) { return letter != "t"; }), "r");
    counts.Add("t");
    counts.Add("r");
    counts.Add("r");
    // With each letter at 2 nothing is below the limit, and the empty string stands for no letter.
    EXPECT_EQ(counts.FirstBelow(2, any), "");
    EXPECT_EQ(counts.Of("r"), 2);
}

TEST(HungryFrogsData, KeysNameTheGamesSoundsTheVocabularysWordsAndTheLettersSounds) {
    struct Case {
        HungryFrogsAudioEnum key;
        bool localized;
        std::string clip;
    } cases[] = {
        {HungryFrogsAudioEnum::Swallow, false, "HungryFrogs_Swallow"},
        {HungryFrogsAudioEnum::Background_music_29, false, "HungryFrogs_Background_music_29"},
        {HungryFrogsAudioEnum::Butterfly, true, "Word_butterfly"},
        {HungryFrogsAudioEnum::Short_letter_v, true, "Letter_v_sound"},
        {HungryFrogsAudioEnum::Good_job_let_s_continue, true, "Good_job_let_s_continue"},
        {HungryFrogsAudioEnum::None, true, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(HungryFrogsScene::ClipName(engine::EnumKey(c.key), c.localized), c.clip);
}

// A round with more beetles than two for each letter, or fewer: the beetles left over stay out of
// play, every letter is given and caught twice, and the frog never asks for a letter that no
// beetle in sight carries.
TEST(HungryFrogsData, ARoundOfBeetlesEndsWithEveryLetterCaughtTwiceWhateverTheNumberOfBeetles) {
    struct Case {
        size_t beetles;
        std::vector<std::string> letters;
    } cases[] = {{6, {"p", "t", "r"}}, {6, {"p", "t"}}, {6, {"p", "t", "r", "b"}}, {2, {"p", "t", "r"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.beetles) + " beetles, " + std::to_string(c.letters.size()) + " letters");
        BeetleLetters round;
        round.Reset(c.letters);
        auto inSight = round.Deal(c.beetles);
        // An empty string in the deal marks a beetle that carries no letter.
        const size_t out = static_cast<size_t>(std::ranges::count(inSight, std::string()));
        // Six beetles and two letters leave 6 - 4 = 2 out. The comparison comes first because the
        // sizes are unsigned: for two beetles and three letters, 2 - 6 would wrap round.
        EXPECT_EQ(out, c.beetles > 2 * c.letters.size() ? c.beetles - 2 * c.letters.size() : 0u);
        for (const auto& letter : c.letters) EXPECT_LE(round.Given(letter), 2);
        std::string target = round.NextTarget(inSight);
        int catches = 0;
        // The bound keeps a round that never runs out of targets from hanging the test; the
        // longest case here needs 8 catches.
        while (!target.empty() && catches < 100) {
            auto eaten = std::ranges::find(inSight, target);
            // Stops the test before the end iterator is written through below, where the eaten
            // beetle's slot takes what Caught returns: its next letter, or empty.
            ASSERT_NE(eaten, inSight.end()) << "the frog asks for " << target << ", which no beetle in sight carries";
            *eaten = round.Caught(target);
            ++catches;
            target = round.NextTarget(inSight);
        }
        // Two beetles with three letters still make 6 catches, so eaten beetles have to come back
        // with new letters.
        EXPECT_EQ(catches, static_cast<int>(2 * c.letters.size()));
        for (const auto& letter : c.letters) {
            EXPECT_EQ(round.Found(letter), 2);
            EXPECT_EQ(round.Given(letter), 2);
        }
    }
}

}  // namespace
}  // namespace games::hungry_frogs
