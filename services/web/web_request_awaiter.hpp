#pragma once
// Awaits one request of the request road: awaiting sends it (once) and resumes on the main thread
// in the frame the answer arrives; awaiting a completed one answers at once and sends nothing.

#include "services/web/http_client.hpp"

#include <optional>

namespace services::web {

class WebRequestAwaiter final : public engine::Object {
public:
    explicit WebRequestAwaiter(HttpRequest webRequest) : _webRequest(std::move(webRequest)) {}
    bool IsCompleted() const noexcept { return _answer.has_value(); }
    // Throws std::logic_error before the request has completed.
    const HttpAnswer& GetResult() const;
    engine::Task<HttpAnswer> SendAsync();

private:
    HttpRequest _webRequest;
    std::optional<HttpAnswer> _answer;
    std::optional<engine::Task<HttpAnswer>> _sending;
};

}  // namespace services::web
