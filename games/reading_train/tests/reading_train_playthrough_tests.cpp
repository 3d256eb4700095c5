// The reading train played through the framework's playthrough, with the game's own entry of the
// game tables: won by touch from the first-launch tutorials on, and left at random moments; then
// the shipped levels and the stations' own moments: the first-launch tutorial beside a child who
// is quicker, taps that are no drag, a tap voice that is missing, a carriage picked while another
// flies back and the hint that only points.

#include "engine/content/content_assets.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/sound/audio_system.hpp"
#include "games/elements/effects/module.hpp"
#include "games/elements/layout/module.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"
#include "games/reading_train/module.hpp"
#include "games/reading_train/reading_train_game.hpp"
#include "games/reading_train/reading_train_player.hpp"
#include "games/reading_train/reading_train_scene.hpp"

#include <stdexcept>

namespace games::reading_train::testing {
namespace {

auto* const Content = games::testing::GameTestContent::AddForGame(
    PELLO_CONTENT_DIR, {&effects::RegisterTypes, &layout::RegisterTypes, &RegisterTypes},
    &ReadingTrainScene::ClipSource,
    {&engine::TableOfEnum<ReadingTrainAudioEnum>(), &engine::TableOfEnum<ReadingTrainWord>(),
     &engine::TableOfEnum<WordPart>(), &engine::TableOfEnum<Sentence>()});

}  // namespace

games::testing::GameUnderTest ReadingTrain() {
    auto game = games::testing::UnderTestFromPack(&Register, GameType::ReadingTrain, PELLO_CONTENT_DIR);
    // A level's words, each loaded at the waypoint and put into its gap of the sentence at the end.
    game.TasksGiven = [](Game& game) {
        return static_cast<int>(dynamic_cast<ReadingTrainGame&>(game).CurrentLevelData()->LeveWords.size());
    };
    game.TasksDone = [](Game& game) {
        return static_cast<int>(dynamic_cast<ReadingTrainGame&>(game).Final().PlacedCount());
    };
    return game;
}

namespace {

using games::testing::GamePlaythroughTest;
using games::testing::GameWrongMovesTest;
INSTANTIATE_TEST_SUITE_P(ReadingTrain, GamePlaythroughTest, ::testing::Values(ReadingTrain()));
INSTANTIATE_TEST_SUITE_P(ReadingTrain, GameWrongMovesTest, ::testing::Values(ReadingTrain()));

// Every shipped sentence can be built with the shipped letters, crates and fixed words.
TEST(ReadingTrainContent, EverySentenceIsBuiltFromTheShippedPieces) {
    auto storage = std::static_pointer_cast<const LevelsDataStorage>(
        Content->Assets().ResolveAsset(typeid(LevelsDataStorage), "reading_train_levels"));
    ASSERT_TRUE(storage);
    ASSERT_EQ(storage->LevelsData.size(), 5u);
    const std::vector<std::string> fixed{"the", "on", "to", "a", "and", "in", "did"};
    for (const auto& level : storage->LevelsData) {
        EXPECT_NO_THROW(CheckLevel(level, "acdefgijmnoprstvw", 3, fixed)) << engine::EnumName(level.LevelId);
        EXPECT_TRUE(level.Illustration) << engine::EnumName(level.LevelId);
    }
}

}  // namespace
}  // namespace games::reading_train::testing

namespace games::testing {
namespace {

using reading_train::CarriageBehaviour;
using reading_train::FinalStationBehaviour;
using reading_train::ReadingTrainGame;
using reading_train::ReadingTrainPlayer;
using reading_train::TrainBehaviour;
using reading_train::WaypointStationBehaviour;

ReadingTrainGame& Train(Game* game) {
    auto* train = dynamic_cast<ReadingTrainGame*>(game);
    if (!train) throw std::logic_error("no reading train");
    return *train;
}

class ReadingTrainStations : public GamePlaythroughTest {
protected:
    ReadingTrainGame& Game() { return Train(CurrentGame()); }
    WaypointStationBehaviour& Waypoint() { return Game().Waypoint(); }
    FinalStationBehaviour& Final() { return Game().Final(); }
    TrainBehaviour& TheTrain() { return *Game().CurrentTrain(); }

