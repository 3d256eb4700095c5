// Candy words played through the framework's playthrough, with the game's own entry of the game
// tables: won by touch at each difficulty from the first-launch tutorial on, and left at random
// moments; then the game's own moments: the tutorial's sentence, mistakes, the locked field while
// a sentence is gathered, the piñata's hits and its time-out.

#include "core/scene_tools/scene_content.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "games/candy_words/candy_words_game.hpp"
#include "games/candy_words/candy_words_player.hpp"
#include "games/candy_words/candy_words_scene.hpp"
#include "games/candy_words/module.hpp"
#include "games/elements/effects/module.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"

#include <algorithm>
#include <map>
#include <set>

namespace games::candy_words::testing {
namespace {

auto* const Content = games::testing::GameTestContent::AddForGame(
    PELLO_CONTENT_DIR, {&effects::RegisterTypes, &RegisterTypes}, &CandyWordsScene::ClipSource,
    {&engine::TableOfEnum<CandyWordsAudioEnum>()});

}  // namespace

games::testing::GameUnderTest CandyWords() {
    auto game = games::testing::UnderTestFromPack(&Register, GameType::CandyWords, PELLO_CONTENT_DIR);
    // A level's words part ends after the sentences its record for the level and difficulty asks
    // for, the first-launch tutorial's among them.
    game.TasksGiven = [](Game& game) {
        return Content->Asset<CandyWordsLevelsDataStorage>("candy_words_levels")
            ->GetLevelData(game.LevelId(), game.CurrentDifficulty())
            .Difficulty->WordsCombinationsToComplete;
    };
    game.TasksDone = [](Game& game) { return dynamic_cast<CandyWordsGame&>(game).Words().CompletedSentences(); };
    return game;
}

namespace {

using games::testing::GamePlaythroughTest;
using games::testing::GameWrongMovesTest;
INSTANTIATE_TEST_SUITE_P(CandyWords, GamePlaythroughTest, ::testing::Values(CandyWords()));
INSTANTIATE_TEST_SUITE_P(CandyWords, GameWrongMovesTest, ::testing::Values(CandyWords()));

// Every shipped level has a record at each difficulty, and its sentences start with an article
// and a noun, which the first-launch tutorial builds.
TEST(CandyWordsContent, EveryLevelHasARecordAtEachDifficultyStartingWithAnArticleAndANoun) {
    auto levels = Content->Asset<CandyWordsLevelsDataStorage>("candy_words_levels");
    ASSERT_TRUE(levels);
    for (const char* id : {"a_article_words", "an_article_words"})
        for (DifficultyType difficulty : {DifficultyType::Easy, DifficultyType::Medium, DifficultyType::Hard}) {
            const auto& level = levels->GetLevelData(id, difficulty);
            const auto& sequence = level.Difficulty->WordsSequence;
            ASSERT_GE(sequence.size(), 2u);
            EXPECT_EQ(sequence[0], WordType::Article);
            EXPECT_EQ(sequence[1], WordType::Noun);
            std::set<WordType> kinds;
            for (const auto& words : level.WordsDataStorage) {
                kinds.insert(words->Words.Type);
                EXPECT_FALSE(words->Words.WordsWithAudioData.empty());
            }
            for (WordType type : sequence) EXPECT_TRUE(kinds.contains(type)) << id << " " << engine::EnumName(type);
        }
}

}  // namespace
}  // namespace games::candy_words::testing

