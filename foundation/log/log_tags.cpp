/*
 * Defines the coloured tag texts. A macro writes one accessor per tag, each with its own static
 * string that is built on the first call and returned by reference from then on. Web stands apart
 * because its colour is a code rather than a LogColor, and the last two functions build a new
 * string at each call.
 */
#include "foundation/log/log_tags.hpp"

#include "foundation/log/log_format.hpp"

namespace foundation {
namespace {

std::string Colored(std::string_view name, LogColor color) { return FormatExtension::Color(std::string(name), color); }

}  // namespace

// NAME serves twice, as the method name and, through #NAME, as the visible text, so renaming a tag
// also changes what the log shows.
#define PELLO_LOG_TAG(NAME, COLOR)                                       \
    const std::string& LogTags::NAME() {                                 \
        static const std::string text = Colored(#NAME, LogColor::COLOR); \
        return text;                                                     \
    }

PELLO_LOG_TAG(Tests, Brown)
PELLO_LOG_TAG(Analytics, Yellow)
PELLO_LOG_TAG(Localization, Lime)
PELLO_LOG_TAG(Notifications, NavajoWhite)
PELLO_LOG_TAG(Configs, Scarlet)
PELLO_LOG_TAG(Authentication, Cyan)
PELLO_LOG_TAG(SceneSystem, Lavandula)
PELLO_LOG_TAG(TransitionSystem, Lavandula)
PELLO_LOG_TAG(AssetsSystem, Tomato)
PELLO_LOG_TAG(Addressables, Tomato)
PELLO_LOG_TAG(DeepLinking, Gold)
PELLO_LOG_TAG(Game, Tomato)
PELLO_LOG_TAG(Audio, Olive)
PELLO_LOG_TAG(UI, Turquoise)
PELLO_LOG_TAG(Video, Blue)
PELLO_LOG_TAG(Utils, CottonCandy)
PELLO_LOG_TAG(Firebase, Magenta)
PELLO_LOG_TAG(Default, Scarlet)
PELLO_LOG_TAG(Amplitude, Yellow)
PELLO_LOG_TAG(AppsFlyer, Yellow)
PELLO_LOG_TAG(Socket, Cyan)
PELLO_LOG_TAG(SplitTests, Yellow)
PELLO_LOG_TAG(UserProperty, Yellow)
PELLO_LOG_TAG(Profiles, Lime)
PELLO_LOG_TAG(QuickActions, Lime)
PELLO_LOG_TAG(TrustPilot, Lime)

#undef PELLO_LOG_TAG

const std::string& LogTags::Web() {
    static const std::string text = FormatExtension::Color("Web", std::string_view("#69F3BF"));
    return text;
}

std::string LogTags::AppContext() { return Colored("AppContext", LogColor::Green); }
std::string LogTags::Development() { return Colored("Development", LogColor::SmokeyGray); }

}  // namespace foundation
