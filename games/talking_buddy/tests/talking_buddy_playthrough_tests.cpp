// The talking buddy played through the framework's playthrough with the game's own entry of the
// game tables, then its calls as shipped, the child's answers heard through a recognizer of the
// test's, the hang-up, and the fun buttons.

#include "engine/content/content_assets.hpp"
#include "engine/ui/button.hpp"
#include "games/elements/effects/module.hpp"
#include "games/elements/fun/module.hpp"
#include "games/framework/analytics/game_analytics_keys.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"
#include "games/talking_buddy/call_script.hpp"
#include "games/talking_buddy/module.hpp"
#include "games/talking_buddy/talking_buddy_actions.hpp"
#include "games/talking_buddy/talking_buddy_game.hpp"
#include "games/talking_buddy/talking_buddy_player.hpp"
#include "games/talking_buddy/talking_buddy_scene.hpp"
#include "services/web/testing/fixed_connection.hpp"

#include <set>

namespace games::talking_buddy::testing {
namespace {

auto* const Content = games::testing::GameTestContent::AddForGame(
    PELLO_CONTENT_DIR, {&fun::RegisterTypes, &effects::RegisterTypes, &RegisterTypes}, &TalkingBuddyScene::ClipSource,
    {&engine::TableOfEnum<TalkingBuddyAudioEnum>()});

}  // namespace

static games::testing::GameUnderTest TalkingBuddy() {
    auto game = games::testing::UnderTestFromPack(&Register, GameType::TalkingBuddy, PELLO_CONTENT_DIR);
    // A level is the one call its data names, every step of its script played.
    game.TasksGiven = [](Game& game) {
        return dynamic_cast<TalkingBuddyGame&>(game).Part().ScenarioController().StepsCount();
    };
    game.TasksDone = [](Game& game) {
        return dynamic_cast<TalkingBuddyGame&>(game).Part().ScenarioController().StepsStarted();
    };
    return game;
}

namespace {

using games::testing::GamePlaythroughTest;
INSTANTIATE_TEST_SUITE_P(TalkingBuddy, GamePlaythroughTest, ::testing::Values(TalkingBuddy()));
using games::testing::GameWrongMovesTest;
INSTANTIATE_TEST_SUITE_P(TalkingBuddy, GameWrongMovesTest, ::testing::Values(TalkingBuddy()));

TEST(TalkingBuddyContent, EveryLevelHasItsCallAndAnUnknownOneIsRefused) {
    auto levels = Content->Asset<LevelsDataStorage>("talking_buddy_levels");
    ASSERT_TRUE(levels);
    auto game = TalkingBuddy();
    ASSERT_EQ(game.Data->LevelsData().size(), 3u);
    for (const auto& level : game.Data->LevelsData()) EXPECT_NO_THROW(levels->GetScenarioGameObject(level->Id()));
    try {
        levels->GetScenarioGameObject("beach_call");
        FAIL() << "an unknown call was found";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Scenario with id beach_call not found");
    }
}

}  // namespace
}  // namespace games::talking_buddy::testing

