/*
 * Runs HTTP requests through libcurl, either on the calling thread or on a worker thread started
 * for that one request. PerformTransfer makes the call in both cases. For the asynchronous path,
 * Workers::Start files a pending entry under a fresh id, and the worker posts progress and the
 * final answer to the main-thread queue, where Progress and Finish look that id up again. An id no
 * longer pending is ignored, so results that arrive after Shutdown have no effect. _mutex guards
 * the thread list, the stop flags and the counters, while the pending map has no lock and belongs
 * to the main thread.
 */
#include "services/web/http_client.hpp"

#include "engine/runtime/runtime.hpp"
#include "engine/tasks/completion_source.hpp"
#include "services/web/connection_checker.hpp"

#include <curl/curl.h>

#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace services::web {
namespace {

// The function-local static runs curl_global_init once; C++ makes other threads wait for it to
// finish, so workers starting together cannot enter it twice.
void InitializeCurl() {
    static const bool initialized = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)initialized;
}

// What curl hands back to the three callbacks as `user`. Its pointers refer to the argument and a
// local of PerformTransfer, so it must not outlive that call.
struct Transfer {
    const HttpRequest* request;
    HttpAnswer* answer;
    std::function<bool(int64_t, int64_t)> progress;  // false aborts
};

// A body can arrive in many pieces, each appended to the last. Returning a number other than size
// * count would make curl fail the transfer with a write error.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    static_cast<Transfer*>(user)->answer->body.append(data, size * count);
    return size * count;
}

// curl calls this for each header line, the status line and the closing blank line included; the
// blank one has no colon and is skipped. Repeated headers stay separate entries, in the order
// received.
size_t WriteHeader(char* data, size_t size, size_t count, void* user) {
    auto& answer = *static_cast<Transfer*>(user)->answer;
    std::string_view line(data, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    if (line.starts_with("HTTP/")) {
        // A new status line (after a redirect or a 100): the headers start again.
        answer.headers.clear();
        // The phrase is what follows the second space: in "HTTP/1.1 404 Not Found" the spaces are
        // at 8 and 12, which leaves "Not Found". A status line without a phrase leaves it empty,
        // and PerformTransfer fills it in.
        size_t first = line.find(' ');
        size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
        answer.reason = second == std::string_view::npos ? std::string() : std::string(line.substr(second + 1));
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
        answer.headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
    }
    return size * count;
}

int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto& transfer = *static_cast<Transfer*>(user);
    // A non-zero return makes curl end the transfer with an error, so a raised stop flag takes
    // effect at the next call here. An empty `progress` lets the transfer run on.
    if (transfer.progress && !transfer.progress(now, total)) return 1;
    return 0;
}

// A failed call comes back as an answer with `received` false, status 0 and the reason in `error`.
// `progress` runs on the calling thread, which is the worker for asynchronous requests.
HttpAnswer PerformTransfer(const HttpRequest& request, std::function<bool(int64_t, int64_t)> progress) {
    HttpAnswer answer;
    if (!NetworkReachability::IsReachable()) {
        answer.error = "the network is unreachable";
        return answer;
    }
    InitializeCurl();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        answer.error = "the HTTP client could not start";
        return answer;
    }
    Transfer transfer{&request, &answer, std::move(progress)};
    CURL* handle = curl.get();
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    // Both lists are needed: the first covers the address asked for, the second each redirect, so
    // a server cannot send the call on to a scheme such as ftp.
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    // Without this curl may use signals for its time-outs, which does not work in a process with
    // several threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // Covers the whole transfer, redirects included. Zero means no limit to curl, not an immediate
    // time-out.
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &WriteHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
    if (request.method == "POST") {
        curl_easy_setopt(handle, CURLOPT_POST, 1L);
        // curl keeps this pointer and does not copy the body, so `request` must stay unchanged
        // until curl_easy_perform returns. The explicit size lets a body contain zero bytes.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    } else if (request.method != "GET") {
        curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
    curl_slist* headers = nullptr;
    // curl adds "Expect: 100-continue" to larger posts; the servers here answer at once.
    headers = curl_slist_append(headers, "Expect:");
    for (const auto& [name, value] : request.headers)
        headers = curl_slist_append(headers, (name + ": " + value).c_str());
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
    CURLcode code = curl_easy_perform(handle);
    // curl does not copy the list either, so it can be freed only after the transfer, and is freed
    // before the result is examined so that both outcomes release it.
    curl_slist_free_all(headers);
    // A 404 or 500 is not an error to curl and goes on below as a received answer. Here the call
    // itself failed: a time-out halfway through a body drops the part already read, so callers
    // never see a truncated one.
    if (code != CURLE_OK) {
        answer.received = false;
        answer.status = 0;
        answer.body.clear();
        answer.headers.clear();
        // curl's buffer gives the more specific text; when curl left it empty, the general text
        // for the code is used.
        answer.error = errorText[0] ? std::string(errorText) : curl_easy_strerror(code);
        return answer;
    }
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    char* effective = nullptr;
    curl_easy_getinfo(handle, CURLINFO_EFFECTIVE_URL, &effective);
    answer.received = true;
    answer.status = static_cast<int32_t>(status);
    // The effective address is owned by the curl handle, so it is copied into the answer before
    // the handle is cleaned up.
    answer.url = effective ? effective : request.url;
    if (answer.reason.empty()) answer.reason = HttpClient::ReasonPhrase(answer.status);
    return answer;
}

