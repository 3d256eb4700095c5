#pragma once
// Push messages reach the app through the push messaging service; here that service is a local
// stand-in: the `--push JSON` launch message and the messages the driver delivers while the app runs,
// each {"id": ..., "data": {text keys: text values}, "opened": true when the user tapped it}. Its
// registration token is made anew at every start and kept nowhere: the backend hears it at once.
//
// BaseFirebaseNotificationsProvider turns every message into the push data map all other code reads.

#include "integrations/notifications/notification_system.hpp"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace integrations {

struct PushMessage {
    std::string Id;
    // Text keys and values in the order delivered; none when the message carried no payload.
    std::optional<std::vector<std::pair<std::string, std::string>>> Payload;
    bool Opened = false;

    // Reads {"id": text, "data": {...}, "opened": true or false}, each member optional; throws
    // std::invalid_argument on bad JSON or a member of another kind.
    static PushMessage FromJson(const std::string& json);
};

class LocalPushMessaging final {
public:
    // The message the app was launched by: delivered when a provider starts listening.
    static void SetLaunchMessage(PushMessage message);
    // A message that reaches the running app; kept until someone listens.
    static void Deliver(PushMessage message);
    static engine::Event<PushMessage>& MessageReceived();
    static engine::Event<std::string>& TokenReceived();
    // Issues this run's registration token to the listeners.
    static void IssueToken();
    static void Reset();
};

class BaseFirebaseNotificationsProvider final : public INotificationsProvider {
public:
    static constexpr std::string_view LogTag = "BaseFirebaseNotificationsProvider";

    ~BaseFirebaseNotificationsProvider() override;
    engine::Task<> InitializeAsync() override;
    std::string TypeName() const override { return "BaseFirebaseNotificationsProvider"; }
    void Dispose();

    // The push data map of one message: "is_remote", "is_push_clicked", then the payload.
    static NotificationData BuildData(const PushMessage& message);

private:
    void OnMessage(const PushMessage& message);

    engine::ListenerId _tokenListener = 0;
    engine::ListenerId _messageListener = 0;
};

}  // namespace integrations
