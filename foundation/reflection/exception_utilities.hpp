#pragma once
// Exceptions that report the call stack of another place: the crash reporter gives an error that
// was logged, not thrown, the stack of the log call.

#include <exception>
#include <string>

namespace foundation {

// An error with a stack trace set on it. Its text is the original error's; the original can be
// rethrown as it was.
class StackTracedError final : public std::exception {
public:
    StackTracedError(std::exception_ptr original, std::string what, std::string stack)
        : _original(std::move(original)), _what(std::move(what)), _stack(std::move(stack)) {}
    const char* what() const noexcept override { return _what.c_str(); }
    const std::string& StackTrace() const noexcept { return _stack; }
    const std::exception_ptr& Original() const noexcept { return _original; }

private:
    std::exception_ptr _original;
    std::string _what;
    std::string _stack;
};

class ExceptionUtilities final {
public:
    // `target`, now reporting `stack` (one frame a line) as its stack trace; a stack set earlier is
    // replaced. Throws std::invalid_argument for an empty target.
    static std::exception_ptr SetStackTrace(const std::exception_ptr& target, std::string stack);
    // The stack trace the error reports: the one set on it, else empty.
    static std::string StackTraceOf(const std::exception_ptr& error);
};

}  // namespace foundation
