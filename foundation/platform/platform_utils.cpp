#include "foundation/platform/platform_utils.hpp"

#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"

namespace foundation {
namespace {
std::shared_ptr<IPlatformUtilsBridge>& Current() {
    static std::shared_ptr<IPlatformUtilsBridge> bridge;
    return bridge;
}
}  // namespace

IPlatformUtilsBridge& AndroidUtils::Bridge() {
    if (!Current()) Current() = std::make_shared<RecordingPlatformUtilsBridge>();
    return *Current();
}

void AndroidUtils::SetBridge(std::shared_ptr<IPlatformUtilsBridge> bridge) { Current() = std::move(bridge); }
void AndroidUtils::Reset() { Current().reset(); }

bool AndroidUtils::GetNotificationsPermission() {
    try {
        return Bridge().GetNotificationsPermission();
    } catch (const std::exception& error) {
        DevLog::LogError(LogTag, fmt::format("Unable to read the notifications permission:\n{}", error.what()));
        return false;
    }
}

void AndroidUtils::OpenAppSettings() {
    try {
        Bridge().OpenAppSettings();
    } catch (const std::exception& error) {
        DevLog::LogError(LogTag, fmt::format("Unable to open app settings:\n{}", error.what()));
    }
}

void DefaultStoreReviewInvoker::RequestStoreReview() {
    DevLog::LogMessage(LogTag(LogTags::Utils()), "Request store review");
    if (_openUrl) _openUrl("market://details?id=" + _bundleIdentifier);
}

}  // namespace foundation
