/*
 * Keeps one set of system facts for the whole process and fills it from the host when it is first
 * asked for. Reading, replacing and resetting all go through the same optional, where empty means
 * not read yet. The host reader itself stores nothing; it starts from the defaults of the struct
 * and overwrites what the machine can tell.
 */
#include "services/device_data/system_info.hpp"

#include <sys/utsname.h>

#include <cstdlib>
#include <fstream>
#include <functional>

namespace services::device_data {
namespace {

// A static inside the function is made at first use, so code that runs during static
// initialization can ask for facts too.
std::optional<SystemFacts>& Current() {
    static std::optional<SystemFacts> facts;
    return facts;
}

// A file that is missing or cannot be opened gives an empty string, which the callers replace by a
// default.
std::string FirstLine(const char* path) {
    std::ifstream file(path);
    std::string line;
    if (file) std::getline(file, line);
    return line;
}

struct LanguageName {
    std::string_view code;
    std::string_view english;
};
constexpr LanguageName LanguageNames[] = {
    {"en", "English"}, {"pt", "Portuguese"}, {"ru", "Russian"}, {"de", "German"}, {"es", "Spanish"},
    {"zh", "Chinese"}, {"ja", "Japanese"},   {"ko", "Korean"},  {"ar", "Arabic"}, {"fr", "French"},
    {"it", "Italian"}, {"uk", "Ukrainian"},  {"tr", "Turkish"}, {"nl", "Dutch"},  {"sv", "Swedish"},
    {"fi", "Finnish"}, {"nb", "Norwegian"},  {"da", "Danish"},  {"pl", "Polish"},
};

}  // namespace

// The reference points into the shared optional: SetFacts changes what it shows and Reset ends its
// life, so copy the facts to keep them.
const SystemFacts& SystemInfo::Facts() {
    auto& facts = Current();
    if (!facts) facts = ReadHost();
    return *facts;
}

void SystemInfo::SetFacts(SystemFacts facts) { Current() = std::move(facts); }

void SystemInfo::SetPlatform(RuntimePlatform platform) {
    // Works on a copy of the current facts, reading the host first if needed, so the other fields
    // survive.
    SystemFacts facts = Facts();
    facts.platform = platform;
    Current() = std::move(facts);
}

std::string SystemInfo::PlatformName(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::Android:
            return "Android";
        case RuntimePlatform::IPhonePlayer:
            return "IPhonePlayer";
        case RuntimePlatform::OSXPlayer:
            return "OSXPlayer";
        case RuntimePlatform::OSXEditor:
            return "OSXEditor";
        case RuntimePlatform::LinuxPlayer:
            return "LinuxPlayer";
    }
    // Reached only by a value outside the enumeration, such as one made by a cast.
    return "Unknown";
}

SystemFacts SystemInfo::ReadHost() {
    SystemFacts facts;
    utsname name{};
    if (uname(&name) == 0) facts.operatingSystem = std::string(name.sysname) + " " + name.release;
    facts.deviceModel = FirstLine("/sys/class/dmi/id/product_name");
    if (facts.deviceModel.empty()) facts.deviceModel = "PC";
    // The machine id is a secret of the host: only a digest of it leaves this function.
    std::string machine = FirstLine("/etc/machine-id");
    facts.deviceUniqueIdentifier = machine.empty() ? "n/a" : fmt::format("{:016x}", std::hash<std::string>{}(machine));
    const char* lang = std::getenv("LANG");
    std::string locale = lang ? lang : "";
    // "en_US.UTF-8" gives the code "en", hence "English", and the culture "en-US". An unset
    // variable, "C" and "POSIX" keep the defaults.
    if (locale.size() >= 2 && locale != "C" && locale != "POSIX") {
        std::string code = locale.substr(0, 2);
        for (const auto& entry : LanguageNames)
            if (entry.code == code) facts.systemLanguage = std::string(entry.english);
        std::string culture = locale.substr(0, locale.find('.'));
        for (char& c : culture)
            if (c == '_') c = '-';
        facts.currentCulture = culture;
    }
    return facts;
}

// The next call of Facts reads the host again.
void SystemInfo::Reset() { Current().reset(); }

}  // namespace services::device_data
