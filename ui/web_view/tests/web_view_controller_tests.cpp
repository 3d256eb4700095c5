/*
 * Drives the web view controller and the mediator frame by frame without a browser process. The
 * controller makes a ScriptedPage in place of the hosted page; the page writes what it is asked
 * into a shared log and replays events the test has queued there. A test queues an event with
 * Report, which runs one frame so that the view polls the page and the handlers run, and then
 * checks the log, the count of requests to go back and the fallback's calls. The last test puts
 * the mediator in front and switches the connection between openings.
 */
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "foundation/screen/screen_utils.hpp"
#include "services/testing/service_test.hpp"
#include "services/web/testing/fixed_connection.hpp"
#include "ui/web_view/web_view_controller.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace ui::web_view {
namespace {

using Names = std::vector<std::string>;

// A page the test speaks for: it records what the view asked and reports what the test queues.
class ScriptedPage final : public IWebViewPage {
public:
    // Shared between the test and the pages, because the controller creates and owns each page
    // itself. The log outlives them, so calls made while a page is being replaced can still be
    // read.
    struct Log {
        Names calls;
        std::vector<std::function<void(const WebViewPageEvents&)>> queued;
    };
    explicit ScriptedPage(std::shared_ptr<Log> log) : _log(std::move(log)) {}
    void Load(const std::string& url) override { _log->calls.push_back("load " + url); }
    void Reload() override { _log->calls.push_back("reload"); }
    void Show() override { _log->calls.push_back("show"); }
    void Hide() override { _log->calls.push_back("hide"); }
    // Only the size is recorded; the position is left out of the expectations.
    void SetFrame(const WebViewFrame& frame) override {
        _log->calls.push_back(fmt::format("frame {}x{}", frame.Width, frame.Height));
    }
    void CleanCache() override { _log->calls.push_back("clean"); }
    void Poll(const WebViewPageEvents& events) override {
        // The queue is taken out before it is run, so an event that a handler adds waits for the
        // next Poll and cannot upset the loop. The clear is needed because a moved-from vector has
        // no promised content.
        auto queued = std::move(_log->queued);
        _log->queued.clear();
        for (auto& event : queued) event(events);
    }

private:
    std::shared_ptr<Log> _log;
};

class FallbackScreen final : public core::IScreenController {
public:
    Names calls;
    core::ScreenType ScreenKey() const override { return core::ScreenType::Policies; }
    engine::Event<engine::EnumKey, core::ScreenDataPtr>& ScreenRequested() override { return _requested; }
    engine::Event<core::ScreenDataPtr>& PreviousWindowRequested() override { return _previous; }
    void Initialize(const core::ScreenDataPtr& data) override { calls.push_back("initialize " + data->From()); }
    void Complete() override { calls.push_back("complete"); }
    void Dispose() override { calls.push_back("dispose"); }
    // Public, unlike the other event, so that a test can raise it as if the user had left this
    // screen.
    engine::Event<core::ScreenDataPtr> _previous;

private:
    engine::Event<engine::EnumKey, core::ScreenDataPtr> _requested;
};

// Puts the scripted page under the real controller. Failures go into the same log as the page's
// calls, so one comparison shows both what was refused and that the page was not asked to load it.
class PageController final : public WebViewController {
public:
    PageController(std::shared_ptr<ScriptedPage::Log> log, engine::Ref<core::IScreenController> fallback)
        : WebViewController("https://pello.test/terms", std::move(fallback)), _log(std::move(log)) {}
    using WebViewController::ShouldCloseManual;

protected:
    std::unique_ptr<IWebViewPage> CreatePage() override { return std::make_unique<ScriptedPage>(_log); }
    void PageFailed(const std::string& text) override { _log->calls.push_back("failed " + text); }

private:
    std::shared_ptr<ScriptedPage::Log> _log;
};

class WebViewControllerTest : public services::testing::ServiceTest {
protected:
    // A fixed screen of 1280 by 720, from which the expected frame of 1280x719 follows.
    class FixedSize final : public foundation::IScreenSizeProvider {
    public:
        float GetWidth() override { return 1280; }
        float GetHeight() override { return 720; }
    };
    // The base class comes first because the scene manager needs its runtime. The screen size must
    // be set before a test opens the controller, which computes its frame from it.
    void SetUp() override {
        ServiceTest::SetUp();
        scenes.emplace(*runtime);
        foundation::ScreenUtils::SetProviders(std::make_shared<FixedSize>(), nullptr);
        fallback = engine::New<FallbackScreen>();
        controller = engine::New<PageController>(log, fallback);
        controller->PreviousWindowRequested().Add([this](core::ScreenDataPtr) { ++backs; });
    }
    // Takes things down in the reverse order: the controller goes while the scenes and the runtime
    // still exist. A test may have disposed of it already, so Dispose has to bear a second call.
    void TearDown() override {
        controller->Dispose();
        controller.Reset();
        scenes.reset();
        foundation::ScreenUtils::Reset();
        ServiceTest::TearDown();
    }
    // Queues one event and runs one frame. The handlers have finished when this returns, so a test
    // can check their effect on the next line.
    void Report(std::function<void(const WebViewPageEvents&)> event) {
        log->queued.push_back(std::move(event));
        Step();
    }

