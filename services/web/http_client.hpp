#pragma once
// The HTTP client: one request performed by libcurl, peers verified, redirects followed.
//
// Perform blocks the calling thread. PerformAsync runs the request on a worker thread and completes
// its task on the main thread, through the frame loop's main-thread queue; progress reports arrive
// the same way. Nothing of the engine crosses to the worker: it sees only the request's copy.

#include "engine/tasks/task.hpp"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace services::web {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    HeaderList headers;
    std::string body;
    // The whole call, connecting included.
    std::chrono::milliseconds timeout{7000};
};

struct HttpAnswer {
    // False when no answer arrived (time-out, refused, name lookup); `error` then says why.
    bool received = false;
    int32_t status = 0;
    std::string reason;  // the status line's phrase, as "Not Found"
    std::string url;     // where the answer came from, after redirects
    HeaderList headers;
    std::string body;
    std::string error;
};

// Bytes received so far and the expected total (0 when the server gave none). Main thread.
using ProgressCallback = std::function<void(int64_t received, int64_t total)>;

class HttpClient final {
public:
    // Whether curl can parse the address as an http or https URL; `error` says what is wrong.
    static bool IsValidUrl(const std::string& url, std::string& error);
    static HttpAnswer Perform(const HttpRequest& request);
    // Needs a running frame loop. A transfer runs to its answer or its time-out even when nobody
    // awaits its task any more; only Shutdown stops it earlier.
    static engine::Task<HttpAnswer> PerformAsync(HttpRequest request, ProgressCallback progress = {});
    // The standard phrase of a status, as "Not Found"; empty for an unknown one.
    static std::string ReasonPhrase(int32_t status);

    // Requests still running on worker threads.
    static size_t Running();
    // Requests whose answers have not reached their callers yet: those running, and those answered
    // whose answer waits for the main thread to deliver it. Main thread.
    static size_t Unanswered();
    // Blocks until a worker posts a result or `timeout` passes; false on time-out. For tests.
    static bool WaitForPosted(std::chrono::milliseconds timeout);
    // Stops every transfer and joins the workers. Pending tasks end as cancelled at the next drain.
    static void Shutdown();
};

}  // namespace services::web
