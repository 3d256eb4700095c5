#pragma once
// The transporter contract: blocking, awaitable and routine forms of GET and POST.
//
// Two roads reach the network. The client road (Get, Post, GetAsync) reads an answer the way a
// plain HTTP client does: any status but 200 carries its description in Error. The request road
// (PostAsync, PostRoutine, GetRoutine) reads it the way the frame loop's requests do: every 2xx is
// clean, and an error status hands the server's error body over in Error.

#include "engine/core/object.hpp"
#include "engine/tasks/task.hpp"
#include "services/web/endpoint.hpp"
#include "services/web/web_response.hpp"

#include <functional>

namespace services::web {

using ResponseCallback = std::function<void(WebResponse)>;

// A request that runs when the caller runs it, once, and hands its answer to its callback.
class WebRoutine : public engine::Object {
public:
    virtual engine::Task<> Run() = 0;
};

class IWebTransporter : public engine::Object {
public:
    virtual WebResponse Get(const Endpoint& endpoint) = 0;
    virtual engine::Task<WebResponse> GetAsync(std::shared_ptr<const Endpoint> endpoint) = 0;
    virtual WebResponse Post(const Endpoint& endpoint, const std::string& body) = 0;
    virtual engine::Task<WebResponse> PostAsync(std::shared_ptr<const Endpoint> endpoint, std::string body) = 0;
    // Null when the request cannot be built; the callback has then had the failure already.
    virtual engine::Ref<WebRoutine> PostRoutine(std::shared_ptr<const Endpoint> endpoint, std::string body,
                                                ResponseCallback callback) = 0;
    virtual engine::Ref<WebRoutine> GetRoutine(std::shared_ptr<const Endpoint> endpoint, ResponseCallback callback) = 0;
};

}  // namespace services::web
