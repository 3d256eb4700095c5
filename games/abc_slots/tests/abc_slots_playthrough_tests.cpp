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
#include "games/framework/learning/symbols_audio.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"

namespace games::abc_slots::testing {
namespace {

auto* const Content = games::testing::GameTestContent::AddForGame(
    PELLO_CONTENT_DIR, {&effects::RegisterTypes, &puzzle::RegisterTypes, &RegisterTypes}, &AbcSlotsScene::ClipSource,
    {&engine::TableOfEnum<AbcSlotsAudioEnum>(), &engine::TableOfEnum<LetterAudioEnum>()});

}  // namespace

static games::testing::GameUnderTest AbcSlots() {
    auto game = games::testing::UnderTestFromPack(&Register, GameType::AbcSlots, PELLO_CONTENT_DIR);
    // A level is its lesson's word, with the one slot of its missing letter.
    game.TasksGiven = [](Game&) { return 1; };
    game.TasksDone = [](Game& game) {
        const auto& lesson = dynamic_cast<AbcSlotsGame&>(game).Lesson();
        return lesson.IsLetterInstalled() ? 1 : 0;
    };
    return game;
}

namespace {

using games::testing::GamePlaythroughTest;
using games::testing::GameWrongMovesTest;
INSTANTIATE_TEST_SUITE_P(AbcSlots, GamePlaythroughTest, ::testing::Values(AbcSlots()));
INSTANTIATE_TEST_SUITE_P(AbcSlots, GameWrongMovesTest, ::testing::Values(AbcSlots()));

// Every level has its lesson, whose voice lines have clips, whose word has its picture and whose
// missing letter, the word's first, is in the lesson's alphabet.
TEST(AbcSlotsContent, EveryLevelHasALessonWithVoicesAPictureAndALetterOfItsAlphabet) {
    auto lessons = Content->Asset<AbcLessonsStorage>("abc_slots_lessons");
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
        EXPECT_TRUE(Content->Pack()->HasPicture(lesson->Picture)) << lesson->Picture;
        const std::string slotted = InsertSlotTags(lesson->WordText, "[", "]");
        ASSERT_EQ(slotted.substr(0, 1) + slotted.substr(2, 1), "[]") << slotted;
        const char first = slotted[1];
        EXPECT_NE(std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ").find(first), std::string::npos) << slotted;
        EXPECT_EQ(lesson->LessonVoiceKeys.front(), engine::EnumKey(static_cast<LetterAudioEnum>(first - 'A' + 1)));
    }
    EXPECT_EQ(lessons->TryGetLesson("no such lesson"), nullptr);
    EXPECT_EQ(lessons->TryGetLesson(""), nullptr);
}

}  // namespace
}  // namespace games::abc_slots::testing

