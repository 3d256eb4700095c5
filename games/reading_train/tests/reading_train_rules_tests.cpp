// The reading train's rules that need no scene: the levels' lookup, the words' spelling, the
// sentence's row, the train's places and the speed control's speeds.

#include "games/reading_train/reading_train_data.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace games::reading_train {
namespace {

LevelData Level(Sentence id, std::vector<ReadingTrainWord> words, std::vector<std::string> phrase) {
    LevelData level;
    level.LevelId = id;
    level.LeveWords = std::move(words);
    level.FinalPhrase = std::move(phrase);
    return level;
}

// Catches whatever derives from std::exception and compares the text, not the type. ADD_FAILURE
// does not throw by default, so a call that returns normally is recorded as a failure and the test
// goes on to its next check.
void ExpectThrowsWith(const std::function<void()>& call, const std::string& message) {
    try {
        call();
        ADD_FAILURE() << "no error, expected: " << message;
    } catch (const std::exception& error) {
        EXPECT_EQ(error.what(), message);
    }
}

TEST(ReadingTrainLevels, FoundByTheSentenceNameExactlyAndAnUnknownIdFails) {
    LevelsDataStorage storage;
    // PetMetAVet stands here twice to show which entry the lookup picks: the first in storage
    // order holds Pet, and Pet must come back, not Vet.
    storage.LevelsData = {Level(Sentence::CatSatOnMat, {ReadingTrainWord::Cat}, {"cat"}),
                          Level(Sentence::PetMetAVet, {ReadingTrainWord::Pet}, {"pet"}),
                          Level(Sentence::PetMetAVet, {ReadingTrainWord::Vet}, {"vet"})};
    EXPECT_EQ(storage.FindLevel("PetMetAVet").LeveWords.front(), ReadingTrainWord::Pet);
    ExpectThrowsWith([&] { storage.FindLevel("petmetavet"); }, "There is no level data for level id petmetavet");
    // Digits must fail just as a misspelt name does, rather than be read as an enumerator's value.
    ExpectThrowsWith([&] { storage.FindLevel("3"); }, "There is no level data for level id 3");
}

TEST(ReadingTrainWords, SpellIntoTheFirstLetterAndTheEndingThatNamesAWordPart) {
    struct Case {
        ReadingTrainWord word;
        char first;
        std::string ending;
        WordPart part;
    };
    for (const Case& c :
         {Case{ReadingTrainWord::Cat, 'c', "at", WordPart::At}, Case{ReadingTrainWord::Van, 'v', "an", WordPart::An},
          Case{ReadingTrainWord::Frog, 'f', "rog", WordPart::Rog},
          Case{ReadingTrainWord::Jig, 'j', "ig", WordPart::Ig}}) {
        // The split falls after the first character: Frog gives 'f' and "rog", so an ending may
        // have two letters or three, and it must match a WordPart as well.
        SpelledWord spelled = SpellWord(c.word);
        EXPECT_EQ(spelled.FirstLetter, c.first) << engine::EnumName(c.word);
        EXPECT_EQ(spelled.Ending, c.ending);
        EXPECT_EQ(spelled.Part, c.part);
    }
    // None cannot be spelled, so SpellWord must throw instead of returning an empty result.
    ExpectThrowsWith([] { SpellWord(ReadingTrainWord::None); }, "ReadingTrainWord part one has no audio enum attached");
}

TEST(ReadingTrainWords, ASentenceWordNamesATrainWordWhateverItsCaseButNoneIsNoWord) {
    EXPECT_EQ(TrainWordNamed("frog"), ReadingTrainWord::Frog);
    EXPECT_EQ(TrainWordNamed("FrOg"), ReadingTrainWord::Frog);
    // None is an enumerator, yet a sentence containing "none" must be treated as holding a fixed
    // word, hence the empty optional.
    EXPECT_EQ(TrainWordNamed("none"), std::nullopt);
    EXPECT_EQ(TrainWordNamed("the"), std::nullopt);
    EXPECT_EQ(TrainWordNamed("1"), std::nullopt);
}

TEST(ReadingTrainSentence, GapsTakeTheColourOfTheirWordsIndexAndFixedWordsNone) {
    LevelData level =
        Level(Sentence::DogAndFrogInTheFog, {ReadingTrainWord::Fog, ReadingTrainWord::Dog, ReadingTrainWord::Frog},
              {"dog", "and", "frog", "in", "the", "fog"});
    auto row = PlanSentence(level, 3);
    ASSERT_EQ(row.size(), 6u);
    // The colour comes from the word's place in LeveWords, not in the phrase: the list is Fog 0,
    // Dog 1, Frog 2, so the phrase's first word, dog, takes 1 and its last, fog, takes 0.
    EXPECT_EQ(row[0].TrainWord, ReadingTrainWord::Dog);
    EXPECT_EQ(row[0].ColourIndex, 1);
    EXPECT_EQ(row[1].TrainWord, std::nullopt);
    EXPECT_EQ(row[1].ColourIndex, -1);
    EXPECT_EQ(row[2].ColourIndex, 2);
    EXPECT_EQ(row[5].ColourIndex, 0);

    // With 2 as the count the usable colour indexes are 0 and 1; Frog needs 2, so planning throws
    // instead of wrapping round.
    EXPECT_THROW(PlanSentence(level, 2), std::out_of_range);
    // Dropping Frog from the list leaves frog in the phrase: it still names a train word but has
    // no index to take a colour from, and that too must throw.
    level.LeveWords.pop_back();
    EXPECT_THROW(PlanSentence(level, 3), std::out_of_range);
}

TEST(ReadingTrainSentence, EveryPlaceOfTheWordTakesItsCarriageAndHintsPointAtTheFirst) {
    const std::vector<std::string> phrase{"cat", "sat", "on", "cat"};
    // The word cat stands at 0 and 3: the lookup gives the earlier index, while both holders
    // accept the carriage. A result of -1 means that the phrase lacks the word.
    EXPECT_EQ(HolderIndexFor(phrase, ReadingTrainWord::Cat), 0);
    EXPECT_EQ(HolderIndexFor(phrase, ReadingTrainWord::Mat), -1);
    EXPECT_TRUE(HolderAccepts(phrase, 0, ReadingTrainWord::Cat));
    EXPECT_TRUE(HolderAccepts(phrase, 3, ReadingTrainWord::Cat));
    EXPECT_FALSE(HolderAccepts(phrase, 1, ReadingTrainWord::Cat));
    EXPECT_FALSE(HolderAccepts(phrase, 2, ReadingTrainWord::Cat));
    // Index 4 is one past the last word, and -1 is what HolderIndexFor gives for an absent word;
    // both must be refused.
    EXPECT_FALSE(HolderAccepts(phrase, 4, ReadingTrainWord::Cat));
    EXPECT_FALSE(HolderAccepts(phrase, -1, ReadingTrainWord::Cat));
    // A gap written otherwise than in lower case is never filled.
    const std::vector<std::string> upper{"Cat"};
    EXPECT_FALSE(HolderAccepts(upper, 0, ReadingTrainWord::Cat));
}

TEST(ReadingTrainSentence, ALevelThatWouldStopHalfWayIsRefusedWithItsFault) {
    // Covers the letters the good level needs. The third case below leaves out t, which ends cat,
    // sat and mat.
    const std::string letters = "acdefgijmnoprstvw";
    const std::vector<std::string> fixed{"on", "the"};
    const LevelData good =
        Level(Sentence::CatSatOnMat, {ReadingTrainWord::Cat, ReadingTrainWord::Sat, ReadingTrainWord::Mat},
              {"cat", "sat", "on", "the", "mat"});
    EXPECT_NO_THROW(CheckLevel(good, letters, 3, fixed));

    struct Case {
        LevelData level;
        std::string letters;
        size_t carriages;
        std::string fault;
    };
    const std::string prefix = "The reading train's level CatSatOnMat: ";
    // The faults for sat and a differ because sat is a train word outside the level's list,
    // whereas a is neither a train word nor one of the fixed words.
    for (const Case& c : {
             Case{Level(Sentence::CatSatOnMat, {}, {"on"}), letters, 3, "it has no words"},
             Case{good, letters, 2, "3 words but 2 carriages"},
             Case{good, "acdefgijmnoprsvw", 3, "there is no letter t"},
             Case{Level(Sentence::CatSatOnMat, {ReadingTrainWord::Cat}, {"Cat"}), letters, 3,
                  "the sentence word Cat is not in lower case"},
             Case{Level(Sentence::CatSatOnMat, {ReadingTrainWord::Cat}, {"cat", "sat", "on"}), letters, 3,
                  "The sentence word sat is not among the level's words"},
             Case{Level(Sentence::CatSatOnMat, {ReadingTrainWord::Cat}, {"cat", "a"}), letters, 3,
                  "the sentence word a has no holder"},
         })
        ExpectThrowsWith([&] { CheckLevel(c.level, c.letters, c.carriages, fixed); }, prefix + c.fault);
}

TEST(ReadingTrainPlaces, TheNearestPlaceMayBeOccupiedAndTheFreeOneIsTheFirstInOrder) {
    const std::vector<CarriageSpot> places{
        {{0, 0, 0}, true}, {{2, 0, 0}, false}, {{4, 0, 0}, false}, {{-2, 0, 0}, false}};
    // Distance decides, not occupancy: from 0.4 the taken place at 0 is 0.4 away and the free one
    // at 2 is 1.6 away.
    EXPECT_EQ(NearestPlace(places, {0.4f, 0, 0}), 0u);
    // Equally far from the first two: the earlier wins.
    EXPECT_EQ(NearestPlace(places, {1, 0, 0}), 0u);
    // From 3.2 the place at 2 is 1.2 away and the one at 4 is 0.8 away, hence index 2.
    EXPECT_EQ(NearestPlace(places, {3.2f, 0, 0}), 2u);
    EXPECT_EQ(NearestPlace({}, {0, 0, 0}), std::nullopt);
    EXPECT_EQ(FirstFreePlace(places), 1u);
    EXPECT_EQ(FirstFreePlace(std::vector<CarriageSpot>{{{0, 0, 0}, true}}), std::nullopt);

    // The limit is a straight-line distance of 0.5, itself included: 0.3 and 0.4 make 0.5, while
    // 0.5 and 0.01 come to about 0.50005.
    EXPECT_TRUE(CarriageArrived({0.5f, 0}, {0, 0}));
    EXPECT_TRUE(CarriageArrived({0.3f, 0.4f}, {0, 0}));
    EXPECT_FALSE(CarriageArrived({0.5f, 0.01f}, {0, 0}));
}

TEST(ReadingTrainSpeed, TheControlRunsFromTheLowestToTheTopSpeedAndNeverStopsTheTrain) {
    // Control values outside 0 to 1 act as the nearer end: -3 gives the same speed as 0, and 7 the
    // same as 1.
    EXPECT_FLOAT_EQ(TrainSpeedForControl(0, 600), MinTrainSpeed);
    EXPECT_FLOAT_EQ(TrainSpeedForControl(-3, 600), MinTrainSpeed);
    EXPECT_FLOAT_EQ(TrainSpeedForControl(0.5f, 590), 390);
    EXPECT_FLOAT_EQ(TrainSpeedForControl(1, 600), 600);
    EXPECT_FLOAT_EQ(TrainSpeedForControl(7, 600), 600);
}

}  // namespace
}  // namespace games::reading_train
