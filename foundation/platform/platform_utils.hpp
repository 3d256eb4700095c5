#pragma once
// The app's own native helpers on Android (notification permission, the app's settings page) and
// the fallback store review request. The native side is reached through a bridge that the platform
// layer installs; the desktop stand-in records the calls and answers with a settable permission.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace foundation {

class IPlatformUtilsBridge {
public:
    virtual ~IPlatformUtilsBridge() = default;
    virtual bool GetNotificationsPermission() = 0;
    virtual void OpenAppSettings() = 0;
};

class RecordingPlatformUtilsBridge final : public IPlatformUtilsBridge {
public:
    bool GetNotificationsPermission() override {
        calls.emplace_back("GetNotificationsPermission");
        return permitted;
    }
    void OpenAppSettings() override { calls.emplace_back("OpenAppSettings"); }
    bool permitted = true;
    std::vector<std::string> calls;
};

class AndroidUtils final {
public:
    static constexpr std::string_view LogTag = "AndroidUtils";
    // A failing bridge is logged under "AndroidUtils" and reads as false.
    static bool GetNotificationsPermission();
    static void OpenAppSettings();
    // Until set, a recording stand-in.
    static void SetBridge(std::shared_ptr<IPlatformUtilsBridge> bridge);
    static IPlatformUtilsBridge& Bridge();
    static void Reset();
};

class IStoreReviewInvoker {
public:
    virtual ~IStoreReviewInvoker() = default;
    virtual void RequestStoreReview() = 0;
};

// Opens the app's store page: "market://details?id=" and the bundle identifier, as they stand.
class DefaultStoreReviewInvoker final : public IStoreReviewInvoker {
public:
    using UrlOpener = std::function<void(const std::string& url)>;
    DefaultStoreReviewInvoker(std::string bundleIdentifier, UrlOpener openUrl)
        : _bundleIdentifier(std::move(bundleIdentifier)), _openUrl(std::move(openUrl)) {}
    void RequestStoreReview() override;

private:
    std::string _bundleIdentifier;
    UrlOpener _openUrl;
};

}  // namespace foundation
