/*
 * Turns endpoints into HTTP requests and the answers into responses, along two roads that judge an
 * answer differently. Get, Post and GetAsync go straight to HttpClient and treat a status of 400
 * or more as a failure, while the routines accept 2xx alone and hand the response to a callback.
 * PostAsync belongs to the second road: it runs a routine and turns its callback into an awaited
 * result. Both roads start in BuildRequest, whose exceptions the callers here log and convert into
 * failure responses.
 */
#include "services/web/data_transporter.hpp"

#include "engine/tasks/completion_source.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "services/web/failure_log.hpp"

namespace services::web {
namespace {

using foundation::DevLog;

// Copies byte for byte, zero bytes included. The braces select the iterator-range constructor,
// because string iterators cannot become uint8_t elements.
std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Status 404 with the reason "Not Found" gives "The remote server returned an error: (404) Not
// Found."
std::string ErrorStatusMessage(const HttpAnswer& answer) {
    return fmt::format("The remote server returned an error: ({}) {}.", answer.status, answer.reason);
}

// The exception is only a carrier for the text, so that it enters the log as an error; nothing is
// thrown.
void LogFailure(const std::string& message) {
    DevLog::LogException(DataTransporter::LogTag(), std::make_exception_ptr(std::runtime_error(message)));
}

// No server answered: the device is offline or the backend is down, which a phone meets every day,
// so it is a warning; a refusal (4xx) is an answer the caller expects and reports, so it is
// information; any other error answer stays an error.
void LogFailure(const HttpAnswer& answer, const std::string& message) {
    // Whether an answer came is tested before the status, which says nothing about a request that
    // got no answer.
    if (!answer.received)
        DevLog::LogWarning(DataTransporter::LogTag(), message);
    else if (IsRefusal(answer.status))
        DevLog::LogMessage(DataTransporter::LogTag(), message);
    else
        LogFailure(message);
}

// The client road, blocking form: an error status is a failure with no status.
WebResponse ReadBlockingAnswer(const HttpAnswer& answer) {
    if (!answer.received) {
        LogFailure(answer, answer.error);
        return TransporterResponse::Failure(answer.error);
    }
    if (answer.status >= 400) {
        std::string message = ErrorStatusMessage(answer);
        LogFailure(answer, message);
        return TransporterResponse::Failure(message);
    }
    // Below 400 the response keeps its body and headers, but any status except 200 also fills the
    // error text: a 204 arrives with its reason, such as "No Content", as the error. The byte
    // vector stays empty on this road; the text body is the one to read.
    std::string error = answer.status == 200 ? std::string() : answer.reason;
    return std::make_shared<TransporterResponse>(answer.url, answer.body, answer.headers, std::vector<uint8_t>{},
                                                 std::move(error), answer.status);
}

// The client road, awaited form: an error status keeps its code and is not logged.
WebResponse ReadAwaitedAnswer(const HttpAnswer& answer) {
    if (!answer.received) {
        LogFailure(answer, answer.error);
        return TransporterResponse::Failure(answer.error);
    }
    // A caller can tell 401 from 500 here by the status, which the blocking form leaves out of its
    // failure.
    if (answer.status >= 400) return TransporterResponse::Failure(ErrorStatusMessage(answer), answer.status);
    std::string error = answer.status == 200 ? std::string() : answer.reason;
    return std::make_shared<TransporterResponse>(answer.url, answer.body, answer.headers, std::vector<uint8_t>{},
                                                 std::move(error), answer.status);
}

// The request road: every 2xx is clean; otherwise the server's body (or the transport's text).
WebResponse ReadRequestAnswer(const HttpAnswer& answer, const std::string& url) {
    // The upper bound matters: 204 is clean with an empty error, while a 304 that reaches this
    // point becomes a failure.
    bool clean = answer.received && answer.status >= 200 && answer.status < 300;
    if (clean)
        return std::make_shared<TransporterResponse>(url, answer.body, answer.headers, Bytes(answer.body), "",
                                                     answer.status);
    std::string engineError =
        answer.received ? fmt::format("HTTP/1.1 {} {}", answer.status, answer.reason) : answer.error;
    // The server's own words win. A 400 with the body "bad name" reports "bad name"; with an empty
    // body it reports "HTTP/1.1 400 Bad Request".
    std::string message = answer.received && !answer.body.empty() ? answer.body : engineError;
    LogFailure(answer, message);
    // Status 0 tells the caller that no server answered, as opposed to a server that refused.
    return TransporterResponse::Failure(message, answer.received ? answer.status : 0);
}

// One request, sent when Run is awaited or started, not when the routine is made. The response
// reaches the caller through the callback, since Run itself yields no value.
class RequestRoutine final : public WebRoutine {
public:
    RequestRoutine(HttpRequest request, ResponseCallback callback)
        : _request(std::move(request)), _callback(std::move(callback)) {}

