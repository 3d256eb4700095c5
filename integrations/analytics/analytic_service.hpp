#pragma once
// What receives analytics: events with a parameter map, and changes of user properties.
//
// Event data is a JSON object (or JSON null for "no map"). One object is handed to every service of
// one send; services read it and never change it.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace integrations {

using EventData = nlohmann::ordered_json;

class IAnalyticService {
public:
    virtual ~IAnalyticService() = default;
    virtual void SendEvent(const std::string& eventName, const EventData& data) = 0;
    // The name written in registration errors.
    virtual std::string TypeName() const = 0;
};

class IUserPropertyService {
public:
    virtual ~IUserPropertyService() = default;
    virtual void SetUserProperty(const std::string& property, const EventData& value) = 0;
    virtual void SetUserPropertyOnce(const std::string& property, const EventData& value) = 0;
    virtual void AppendUserProperty(const std::string& property, const EventData& value) = 0;
    virtual void AddUserProperty(const std::string& property, const EventData& value) = 0;
    virtual void UnsetUserProperty(const std::string& property) = 0;
};

}  // namespace integrations
