#pragma once
// What a request to the app's backend gives back.

#include <string>

namespace integrations {

struct BackendResponse {
    static constexpr int LocalFailureStatus = 0;

    int StatusCode = LocalFailureStatus;
    std::string Data;  // the body of an answer
    // The body when the backend answered a failure, else the transport's error text; empty on success.
    std::string Error;
    std::string LastModified;  // the "Last-Modified" header, when sent

    bool IsSuccess() const noexcept { return StatusCode == 200; }
    // A failure that arose on this device: status 0 with an error key.
    static BackendResponse Failed(std::string error, int status = LocalFailureStatus) {
        return {status, {}, std::move(error), {}};
    }
};

}  // namespace integrations
