#pragma once
// The platform web view: one page full screen above the app, with the page's events. The page
// itself lives behind IWebViewPage; the real one is a process of its own (HostedWebViewPage), so
// a page that crashes ends only that process, and the view reports it as the end of its web
// content. Only http and https addresses are loaded. Events arrive on the main thread, in Update.

#include "engine/core/event.hpp"
#include "engine/scene/component.hpp"

#include <sys/types.h>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace ui::web_view {

// A page's message: "scheme://path?key=value&flag" by convention, whose query gives the arguments.
struct WebViewMessage {
    std::string RawMessage;
    std::string Path;
    std::map<std::string, std::string> Args;
    static WebViewMessage Parse(const std::string& raw);
};

struct WebViewFrame {
    float X = 0, Y = 0, Width = 0, Height = 0;  // screen pixels from the top left
};

// What the page behind a view reports, polled once a frame.
struct WebViewPageEvents {
    std::function<void(const std::string& raw)> message;
    std::function<void()> closeRequested;
    std::function<void(int code, const std::string& url)> pageFinished;
    std::function<void(int code, const std::string& text)> pageError;
    std::function<void()> terminated;
};

class IWebViewPage {
public:
    virtual ~IWebViewPage() = default;
    virtual void Load(const std::string& url) = 0;
    virtual void Reload() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void SetFrame(const WebViewFrame& frame) = 0;
    virtual void CleanCache() = 0;
    // Delivers what happened since the last call.
    virtual void Poll(const WebViewPageEvents& events) = 0;
};

// The page in pello-web-view-host, started when made and ended when destroyed. Its standard
// output is read without blocking; the process's end (or its output closing) is reported once.
class HostedWebViewPage final : public IWebViewPage {
public:
    static constexpr std::string_view ExecutableName = "pello-web-view-host";
    // The host beside the running program unless one was set.
    static std::filesystem::path Executable();
    static void SetExecutable(std::optional<std::filesystem::path> path);

    // Throws std::runtime_error when the process cannot be started.
    HostedWebViewPage();
    ~HostedWebViewPage() override;
    HostedWebViewPage(const HostedWebViewPage&) = delete;
    HostedWebViewPage& operator=(const HostedWebViewPage&) = delete;

    void Load(const std::string& url) override;
    void Reload() override;
    void Show() override;
    void Hide() override;
    void SetFrame(const WebViewFrame& frame) override;
    void CleanCache() override;
    void Poll(const WebViewPageEvents& events) override;
    // Waits up to `milliseconds` for the host to say something; for tests and loops that have
    // nothing else to do.
    bool WaitForOutput(int milliseconds) const;
    pid_t ProcessId() const noexcept { return _pid; }

private:
    void Send(const std::string& line);
    void Dispatch(const std::string& line, const WebViewPageEvents& events);

    pid_t _pid = -1;
    int _input = -1;   // the host's standard input
    int _output = -1;  // the host's standard output
    std::string _pending;
    bool _ended = false;
};

// A page whose host could not be started: it does nothing and reports its end at its first poll,
// so that the view's owner goes on as it does when a page dies.
class EndedWebViewPage final : public IWebViewPage {
public:
    void Load(const std::string&) override {}
    void Reload() override {}
    void Show() override {}
    void Hide() override {}
    void SetFrame(const WebViewFrame&) override {}
    void CleanCache() override {}
    void Poll(const WebViewPageEvents& events) override;

private:
    bool _reported = false;
};

// A hosted page, or, when its host cannot be started (the failure logged as an error), an ended one.
std::unique_ptr<IWebViewPage> StartHostedPage();

enum class WebViewTransitionEdge { None, Top, Left, Bottom, Right };

class WebView final : public engine::Component {
public:
    static bool IsWebAddress(const std::string& url);

    // Made when first needed: a hosted page (StartHostedPage) unless one was given.
    void SetPage(std::unique_ptr<IWebViewPage> page);
    IWebViewPage& Page();

    // A non-web address is refused: logged, and reported as a page error.
    void Load(const std::string& url, bool skipEncoding = false);
    void Reload();
    void Show(bool fade, WebViewTransitionEdge edge, float duration);
    void Hide(bool fade, WebViewTransitionEdge edge, float duration);
    void SetShowToolbar(bool show, bool animated, bool onTop, bool adjustInset);
    void SetFrame(const WebViewFrame& frame);
    const WebViewFrame& Frame() const noexcept { return _frame; }
    void UpdateFrame();
    void CleanCache();
    bool IsShown() const noexcept { return _shown; }

    engine::Event<WebView&, const WebViewMessage&> OnMessageReceived;
    // Asked when the page's window wants to close; true closes it.
    std::function<bool(WebView&)> OnShouldClose;
    engine::Event<WebView&, int, const std::string&> OnPageFinished;
    engine::Event<WebView&, int, const std::string&> OnPageErrorReceived;
    engine::Event<WebView&> OnWebContentProcessTerminated;

protected:
    void Update(const engine::FrameTime& time) override;
    void OnDestroyed() override;

private:
    std::unique_ptr<IWebViewPage> _page;
    WebViewFrame _frame;
    bool _shown = false;
};

}  // namespace ui::web_view
