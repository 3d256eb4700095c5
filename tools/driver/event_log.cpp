/*
 * Writes each event as a line of JSON and keeps it in memory, where TakeMatches later counts those
 * that fit a name and parameters.
 */
#include "tools/driver/event_log.hpp"

#include <cmath>

namespace driver {

namespace {

// A string goes without its JSON quotes, so an expected 3 fits both the number 3 and the string
// "3".
std::string AsText(const integrations::EventData& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// With no params any data fits, even null; extra keys in the data do not matter.
bool Holds(const integrations::EventData& data, const std::map<std::string, std::string>& params) {
    for (const auto& [key, expected] : params) {
        if (!data.is_object()) return false;
        auto found = data.find(key);
        if (found == data.end() || AsText(*found) != expected) return false;
    }
    return true;
}

}  // namespace

EventLog::EventLog(std::ostream& out, std::function<double()> now) : _out(out), _now(std::move(now)) {}

void EventLog::SendEvent(const std::string& eventName, const integrations::EventData& data) {
    integrations::EventData line = integrations::EventData::object();
    line["t"] = std::round(_now() * 100) / 100;
    line["event"] = eventName;
    line["params"] = data.is_null() ? integrations::EventData::object() : data;
    _out << line.dump() << '\n';
    _sinceLastMatch.push_back({eventName, data});
}

int EventLog::TakeMatches(const std::string& event, const std::map<std::string, std::string>& params) {
    int matches = 0;
    for (const auto& received : _sinceLastMatch)
        if (received.name == event && Holds(received.data, params)) ++matches;
    // Drops the events that did not match too, so one that came before the match cannot be found
    // afterwards.
    if (matches > 0) _sinceLastMatch.clear();
    return matches;
}

}  // namespace driver
