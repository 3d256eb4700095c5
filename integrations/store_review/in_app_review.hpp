#pragma once
// The store's in-app review flow. Here the store is a stand-in: a review request is written to the
// outbox ("store_review") and answered with the outcome the test or the driver set.

#include <functional>
#include <memory>
#include <string>

namespace integrations {

using InAppReviewCompleteCallback = std::function<void(bool isSuccess, const std::string& error)>;

class InAppReview final {
public:
    // Keeps the callback (replacing an earlier one) and opens the flow. The outcome reaches the
    // kept callback on the main thread, in a later frame.
    static void RequestReview(InAppReviewCompleteCallback callback);

    // The stand-in store: how the next flows end, and whether a flow ends on its own.
    static void SetOutcome(bool isSuccess, std::string error = {});
    static void SetAnswersAtOnce(bool atOnce);
    // Ends the open flow, as the store would; called on the main thread.
    static void CompleteFlow(bool isSuccess, const std::string& error);
    static void Reset();
};

}  // namespace integrations