namespace games::testing {
namespace {

using candy_words::CandyWordsGame;
using candy_words::CandyWordsPlayer;
using candy_words::PinataGamePart;
using candy_words::WordCard;
using candy_words::WordsGamePart;
using candy_words::WordType;

struct Rates {
    int correct = 0;
    int mistakes = 0;
};

std::shared_ptr<Rates> Count(CandyWordsGame& game) {
    auto rates = std::make_shared<Rates>();
    game.RatePointReached().Add([rates](RateType rate) {
        if (rate == RateType::DoCorrect) ++rates->correct;
        if (rate == RateType::DoMistake) ++rates->mistakes;
    });
    return rates;
}

// A card of another kind than the next one, standing and lit.
WordCard* WrongCard(CandyWordsGame& game) {
    auto& field = game.Words().Field();
    for (const auto& card : field.Cards())
        if (card && card->IsColliderEnabled() && !candy_words::Covers(field.GetNextWordType(), card->Type()))
            return card.TryGet();
    return nullptr;
}

// Taps a card of the next kind when the field takes one; false, so that RunUntil goes on.
bool TapNextCard(GameTouches& touches, CandyWordsGame& game) {
    if (engine::Handle<WordCard> card = CandyWordsPlayer::CardToTap(game))
        foundation::FrameTaskExtensions::Run(touches.TapAsync(card->GetTransform().Position()));
    return false;
}

// The first level ever: the input is locked while the tutorial builds the first sentence (an
// article and a noun) for the child; that sentence fills the piñata and counts, raising no point.
// The small piñata holds its type's look alone.
TEST_P(GamePlaythroughTest, CandyWordsTutorialBuildsTheFirstSentenceWhileInputIsLocked) {
    Open(DifficultyType::Easy);
    auto& game = CurrentGameAs<CandyWordsGame>();
    auto& words = game.Words();
    auto rates = Count(game);
    const auto analytics = game.LevelAnalytics();
    const auto* article = analytics.Find("word");
    ASSERT_TRUE(article);
    EXPECT_EQ(std::get<std::string>(*article), "a");
    int shownFrames = 0, unlockedFrames = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (game.Hints().IsShowing(WordsGamePart::TutorialHint)) {
                ++shownFrames;
                if (!game.Input().IsLock()) ++unlockedFrames;
            }
            return words.CompletedSentences() == 1;
        },
        60))
        << shownFrames << " " << unlockedFrames << " " << words.Field().SelectedWordCards().size() << " "
        << words.Field().Cards().size() << " " << (errors.empty() ? "" : errors.front());
    EXPECT_GT(shownFrames, 300);
    EXPECT_EQ(unlockedFrames, 0);
    EXPECT_EQ(rates->correct, 0);
    EXPECT_GT(words.SmallPinata().FillAmount(), 0.45f);
    EXPECT_EQ(words.SmallPinata().HeldLooks(), 2);
    ASSERT_TRUE(RunUntil([&] { return words.TakesTaps(); }, 5));
    Play(1);
    EXPECT_EQ(rates->correct, 1);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// On the first launch Tibo says the tutorial's two lines before its hand moves: he talks and
