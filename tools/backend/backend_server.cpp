/*
 * Runs an HTTP server in-process on its own thread and answers from texts and bytes held in
 * memory, which callers can swap while it runs. A request first meets the pre-routing handler,
 * which applies faults and fixed answers, and then the first matching route in the order the
 * constructor registered them. The handlers run on pool threads and share State with the public
 * setters and getters, so its plain fields are read and changed under its one mutex. Start must
 * bind before the listening loop runs, and Stop must wake held requests before it waits for the
 * workers.
 */
#include "tools/backend/backend_server.hpp"

#include <httplib.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <ctime>
#include <fstream>
#include <sstream>
#include <thread>

namespace backend {

namespace {

// The library's server, with the listen backlog that its own setting leaves at five.
class ListeningServer final : public httplib::Server {
public:
    // Calling listen again on a socket that already listens just changes its backlog. The socket
    // exists only once the server is bound, so this has to follow a successful bind.
    bool WidenBacklog() { return ::listen(svr_sock_, SOMAXCONN) == 0; }
};

// A fixed set of workers and a bounded queue: enqueueing waits while the queue is full, so the
// accepting thread stops taking connections (the kernel's backlog holds them) instead of queueing
// without end.
class BoundedPool final : public httplib::TaskQueue {
public:
    BoundedPool(size_t workers, size_t queued) : _queued(queued) {
        // The threads start in the constructor's body, when all members are initialised, including
        // _shutdown, which is declared after _threads. Starting them from the initialiser list
        // could let Work read members that do not exist yet.
        for (size_t i = 0; i < workers; ++i) _threads.emplace_back([this] { Work(); });
    }
    void enqueue(std::function<void()> job) override {
        std::unique_lock lock(_mutex);
        // Shutdown ends the wait as well, or an enqueue blocked on a full queue would never
        // return. A job let through that way is added even past the bound.
        _room.wait(lock, [&] { return _jobs.size() < _queued || _shutdown; });
        _jobs.push_back(std::move(job));
        _ready.notify_one();
    }
    // Returns only after the workers have run what was still queued, so a job that blocks for long
    // holds this up for just as long.
    void shutdown() override {
        {
            // The flag changes under the mutex so that no waiter can test it, miss the
            // notification and then sleep for good.
            std::lock_guard lock(_mutex);
            _shutdown = true;
        }
        _ready.notify_all();
        _room.notify_all();
        for (auto& thread : _threads) thread.join();
    }

private:
    void Work() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(_mutex);
                _ready.wait(lock, [&] { return !_jobs.empty() || _shutdown; });
                // An empty queue after the wait means shutdown. While jobs remain the worker goes
                // on taking them, even when _shutdown is already set.
                if (_jobs.empty()) return;
                job = std::move(_jobs.front());
                _jobs.pop_front();
            }
            // One job taken frees one place, so one waiting enqueue is enough to wake. The lock is
            // released by now, and the job runs without it so that the other workers can take
            // theirs.
            _room.notify_one();
            job();
        }
    }

    size_t _queued;
    std::mutex _mutex;
    std::condition_variable _ready;
    std::condition_variable _room;
    std::deque<std::function<void()>> _jobs;
    std::vector<std::thread> _threads;
    bool _shutdown = false;
};

}  // namespace

struct BackendServer::State {
    ListeningServer server;
    mutable std::mutex mutex;
    std::condition_variable released;
    // Counts the calls of ReleaseSlow. A held request compares it with the value it saw on
    // arrival, which a plain flag could not offer without someone having to reset it.
    uint64_t releaseGeneration = 0;
    // Set by Stop and never cleared; it turns slow answers still being held into cut ones.
    bool stopping = false;
    std::string localization = R"({"Hash":"","Descriptors":[]})";
    std::string remoteSettings = R"({"values":{}})";
    std::string catalog = R"({"version":"0","groups":[]})";
    std::map<std::string, std::string> content;
    std::map<std::string, std::string> printables;
    // Method and exact path to status and JSON body. The pre-routing handler uses status 0 to mean
    // that no answer was found.
    std::map<std::pair<std::string, std::string>, std::pair<int, std::string>> answers;
    // In the order they were set, which matters: the last entry whose prefix matches decides.
    std::vector<std::pair<std::string, Fault>> faults;
    std::deque<RecordedRequest> requests;
    AccountRoutes accounts{std::make_shared<AccountBook>()};
    std::optional<std::string> developmentPassword;
    std::vector<std::string> bugReports;
};