namespace games::testing {
namespace {

using talking_buddy::BubbleFunItem;
using talking_buddy::TalkingBuddyGame;
using talking_buddy::TalkingBuddyPlayer;

// A recognizer that hears `spoken` whenever it listens.
class Hearing final : public ISpeechRecognitionService {
public:
    std::string spoken = "pineapple";
    int starts = 0;
    PermissionStatus SpeechRecognitionPermission() const override { return PermissionStatus::Authorized; }
    PermissionStatus MicrophonePermission() const override { return PermissionStatus::Authorized; }
    void Initialize() override {}
    void SetPartialResults(bool) override {}
    void SetRecordingBufferSize(int) override {}
    void Start() override {
        ++starts;
        _started.Raise();
        _result.Raise(spoken.substr(0, 3));
        _result.Raise(spoken);
    }
    void Stop() override { _stopped.Raise(); }
    void Dispose() override {}
    engine::Event<>& Started() override { return _started; }
    engine::Event<std::string>& ErrorReceived() override { return _error; }
    engine::Event<std::string>& ResultReceived() override { return _result; }
    engine::Event<>& Stopped() override { return _stopped; }

private:
    engine::Event<> _started, _stopped;
    engine::Event<std::string> _error, _result;
};

struct CountingVibration final : IVibration {
    int interactions = 0, errors = 0;
    void VibrateInteraction() override { ++interactions; }
    void VibrateError() override { ++errors; }
    void Stop() override {}
};

class TalkingBuddyCall : public GamePlaythroughTest {
protected:
    // The scene is given this test's recognizer, connection and vibration.
    void Give() {
        auto game = GetParam();
        game.Settings.Services.SpeechRecognition = speech;
        game.Settings.Services.ConnectionChecker = connection;
        game.Settings.Services.Vibration = vibration;
        sceneSystem = std::make_shared<TemplateSceneSystem>(game, touches);
        loader = engine::New<SceneGameLoader>(sceneSystem);
    }
    TalkingBuddyGame& Buddy() { return CurrentGameAs<TalkingBuddyGame>(); }
    const AnalyticsParameters* Last(const char* name) const {
        const AnalyticsParameters* found = nullptr;
        for (const auto& event : sender->events)
            if (event.name == name) found = &event.parameters;
        return found;
    }
    void WaitForTheCall() {
        ASSERT_TRUE(RunUntil([&] { return Buddy().Part().IsCallRunning(); }, 10)) << "the call did not start";
    }
    engine::Task<> Tap(engine::Button& button) {
        return touches->TapScreenAsync(GameTouches::ScreenCentreOf(button, ScreenSize));
    }

