#pragma once
// A duration as a short localized text: each part a number followed by its localized unit
// suffix ("1d 02h 03m 04s"), parts joined by single spaces. The text stays in reading order in
// every language; right-to-left languages are laid out by the text layer, never reversed here.

#include "core/common/localized_texts.hpp"
#include "engine/data/enum_table.hpp"
#include "flows/bridge/bridge_installer.hpp"

#include <chrono>
#include <memory>
#include <string>

namespace flows::services {

PELLO_ENUM(TimeFormat, int32_t, None = 0, DD_HH_MM_SS = 1, HH_MM_SS = 2, HH_MM = 3, MM_SS = 4, MM = 5, SS = 6)

struct TimeFormatData {
    TimeFormat Format = TimeFormat::DD_HH_MM_SS;
    std::string DaysSuffixLocalizedKey = "days_short_format";
    std::string HoursSuffixLocalizedKey = "hours_short_format";
    std::string MinutesSuffixLocalizedKey = "minutes_short_format";
    std::string SecondsSuffixLocalizedKey = "seconds_short_format";
};

class ITimeFormatterService : public virtual engine::Object {
public:
    // A negative duration counts as zero.
    virtual std::string GetText(std::chrono::milliseconds duration, const TimeFormatData& data) const = 0;
};

class TimeFormatterService final : public ITimeFormatterService {
public:
    using Contracts = engine::ContractList<ITimeFormatterService>;
    void Construct(std::shared_ptr<const core::ILocalizedTexts> localizationSystem);
    std::string GetText(std::chrono::milliseconds duration, const TimeFormatData& data) const override;

private:
    std::shared_ptr<const core::ILocalizedTexts> _localizationSystem;
};

class TimeFormatterServiceInstaller final : public BridgeInstaller {
protected:
    void InstallBindings() override;
};

}  // namespace flows::services
