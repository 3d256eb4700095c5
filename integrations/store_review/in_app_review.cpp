/*
 * Plays the store's review flow without a store. RequestReview keeps the callback, notes the
 * request in the outbox and, if set to answer at once, ends the flow itself with the preset
 * outcome; otherwise the flow stays open until CompleteFlow is called. Both ways end in
 * CompleteFlow, which queues the callback on the main thread dispatcher. The methods share one
 * state behind a mutex.
 */
#include "integrations/store_review/in_app_review.hpp"

#include "engine/core/log.hpp"
#include "foundation/tasks/deferred_calls.hpp"
#include "integrations/outbox/outbox.hpp"

#include <atomic>
#include <mutex>

namespace integrations {

namespace {

// The defaults make a flow succeed on its own; Reset has to restore the same values.
struct ReviewState {
    std::mutex mutex;
    std::shared_ptr<InAppReviewCompleteCallback> callback;
    bool isSuccess = true;
    std::string error;
    bool atOnce = true;
};

ReviewState& Review() {
    static ReviewState state;
    return state;
}

}  // namespace

void InAppReview::RequestReview(InAppReviewCompleteCallback callback) {
    bool atOnce = false;
    {
        auto& state = Review();
        std::lock_guard lock(state.mutex);
        state.callback = std::make_shared<InAppReviewCompleteCallback>(std::move(callback));
        atOnce = state.atOnce;
    }
    Outbox("store_review").Append({{"call", "RequestReview"}});
    if (atOnce) {
        auto& state = Review();
        std::string error;
        bool success = false;
        {
            std::lock_guard lock(state.mutex);
            success = state.isSuccess;
            error = state.error;
        }
        CompleteFlow(success, error);
    }
}

void InAppReview::SetOutcome(bool isSuccess, std::string error) {
    auto& state = Review();
    std::lock_guard lock(state.mutex);
    state.isSuccess = isSuccess;
    state.error = std::move(error);
}

void InAppReview::SetAnswersAtOnce(bool atOnce) {
    auto& state = Review();
    std::lock_guard lock(state.mutex);
    state.atOnce = atOnce;
}

void InAppReview::CompleteFlow(bool isSuccess, const std::string& error) {
    engine::Log::Write(engine::LogLevel::Message, "In App Review flow completed with: " +
                                                      (isSuccess ? std::string("success") : "error, " + error));
    foundation::MainThreadDispatcher::Instance().Enqueue([isSuccess, error] {
        std::shared_ptr<InAppReviewCompleteCallback> callback;
        {
            auto& state = Review();
            std::lock_guard lock(state.mutex);
            // The callback is looked up when the queued call runs, so a request made in between
            // receives this outcome and a Reset in between drops it.
            callback = state.callback;
        }
        // Called with the lock released, since the callback may itself call RequestReview, which
        // takes the same non-recursive mutex.
        if (callback && *callback) (*callback)(isSuccess, error);
    });
}

void InAppReview::Reset() {
    auto& state = Review();
    std::lock_guard lock(state.mutex);
    state.callback.reset();
    state.isSuccess = true;
    state.error.clear();
    state.atOnce = true;
}

}  // namespace integrations