namespace games::testing {
namespace {

using abc_slots::ABCPuzzlePiece;
using abc_slots::AbcSlotsGame;
using abc_slots::LessonController;

class AbcSlotsMoments : public GamePlaythroughTest {
protected:
    // Opens the game past its first level, whose opening tutorial plays the move, and waits for the
    // second level's letters to take touches.
    AbcSlotsGame& OpenPastTheTutorial() {
        Open(DifficultyType::Easy);
        Play(1);
        auto& game = CurrentGameAs<AbcSlotsGame>();
        EXPECT_TRUE(RunUntil([&] { return Ready(game); }, 10)) << "the second level never took touches";
        return game;
    }
    // The lesson of that level id in place of the level's own, as a level start lays it out.
    void StartLesson(AbcSlotsGame& game, const std::string& id) {
        auto& lesson = game.Lesson();
        lesson.Reset();
        lesson.Initialize(engine::Handle<GamePartHost>(&game), game.ParticlePlayer,
                          engine::Handle<ITouchController>(&game.Touches()));
        lesson.CreateLesson(*game.Lessons().TryGetLesson(id), false);
        // The word has grown in by then.
        Wait(LessonController::WordGrowDelay + LessonController::WordGrowSeconds + 0.1f);
        ASSERT_TRUE(RunUntil([&] { return Ready(game); }, 10)) << id << " never took touches";
    }
    bool Ready(const AbcSlotsGame& game) const { return abc_slots::AbcSlotsPlayer::RightLetter(game) != nullptr; }
    ABCPuzzlePiece& WrongLetter(const AbcSlotsGame& game) {
        for (const auto& piece : game.Lesson().Pieces())
            if (piece && piece.TryGet() != game.Lesson().CorrectLetter()) return *piece;
        throw std::logic_error("no wrong letter on the panel");
    }
    static glm::vec3 At(const ABCPuzzlePiece& piece) { return piece.GetTransform().Position(); }
    glm::vec3 Slot(const AbcSlotsGame& game) { return game.Lesson().Word().SlotRect()->Position(); }
    void Drag(glm::vec3 from, glm::vec3 to) {
        auto drag = touches->DragAsync(from, to, 0.4f);
        ASSERT_TRUE(RunUntil([&] { return drag.IsDone(); }, 5));
    }
    void Wait(float seconds) {
        RunUntil([] { return false; }, seconds);
    }
};

// On the very first launch the opening tutorial carries the right letter into the slot for the
// child, under the dimmed scene, and the level goes on to its end without a touch.
TEST_P(AbcSlotsMoments, OnTheFirstLaunchTheTutorialPutsTheLetterInForTheChild) {
    Open(DifficultyType::Easy);
    auto& game = CurrentGameAs<AbcSlotsGame>();
    auto& lesson = game.Lesson();
    ASSERT_TRUE(RunUntil([&] { return lesson.IsPrepared(); }, 2));
    EXPECT_FALSE(game.Touches().Enabled()) << "the first level waits for its opening";
    ASSERT_TRUE(RunUntil([&] { return lesson.IsLetterInstalled(); }, 15)) << "the tutorial did not put the letter in";
    EXPECT_FALSE(game.Touches().Enabled());
    const int completed = counters->completedLevels;
    ASSERT_TRUE(RunUntil([&] { return counters->completedLevels > completed; }, 15));
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Each lesson's slot lies on its own word's missing letter, wherever the word puts it, and a
// lesson starts without the outline the one before grew.
TEST_P(AbcSlotsMoments, EachLessonsSlotLiesOnItsLetterAndTheWordStartsWithoutAnOutline) {
    auto& game = OpenPastTheTutorial();
    auto& word = game.Lesson().Word();
    for (const char* id : {"abc_slots_xylophone", "abc_slots_nut", "abc_slots_ice_cream"}) {
        SCOPED_TRACE(id);
        word.SetOutLineVisibility(true, 0);
        StartLesson(game, id);
        EXPECT_EQ(word.OutlineWidth(), 0) << "the last word's outline stayed on";
        const auto letter = word.GetLetterRect(0);
        const auto* slot = word.SlotRect();
        ASSERT_NE(slot, nullptr);
        EXPECT_LT(glm::distance(glm::vec2(slot->Position()), letter.Centre()), 0.02f);
        EXPECT_NEAR(slot->Size().x, letter.size.x, 0.02f);
        EXPECT_NEAR(slot->Size().y, letter.size.y, 0.02f);
        EXPECT_TRUE(slot->IsPointInSelectionArea(glm::vec3(letter.Centre(), 0)));
        EXPECT_FALSE(slot->IsPointInSelectionArea(glm::vec3(letter.Centre() + glm::vec2(letter.size.x, 0), 0)));
    }
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The right letter goes in the moment it is over the slot, the finger still down; then the tip,
// the outline and the friend come, and the level ends two seconds after the friend arrives.
TEST_P(AbcSlotsMoments, TheRightLetterGoesInOverTheSlotAndTheFriendWalksIn) {
    auto& game = OpenPastTheTutorial();
    auto& lesson = game.Lesson();
    auto& piece = *lesson.CorrectLetter();
    bool lessonDone = false;
    lesson.OnLessonCompleted().Add([&] { lessonDone = true; });
    auto press = touches->PressAsync(At(piece));
    Frames(2);
    auto move = touches->MoveAsync(Slot(game));
    Frames(2);
    EXPECT_TRUE(lesson.IsLetterInstalled()) << "the letter waited for the finger to lift";
    auto release = touches->ReleaseAsync(Slot(game));
    ASSERT_TRUE(RunUntil([&] { return piece.IsPieceInstalled; }, 1));
    EXPECT_FALSE(game.Touches().Enabled());
    ASSERT_TRUE(RunUntil([&] { return lessonDone; }, 15));
    EXPECT_GT(lesson.TipAlpha(), 0.99f);
    EXPECT_NEAR(lesson.Word().OutlineWidth(), lesson.Word()._outLineThickness, 0.01f);
    auto* friendObject = lesson.LessonObject();
    ASSERT_NE(friendObject, nullptr);
    const int completed = counters->completedLevels;
    Wait(1.9f);
    EXPECT_EQ(counters->completedLevels, completed);
    ASSERT_TRUE(RunUntil([&] { return counters->completedLevels > completed; }, 0.3f));
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// A wrong letter let go waits a second where it lies, taken again within it goes on from there,
// and then it flies back and counts as a mis-tap; a second wrong letter let go brings the hand,
// which a touch stops; the right letter let go beside the slot goes back the same way.
TEST_P(AbcSlotsMoments, LettersLetGoElsewhereWaitASecondAndGoBack) {
    auto& game = OpenPastTheTutorial();
    auto& hints = game.Hints();
    auto& wrong = WrongLetter(game);
    auto* hand = game.Lesson().HelperHand();
    const glm::vec3 start = At(wrong);
    const glm::vec3 away{-2.5f, -1.5f, 0};
    const int misTaps = hints.MisTaps();
    Drag(start, away);
    Wait(0.5f);
    EXPECT_LT(glm::distance(At(wrong), away), 0.01f) << "it waits where it was let go";
    EXPECT_FALSE(game.Helpers().IsHandShowing()) << "the hand after one wrong letter";
    const glm::vec3 further{-1.5f, -1.5f, 0};
    Drag(away, further);
    ASSERT_TRUE(RunUntil([&] { return game.Helpers().IsHandShowing(); }, 0.5f)) << "no hand after two wrong letters";
    auto tap = touches->TapScreenAsync({10, 10});
    ASSERT_TRUE(RunUntil([&] { return tap.IsDone(); }, 1));
    EXPECT_FALSE(hand->ActiveSelf()) << "a touch did not stop the hand";
    Wait(0.4f);
    EXPECT_LT(glm::distance(At(wrong), further), 0.01f) << "taken again, its return was not called off";
    ASSERT_TRUE(RunUntil([&] { return glm::distance(At(wrong), start) < 0.01f; }, 2)) << "it never went back";
    EXPECT_EQ(hints.MisTaps(), misTaps + 1);

    auto& right = *game.Lesson().CorrectLetter();
    const glm::vec3 rightStart = At(right);
    Drag(rightStart, Slot(game) + glm::vec3(0, -1.5f, 0));
    EXPECT_FALSE(game.Lesson().IsLetterInstalled());
    ASSERT_TRUE(RunUntil([&] { return glm::distance(At(right), rightStart) < 0.01f; }, 3));
    EXPECT_EQ(hints.MisTaps(), misTaps + 2);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// A letter that punches its scale shows no hint until it has settled.
TEST_P(AbcSlotsMoments, NoHintPointsAtALetterWhileItsScalePunches) {
    auto& game = OpenPastTheTutorial();
    auto& piece = *game.Lesson().CorrectLetter();
    const glm::vec3 rest = piece.GetTransform().LocalScale();
    EXPECT_FALSE(game.Lesson().CannotShowHelper());
    piece.PunchScale(1.3f, 0.6f);
    Wait(0.15f);
    EXPECT_GT(piece.GetTransform().LocalScale().x, rest.x * 1.1f);
    EXPECT_TRUE(game.Lesson().CannotShowHelper());
    Wait(0.6f);
    EXPECT_FALSE(game.Lesson().CannotShowHelper());
    EXPECT_NEAR(piece.GetTransform().LocalScale().x, rest.x, 1e-3f);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Left alone after a touch, the right letter pulses 6 s later and the hand shows the way 12 s later.
TEST_P(AbcSlotsMoments, LeftAloneTheLetterPulsesAndThenTheHandShowsTheWay) {
    auto& game = OpenPastTheTutorial();
    auto& piece = *game.Lesson().CorrectLetter();
    const float rest = game.Lesson().LetterDefaultScale().x;
    auto tap = touches->TapScreenAsync({10, 10});
    ASSERT_TRUE(RunUntil([&] { return tap.IsDone(); }, 1));
    ASSERT_FALSE(RunUntil([&] { return piece.GetTransform().LocalScale().x > rest * 1.05f; }, 5));
    ASSERT_TRUE(RunUntil([&] { return piece.GetTransform().LocalScale().x > rest * 1.05f; }, 2)) << "no pulse";
    ASSERT_TRUE(RunUntil([&] { return std::abs(piece.GetTransform().LocalScale().x - rest) < 1e-3f; }, 3));
    EXPECT_FALSE(game.Helpers().IsHandShowing());
    ASSERT_TRUE(RunUntil([&] { return game.Helpers().IsHandShowing(); }, 7)) << "no hand after 12 s";
    EXPECT_EQ(errors, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(AbcSlots, AbcSlotsMoments, ::testing::Values(abc_slots::testing::AbcSlots()));

// Settings whose hints answer no opening: the first level of a session still gives the child the
// letters once the panel is in.
GameUnderTest AbcSlotsWithoutOpening() {
    auto game = abc_slots::testing::AbcSlots();
    auto& helpers = game.Helpers->GameHelpers;
    for (auto& entry : helpers)
        std::erase_if(entry.Helpers, [](const HelperSettings& hint) {
            return hint.Id == "helper_tutorial" || hint.Id == "helper_imitation_tutorial";
        });
    return game;
}

class AbcSlotsNoOpening : public AbcSlotsMoments {};

TEST_P(AbcSlotsNoOpening, TheFirstLevelTakesTouchesWhenNoHintAnswersItsOpening) {
    Open(DifficultyType::Easy);
    auto& game = CurrentGameAs<AbcSlotsGame>();
    ASSERT_TRUE(RunUntil([&] { return Ready(game); }, 10)) << "the letters stayed locked";
    Play(1);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(AbcSlots, AbcSlotsNoOpening, ::testing::Values(AbcSlotsWithoutOpening()));

}  // namespace
}  // namespace games::testing
