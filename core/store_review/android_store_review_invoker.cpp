/*
 * Forwards each review request to the platform bridge with one process-wide callback, which logs a
 * failure as an exception and ignores success.
 */
#include "core/store_review/android_store_review_invoker.hpp"

#include "foundation/log/dev_log.hpp"

#include <stdexcept>

namespace core::store_review {

namespace {
std::shared_ptr<InAppReviewCompleteCallback> SharedCallback() {
    // The lambda captures nothing of the invoker, so a bridge that holds the pointer can still
    // call it after the invoker is gone.
    static const auto callback =
        std::make_shared<InAppReviewCompleteCallback>([](bool success, const std::string& error) {
            if (!success) foundation::DevLog::LogException(std::make_exception_ptr(std::runtime_error(error)));
        });
    return callback;
}
}  // namespace

AndroidStoreReviewInvoker::AndroidStoreReviewInvoker(IInAppReview& inAppReview)
    : _inAppReview(inAppReview), _callback(SharedCallback()) {}

void AndroidStoreReviewInvoker::RequestStoreReview() {
    foundation::DevLog::LogMessage(LogTag, "Request store review");
    _inAppReview.RequestReview(_callback);
}

}  // namespace core::store_review
