/*
 * Builds the text from whole seconds, with total minutes and hours derived by integer division.
 * The format picks the parts: a leading hours, minutes or seconds part shows its total, a
 * following one only the remainder below the next larger unit. Suffixes are looked up on every
 * call, so the result follows the current language.
 */
#include "flows/services/time_formatter_service.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace flows::services {

void TimeFormatterService::Construct(std::shared_ptr<const core::ILocalizedTexts> localizationSystem) {
    if (!localizationSystem) throw std::invalid_argument("localizationSystem");
    _localizationSystem = std::move(localizationSystem);
}

std::string TimeFormatterService::GetText(std::chrono::milliseconds duration, const TimeFormatData& data) const {
    using namespace std::chrono;
    if (duration < milliseconds::zero()) duration = milliseconds::zero();
    // Two digits are a minimum, not a limit: 5 gives 05, 90 stays 90 and 120 keeps all three. Days
    // are the one part left unpadded.
    auto part = [&](int64_t value, const std::string& key, bool padded) {
        std::string suffix = _localizationSystem->GetText(key);
        return (padded ? fmt::format("{:02}", value) : fmt::format("{}", value)) + suffix;
    };
    // The cast drops the fraction, so 5,999 ms count as 5 seconds.
    const int64_t totalSeconds = duration_cast<seconds>(duration).count();
    const int64_t totalMinutes = totalSeconds / 60;
    const int64_t totalHours = totalMinutes / 60;
    auto days = [&] { return part(totalHours / 24, data.DaysSuffixLocalizedKey, false); };
    auto hours = [&](bool total) {
        return part(total ? totalHours : totalHours % 24, data.HoursSuffixLocalizedKey, true);
    };
    auto minutes = [&](bool total) {
        return part(total ? totalMinutes : totalMinutes % 60, data.MinutesSuffixLocalizedKey, true);
    };
    auto secondsPart = [&](bool total) {
        return part(total ? totalSeconds : totalSeconds % 60, data.SecondsSuffixLocalizedKey, true);
    };
    switch (data.Format) {
        case TimeFormat::HH_MM_SS:
            return hours(true) + " " + minutes(false) + " " + secondsPart(false);
        case TimeFormat::HH_MM:
            return hours(true) + " " + minutes(false);
        case TimeFormat::MM_SS:
            return minutes(true) + " " + secondsPart(false);
        case TimeFormat::MM:
            return minutes(true);
        case TimeFormat::SS:
            return secondsPart(true);
        // Takes DD_HH_MM_SS and None alike. For 93,784 s the totals are 1,563 minutes and 26
        // hours, giving 1 day, 02, 03 and 04.
        default:
            return days() + " " + hours(false) + " " + minutes(false) + " " + secondsPart(false);
    }
}

void TimeFormatterServiceInstaller::InstallBindings() {
    RootContainer().BindInterfacesTo<TimeFormatterService>().AsSingle();
}

}  // namespace flows::services
