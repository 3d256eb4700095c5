// A real window on an X display answers a real mouse click. Runs its own X server (Xvfb) and
// clicks with xdotool, so it needs both; it is a program of its own because a process keeps the
// first display it opens.

#include "engine/window/window.hpp"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace engine {
namespace {

pid_t Spawn(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    return pid;
}

int Wait(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class XServer {
public:
    XServer() {
        // Xvfb writes the display number it took to this pipe once it accepts connections.
        int ready[2];
        if (pipe(ready) != 0) return;
        _pid =
            Spawn({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", "640x480x24", "-nolisten", "tcp"});
        close(ready[1]);
        char text[16] = {};
        ssize_t got = _pid > 0 ? read(ready[0], text, sizeof(text) - 1) : -1;
        close(ready[0]);
        if (got > 0) _display = ":" + std::string(text, static_cast<size_t>(got - (text[got - 1] == '\n')));
    }
    ~XServer() {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            Wait(_pid);
        }
    }
    const std::string& Display() const { return _display; }

private:
    pid_t _pid = -1;
    std::string _display;
};

TEST(RealWindowTest, AnswersARealMouseClick) {
    XServer server;
    ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
    setenv("DISPLAY", server.Display().c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("WAYLAND_DISPLAY");

    WindowOptions options;
    options.title = "Pello click test";
    options.size = {600, 400};
    auto window = Window::Create(options);
    ASSERT_FALSE(window->IsOffscreen());
    window->PollEvents();

    int clicked = Wait(Spawn({"xdotool", "search", "--sync", "--name", "Pello click test", "mousemove", "--window",
                              "%1", "100", "80", "click", "1"}));
    ASSERT_EQ(clicked, 0) << "xdotool failed";

    bool pressed = false, released = false;
    glm::vec2 at{0};
    // The click is already queued at the X server; a bounded number of polls takes it in.
    for (int poll = 0; poll < 100000 && !(pressed && released); ++poll) {
        window->PollEvents();
        for (const auto& change : window->Touches().Changes()) {
            if (change.id != MouseTouchId) continue;
            if (change.phase == TouchPhase::Began) pressed = true, at = change.position;
            if (change.phase == TouchPhase::Ended) released = true;
        }
    }
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(released);
    EXPECT_NEAR(at.x, 100, 1);
    EXPECT_NEAR(at.y, 80, 1);

    // Turned on a 640x480 screen, the tall window is scaled down to be seen whole; turned back, it
    // has the size it was asked for.
    window->SetOrientation(ScreenOrientation::Portrait);
    EXPECT_EQ(window->Size(), glm::ivec2(320, 480));
    window->SetOrientation(ScreenOrientation::Landscape);
    EXPECT_EQ(window->Size(), glm::ivec2(600, 400));
    // Kept to the end of the process: closing the only window would unload the graphics driver,
    // whose own allocations would then read as leaks.
    static Window* const kept = window.Detach();
    (void)kept;
}

// The X server gone, the first call that needs it finds out, and the process ends with status 1
// once the window's listeners have returned, rather than by Xlib's exit(), which runs the statics'
// destructors while the app's objects still stand.
TEST(RealWindowTest, EndsOnceItsListenersKnowTheDisplayIsGone) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            auto server = std::make_unique<XServer>();
            if (server->Display().empty()) std::_Exit(4);
            setenv("DISPLAY", server->Display().c_str(), 1);
            unsetenv("SDL_VIDEODRIVER");
            unsetenv("WAYLAND_DISPLAY");
            WindowOptions options;
            options.title = "Pello display test";
            auto window = Window::Create(options);
            window->DisplayLost.Add([] { std::fputs("told the display is gone\n", stderr); });
            window->PollEvents();
            server.reset();
            for (int frame = 0; frame < 1000; ++frame) {
                window->PollEvents();
                window->SetSize({600 + frame % 2, 400});
            }
            std::_Exit(5);
        },
        ::testing::ExitedWithCode(1), "told the display is gone");
}

}  // namespace
}  // namespace engine
