/*
 * Turns request data into body text and posts it to the endpoint given at construction, through
 * RestAPI.
 */
#include "services/web/request_executor.hpp"

#include "foundation/log/log_tags.hpp"
#include "services/web/rest_api.hpp"

namespace services::web {

engine::Task<WebResponse> BaseRequestExecutor::RequestAsync(std::shared_ptr<const IRequestData> requestData) {
    // Data changed after this point does not reach the request.
    std::string body = requestData->Serialize();
    co_return co_await RestAPI::PostAsync(_endpoint, std::move(body));
}

foundation::LogTag BaseRequestExecutor::LogTag() const {
    return foundation::LogTag{foundation::LogTags::Authentication(), "BaseRequestExecutor"};
}

}  // namespace services::web
