/*
 * Shows web pages through a separate host process and reports what happens in them as events.
 * WebView creates its page on first use and passes commands to it; HostedWebViewPage writes each
 * command as one line of JSON to the host's standard input and reads events, also one per line,
 * from its standard output. Nothing is read in the background: Update polls the page once a frame,
 * and the handlers run inside that call. A host that cannot start is replaced by a page that
 * reports its end on the first poll, so a failed start and a crash reach the listeners the same
 * way.
 */
#include "ui/web_view/web_view.hpp"

#include "foundation/common/outside_json.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "integrations/deep_links/deep_link_receiver.hpp"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace ui::web_view {

namespace {

// Holds the path set by SetExecutable for the whole process; while it is empty, Executable looks
// beside the running program.
std::optional<std::filesystem::path>& ChosenExecutable() {
    static std::optional<std::filesystem::path> chosen;
    return chosen;
}

const foundation::LogTag& Tag() {
    static const foundation::LogTag tag{foundation::LogTags::UI(), foundation::LogTags::Web()};
    return tag;
}

// Message arguments are escaped as link parameters are.
std::string Decode(const std::string& text) {
    return integrations::DeepLinkValueParameterListener::PercentDecode(text);
}

}  // namespace

WebViewMessage WebViewMessage::Parse(const std::string& raw) {
    WebViewMessage message;
    message.RawMessage = raw;
    auto scheme = raw.find("://");
    auto start = scheme == std::string::npos ? 0 : scheme + 3;
    auto query = raw.find('?', start);
    message.Path = raw.substr(start, query == std::string::npos ? std::string::npos : query - start);
    if (query == std::string::npos) return message;
    std::string rest = raw.substr(query + 1);
    size_t begin = 0;
    // The bound includes the size, so an empty query or a trailing "&" gives one last empty pair,
    // which is skipped below.
    while (begin <= rest.size()) {
        auto end = rest.find('&', begin);
        auto pair = rest.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        if (!pair.empty()) {
            // Only the first "=" separates, so "a=b=c" gives "a" the value "b=c". The split comes
            // before the decoding, so an escaped "&" or "=" stays part of its value.
            auto equals = pair.find('=');
            message.Args[Decode(pair.substr(0, equals))] =
                equals == std::string::npos ? std::string() : Decode(pair.substr(equals + 1));
        }
        if (end == std::string::npos) break;
        begin = end + 1;
    }
    return message;
}

std::filesystem::path HostedWebViewPage::Executable() {
    if (ChosenExecutable()) return *ChosenExecutable();
    std::error_code error;
    // The link names the running binary, so the host is found whatever the working directory is.
    // The working directory serves only when the link cannot be read.
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return (error ? std::filesystem::current_path() : self.parent_path()) / ExecutableName;
}

void HostedWebViewPage::SetExecutable(std::optional<std::filesystem::path> path) {
    ChosenExecutable() = std::move(path);
}

// Starts the host with one end of a socket pair as both its input and its output. Throws
// std::runtime_error when there is no socket or the program cannot be started; the destructor does
// not run then, so the descriptors are closed here by hand.
HostedWebViewPage::HostedWebViewPage() {
    int ends[2];
    // A socket rather than pipes: writing to a host that died fails instead of raising SIGPIPE.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        throw std::runtime_error(std::string("web view: no socket: ") + std::strerror(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The socket is close-on-exec, but the copies that dup2 makes are not, so the host keeps just
    // its standard input and output from the pair.
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    auto path = Executable().string();
    char* argv[] = {path.data(), nullptr};
    int failed = posix_spawn(&_pid, path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this process held the host's end open, reading would never give end of file after the
    // host's death.
    close(ends[1]);
    // posix_spawn returns the error number and does not set errno, so the message is made from its
    // result.
    if (failed != 0) {
        close(ends[0]);
        _pid = -1;
        throw std::runtime_error("web view: cannot start " + path + ": " + std::strerror(failed));
    }
    // One descriptor serves both directions, which is why only _input is ever closed.
    _input = _output = ends[0];
    // Poll reads until nothing is left, and on a blocking socket that last read would stop the
    // frame.
    fcntl(_output, F_SETFL, fcntl(_output, F_GETFL) | O_NONBLOCK);
}

HostedWebViewPage::~HostedWebViewPage() {
    if (_input >= 0) close(_input);  // the host ends when its input closes
    // A host already collected by waitpid must not be signalled: its number may belong to another
    // process by now.
    if (_pid > 0 && !_ended) {
        kill(_pid, SIGTERM);
        waitpid(_pid, nullptr, 0);
    }
}

// Writes the whole line, however many sends it takes. After the host's end it does nothing, so
// callers need not check.
void HostedWebViewPage::Send(const std::string& line) {
    if (_ended || _input < 0) return;
    std::string data = line + "\n";
    size_t sent = 0;
    while (sent < data.size()) {
        auto written = send(_input, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR) continue;
        // The non-blocking mode holds for writing too. When the socket's buffer is full, this
        // waits for room, since half a line would spoil the next command as well.
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd writable{_input, POLLOUT, 0};
            poll(&writable, 1, -1);
            continue;
        }
        if (written <= 0) return;  // the host is gone; Poll reports it
        sent += static_cast<size_t>(written);
    }
}

