#pragma once
// Posts a request body to its endpoint over the request road and hands back the answer as it is.

#include "foundation/log/log_tag.hpp"
#include "services/web/request_data.hpp"
#include "services/web/web_transporter.hpp"

namespace services::web {

class IRequestExecutor : public engine::Object {
public:
    virtual engine::Task<WebResponse> RequestAsync(std::shared_ptr<const IRequestData> requestData) = 0;
};

class BaseRequestExecutor : public IRequestExecutor {
public:
    explicit BaseRequestExecutor(std::shared_ptr<const Endpoint> endpoint) : _endpoint(std::move(endpoint)) {}
    engine::Task<WebResponse> RequestAsync(std::shared_ptr<const IRequestData> requestData) override;
    virtual foundation::LogTag LogTag() const;

private:
    std::shared_ptr<const Endpoint> _endpoint;
};

}  // namespace services::web