namespace {

void Send(httplib::Response& response, const RouteAnswer& answer) {
    response.status = answer.status;
    response.set_content(answer.body, answer.contentType);
}

// Binary mode keeps images and content byte for byte. A file that cannot be opened gives an empty
// string, not an error, so LoadFolder checks that its optional files exist first.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

BackendServer::BackendServer() : _state(std::make_unique<State>()) {
    auto& state = *_state;
    // The library calls this when its listening loop starts, then owns the pool and shuts it down
    // when the loop ends.
    state.server.new_task_queue = [] { return new BoundedPool(Workers, QueuedConnections); };
    state.server.set_payload_max_length(MaxBodyBytes);
    // Sends small answers at once instead of letting the kernel hold them back to fill a packet.
    state.server.set_tcp_nodelay(true);
    // One request per connection, so that one that stalls is closed at once rather than waited on
    // again; the app's client asks for that anyway.
    state.server.set_keep_alive_max_count(1);
    state.server.set_keep_alive_timeout(std::chrono::duration_cast<std::chrono::seconds>(IdleTimeout).count());
    state.server.set_read_timeout(IdleTimeout);
    auto record = [this](const httplib::Request& request) {
        // The target keeps the query string, while the checks on the next line use the path
        // without it. The entry is built before the lock is taken, so copying headers and body
        // holds nobody up.
        RecordedRequest entry{request.method, request.target, {}, {}};
        if (!request.path.starts_with("/accounts/") && request.path != DevelopmentPasswordPath)
            entry.body = request.body.substr(0, KeptBodyBytes);
        for (const auto& [name, value] : request.headers) entry.headers.emplace(name, value);
        // The mutex is not recursive, so a handler must call record before it takes the lock
        // itself; the other way round it would deadlock.
        std::lock_guard lock(_state->mutex);
        _state->requests.push_back(std::move(entry));
        if (_state->requests.size() > KeptRequests) _state->requests.pop_front();
    };
    // Faults first: a matching fault decides the answer or delays it.
    // Faults and fixed answers are decided before a body is read; a POST is recorded by its route,
    // once its body has arrived.
    state.server.set_pre_routing_handler([this, record](const httplib::Request& request, httplib::Response& response) {
        // A POST that a failing, rubbish or cut fault answers below never reaches its route, so it
        // is not among the recorded requests. A slow one is recorded once its delay is over.
        if (request.method != "POST") record(request);
        Fault fault;
        std::pair<int, std::string> canned{0, {}};
        {
            std::unique_lock lock(_state->mutex);
            // There is no break, so the last matching fault wins. With "/content/" set to Slow and
            // then "/content/a" to Fail, a request for "/content/a" fails while "/content/b" is
            // merely slow. A later entry of kind None exempts its prefix in the same way.
            for (const auto& [prefix, entry] : _state->faults)
                if (request.path.starts_with(prefix)) fault = entry;
            // Looked up before a slow fault's wait, so for a GET an answer set during that wait
            // comes too late for this request. A POST ignores this copy and looks again in its
            // route.
            if (auto found = _state->answers.find({request.method, request.path}); found != _state->answers.end())
                canned = found->second;
            if (fault.kind == FaultKind::Slow) {
                // Read under the same lock that ReleaseSlow takes. A request that arrives at
                // generation 3 goes on when a release makes it 4; one that arrives after that
                // release sees 4 and waits for the next release or its whole delay.
                uint64_t generation = _state->releaseGeneration;
                // The wait gives up the mutex, so other requests and the setters carry on, but it
                // does occupy one of the pool's workers. Afterwards the request goes on to its
                // usual answer unless the backend is stopping.
                _state->released.wait_for(lock, fault.delay,
                                          [&] { return _state->stopping || _state->releaseGeneration != generation; });
                // A backend stopped while it held the answer never finishes sending it.
                if (_state->stopping) fault.kind = FaultKind::Cut;
            }
        }
        switch (fault.kind) {
            case FaultKind::Fail:
                response.status = fault.status;
                response.set_content(nlohmann::json{{"error", "the backend failed on purpose"}}.dump(),
                                     "application/json");
                return httplib::Server::HandlerResponse::Handled;
            case FaultKind::Rubbish:
                response.status = 200;
                response.set_content("<<rubbish \x01\x02 not json", "application/json");
                return httplib::Server::HandlerResponse::Handled;
            case FaultKind::Cut: {
                // Filler for paths without stored content; under "/content/" the real bytes
                // replace it, so that the client receives a true first half. The pointer is shared
                // because the provider below runs after this handler has returned.
                auto body = std::make_shared<std::string>(std::string(4096, 'x'));
                if (request.path.starts_with("/content/"))
                    if (auto found = _state->content.find(request.path.substr(9)); found != _state->content.end())
                        *body = found->second;
                // The size given here becomes the announced length, which the provider then
                // deliberately fails to deliver.
                response.set_content_provider(body->size(), "application/octet-stream",
                                              [body](size_t offset, size_t, httplib::DataSink& sink) {
                                                  // The first call, at offset 0, sends half, for
                                                  // example 2048 of 4096 bytes. The next call comes
                                                  // with offset 2048 and returns false, which makes
                                                  // the library give up on the answer and close the
                                                  // connection.
                                                  if (offset >= body->size() / 2) return false;
                                                  sink.write(body->data(), body->size() / 2);
                                                  return true;
                                              });
                return httplib::Server::HandlerResponse::Handled;
            }
            default:
                break;
        }
        // A POST with a fixed answer is left to its route, because its body has not been read here
        // and could not be recorded.
        if (canned.first != 0 && request.method != "POST") {
            response.status = canned.first;
            response.set_content(canned.second, "application/json");
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // Makes a GET handler for one of State's JSON texts. The member is read anew under the lock at
    // each request, so a text set later is served without registering the route again.
    auto json = [this](std::string State::* member) {
        return [this, member](const httplib::Request&, httplib::Response& response) {
            std::lock_guard lock(_state->mutex);
            response.set_content((*_state).*member, "application/json");
        };
    };
    // Ahead of the catch-all below, which answers every other POST; recorded and fixed answers
    // come first on these routes too.
    state.accounts.Install(state.server, [this, record](const httplib::Request& request, httplib::Response& response) {
        record(request);
        std::lock_guard lock(_state->mutex);
        auto found = _state->answers.find({request.method, request.path});
        if (found == _state->answers.end()) return false;
        response.status = found->second.first;
        response.set_content(found->second.second, "application/json");
        return true;
    });
    // A review link for the parent: a page of this server that sends the browser on to the address the
    // app gave, as the review site does once the review is written.
    state.server.Post("/review-link", [this, record](const httplib::Request& request, httplib::Response& response) {
        record(request);
        std::lock_guard lock(_state->mutex);
        if (auto found = _state->answers.find({request.method, request.path}); found != _state->answers.end()) {
            response.status = found->second.first;
            response.set_content(found->second.second, "application/json");
            return;
        }
        // The link is built from the request's own Host header, so it leads back to the address
        // under which the client reached this server.
        Send(response, ReviewLink(request.body, request.get_header_value("Host")));
    });
    state.server.Post(std::string(DevelopmentPasswordPath),
                      [this, record](const httplib::Request& request, httplib::Response& response) {
                          record(request);
                          // The password is read at each request, so SetDevelopmentPassword can
                          // change it while the server runs.
                          std::lock_guard lock(_state->mutex);
                          Send(response, CheckDevelopmentPassword(request.body, _state->developmentPassword));
                      });
    state.server.Post(std::string(BugReportPath),
                      [this, record](const httplib::Request& request, httplib::Response& response) {
                          record(request);
                          if (!AccountRoutes::ParseBody(request.body)) {
                              Send(response, {400, R"({"error":"not a report"})"});
                              return;
                          }
                          std::lock_guard lock(_state->mutex);
                          // Reports are kept whole, unlike the recorded requests' shortened
                          // bodies, and it is the first KeptRequests of them that stay. Once that
                          // many are held, a further report is still acknowledged but not stored.
                          if (_state->bugReports.size() < KeptRequests) _state->bugReports.push_back(request.body);
                          Send(response, {200, R"({"received":true})"});
                      });
    // A missing "to" parameter reads as an empty string, which ReviewPage refuses with 400.
    state.server.Get("/review", [](const httplib::Request& request, httplib::Response& response) {
        Send(response, ReviewPage(request.get_param_value("to")));
    });
    // The parents' content survey's form: the app's address carries the form ids and the device's
    // data; sending the form asks the app to close it.
    state.server.Get("/parents-content-survey", [](const httplib::Request& request, httplib::Response& response) {
        if (request.get_param_value("data").empty()) {
            response.status = 400;
            response.set_content("no form data", "text/plain");
            return;
        }
        response.set_content(
            "<!doctype html><meta name=viewport content=\"width=device-width\"><title>Pello's content</title>"
            "<h1>What should Pello teach next?</h1><form>"
            "<p><label><input type=checkbox name=topic value=letters> Letters and words</label></p>"
            "<p><label><input type=checkbox name=topic value=numbers> Numbers</label></p>"
            "<p><label><input type=checkbox name=topic value=stories> Stories</label></p>"
            "<p><label><input type=checkbox name=topic value=feelings> Feelings and friends</label></p>"
            "<p><button id=send type=button onclick=\"window.webkit.messageHandlers.pello.postMessage("
            "'pello://parents-content-survey?on_close_click')\">Send</button></p></form>",
            "text/html");
    });
    // The pattern has to match the whole path, so a name with capitals, digits or a further slash
    // does not reach FormPage at all.
    state.server.Get(R"(/forms/([a-z]+))", [](const httplib::Request& request, httplib::Response& response) {
        Send(response, FormPage(request.matches[1], request.get_param_value("data")));
    });
    state.server.Get("/review-done", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("<!doctype html><title>Thank you</title><p>Thank you!</p>", "text/html");
    });
    // Routes are tried in the order of registration and this pattern matches any path, so every
    // other POST route must be registered before it. It also lets SetAnswer serve a POST on a path
    // that has no route of its own.
    state.server.Post(R"(.*)", [this, record](const httplib::Request& request, httplib::Response& response) {
        record(request);
        std::lock_guard lock(_state->mutex);
        if (auto found = _state->answers.find({request.method, request.path}); found != _state->answers.end()) {
            response.status = found->second.first;
            response.set_content(found->second.second, "application/json");
            return;
        }
        response.status = 404;
        response.set_content(R"({"error":"no such route"})", "application/json");
    });
    state.server.Get("/ping", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("pong", "text/plain");
    });
    state.server.Get("/json", [](const httplib::Request& request, httplib::Response& response) {
        // Any key that is not empty will do; its value is not compared with anything.
        if (request.get_param_value("key").empty()) {
            response.status = 401;
            response.set_content(R"({"error":"a key is required"})", "application/json");
            return;
        }
        // The stand-in answers for the loopback address it sees.
        response.set_content(R"({"countryCode":"GB","country":"United Kingdom","timezone":"Europe/London"})",
                             "application/json");
    });
    // One text serves "/localization" and everything below it, so "/localization/en" gets the same
    // answer as "/localization/fr".
    state.server.Get(R"(/localization(/.*)?)", json(&State::localization));
    state.server.Get("/remote-settings", json(&State::remoteSettings));
    // Must stay ahead of the "/content/" pattern further down, which matches this path too and
    // would look for a content file named "catalog.json".
    state.server.Get("/content/catalog.json", json(&State::catalog));
    // Also has to come before its general pattern. The list is built from the stored bytes at each
    // request, so size and digest always agree with what the image route serves at that moment.
    state.server.Get("/printables/catalog.json", [this](const httplib::Request&, httplib::Response& response) {
        std::lock_guard lock(_state->mutex);
        auto sheets = nlohmann::json::array();
        for (const auto& [path, bytes] : _state->printables)
            sheets.push_back({{"path", path}, {"size", bytes.size()}, {"sha256", Sha256Hex(bytes)}});
        response.set_content(nlohmann::json{{"sheets", sheets}}.dump(), "application/json");
    });
    // The rest of the path is the key into the map, slashes included. No file is opened here:
    // LoadFolder has already read the images into memory.
    state.server.Get(R"(/printables/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(_state->mutex);
        auto found = _state->printables.find(request.matches[1]);
        if (found == _state->printables.end()) {
            response.status = 404;
            response.set_content(R"({"error":"no such worksheet"})", "application/json");
            return;
        }
        response.set_content(found->second, "image/png");
    });
    state.server.Get(R"(/content/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(_state->mutex);
        auto found = _state->content.find(request.matches[1]);
        if (found == _state->content.end()) {
            response.status = 404;
            response.set_content(R"({"error":"no such content"})", "application/json");
            return;
        }
        response.set_content(found->second, "application/octet-stream");
    });
}

