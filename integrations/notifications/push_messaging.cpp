/*
 * Holds push messages until somebody listens, makes the registration token, and flattens each
 * message into one data map. A message goes from Deliver into the shared queue, from Flush to the
 * provider's listener, and from there through BuildData to NotificationReceived. The provider adds
 * its listeners before it calls IssueToken, because that call raises the token and also releases
 * the messages queued so far.
 */
#include "integrations/notifications/push_messaging.hpp"

#include "foundation/common/outside_json.hpp"
#include "foundation/log/dev_log.hpp"

#include <algorithm>
#include <cctype>
#include <random>
#include <stdexcept>

namespace integrations {
namespace {

struct MessagingState {
    std::vector<PushMessage> pending;
    std::string token;
    engine::Event<PushMessage> messageReceived;
    engine::Event<std::string> tokenReceived;
};

MessagingState& Messaging() {
    static MessagingState state;
    return state;
}

void Flush() {
    auto& messaging = Messaging();
    // Without a listener the queue stays as it is; a raise now would lose the messages.
    if (messaging.messageReceived.Count() == 0) return;
    // The queue is emptied before the first raise, so a listener that calls Deliver appends to a
    // new queue and not to the vector being walked. Such a message goes out at once: with a and b
    // waiting and c delivered during a, the order is a, c, b.
    auto pending = std::move(messaging.pending);
    messaging.pending.clear();
    for (const auto& message : pending) messaging.messageReceived.Raise(message);
}

std::string MakeToken() {
    std::random_device device;
    std::string token;
    constexpr std::string_view Digits = "0123456789abcdef";
    // Each digit carries 4 random bits, so 64 digits make 256 bits.
    for (int i = 0; i < 64; ++i) token += Digits[device() % 16];
    return token;
}

std::optional<bool> ParseBool(std::string text) {
    auto first = text.find_first_not_of(" \t\r\n");
    auto last = text.find_last_not_of(" \t\r\n");
    // Blank text has no first character to keep, and substr would throw for npos; it becomes empty
    // and ends as nullopt. For " TRUE " first is 1 and last is 4, which keeps 4 characters.
    text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    // The unsigned char parameter matters: tolower is undefined for the negative values a plain
    // char can have.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

}  // namespace

PushMessage PushMessage::FromJson(const std::string& json) {
    // Text that can't be parsed comes back as a discarded value, which is no object, so it meets
    // the same throw as an array or a number.
    auto document = foundation::ParseOutsideJsonOrDiscarded(json);
    if (!document.is_object()) throw std::invalid_argument("a push message is a JSON object");
    PushMessage message;
    // A null member counts as absent, here and for the two below.
    if (auto id = document.find("id"); id != document.end() && !id->is_null()) {
        if (!id->is_string()) throw std::invalid_argument("a push message's id is text");
        message.Id = id->get<std::string>();
    }
    if (auto opened = document.find("opened"); opened != document.end() && !opened->is_null()) {
        if (!opened->is_boolean()) throw std::invalid_argument("a push message's opened is true or false");
        message.Opened = opened->get<bool>();
    }
    if (auto data = document.find("data"); data != document.end() && !data->is_null()) {
        if (!data->is_object()) throw std::invalid_argument("a push message's data is an object");
        // An empty "data" object still gives a payload, an empty one; BuildData treats it like
        // none.
        message.Payload.emplace();
        for (const auto& [key, value] : data->items())
            message.Payload->emplace_back(key, value.is_string() ? value.get<std::string>() : value.dump());
    }
    return message;
}

void LocalPushMessaging::SetLaunchMessage(PushMessage message) { Deliver(std::move(message)); }

void LocalPushMessaging::Deliver(PushMessage message) {
    Messaging().pending.push_back(std::move(message));
    Flush();
}

engine::Event<PushMessage>& LocalPushMessaging::MessageReceived() { return Messaging().messageReceived; }
engine::Event<std::string>& LocalPushMessaging::TokenReceived() { return Messaging().tokenReceived; }

void LocalPushMessaging::IssueToken() {
    auto& messaging = Messaging();
    // Made once and kept until Reset, so a repeated call raises the same token.
    if (messaging.token.empty()) messaging.token = MakeToken();
    messaging.tokenReceived.Raise(messaging.token);
    Flush();
}

// Drops the listeners but not the ids a provider holds: that provider listens again only after its
// own Dispose and another InitializeAsync.
void LocalPushMessaging::Reset() {
    auto& messaging = Messaging();
    messaging.pending.clear();
    messaging.token.clear();
    messaging.messageReceived.Clear();
    messaging.tokenReceived.Clear();
}

// The listeners capture this, so they must be gone before the object is.
BaseFirebaseNotificationsProvider::~BaseFirebaseNotificationsProvider() { Dispose(); }

engine::Task<> BaseFirebaseNotificationsProvider::InitializeAsync() {
    // An id of 0 means not listening; the check keeps a second call from adding the listener
    // twice.
    if (!_tokenListener)
        _tokenListener =
            LocalPushMessaging::TokenReceived().Add([this](std::string token) { TokenReceived.Raise(token); });
    if (!_messageListener)
        _messageListener =
            LocalPushMessaging::MessageReceived().Add([this](PushMessage message) { OnMessage(message); });
    foundation::DevLog::LogMessage(LogTag, "Firebase Messaging Initialized");
    LocalPushMessaging::IssueToken();
    return engine::Task<>::Completed();
}

void BaseFirebaseNotificationsProvider::Dispose() {
    if (_tokenListener) LocalPushMessaging::TokenReceived().Remove(_tokenListener);
    if (_messageListener) LocalPushMessaging::MessageReceived().Remove(_messageListener);
    // Back to 0, so a second Dispose removes nothing and InitializeAsync can listen again.
    _tokenListener = _messageListener = 0;
}

NotificationData BaseFirebaseNotificationsProvider::BuildData(const PushMessage& message) {
    NotificationData data = NotificationData::object();
    if (!message.Payload || message.Payload->empty()) {
        data["is_remote"] = true;
        data["is_push_clicked"] = message.Opened;
        return data;
    }
    foundation::DevLog::LogMessage(LogTag, "Received notification: " + message.Id);
    // Set before the payload is walked, so the payload can replace it; the map keeps the key's
    // first place even then.
    data["is_remote"] = false;
    data["is_push_clicked"] = message.Opened;
    // A later entry replaces an earlier one of the same name, members lifted out of "data"
    // included.
    for (const auto& [key, value] : *message.Payload) {
        if (key == "is_remote") {
            if (auto flag = ParseBool(value))
                data[key] = *flag;
            else
                data[key] = value;
        } else if (key == "data" && !value.empty()) {
            // The members move up to the top level and no "data" key remains: {"data":"{\"n\":2}"}
            // gives n as the number 2. Empty text isn't parsed and stays as "data".
            auto nested = foundation::ParseOutsideJsonOrDiscarded(value);
            if (!nested.is_object()) {
                foundation::DevLog::LogWarning(LogTag, "The push's \"data\" entry is no JSON object; it is skipped");
                continue;
            }
            for (const auto& [name, member] : nested.items()) data[name] = member;
        } else {
            data[key] = value;
        }
    }
    return data;
}

void BaseFirebaseNotificationsProvider::OnMessage(const PushMessage& message) {
    // Caught here because an exception that left the listener could stop Flush, and the messages
    // it has already taken from the queue would be lost.
    try {
        NotificationReceived.Raise(NotificationEventArgs{message.Id, BuildData(message)});
    } catch (...) {
        foundation::DevLog::LogException(LogTag, std::current_exception());
    }
}

}  // namespace integrations
