#pragma once
// What the host system says about itself: the facts the device data is built on. Read from the
// machine on first use; tests and the app may replace them. Process-wide, resettable.

#include <optional>
#include <string>

namespace services::device_data {

enum class RuntimePlatform { Android, IPhonePlayer, OSXPlayer, OSXEditor, LinuxPlayer };

struct SystemFacts {
    RuntimePlatform platform = RuntimePlatform::Android;
    bool isEditor = false;
    std::string deviceType = "Desktop";
    std::string deviceModel;
    std::string operatingSystem;
    std::string deviceUniqueIdentifier;
    // The English name of the system's language, as "English" or "German".
    std::string systemLanguage = "English";
    // The current culture's name, as "en-US".
    std::string currentCulture = "en-US";
};

class SystemInfo final {
public:
    static const SystemFacts& Facts();
    static void SetFacts(SystemFacts facts);
    static void SetPlatform(RuntimePlatform platform);
    static std::string PlatformName(RuntimePlatform platform);
    // The facts of this machine.
    static SystemFacts ReadHost();
    static void Reset();
};

}  // namespace services::device_data