// The handlers use this object and its State, so the serving thread has to end first. Destroying a
// std::thread that is still joinable would also terminate the program.
BackendServer::~BackendServer() { Stop(); }

// Binding happens on the caller's thread so that a failure can be thrown to the caller instead of
// ending unseen in the serving thread.
int BackendServer::Start(int port) {
    if (port == 0)
        _port = _state->server.bind_to_any_port(std::string(Host));
    else
        _port = _state->server.bind_to_port(std::string(Host), port) ? port : -1;
    // Both ways of binding report failure as a number that is not positive, so the backlog is
    // touched only when there is a bound socket.
    if (_port <= 0 || !_state->server.WidenBacklog())
        throw std::runtime_error(fmt::format("the backend cannot listen on {}:{}", Host, port));
    // Tells the wait below that the loop has already ended, perhaps without ever being seen
    // running; otherwise that wait could go on for ever. It is shared because the thread sets it
    // when serving ends, normally long after this function has returned.
    auto ended = std::make_shared<std::atomic<bool>>(false);
    _thread = std::thread([this, ended] {
        _state->server.listen_after_bind();
        ended->store(true);
    });
    // A stop that came before the loop runs would not end it, so the server is ready on return.
    while (!_state->server.is_running() && !ended->load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return _port;
}

// Can be called more than once, and before Start: the destructor calls it again after an explicit
// stop, when there is no thread left to join.
void BackendServer::Stop() {
    {
        std::lock_guard lock(_state->mutex);
        _state->stopping = true;
    }
    // Held answers are woken before the server stops. The pool joins its workers on the way down,
    // so a request held for 30 seconds would otherwise delay the stop by up to 30 seconds.
    _state->released.notify_all();
    _state->server.stop();
    if (_thread.joinable()) _thread.join();
}

std::string BackendServer::Url() const { return fmt::format("http://{}:{}", Host, _port); }

// Each part is optional, and a missing one leaves the present value in place. The setters take the
// mutex themselves, so this must not be called with it held.
void BackendServer::LoadFolder(const std::filesystem::path& folder) {
    if (std::filesystem::exists(folder / "localization.json")) SetLocalization(ReadFile(folder / "localization.json"));
    if (std::filesystem::exists(folder / "remote_settings.json"))
        SetRemoteSettings(ReadFile(folder / "remote_settings.json"));
    if (std::filesystem::is_directory(folder / "legal")) LoadLegalTexts(folder / "legal");
    // The path below "printables" is the sheet's key, written with forward slashes. SetPrintable
    // throws for a file at any other depth than three names, so a stray file directly in
    // "printables" ends the whole load with an exception.
    if (auto printables = folder / "printables"; std::filesystem::is_directory(printables))
        for (const auto& entry : std::filesystem::recursive_directory_iterator(printables))
            if (entry.is_regular_file())
                SetPrintable(entry.path().lexically_relative(printables).generic_string(), ReadFile(entry.path()));
    auto content = folder / "content";
    if (!std::filesystem::is_directory(content)) return;
    // Looks at the top level only: folders inside "content" are skipped, and each file is served
    // under its bare name.
    for (const auto& entry : std::filesystem::directory_iterator(content)) {
        if (!entry.is_regular_file()) continue;
        std::string name = entry.path().filename().string();
        if (name == "catalog.json")
            SetCatalog(ReadFile(entry.path()));
        else
            SetContent(name, ReadFile(entry.path()));
    }
}

void BackendServer::LoadLegalTexts(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        // Parsing without exceptions turns malformed JSON into a value that is not a string, so
        // the check below rejects it together with valid JSON of another type.
        auto text = nlohmann::json::parse(ReadFile(entry.path()), nullptr, false);
        if (!text.is_string()) throw std::runtime_error(entry.path().string() + " holds no text");
        struct stat status{};
        if (::stat(entry.path().c_str(), &status) != 0)
            throw std::runtime_error("cannot read " + entry.path().string());
        std::time_t seconds = status.st_mtime;
        std::tm utc{};
        gmtime_r(&seconds, &utc);
        char date[64];
        // The form that HTTP dates take, always in GMT, hence gmtime_r and not local time. A
        // modification time of 0 gives "Thu, 01 Jan 1970 00:00:00 GMT".
        std::strftime(date, sizeof date, "%a, %d %b %Y %H:%M:%S GMT", &utc);
        // The file name without ".json" becomes the text's type, and the JSON string is passed on
        // decoded, without its quotes and escapes.
        _state->accounts.SetLegalText(entry.path().stem().string(), text.get<std::string>(), date);
    }
}

