/*
 * Sends one web request on first demand and keeps the answer for later calls.
 */
#include "services/web/web_request_awaiter.hpp"

namespace services::web {

const HttpAnswer& WebRequestAwaiter::GetResult() const {
    if (!_answer) throw std::logic_error("the web request has not completed");
    return *_answer;
}

engine::Task<HttpAnswer> WebRequestAwaiter::SendAsync() {
    if (_answer) co_return *_answer;
    // The stored task keeps a further call from sending the request again.
    if (!_sending) _sending = HttpClient::PerformAsync(_webRequest);
    HttpAnswer answer = co_await *_sending;
    _answer = answer;
    co_return answer;
}

}  // namespace services::web
