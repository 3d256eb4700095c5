#pragma once
// Decides whether a received notification may be acted on and hands it to the first notification
// handler that accepts it, in the order it was given them. The handlers (launch a game, open a
// screen) belong to the menu, which also registers its UI context.

#include "integrations/notifications/notification_system.hpp"

#include <memory>
#include <vector>

namespace ui::core {
class IUIContext;
}

namespace integrations {

PELLO_ENUM(PushError, int32_t, None = 0, VerticalContext, UnhandledNotification, InvalidScreenType,
           PushHandledWithoutClick, EmptyPushReceived, FallBackScreenOpened)

class PushNotificationAnalytics {
public:
    static constexpr std::string_view PushLogicUsedKey = "push_logic_used";
    static constexpr std::string_view ResultKey = "result";
    static constexpr std::string_view ErrorKey = "error";

    virtual ~PushNotificationAnalytics() = default;
    virtual void SendLogicUsed(bool result, PushError error);
};

class INotificationHandler {
public:
    virtual ~INotificationHandler() = default;
    virtual bool IsNotificationDataFit(const NotificationData& data) = 0;
    virtual engine::Task<bool> TryUseNotificationLogicAsync(NotificationData data) = 0;
};

class INotificationMediator {
public:
    virtual ~INotificationMediator() = default;
    virtual engine::Task<bool> TryUseNotificationLogic(NotificationData data) = 0;
    virtual void SubscribeOnNotificationReceived() = 0;
    virtual void RegisterUIContext(std::shared_ptr<ui::core::IUIContext> context) = 0;
};

class NotificationMediator final : public INotificationMediator {
public:
    static constexpr std::string_view PushClickedKey = "is_push_clicked";
    static constexpr std::string_view LogTag = "NotificationMediator";
    // Whether the app shows in portrait (as it does while the onboarding runs); default: the screen.
    using PortraitQuery = std::function<bool()>;

    // Throws std::invalid_argument for no handlers or no analytics.
    NotificationMediator(std::vector<std::shared_ptr<INotificationHandler>> handlers,
                         std::shared_ptr<PushNotificationAnalytics> analytics, PortraitQuery portrait = {});
    ~NotificationMediator() override;

    engine::Task<bool> TryUseNotificationLogic(NotificationData data) override;
    void SubscribeOnNotificationReceived() override;
    void RegisterUIContext(std::shared_ptr<ui::core::IUIContext> context) override { _context = std::move(context); }
    const std::shared_ptr<ui::core::IUIContext>& UIContext() const noexcept { return _context; }
    void Dispose();

    static bool IsClicked(const NotificationData& data);

private:
    static engine::Task<bool> UseAsync(std::vector<std::shared_ptr<INotificationHandler>> handlers,
                                       std::shared_ptr<PushNotificationAnalytics> analytics, bool portrait,
                                       NotificationData data);

    std::vector<std::shared_ptr<INotificationHandler>> _handlers;
    std::shared_ptr<PushNotificationAnalytics> _analytics;
    PortraitQuery _portrait;
    std::shared_ptr<ui::core::IUIContext> _context;
    engine::ListenerId _subscription = 0;
};

}  // namespace integrations