// Like the two setters after it, this stores the text without parsing it, so malformed JSON is
// served just as it was given. Requests handled from now on see the new text.
void BackendServer::SetLocalization(std::string json) {
    std::lock_guard lock(_state->mutex);
    _state->localization = std::move(json);
}

void BackendServer::SetRemoteSettings(std::string json) {
    std::lock_guard lock(_state->mutex);
    _state->remoteSettings = std::move(json);
}

void BackendServer::SetCatalog(std::string json) {
    std::lock_guard lock(_state->mutex);
    _state->catalog = std::move(json);
}

// Replaces the bytes of a file set before under the same name. A cut fault on this file's path
// sends the first half of these bytes.
void BackendServer::SetContent(const std::string& file, std::string bytes) {
    std::lock_guard lock(_state->mutex);
    _state->content[file] = std::move(bytes);
}

void BackendServer::SetPrintable(const std::string& path, std::string bytes) {
    // Served as they are named: three plain names, so that no request reaches past the sheets.
    size_t parts = 0;
    // The bound includes path.size() so that a trailing slash yields one last empty name, which is
    // refused; an empty path is refused in the same way. For "en/pack/1.png" the names begin at 0,
    // 3 and 8, then begin becomes 14, past the size of 13, and parts is 3.
    for (size_t begin = 0; begin <= path.size(); ++parts) {
        size_t end = path.find('/', begin);
        if (end == std::string::npos) end = path.size();
        std::string_view name(path.data() + begin, end - begin);
        if (name.empty() || name == "." || name == ".." || name.find('\\') != std::string_view::npos)
            throw std::invalid_argument("not a worksheet's path: " + path);
        begin = end + 1;
    }
    if (parts != 3) throw std::invalid_argument("not a worksheet's path: " + path);
    std::lock_guard lock(_state->mutex);
    _state->printables[path] = std::move(bytes);
}

