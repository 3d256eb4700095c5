/*
 * Opens offscreen windows, feeds them SDL events or queued touches, and checks the touches, sizes,
 * signals and pixels that come out. Pushed events and queued touches take effect in PollEvents, so
 * the tests push first, poll next and look last. The fixture keeps one extra window open for the
 * whole program, which also keeps SDL's video layer running between tests. Size fitting is checked
 * as plain arithmetic, and the failure to open a window with the display variables cleared.
 */
#include "engine/window/clipboard.hpp"
#include "engine/window/window.hpp"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One window stays open to the program's end, never closed: closing the last one unloads
        // the system's graphics driver, whose own allocations would then show as leaks. Detached so
        // that no destructor at exit queues it for release.
        static Window* const keeper = [] {
            WindowOptions options;
            options.size = {8, 8};
            options.offscreen = true;
            return Window::Create(options).Detach();
        }();
        (void)keeper;
    }
    // A window let go by a test waits in the release queue; draining it here ends that window
    // before the next test starts.
    void TearDown() override { ReleaseQueue::Drain(); }
};

WindowOptions Offscreen(glm::ivec2 size) {
    WindowOptions options;
    options.size = size;
    options.offscreen = true;
    return options;
}

// The window id stays 0. PollEvents compares ids for window events but not for mouse or finger
// events, so whichever window polls next takes these.
void PushMouseButton(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    // PollEvents skips a button whose `which` is SDL_TOUCH_MOUSEID, as one made from a touch; 0
    // passes as a mouse.
    event.button.which = 0;
    SDL_PushEvent(&event);
}

void PushMouseMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
}

// x and y are fractions of the window, from 0 to 1, as SDL reports fingers; PollEvents multiplies
// them by the window's size.
void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    SDL_PushEvent(&event);
}

TEST_F(WindowTest, MouseIsTouchZeroAndFingersFollowInPixelsFromTheTopLeft) {
    auto window = Window::Create(Offscreen({200, 100}));
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 20, 10);
    PushFinger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
    window->PollEvents();
    auto& touches = window->Touches();
    ASSERT_EQ(touches.Touches().size(), 2u);
    EXPECT_EQ(touches.Find(0)->position, glm::vec2(20, 10));
    // The finger gets the lowest free id above the mouse's 0, and its place is 0.5 x 200 and 0.25
    // x 100. From the bottom that is 100 - 25 = 75.
    EXPECT_EQ(touches.Find(1)->position, glm::vec2(100, 25));
    EXPECT_EQ(window->ToBottomLeft(touches.Find(1)->position), glm::vec2(100, 75));

    PushMouseMotion(30, 12);
    PushFinger(SDL_FINGERUP, 77, 0.5f, 0.25f);
    window->PollEvents();
    EXPECT_EQ(touches.Find(0)->phase, TouchPhase::Moved);
    EXPECT_EQ(touches.Find(1)->phase, TouchPhase::Ended);

    PushMouseButton(SDL_MOUSEBUTTONUP, 30, 12);
    PushFinger(SDL_FINGERDOWN, 78, 0.1f, 0.1f);  // the freed id is reused
    window->PollEvents();
    EXPECT_EQ(touches.Find(0)->phase, TouchPhase::Ended);
    EXPECT_EQ(touches.Find(1)->phase, TouchPhase::Began);
}

TEST_F(WindowTest, QueuedTouchesReachTheNextFrameInTheirOwnPhase) {
    auto window = Window::Create(Offscreen({200, 100}));
    auto& touches = window->Touches();
    // Pressed and let go before the frames that poll: each frame still sees its own change.
    window->QueueTouch(TouchPhase::Began, 5, {40, 30});
    window->PollEvents();
    ASSERT_NE(touches.Find(5), nullptr);
    EXPECT_EQ(touches.Find(5)->phase, TouchPhase::Began);
    window->QueueTouch(TouchPhase::Moved, 5, {60, 30});
    window->PollEvents();
    EXPECT_EQ(touches.Find(5)->phase, TouchPhase::Moved);
    EXPECT_EQ(touches.Find(5)->position, glm::vec2(60, 30));
    window->QueueTouch(TouchPhase::Ended, 5, {60, 30});
    window->PollEvents();
    EXPECT_EQ(touches.Find(5)->phase, TouchPhase::Ended);
    // With nothing queued, this poll only advances the frame, which drops the ended touch.
    window->PollEvents();
    EXPECT_EQ(touches.Find(5), nullptr) << "queued once, applied once";
}

