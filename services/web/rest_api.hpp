#pragma once
// The one entry of every web call. The logging transporter is active while LogEnabled is on
// (development mode); the choice is made at each call.

#include "services/web/web_transporter.hpp"

namespace services::web {

class RestAPI final {
public:
    static bool LogEnabled();
    static void SetLogEnabled(bool enabled);

    static WebResponse Get(const Endpoint& endpoint);
    static engine::Task<WebResponse> GetAsync(std::shared_ptr<const Endpoint> endpoint);
    static WebResponse Post(const Endpoint& endpoint, const std::string& body);
    static engine::Task<WebResponse> PostAsync(std::shared_ptr<const Endpoint> endpoint, std::string body);
    static engine::Ref<WebRoutine> PostRoutine(std::shared_ptr<const Endpoint> endpoint, std::string body,
                                               ResponseCallback callback);
    static engine::Ref<WebRoutine> GetRoutine(std::shared_ptr<const Endpoint> endpoint, ResponseCallback callback);

    // The active transporter, for tests and the developer panel.
    static IWebTransporter& Transporter();
    // Back to the starting state (logging off, fresh transporters); stops running transfers.
    static void Reset();
};

}  // namespace services::web