// The name selects the form and appears in the address, while the id is what the app's data has to
// carry. An unknown name is answered before the data is looked at.
RouteAnswer BackendServer::FormPage(const std::string& name, const std::string& data) {
    struct Form {
        const char* name;
        const char* id;
        const char* title;
        std::vector<const char*> questions;
    };
    static const Form forms[] = {
        {"reading",
         "reading_readiness",
         "Is my child ready to read?",
         {"Does your child know some letters by name?", "Does your child hear the first sound of a word?",
          "Does your child enjoy looking at books with you?"}},
        {"counting",
         "counting_check",
         "How does my child count?",
         {"Does your child count to ten?", "Does your child know how many are in a small group at a glance?",
          "Does your child count things in everyday life?"}},
        {"speech",
         "speech_check",
         "How is my child's speech?",
         {"Do people outside the family understand your child?", "Does your child say sentences of three words?",
          "Does your child ask questions?"}},
    };
    const Form* form = nullptr;
    for (const auto& each : forms)
        if (name == each.name) form = &each;
    if (!form) return {404, R"({"error":"no such form"})"};
    auto parsed = nlohmann::json::parse(data, nullptr, false);
    // The order of the checks matters, as each one makes the next access valid: an object, then
    // the key, then an array, then a first element. Only that first id counts, so "speech_check"
    // sent to the reading form gives 400.
    bool named = parsed.is_object() && parsed.contains("form_ids") && parsed["form_ids"].is_array() &&
                 !parsed["form_ids"].empty() && parsed["form_ids"][0] == form->id;
    if (!named) return {400, "no form data for " + std::string(form->id), "text/plain"};
    // The page is built from the table's own text and nothing from the request goes into it, so
    // there is no escaping here.
    std::string page = fmt::format(
        "<!doctype html><meta name=viewport content=\"width=device-width\"><title>{0}</title><h1>{0}</h1><form>",
        form->title);
    // Numbers the groups q0, q1 and q2. Radio buttons that share a name exclude one another, so
    // each question needs its own.
    int question = 0;
    for (const char* text : form->questions) {
        page += fmt::format(
            "<p>{0}</p><p><label><input type=radio name=q{1} value=yes> Yes</label> "
            "<label><input type=radio name=q{1} value=sometimes> Sometimes</label> "
            "<label><input type=radio name=q{1} value=no> Not yet</label></p>",
            text, question++);
    }
    page += fmt::format(
        "<p><button id=send type=button onclick=\"window.webkit.messageHandlers.pello.postMessage("
        "'pello://forms/{}?on_close_click')\">Send</button></p></form>",
        form->name);
    return {200, page, "text/html"};
}