// dump() without indentation gives a single line and escapes line breaks inside strings, so an
// address cannot break the framing.
void HostedWebViewPage::Load(const std::string& url) { Send(nlohmann::json{{"cmd", "load"}, {"url", url}}.dump()); }
void HostedWebViewPage::Reload() { Send(R"({"cmd":"reload"})"); }
void HostedWebViewPage::Show() { Send(R"({"cmd":"show"})"); }
void HostedWebViewPage::Hide() { Send(R"({"cmd":"hide"})"); }
void HostedWebViewPage::CleanCache() { Send(R"({"cmd":"clean_cache"})"); }
// Fractions are cut off, not rounded: a height of 719.6 is sent as 719.
void HostedWebViewPage::SetFrame(const WebViewFrame& frame) {
    Send(nlohmann::json{{"cmd", "frame"},
                        {"x", static_cast<int>(frame.X)},
                        {"y", static_cast<int>(frame.Y)},
                        {"width", static_cast<int>(frame.Width)},
                        {"height", static_cast<int>(frame.Height)}}
             .dump());
}

// Waits for output without reading it; a Poll must follow to deliver the events. It also returns
// true when the host has closed its end.
bool HostedWebViewPage::WaitForOutput(int milliseconds) const {
    if (_ended || _output < 0) return false;
    pollfd readable{_output, POLLIN, 0};
    return poll(&readable, 1, milliseconds) > 0;
}

// Reads all there is, delivers the complete lines and only then looks for the host's end, so
// events written just before its death are still heard first.
void HostedWebViewPage::Poll(const WebViewPageEvents& events) {
    if (_ended) return;
    char buffer[4096];
    bool closed = false;
    for (;;) {
        auto got = read(_output, buffer, sizeof buffer);
        if (got > 0) {
            _pending.append(buffer, static_cast<size_t>(got));
            continue;
        }
        if (got == 0) closed = true;
        if (got < 0 && errno == EINTR) continue;
        break;
    }
    // A read may end in the middle of a line. The rest stays in _pending until a later Poll brings
    // its newline.
    for (auto end = _pending.find('\n'); end != std::string::npos; end = _pending.find('\n')) {
        auto line = _pending.substr(0, end);
        _pending.erase(0, end + 1);
        Dispatch(line, events);
        // A terminated event in this line has already collected the process and told the listener,
        // so the check below must not run again.
        if (_ended) return;
    }
    int status = 0;
    // The host's end shows as end of file or as an exited process, whichever is seen first. After
    // end of file the process may still be finishing, so it is waited for. _ended is set before
    // the handler runs, which keeps the report to one.
    if (closed || (_pid > 0 && waitpid(_pid, &status, WNOHANG) == _pid)) {
        if (closed) waitpid(_pid, &status, 0);
        _ended = true;
        if (events.terminated) events.terminated();
    }
}

