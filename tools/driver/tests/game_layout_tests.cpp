// The layout check over every built game at 4:3, 16:9 and 21:9: from its first-launch tutorial, at
// its win while it is celebrated and on its next level; and at 16:9 at each harder difficulty. A game's screen is
// judged once it has come to rest, its pieces and characters where they stay (a panel sliding in, a piece popping up or
// a character walking on is judged where it stops, not wherever the clock happened to leave it).
#include "tools/driver/layout_check.hpp"
#include "tools/driver/tests/later_launch.hpp"

#include "engine/data/enum_table.hpp"
#include "games/framework/launch/games_launch.hpp"

namespace driver {
namespace {

class EveryLayoutTest : public LaterLaunchTest, public ::testing::WithParamInterface<std::string> {
protected:
    void Judge(Session& session, const std::string& when) {
        auto faults = FindLayoutFaults(engine::EventSystem::Current(), session.CheckOfTheScreen({}, false));
        EXPECT_TRUE(faults.empty()) << when << Describe(faults);
    }
};

TEST_P(EveryLayoutTest, FitsInItsTutorialAtItsWinAndOnItsNextLevelAtEachShape) {
    const std::string& name = GetParam();
    for (glm::ivec2 screen : CheckedShapes) {
        SCOPED_TRACE(fmt::format("{} at {}x{}", name, screen.x, screen.y));
        options.width = screen.x;
        options.height = screen.y;
        // A folder of its own at each shape: the game's first launch, and its tutorial, again.
        LaterLaunchTest::SetUp();
        app::Application application(options, Offscreen(5));
        Session session(application, out);
        Run(session, fmt::format("until game_selection_screen\nwait 1\nopen {}\nwait 2\n", name), "open");
        ASSERT_TRUE(Session::InGame());
        session.WaitUntilStill(Still::DefaultSeconds);
        Judge(session, "in its tutorial");
        // The win is judged where its shot is taken, while it is celebrated.
        Run(session, fmt::format("autoplay\nwon 1.5 {}\n", (folder / "win.png").string()), "win");
        Run(session, "wait 4\n", "next level");
        ASSERT_TRUE(Session::InGame());
        session.WaitUntilStill(Still::DefaultSeconds);
        Judge(session, "on its next level");
    }
}

// Every other difficulty the game offers, at 16:9, as a child who has played up to it finds it
// (its first level won, its first-launch tutorial over): its first level at rest, and its buttons
// again at the player's first touch, when the level takes a child's touches (an opening scene may
// keep them blocked until then; what moves then may stand anywhere, but each button is a
// fingertip apart from the others). A harder level brings more pieces (more letters, more
// columns, more cards) to lay out in the same screen; the win and the next level are as at Easy.
TEST_P(EveryLayoutTest, FitsAtEachOfItsHarderDifficulties) {
    const std::string& name = GetParam();
    options.width = 1280;
    options.height = 720;
    app::Application application(options, Offscreen(5));
    Session session(application, out);
    Run(session, fmt::format("until game_selection_screen\nwait 1\nopen {}\nplay 1\nleave\nwait 1\n", name), "played");
    auto type = engine::TryParseEnum<games::GameType>(name);
    ASSERT_TRUE(type);
    auto data = games::GamesLaunch::Current().Entries().FindGame(*type);
    ASSERT_TRUE(data);
    for (games::DifficultyType difficulty : data->AvailableDifficulties()) {
        if (difficulty == games::DifficultyType::Easy) continue;
        const std::string shown = engine::EnumName(difficulty);
        SCOPED_TRACE(fmt::format("{} at {}", name, shown));
        Run(session, fmt::format("open {} {}\nwait 2\n", name, shown), "open");
        ASSERT_TRUE(Session::InGame());
        session.WaitUntilStill(Still::DefaultSeconds);
        const auto atRest = FindLayoutFaults(engine::EventSystem::Current(), session.CheckOfTheScreen({}, false));
        EXPECT_TRUE(atRest.empty()) << "on its first level at " << shown << Describe(atRest);
        Run(session, "autoplay\n", "autoplay");
        EXPECT_TRUE(session.UntilPlayerTouches(60)) << "its player never touched the level";
        LayoutCheck buttons = session.CheckOfTheScreen({}, false);
        buttons.more.clear();
        auto faults = FindLayoutFaults(engine::EventSystem::Current(), buttons);
        std::erase_if(faults, [](const LayoutFault& fault) { return !fault.ofTargetSizes; });
        EXPECT_TRUE(faults.empty()) << "as its level opens for play at " << shown << Describe(faults);
        Run(session, "leave\nwait 1\n", "leave");
    }
}

INSTANTIATE_TEST_SUITE_P(Every, EveryLayoutTest, ::testing::ValuesIn(BuiltGameNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace driver
