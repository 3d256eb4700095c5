#pragma once
// Executors post one account body to one endpoint. The account executors check the body first; a
// failed check completes with status 0 and an error key, and nothing is sent.

#include "engine/tasks/task.hpp"
#include "foundation/log/log_tag.hpp"
#include "integrations/accounts/request_data.hpp"
#include "integrations/backend/backend_endpoint.hpp"
#include "integrations/backend/backend_transport.hpp"

#include <memory>

namespace integrations {

class IRequestExecutor : public engine::Object {
public:
    virtual engine::Task<BackendResponse> RequestAsync(std::shared_ptr<const BaseRequestData> body) = 0;
};

// Posts the body as it is.
class BaseRequestExecutor : public IRequestExecutor {
public:
    BaseRequestExecutor(engine::Ref<IBackendTransport> transport, std::string backendUrl, BackendEndpoint endpoint);

    engine::Task<BackendResponse> RequestAsync(std::shared_ptr<const BaseRequestData> body) override;
    virtual foundation::LogTag LogTag() const;

protected:
    engine::Task<BackendResponse> PostAsync(std::shared_ptr<const BaseRequestData> body);
    // The first failing check's key, after logging its line; empty when the body may go.
    virtual std::string Check(const BaseRequestData& body) const { return {}; }

private:
    engine::Ref<IBackendTransport> _transport;
    std::string _url;
};

class RequestWithEmailExecutor final : public BaseRequestExecutor {
public:
    using BaseRequestExecutor::BaseRequestExecutor;
    engine::Task<BackendResponse> RequestAsync(std::shared_ptr<const BaseRequestData> body) override;
    foundation::LogTag LogTag() const override;

private:
    std::string Check(const BaseRequestData& body) const override;
};

class RequestWithTokenExecutor final : public BaseRequestExecutor {
public:
    using BaseRequestExecutor::BaseRequestExecutor;
    engine::Task<BackendResponse> RequestAsync(std::shared_ptr<const BaseRequestData> body) override;
    foundation::LogTag LogTag() const override;

private:
    std::string Check(const BaseRequestData& body) const override;
};

class ResetPasswordExecutor final : public BaseRequestExecutor {
public:
    using BaseRequestExecutor::BaseRequestExecutor;
    engine::Task<BackendResponse> RequestAsync(std::shared_ptr<const BaseRequestData> body) override;
    foundation::LogTag LogTag() const override;

private:
    std::string Check(const BaseRequestData& body) const override;
};

}  // namespace integrations
