// Any push message the app is launched by or receives: it is read, or refused with the one error
// that says so, and its push data map is built from whatever it carried.

#include "integrations/notifications/push_messaging.hpp"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string json(reinterpret_cast<const char*>(data), size);
    integrations::PushMessage message;
    try {
        message = integrations::PushMessage::FromJson(json);
    } catch (const std::invalid_argument&) {
        return 0;
    }
    (void)integrations::BaseFirebaseNotificationsProvider::BuildData(message);
    return 0;
}
