/*
 * Answers device questions from the host facts, the app info and the preference store. The user id
 * and the install date are made on first request and then read back from the store, so they stay
 * the same across runs. Other answers are read from the facts or the clock on request, apart from
 * the manufacturer, the brand and the OS version, which the object keeps.
 */
#include "services/device_data/default_device_data.hpp"

#include "foundation/app_state/app_info.hpp"
#include "foundation/storage/player_prefs.hpp"
#include "services/device_data/system_info.hpp"

#include <chrono>
#include <ctime>
#include <random>

namespace services::device_data {
namespace {

// The time comes from the app's clock, not the system's, so ids and time stamps follow whatever
// clock AppInfo supplies.
int64_t UnixMilliseconds() {
    auto now = foundation::AppInfo::Clock().UtcNow();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
}

struct CultureName {
    std::string_view english;
    std::string_view specific;
};
// The specific culture made from each known language's two-letter code.
constexpr CultureName Cultures[] = {
    {"English", "en-US"}, {"Portuguese", "pt-PT"}, {"Russian", "ru-RU"}, {"German", "de-DE"}, {"Spanish", "es-ES"},
    {"Chinese", "zh-CN"}, {"Japanese", "ja-JP"},   {"Korean", "ko-KR"},  {"Arabic", "ar-SA"}, {"French", "fr-FR"},
    {"Italian", "it-IT"}, {"Ukrainian", "uk-UA"},  {"Turkish", "tr-TR"}, {"Dutch", "nl-NL"},  {"Swedish", "sv-SE"},
    {"Finnish", "fi-FI"}, {"Norwegian", "nb-NO"},  {"Danish", "da-DK"},  {"Polish", "pl-PL"},
};

}  // namespace

DefaultDeviceData::DefaultDeviceData()
    : _deviceManufacturer(SystemInfo::Facts().deviceType), _deviceBrand(SystemInfo::Facts().deviceModel) {}

std::string DefaultDeviceData::UserIdentifier() {
    auto& store = foundation::PlayerPrefs::Store();
    std::string key(UserIdKey);
    if (store.HasKey(key)) return store.GetString(key);
    std::random_device seed;
    // Both bounds are included, so the number has seven digits at all times and an id looks like
    // 1700000000000-1234567.
    std::uniform_int_distribution<int64_t> number(1000000, 9999998);
    std::string id = fmt::format("{}-{}", UnixMilliseconds(), number(seed));
    store.SetString(key, id);
    return id;
}

std::string DefaultDeviceData::DeviceIdentifier() { return SystemInfo::Facts().deviceUniqueIdentifier; }

std::string DefaultDeviceData::SystemLanguage() {
    const auto& facts = SystemInfo::Facts();
    for (const auto& culture : Cultures)
        if (culture.english == facts.systemLanguage) return std::string(culture.specific);
    // A language missing from the table falls back to the host's own culture name.
    return facts.currentCulture;
}

std::string DefaultDeviceData::ApplicationVersion() { return foundation::AppInfo::Version(); }

std::string DefaultDeviceData::PackageName() { return foundation::AppInfo::Identifier(); }

std::string DefaultDeviceData::InstallDate() {
    auto& store = foundation::PlayerPrefs::Store();
    std::string key(InstallDateKey);
    if (store.HasKey(key)) return store.GetString(key);
    auto local = foundation::AppInfo::Clock().LocalNow();
    auto utc = foundation::AppInfo::Clock().UtcNow();
    auto offset = std::chrono::duration_cast<std::chrono::minutes>(local - utc).count();
    std::time_t seconds = std::chrono::system_clock::to_time_t(local);
    std::tm parts{};
    // The time is already shifted to local, so it is split as if it were UTC; localtime_r would
    // add the zone offset a second time.
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d_%H%M%S", &parts);
    // The sign is written separately, so hours and minutes are taken from the absolute value: an
    // offset of -330 minutes becomes -0530.
    int64_t magnitude = offset < 0 ? -offset : offset;
    std::string date = fmt::format("{}{}{:02}{:02}", text, offset < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
    store.SetString(key, date);
    return date;
}

int64_t DefaultDeviceData::TimeStamp() { return UnixMilliseconds(); }

std::string DefaultDeviceData::DevicePlatform() {
    switch (SystemInfo::Facts().platform) {
        // The desktop macOS platforms are reported as iOS too, so the result can't tell them apart
        // from a phone.
        case RuntimePlatform::OSXEditor:
        case RuntimePlatform::OSXPlayer:
        case RuntimePlatform::IPhonePlayer:
            return "iOS";
        case RuntimePlatform::Android:
            return "Android";
        default:
            return SystemInfo::PlatformName(SystemInfo::Facts().platform);
    }
}

std::string DefaultDeviceData::DeviceOSVersion() {
    if (!_deviceOSVersion) {
        std::string version;
        // Drops ASCII letters and spaces but keeps digits, dots and other signs: "iOS 17.2"
        // becomes "17.2".
        for (char c : SystemInfo::Facts().operatingSystem)
            if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ')) version += c;
        _deviceOSVersion = version;
    }
    return *_deviceOSVersion;
}

std::string DefaultDeviceData::DeviceModel() { return SystemInfo::Facts().deviceModel; }

}  // namespace services::device_data
