// Flying letters played through the framework's playthrough, with the game's own entry of the
// game tables: won by touch at each difficulty from the first-launch tutorial on, and left at
// random moments; then the game's own moments: the tutorial's flights, a lost flight flown again
// in the same place, the locations taking turns, the hands of both parts, a later launch at Hard
// won in every location, and leaving mid-hurt.

#include "core/scene_tools/scene_content.hpp"
#include "engine/content/content_assets.hpp"
#include "engine/content/content_pack.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/storage/player_prefs_property.hpp"
#include "games/elements/effects/module.hpp"
#include "games/elements/layout/module.hpp"
#include "games/flying_letters/flying_letters_game.hpp"
#include "games/flying_letters/flying_letters_player.hpp"
#include "games/flying_letters/flying_letters_scene.hpp"
#include "games/flying_letters/module.hpp"
#include "games/framework/learning/symbols_audio.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"

#include <algorithm>
#include <map>
#include <string>

namespace games::flying_letters::testing {
namespace {

auto* const Content = games::testing::GameTestContent::AddForGame(
    PELLO_CONTENT_DIR, {&effects::RegisterTypes, &layout::RegisterTypes, &RegisterTypes},
    &FlyingLettersScene::ClipSource,
    {&engine::TableOfEnum<RoruduRireAudioEnum>(), &engine::TableOfEnum<PoopSpellingWord>(),
     &engine::TableOfEnum<LetterAudioEnum>(), &engine::TableOfEnum<LettersAlternative>()});

}  // namespace

static games::testing::GameUnderTest FlyingLetters() {
    auto game = games::testing::UnderTestFromPack(&Register, GameType::RoruduRire, PELLO_CONTENT_DIR);
    // A level spells its word: a chip into the slot of each of its letters.
    game.TasksGiven = [](Game& game) {
        const auto* word = dynamic_cast<RoruduRireGame&>(game).CurrentWord();
        return word ? static_cast<int>(word->Letters().size()) : 0;
    };
    game.TasksDone = [](Game& game) {
        auto* placer = dynamic_cast<RoruduRireGame&>(game).Spelling().Placer();
        return placer ? placer->IndexToPlace() : 0;
    };
    return game;
}

namespace {

using games::testing::GamePlaythroughTest;
using games::testing::GameWrongMovesTest;
INSTANTIATE_TEST_SUITE_P(FlyingLetters, GamePlaythroughTest, ::testing::Values(FlyingLetters()));
INSTANTIATE_TEST_SUITE_P(FlyingLetters, GameWrongMovesTest, ::testing::Values(FlyingLetters()));

// Every word of the levels has its data, every letter of it a glyph, and every difficulty a flight.
TEST(FlyingLettersContent, EveryLevelHasItsWordLettersAndEveryDifficultyAFlight) {
    auto words = Content->Asset<PoopWordsDataStorage>("flying_letters_words");
    auto letters = Content->Asset<LettersDataStorage>("flying_letters_letters");
    auto flights = Content->Asset<DifficultySettingsStorage>("flying_letters_difficulty");
    ASSERT_TRUE(words && letters && flights);
    auto game = FlyingLetters();
    for (const auto& level : game.Data->LevelsData()) {
        const auto& word = words->GetWordData(level->Id());
        EXPECT_TRUE(word.Sprite) << level->Id();
        for (char letter : word.Letters())
            EXPECT_NO_THROW(letters->GetLetterData(std::string(1, letter), Language::English));
    }
    EXPECT_EQ(game.Data->LevelsData().size(), 20u);
    for (DifficultyType difficulty : game.Data->AvailableDifficulties())
        EXPECT_GT(flights->GetDifficultySettings(difficulty).HeartsCount, 0) << engine::EnumName(difficulty);
}

}  // namespace
}  // namespace games::flying_letters::testing

