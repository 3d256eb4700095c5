#include "foundation/reflection/exception_utilities.hpp"

#include <stdexcept>

namespace foundation {

std::exception_ptr ExceptionUtilities::SetStackTrace(const std::exception_ptr& target, std::string stack) {
    if (!target) throw std::invalid_argument("target");
    try {
        std::rethrow_exception(target);
    } catch (const StackTracedError& traced) {
        return std::make_exception_ptr(StackTracedError(traced.Original(), traced.what(), std::move(stack)));
    } catch (const std::exception& error) {
        return std::make_exception_ptr(StackTracedError(target, error.what(), std::move(stack)));
    } catch (...) {
        return std::make_exception_ptr(StackTracedError(target, "unknown error", std::move(stack)));
    }
}

std::string ExceptionUtilities::StackTraceOf(const std::exception_ptr& error) {
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const StackTracedError& traced) {
        return traced.StackTrace();
    } catch (...) {
        return {};
    }
}

}  // namespace foundation
