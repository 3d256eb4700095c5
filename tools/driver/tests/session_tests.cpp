#include "app/app_startup.hpp"
#include "core/conditions/conditions_counter_register.hpp"
#include "core/rewards/reward_interfaces.hpp"
#include "engine/container/container.hpp"
#include "engine/content/content_pack.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/data/enum_table.hpp"
#include "engine/runtime/application_events.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/touch_targets.hpp"
#include "games/framework/launch/built_games.hpp"
#include "games/framework/launch/game_launcher_factory.hpp"
#include "integrations/deep_links/deep_link_receiver.hpp"
#include "integrations/quick_actions/local_quick_actions.hpp"
#include "tools/driver/onboarding_walk.hpp"
#include "tools/driver/tests/later_launch.hpp"

#include <gmock/gmock.h>

#include <algorithm>

namespace driver {
namespace {

class SessionTest : public LaterLaunchTest {
protected:
    void SetUp() override {
        LaterLaunchTest::SetUp();
        options.width = 320;
        options.height = 240;
    }
};

constexpr uint64_t TouchSeed = 5;

// Closes what random taps opened over game selection: a lesson, the children's panel, the parental
// gate.
void CloseWhatTapsOpened(Session& session) {
    for (int tries = 0; tries < 6; ++tries) {
        if (Session::InLesson()) {
            session.CloseLessons();
            session.Wait(2);
            continue;
        }
        auto targets = engine::FindTouchTargets(engine::EventSystem::Current());
        auto listed = [&](std::string_view name) {
            return std::ranges::any_of(targets, [&](const engine::TouchTarget& target) {
                return std::string_view(target.path).ends_with(name);
            });
        };
        if (listed("/CloseOverlay"))
            session.TapTarget("CloseOverlay");
        else if (listed("/CloseButton"))
            session.TapTarget("CloseButton");
        else
            return;
        session.Wait(2);
    }
}

TEST_F(SessionTest, AScriptPlaysTheAppAndLeavesItsCountsWhereTheyWere) {
    app::Application application(options, Offscreen(5));
    Session session(application, out);
    // The start-up runs behind the first scene; the counts are taken once the menu stands.
    session.Wait(4);
    // A game's first visit fills the pack's caches; the monkey may open any of them.
    for (const auto& game : games::BuiltGames::All()) {
        std::string name = engine::EnumName(game.Type);
        session.Run(ParseScript("open " + name + "\nleave\nwait 1\n", name), name);
    }
    // The monkey's touches, from one seed: they may tap a game's tile (the counts are compared back
    // in the menu, once a launch it started has arrived), a lesson, or the header's children's
    // panel and gate, closed again as a child closes them.
    auto touch = [&](const std::string& name) {
        engine::Random::SeedShared(TouchSeed);
        session.Run(ParseScript("tap 10 10\ndrag 0 0 300 200 0.3\nmonkey 2\npause\nresume\nstats\n", name), name);
        session.Wait(3);
        if (Session::InGame()) {
            session.Leave();
            session.Wait(4);
        }
        CloseWhatTapsOpened(session);
        ASSERT_TRUE(Session::InGameSelection());
    };
    // Whatever they show for the first time fills caches; the same touches again must leave
    // nothing behind.
    touch("warm");
    auto before = session.SettledStats();
    size_t clipsBefore = application.Content().CachedClipCount();
    size_t picturesBefore = application.Content().KeptPictureCount();
    touch("smoke");
    auto after = session.SettledStats();
    // The pack keeps each sound and picture it has read: their first showing is not a leak.
    auto clipsRead = static_cast<int64_t>(application.Content().CachedClipCount() - clipsBefore);
    auto picturesRead = static_cast<int64_t>(application.Content().KeptPictureCount() - picturesBefore);
    EXPECT_EQ(after.objects - clipsRead - picturesRead, before.objects);
    EXPECT_EQ(after.tasks, before.tasks);
    EXPECT_NE(out.str().find(R"({"stats":{"objects":)"), std::string::npos);
    std::vector<bool> pauses;
    engine::ApplicationEvents::PauseChanged().Add([&](bool paused) { pauses.push_back(paused); });
    session.Run(ParseScript("pause\nresume\n", "pause"), "pause");
    EXPECT_EQ(pauses, (std::vector<bool>{true, false})) << "the app's pause reaches process-wide listeners";
    engine::ApplicationEvents::Reset();
    auto picture = application.Screenshot();
    EXPECT_EQ(picture.Size(), glm::ivec2(320, 240));
    // The welcome scene: grass along the bottom, sky along the top (rows count from the bottom).
    glm::u8vec4 grass = picture.At(5, 5), sky = picture.At(5, picture.Height() - 5);
    EXPECT_GT(grass.g, grass.r);
    EXPECT_GT(grass.g, grass.b);
    EXPECT_GT(sky.b, sky.r);
}

// The menu as a child sees it: its game tiles are targets by name, a tap on one opens the game,
// and `until` waits for the events the app sends, printed as they arrive.
TEST_F(SessionTest, TargetsAreTappedByNameAndUntilWaitsForTheAppsEvents) {
    options.width = 1280;
    options.height = 720;
    app::Application application(options, Offscreen(0));
    Session session(application, out);
    session.Run(ParseScript("until services_initialized\nuntil game_selection_screen\nwait 1\ntargets\n", "menu"),
                "menu");
    EXPECT_NE(out.str().find(R"({"t":)"), std::string::npos);
    EXPECT_NE(out.str().find(R"("event":"services_initialized")"), std::string::npos);

    // The first tile that a tap turns into a game.
    std::string tile;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with(R"({"target":)")) continue;
        auto target = nlohmann::json::parse(line)["target"].get<std::string>();
        if (target.find("Selector") != std::string::npos || target.find("Tile") != std::string::npos) {
            tile = target;
            break;
        }
    }
    ASSERT_FALSE(tile.empty()) << out.str();
    session.Run(ParseScript("tap " + tile + "\nuntil level_started\n", "tile"), "tile");
    EXPECT_TRUE(Session::InGame());
    session.Leave();