// Worker threads and the main-thread side of their requests.
class Workers final {
public:
    static Workers& Get() {
        static Workers workers;
        return workers;
    }

    // Call on the main thread: _nextId and _pending are used without the lock. The entry is filed
    // before the thread exists, so its first posted report already finds it. The main-thread queue
    // is captured by reference and must outlive the worker.
    engine::Task<HttpAnswer> Start(HttpRequest request, ProgressCallback progress) {
        engine::CompletionSource<HttpAnswer> source;
        auto task = source.GetTask();
        uint64_t id = ++_nextId;
        _pending.emplace(id, Pending{std::move(source), std::move(progress)});
        auto& queue = engine::Runtime::Current().MainThread();
        auto stop = std::make_shared<std::atomic<bool>>(false);
        // Held until Start returns: a worker that finishes at once waits for it before setting
        // `done`, so Reap never meets a slot whose thread handle is not yet stored.
        std::lock_guard lock(_mutex);
        Reap();
        ++_running;
        _stops.push_back(stop);
        _threads.emplace_back();
        // The worker keeps a pointer to this slot's `done`. A std::list never moves its elements,
        // not even when StopAndJoin swaps the list, so the pointer stays valid until the slot is
        // erased after the join.
        auto& slot = _threads.back();
        slot.thread = std::thread([this, request = std::move(request), id, &queue, stop, done = &slot.done] {
            auto reportProgress = [&queue, id, stop](int64_t now, int64_t total) {
                if (stop->load()) return false;
                // Only the id and the numbers cross to the main thread; the callback stays in
                // _pending. Reports are posted even when the caller gave no callback, and Progress
                // then drops them.
                queue.Post([id, now, total] { Get().Progress(id, now, total); });
                return true;
            };
            HttpAnswer answer = PerformTransfer(request, reportProgress);
            {
                // Posted under the lock: Finish takes it too, so the answer cannot be delivered
                // before it is counted as undelivered.
                std::lock_guard lock(_mutex);
                queue.Post([id, answer = std::move(answer)]() mutable { Get().Finish(id, std::move(answer)); });
                --_running;
                ++_undelivered;
                done->store(true);
            }
            _posted.notify_all();
        });
        return task;
    }

    size_t Running() {
        std::lock_guard lock(_mutex);
        return _running;
    }

    size_t Unanswered() const { return _pending.size(); }

    // Returns at once when an answer already waits for delivery or nothing is running, so true
    // does not prove that an answer was posted.
    bool WaitForPosted(std::chrono::milliseconds timeout) {
        std::unique_lock lock(_mutex);
        return _posted.wait_for(lock, timeout, [&] { return _undelivered > 0 || _running == 0; });
    }

    // The process may end without Shutdown, from inside a library (the window system's, its display
    // gone): the transfers still under way are stopped and their threads joined, where a thread left
    // running would end the process with std::terminate instead of its own exit status.
    ~Workers() { StopAndJoin(); }

    void Shutdown() {
        StopAndJoin();
        {
            // Only once the workers are joined: one ending meanwhile still counts its answer.
            std::lock_guard lock(_mutex);
            _undelivered = 0;
        }
        // Results posted meanwhile find no pending entry and are dropped.
        auto pending = std::move(_pending);
        // A moved-from map need not be empty, so it is cleared to bring Unanswered to 0. The
        // entries are cancelled from the local copy, where changes to _pending cannot disturb the
        // loop.
        _pending.clear();
        for (auto& [id, entry] : pending) entry.source.TrySetCancelled();
    }

private:
    struct Pending {
        engine::CompletionSource<HttpAnswer> source;
        ProgressCallback progress;
    };
    struct Thread {
        std::thread thread;
        std::atomic<bool> done{false};
    };

