/*
 * Drives the invoker with a bridge that only stores the callbacks it gets, so the test decides
 * when a request succeeds or fails. What DevLog hands to its listener is gathered in one feed, and
 * the growth of that feed measures the logging. DevLog is reset at both ends, because the listener
 * captures locals of the test.
 */
#include "core/store_review/android_store_review_invoker.hpp"
#include "foundation/log/dev_log.hpp"

#include <gtest/gtest.h>

namespace core::store_review {
namespace {

class RecordingReview final : public IInAppReview {
public:
    std::vector<std::shared_ptr<InAppReviewCompleteCallback>> callbacks;
    void RequestReview(const std::shared_ptr<InAppReviewCompleteCallback>& callback) override {
        callbacks.push_back(callback);
    }
};

TEST(AndroidStoreReview, RequestsShareOneCallbackAndEachFailureIsLoggedOnce) {
    foundation::DevLog::Reset();
    std::vector<std::string> feed;
    foundation::DevLog::AddUnhandledLogReceived(
        [&](const foundation::LoggedMessage& message, const std::string&, foundation::LogType level) {
            feed.push_back(message.exception ? foundation::DevLog::ExceptionText(message.exception) : message.text);
        });
    RecordingReview review;
    AndroidStoreReviewInvoker invoker(review);
    invoker.RequestStoreReview();
    invoker.RequestStoreReview();
    ASSERT_EQ(review.callbacks.size(), 2u);
    EXPECT_EQ(review.callbacks[0], review.callbacks[1]);
    // Counted after both requests, so their own messages stay out of the sum: the success adds 0
    // and the two failures add 2.
    size_t before = feed.size();
    (*review.callbacks[0])(true, "");
    EXPECT_EQ(feed.size(), before);
    (*review.callbacks[0])(false, "review flow failed");
    (*review.callbacks[1])(false, "review flow failed");
    EXPECT_EQ(feed.size(), before + 2);
    EXPECT_NE(feed.back().find("review flow failed"), std::string::npos);
    EXPECT_NE(feed.front().find("Request store review"), std::string::npos);
    foundation::DevLog::Reset();
}

}  // namespace
}  // namespace core::store_review
