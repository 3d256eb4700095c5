#pragma once
// Writes every request and answer to the developer log, around the transporter it wraps. Active
// while development mode is on. No key, password or token reaches the log: see SecretMask.

#include "foundation/log/log_tag.hpp"
#include "services/web/web_transporter.hpp"

namespace services::web {

class DebugWebTransporter final : public IWebTransporter {
public:
    // Characters of answer data written to the log.
    static constexpr size_t MaxLogLenght = 10000;

    explicit DebugWebTransporter(engine::Ref<IWebTransporter> managedWebTransporter)
        : _managedWebTransporter(std::move(managedWebTransporter)) {}

    WebResponse Get(const Endpoint& endpoint) override;
    engine::Task<WebResponse> GetAsync(std::shared_ptr<const Endpoint> endpoint) override;
    WebResponse Post(const Endpoint& endpoint, const std::string& body) override;
    engine::Task<WebResponse> PostAsync(std::shared_ptr<const Endpoint> endpoint, std::string body) override;
    engine::Ref<WebRoutine> PostRoutine(std::shared_ptr<const Endpoint> endpoint, std::string body,
                                        ResponseCallback callback) override;
    engine::Ref<WebRoutine> GetRoutine(std::shared_ptr<const Endpoint> endpoint, ResponseCallback callback) override;

    static std::string RequestEntry(const Endpoint& endpoint, std::string_view method, const std::string* body);
    static std::string ResponseEntry(const Endpoint& endpoint, std::string_view method, const WebResponse& response);

private:
    engine::Ref<IWebTransporter> _managedWebTransporter;
};

}  // namespace services::web