    void Progress(uint64_t id, int64_t now, int64_t total) {
        auto found = _pending.find(id);
        if (found != _pending.end() && found->second.progress) found->second.progress(now, total);
    }
    void Finish(uint64_t id, HttpAnswer answer) {
        {
            std::lock_guard lock(_mutex);
            // Shutdown sets the count to 0 while answers may still be queued. Without the test,
            // delivering one of them would wrap the unsigned count round to a huge value.
            if (_undelivered > 0) --_undelivered;
        }
        auto found = _pending.find(id);
        if (found == _pending.end()) return;
        // The source is taken out and the entry erased before completion, so whatever the
        // completion sets off finds the request already gone from _pending, and no iterator is in
        // use.
        auto source = std::move(found->second.source);
        _pending.erase(found);
        source.TrySetResult(std::move(answer));
    }
    // Stops every transfer under way and joins its thread.
    void StopAndJoin() {
        // The threads are joined outside the lock, because each worker needs _mutex to post its
        // answer; joining while holding it would deadlock.
        std::list<Thread> threads;
        {
            std::lock_guard lock(_mutex);
            for (auto& stop : _stops) stop->store(true);
            threads.swap(_threads);
            _stops.clear();
        }
        for (auto& slot : threads)
            if (slot.thread.joinable()) slot.thread.join();
    }
    // Joins threads that are done. Under _mutex.
    void Reap() {
        for (auto it = _threads.begin(); it != _threads.end();) {
            // `done` is set while the worker holds _mutex, so seeing it here under the same lock
            // means the worker needs the lock no more, and the join is short. Finished threads
            // stay in the list until the next Start or StopAndJoin.
            if (it->done.load() && it->thread.joinable()) {
                it->thread.join();
                it = _threads.erase(it);
            } else {
                ++it;
            }
        }
        // A use count of 1 means that only this vector still holds the flag: the worker's copies
        // went with its thread.
        std::erase_if(_stops, [](const auto& stop) { return stop.use_count() == 1; });
    }

    std::mutex _mutex;
    std::condition_variable _posted;
    std::list<Thread> _threads;
    std::vector<std::shared_ptr<std::atomic<bool>>> _stops;
    size_t _running = 0;
    // Answers posted to the main thread that Finish has not yet taken. Under _mutex, like
    // _running.
    size_t _undelivered = 0;
    // Main thread only.
    std::unordered_map<uint64_t, Pending> _pending;
    uint64_t _nextId = 0;
};

}  // namespace

// `error` is written only on failure. With no flags set, curl demands a scheme, so "example.com/a"
// is refused by the parse, while an ftp address that curl can parse is refused by the scheme test
// below.
bool HttpClient::IsValidUrl(const std::string& url, std::string& error) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), &curl_url_cleanup);
    CURLUcode code = curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0);
    if (code != CURLUE_OK) {
        error = fmt::format("Invalid URI: {} ({})", url, curl_url_strerror(code));
        return false;
    }
    char* scheme = nullptr;
    curl_url_get(parsed.get(), CURLUPART_SCHEME, &scheme, 0);
    std::string name = scheme ? scheme : "";
    // curl_url_get allocates the text for the caller, so it is copied into `name` and then
    // released with curl's own function.
    curl_free(scheme);
    if (name != "http" && name != "https") {
        error = fmt::format("Invalid URI: the scheme of {} is not http or https", url);
        return false;
    }
    return true;
}

// Has no stop flag and is not counted by Workers, so Shutdown neither ends it nor waits for it.
HttpAnswer HttpClient::Perform(const HttpRequest& request) { return PerformTransfer(request, {}); }

engine::Task<HttpAnswer> HttpClient::PerformAsync(HttpRequest request, ProgressCallback progress) {
    return Workers::Get().Start(std::move(request), std::move(progress));
}

// Also supplies the phrase when a status line carried none, as in HTTP/2.
std::string HttpClient::ReasonPhrase(int32_t status) {
    switch (status) {
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 202:
            return "Accepted";
        case 204:
            return "No Content";
        case 206:
            return "Partial Content";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 304:
            return "Not Modified";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 408:
            return "Request Timeout";
        case 409:
            return "Conflict";
        case 429:
            return "Too Many Requests";
        case 500:
            return "Internal Server Error";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        case 504:
            return "Gateway Timeout";
        default:
            return {};
    }
}

size_t HttpClient::Running() { return Workers::Get().Running(); }

size_t HttpClient::Unanswered() { return Workers::Get().Unanswered(); }

bool HttpClient::WaitForPosted(std::chrono::milliseconds timeout) { return Workers::Get().WaitForPosted(timeout); }

// Leaves no closed state behind: a later PerformAsync starts a new thread as before.
void HttpClient::Shutdown() { Workers::Get().Shutdown(); }

}  // namespace services::web
