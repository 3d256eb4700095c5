#pragma once
// The outcome of an operation: success, or failure with a message. Subclasses add a payload.

#include <optional>
#include <string>

namespace foundation {

class Result {
public:
    Result(bool isSuccess, std::optional<std::string> errorMessage)
        : _isSuccess(isSuccess), _errorMessage(std::move(errorMessage)) {}
    virtual ~Result() = default;

    static Result Success() { return Result(true, std::nullopt); }
    static Result Error(std::string message) { return Result(false, std::move(message)); }

    bool IsSuccess() const noexcept { return _isSuccess; }
    // Absent on success.
    const std::optional<std::string>& ErrorMessage() const noexcept { return _errorMessage; }

private:
    bool _isSuccess;
    std::optional<std::string> _errorMessage;
};

}  // namespace foundation
