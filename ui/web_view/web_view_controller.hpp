#pragma once
// Menu screens that are web pages: one address full screen in the web view, closed when the page
// asks for it (a message with the argument "on_close_click"), and handed to an in-app fallback
// screen when the page's content process ends. The mediator decides at every opening between the
// page and an in-app screen by the connection.

#include "services/web/connection_checker.hpp"
#include "ui/core/screen_controller_interface.hpp"
#include "ui/web_view/web_view.hpp"

namespace ui::web_view {

class WebViewController : public virtual engine::Object {
public:
    static constexpr std::string_view CloseArgument = "on_close_click";
    static constexpr float TransitionDuration = 0.4f;  // seconds

    virtual std::string WebViewObjectName() const { return "WebView"; }
    virtual void Initialize(const core::ScreenDataPtr& screenData);
    virtual void Complete();
    virtual void Dispose();

    engine::Event<engine::EnumKey, core::ScreenDataPtr>& ScreenRequested() { return _screenRequested; }
    engine::Event<core::ScreenDataPtr>& PreviousWindowRequested() { return _previousWindowRequested; }

    WebView* CurrentWebView() const { return _webView.TryGet(); }
    const std::string& Url() const noexcept { return _url; }
    bool IsFallback() const noexcept { return _isFallback; }
    const core::ScreenDataPtr& CurrentScreenData() const noexcept { return _screenData; }
    // Origin (0, 0), the screen's width, and its height less one pixel.
    static WebViewFrame FullScreenFrame();

protected:
    WebViewController(std::string url, engine::Ref<core::IScreenController> fallbackController);

    virtual void ConfigureUrl() {}
    // The page behind each new view: the hosted one, or one that has ended when its host cannot start.
    virtual std::unique_ptr<IWebViewPage> CreatePage() { return StartHostedPage(); }
    virtual void ConfigureWebView();
    virtual void Show();
    virtual void Load(const std::string& url);
    virtual void Reload();
    virtual void SubscribeWebViewEvents();
    virtual void UnSubscribeWebViewEvents();
    virtual bool ShouldClose(WebView& webView);
    virtual void MessageReceived(const WebViewMessage& message);
    virtual void PageLoaded(const std::string&) {}
    virtual void PageFailed(const std::string&) {}
    virtual void WebContentProcessTerminated();
    virtual void CloseClick();
    void Hide();

    void RequestScreen(const engine::EnumKey& screenKey, const core::ScreenDataPtr& screenData);
    void RequestPreviousWindow(const core::ScreenDataPtr& screenData);
    void SetUrl(std::string url) { _url = std::move(url); }

    engine::Ref<core::IScreenController> FallbackController;
    bool ShouldCloseManual = false;

private:
    void DisposeWebView();
    // Runs an overridable handler, logging what it throws.
    template <class F>
    void Guarded(F&& handler);

    core::ScreenDataPtr _screenData;
    engine::Handle<WebView> _webView;
    std::string _url;
    bool _isFallback = false;
    engine::Event<engine::EnumKey, core::ScreenDataPtr> _screenRequested;
    engine::Event<core::ScreenDataPtr> _previousWindowRequested;
};

class WebViewMediator final : public core::IScreenController {
public:
    WebViewMediator(engine::Ref<core::IScreenController> defaultScreenController,
                    engine::Ref<WebViewController> webViewController,
                    engine::Ref<services::web::IConnectionChecker> connectionChecker);

    core::ScreenType ScreenKey() const override { return _defaultScreenController->ScreenKey(); }
    engine::Event<engine::EnumKey, core::ScreenDataPtr>& ScreenRequested() override { return _screenRequested; }
    engine::Event<core::ScreenDataPtr>& PreviousWindowRequested() override { return _previousWindowRequested; }
    // The page when the connection is up now, else the in-app screen.
    void Initialize(const core::ScreenDataPtr& screenData) override;
    void Complete() override;
    void Dispose() override;

private:
    void Forward(engine::Event<engine::EnumKey, core::ScreenDataPtr>& requested,
                 engine::Event<core::ScreenDataPtr>& previous);
    void StopForwarding(engine::Event<engine::EnumKey, core::ScreenDataPtr>& requested,
                        engine::Event<core::ScreenDataPtr>& previous);

    engine::Ref<core::IScreenController> _defaultScreenController;
    engine::Ref<WebViewController> _webViewController;
    engine::Ref<services::web::IConnectionChecker> _connectionChecker;
    bool _isWeb = false;
    engine::Event<engine::EnumKey, core::ScreenDataPtr> _screenRequested;
    engine::Event<core::ScreenDataPtr> _previousWindowRequested;
};

}  // namespace ui::web_view
