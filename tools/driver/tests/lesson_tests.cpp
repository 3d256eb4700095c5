// The video lessons of game selection, played by touch: a lesson's tile opens it, the lesson plays
// to its end and on into the next showing, and its close button brings back the menu as the child
// left it.
#include "tools/driver/tests/later_launch.hpp"

#include "core/audio/audio_controller.hpp"
#include "core/audio/audio_enums.hpp"
#include "engine/ui/button.hpp"
#include "menu/video/video_content_host.hpp"

#include <gmock/gmock.h>

#include <filesystem>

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

    session.Run(ParseScript("tap " + std::string(DogLesson) + "\nuntil game_started game_name=pixtale_dog\n", "lesson"),
                "lesson");
    // Its finish is heard: the win sound plays in the lesson's own audio.
    auto lessonAudio = []() -> core::audio::AudioController* {
        for (const auto& scene : engine::SceneManager::Current().LoadedScenes())
            for (auto* audio : scene->FindObjectsOfType<core::audio::AudioController>())
                if (audio->Owner().Path().starts_with("PixtaleLesson")) return audio;
        return nullptr;
    };
    EXPECT_TRUE(session.FramesUntil(
        [&] {
            auto* audio = lessonAudio();
            return audio && audio->IsSoundPlaying(engine::EnumKey(core::audio::CommonAudioEnum::Win_7),
                                                  services::audio::AudioGroupType::Effects);
        },
        120));
    session.Run(ParseScript("until level_ended completed=true\nuntil level_started\n", "finish"), "finish");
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

// A press on the close button in the last frame of the clip's screen is lifted over the finish,
// which has no close button: the tap is lost, as a child's would be, and the child taps again once
// the button is back. The lesson replays frame for frame from a copy of the same folder, so the
// first run finds the frame where the button goes and the second presses it then.
TEST_F(LessonSessionTest, ACloseTapThatTheScreenTookAwayIsTriedAgainOnceTheButtonIsBack) {
    struct Folder {
        std::filesystem::path path;
        ~Folder() { std::filesystem::remove_all(path); }
    } again{folder.string() + "-again"};
    std::filesystem::remove_all(again.path);
    std::filesystem::copy(folder, again.path, std::filesystem::copy_options::recursive);
    auto openLesson = [](Session& session) {
        session.Run(ParseScript("until services_initialized\nuntil game_selection_screen\nwait 1\ntap " +
                                    std::string(DogLesson) + "\n",
                                "lesson"),
                    "lesson");
    };
    int lastFrame = 0;  // the last frame after the tap that shows the close button
    {
        app::Application application(options, Offscreen(3));
        Session session(application, out);
        openLesson(session);
        // The button's object stands for it here, which is far cheaper to ask each frame.
        auto shows = [&application] {
            auto* button = application.Scenes().PersistentScene().Find(CloseButton);
            return button && button->ActiveInHierarchy();
        };
        bool shown = false;
        for (int frame = 0; frame < 60 * 60; ++frame) {
            if (shown && !shows()) break;
            if (shows()) {
                shown = true;
                lastFrame = frame;
            }
            session.Wait(Session::FrameSeconds);
        }
        ASSERT_TRUE(shown) << "the clip's screen came";
    }
    out.str("");
    options.dataFolder = again.path;
    {
        app::Application application(options, Offscreen(3));
        Session session(application, out);
        openLesson(session);
        for (int frame = 0; frame < lastFrame; ++frame) session.Wait(Session::FrameSeconds);
        ASSERT_TRUE(Touchable(CloseButton)) << "the second run goes as the first";
        session.CloseLessons();
        EXPECT_FALSE(Session::InLesson());
        EXPECT_TRUE(Touchable(DogLesson));
    }
    // The first press ended over the finish, which completed the showing; the second closed it.
    auto events = out.str();
    auto finished = events.find(R"("completed":true)");
    ASSERT_NE(finished, std::string::npos) << events;
    EXPECT_NE(events.find(R"("action":"close")", finished), std::string::npos) << events;
}