    // The network goes and comes back; the app carries on.
    session.Run(ParseScript("offline\nwait 1\nonline\nwait 1\n", "network"), "network");
    EXPECT_THROW(session.Run(ParseScript("tap NoSuchButton\n", "missing"), "missing"), ScriptError);
}

TEST_F(SessionTest, ALinkReachesTheAppOnce) {
    app::Application application(options, Offscreen(0));
    Session session(application, out);
    session.Wait(4);
    std::vector<std::string> received;
    auto id = integrations::DeepLinkReceiver::Received().Add([&](std::string url) { received.push_back(url); });
    session.Run(ParseScript("link pello://open?screen_type=Games\nwait 1\n", "link"), "link");
    integrations::DeepLinkReceiver::Received().Remove(id);
    EXPECT_EQ(received, std::vector<std::string>{"pello://open?screen_type=Games"});
}

TEST_F(SessionTest, AQuickActionPublishedByOneRunOpensTheMenuWhenPickedAndAtTheNextLaunch) {
    constexpr std::string_view Games = "quick_action_games";
    {
        app::Application application(options, Offscreen(0));
        Session session(application, out);
        session.Wait(4);
        auto published = nlohmann::json::parse(integrations::LocalQuickActionsPlatform::GetAllQuickActions());
        ASSERT_EQ(published.size(), 2u);
        EXPECT_EQ(published[0]["id"], Games);
        EXPECT_EQ(published[1]["id"], "quick_action_delete_feedback");
        EXPECT_EQ(published[0]["title"], "Play a game") << "the title is the text of its key";
        session.Run(ParseScript("quick quick_action_games\nwait 2\n", "pick"), "pick");
        EXPECT_EQ(core::conditions::ConditionsCounterRegister::GetCounterPerSession(Games), 1);
        EXPECT_THROW(session.Run(ParseScript("quick never_published\n", "pick"), "pick"), ScriptError);
    }
    options.quickAction = std::string(Games);
    app::Application application(options, Offscreen(0));
    Session session(application, out);
    session.Wait(4);
    EXPECT_EQ(core::conditions::ConditionsCounterRegister::GetCounterHistorically(Games), 2);
}

