#pragma once
// The working transporter. It never lets a transport failure escape: every failure becomes a
// response with an error text, and is logged as the failure table of the web module says.

#include "foundation/log/log_tag.hpp"
#include "services/web/web_transporter.hpp"

namespace services::web {

class DataTransporter final : public IWebTransporter {
public:
    static const foundation::LogTag& LogTag();

    WebResponse Get(const Endpoint& endpoint) override;
    engine::Task<WebResponse> GetAsync(std::shared_ptr<const Endpoint> endpoint) override;
    WebResponse Post(const Endpoint& endpoint, const std::string& body) override;
    engine::Task<WebResponse> PostAsync(std::shared_ptr<const Endpoint> endpoint, std::string body) override;
    engine::Ref<WebRoutine> PostRoutine(std::shared_ptr<const Endpoint> endpoint, std::string body,
                                        ResponseCallback callback) override;
    engine::Ref<WebRoutine> GetRoutine(std::shared_ptr<const Endpoint> endpoint, ResponseCallback callback) override;

    // The request an endpoint describes: Content-Type "application/json", "x-api-key" when the
    // endpoint has a key, then its extra headers in order.
    static HttpRequest BuildRequest(const Endpoint& endpoint, std::string method, std::string body);
    // The request road's whole-second time-out: milliseconds rounded up, at least one second.
    static std::chrono::milliseconds RequestTimeout(uint16_t milliseconds);

private:
    engine::Ref<WebRoutine> MakeRoutine(std::shared_ptr<const Endpoint> endpoint, std::string method, std::string body,
                                        ResponseCallback callback);
};

}  // namespace services::web
