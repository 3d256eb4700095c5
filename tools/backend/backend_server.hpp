#pragma once
// The local stand-in for the app's backend and the outside services it calls: the connectivity
// ping, the IP lookup, localization texts, remote settings, content catalogs and content groups.
// It listens on 127.0.0.1 only, with a full listen backlog and a pool of Workers threads that takes
// at most QueuedConnections waiting connections (the accepting thread waits for room beyond), so
// a few slow clients cannot hold everyone else up; a connection serves one request, and one that
// sends nothing for IdleTimeout before or within it is closed, so that many cannot either. A request body past
// MaxBodyBytes is refused with 413. Tests start it in-process and make any path slow, failing,
// answering rubbish or cutting its answer short.

#include "tools/backend_accounts/account_routes.hpp"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace backend {

enum class FaultKind {
    None,
    Slow,     // answers after `delay` (or when released); stopped meanwhile, cuts its answer as Cut does
    Fail,     // answers `status` with a JSON error body
    Rubbish,  // answers 200 with text that is no JSON
    Cut,      // announces the whole body, sends half of it and closes
};

struct Fault {
    FaultKind kind = FaultKind::None;
    int status = 500;
    std::chrono::milliseconds delay{0};
};

// What tests see of a request: the newest KeptRequests are kept, each body cut to KeptBodyBytes,
// and no body of an account route or of the development password (they carry passwords and tokens).
struct RecordedRequest {
    std::string method;
    std::string path;  // with its query
    std::multimap<std::string, std::string> headers;
    std::string body;
};

// An answer of one of the server's own routes, apart from the connection it goes out on.
struct RouteAnswer {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
};

class BackendServer final {
public:
    static constexpr std::string_view Host = "127.0.0.1";
    static constexpr size_t Workers = 64;
    static constexpr size_t QueuedConnections = 256;
    static constexpr std::chrono::seconds IdleTimeout{1};
    static constexpr size_t MaxBodyBytes = size_t{1} << 20;
    static constexpr size_t KeptRequests = 1000;
    static constexpr size_t KeptBodyBytes = 4096;

    BackendServer();
    ~BackendServer();
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    // Binds 127.0.0.1 (port 0: a free one) and serves on a thread. Returns the port; throws
    // std::runtime_error when it cannot bind.
    int Start(int port = 0);
    void Stop();
    int Port() const noexcept { return _port; }
    // "http://127.0.0.1:PORT".
    std::string Url() const;

    // Reads localization.json, remote_settings.json, content/ (with content/catalog.json), legal/ and
    // printables/ (LANGUAGE/PACK/ID.png).
    void LoadFolder(const std::filesystem::path& folder);
    // Serves each TYPE.json of `folder` (one JSON string) at /legal/TYPE, last modified when the file
    // was.
    void LoadLegalTexts(const std::filesystem::path& folder);
    void SetLocalization(std::string json);
    void SetRemoteSettings(std::string json);
    void SetCatalog(std::string json);
    void SetContent(const std::string& file, std::string bytes);
    // A worksheet image at /printables/LANGUAGE/PACK/ID.png (`path` is "LANGUAGE/PACK/ID.png"), listed
    // with its size and digest in /printables/catalog.json. Throws std::invalid_argument for a path
    // that is not three plain names.
    void SetPrintable(const std::string& path, std::string bytes);
    // The password that POST /development/password accepts in a body's "secretString" (200), every
    // other answered 403 and a body without it 400. No password set: every one is refused.
    static constexpr std::string_view DevelopmentPasswordPath = "/development/password";
    void SetDevelopmentPassword(std::string password);
    // POST /bug-report: a tester's report, a JSON object (200), kept in order; anything else 400.
    static constexpr std::string_view BugReportPath = "/bug-report";
    std::vector<std::string> BugReports() const;
    static RouteAnswer CheckDevelopmentPassword(const std::string& body, const std::optional<std::string>& password);

    // A fixed answer for one method and path (without query), ahead of the built-in ones.
    void SetAnswer(const std::string& method, const std::string& path, int status, std::string body);

    // Applies to every request whose path (without query) starts with `pathPrefix`.
    void SetFault(const std::string& pathPrefix, Fault fault);
    void ClearFaults();
    // Lets every slow answer waiting now go at once.
    void ReleaseSlow();

    // The account, push-token, feedback and legal-text endpoints.
    AccountRoutes& Accounts();
    // Keeps the accounts (in accounts.db), push tokens and feedback in `folder` from now on, so that
    // they survive a restart.
    void KeepAccountsIn(const std::filesystem::path& folder);

    // Of the kept requests, oldest first.
    std::vector<RecordedRequest> Requests() const;
    int CountRequests(const std::string& pathPrefix) const;

    // A catalog entry's digest: lowercase hexadecimal SHA-256.
    static std::string Sha256Hex(const std::string& bytes);

    // GET /forms/NAME?data=DATA: the printables tests' forms (reading, counting, speech), each a page of
    // a few questions whose send button asks the app to close it. DATA is the app's form data, a JSON
    // object whose "form_ids" names the form the route serves; 400 without it or for another form,
    // 404 for a name that is no form.
    static RouteAnswer FormPage(const std::string& name, const std::string& data);

    // POST /review-link: for a body {"email": .., "redirectUri": ..} of strings, the link
    // {"reviewLink": "http://HOST/review?to=ADDRESS"} to this server's review page; 400 otherwise.
    static RouteAnswer ReviewLink(const std::string& body, const std::string& host);
    // GET /review?to=ADDRESS: a page whose one link sends the browser on to an http or https
    // ADDRESS, written so that no address can add markup to the page; 400 for any other address.
    static RouteAnswer ReviewPage(const std::string& to);

private:
    struct State;
    std::unique_ptr<State> _state;
    std::thread _thread;
    int _port = 0;
};

}  // namespace backend