std::vector<std::string> BackendServer::BugReports() const {
    std::lock_guard lock(_state->mutex);
    return _state->bugReports;
}

void BackendServer::SetDevelopmentPassword(std::string password) {
    std::lock_guard lock(_state->mutex);
    _state->developmentPassword = std::move(password);
}

// The body is judged first, so one without the field gives 400 even when no password is set. An
// empty password counts as none. The lengths must agree before the comparison, because
// CRYPTO_memcmp reads the same number of bytes from both.
RouteAnswer BackendServer::CheckDevelopmentPassword(const std::string& body,
                                                    const std::optional<std::string>& password) {
    auto json = AccountRoutes::ParseBody(body);
    if (!json || !json->contains("secretString") || !(*json)["secretString"].is_string())
        return {400, R"({"error":"no password"})"};
    auto given = (*json)["secretString"].get<std::string>();
    // Compared in time that tells nothing of how much of it matched.
    bool accepted = password && !password->empty() && given.size() == password->size() &&
                    CRYPTO_memcmp(given.data(), password->data(), given.size()) == 0;
    if (!accepted) return {403, R"({"error":"wrong password"})"};
    return {200, R"({"accepted":true})"};
}

// The path has to match exactly, unlike a fault's prefix. Setting the same method and path again
// replaces the earlier answer.
void BackendServer::SetAnswer(const std::string& method, const std::string& path, int status, std::string body) {
    std::lock_guard lock(_state->mutex);
    _state->answers[{method, path}] = {status, std::move(body)};
}

