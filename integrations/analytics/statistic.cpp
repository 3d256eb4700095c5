/*
 * Keeps two process-wide lists, one of analytic services and one of user-property services, and
 * forwards calls to their entries. The lists are independent, so an object that implements both
 * interfaces must be added and removed once for each. Forwarding walks a copy of the list, whose
 * shared pointers also keep the services alive until the call ends.
 */
#include "integrations/analytics/statistic.hpp"

#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"

#include <algorithm>

namespace integrations {

namespace {

struct Registries {
    std::vector<std::shared_ptr<IAnalyticService>> analytics;
    std::vector<std::shared_ptr<IUserPropertyService>> userProperties;
};

Registries& State() {
    // Built on first use, so it is ready even for code that registers a service during static
    // initialization.
    static Registries registries;
    return registries;
}

const foundation::LogTag& Tag() {
    static const foundation::LogTag tag{foundation::LogTags::Analytics()};
    return tag;
}

template <class Call>
void ForEachUserPropertyService(Call call) {
    // A snapshot: a service may be removed by the developer panel between calls, never during one.
    auto services = State().userProperties;
    for (const auto& service : services) call(*service);
}

}  // namespace

void Statistic::AddAnalyticService(std::shared_ptr<IAnalyticService> service) {
    if (!service) {
        foundation::DevLog::LogError(Tag(), "Can not add null IAnalyticService");
        return;
    }
    auto& services = State().analytics;
    // Compares pointers, so two objects with the same TypeName are both accepted.
    if (std::find(services.begin(), services.end(), service) != services.end()) {
        foundation::DevLog::LogError(Tag(), fmt::format("Analytics service {} is already added", service->TypeName()));
        return;
    }
    services.push_back(std::move(service));
}

void Statistic::RemoveAnalyticService(const std::shared_ptr<IAnalyticService>& service) {
    auto& services = State().analytics;
    // A service that is not in the list is ignored without a log line.
    if (auto found = std::find(services.begin(), services.end(), service); found != services.end())
        services.erase(found);
}

// Returns a copy; changing the result does not touch the registry.
std::vector<std::shared_ptr<IAnalyticService>> Statistic::GetServices() { return State().analytics; }

void Statistic::Send(const std::string& eventName, const EventData& data) {
    // Copied so that a service may add or remove services from within SendEvent without
    // invalidating the loop. One added meanwhile first receives the next event; one removed
    // meanwhile still receives this one.
    auto services = State().analytics;
    for (const auto& service : services) service->SendEvent(eventName, data);
}

void Statistic::AddUserPropertyService(std::shared_ptr<IUserPropertyService> service) {
    // Null is dropped without a log line, and must not get in because the walk dereferences each
    // entry.
    if (service) State().userProperties.push_back(std::move(service));
}

void Statistic::RemoveUserPropertyService(const std::shared_ptr<IUserPropertyService>& service) {
    auto& services = State().userProperties;
    // Erases one entry only, so a service added twice still receives each call once after a single
    // removal.
    if (auto found = std::find(services.begin(), services.end(), service); found != services.end())
        services.erase(found);
}

void Statistic::SetUserProperty(const std::string& property, const EventData& value) {
    ForEachUserPropertyService([&](IUserPropertyService& service) { service.SetUserProperty(property, value); });
}

void Statistic::SetUserPropertyOnce(const std::string& property, const EventData& value) {
    ForEachUserPropertyService([&](IUserPropertyService& service) { service.SetUserPropertyOnce(property, value); });
}

void Statistic::AppendUserProperty(const std::string& property, const EventData& value) {
    ForEachUserPropertyService([&](IUserPropertyService& service) { service.AppendUserProperty(property, value); });
}

void Statistic::AddUserProperty(const std::string& property, const EventData& value) {
    ForEachUserPropertyService([&](IUserPropertyService& service) { service.AddUserProperty(property, value); });
}

void Statistic::UnsetUserProperty(const std::string& property) {
    ForEachUserPropertyService([&](IUserPropertyService& service) { service.UnsetUserProperty(property); });
}

// Releases the registry's shared references; a service that nobody else holds is destroyed here.
void Statistic::Reset() {
    State().userProperties.clear();
    State().analytics.clear();
}

}  // namespace integrations
