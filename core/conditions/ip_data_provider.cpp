/*
 * Keeps the last known country code and time zone in two preferences, both empty by default, and
 * refreshes them from the lookup.
 */
#include "core/conditions/ip_data_provider.hpp"

#include "core/common/text_case.hpp"

namespace core::conditions {

IpDataProvider::IpDataProvider(IIpLookup& lookup)
    : _lookup(lookup), _countryCode(std::string(CountryCodeKey), ""), _timezone(std::string(TimezoneKey), "") {}

engine::Task<> IpDataProvider::InitializeAsync() {
    IpData data = co_await _lookup.GetIpDataAsync();
    // An empty answer must not wipe the value kept from an earlier launch.
    if (!data.CountryCode.empty()) _countryCode.SetValue(ToUpper(data.CountryCode));
    if (!data.Timezone.empty()) _timezone.SetValue(data.Timezone);
}

}  // namespace core::conditions