    std::shared_ptr<ScriptedPage::Log> log = std::make_shared<ScriptedPage::Log>();
    std::optional<engine::SceneManager> scenes;
    engine::Ref<FallbackScreen> fallback;
    engine::Ref<PageController> controller;
    int backs = 0;
};

TEST_F(WebViewControllerTest, APageClosesItselfByItsMessageAndTheWindowCloseIsRefused) {
    controller->Initialize(std::make_shared<core::ScreenData>("Settings"));
    EXPECT_EQ(log->calls, (Names{"frame 1280x719", "load https://pello.test/terms", "frame 1280x719", "show",
                                 "frame 1280x719"}));  // one pixel short of the screen's height
    // A message without on_close_click is logged and does nothing more here.
    Report([](auto& events) { events.message("pello://log?step=1"); });
    EXPECT_EQ(backs, 0);
    EXPECT_TRUE(Logged("Message received: pello://log?step=1"));
    Report([](auto& events) { events.closeRequested(); });
    EXPECT_EQ(backs, 0);  // the platform's close does not close the page
    EXPECT_TRUE(controller->CurrentWebView()->IsShown());
    // The presence of the key closes the page; other tests send it without a value.
    Report([](auto& events) { events.message("pello://page?on_close_click=true"); });
    EXPECT_EQ(backs, 1);

    // With this set, the controller agrees to the platform's close: it asks to go back, and the
    // view hides itself on the positive answer.
    controller->ShouldCloseManual = true;
    Report([](auto& events) { events.closeRequested(); });
    EXPECT_EQ(backs, 2);
    EXPECT_FALSE(controller->CurrentWebView()->IsShown());
}

TEST_F(WebViewControllerTest, TheEndOfThePageGoesToTheFallbackWithTheSameDataOrBack) {
    controller->Initialize(std::make_shared<core::ScreenData>("Settings"));
    Report([](auto& events) { events.pageFinished(200, "https://pello.test/terms"); });
    EXPECT_TRUE(Logged("Page loaded, code: 200"));
    Report([](auto& events) { events.terminated(); });
    Step();
    EXPECT_TRUE(controller->IsFallback());
    EXPECT_EQ(controller->CurrentWebView(), nullptr);
    EXPECT_EQ(fallback->calls, (Names{"initialize Settings"}));
    // After the change the controller passes its calls on to the fallback.
    controller->Complete();
    EXPECT_EQ(fallback->calls.back(), "complete");

    controller->Initialize(std::make_shared<core::ScreenData>("Menu"));  // a new opening starts on the page
    EXPECT_FALSE(controller->IsFallback());
    controller->Dispose();
    // A log of its own: pages that share one would also share its queue, and the first one polled
    // would take the other's events. Report writes to the fixture's log, so the event is queued by
    // hand below.
    auto aloneLog = std::make_shared<ScriptedPage::Log>();
    auto alone = engine::New<PageController>(aloneLog, nullptr);
    alone->PreviousWindowRequested().Add([this](core::ScreenDataPtr) { ++backs; });
    alone->Initialize(std::make_shared<core::ScreenData>("Menu"));
    aloneLog->queued.push_back([](auto& events) { events.terminated(); });
    Step();
    // Both controllers raise the same counter, so a count of 1 also shows that the one with a
    // fallback never asked to go back.
    EXPECT_EQ(backs, 1);  // without a fallback the page's end goes back
    alone->Dispose();
}

TEST_F(WebViewControllerTest, AnOlderPageIsNotHeardAndOnlyWebAddressesLoad) {
    controller->Initialize(std::make_shared<core::ScreenData>("Settings"));
    // A handle watches the view without keeping it alive, which a Ref would do.
    engine::Handle<WebView> first(controller->CurrentWebView());
    controller->Initialize(std::make_shared<core::ScreenData>("Settings"));
    Step();
    EXPECT_FALSE(first.IsAlive());  // each opening makes a new view
    EXPECT_NE(std::find(log->calls.begin(), log->calls.end(), "clean"), log->calls.end());

    // Emptied so that the next comparison covers the two refusals alone. A "load" entry in it
    // would mean that a refused address had reached the page.
    log->calls.clear();
    controller->CurrentWebView()->Load("file:///etc/passwd");
    controller->CurrentWebView()->Load("javascript:alert(1)");
    EXPECT_EQ(log->calls, (Names{"failed refused, not a web address", "failed refused, not a web address"}));
    // The scheme is compared without regard to case, and the loopback address with a port counts
    // as a web address.
    for (auto url : {"http://127.0.0.1:8080/a", "HTTPS://pello.test"}) EXPECT_TRUE(WebView::IsWebAddress(url));
    for (auto url : {"file:///etc/passwd", "javascript:alert(1)", "https://", "ftp://x", "data:text/html,x"})
        EXPECT_FALSE(WebView::IsWebAddress(url)) << url;
}

TEST_F(WebViewControllerTest, MessagesGiveTheirArguments) {
    auto message = WebViewMessage::Parse("pello://survey/done?on_close_click&answer=a%20b&n=2");
    EXPECT_EQ(message.Path, "survey/done");
    // A key without "=" is kept with an empty value, and %20 is decoded to a space. The map sorts
    // by key, so the order in the message does not show.
    EXPECT_EQ(message.Args,
              (std::map<std::string, std::string>{{"answer", "a b"}, {"n", "2"}, {"on_close_click", ""}}));
    EXPECT_TRUE(WebViewMessage::Parse("plain text").Args.empty());
}

TEST_F(WebViewControllerTest, TheMediatorChoosesByTheConnectionAtEachOpening) {
    auto connection = engine::New<services::web::testing::FixedConnection>(false);
    auto inApp = engine::New<FallbackScreen>();
    auto mediator = engine::New<WebViewMediator>(inApp, controller, connection);
    int forwarded = 0;
    mediator->PreviousWindowRequested().Add([&](core::ScreenDataPtr) { ++forwarded; });
    EXPECT_EQ(mediator->ScreenKey(), core::ScreenType::Policies);

    mediator->Initialize(std::make_shared<core::ScreenData>("Settings"));  // offline
    EXPECT_EQ(inApp->calls, (Names{"initialize Settings"}));
    EXPECT_EQ(controller->CurrentWebView(), nullptr);
    connection->reachable = true;  // a change while open changes nothing
    // Still forwarded although the connection has come back, since the choice made at the opening
    // holds until the next one.
    inApp->_previous.Raise(nullptr);
    mediator->Complete();
    EXPECT_EQ(inApp->calls.back(), "complete");
    EXPECT_EQ(forwarded, 1);

    // The new opening asks the connection again and now finds it reachable, so the page is chosen.
    mediator->Initialize(std::make_shared<core::ScreenData>("Settings"));
    ASSERT_NE(controller->CurrentWebView(), nullptr);
    Report([](auto& events) { events.message("pello://x?on_close_click"); });
    EXPECT_EQ(forwarded, 2);
    inApp->_previous.Raise(nullptr);  // not listened to while the page is open
    EXPECT_EQ(forwarded, 2);
    mediator->Complete();
    EXPECT_FALSE(controller->CurrentWebView()->IsShown());
    // Dispose reaches the in-app screen too, although the page was the one open last.
    mediator->Dispose();
    EXPECT_EQ(inApp->calls.back(), "dispose");
}

}  // namespace
}  // namespace ui::web_view