// Lines that are not JSON objects and unknown event names are ignored. A missing field is read as
// an empty string or 0.
void HostedWebViewPage::Dispatch(const std::string& line, const WebViewPageEvents& events) {
    auto event = foundation::ParseOutsideJsonOrDiscarded<nlohmann::json>(line);
    if (!event.is_object()) return;
    auto name = event.value("event", std::string());
    if (name == "message" && events.message) {
        events.message(event.value("raw", std::string()));
    } else if (name == "should_close" && events.closeRequested) {
        events.closeRequested();
    } else if (name == "page_finished" && events.pageFinished) {
        events.pageFinished(event.value("code", 0), event.value("url", std::string()));
    } else if (name == "page_error" && events.pageError) {
        events.pageError(event.value("code", 0), event.value("text", std::string()));
    } else if (name == "terminated") {
        // The page's content process ended: the page is of no more use, so the host goes too.
        _ended = true;
        if (_input >= 0) close(_input);
        // Marks the descriptor as closed, so the destructor does not close a number that may have
        // been given out again.
        _input = -1;
        kill(_pid, SIGTERM);
        waitpid(_pid, nullptr, 0);
        if (events.terminated) events.terminated();
    }
}

// Reports the end from the first poll and not from the constructor, when nobody could be listening
// yet; the flag keeps it from being repeated.
void EndedWebViewPage::Poll(const WebViewPageEvents& events) {
    if (_reported) return;
    _reported = true;
    if (events.terminated) events.terminated();
}

std::unique_ptr<IWebViewPage> StartHostedPage() {
    try {
        return std::make_unique<HostedWebViewPage>();
    } catch (const std::runtime_error& error) {
        foundation::DevLog::LogError(Tag(), error.what());
        return std::make_unique<EndedWebViewPage>();
    }
}

bool WebView::IsWebAddress(const std::string& url) {
    auto colon = url.find("://");
    if (colon == std::string::npos || colon + 3 >= url.size()) return false;
    std::string scheme = url.substr(0, colon);
    for (auto& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "http" || scheme == "https";
}

// To keep a host from being started, this must come before the first call that goes through
// Page(). A page already there is destroyed.
void WebView::SetPage(std::unique_ptr<IWebViewPage> page) { _page = std::move(page); }

// Starts the host on first use, so any command, even Hide, creates a page when there is none.
IWebViewPage& WebView::Page() {
    if (!_page) _page = StartHostedPage();
    return *_page;
}

void WebView::Load(const std::string& url, bool) {
    if (!IsWebAddress(url)) {
        foundation::DevLog::LogError(Tag(), "Refused to load a non-web address: " + url);
        // The refusal takes the same way as a page's own errors, with code -1, and is raised
        // before Load returns. The page is neither asked nor created.
        OnPageErrorReceived.Raise(*this, -1, "refused, not a web address");
        return;
    }
    Page().Load(url);
}

void WebView::Reload() { Page().Reload(); }

// The animation arguments are not used; the page is shown at once.
void WebView::Show(bool, WebViewTransitionEdge, float) {
    _shown = true;
    Page().Show();
}

void WebView::Hide(bool, WebViewTransitionEdge, float) {
    _shown = false;
    Page().Hide();
}

// The page's window has no toolbar of its own: there is none to show or hide.
void WebView::SetShowToolbar(bool, bool, bool, bool) {}

// The frame is kept so that UpdateFrame can send the same one again.
void WebView::SetFrame(const WebViewFrame& frame) {
    _frame = frame;
    Page().SetFrame(frame);
}

void WebView::UpdateFrame() { Page().SetFrame(_frame); }

void WebView::CleanCache() { Page().CleanCache(); }

void WebView::Update(const engine::FrameTime&) {
    // Uses _page and not Page(), so that a view nobody has given a command does not start a host
    // just by being updated.
    if (!_page) return;
    engine::Ref<WebView> keep(this);  // a handler may destroy the view
    WebViewPageEvents events;
    events.message = [this](const std::string& raw) { OnMessageReceived.Raise(*this, WebViewMessage::Parse(raw)); };
    events.closeRequested = [this] {
        // Without a handler the close is refused. The view hides itself only when the handler
        // answers true.
        if (OnShouldClose && OnShouldClose(*this)) Hide(false, WebViewTransitionEdge::None, 0);
    };
    events.pageFinished = [this](int code, const std::string& url) { OnPageFinished.Raise(*this, code, url); };
    events.pageError = [this](int code, const std::string& text) { OnPageErrorReceived.Raise(*this, code, text); };
    events.terminated = [this] { OnWebContentProcessTerminated.Raise(*this); };
    _page->Poll(events);
}

void WebView::OnDestroyed() {
    // Destroying the page ends the host and waits for it, so no process outlives its view.
    _page.reset();
    Component::OnDestroyed();
}

}  // namespace ui::web_view
