#pragma once
// The account executors check a body before posting it to their endpoint. A failed check completes
// with a failed response of status 0 whose error text is the key, and nothing is sent.

#include "services/web/request_executor.hpp"

namespace integrations {

using services::web::WebResponse;

class RequestWithEmailExecutor final : public services::web::BaseRequestExecutor {
public:
    using BaseRequestExecutor::BaseRequestExecutor;
    engine::Task<WebResponse> RequestAsync(std::shared_ptr<const services::web::IRequestData> body) override;
    foundation::LogTag LogTag() const override;
};

class RequestWithTokenExecutor final : public services::web::BaseRequestExecutor {
public:
    using BaseRequestExecutor::BaseRequestExecutor;
    engine::Task<WebResponse> RequestAsync(std::shared_ptr<const services::web::IRequestData> body) override;
    foundation::LogTag LogTag() const override;
};

class ResetPasswordExecutor final : public services::web::BaseRequestExecutor {
public:
    using BaseRequestExecutor::BaseRequestExecutor;
    engine::Task<WebResponse> RequestAsync(std::shared_ptr<const services::web::IRequestData> body) override;
    foundation::LogTag LogTag() const override;
};

}  // namespace integrations