    std::shared_ptr<Hearing> speech = std::make_shared<Hearing>();
    engine::Ref<services::web::testing::FixedConnection> connection =
        engine::New<services::web::testing::FixedConnection>(true);
    std::shared_ptr<CountingVibration> vibration = std::make_shared<CountingVibration>();
};

// Every answer counts, whatever it is: the same phrase said at every turn of a call is recorded
// once, reported when the call ends; offline the game does not listen and the call still ends.
TEST_P(TalkingBuddyCall, HearsTheChildsAnswersAndReportsEachPhraseOnce) {
    for (bool online : {true, false}) {
        SCOPED_TRACE(online ? "online" : "offline");
        connection->reachable = online;
        speech = std::make_shared<Hearing>();
        sender->events.clear();
        Give();
        Open(DifficultyType::Easy);
        Play(1);
        EXPECT_EQ(speech->starts > 1, online);
        const auto* ended = Last(GameAnalyticsKeys::LevelEndedKey);
        ASSERT_NE(ended, nullptr);
        ASSERT_NE(ended->Find("recognized_speech"), nullptr);
        EXPECT_EQ(std::get<std::string>(*ended->Find("recognized_speech")), online ? "pineapple" : "");
        EXPECT_EQ(std::get<bool>(*ended->Find("speech_state")), online);
        EXPECT_EQ(std::get<std::string>(*ended->Find("language")), "English");
        Leave();
    }
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The hang-up button ends the call as interrupted by the child; the next call starts behind the
// transition, which lets the last call's scene go before the new one is made.
TEST_P(TalkingBuddyCall, HangingUpInterruptsTheCallAndTheNextOneStarts) {
    Give();
    Open(DifficultyType::Easy);
    WaitForTheCall();
    engine::Handle<engine::SceneObject> first = Buddy().Part().CallObject();
    ASSERT_TRUE(first.IsAlive());
    auto tap = Tap(Buddy().Part().CancelButton());
    Frames(4);
    EXPECT_EQ(vibration->errors, 1);
    const AnalyticsParameters* interrupted = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            interrupted = Last(GameAnalyticsKeys::LevelEndedKey);
            return interrupted && interrupted->Find(GameAnalyticsKeys::LevelInterruptReasonKey);
        },
        10))
        << "the call did not hang up";
    EXPECT_EQ(std::get<std::string>(*interrupted->Find(GameAnalyticsKeys::LevelInterruptReasonKey)),
              "NavigationButton");
    EXPECT_EQ(counters->completedLevels, 0);
    WaitForTheCall();
    EXPECT_FALSE(first.IsAlive());
    EXPECT_NE(Buddy().Part().CallObject(), nullptr);
    Play(1);
    EXPECT_EQ(counters->completedLevels, 1);
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The next call is made under the cover of the transition before its level, its first line
// decoded ahead there and taken when the call starts speaking; the place of the last call has gone
// by then, the next one's made.
TEST_P(TalkingBuddyCall, TheNextCallIsMadeUnderTheCoverWithItsFirstLineDecodedAhead) {
    auto pack = talking_buddy::testing::Content->Pack();
    pack->ReleaseUnused();  // the lines the test content warmed are read again
    Give();
    Open(DifficultyType::Easy);
    WaitForTheCall();
    engine::Handle<engine::SceneObject> first = Buddy().Part().CallObject();
    // One call's place at a time: the first call is the juice call, in the kitchen.
    const std::vector<std::string> places{"talking_buddy_kitchen", "talking_buddy_clothes_shop",
                                          "talking_buddy_grocery_shop"};
    auto placesKept = [&] {
        std::vector<std::string> kept;
        for (const auto& place : places)
            if (pack->KeepsPicture(place)) kept.push_back(place);
        return kept;
    };
    ASSERT_EQ(placesKept(), std::vector<std::string>{places.front()});
    // What the next level finds as it starts, before its call does.
    std::string found;
    std::vector<std::string> keptAtStart;
    Buddy().LevelStarted().Add([&] {
        keptAtStart = placesKept();
        auto* call = Buddy().Part().CallObject();
        if (!call || call == first.TryGet()) {
            found = "no call made";
            return;
        }
        for (const auto& step : call->GetComponent<talking_buddy::TalkingBuddyCall>()->Steps())
            if (const auto* talk = dynamic_cast<const talking_buddy::TalkStep*>(step.get())) {
                bool ahead = pack->VoiceDecodesAhead(talk->AudioKey.Name(), "en");
                found = talk->AudioKey.Name() + (ahead ? " decoding ahead" : " not read ahead");
                return;
            }
    });
    Play(1);
    ASSERT_TRUE(RunUntil([&] { return !found.empty(); }, 10)) << "the next level did not start";
    EXPECT_FALSE(first.IsAlive());
    EXPECT_TRUE(found.ends_with(" decoding ahead")) << found;
    const std::string line = found.substr(0, found.find(' '));
    EXPECT_FALSE(pack->VoiceDecodesAhead(line, "en")) << "taken by the call's first words";
    ASSERT_EQ(keptAtStart.size(), 1u) << "the last call's place stayed beside the next, or the next was not made";
    EXPECT_NE(keptAtStart.front(), places.front());
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Each line of a call after the first is read ahead as the sound before it plays (a line, an
// effect), and taken from there as it is said: the frame that says it decodes nothing.
TEST_P(TalkingBuddyCall, EachLineIsReadAheadBeforeItIsSaid) {
    auto pack = talking_buddy::testing::Content->Pack();
    pack->ReleaseUnused();  // the lines the test content warmed are read again
    Give();
    Open(DifficultyType::Easy);
    WaitForTheCall();
    std::vector<std::string> lines;
    for (const auto& step : Buddy().Part().CallObject()->GetComponent<talking_buddy::TalkingBuddyCall>()->Steps())
        if (const auto* talk = dynamic_cast<const talking_buddy::TalkStep*>(step.get()))
            lines.push_back(talk->AudioKey.Name());
    ASSERT_GE(lines.size(), 3u);
    // A line is taken once it was seen decoding ahead and is no longer; the first was read ahead
    // as the call was made.
    std::vector<bool> ahead(lines.size()), taken(lines.size());
    ahead[0] = true;
    auto look = [&] {
        for (size_t i = 0; i < lines.size(); ++i) {
            const bool now = pack->VoiceDecodesAhead(lines[i], "en");
            if (ahead[i] && !now) taken[i] = true;
            ahead[i] = now;
        }
        return !Buddy().Part().IsCallRunning();
    };
    ASSERT_TRUE(RunUntil(look, 120)) << "the call never ended";
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_TRUE(taken[i]) << lines[i] << " was not read ahead";
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The fun buttons: a burst of ten bubbles at most every four seconds, a tapped bubble vibrates
// while one that falls away pops quietly, the hats take turns and then none shows, the hat button
// rests while it pulses, and the butterfly leaves after its third flight.
TEST_P(TalkingBuddyCall, FunButtonsPlayWithBubblesHatsAndTheButterfly) {
    Give();
    Open(DifficultyType::Easy);
    WaitForTheCall();
    auto& part = Buddy().Part();
    auto bubbles = Tap(part.BubblesButton());
    Frames(10);
    auto again = Tap(part.BubblesButton());
    Frames(10);
    ASSERT_NE(part.Bubbles(), nullptr);
    EXPECT_EQ(part.Bubbles()->Bubbles().size(), 10u) << "one burst of the two presses";
    BubbleFunItem* tapped = part.Bubbles()->Bubbles().front();
    const int before = vibration->interactions;
    auto pop = touches->TapAsync(tapped->GetTransform().Position());
    Frames(10);
    EXPECT_EQ(vibration->interactions, before + 1);
    EXPECT_FALSE(tapped->SelfDestroyed());
    ASSERT_TRUE(RunUntil(
        [&] {
            for (auto* bubble : part.Bubbles()->Bubbles())
                if (bubble->SelfDestroyed()) return true;
            return false;
        },
        20))
        << "no bubble fell away";
    EXPECT_EQ(vibration->interactions, before + 1) << "a bubble that falls away pops without vibrating";
    auto falling = [&] {
        size_t count = 0;
        for (auto* bubble : part.Bubbles()->Bubbles()) count += bubble->IsFalling() ? 1 : 0;
        return count;
    };
    RunUntil([] { return false; }, 3.5f);
    const size_t fallingBefore = falling();
    auto later = Tap(part.BubblesButton());
    Frames(10);
    EXPECT_EQ(falling(), fallingBefore + 10) << "a burst after four seconds";

    auto* hats = part.Hats();
    ASSERT_NE(hats, nullptr);
    ASSERT_GE(hats->Hats().size(), 2u);
    std::set<engine::SceneObject*> shown;
    for (size_t press = 0; press <= hats->Hats().size(); ++press) {
        auto hat = Tap(part.HatButton());
        Frames(4);
        EXPECT_FALSE(part.HatButton().IsInteractable()) << "the button pulses";
        ASSERT_TRUE(RunUntil([&] { return part.HatButton().IsInteractable(); }, 1));
        if (press < hats->Hats().size())
            shown.insert(hats->ShownHat());
        else
            EXPECT_EQ(hats->ShownHat(), nullptr);
    }
    EXPECT_EQ(shown.size(), hats->Hats().size());

    auto* butterfly = part.Butterfly();
    ASSERT_NE(butterfly, nullptr);
    auto fly = Tap(part.ButterflyButton());
    Frames(4);
    EXPECT_TRUE(butterfly->OnScene());
    for (int flight = 2; flight <= 3; ++flight) {
        ASSERT_TRUE(RunUntil([&] { return !butterfly->IsFlying(); }, 15)) << "flight " << flight - 1;
        auto tap = touches->TapAsync(butterfly->GetTransform().Position());
        Frames(4);
        EXPECT_EQ(butterfly->FlyCount(), flight);
    }
    ASSERT_TRUE(RunUntil([&] { return !butterfly->IsFlying(); }, 15));
    EXPECT_FALSE(butterfly->OnScene());
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(TalkingBuddy, TalkingBuddyCall, ::testing::Values(talking_buddy::testing::TalkingBuddy()));

}  // namespace
}  // namespace games::testing
