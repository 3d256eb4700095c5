#pragma once
// Development helpers of no caller yet: a logger that tags each line with the service channel it
// concerns, and a scene component that marks where screenshots are made.

#include "engine/data/enum_table.hpp"
#include "engine/scene/component.hpp"

#include <string>
#include <string_view>

namespace engine {
template <class T>
class FieldTable;
}

namespace core::development {

PELLO_ENUM(LogChannel, int32_t, Log = 0, Social, Advertising, Analytics, Crashlytics, InternetConnection, Messaging,
           Email, Firebase, Web)

class ChannelLog final {
public:
    // "[Channel]: text".
    static std::string Log(LogChannel channel, std::string_view text);
    // The engine's log at each level; a text without its channel writes nothing.
    static void InfoLog(std::string_view text);
    static void InfoLog(LogChannel channel, std::string_view text);
    static void WarningLog(std::string_view text);
    static void WarningLog(LogChannel channel, std::string_view text);
    static void ErrorLog(std::string_view text);
    static void ErrorLog(LogChannel channel, std::string_view text);
};

class ScreenshotMaker final : public engine::Component {
public:
    static void Fields(engine::FieldTable<ScreenshotMaker>&) {}
};

}  // namespace core::development