// Entries are added, not replaced or merged; a second fault for the same prefix takes over because
// it comes later.
void BackendServer::SetFault(const std::string& pathPrefix, Fault fault) {
    std::lock_guard lock(_state->mutex);
    _state->faults.emplace_back(pathPrefix, fault);
}

// A request already held by a slow fault works on its own copy of it, so it goes on waiting until
// its delay ends, ReleaseSlow is called or the backend stops.
void BackendServer::ClearFaults() {
    std::lock_guard lock(_state->mutex);
    _state->faults.clear();
}

void BackendServer::ReleaseSlow() {
    {
        std::lock_guard lock(_state->mutex);
        ++_state->releaseGeneration;
    }
    _state->released.notify_all();
}

// The reference is handed out without the mutex and is valid for as long as this object lives.
AccountRoutes& BackendServer::Accounts() { return _state->accounts; }

// Replaces the book without a folder that State starts with.
void BackendServer::KeepAccountsIn(const std::filesystem::path& folder) {
    _state->accounts.UseBook(std::make_shared<AccountBook>(folder));
    _state->accounts.UseFolder(folder);
}

std::vector<RecordedRequest> BackendServer::Requests() const {
    std::lock_guard lock(_state->mutex);
    return {_state->requests.begin(), _state->requests.end()};
}

