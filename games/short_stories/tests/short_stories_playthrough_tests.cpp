// Short stories played through the framework's playthrough, with the game's own entry of the game
// tables: every story won by touch from the first-launch tutorial on, and left at random moments;
// then the task slides' own moments.

#include "core/scene_tools/scene_content.hpp"
#include "engine/content/content_pack.hpp"
#include "foundation/storage/player_prefs_property.hpp"
#include "games/elements/effects/module.hpp"
#include "games/elements/testing/game_scene_parts.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"
#include "games/short_stories/choice_slides.hpp"
#include "games/short_stories/module.hpp"
#include "games/short_stories/right_letter_slide.hpp"
#include "games/short_stories/short_stories_enums.hpp"
#include "games/short_stories/short_stories_game.hpp"
#include "games/short_stories/short_stories_scene.hpp"
#include "games/short_stories/story_message_slide.hpp"

namespace games::short_stories::testing {
namespace {

const auto* Content = games::testing::GameTestContent::AddForGame(
    PELLO_CONTENT_DIR, {&effects::RegisterTypes, &RegisterTypes}, &ShortStoriesScene::ClipSource,
    {&engine::TableOfEnum<ShortStoriesAudioEnum>()});

// The app's game scenes carry the tutorials' dimming overlay, which the first book's tutorial dims.
const bool WithSceneParts = games::testing::KeepGameSceneParts();

games::testing::GameUnderTest ShortStories() {
    auto game = games::testing::UnderTestFromPack(&Register, GameType::ShortStories, PELLO_CONTENT_DIR, 3);
    // A story's slides, as its record lists them, each started once: the last one ends the story in
    // the frame it is done.
    game.TasksGiven = [](Game& game) {
        const auto& part = dynamic_cast<ShortStoriesGame&>(game).Part();
        return static_cast<int>(part.Stories().GetStoryData(part.StoryId()).SlidesData.size());
    };
    game.TasksDone = [](Game& game) {
        const auto& slides = dynamic_cast<ShortStoriesGame&>(game).Part().Slides();
        return static_cast<int>(
            std::ranges::count_if(slides, [](const auto& slide) { return slide && slide->IsInitialized(); }));
    };
    return game;
}

using games::testing::GamePlaythroughTest;
using games::testing::GameWrongMovesTest;
INSTANTIATE_TEST_SUITE_P(ShortStories, GamePlaythroughTest, ::testing::Values(ShortStories()));
INSTANTIATE_TEST_SUITE_P(ShortStories, GameWrongMovesTest, ::testing::Values(ShortStories()));

}  // namespace
}  // namespace games::short_stories::testing

namespace games::testing {
namespace {

using short_stories::BaseSlide;
using short_stories::ChoiceWithConsequenceSlide;
using short_stories::ChoseRightLetterSlide;
using short_stories::ShortStoriesGame;
using short_stories::StorySlide;
using short_stories::ThreeChoicesSlide;

class ShortStoriesMoments : public GamePlaythroughTest {
protected:
    // Opens the game, ends the story it started and starts one slide of a shipped story alone, on
    // top, as the story's step would.
    template <class Slide>
    Slide& StartSlide(const std::string& story, size_t index) {
        Open(DifficultyType::Easy);
        game = &CurrentGameAs<ShortStoriesGame>();
        auto& part = game->Part();
        part.ScenarioController().StopScenario();
        part.ResetData();
        part.ResetSlides();
        Frames(2);
        const auto& record = part.Stories().GetStoryData(story).SlidesData.at(index);
        auto* slide = part.CreateSlide(record->SlidePrefab);
        if (!slide) throw std::logic_error("no slide template " + record->SlidePrefab);
        slide->SlideCanvas().sort.order = 50;
        slide->Initialize(record, &game->Hints(), false, Language::English);
        return dynamic_cast<Slide&>(*slide);
    }
    void Tap(engine::Button& button) {
        ASSERT_TRUE(
            RunUntil([&] { return button.IsInteractable() && button.GetTransform().LocalScale().x > 0.99f; }, 10))
            << button.Owner().Path() << " never took a tap";
        auto tap = touches->TapButtonAsync(&button);
        ASSERT_TRUE(RunUntil([&] { return tap.IsDone(); }, 2));
    }
    bool Offered(HintId id) const { return game->SlideHintTargets().IsOffered(id) && game->Hints().IsAvailable(id); }

