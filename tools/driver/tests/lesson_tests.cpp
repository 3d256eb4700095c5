// The video lessons of game selection, played by touch: a lesson's tile opens it, the lesson plays
// to its end and on into the next showing, and its close button brings back the menu as the child
// left it.
#include "tools/driver/tests/later_launch.hpp"

namespace driver {
namespace {

constexpr std::string_view DogLesson =
    "Screens/GameSelectionScreen/Scenery/List/Viewport/Content/CategoryRow/Scroll/Viewport/Selectors/"
    "GameSelector_pixtale_dog/Content";
constexpr std::string_view CloseButton = "PixtaleLesson/PixtaleLessonLook/Video/Close";

class LessonSessionTest : public LaterLaunchTest {
protected:
    void SetUp() override {
        LaterLaunchTest::SetUp();
        // 4:3: the first row is wider than the screen and scrolls sideways.
        options.width = 960;
        options.height = 720;
    }
};

TEST_F(LessonSessionTest, ALessonTileOpensItsLessonWhichPlaysToItsEndAndClosesBackToTheMenuAsItWas) {
    app::Application application(options, Offscreen(3));
    Session session(application, out);
    session.Run(ParseScript("until services_initialized\nuntil game_selection_screen\nwait 1\n", "menu"), "menu");
    ASSERT_TRUE(Touchable(DogLesson)) << out.str();
    // The child flings the first row along before choosing a lesson.
    session.Run(ParseScript("drag 800 200 300 200 0.3\nwait 4\n", "fling"), "fling");
    auto scrolled = ScrollPositions();
    ASSERT_GE(scrolled.size(), 2u);
    ASSERT_GT(scrolled[1].x, 0.05f) << "the first row moved";

    session.Run(ParseScript("tap " + std::string(DogLesson) +
                                "\nuntil game_started game_name=pixtale_dog\nuntil level_ended completed=true\n"
                                "until level_started\n",
                            "lesson"),
                "lesson");
    EXPECT_TRUE(Session::InMenu()) << "the lesson plays above the menu";
    EXPECT_FALSE(Touchable(DogLesson)) << "the menu cannot be touched through the lesson";

    // Its second showing reaches the clip; the child goes home from there.
    for (int i = 0; i < 60 && !Touchable(CloseButton); ++i) session.Wait(0.5);
    ASSERT_TRUE(Touchable(CloseButton));
    session.Run(ParseScript("tap " + std::string(CloseButton) + "\nuntil game_played\nwait 1\n", "close"), "close");
    auto targets = Targets();
    EXPECT_TRUE(std::none_of(targets.begin(), targets.end(),
                             [](const std::string& path) { return path.starts_with("PixtaleLesson"); }));
    EXPECT_TRUE(Touchable(DogLesson));
    auto back = ScrollPositions();
    ASSERT_EQ(back.size(), scrolled.size());
    for (size_t i = 0; i < back.size(); ++i) {
        EXPECT_NEAR(back[i].x, scrolled[i].x, 1e-3) << "scroll " << i;
        EXPECT_NEAR(back[i].y, scrolled[i].y, 1e-3) << "scroll " << i;
    }
    // The interrupted showing ended unfinished, after the child's close.
    auto events = out.str();
    auto close = events.find(R"("action":"close")");
    ASSERT_NE(close, std::string::npos) << events;
    EXPECT_NE(events.find(R"("completed":false)", close), std::string::npos) << events;
}

TEST_F(LessonSessionTest, NoGameOpensUnderALessonUntilItsCloseButtonClosesIt) {
    app::Application application(options, Offscreen(3));
    Session session(application, out);
    session.Run(ParseScript("until services_initialized\nuntil game_selection_screen\nwait 1\n", "menu"), "menu");
    session.Run(ParseScript("tap " + std::string(DogLesson) + "\nuntil game_started game_name=pixtale_dog\n", "lesson"),
                "lesson");
    ASSERT_TRUE(Session::InLesson());
    try {
        session.Open("MemoryCards");
        ADD_FAILURE() << "a game opened under the lesson";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "a lesson is shown: close it before opening MemoryCards");
    }
    EXPECT_FALSE(Session::InGame());

    session.CloseLessons();
    EXPECT_FALSE(Session::InLesson());
    EXPECT_NE(out.str().find(R"("action":"close")"), std::string::npos) << "closed by its button";
    session.Open("MemoryCards");
    EXPECT_TRUE(Session::InGame());
    EXPECT_FALSE(Session::InLesson());
}

}  // namespace
}  // namespace driver