// The tap that is tried again is only one the screen took away: a button that takes the tap and
// does nothing still fails the close.
TEST_F(LessonSessionTest, ALessonWhoseCloseButtonDoesNothingFailsTheClose) {
    app::Application application(options, Offscreen(3));
    Session session(application, out);
    session.Run(ParseScript("until services_initialized\nuntil game_selection_screen\nwait 1\ntap " +
                                std::string(DogLesson) + "\n",
                            "lesson"),
                "lesson");
    for (int i = 0; i < 60 && !Touchable(CloseButton); ++i) session.Wait(0.5);
    auto* button = application.Scenes().PersistentScene().Find(CloseButton);
    ASSERT_NE(button, nullptr);
    button->GetComponent<engine::Button>()->SetInteractable(false);
    try {
        session.CloseLessons();
        ADD_FAILURE() << "the lesson closed";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("stayed after a tap lifted over its close button"));
    }
    EXPECT_TRUE(Session::InLesson());
}

int LessonsShown() {
    int shown = 0;
    for (const auto& scene : engine::SceneManager::Current().LoadedScenes())
        shown += static_cast<int>(scene->FindObjectsOfType<menu::video::VideoContentBridgeHost>().size());
    return shown;
}

// Two fingers lifted in one frame, or a second tap as the lesson opens, open one lesson or one game:
// never a second lesson over the first, whose close would leave the other, nor a game under it.
TEST_F(LessonSessionTest, TapsCloseTogetherOpenOneLessonOrOneGame) {
    enum class Second { SameTile, OtherLesson, Game };
    struct Case {
        const char* name;
        Second second;
        int framesBetween;  // from the first tap's lift to the second's; 0: both lift in one frame
    };
    const Case cases[] = {{"the same tile, together", Second::SameTile, 0},
                          {"another lesson's tile, together", Second::OtherLesson, 0},
                          {"a game's tile, together", Second::Game, 0},
                          {"the same tile, two frames after", Second::SameTile, 2},
                          {"a game's tile, two frames after", Second::Game, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app::Application application(options, Offscreen(3));
        Session session(application, out);
        session.Run(ParseScript("until services_initialized\nuntil game_selection_screen\nwait 1\n", "menu"), "menu");
        auto& events = engine::EventSystem::Current();
        auto targets = engine::FindTouchTargets(events);
        float height = static_cast<float>(events.ScreenSize().y);
        auto at = [&](const std::string& path) {
            glm::vec2 point = engine::ChooseTouchTarget(targets, path).point;
            return glm::vec2{point.x, height - point.y};
        };
        std::string other;
        for (const auto& target : targets) {
            if (!target.path.ends_with("/Content") || target.path.find("/GameSelector_") == std::string::npos ||
                target.path == DogLesson)
                continue;
            bool lesson = target.path.find("GameSelector_pixtale_") != std::string::npos;
            if (lesson == (c.second == Second::OtherLesson)) {
                other = target.path;
                break;
            }
        }
        glm::vec2 first = at(std::string(DogLesson));
        glm::vec2 second = c.second == Second::SameTile ? first + glm::vec2(4, 4) : glm::vec2(0);
        if (c.second != Second::SameTile) {
            ASSERT_FALSE(other.empty()) << "a tile to tap";
            second = at(other);
        }
        auto& window = application.GetWindow();
        if (c.framesBetween == 0) {
            window.QueueTouch(engine::TouchPhase::Began, Session::FingerId, first);
            session.Wait(Session::FrameSeconds);
            window.QueueTouch(engine::TouchPhase::Began, Session::FingerId + 1, second);
            session.Wait(Session::FrameSeconds);
            window.QueueTouch(engine::TouchPhase::Ended, Session::FingerId + 1, second);
            window.QueueTouch(engine::TouchPhase::Ended, Session::FingerId, first);
            session.Wait(Session::FrameSeconds);
        } else {
            session.Tap(first);
            session.Wait(c.framesBetween * Session::FrameSeconds);
            session.Tap(second);
        }
        session.Wait(6);
        EXPECT_LE(LessonsShown(), 1);
        EXPECT_FALSE(Session::InLesson() && Session::InGame());
        EXPECT_TRUE(Session::InLesson() || Session::InGame());
        session.CloseLessons();
        EXPECT_FALSE(Session::InLesson());
    }
}

}  // namespace
}  // namespace driver