// points at the cards while they play, where the field stood still, and lets go as the hand starts.
TEST_P(GamePlaythroughTest, CandyWordsTiboSaysTheTutorialsLinesBeforeItsHandMoves) {
    Open(DifficultyType::Easy);
    auto& game = CurrentGameAs<CandyWordsGame>();
    auto& words = game.Words();
    // The test's voices take no time: his talk shows as it mixes out.
    const auto talking = [&] {
        const auto* entry = words.Mascot().State().Current(WordsGamePart::TiboTalkTrack);
        const auto* from = entry ? entry->MixingFrom() : nullptr;
        return entry && (entry->AnimationName() == WordsGamePart::TiboTalk ||
                         (from && from->AnimationName() == WordsGamePart::TiboTalk));
    };
    ASSERT_TRUE(RunUntil(talking, 8)) << "Tibo did not say the tutorial's lines";
    EXPECT_TRUE(game.Input().IsLock());
    ASSERT_TRUE(RunUntil([&] { return !talking(); }, 10)) << "Tibo kept talking";
    EXPECT_TRUE(game.Hints().IsShowing(WordsGamePart::TutorialHint)) << "the tutorial ended with his lines";
    EXPECT_EQ(words.CompletedSentences(), 0);
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Without hint settings no tutorial answers the opening of the first level ever: the input that
// was locked for it is unlocked, and the level is won by the child.
class CandyWordsWithoutHints : public GamePlaythroughTest {};

TEST_P(CandyWordsWithoutHints, TheFieldTakesTapsWhenNoHintAnswersTheOpening) {
    Open(DifficultyType::Easy);
    auto& words = CurrentGameAs<CandyWordsGame>().Words();
    ASSERT_TRUE(RunUntil([&] { return words.TakesTaps(); }, 10));
    Play(1);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

GameUnderTest WithoutHints() {
    auto game = candy_words::testing::CandyWords();
    game.Helpers = std::nullopt;
    return game;
}

INSTANTIATE_TEST_SUITE_P(CandyWords, CandyWordsWithoutHints, ::testing::Values(WithoutHints()));

// Mistakes: a wrong first card only shakes (and takes no tap while it shakes); a wrong card after
// a right one sends the chosen treat back and lights every card; each raises one mistake.
TEST_P(GamePlaythroughTest, CandyWordsAWrongCardShakesOrSendsTheSentenceBack) {
    Open(DifficultyType::Medium);
    auto& game = CurrentGameAs<CandyWordsGame>();
    auto& words = game.Words();
    auto& field = words.Field();
    ASSERT_TRUE(RunUntil([&] { return words.CompletedSentences() == 1 && words.TakesTaps(); }, 60));
    auto rates = Count(game);
    // The medium field lights the articles alone at first.
    engine::Handle<WordCard> wrong = WrongCard(game);
    ASSERT_TRUE(wrong);
    foundation::FrameTaskExtensions::Run(touches->TapAsync(wrong->GetTransform().Position()));
    ASSERT_TRUE(RunUntil([&] { return rates->mistakes == 1; }, 1));
    EXPECT_FALSE(wrong->IsColliderEnabled());
    EXPECT_TRUE(field.SelectedWordCards().empty());
    ASSERT_TRUE(RunUntil([&] { return wrong->IsColliderEnabled(); }, 1));

    engine::Handle<WordCard> right = CandyWordsPlayer::CardToTap(game);
    ASSERT_TRUE(right);
    foundation::FrameTaskExtensions::Run(touches->TapAsync(right->GetTransform().Position()));
    ASSERT_TRUE(RunUntil([&] { return field.SelectedWordCards().size() == 1 && words.TakesTaps(); }, 2));
    EXPECT_EQ(field.GetNextWordType(), WordType::Noun);
    engine::Handle<WordCard> article;
    for (const auto& card : field.Cards())
        if (card && card != right && card->Type() == WordType::Article && card->IsColliderEnabled()) article = card;
    ASSERT_TRUE(article);
    foundation::FrameTaskExtensions::Run(touches->TapAsync(article->GetTransform().Position()));
    ASSERT_TRUE(RunUntil([&] { return rates->mistakes == 2; }, 1));
    ASSERT_TRUE(RunUntil([&] { return words.TakesTaps(); }, 3));
    EXPECT_TRUE(field.SelectedWordCards().empty());
    EXPECT_EQ(right->MainSpriteRendererTransform().LocalPosition(), glm::vec3(0));
    for (const auto& card : field.Cards()) EXPECT_TRUE(card->IsLit());
    EXPECT_EQ(rates->correct, 0);
    Play(1);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// A finished sentence is spoken and gathered while the field takes no tap: a tap then is no
// mistake and leaves the sentence whole; the gathering holder is whole again for the next
// sentence, whose treats it gathers too.
TEST_P(GamePlaythroughTest, CandyWordsTapsWhileASentenceIsGatheredAreIgnored) {
    Open(DifficultyType::Medium);
    auto& game = CurrentGameAs<CandyWordsGame>();
    auto& words = game.Words();
    ASSERT_TRUE(RunUntil([&] { return words.CompletedSentences() == 1 && words.TakesTaps(); }, 60));
    auto rates = Count(game);
    const glm::vec3 holderScale = words.GatheringHolder().GetTransform().LocalScale();
    for (size_t tap = 0; tap < 2; ++tap) {
        engine::Handle<WordCard> card = CandyWordsPlayer::CardToTap(game);
        ASSERT_TRUE(card);
        foundation::FrameTaskExtensions::Run(touches->TapAsync(card->GetTransform().Position()));
        ASSERT_TRUE(RunUntil([&] { return game.Words().Field().SelectedWordCards().size() == tap + 1; }, 2));
        if (tap == 0) ASSERT_TRUE(RunUntil([&] { return words.TakesTaps(); }, 2));
    }
    ASSERT_TRUE(RunUntil([&] { return words.IsSentenceGathering(); }, 2));
    int lockedFrames = 0, frames = 0;
    while (words.IsSentenceGathering() && frames < 600) {
        if (frames % 20 == 0)
            if (engine::Handle<WordCard> wrong = WrongCard(game))
                foundation::FrameTaskExtensions::Run(touches->TapAsync(wrong->GetTransform().Position()));
        if (game.Input().IsLock()) ++lockedFrames;
        Frame();
        ++frames;
    }
    EXPECT_EQ(lockedFrames, frames);
    EXPECT_EQ(rates->mistakes, 0);
    EXPECT_EQ(rates->correct, 1);
    EXPECT_EQ(words.CompletedSentences(), 2);
    EXPECT_EQ(words.GatheringHolder().GetTransform().LocalScale(), holderScale);
    Play(1);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The piñata: taps closer than a fifth of a second count once; its picture wears at the 7th, 13th
// and 14th hit and the 15th bursts it into the candy mountain, which rustles at each tap; the
// level then ends with the confetti. The big piñatas have no picture until the level's one comes
// down with its first state's.
TEST_P(GamePlaythroughTest, CandyWordsFifteenCountedHitsBurstThePinata) {
    Open(DifficultyType::Easy);
    auto& game = CurrentGameAs<CandyWordsGame>();
    auto& pinata = game.Pinata();
    const auto bigPinatas = game.Owner().GetScene().FindObjectsOfType<candy_words::PinataController>(true);
    ASSERT_EQ(bigPinatas.size(), 3u);
    auto withPicture = [&] {
        return std::ranges::count_if(bigPinatas, [](auto* big) { return big->View().Picture().sprite != nullptr; });
    };
    EXPECT_EQ(withPicture(), 0) << "before the piñata part";
    ASSERT_TRUE(RunUntil([&] { return (TapNextCard(*touches, game), pinata.IsRunning()); }, 120));
    EXPECT_EQ(withPicture(), 1) << "as the level's piñata comes down";
    ASSERT_TRUE(pinata.Current()->View().Picture().sprite);
    ASSERT_TRUE(RunUntil([&] { return pinata.TakesHits(); }, 5));
    auto& controller = *pinata.Current();
    auto tap = [&] {
        foundation::FrameTaskExtensions::Run(touches->TapAsync(controller.View().GetTransform().Position()));
        Frames(2);
    };
    tap();
    tap();
    EXPECT_EQ(controller.Hits().Hits(), 1);
    // The confetti of each counted hit, by its number; the pictures of each state shown, which
    // must be there to draw, while the piñatas not in play and the states not shown hold none.
    std::map<int, int> confetti;
    // By their textures' serials: a state's picture let go may leave its address to the next one.
    std::set<uint64_t> shown;
    while (controller.Hits().Hits() < 14) {
        Frames(12);
        tap();
        confetti[controller.Hits().Hits()] = controller.ConfettiBurstCount();
        const auto& sprite = controller.View().Picture().sprite;
        ASSERT_TRUE(sprite);
        EXPECT_FALSE(sprite->SourceTexture()->StorageFreed()) << "at hit " << controller.Hits().Hits();
        shown.insert(sprite->SourceTexture()->Serial());
        EXPECT_EQ(controller.HeldStatePictures(), 1);
        EXPECT_EQ(pinata.PicturesHeldByOthers(), 0);
    }
    EXPECT_EQ(shown.size(), 4u) << "every state was shown";
    EXPECT_EQ(confetti[6], 4);
    EXPECT_EQ(confetti[7], 10);
    EXPECT_EQ(confetti[12], 10);
    EXPECT_EQ(confetti[13], 25);
    EXPECT_EQ(confetti[14], 25);
    while (controller.Hits().Hits() < 15) {
        Frames(12);
        tap();
    }
    EXPECT_TRUE(controller.IsBursting());
    ASSERT_TRUE(RunUntil([&] { return controller.Mountain().Owner().ActiveSelf(); }, 2));
    Frames(90);
    foundation::FrameTaskExtensions::Run(touches->TapAsync(controller.Mountain().GetTransform().Position()));
    ASSERT_TRUE(RunUntil([&] { return controller.Mountain().Clicks() == 1; }, 1));
    ASSERT_TRUE(RunUntil([&] { return pinata.GamePartFinished(); }, 10));
    ASSERT_TRUE(RunUntil([&] { return game.IsConfettiShown(); }, 2));
    ASSERT_TRUE(RunUntil([&] { return counters->completedLevels == 1; }, 10));
    ASSERT_TRUE(RunUntil([&] { return !pinata.IsRunning() && withPicture() == 0; }, 10)) << "after the level";
    EXPECT_EQ(controller.HeldStatePictures(), 0);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Thirty seconds without a tap on the piñata end the part without a burst; a tap on the piñata
// as it rises away then starts no time-out that could end a later level's piñata part, and the
// next level's piñata part runs to its own end.
TEST_P(GamePlaythroughTest, CandyWordsAPinataLeftAloneEndsThePartAndLaterTapsStartNoTimeOut) {
    Open(DifficultyType::Easy);
    auto& game = CurrentGameAs<CandyWordsGame>();
    auto& pinata = game.Pinata();
    ASSERT_TRUE(RunUntil([&] { return (TapNextCard(*touches, game), pinata.IsRunning()); }, 120));
    ASSERT_TRUE(RunUntil([&] { return pinata.TakesHits(); }, 5));
    EXPECT_EQ(pinata.PendingTimeOuts(), 1);
    EXPECT_FALSE(RunUntil([&] { return pinata.GamePartFinished(); }, 27));
    ASSERT_TRUE(RunUntil([&] { return pinata.GamePartFinished(); }, 2));
    auto& controller = *pinata.Current();
    EXPECT_EQ(controller.Hits().Hits(), 0);
    EXPECT_FALSE(controller.IsBursting());
    Frames(10);
    foundation::FrameTaskExtensions::Run(touches->TapAsync(controller.View().GetTransform().Position()));
    Frames(5);
    EXPECT_EQ(pinata.PendingTimeOuts(), 0);
    ASSERT_TRUE(RunUntil([&] { return counters->completedLevels == 1; }, 10));
    Play(1);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

}  // namespace
}  // namespace games::testing

namespace games::testing {
namespace {

// The first three levels bring a horse, a dino and a star, each once.
TEST_P(GamePlaythroughTest, CandyWordsThreeLevelsBringEachPinataOnce) {
    Open(DifficultyType::Easy);
    std::set<candy_words::PinataType> dealt;
    for (int level = 0; level < 3; ++level) {
        ASSERT_TRUE(RunUntil([&] { return CurrentGame() && CurrentGame()->IsLevelStarted(); }, 10));
        auto& game = CurrentGameAs<CandyWordsGame>();
        dealt.insert(game.CurrentPinataType());
        Play(1);
    }
    EXPECT_EQ(dealt, (std::set<candy_words::PinataType>{candy_words::PinataType::Horse, candy_words::PinataType::Dino,
                                                        candy_words::PinataType::Star}));
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The piñatas' pictures go with the game, left during the words or during the piñata: none stays
// in the pack, where a later visit with a piñata of another type would add its own to them.
TEST_P(GamePlaythroughTest, CandyWordsLeftLetsEveryPinatasPicturesGo) {
    auto& pack = core::scene_tools::SceneContent::Pack();
    auto kept = [&] {
        std::vector<std::string> names;
        for (const char* type : {"horse", "dino", "star"})
            for (const char* look : {"_0", "_1", "_2", "_3", "_grey"})
                if (std::string name = std::string("candy_words_") + type + look; pack.KeepsPicture(name))
                    names.push_back(name);
        return names;
    };
    for (bool inPinata : {false, true}) {
        SCOPED_TRACE(inPinata ? "left in the pinata" : "left in the words");
        Open(DifficultyType::Easy);
        auto& game = CurrentGameAs<CandyWordsGame>();
        auto player = GetParam().MakePlayer()->WinLevelAsync(touches, sceneSystem->CurrentGame());
        ASSERT_TRUE(RunUntil(
            [&] {
                return inPinata ? game.Pinata().TakesHits() && game.Pinata().Current()->Hits().Hits() > 7
                                : game.Words().CompletedSentences() > 0;
            },
            120));
        EXPECT_NE(kept(), std::vector<std::string>{}) << "the piñata shows no picture";
        player.Cancel();
        Leave();
        EXPECT_EQ(kept(), std::vector<std::string>{});
    }
    EXPECT_EQ(errors, std::vector<std::string>{});
}

}  // namespace
}  // namespace games::testing