    void Drag(glm::vec3 from, glm::vec3 to) {
        foundation::FrameTaskExtensions::Run(touches->DragAsync(from, to, 0.6f));
        RunUntil([&] { return !touches->Pending(); }, 2);
        Frames(45);
    }
    void Tap(glm::vec3 at) {
        foundation::FrameTaskExtensions::Run(touches->TapAsync(at));
        Frames(GameTouches::TapFrames + 1);
    }
    // The first level is won by the player; the second stops where `ready` holds.
    void ToSecondLevel(const std::function<bool()>& ready) {
        Open(DifficultyType::Easy);
        Play(1);
        ASSERT_TRUE(RunUntil([&] { return CurrentGame()->IsLevelStarted() && Game().CurrentTrain() && ready(); }, 60));
    }
    // Builds the level's words as the player would, and stops where the final station takes
    // carriages, or earlier where `until` holds.
    void BuildTheWords(const std::function<bool()>& until = {}) {
        int busy = 0;
        ASSERT_TRUE(RunUntil(
            [&] {
                if (Final().IsPlacing() || (until && until())) return true;
                if (busy-- > 0 || touches->Pending() || !Waypoint().IsInputEnabled()) return false;
                if (auto move = ReadingTrainPlayer::NextMove(Game())) {
                    foundation::FrameTaskExtensions::Run(touches->DragAsync(move->From, move->To, 0.6f));
                    busy = 60;
                }
                return false;
            },
            120));
    }
    bool CraneWaits() { return Waypoint().IsInputEnabled() && Waypoint().IsCraneWaiting(); }
    bool LetterWaits() {
        auto* letter = Waypoint().LetterToPlace();
        return Waypoint().IsInputEnabled() && Waypoint().IsLetterWaiting() && letter && letter->IsInteractable() &&
               glm::distance(letter->LetterTransform().Position(), Waypoint().LetterStand()) < 0.01f &&
               letter->LetterTransform().LocalScale().x > 1.2f;
    }
    bool CarriagesWait() {
        return Final().IsInputEnabled() && Final().IsPlacing() && !Final().CurrentCarriage() &&
               !CurrentGame()->Hints().IsShowing(ReadingTrainGame::FinalTutorialHint) &&
               !Final().HelpHand().ActiveSelf();
    }
    glm::vec3 GapOf(const CarriageBehaviour& carriage) {
        const int index =
            reading_train::HolderIndexFor(Final().CurrentLevel()->FinalPhrase, carriage.CurrentReadingTrainWord);
        return Final().ActiveHolders().at(static_cast<size_t>(index))->GetTransform().Position();
    }
    // Counts the frames in which the train shows its answer to a wrong move.
    std::function<bool()> CountingNo(int& frames) {
        return [this, &frames] {
            if (Game().CurrentTrain() && TheTrain().LastAnimation() == "no") ++frames;
            return false;
        };
    }
};

// Taps are no drags: a tap while the crane waits, or on the letter to hear it, brings no
// failed-drag answer a second later, not even twice over; a letter dragged and let go beside the
// crate flies back to its stand with the answer to a wrong move.
TEST_P(ReadingTrainStations, OnlyADragLetGoElsewhereIsAMistakeAtTheWaypoint) {
    ToSecondLevel([&] { return CraneWaits(); });
    int noFrames = 0;
    const glm::vec3 sky{-3, 2.5f, 0};
    for (int i = 0; i < 2; ++i) {
        Tap(sky);
        RunUntil(CountingNo(noFrames), 1.5f);
    }
    EXPECT_FALSE(Game().Hints().IsShowing(ReadingTrainGame::CrateErrorHint));
    auto move = ReadingTrainPlayer::NextMove(Game());
    ASSERT_TRUE(move);
    Drag(move->From, move->To);
    ASSERT_TRUE(RunUntil([&] { return LetterWaits(); }, 20));
    for (int i = 0; i < 2; ++i) {
        Tap(Waypoint().LetterToPlace()->LetterTransform().Position());
        RunUntil(CountingNo(noFrames), 1.5f);
    }
    EXPECT_EQ(noFrames, 0);
    EXPECT_FALSE(Game().Hints().IsShowing(ReadingTrainGame::LetterErrorHint));

    auto* letter = Waypoint().LetterToPlace();
    Drag(letter->LetterTransform().Position(), Waypoint().LetterStand() + glm::vec3(-2.5f, -1.5f, 0));
    ASSERT_TRUE(RunUntil([&] { return TheTrain().LastAnimation() == "no"; }, 2));
    EXPECT_TRUE(RunUntil([&] { return LetterWaits(); }, 2));
    EXPECT_FALSE(Waypoint().IsLetterPlaced());
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The reading train with the scene's sound groups on a silent sound system, so that its voices
// play for their lengths.
class ReadingTrainHeard : public ReadingTrainStations {
protected:
    void SetUp() override {
        ReadingTrainStations::SetUp();
        sound.emplace(*runtime, engine::AudioOutput::Silent);
    }
    void TearDown() override {
        scenes.reset();
        sound.reset();
        ReadingTrainStations::TearDown();
    }
    std::optional<engine::AudioSystem> sound;
};

GameUnderTest ReadingTrainWithSound() { return WithSoundGroups(reading_train::testing::ReadingTrain()); }

// The first launch: the child places the first word's letter while the tutorial waits to show it,
// and the word is read for its length. The tutorial then moves no letter again: the next words are
// built by the child, and at the final station every carriage, and none of its letters, is picked
// up.
TEST_P(ReadingTrainHeard, TheTutorialLeavesALetterTheChildPlacedAndTheWordsAfterIt) {
    Open(DifficultyType::Easy);
    ASSERT_TRUE(RunUntil([&] { return LetterWaits(); }, 40));
    auto* first = Waypoint().CurrentCarriage();
    Drag(Waypoint().LetterToPlace()->LetterTransform().Position(), first->GetTransform().Position());
    ASSERT_TRUE(Waypoint().IsLetterPlaced());
    auto player = GetParam().MakePlayer();
    auto task = player->WinLevelAsync(touches, sceneSystem->CurrentGame());
    ASSERT_TRUE(RunUntil([&] { return Final().IsPlacing(); }, 90));
    for (auto* carriage : TheTrain().Carriages()) {
        EXPECT_TRUE(carriage->IsInteractable()) << engine::EnumName(carriage->CurrentReadingTrainWord);
        ASSERT_EQ(carriage->Letters().size(), reading_train::LowerName(carriage->CurrentReadingTrainWord).size());
        EXPECT_EQ(carriage->Letters().front()->Owner().Parent(), &carriage->LettersHolder());
        for (const auto& letter : carriage->Letters()) EXPECT_FALSE(letter->IsInteractable());
    }
    ASSERT_TRUE(RunUntil([&] { return counters->completedLevels == 1; }, 90));
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// A stop while the train's start sound plays ends the train's sound: the travel's loop does not
// follow.
TEST_P(ReadingTrainHeard, AStoppedStartSoundHandsOverToNoLoop) {
    ToSecondLevel([&] { return CraneWaits(); });
    auto audio = Game().Parts().Audio;
    const engine::EnumKey loop(reading_train::ReadingTrainAudioEnum::Train_Move);
    Frames(240);
    ASSERT_FALSE(audio->IsSoundPlaying(loop));
    Game().PlayTrainMoveAudio();
    Frames(10);
    Game().StopTrainSound();
    Frames(120);
    EXPECT_FALSE(audio->IsSoundPlaying(loop));
    // Played to its end, the start hands over to the loop.
    const engine::EnumKey start(reading_train::ReadingTrainAudioEnum::Train_Start);
    Game().PlayTrainMoveAudio();
    ASSERT_TRUE(RunUntil([&] { return !audio->IsSoundPlaying(start); }, 10));
    Frames(2);
    EXPECT_TRUE(audio->IsSoundPlaying(loop));
    Game().StopTrainSound();
}

// A voice that is missing takes no tap away: the next tap at the station is answered.
TEST_P(ReadingTrainHeard, AMissingTapVoiceLeavesTheNextTapsAnswered) {
    ToSecondLevel([&] { return CraneWaits(); });
    auto audio = Game().Parts().Audio;
    auto source = audio->clipSource;
    // The level's first word and its ending have no voice.
    const auto word = Game().CurrentLevelData()->LeveWords.front();
    const engine::EnumKey missingWord(word), missingEnding(reading_train::SpellWord(word).Part);
    audio->clipSource = [source, missingWord, missingEnding](engine::EnumKey key, bool localized,
                                                             services::localization::Language language) {
        if (key == missingWord || key == missingEnding) return engine::Ref<engine::AudioClip>();
        return source(key, localized, language);
    };
    auto move = ReadingTrainPlayer::NextMove(Game());
    ASSERT_TRUE(move);
    Drag(move->From, move->To);
    ASSERT_TRUE(RunUntil([&] { return LetterWaits(); }, 20));
    Tap(Waypoint().CurrentCarriage()->GetTransform().Position());
    EXPECT_FALSE(Waypoint().IsTapVoicePlaying());
    Tap(Waypoint().LetterToPlace()->LetterTransform().Position());
    EXPECT_TRUE(Waypoint().IsTapVoicePlaying());
    errors.clear();

    BuildTheWords();
    ASSERT_TRUE(RunUntil([&] { return CarriagesWait(); }, 20));
    ASSERT_EQ(TheTrain().FirstCarriage().CurrentReadingTrainWord, word);
    Tap(TheTrain().FirstCarriage().GetTransform().Position());
    EXPECT_FALSE(Final().IsTapVoicePlaying());
    Tap(TheTrain().Carriages().back()->GetTransform().Position());
    EXPECT_TRUE(Final().IsTapVoicePlaying());
}

// A carriage let go in the wrong place flies home when another is picked meanwhile, with the answer
// to a wrong move; its flight's end leaves the carriage being dragged current, and that one's drop
// in its gap is taken.
TEST_P(ReadingTrainStations, ACarriagePickedWhileAnotherFliesBackIsStillTaken) {
    ToSecondLevel([&] { return CraneWaits(); });
    BuildTheWords();
    ASSERT_TRUE(RunUntil([&] { return CarriagesWait(); }, 20));
    auto carriages = TheTrain().Carriages();
    ASSERT_GE(carriages.size(), 2u);
    engine::Handle<CarriageBehaviour> wrong(carriages[0]);
    engine::Handle<CarriageBehaviour> right(carriages[1]);
    const glm::vec3 home = wrong->GetTransform().Position();
    foundation::FrameTaskExtensions::Run(touches->DragAsync(home, home + glm::vec3(0, 5, 0), 0.6f));
    ASSERT_TRUE(RunUntil([&] { return !touches->Pending(); }, 2));
    // A second after its release the wrong one flies home for a quarter of a second; the other is
    // taken up meanwhile.
    Frames(62);
    foundation::FrameTaskExtensions::Run(touches->DragAsync(right->GetTransform().Position(), GapOf(*right), 1.2f));
    ASSERT_TRUE(RunUntil([&] { return !touches->Pending(); }, 3));
    Frames(30);
    EXPECT_EQ(Final().PlacedCount(), 1u);
    EXPECT_EQ(right->Owner().Parent(), &Final()
                                            .ActiveHolders()[static_cast<size_t>(reading_train::HolderIndexFor(
                                                Final().CurrentLevel()->FinalPhrase, right->CurrentReadingTrainWord))]
                                            ->Owner());
    EXPECT_LT(glm::distance(wrong->GetTransform().Position(), home), 0.01f);
    EXPECT_EQ(Final().CurrentCarriage(), nullptr);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The sentence's picture is held only from its final station on: read once the words are built,
// shown under the sentence, and let go with the level, as the next level's train is loaded.
TEST_P(ReadingTrainStations, TheSentencesPictureIsHeldFromItsFinalStationUntilTheLevelEnds) {
    ToSecondLevel([&] { return CraneWaits(); });
    BuildTheWords();
    ASSERT_TRUE(RunUntil([&] { return CarriagesWait(); }, 20));
    const reading_train::LevelData* level = Final().CurrentLevel();
    ASSERT_TRUE(level && level->Illustration);
    EXPECT_FALSE(level->Illustration.IsLoaded()) << "held before it is shown";
    auto* picture = Final().Owner().Find("Picture");
    ASSERT_TRUE(picture);
    auto* shown = picture->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(shown);
    int busy = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (picture->ActiveInHierarchy()) return true;
            if (busy-- > 0 || touches->Pending()) return false;
            if (auto move = ReadingTrainPlayer::NextMove(Game())) {
                foundation::FrameTaskExtensions::Run(touches->DragAsync(move->From, move->To, 0.6f));
                busy = 60;
            }
            return false;
        },
        60));
    ASSERT_TRUE(level->Illustration.IsLoaded());
    EXPECT_EQ(shown->sprite.Raw(), level->Illustration.Shared().get());
    ASSERT_TRUE(RunUntil([&] { return Final().CurrentLevel() != level || !Final().Owner().ActiveSelf(); }, 60));
    EXPECT_FALSE(level->Illustration.IsLoaded()) << "kept after its level";
    EXPECT_FALSE(shown->sprite);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The final station's hint that only points (a later level of the visit) leaves no carriage let
// go behind it: the next carriage picked is no mistake.
TEST_P(ReadingTrainStations, AfterTheHintThatOnlyPointsTheNextPickIsNoMistake) {
    ToSecondLevel([&] { return CraneWaits(); });
    BuildTheWords();
    ASSERT_TRUE(RunUntil([&] { return CarriagesWait(); }, 20));
    auto carriages = TheTrain().Carriages();
    ASSERT_GE(carriages.size(), 2u);
    auto* other = carriages[1];
    int noFrames = 0;
    Drag(other->GetTransform().Position(), GapOf(*other));
    RunUntil(CountingNo(noFrames), 2);
    EXPECT_EQ(noFrames, 0);
    EXPECT_EQ(Final().PlacedCount(), 1u);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The first launch with no tutorial at the final station: the carriage whose letter the first
// tutorial placed is picked up by the child like the others.
class ReadingTrainWithoutSentenceTutorial : public ReadingTrainStations {};

TEST_P(ReadingTrainWithoutSentenceTutorial, TheTutorialsCarriageIsPickedAtTheFinalStation) {
    Open(DifficultyType::Easy);
    // The child watches the tutorial place the first letter.
    ASSERT_TRUE(RunUntil([&] { return Waypoint().IsLetterPlaced(); }, 60));
    Play(1);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

GameUnderTest ReadingTrainWithoutTheSentenceTutorial() {
    auto game = reading_train::testing::ReadingTrain();
    for (auto& entry : game.Helpers->GameHelpers)
        std::erase_if(entry.Helpers,
                      [](const HelperSettings& hint) { return hint.Id == ReadingTrainGame::FinalTutorialHint.View(); });
    return game;
}

// On the way to the final station a tap on the speed control's rabbit shows the hand sliding the
// handle towards it; a slide by the child takes the hand away.
TEST_P(ReadingTrainStations, ATapOnTheRabbitShowsHowTheSpeedControlSlides) {
    ToSecondLevel([&] { return CraneWaits(); });
    auto& control = Game().SpeedControl();
    BuildTheWords([&] { return control.IsShown(); });
    ASSERT_TRUE(control.IsShown());
    Frames(40);
    auto* rabbit = control.Owner().Find("Fast");
    ASSERT_TRUE(rabbit);
    EXPECT_FALSE(control.IsHelpShown());
    foundation::FrameTaskExtensions::Run(
        touches->TapButtonAsync(engine::Handle<engine::Button>(rabbit->GetComponent<engine::Button>())));
    Frames(GameTouches::TapFrames + 2);
    EXPECT_TRUE(control.IsHelpShown());
    control.Slider().SetValue(0.8f);
    EXPECT_FALSE(control.IsHelpShown());
    EXPECT_EQ(errors, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(ReadingTrain, ReadingTrainStations, ::testing::Values(reading_train::testing::ReadingTrain()));
INSTANTIATE_TEST_SUITE_P(ReadingTrain, ReadingTrainHeard, ::testing::Values(ReadingTrainWithSound()));
INSTANTIATE_TEST_SUITE_P(ReadingTrain, ReadingTrainWithoutSentenceTutorial,
                         ::testing::Values(ReadingTrainWithoutTheSentenceTutorial()));

}  // namespace
}  // namespace games::testing
