/*
 * Runs a menu screen as a web page and chooses between that page and an in-app screen. The
 * controller creates a scene object carrying the view, hooks its events before loading the
 * address, and turns page messages, close requests and the end of the page's process into requests
 * for another window or a switch to the fallback. The mediator sits in front, asks for the
 * connection at each opening, and re-raises the chosen controller's events as its own. Both expect
 * Initialize, then Complete, then Dispose, and both remember in a flag which side is active, so
 * that the later calls reach the right one.
 */
#include "ui/web_view/web_view_controller.hpp"

#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/screen/screen_utils.hpp"

#include <fmt/format.h>

namespace ui::web_view {

namespace {

// Built on the first call, so it does not depend on the initialization order of statics in other
// source files.
const foundation::LogTag& ControllerTag() {
    static const foundation::LogTag tag{foundation::LogTags::UI(), foundation::LogTags::Web()};
    return tag;
}

}  // namespace

WebViewController::WebViewController(std::string url, engine::Ref<core::IScreenController> fallbackController)
    : FallbackController(std::move(fallbackController)), _url(std::move(url)) {}

// A 1080 by 1920 screen gives a frame of 1080 by 1919 at (0, 0).
WebViewFrame WebViewController::FullScreenFrame() {
    return {0, 0, foundation::ScreenUtils::Width(), foundation::ScreenUtils::Height() - 1};
}

template <class F>
void WebViewController::Guarded(F&& handler) {
    // Only exceptions derived from std::exception stop here; anything else passes on to whoever
    // raised the event.
    try {
        handler();
    } catch (const std::exception& e) {
        foundation::DevLog::LogError(ControllerTag(), e.what());
    }
}

void WebViewController::Initialize(const core::ScreenDataPtr& screenData) {
    // A repeated opening starts from a new view; without this the previous view's object would
    // stay in the scene.
    DisposeWebView();
    _screenData = screenData;
    _isFallback = false;
    // Runs before Load so that an override can still change the address with SetUrl.
    ConfigureUrl();
    ConfigureWebView();
    Load(_url);
    Show();
}

void WebViewController::ConfigureWebView() {
    auto& object = engine::SceneManager::Current().ActiveScene().CreateObject(WebViewObjectName());
    _webView = &object.AddComponent<WebView>();
    // The page is given before any call that needs one, since the view otherwise makes its own
    // hosted page and an overridden CreatePage would be bypassed.
    _webView->SetPage(CreatePage());
    SubscribeWebViewEvents();
    _webView->SetFrame(FullScreenFrame());
}

void WebViewController::Load(const std::string& url) {
    auto* view = _webView.TryGet();
    // The handle is empty before Initialize, after Dispose, and while the fallback is on screen,
    // so the view calls in this class quietly do nothing then.
    if (view == nullptr) return;
    view->Load(url);
    foundation::DevLog::LogMessage(ControllerTag(), "Load: " + url);
}

void WebViewController::Show() {
    auto* view = _webView.TryGet();
    if (view == nullptr) return;
    view->SetShowToolbar(false, false, true, false);
    // Set again at every showing, as the screen size may have changed since the view was made.
    view->SetFrame(FullScreenFrame());
    view->Show(false, WebViewTransitionEdge::None, TransitionDuration);
    view->UpdateFrame();
    foundation::DevLog::LogMessage(ControllerTag(), "Show");
}

void WebViewController::Hide() {
    auto* view = _webView.TryGet();
    if (view == nullptr) return;
    view->Hide(false, WebViewTransitionEdge::None, TransitionDuration);
    foundation::DevLog::LogMessage(ControllerTag(), "Hide");
}

void WebViewController::Reload() {
    auto* view = _webView.TryGet();
    if (view == nullptr) return;
    view->Reload();
    foundation::DevLog::LogMessage(ControllerTag(), "Reload");
}

// After a switch to the fallback the view is already gone, so the last two calls have no effect.
// Otherwise the view is only hidden, with its handlers removed first, and lives on until Dispose
// or the next Initialize.
void WebViewController::Complete() {
    if (_isFallback && FallbackController) FallbackController->Complete();
    UnSubscribeWebViewEvents();
    Hide();
}

void WebViewController::CloseClick() { RequestPreviousWindow(nullptr); }

void WebViewController::RequestScreen(const engine::EnumKey& screenKey, const core::ScreenDataPtr& screenData) {
    _screenRequested.Raise(screenKey, screenData);
}

void WebViewController::RequestPreviousWindow(const core::ScreenDataPtr& screenData) {
    _previousWindowRequested.Raise(screenData);
}

void WebViewController::Dispose() {
    // The fallback is disposed only if it took over; while the page is active it has not been
    // initialized for this opening.
    if (_isFallback && FallbackController) FallbackController->Dispose();
    DisposeWebView();
}

void WebViewController::DisposeWebView() {
    auto* view = _webView.TryGet();
    if (view == nullptr) return;
    // Handlers go first, so that nothing reported during the teardown comes back into this
    // controller. The cache is cleaned while the view still has its page, and the handle is
    // emptied last, which makes a second call return at once.
    UnSubscribeWebViewEvents();
    view->CleanCache();
    view->Owner().Destroy();
    _webView = nullptr;
}

void WebViewController::SubscribeWebViewEvents() {
    auto* view = _webView.TryGet();
    if (view == nullptr) return;
    // Each handler answers only the current view: an earlier one may still report.
    auto current = [this](WebView& sender) { return _webView.TryGet() == &sender; };
    // Passing this as the subscriber is what lets RemoveAll(this) find the handler later.
    view->OnMessageReceived.Add(this, [this, current](WebView& sender, const WebViewMessage& message) {
        if (current(sender)) Guarded([&] { MessageReceived(message); });
    });
    view->OnShouldClose = [this, current](WebView& sender) {
        if (!current(sender)) return false;
        // Stays false if ShouldClose throws, so a failing override leaves the window open.
        bool close = false;
        Guarded([&] { close = ShouldClose(sender); });
        return close;
    };
    view->OnPageFinished.Add(this, [this, current](WebView& sender, int code, const std::string& url) {
        if (!current(sender)) return;
        Guarded([&] { PageLoaded(url); });
        foundation::DevLog::LogMessage(ControllerTag(), fmt::format("Page loaded, code: {}", code));
    });
    view->OnPageErrorReceived.Add(this, [this, current](WebView& sender, int code, const std::string& text) {
        if (!current(sender)) return;
        foundation::DevLog::LogMessage(ControllerTag(), fmt::format("Page failed, code: {}", code));
        Guarded([&] { PageFailed(text); });
    });
    view->OnWebContentProcessTerminated.Add(this, [this, current](WebView& sender) {
        if (current(sender)) Guarded([&] { WebContentProcessTerminated(); });
    });
}

void WebViewController::UnSubscribeWebViewEvents() {
    auto* view = _webView.TryGet();
    if (view == nullptr) return;
    // The handlers capture this controller, so they must be removed while the handle still leads
    // to the view.
    view->OnMessageReceived.RemoveAll(this);
    view->OnShouldClose = nullptr;
    view->OnPageFinished.RemoveAll(this);
    view->OnPageErrorReceived.RemoveAll(this);
    view->OnWebContentProcessTerminated.RemoveAll(this);
}

bool WebViewController::ShouldClose(WebView&) {
    // By default the page's window may not close itself; a derived class allows it by setting
    // ShouldCloseManual.
    if (!ShouldCloseManual) return false;
    try {
        CloseClick();
    } catch (const std::exception& e) {
        // Caught here and not left to Guarded, because there the exception would skip the result
        // and the window would stay open; this way it closes even when a listener of the close
        // request throws.
        foundation::DevLog::LogError(ControllerTag(), e.what());
    }
    return true;
}

void WebViewController::MessageReceived(const WebViewMessage& message) {
    foundation::DevLog::LogMessage(ControllerTag(), "Message received: " + message.RawMessage);
    // Only the presence of the key counts: Args holding "on_close_click" with the value "0" closes
    // the screen too.
    if (message.Args.contains(std::string(CloseArgument))) CloseClick();
}

void WebViewController::WebContentProcessTerminated() {
    // With no fallback to show, the user is sent back to the previous window.
    if (!FallbackController) {
        RequestPreviousWindow(nullptr);
        return;
    }
    auto screenData = _screenData;
    // Must run while _isFallback is still false, or Dispose would also dispose the fallback about
    // to be opened. The flag is set before the fallback's Initialize, so later Complete and
    // Dispose calls reach it even if that throws.
    Dispose();
    _isFallback = true;
    FallbackController->Initialize(screenData);
}

WebViewMediator::WebViewMediator(engine::Ref<core::IScreenController> defaultScreenController,
                                 engine::Ref<WebViewController> webViewController,
                                 engine::Ref<services::web::IConnectionChecker> connectionChecker)
    : _defaultScreenController(std::move(defaultScreenController)),
      _webViewController(std::move(webViewController)),
      _connectionChecker(std::move(connectionChecker)) {}

void WebViewMediator::Forward(engine::Event<engine::EnumKey, core::ScreenDataPtr>& requested,
                              engine::Event<core::ScreenDataPtr>& previous) {
    // Listeners subscribe to the mediator alone and need not know which controller is behind it.
    requested.Add(this, [this](engine::EnumKey key, core::ScreenDataPtr data) { _screenRequested.Raise(key, data); });
    previous.Add(this, [this](core::ScreenDataPtr data) { _previousWindowRequested.Raise(data); });
}

void WebViewMediator::StopForwarding(engine::Event<engine::EnumKey, core::ScreenDataPtr>& requested,
                                     engine::Event<core::ScreenDataPtr>& previous) {
    requested.RemoveAll(this);
    previous.RemoveAll(this);
}

void WebViewMediator::Initialize(const core::ScreenDataPtr& screenData) {
    // The answer is kept for the whole opening: if the connection drops later, Complete still
    // addresses the controller that was opened.
    _isWeb = _connectionChecker->IsConnectionReachable();
    if (_isWeb) {
        // Forwarding starts before Initialize, so a request raised during the opening is not lost.
        Forward(_webViewController->ScreenRequested(), _webViewController->PreviousWindowRequested());
        _webViewController->Initialize(screenData);
    } else {
        Forward(_defaultScreenController->ScreenRequested(), _defaultScreenController->PreviousWindowRequested());
        _defaultScreenController->Initialize(screenData);
    }
}

void WebViewMediator::Complete() {
    if (_isWeb) {
        // Completed before forwarding stops, so a request raised while completing still gets out.
        _webViewController->Complete();
        StopForwarding(_webViewController->ScreenRequested(), _webViewController->PreviousWindowRequested());
    } else {
        _defaultScreenController->Complete();
        StopForwarding(_defaultScreenController->ScreenRequested(),
                       _defaultScreenController->PreviousWindowRequested());
    }
}

void WebViewMediator::Dispose() {
    // Both are disposed whichever was shown, so each must accept Dispose without a preceding
    // Initialize; WebViewController then finds no view and does nothing.
    if (_defaultScreenController) _defaultScreenController->Dispose();
    if (_webViewController) _webViewController->Dispose();
}

}  // namespace ui::web_view
