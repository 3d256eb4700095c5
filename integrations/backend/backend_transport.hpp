#pragma once
// The way to the app's backend: JSON bodies posted to endpoint addresses. The web layer's client is
// registered here by the start-up; tests register one over a loopback backend.

#include "engine/tasks/task.hpp"
#include "integrations/backend/backend_response.hpp"

#include <string>

namespace integrations {

class IBackendTransport : public engine::Object {
public:
    // `url` is a whole address. A transport failure completes with status 0 and its error text.
    virtual engine::Task<BackendResponse> PostAsync(std::string url, std::string jsonBody) = 0;
    virtual engine::Task<BackendResponse> GetAsync(std::string url) = 0;
};

// Whether the backend can be reached.
class IConnectionChecker : public engine::Object {
public:
    virtual engine::Task<bool> CheckConnectionAsync() = 0;
    // The outcome of the last check, without a new one.
    virtual bool IsConnectionReachable() const = 0;
};

}  // namespace integrations