TEST_F(WindowTest, TurningReallyChangesTheShapeAndReportsIt) {
    auto window = Window::Create(Offscreen({320, 180}));
    std::vector<glm::ivec2> sizes;
    std::vector<ScreenOrientation> turns;
    window->Resized.Add([&](glm::ivec2 size) { sizes.push_back(size); });
    window->OrientationChanged.Add([&](ScreenOrientation o) { turns.push_back(o); });

    // Pressed straight into the list, without a poll, so the change belongs to the current frame;
    // a turn that advanced the frame would clear it.
    window->Touches().Press(MouseTouchId, {10, 10});
    window->SetOrientation(ScreenOrientation::Portrait);
    EXPECT_EQ(window->Size(), glm::ivec2(180, 320));
    EXPECT_EQ(window->Touches().Changes().size(), 1u);  // turning keeps this frame's input
    EXPECT_EQ(window->Orientation(), ScreenOrientation::Portrait);
    window->SetOrientation(ScreenOrientation::Portrait);  // already so: nothing happens
    window->SetSize({400, 300});
    // Two sizes, as the repeated turn returned early. Going to 400x300 makes the window wider than
    // tall again, which is the second turn reported.
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(sizes[1], glm::ivec2(400, 300));
    EXPECT_EQ(turns, (std::vector{ScreenOrientation::Portrait, ScreenOrientation::Landscape}));
    EXPECT_THROW(window->SetSize({0, 10}), WindowError);
}

// Needs no fixture: FitWithin is static and touches neither a window nor the video layer.
TEST(WindowFit, ASizeIsScaledDownToItsRoomKeepingItsShape) {
    struct Case {
        glm::ivec2 size, room, fitted;
    };
    // The smallest of 1, room.x / size.x and room.y / size.y scales both sides, and fractions are
    // cut off. In the first case 1050 / 1280 = 0.8203 takes 720 to 590.6, so 590. In the fourth,
    // 100 / 3000 takes 10 to 0.33, which is cut to 0 and raised to 1.
    for (auto [size, room, fitted] : {
             Case{{720, 1280}, {1920, 1050}, {590, 1050}},  // a portrait window on a wide screen
             Case{{1280, 720}, {1920, 1050}, {1280, 720}},  // fits already: never enlarged
             Case{{1280, 720}, {1024, 1000}, {1024, 576}},  // too wide
             Case{{3000, 10}, {100, 100}, {100, 1}},        // at least a pixel a side
             Case{{1280, 720}, {0, 0}, {1280, 720}},        // the system could not tell
         }) {
        EXPECT_EQ(Window::FitWithin(size, room), fitted) << size.x << "x" << size.y;
    }
}

// Every pixel of the window's size as drawn after clearing it to one colour: none left out of
// the surface.
bool DrawsAllOver(Window& window) {
    // Drawing and reading go to the current context's surface, and another window's may be
    // current.
    window.MakeCurrent();
    glm::ivec2 size = window.Size();
    glViewport(0, 0, size.x, size.y);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Starts at 0, which is not the red looked for, so a pixel that glReadPixels leaves unwritten
    // counts as missing.
    std::vector<uint32_t> pixels(size_t(size.x) * size_t(size.y), 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    uint32_t red = 0;
    const uint8_t bytes[4] = {255, 0, 0, 255};
    // Copied as bytes in the order GL writes them, so the comparison holds whatever the machine's
    // byte order.
    std::memcpy(&red, bytes, 4);
    return std::all_of(pixels.begin(), pixels.end(), [&](uint32_t p) { return p == red; });
}

TEST_F(WindowTest, AnOffscreenWindowDrawsAllOverItsSizeTurnedOrGrown) {
    auto window = Window::Create(Offscreen({96, 40}));
    EXPECT_TRUE(DrawsAllOver(*window));
    // 40x96 is taller than the 96x40 surface, so the context moves to a new one of 96x96, the
    // larger of both on each side.
    window->SetOrientation(ScreenOrientation::Portrait);
    EXPECT_TRUE(DrawsAllOver(*window)) << "turned";
    window->SetSize({200, 120});
    EXPECT_TRUE(DrawsAllOver(*window)) << "grown";
    // 50x50 fits within the 200x120 surface, which is therefore kept; only the window's size
    // changes.
    window->SetSize({50, 50});
    EXPECT_EQ(window->Size(), glm::ivec2(50, 50));
    EXPECT_TRUE(DrawsAllOver(*window)) << "shrunk";
}

TEST_F(WindowTest, MinimisedPausesCancelsTouchesAndStopsDrawing) {
    auto window = Window::Create(Offscreen({64, 64}));
    int paused = 0, resumed = 0;
    window->Paused.Add([&] { ++paused; });
    window->Resumed.Add([&] { ++resumed; });
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 5, 5);
    window->PollEvents();

    window->Minimise();
    // Already minimised, so no second Paused is raised.
    window->Minimise();
    EXPECT_EQ(paused, 1);
    EXPECT_FALSE(window->CanDraw());
    // No poll has come between, so the cancelled touch is still in the list.
    EXPECT_EQ(window->Touches().Find(0)->phase, TouchPhase::Cancelled);
    window->Restore();
    EXPECT_EQ(resumed, 1);
    EXPECT_TRUE(window->CanDraw());
}

