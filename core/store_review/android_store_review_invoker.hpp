#pragma once
// Asks the Android store for its in-app review sheet, shown over the app. The outcome is only
// logged: the caller is not told and nothing falls back to the store page.

#include "foundation/platform/platform_utils.hpp"

#include <functional>
#include <memory>
#include <string>

namespace core::store_review {

// The store review contract of the platform layer, which the default invoker (the store page) also
// implements.
using IStoreReviewInvoker = foundation::IStoreReviewInvoker;

// Called with success, or with false and the error text.
using InAppReviewCompleteCallback = std::function<void(bool success, const std::string& error)>;

// The platform's in-app review bridge; the native bridge registers it.
class IInAppReview {
public:
    virtual ~IInAppReview() = default;
    virtual void RequestReview(const std::shared_ptr<InAppReviewCompleteCallback>& callback) = 0;
};

class AndroidStoreReviewInvoker final : public IStoreReviewInvoker {
public:
    static constexpr std::string_view LogTag = "AndroidStoreReviewInvoker";

    explicit AndroidStoreReviewInvoker(IInAppReview& inAppReview);
    void RequestStoreReview() override;

private:
    IInAppReview& _inAppReview;
    // One callback for the process, shared by every request.
    std::shared_ptr<InAppReviewCompleteCallback> _callback;
};

}  // namespace core::store_review