// Counts among the kept requests only, so the result never exceeds KeptRequests. The prefix is
// compared as plain text against the path with its query: "/review" also counts "/review-link" and
// "/review-done".
int BackendServer::CountRequests(const std::string& pathPrefix) const {
    std::lock_guard lock(_state->mutex);
    int count = 0;
    for (const auto& request : _state->requests)
        if (request.path.starts_with(pathPrefix)) ++count;
    return count;
}

RouteAnswer BackendServer::ReviewLink(const std::string& body, const std::string& host) {
    auto json = nlohmann::json::parse(body, nullptr, false);
    if (!json.is_object() || !json.contains("email") || !json["email"].is_string() || !json.contains("redirectUri") ||
        !json["redirectUri"].is_string())
        return {400, R"({"error":"email and redirectUri are required"})"};
    // Encoding keeps the address in one piece: an "&" inside it becomes "%26" and does not start
    // another parameter. The review route gets it back decoded. The email is required but not used
    // in the link.
    std::string link =
        "http://" + host + "/review?to=" + httplib::detail::encode_query_param(json["redirectUri"].get<std::string>());
    return {200, nlohmann::json{{"reviewLink", link}}.dump()};
}

RouteAnswer BackendServer::ReviewPage(const std::string& to) {
    if (!to.starts_with("http://") && !to.starts_with("https://")) return {400, "no return address", "text/plain"};
    std::string escaped;
    // The address is written inside a quoted attribute, which a double quote would otherwise end.
    for (char c : to) escaped += c == '"' ? std::string("&quot;") : c == '<' ? std::string("&lt;") : std::string(1, c);
    return {200,
            "<!doctype html><meta name=viewport content=\"width=device-width\"><title>Review</title>"
            "<p>How do you like Pello?</p><p><a id=done href=\"" +
                escaped + "\">Send the review</a></p>",
            "text/html"};
}

std::string BackendServer::Sha256Hex(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    std::string hex;
    // Two digits for each byte, with a leading zero where needed: 10 becomes "0a". The 32 bytes of
    // SHA-256 thus always give 64 characters.
    for (unsigned int i = 0; i < length; ++i) hex += fmt::format("{:02x}", digest[i]);
    return hex;
}

}  // namespace backend
