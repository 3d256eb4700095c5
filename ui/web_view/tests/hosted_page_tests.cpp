// The real page host on a display server of the test's own, against pages served on the loopback
// address: the page loads, sends messages, is kept from leaving the web, closes itself, and its
// end hands the screen to the fallback.
#include "cmake/build_tree.hpp"
#include "engine/scene/scene_manager.hpp"
#include "foundation/screen/screen_utils.hpp"
#include "services/testing/service_test.hpp"
#include "ui/web_view/web_view_controller.hpp"

#include <gtest/gtest.h>
#include <httplib.h>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <thread>

extern char** environ;

namespace ui::web_view {
namespace {

using Names = std::vector<std::string>;

// Xvfb on a free display, ready when it has written the display's number.
class DisplayServer {
public:
    // Xvfb inherits the write end of the pipe and gets its number as the -displayfd argument. It
    // writes its display number and a newline there once it accepts clients, so "99\n" becomes
    // ":99". When the pipe or the start fails, _display stays empty, and the test checks for that.
    DisplayServer() {
        int ready[2];
        if (pipe(ready) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child has no use for the read end, so it is closed there before Xvfb runs.
        posix_spawn_file_actions_addclose(&actions, ready[0]);
        std::string fd = std::to_string(ready[1]);
        const char* argv[] = {"Xvfb",        "-displayfd", fd.c_str(), "-screen", "0",
                              "1280x720x24", "-nolisten",  "tcp",      nullptr};
        bool started = posix_spawnp(&_pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        // The parent has to drop its own copy of the write end. With that copy open, an Xvfb that
        // died early would give no end of file, and the loop below would sit out its whole
        // timeout.
        close(ready[1]);
        std::string number;
        pollfd readable{ready[0], POLLIN, 0};
        char c = 0;
        while (started && poll(&readable, 1, 20000) > 0 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
        // Reading stops at the newline, at end of file or after 20 seconds without a byte. Digits
        // read before that are still taken as the number.
        close(ready[0]);
        if (!number.empty()) _display = ":" + number;
    }
    // SIGTERM lets Xvfb shut down by itself, and waitpid then collects it so that no zombie stays
    // behind in the test process.
    ~DisplayServer() {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            waitpid(_pid, nullptr, 0);
        }
    }
    const std::string& Display() const { return _display; }

private:
    pid_t _pid = -1;
    std::string _display;
};

// The native screen that takes over when the page ends. It records its calls in order, with the
// name of the screen it was opened from, so a test can tell that the data was passed on.
// Initialize reads the data, which must not be null.
class Fallback final : public core::IScreenController {
public:
    Names calls;
    core::ScreenType ScreenKey() const override { return core::ScreenType::Policies; }
    engine::Event<engine::EnumKey, core::ScreenDataPtr>& ScreenRequested() override { return _requested; }
    engine::Event<core::ScreenDataPtr>& PreviousWindowRequested() override { return _previous; }
    void Initialize(const core::ScreenDataPtr& data) override { calls.push_back("initialize " + data->From()); }
    void Complete() override { calls.push_back("complete"); }
    void Dispose() override { calls.push_back("dispose"); }

private:
    engine::Event<engine::EnumKey, core::ScreenDataPtr> _requested;
    engine::Event<core::ScreenDataPtr> _previous;
};

// The controller under test with its default page, the hosted one. It turns what it is told into
// short strings in heard, which the tests wait for.
class LoopbackPages final : public WebViewController {
public:
    LoopbackPages(std::string url, engine::Ref<core::IScreenController> fallback)
        : WebViewController(std::move(url), std::move(fallback)) {}
    Names heard;
    void Open(const std::string& url) { Load(url); }
    // Gives null when the view's page is of another kind, such as the one that stands in for a
    // host that did not start. There must be a current view.
    HostedWebViewPage* Host() const { return dynamic_cast<HostedWebViewPage*>(&CurrentWebView()->Page()); }

protected:
    void MessageReceived(const WebViewMessage& message) override {
        heard.push_back("message " + message.Path);
        // The base call has to stay: the base class acts on on_close_click, and without it the
        // /close page would never raise PreviousWindowRequested.
        WebViewController::MessageReceived(message);
    }
    void PageLoaded(const std::string& url) override { heard.push_back("loaded " + url.substr(url.rfind('/'))); }
    // Seven characters are the length of "refused", so "refused, not a web address" is heard as
    // "failed refused".
    void PageFailed(const std::string& text) override { heard.push_back("failed " + text.substr(0, 7)); }
};

class HostedPageTest : public services::testing::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        scenes.emplace(*runtime);
        // The host is taken from the build tree, since by default it is looked for beside the
        // running program, here the test binary. The choice is static and outlives the test, so
        // TearDown takes it back.
        HostedWebViewPage::SetExecutable(pello::build_tree::Root() / PELLO_WEB_VIEW_HOST);
        pages.Get("/", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(Page("window.webkit.messageHandlers.pello.postMessage('pello://hello?name=Tibo');"),
                                 "text/html");
        });
        pages.Get("/away", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(Page("location.href = 'ftp://127.0.0.1/printables.pdf';"), "text/html");
        });
        pages.Get("/close", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(
                Page("window.webkit.messageHandlers.pello.postMessage('pello://page?on_close_click');"), "text/html");
        });
        // Binding happens before the thread starts, so port is known by the time a test builds its
        // first address.
        port = pages.bind_to_any_port("127.0.0.1");
        serving = std::thread([this] {
            // Blocks until stop() is called. The flag set after it also ends the wait below if
            // listening fails at once.
            pages.listen_after_bind();
            served = true;
        });
        // A stop that came before the loop runs would not end it: a test that ends at once (a host
        // that cannot start) would wait for the server for ever.
        while (!pages.is_running() && !served) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void TearDown() override {
        // The stop must come before the join, because the thread returns only when the server's
        // loop ends.
        pages.stop();
        if (serving.joinable()) serving.join();
        scenes.reset();
        HostedWebViewPage::SetExecutable(std::nullopt);
        ServiceTest::TearDown();
    }
    static std::string Page(const std::string& script) {
        return "<html><body style='background:#FFF9EC'><h1>Pello</h1><script>" + script + "</script></body></html>";
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
    // Frames until the condition holds, each waiting a little for the host to speak; at most 30 s.
    bool RunUntil(LoopbackPages& controller, const std::function<bool()>& done) {
        // 1500 frames of at most 20 ms of waiting make the 30 seconds. The condition is checked
        // before each frame, so one that already holds costs no frame.
        for (int frame = 0; frame < 1500 && !done(); ++frame) {
            // There may be no view, as after the change to the fallback, and the page may not be a
            // hosted one. The frame then runs without a wait.
            if (auto* view = controller.CurrentWebView())
                if (auto* host = dynamic_cast<HostedWebViewPage*>(&view->Page())) host->WaitForOutput(20);
            Step();
        }
        // Asked once more, because the last frame may have been the one that met the condition.
        return done();
    }

    std::optional<engine::SceneManager> scenes;
    httplib::Server pages;
    int port = 0;
    std::thread serving;
    // Written by the server's thread and read by the test's, hence atomic.
    std::atomic<bool> served = false;
};

TEST_F(HostedPageTest, ARealPageLoadsTalksStaysOnTheWebClosesAndEndsIntoTheFallback) {
    // Declared first and so destroyed last: the display outlives the controller whose host draws
    // on it.
    DisplayServer display;
    ASSERT_FALSE(display.Display().empty()) << "Xvfb did not start";
    // The host gets a copy of this process's environment when it is spawned, so both variables
    // must be set before the controller opens the page.
    setenv("DISPLAY", display.Display().c_str(), 1);
    setenv("NO_AT_BRIDGE", "1", 1);
    auto fallback = engine::New<Fallback>();
    auto controller = engine::New<LoopbackPages>(Url("/"), fallback);
    int backs = 0;
    controller->PreviousWindowRequested().Add([&](core::ScreenDataPtr) { ++backs; });

    controller->Initialize(std::make_shared<core::ScreenData>("Settings"));
    auto heard = [&](const std::string& what) {
        return std::find(controller->heard.begin(), controller->heard.end(), what) != controller->heard.end();
    };
    ASSERT_TRUE(RunUntil(*controller, [&] { return heard("loaded /") && heard("message hello"); }))
        << ::testing::PrintToString(controller->heard);
    EXPECT_TRUE(Logged("Page loaded, code: 200"));

    controller->Open(Url("/away"));  // the page tries to leave the web
    ASSERT_TRUE(RunUntil(*controller, [&] { return heard("failed refused"); }))
        << ::testing::PrintToString(controller->heard);
    // A refused address is reported as a failure but does not close the screen.
    EXPECT_EQ(backs, 0);

    controller->Open(Url("/close"));
    ASSERT_TRUE(RunUntil(*controller, [&] { return backs == 1; })) << ::testing::PrintToString(controller->heard);

    // SIGKILL leaves the host no time to write a terminated event, so the end has to be noticed
    // from the closed socket or the exited process.
    kill(controller->Host()->ProcessId(), SIGKILL);  // the page's process dies
    ASSERT_TRUE(RunUntil(*controller, [&] { return controller->IsFallback(); }));
    // The fallback is opened once, with the data the controller itself was opened with.
    EXPECT_EQ(fallback->calls, (Names{"initialize Settings"}));
    controller->Dispose();
    unsetenv("DISPLAY");
}

// A host that cannot start is a page that died: the opening goes on in the fallback, or back
// without one, and the log says why.
TEST_F(HostedPageTest, AHostThatCannotStartEndsIntoTheFallbackOrGoesBack) {
    // Replaces the path chosen in SetUp with one that does not exist.
    HostedWebViewPage::SetExecutable(folder / "no-such-host");
    for (const bool withFallback : {true, false}) {
        SCOPED_TRACE(withFallback);
        auto fallback = engine::New<Fallback>();
        auto controller = engine::New<LoopbackPages>(Url("/"), withFallback ? fallback : nullptr);
        int backs = 0;
        controller->PreviousWindowRequested().Add([&](core::ScreenDataPtr) { ++backs; });
        controller->Initialize(std::make_shared<core::ScreenData>("Settings"));
        EXPECT_TRUE(RunUntil(*controller, [&] { return controller->IsFallback() || backs > 0; }));
        // The Fallback object exists in both rounds, but in the second the controller never
        // receives it, so its list must stay empty.
        EXPECT_EQ(fallback->calls, withFallback ? Names{"initialize Settings"} : Names{});
        EXPECT_EQ(backs, withFallback ? 0 : 1);
        controller->Dispose();
    }
    EXPECT_EQ(CountLogged("cannot start " + (folder / "no-such-host").string()), 2);
}

}  // namespace
}  // namespace ui::web_view