TEST_F(SessionTest, ACommandTheAppCannotServeFailsWithItsLine) {
    app::Application application(options, Offscreen(0));
    Session session(application, out);
    // A game that is not built (the first game type without a game, while one is left), and leaving
    // or playing while no game runs, each fail with the line.
    std::vector<std::string> scripts{"wait 0.1\nleave\n", "wait 0.1\nplay 1\n", "wait 0.1\nwon 1 win.png\n"};
    for (const auto& member : engine::TableOfEnum<games::GameType>().Members())
        if (auto type = static_cast<games::GameType>(member.value);
            type != games::GameType::None && !games::BuiltGames::Find(type)) {
            scripts.push_back("wait 0.1\nopen " + member.name + "\n");
            break;
        }
    for (const auto& script : scripts) {
        try {
            session.Run(ParseScript(script, "play"), "play");
            ADD_FAILURE() << "accepted: " << script;
        } catch (const ScriptError& error) {
            EXPECT_EQ(std::string(error.what()).rfind("play:2: ", 0), 0u) << error.what();
        }
    }
}

// `won` keeps the picture of a level's win: what shows a moment after the player's last touch,
// not the next level's transition that covers the screen once the level has ended.
TEST_F(SessionTest, WonKeepsThePictureOfTheWinBeforeTheNextLevelCoversIt) {
    app::Application application(options, Offscreen(0));
    Session session(application, out);
    const auto file = std::filesystem::path(::testing::TempDir()) / "won.png";
    std::vector<engine::Image> sheet;
    session.shotTaken = [&](const engine::Image& shot) { sheet.push_back(shot); };
    Run(session,
        fmt::format("until game_selection_screen\nwait 1\nopen MemoryCards\nautoplay\nwon 0.5 {}\n", file.string()),
        "win");
    const size_t ended = out.str().find(R"("event":"level_ended")");
    ASSERT_NE(ended, std::string::npos) << "it returns once the level ended";
    EXPECT_EQ(out.str().find(R"("event":"level_started")", ended), std::string::npos) << "the next level began";
    ASSERT_EQ(sheet.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(file));
    // Memory cards celebrates for longer than half a second after the last pair: the picture is of
    // that, not of the level's last frame, where a game may have moved on (the spaceships' camera
    // ends in the empty sky).
    const engine::Image end = application.Screenshot();
    ASSERT_EQ(end.Size(), sheet.front().Size());
    int changed = 0;
    for (int y = 0; y < end.Height(); y += 4)
        for (int x = 0; x < end.Width(); x += 4)
            if (end.At(x, y) != sheet.front().At(x, y)) ++changed;
    EXPECT_GT(changed, 0) << "the picture is of the level's last frame";
}