    engine::Task<> Run() override {
        // A second run would send the request again and call the callback twice.
        if (_ran) throw std::logic_error("a web routine runs once");
        _ran = true;
        WebResponse response;
        try {
            // The request is passed without a move because its url is still needed for the
            // response after the await.
            HttpAnswer answer = co_await HttpClient::PerformAsync(_request);
            response = ReadRequestAnswer(answer, _request.url);
        } catch (const engine::TaskCancelledError&) {
            // Cancellation must pass through ahead of the general handler, so it is not reported
            // as a failed request; the callback is then not called.
            throw;
        } catch (const std::exception& error) {
            DevLog::LogException(DataTransporter::LogTag(), std::current_exception());
            response = TransporterResponse::Failure(std::string(error.what()) + "\n");
        }
        // Stands outside the try, so an exception from the callback is not mistaken for a
        // transport failure and does not cause a second call.
        if (_callback) _callback(response);
    }

private:
    HttpRequest _request;
    ResponseCallback _callback;
    bool _ran = false;
};

}  // namespace

// Built on the first call, so the tag does not depend on the initialisation order of other files'
// statics.
const foundation::LogTag& DataTransporter::LogTag() {
    static const foundation::LogTag tag{foundation::LogTags::Web()};
    return tag;
}

// 0 and 1 give 1 second, 1000 gives 1, 1001 gives 2, and the largest input, 65535, gives 66.
std::chrono::milliseconds DataTransporter::RequestTimeout(uint16_t milliseconds) {
    int64_t seconds = (static_cast<int64_t>(milliseconds) + 999) / 1000;
    return std::chrono::seconds(std::max<int64_t>(seconds, 1));
}

// Throws std::invalid_argument for a url that HttpClient rejects, so each caller needs a handler
// around it.
HttpRequest DataTransporter::BuildRequest(const Endpoint& endpoint, std::string method, std::string body) {
    HttpRequest request;
    request.method = std::move(method);
    request.url = endpoint.Url();
    request.timeout = std::chrono::milliseconds(endpoint.TimeoutLimitation());
    request.body = std::move(body);
    request.headers.emplace_back("Content-Type", "application/json");
    if (std::string key = endpoint.Key(); !key.empty()) request.headers.emplace_back("x-api-key", key);
    // Extra headers are appended, not merged: one with the name of a header above becomes a
    // further entry.
    if (const auto& headers = endpoint.Headers())
        for (const auto& header : *headers) request.headers.push_back(header);
    std::string error;
    if (!HttpClient::IsValidUrl(request.url, error)) throw std::invalid_argument(error);
    return request;
}

// Blocks the calling thread until the request ends. Building and sending share one try, so a bad
// url and a throwing client both end as a logged failure response.
WebResponse DataTransporter::Get(const Endpoint& endpoint) {
    try {
        return ReadBlockingAnswer(HttpClient::Perform(BuildRequest(endpoint, "GET", "")));
    } catch (const std::exception& error) {
        DevLog::LogException(LogTag(), std::current_exception());
        return TransporterResponse::Failure(error.what());
    }
}

WebResponse DataTransporter::Post(const Endpoint& endpoint, const std::string& body) {
    try {
        return ReadBlockingAnswer(HttpClient::Perform(BuildRequest(endpoint, "POST", body)));
    } catch (const std::exception& error) {
        DevLog::LogException(LogTag(), std::current_exception());
        return TransporterResponse::Failure(error.what());
    }
}

engine::Task<WebResponse> DataTransporter::GetAsync(std::shared_ptr<const Endpoint> endpoint) {
    HttpRequest request;
    try {
        request = BuildRequest(*endpoint, "GET", "");
    } catch (const std::exception& error) {
        DevLog::LogException(LogTag(), std::current_exception());
        co_return TransporterResponse::Failure(error.what());
    }
    // The try above covers only the building of the request. Cancellation during this await
    // therefore reaches the awaiting caller instead of becoming a response.
    HttpAnswer answer = co_await HttpClient::PerformAsync(std::move(request));
    co_return ReadAwaitedAnswer(answer);
}

engine::Ref<WebRoutine> DataTransporter::MakeRoutine(std::shared_ptr<const Endpoint> endpoint, std::string method,
                                                     std::string body, ResponseCallback callback) {
    HttpRequest request;
    try {
        request = BuildRequest(*endpoint, std::move(method), std::move(body));
        // Replaces the exact time-out set by BuildRequest: an endpoint with 1500 ms waits 2000 ms
        // on this road and 1500 ms on the client road.
        request.timeout = RequestTimeout(endpoint->TimeoutLimitation());
    } catch (const std::exception& error) {
        DevLog::LogException(LogTag(), std::current_exception());
        // For a request that cannot be built the callback runs here, before the method returns,
        // and the empty reference tells the caller there is nothing to run.
        if (callback) callback(TransporterResponse::Failure(error.what()));
        return {};
    }
    return engine::New<RequestRoutine>(std::move(request), std::move(callback));
}

engine::Ref<WebRoutine> DataTransporter::PostRoutine(std::shared_ptr<const Endpoint> endpoint, std::string body,
                                                     ResponseCallback callback) {
    return MakeRoutine(std::move(endpoint), "POST", std::move(body), std::move(callback));
}

engine::Ref<WebRoutine> DataTransporter::GetRoutine(std::shared_ptr<const Endpoint> endpoint,
                                                    ResponseCallback callback) {
    return MakeRoutine(std::move(endpoint), "GET", "", std::move(callback));
}

engine::Task<WebResponse> DataTransporter::PostAsync(std::shared_ptr<const Endpoint> endpoint, std::string body) {
    engine::CompletionSource<WebResponse> source;
    try {
        // The lambda holds a copy of the source that completes the same task as the local one, so
        // the result arrives whichever of them is used.
        auto routine = PostRoutine(std::move(endpoint), std::move(body), [source](WebResponse response) mutable {
            source.TrySetResult(std::move(response));
        });
        // An empty routine means the callback has already delivered the failure, so the await
        // below finds a finished task. Otherwise the routine runs detached and answers through the
        // source alone.
        if (routine) routine->Run().Forget();
    } catch (const std::exception& error) {
        DevLog::LogException(LogTag(), std::current_exception());
        co_return TransporterResponse::Failure(error.what());
    }
    co_return co_await source.GetTask();
}

}  // namespace services::web