namespace games::testing {
namespace {

using flying_letters::FlappyGamePart;
using flying_letters::FlyingLettersPlayer;
using flying_letters::LocationType;
using flying_letters::RoruduRireGame;
using flying_letters::SpellingGamePart;

struct Rates {
    int completed = 0;
    int mistakes = 0;
};

void Count(RoruduRireGame& game, const std::shared_ptr<Rates>& rates) {
    game.RatePointReached().Add([rates](RateType rate) {
        if (rate == RateType::CompleteLevel) ++rates->completed;
        if (rate == RateType::DoMistake) ++rates->mistakes;
    });
}

// The first flight ever: the button takes no tap while the flyer flies up by itself five times;
// then the child has it, and the first hint waits five seconds.
TEST_P(GamePlaythroughTest, FlyingLettersTutorialFliesUpFiveTimesBeforeTheChildTakesOver) {
    Open(DifficultyType::Easy);
    auto& game = CurrentGameAs<RoruduRireGame>();
    auto& flight = game.Flight();
    EXPECT_EQ(game.CurrentLocationType(), LocationType::Spring) << "the first flight ever is in the first location";
    EXPECT_EQ(game.LevelId(), engine::EnumName(game.CurrentWord()->Word) + "_Spring");
    ASSERT_TRUE(RunUntil([&] { return flight.IsInTutorial(); }, 40));
    int ups = 0;
    float lastVelocity = 0;
    bool tappable = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            float velocity = flight.Flyer().Body().Velocity().y;
            if (velocity > lastVelocity + 1) ++ups;
            lastVelocity = velocity;
            if (flight.IsInTutorial() && ups < 5 && flight.FlyUpButton().Interactable()) tappable = true;
            return !flight.IsInTutorial();
        },
        30));
    EXPECT_EQ(ups, 5);
    EXPECT_FALSE(tappable);
    EXPECT_TRUE(flight.IsGathering());
    EXPECT_EQ(flight.VoiceHelperFrequency(), FlappyGamePart::FirsGameVoiceHelperFrequency);
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The last heart lost: the fall, one mistake, and the flight flown again in the same location
// with the same word and a full set of hearts; the saved location moves on only with a won level.
TEST_P(GamePlaythroughTest, FlyingLettersALostFlightIsFlownAgainInTheSamePlace) {
    Open(DifficultyType::Hard);
    auto& game = CurrentGameAs<RoruduRireGame>();
    auto& flight = game.Flight();
    auto rates = std::make_shared<Rates>();
    Count(game, rates);
    std::string levelId = game.LevelId();
    ASSERT_TRUE(RunUntil([&] { return flight.IsGathering() && !flight.IsInTutorial(); }, 60));
    int hearts = flight.Lives();
    // Obstacles are moved onto the flyer until no heart is left.
    ASSERT_TRUE(RunUntil(
        [&] {
            for (auto* obstacle : flight.Interactables()->ActiveObstacles())
                if (flight.Flyer().IsMoving()) {
                    obstacle->GetTransform().SetPosition(flight.Flyer().GetTransform().Position());
                    break;
                }
            return flight.Lives() == 0;
        },
        60));
    EXPECT_TRUE(RunUntil([&] { return flight.IsDeathScreenShown(); }, 10));
    ASSERT_TRUE(
        RunUntil([&] { return rates->mistakes == 1 && flight.IsFlightRunning() && flight.Lives() == hearts; }, 20));
    EXPECT_EQ(game.LevelId(), levelId);
    EXPECT_EQ(game.CurrentLocationType(), LocationType::Spring);
    EXPECT_EQ(game.SavedLocation(), LocationType::None);
    EXPECT_FALSE(flight.IsDeathScreenShown());
    Play(1);
    EXPECT_EQ(rates->completed, 1);
    EXPECT_EQ(CurrentGameAs<RoruduRireGame>().SavedLocation(), LocationType::Spring);
    ASSERT_TRUE(RunUntil([&] { return CurrentGame() && CurrentGame()->IsLevelStarted(); }, 20));
    EXPECT_EQ(CurrentGameAs<RoruduRireGame>().CurrentLocationType(), LocationType::Space) << "the next level flies on";
    // Spring's own scenery went under the cover, and space's was made there.
    auto& pack = core::scene_tools::SceneContent::Pack();
    for (const char* spring : {"flying_letters_ground_spring", "flying_letters_spring_far", "flying_letters_tulip"})
        EXPECT_FALSE(pack.KeepsPicture(spring)) << spring;
    EXPECT_TRUE(pack.KeepsPicture("flying_letters_ground_space"));
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The spelling's hand is offered for every word while its chips can be placed, and never while
// the finished word is spelled: the second word's idle child is shown the next chip too.
TEST_P(GamePlaythroughTest, FlyingLettersTheSpellingHandServesEveryWordAndNoneAfterItsEnd) {
    Open(DifficultyType::Easy);
    auto player = engine::New<FlyingLettersPlayer>();
    for (int word = 0; word < 2; ++word) {
        SCOPED_TRACE(word);
        auto& game = CurrentGameAs<RoruduRireGame>();
        auto& spelling = game.Spelling();
        // The player flies and spells until the word's chips can be placed, then stands back.
        bool ready = false;
        {
            engine::TaskScope::Enter inGame(&CurrentGame()->Tasks());
            auto task = player->WinLevelAsync(touches, sceneSystem->CurrentGame());
            ready = RunUntil([&] { return spelling.Placer() && spelling.Placer()->Enabled(); }, 240);
            task.Cancel();
        }
        ASSERT_TRUE(ready);
        EXPECT_TRUE(RunUntil([&] { return game.Hints().IsShowing(SpellingGamePart::SpellHint); }, 11))
            << "an idle child is shown the next chip";
        int shownWhileEnding = 0;
        int before = counters->completedLevels;
        {
            engine::TaskScope::Enter inGame(&CurrentGame()->Tasks());
            auto task = player->WinLevelAsync(touches, sceneSystem->CurrentGame());
            ASSERT_TRUE(RunUntil(
                [&] {
                    if (spelling.IsEnding() && game.Hints().IsShowing(SpellingGamePart::SpellHint)) ++shownWhileEnding;
                    return counters->completedLevels > before;
                },
                120));
        }
        ASSERT_TRUE(RunUntil([&] { return !game.IsCompleting() && game.Flight().IsFlightRunning(); }, 30));
        EXPECT_EQ(shownWhileEnding, 0);
    }
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Every letter and obstacle of a flight is placed above the fly-up button, where the child sees
// it come: none passes under the button, on the first flight nor on the next one, which starts
// with the button shrunk away by the last flight's end.
TEST_P(GamePlaythroughTest, FlyingLettersNoLetterPassesUnderTheFlyUpButton) {
    Open(DifficultyType::Easy);
    auto player = engine::New<FlyingLettersPlayer>();
    float firstTop = 0;
    for (int level = 0; level < 2; ++level) {
        SCOPED_TRACE(level);
        auto& flight = CurrentGameAs<RoruduRireGame>().Flight();
        ASSERT_TRUE(RunUntil([&] { return flight.IsGathering() && !flight.IsInTutorial(); }, 60));
        if (level == 0) firstTop = flight.FlyUpButtonTop();
        EXPECT_NEAR(flight.FlyUpButtonTop(), firstTop, 0.01f) << "the button stands where it stood";
        auto corners = flight.FlyUpButton().Owner().GetComponent<engine::RectTransform>()->WorldCorners();
        const float buttonTop = std::max({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
        const float lowest = flight.FlyUpButtonTop() + FlappyGamePart::FlyUpButtonClearance;
        int seen = 0;
        RunUntil(
            [&] {
                for (auto* letter : flight.Interactables()->ActiveLetters()) {
                    ++seen;
                    EXPECT_GE(letter->GetTransform().Position().y, lowest - 0.01f);
                    EXPECT_GT(touches->ToScreen(letter->GetTransform().Position()).y, buttonTop);
                }
                for (auto* obstacle : flight.Interactables()->ActiveObstacles())
                    EXPECT_GE(obstacle->GetTransform().Position().y, lowest - 0.01f);
                return HasFailure();
            },
            20);
        EXPECT_GT(seen, 0);
        if (level == 1 || HasFailure()) break;
        const int before = counters->completedLevels;
        engine::TaskScope::Enter inGame(&CurrentGame()->Tasks());
        auto task = player->WinLevelAsync(touches, sceneSystem->CurrentGame());
        ASSERT_TRUE(RunUntil([&] { return counters->completedLevels > before; }, 240));
        auto& game = CurrentGameAs<RoruduRireGame>();
        ASSERT_TRUE(RunUntil([&] { return !game.IsCompleting() && game.Flight().IsFlightRunning(); }, 30));
    }
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The flyer and the letters and obstacles it flies among are each a fingertip across on the
// screen (90 px at 1280x720) at every difficulty, as they move: a child follows them with a
// finger and points at them.
TEST_P(GamePlaythroughTest, FlyingLettersPiecesOfAFlightAreAFingertipAcrossAtEachDifficulty) {
    constexpr float Fingertip = 90;
    auto player = engine::New<FlyingLettersPlayer>();
    for (DifficultyType difficulty : {DifficultyType::Easy, DifficultyType::Medium, DifficultyType::Hard}) {
        SCOPED_TRACE(engine::EnumName(difficulty));
        Open(difficulty);
        auto& flight = CurrentGameAs<RoruduRireGame>().Flight();
        std::map<std::string, float> narrowest;
        auto measure = [&](const engine::SceneObject& piece) {
            engine::WorldShape shape = piece.GetComponent<engine::Collider>()->ComputeWorldShape();
            glm::vec2 low{INFINITY}, high{-INFINITY};
            if (shape.isCircle) {
                low = shape.centre - glm::vec2(shape.radius);
                high = shape.centre + glm::vec2(shape.radius);
            }
            for (const auto& part : shape.convexParts)
                for (glm::vec2 point : part) {
                    low = glm::min(low, point);
                    high = glm::max(high, point);
                }
            const glm::vec2 size = glm::abs(touches->ToScreen({high, 0}) - touches->ToScreen({low, 0}));
            std::string name = piece.Name().substr(0, piece.Name().find(' '));
            auto [at, fresh] = narrowest.try_emplace(name, size.x);
            at->second = std::min({at->second, size.x, size.y});
        };
        {
            engine::TaskScope::Enter inGame(&CurrentGame()->Tasks());
            auto task = player->WinLevelAsync(touches, sceneSystem->CurrentGame());
            ASSERT_TRUE(RunUntil([&] { return flight.IsGathering(); }, 60));
            RunUntil(
                [&] {
                    if (!flight.IsGathering()) return true;
                    for (auto* letter : flight.Interactables()->ActiveLetters()) measure(letter->Owner());
                    for (auto* obstacle : flight.Interactables()->ActiveObstacles()) measure(obstacle->Owner());
                    measure(flight.Flyer().Owner());
                    return false;
                },
                15);
            task.Cancel();
        }
        EXPECT_GE(narrowest.size(), 3u) << "the flyer, letters and obstacles were all seen";
        for (const auto& [name, across] : narrowest) EXPECT_GE(across, Fingertip) << name;
        Leave();
    }
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// A later launch at Hard, past the tutorials of both parts, from each location the last launch
// may have flown last: the player wins a level in every location in turn, with its own random
// draws of letters and obstacles.
TEST_P(GamePlaythroughTest, FlyingLettersALaterLaunchAtHardIsWonInEveryLocation) {
    for (uint64_t seed : {7u, 113u}) {
        for (LocationType saved :
             {LocationType::None, LocationType::Spring, LocationType::Space, LocationType::SweetWorld}) {
            SCOPED_TRACE(engine::EnumName(saved));
            SCOPED_TRACE(seed);
            foundation::RandomSeeds::Seed(seed);
            foundation::PlayerPrefsBool("RoruduRireGameFirstLaunch", true).SetValue(false);
            foundation::PlayerPrefsBool(FlappyGamePart::FirstLaunchKey, true).SetValue(false);
            foundation::PlayerPrefsBool(SpellingGamePart::FirstLaunchKey, true).SetValue(false);
            foundation::PlayerPrefsString(RoruduRireGame::LocationKey, engine::EnumName(LocationType::None))
                .SetValue(engine::EnumName(saved));
            Open(DifficultyType::Hard);
            EXPECT_FALSE(CurrentGame()->IsFirstLaunch());
            EXPECT_FALSE(CurrentGameAs<RoruduRireGame>().Flight().IsInTutorial());
            Play(3);
            Leave();
            if (HasFailure()) break;
        }
    }
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Leaving while the flyer is hurt ends the hurt with the game: nothing of it runs on.
TEST_P(GamePlaythroughTest, FlyingLettersLeavingWhileHurtEndsTheHurtWithTheGame) {
    Open(DifficultyType::Medium);
    auto& flight = CurrentGameAs<RoruduRireGame>().Flight();
    ASSERT_TRUE(RunUntil([&] { return flight.IsGathering() && !flight.IsInTutorial(); }, 60));
    ASSERT_TRUE(RunUntil(
        [&] {
            for (auto* obstacle : flight.Interactables()->ActiveObstacles()) {
                obstacle->GetTransform().SetPosition(flight.Flyer().GetTransform().Position());
                break;
            }
            return !flight.Flyer().IsMoving();
        },
        30));
    Leave();
    Frames(240);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

}  // namespace
}  // namespace games::testing