TEST_F(WindowTest, WaitingForEventsLeavesThemForTheNextPoll) {
    auto window = Window::Create(Offscreen({64, 64}));
    // Takes whatever the queue still holds, so that the wait below really has nothing pending.
    window->PollEvents();
    EXPECT_FALSE(window->WaitForEvents(std::chrono::milliseconds(1))) << "nothing is pending";

    PushMouseButton(SDL_MOUSEBUTTONDOWN, 5, 5);
    // The wait takes the press off SDL's queue and the window holds it; PollEvents handles it
    // ahead of the queue. The long timeout makes a missed event show as a hang.
    EXPECT_TRUE(window->WaitForEvents(std::chrono::hours(1))) << "a pending event ends the wait at once";
    window->PollEvents();
    ASSERT_NE(window->Touches().Find(0), nullptr) << "the press was left for the poll";
    EXPECT_EQ(window->Touches().Find(0)->phase, TouchPhase::Began);

    window->QueueTouch(TouchPhase::Ended, 0, {5, 5});
    // A queued touch is no SDL event, so WaitForEvents looks at that list before it waits.
    EXPECT_TRUE(window->WaitForEvents(std::chrono::hours(1))) << "a touch fed from code counts too";
}

// Restores an environment variable when the test ends.
class ScopedEnv {
public:
    explicit ScopedEnv(const char* name) : _name(name) {
        // Copied before unsetenv, since the pointer from getenv need not stay valid once the
        // environment changes.
        if (const char* value = std::getenv(name)) _value = value;
        unsetenv(name);
    }
    ~ScopedEnv() {
        if (_value) setenv(_name, _value->c_str(), 1);
    }

private:
    // Only the pointer is kept, so the name must outlive this object, as a string literal does.
    const char* _name;
    std::optional<std::string> _value;
};

// Relies on the fixture's window: without a running video layer SetText returns false and keeps
// the text in the process.
TEST_F(WindowTest, TheClipboardGivesBackWhatWasCopied) {
    ASSERT_TRUE(Clipboard::SetText("Tibo's code: 42 \xC3\xA9"));
    EXPECT_EQ(Clipboard::Text(), "Tibo's code: 42 \xC3\xA9");
    // Asks SDL directly, because Clipboard::Text could also answer from the process's own copy.
    // The caller owns the returned string.
    char* system = SDL_GetClipboardText();
    EXPECT_STREQ(system, "Tibo's code: 42 \xC3\xA9") << "the text reached the system's clipboard";
    SDL_free(system);
    ASSERT_TRUE(Clipboard::SetText(""));
    EXPECT_EQ(Clipboard::Text(), "");
}

TEST_F(WindowTest, NoDisplayIsOneClearError) {
    // All three are cleared: SDL_VIDEODRIVER could ask for offscreen drawing, and either of the
    // others could name a display.
    ScopedEnv driver("SDL_VIDEODRIVER"), display("DISPLAY"), wayland("WAYLAND_DISPLAY");
    WindowOptions options;
    options.size = {64, 64};
    try {
        // The fixture's window already runs video on the offscreen driver, so starting it again
        // succeeds; the error comes from the check for headless drivers after it.
        Window::Create(options);
        FAIL() << "a window opened without a display";
    } catch (const WindowError& error) {
        EXPECT_NE(std::string(error.what()).find("no display"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace engine