    ShortStoriesGame* game = nullptr;
};

// A tap on the repeat button while the words still pop in shows the task once: the worked example
// is counted once, so the task ends exactly when the child has found every other right word.
TEST_P(ShortStoriesMoments, TheWorkedExampleCountsOnceHoweverOftenTheTaskIsAskedFor) {
    auto& slide = StartSlide<ChoseRightLetterSlide>("apple", 3);
    ASSERT_TRUE(RunUntil([&] { return slide.RepeatTaskButton().IsInteractable(); }, 6)) << "the task was not read";
    ASSERT_FALSE(slide.IsTaskShown()) << "the words should still be popping in";
    Tap(slide.RepeatTaskButton());
    ASSERT_TRUE(RunUntil([&] { return slide.IsTaskShown(); }, 10));
    RunUntil([] { return false; }, 5);
    EXPECT_EQ(slide.RightWordsFound(), 1);
    ASSERT_GE(slide.RightWordsCount(), 3);

    const int toFind = slide.RightWordsCount() - 1;
    for (int found = 0; found < toFind; ++found) {
        EXPECT_FALSE(slide.IsSlideDone()) << "done after " << found << " of " << toFind << " words";
        auto* word = slide.HintTarget();
        ASSERT_NE(word, nullptr);
        Tap(word->Button());
        RunUntil([] { return false; }, 1);
    }
    EXPECT_EQ(slide.RightWordsFound(), slide.RightWordsCount());
    ASSERT_TRUE(RunUntil([&] { return slide.IsSlideDone(); }, 6));
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The letters task's hints end with it: a three choices slide after it offers the same ids, and
// its hand shows on its own right answer, not on the finished words.
TEST_P(ShortStoriesMoments, AFinishedLettersTaskLeavesItsHintsToTheNextTask) {
    auto& letters = StartSlide<ChoseRightLetterSlide>("rain", 3);
    ASSERT_TRUE(RunUntil([&] { return letters.IsTaskShown(); }, 12));
    EXPECT_TRUE(Offered(short_stories::TaskHandHint));
    while (auto* word = letters.HintTarget()) Tap(word->Button());
    ASSERT_TRUE(RunUntil([&] { return letters.IsSlideDone(); }, 8));
    EXPECT_FALSE(Offered(short_stories::TaskHandHint));
    EXPECT_FALSE(Offered(short_stories::TaskPulsationHint));
    EXPECT_EQ(game->SlideHintTargets().Target(short_stories::TaskHandHint), nullptr);

    auto& part = game->Part();
    const auto& record = part.Stories().GetStoryData("rain").SlidesData.at(2);
    auto& three = dynamic_cast<ThreeChoicesSlide&>(*part.CreateSlide(record->SlidePrefab));
    three.SlideCanvas().sort.order = 60;
    three.Initialize(record, &game->Hints(), false, Language::English);
    ASSERT_TRUE(RunUntil([&] { return three.IsTaskShown(); }, 8));
    EXPECT_EQ(game->SlideHintTargets().Target(short_stories::TaskHandHint), &three);
    auto& hand = three.HelperHand().GetTransform();
    ASSERT_TRUE(RunUntil([&] { return hand.LocalScale().x > 0.9f; }, 16)) << "no hand on the three choices";
    const auto& right = three.ChoiceButtons().at(static_cast<size_t>(three.RightChoiceIndex()));
    EXPECT_LT(glm::distance(hand.Position(), right->GetTransform().Position()), 0.01f);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Both answer tasks hint the same way at the answer they name: the hand grows over it and goes, or
// the answer pulses and stands at its size again; once no answer is left to show, neither hint
// shows anything.
TEST_P(ShortStoriesMoments, AnAnswerTasksHintsShowTheAnswerItNamesAndNothingOnceNoneIsLeft) {
    auto hintsAt = [&](short_stories::TaskSlide& slide, const std::function<engine::SceneObject*()>& answer) {
        ASSERT_TRUE(RunUntil([&] { return slide.IsTaskShown(); }, 12)) << "the task was not shown";
        game->Hints().SetEnabled(false);
        auto& hand = slide.HelperHand().GetTransform();
        auto pressing = slide.ShowHintAsync(short_stories::TaskHandHint);
        ASSERT_TRUE(RunUntil([&] { return hand.LocalScale().x > 0.9f; }, 4)) << "no hand";
        EXPECT_LT(glm::distance(hand.Position(), answer()->GetTransform().Position()), 0.01f);
        ASSERT_TRUE(RunUntil([&] { return pressing.IsDone(); }, 10));
        EXPECT_LT(hand.LocalScale().x, 0.01f);

        auto& pulsing = answer()->GetTransform();
        const float size = pulsing.LocalScale().x;
        auto pulse = slide.ShowHintAsync(short_stories::TaskPulsationHint);
        ASSERT_TRUE(RunUntil([&] { return pulsing.LocalScale().x > size * 1.05f; }, 2)) << "the answer never pulsed";
        ASSERT_TRUE(RunUntil([&] { return pulse.IsDone(); }, 10));
        EXPECT_NEAR(pulsing.LocalScale().x, size, 0.01f);
    };
    auto& three = StartSlide<ThreeChoicesSlide>("rain", 2);
    hintsAt(three, [&] { return &three.ChoiceButtons().at(static_cast<size_t>(three.RightChoiceIndex()))->Owner(); });
    Leave();

    auto& letters = StartSlide<ChoseRightLetterSlide>("apple", 3);
    hintsAt(letters, [&] { return &letters.HintTarget()->Owner(); });
    while (auto* word = letters.HintTarget()) Tap(word->Button());
    ASSERT_EQ(letters.HintTarget(), nullptr);
    for (HintId id : {short_stories::TaskHandHint, short_stories::TaskPulsationHint})
        EXPECT_TRUE(letters.ShowHintAsync(id).IsDone()) << id.String() << " showed with no answer left";
    EXPECT_LT(letters.HelperHand().GetTransform().LocalScale().x, 0.01f);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Once an answer is chosen the question's hint goes: it can no longer show while the consequence
// is told. The consequence of the positive answer is saved as "good" when it has been seen.
TEST_P(ShortStoriesMoments, AChosenAnswerTakesTheQuestionsHintAwayAndIsSavedOnceItsStoryIsSeen) {
    auto& question = StartSlide<ChoiceWithConsequenceSlide>("apple", 2);
    ASSERT_TRUE(RunUntil([&] { return question.IsTaskShown(); }, 8));
    EXPECT_TRUE(Offered(short_stories::ConsequencePulsationHint));
    Tap(question.PositiveChoiceButton());
    EXPECT_FALSE(Offered(short_stories::ConsequencePulsationHint));
    EXPECT_EQ(foundation::PlayerPrefsString(short_stories::ChoiceWithConsequenceSlideChoiceKey, "x").Value(), "");

    ASSERT_TRUE(RunUntil([&] { return question.NextSlide() != nullptr; }, 2));
    auto& consequence = dynamic_cast<StorySlide&>(*question.NextSlide());
    ASSERT_TRUE(RunUntil([&] { return consequence.IsWaitingForTap(); }, 20));
    EXPECT_FALSE(Offered(short_stories::ConsequencePulsationHint));
    EXPECT_EQ(game->SlideHintTargets().Target(short_stories::NextSlideHandHint), &consequence);
    Tap(consequence.NextSlideButton());
    ASSERT_TRUE(RunUntil([&] { return question.IsSlideDone(); }, 2));
    EXPECT_EQ(foundation::PlayerPrefsString(short_stories::ChoiceWithConsequenceSlideChoiceKey, "x").Value(), "good");
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The pack holds the pictures of the story being told alone: none of another story's is made with
// the scene, and those of a story that is over go before the next one is told.
TEST_P(ShortStoriesMoments, OnlyTheToldStorysPicturesAreHeld) {
    Open(DifficultyType::Easy);
    game = &CurrentGameAs<ShortStoriesGame>();
    auto& part = game->Part();
    auto& pack = core::scene_tools::SceneContent::Pack();
    auto picturesOf = [&part](const std::string& id) {
        std::set<std::string> names;
        part.Stories().GetStoryData(id).ForEachPicture([&names](const auto& picture) {
            if (picture) names.insert(picture.Name());
        });
        return names;
    };
    std::set<std::string> all;
    for (const auto& story : part.Stories()._storyData) all.merge(picturesOf(story.StoryLevelId));
    const std::string first = part.StoryId();
    // What the slides of earlier tests, left without a frame, leave in the shared pack.
    for (const auto& name : all)
        if (!picturesOf(first).contains(name)) pack.ReleasePicture(name);
    auto expectOnlyPicturesOf = [&](const std::string& told, const char* when) {
        const auto kept = picturesOf(told);
        for (const auto& name : all)
            if (!kept.contains(name)) EXPECT_FALSE(pack.KeepsPicture(name)) << name << " " << when;
        EXPECT_LE(part.Stories().HeldPictures(), int(kept.size())) << when;
    };
    ASSERT_TRUE(RunUntil([&] { return part.Stories().HeldPictures() > 0; }, 5)) << "the book shows no picture";
    expectOnlyPicturesOf(first, "while the first story is told");

    Play(1);
    ASSERT_TRUE(RunUntil([&] { return game->IsLevelStarted() && part.StoryId() != first; }, 10));
    expectOnlyPicturesOf(part.StoryId(), "once the next story starts");
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Every chat of the shipped stories, once read, shows each of its messages whole: none pushed up
// past the chat's top with its speaker and first line cut away.
TEST_P(ShortStoriesMoments, EveryChatShowsAllItsMessagesWhole) {
    Open(DifficultyType::Easy);
    std::vector<std::pair<std::string, size_t>> chats;
    for (const auto& story : CurrentGameAs<ShortStoriesGame>().Part().Stories()._storyData)
        for (size_t i = 0; i < story.SlidesData.size(); ++i)
            if (std::dynamic_pointer_cast<const short_stories::StorySlideData>(story.SlidesData[i]))
                chats.emplace_back(story.StoryLevelId, i);
    Leave();
    ASSERT_FALSE(chats.empty());
    for (const auto& [story, index] : chats) {
        SCOPED_TRACE(story + " slide " + std::to_string(index));
        auto& slide = StartSlide<StorySlide>(story, index);
        ASSERT_TRUE(RunUntil([&] { return slide.IsWaitingForTap(); }, 30)) << "the chat was not read";
        const auto& chat = *slide.Messages().front()->Owner().Parent()->Parent()->GetComponent<engine::RectTransform>();
        const auto area = chat.WorldCorners();
        for (const auto& message : slide.Messages()) {
            const auto corners = message->Owner().GetComponent<engine::RectTransform>()->WorldCorners();
            EXPECT_LE(corners[2].y, area[2].y + 0.001f) << message->Text().Text() << " reaches over the chat's top";
            EXPECT_GE(corners[0].y, area[0].y - 0.001f) << message->Text().Text() << " reaches under the chat";
        }
        Leave();
    }
    EXPECT_EQ(errors, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(ShortStories, ShortStoriesMoments,
                         ::testing::Values(games::testing::UnderTestFromPack(&short_stories::Register,
                                                                             GameType::ShortStories, PELLO_CONTENT_DIR,
                                                                             3)));

}  // namespace
}  // namespace games::testing
