/*
 * Runs a notification through a fixed chain of checks and reports each refusal made here to
 * analytics with its reason. Portrait comes first, then empty data, then the click mark, then the
 * search for a handler. Notifications arrive by a direct call or, after subscribing, through the
 * notification system's event, and both take the same path.
 */
#include "integrations/notifications/notification_mediator.hpp"

#include "foundation/screen/screen_utils.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "integrations/analytics/statistic.hpp"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace integrations {
void PushNotificationAnalytics::SendLogicUsed(bool result, PushError error) {
    // The error is sent by its enum name, so renaming a PushError value changes what analytics
    // receives.
    Statistic::Send(std::string(PushLogicUsedKey),
                    EventData{{std::string(ResultKey), result}, {std::string(ErrorKey), engine::EnumName(error)}});
}

NotificationMediator::NotificationMediator(std::vector<std::shared_ptr<INotificationHandler>> handlers,
                                           std::shared_ptr<PushNotificationAnalytics> analytics, PortraitQuery portrait)
    : _handlers(std::move(handlers)), _analytics(std::move(analytics)), _portrait(std::move(portrait)) {
    // One null among the handlers is refused too, which lets the search call each handler
    // unchecked.
    if (_handlers.empty() || std::find(_handlers.begin(), _handlers.end(), nullptr) != _handlers.end())
        throw std::invalid_argument("List of INotificationHandler is null or empty, notification will be not handled");
    if (!_analytics)
        throw std::invalid_argument("PushNotificationAnalytics can't be null for NotificationMediator to work");
    if (!_portrait)
        _portrait = [] {
            auto orientation = foundation::ScreenUtils::Orientation();
            return orientation == foundation::ScreenOrientation::Portrait ||
                   orientation == foundation::ScreenOrientation::PortraitUpsideDown;
        };
}

NotificationMediator::~NotificationMediator() { Dispose(); }

// Accepts a boolean, or text regardless of case and outer blanks: " True " is trimmed and lowered
// to "true" and counts. Other JSON types are compared by their dump, so the number 1 becomes "1"
// and does not count.
bool NotificationMediator::IsClicked(const NotificationData& data) {
    auto found = data.find(PushClickedKey);
    if (found == data.end()) return false;
    if (found->is_boolean()) return found->get<bool>();
    std::string text = found->is_string() ? found->get<std::string>() : found->dump();
    auto first = text.find_first_not_of(" \t\r\n");
    auto last = text.find_last_not_of(" \t\r\n");
    text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    // The unsigned char parameter is needed because std::tolower is undefined for negative values,
    // which bytes of non-ASCII text can have.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text == "true";
}

engine::Task<bool> NotificationMediator::TryUseNotificationLogic(NotificationData data) {
    // The orientation is read at the moment of the call, so turning the screen later does not
    // change the decision.
    return UseAsync(_handlers, _analytics, _portrait(), std::move(data));
}

// Static and by value: the parameters live in the coroutine's frame, so a handler that suspends
// can finish after the mediator is destroyed.
engine::Task<bool> NotificationMediator::UseAsync(std::vector<std::shared_ptr<INotificationHandler>> handlers,
                                                  std::shared_ptr<PushNotificationAnalytics> analytics, bool portrait,
                                                  NotificationData data) {
    if (portrait) {
        analytics->SendLogicUsed(false, PushError::VerticalContext);
        co_return false;
    }
    if (!data.is_object() || data.empty()) {
        analytics->SendLogicUsed(false, PushError::EmptyPushReceived);
        co_return false;
    }
    if (!IsClicked(data)) {
        analytics->SendLogicUsed(false, PushError::PushHandledWithoutClick);
        co_return false;
    }
    // The first fitting handler settles the result: if it returns false, no later one is tried and
    // nothing is sent from here.
    for (const auto& handler : handlers)
        if (handler->IsNotificationDataFit(data)) co_return co_await handler->TryUseNotificationLogicAsync(data);
    analytics->SendLogicUsed(false, PushError::UnhandledNotification);
    co_return false;
}

void NotificationMediator::SubscribeOnNotificationReceived() {
    // A second subscription would handle each notification twice.
    if (_subscription) return;
    _subscription = NotificationSystem::OnNotificationReceived().Add([this](NotificationData data) {
        foundation::FrameTaskExtensions::Run(TryUseNotificationLogic(std::move(data)));
    });
}

void NotificationMediator::Dispose() {
    // The listener captures `this`, so it must be gone before the mediator is; the destructor
    // calls this as well. Zeroing the id makes a repeated call harmless and allows a new
    // subscription.
    if (_subscription) NotificationSystem::OnNotificationReceived().Remove(_subscription);
    _subscription = 0;
}

}  // namespace integrations
