// The layout check over every built game at 4:3, 16:9 and 21:9: from its first-launch tutorial, at
// its win while it is celebrated and on its next level. A game's screen is judged once it has come
// to rest, its pieces and characters where they stay (a panel sliding in, a piece popping up or a
// character walking on is judged where it stops, not wherever the clock happened to leave it).
#include "tools/driver/layout_check.hpp"
#include "tools/driver/tests/later_launch.hpp"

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

INSTANTIATE_TEST_SUITE_P(Every, EveryLayoutTest, ::testing::ValuesIn(BuiltGameNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace driver
