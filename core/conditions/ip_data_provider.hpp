#pragma once
// The country code and time zone of the device's public address, looked up once per launch and
// kept across launches.

#include "engine/tasks/task.hpp"
#include "foundation/storage/player_prefs_property.hpp"

#include <string>

namespace core::conditions {

struct IpData {
    // Each empty when the service gave none.
    std::string CountryCode;
    std::string Timezone;
};

// The web layer's lookup of the public address; the web module registers it.
class IIpLookup {
public:
    virtual ~IIpLookup() = default;
    virtual engine::Task<IpData> GetIpDataAsync() = 0;
};

class IIpDataProvider {
public:
    virtual ~IIpDataProvider() = default;
    virtual const std::string& CountryCode() const = 0;
    virtual const std::string& Timezone() const = 0;
    virtual engine::Task<> InitializeAsync() = 0;
};

class IpDataProvider final : public engine::Object, public IIpDataProvider {
public:
    static constexpr std::string_view CountryCodeKey = "ip_data_country_code";
    static constexpr std::string_view TimezoneKey = "ip_data_timezone";

    explicit IpDataProvider(IIpLookup& lookup);
    const std::string& CountryCode() const override { return _countryCode.Value(); }
    const std::string& Timezone() const override { return _timezone.Value(); }
    // Stores the non-empty values found, the country code in upper case; a failed lookup fails the
    // task and keeps the stored values.
    engine::Task<> InitializeAsync() override;

private:
    IIpLookup& _lookup;
    foundation::PlayerPrefsString _countryCode;
    foundation::PlayerPrefsString _timezone;
};

}  // namespace core::conditions