TEST_F(SessionTest, ASecondCopyOnTheSameDataFolderRefusesToStart) {
    app::Application first(options, Offscreen(0));
    try {
        app::Application second(options, Offscreen(0));
        FAIL() << "a second copy started";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("cannot use the data folder"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace driver

namespace driver {
namespace {

// One test for each game the build holds.
class BuiltGameTest : public SessionTest, public ::testing::WithParamInterface<std::string> {};

// The game is opened from the menu, won by its player and left by its menu button, through the
// app itself; the second round leaves the counts where the first left them.
TEST_P(BuiltGameTest, OpensWinsALevelAndLeavesThroughTheApp) {
    options.width = 1280;
    options.height = 720;
    app::Application application(options, Offscreen(3));
    Session session(application, out);
    session.Wait(4);
    const std::string& name = GetParam();
    std::string script = "open " + name + "\nplay 1\nleave\n";
    session.Run(ParseScript(script, name), name);
    auto before = session.SettledStats();
    // The pack keeps each sound it has read: the first plays of a line are not a leak; nor is a
    // sticker the won levels earned, which the child keeps.
    auto rewards = application.Startup().Container().Resolve<std::shared_ptr<core::rewards::IRewardSystem>>();
    size_t clipsBefore = application.Content().CachedClipCount();
    size_t stickersBefore = rewards->AllRewards().size();
    session.Run(ParseScript(script, name), name);
    auto after = session.SettledStats();
    auto clipsRead = static_cast<int64_t>(application.Content().CachedClipCount() - clipsBefore);
    auto stickersEarned = static_cast<int64_t>(rewards->AllRewards().size() - stickersBefore);
    EXPECT_EQ(after.objects - clipsRead - stickersEarned, before.objects);
    EXPECT_EQ(after.tasks, before.tasks);
    EXPECT_EQ(after.tweens, before.tweens);
}

INSTANTIATE_TEST_SUITE_P(Every, BuiltGameTest, ::testing::ValuesIn(BuiltGameNames()),
                         [](const auto& info) { return info.param; });

// Between two scenes the pack lets go of what the scene left behind: a game's pictures are read
// when it opens and gone once the menu is back.
TEST_F(SessionTest, AGamesPicturesAreReadWhenItOpensAndLetGoBackInTheMenu) {
    app::Application application(options, Offscreen(4));
    Session session(application, out);
    session.Wait(4);
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        session.Run(ParseScript("open MagicalDrawing\n", "open"), "open");
        EXPECT_TRUE(application.Content().KeepsPicture("magical_drawing_paper"));
        session.Run(ParseScript("leave\nwait 1\n", "leave"), "leave");
        EXPECT_FALSE(application.Content().KeepsPicture("magical_drawing_paper"));
    }
}

// `open GAME DIFFICULTY` starts the game's level at that difficulty, where its controller would
// start a new child at Easy (the reading gallery's follows points, of which there are none yet),
// and its next level is at it too, as for a child who plays at it; a difficulty the game does not
// offer is refused.
TEST_F(SessionTest, OpensAGameAtADifficultyItOffersAndRefusesOneItDoesNot) {
    app::Application application(options, Offscreen(4));
    Session session(application, out);
    session.Wait(4);
    session.Run(ParseScript("open ReadingGallery Hard\n", "open"), "open");
    auto* launcher = games::GameLauncherFactory::CurrentLauncher();
    ASSERT_TRUE(launcher);
    EXPECT_EQ(launcher->DifficultyController()->CurrentDifficulty(), games::DifficultyType::Hard);
    session.Run(ParseScript("play 1\n", "won"), "won");
    EXPECT_EQ(launcher->DifficultyController()->CurrentDifficulty(), games::DifficultyType::Hard)
        << "after the level won";
    session.Run(ParseScript("leave\nwait 1\n", "leave"), "leave");
    try {
        session.Run(ParseScript("open ReadingGallery VeryHard\n", "refused"), "refused");
        ADD_FAILURE() << "opened at a difficulty the game does not offer";
    } catch (const std::exception& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("ReadingGallery offers no VeryHard difficulty"));
    }
    EXPECT_FALSE(Session::InGame());
}

}  // namespace
}  // namespace driver

namespace driver {
namespace {

// A first launch: no questionnaire was finished on this data folder.
class FirstLaunchTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        std::filesystem::remove_all(folder);
        options.width = 1280;
        options.height = 720;
    }
};

// The questionnaire opens in portrait on the first launch, and quitting on any of its pages leaves
// nothing logged as an error; the next launch opens it again.
TEST_F(FirstLaunchTest, TheQuestionnaireOpensInPortraitAndCanBeQuitOnAnyPage) {
    for (int pages = 0; pages < 3; ++pages) {
        SCOPED_TRACE(pages);
        engine::Log::ResetCounts();
        {
            app::Application application(options, Offscreen(0));
            Session session(application, out);
            for (int waited = 0; waited < 40 && OnboardingWalk::CurrentPage().empty(); ++waited) session.Wait(0.5);
            ASSERT_TRUE(OnboardingWalk::IsShown()) << "a first launch opens the questionnaire";
            EXPECT_EQ(application.GetWindow().Size(), glm::ivec2(720, 1280));
            EXPECT_FALSE(Session::InGameSelection());
            auto first = OnboardingWalk::CurrentPage();
            session.PassOnboardingPages(pages);
            if (pages > 0) EXPECT_NE(OnboardingWalk::CurrentPage(), first);
        }
        EXPECT_EQ(engine::Log::ErrorCount(), 0);
    }
}

}  // namespace
}  // namespace driver
