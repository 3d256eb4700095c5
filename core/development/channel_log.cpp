/*
 * Joins a channel's name and a text into one line and passes it to the engine's log at the
 * matching level.
 */
#include "core/development/channel_log.hpp"

#include "engine/core/log.hpp"

#include <fmt/format.h>

namespace core::development {

std::string ChannelLog::Log(LogChannel channel, std::string_view text) {
    return fmt::format("[{}]: {}", engine::EnumName(channel), text);
}

void ChannelLog::InfoLog(std::string_view) {}
// The line is an argument of "{}", not the format itself, so braces in a text are printed as they
// stand.
void ChannelLog::InfoLog(LogChannel channel, std::string_view text) { engine::Log::Info("{}", Log(channel, text)); }
void ChannelLog::WarningLog(std::string_view) {}
void ChannelLog::WarningLog(LogChannel channel, std::string_view text) {
    engine::Log::Warning("{}", Log(channel, text));
}
void ChannelLog::ErrorLog(std::string_view) {}
void ChannelLog::ErrorLog(LogChannel channel, std::string_view text) { engine::Log::Error("{}", Log(channel, text)); }

}  // namespace core::development
