/*
 * Remembers in two preferences which packs were opened and when the next may be, and polls on a
 * timer until that moment comes. Answers are parsed from the preferences anew at each question, so
 * a write is seen by the next call. Opening a pack writes both values and then restarts the timer,
 * which raises its event once and ends. Initialize has to come first: until then StepsCount is 0,
 * which an empty list of opened packs already matches, so no pack is available.
 */
#include "core/printables/printables_progress.hpp"

#include "engine/core/clock.hpp"
#include "engine/tasks/waits.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace core::printables {
namespace {

using namespace std::chrono;

// Cultures whose short date puts the month first.
bool MonthFirst(std::string_view culture) {
    for (std::string_view name : {"en-US", "en-PH", "en-BZ", "en-ZW", "es-US", "fil-PH", "sw-KE"})
        if (culture == name) return true;
    return false;
}

bool Afternoon(std::string_view text) {
    for (std::string_view mark : {"PM", "pm", "P.M.", "p.m.", "\xEC\x98\xA4\xED\x9B\x84" /* Korean */,
                                  "\xE5\x8D\x88\xE5\xBE\x8C" /* Japanese */, "\xE4\xB8\x8B\xE5\x8D\x88" /* Chinese */})
        if (text.find(mark) != std::string_view::npos) return true;
    return false;
}

bool Morning(std::string_view text) {
    for (std::string_view mark : {"AM", "am", "A.M.", "a.m.", "\xEC\x98\xA4\xEC\xA0\x84", "\xE5\x8D\x88\xE5\x89\x8D",
                                  "\xE4\xB8\x8A\xE5\x8D\x88"})
        if (text.find(mark) != std::string_view::npos) return true;
    return false;
}

// A general date with long time as the regional formats write it: day, month and year in the
// culture's order (the year first when it has four digits), then hours, minutes and seconds, on a
// twelve-hour clock when a morning or afternoon mark is given.
std::optional<foundation::DateTime> ParseRegional(std::string_view text, std::string_view culture) {
    // The runs of digits, whatever stands between them: "7/4/2024 3:05:09 PM" gives 7, 4, 2024, 3,
    // 05 and 09.
    std::vector<std::string_view> numbers;
    for (size_t i = 0; i < text.size();) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        size_t start = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
        numbers.push_back(text.substr(start, i - start));
    }
    // Five numbers are a time without seconds, which then count as 0.
    if (numbers.size() != 5 && numbers.size() != 6) return std::nullopt;
    std::vector<int> values;
    for (auto number : numbers) {
        // Four digits at most also keeps std::stoi from overflowing.
        if (number.size() > 4) return std::nullopt;
        values.push_back(std::stoi(std::string(number)));
    }
    int y = 0, m = 0, d = 0;
    // The four-digit number decides where the year stands; the culture matters only when the year
    // comes third. "7/4/2024" is 4 July for "en-US" and 7 April for a culture MonthFirst does not
    // list.
    if (numbers[0].size() == 4) {
        y = values[0], m = values[1], d = values[2];
    } else if (numbers[2].size() == 4) {
        if (MonthFirst(culture))
            m = values[0], d = values[1];
        else
            d = values[0], m = values[1];
        y = values[2];
    } else {
        return std::nullopt;
    }
    int hour = values[3], minute = values[4], second = values.size() == 6 ? values[5] : 0;
    bool pm = Afternoon(text), am = !pm && Morning(text);
    if (pm || am) {
        if (hour < 1 || hour > 12) return std::nullopt;
        // The remainder turns 12 into 0 before the afternoon's 12 is added: 12 AM becomes 0, 12 PM
        // stays 12 and 3 PM becomes 15.
        hour = hour % 12 + (pm ? 12 : 0);
    }
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    year_month_day date{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
    // Refuses days the calendar lacks, such as 31 February, and a month or day of 0.
    if (!date.ok()) return std::nullopt;
    return foundation::DateTime(local_days{date}) + hours{hour} + minutes{minute} + seconds{second};
}

// The fraction of a second is cut off, so a stored date may lie up to a second before the value
// given.
std::string StoredForm(foundation::DateTime value) { return foundation::FormatIsoDateTime(floor<seconds>(value)); }

}  // namespace

std::optional<foundation::DateTime> ParseStoredOpenDate(std::string_view text, std::string_view culture) {
    if (auto invariant = foundation::ParseIsoDateTime(text)) return invariant;
    return ParseRegional(text, culture);
}

// The default date is a second in the past, so the first pack need not be waited for. Now() reads
// _clock while the members are still being built, so _clock must stay declared before the
// preferences.
PrintablesProgressManager::PrintablesProgressManager(const engine::Clock& clock, std::string culture)
    : _clock(clock),
      _culture(std::move(culture)),
      _openedPacksPrefs(std::string(OpenedPacksKey), "[]"),
      _nextPackOpenDatePrefs(std::string(NextPackOpenDateKey), StoredForm(Now() - seconds{1})) {}

foundation::DateTime PrintablesProgressManager::Now() const {
    return foundation::DateTime(duration_cast<microseconds>(_clock.LocalNow().time_since_epoch()));
}

// When a pack is already available no timer is started here, so a caller has to ask
// IsOpenPackAvailable as well as listen to the event.
void PrintablesProgressManager::Initialize(const PrintablesProgressTabSettings& settings) {
    _progressTabSettings = settings;
    if (!IsOpenPackAvailable()) RestartTimer();
}

bool PrintablesProgressManager::IsAllPacksOpened() const {
    // A negative StepsCount counts as 0; cast as it is, it would become a huge unsigned number.
    return GetOpenedPacks().size() == static_cast<size_t>(std::max(0, _progressTabSettings.StepsCount));
}

bool PrintablesProgressManager::IsOpenPackAvailable() const {
    if (IsAllPacksOpened()) return false;
    return GetNextPackOpenDate() <= Now();
}

std::vector<std::string> PrintablesProgressManager::GetOpenedPacks() const {
    // Text that is not a JSON array of strings makes nlohmann::json throw, and the exception
    // passes through the methods that ask for the list.
    return nlohmann::json::parse(_openedPacksPrefs.Value()).get<std::vector<std::string>>();
}

foundation::DateTime PrintablesProgressManager::GetNextPackOpenDate() const {
    return ParseStoredOpenDate(_nextPackOpenDatePrefs.Value(), _culture).value_or(foundation::MinDateTime);
}

// A pack without an id cannot be remembered as opened, so it is never handed out.
const PackSettings& PrintablesProgressManager::GetNextOpenPack(const ProgressStepSettings& step) const {
    // The reference returned points into `step`, so it is good only while the step's list lives
    // unchanged.
    auto opened = GetOpenedPacks();
    for (const auto& pack : step.PacksSettings)
        if (pack.PackId && std::find(opened.begin(), opened.end(), *pack.PackId) == opened.end()) return pack;
    throw std::runtime_error("All packs in category: " + step.Id + ", are opened");
}

PackSettings PrintablesProgressManager::OpenPack(const ProgressStepSettings& step) {
    // Nothing is written before this call, which may throw. The next-open date is not looked at
    // here; that is for the caller to ask first.
    PackSettings pack = GetNextOpenPack(step);
    auto opened = GetOpenedPacks();
    opened.push_back(*pack.PackId);
    // With a wait of 3600 seconds, a pack opened at 10:00:00.7 stores 11:00:00. Both values are
    // written before the timer restarts, so the new watch goes by them.
    _nextPackOpenDatePrefs.SetValue(StoredForm(Now() + seconds{_progressTabSettings.NextStepUnlockSeconds}));
    _openedPacksPrefs.SetValue(nlohmann::json(opened).dump());
    RestartTimer();
    return pack;
}

void PrintablesProgressManager::Dispose() {
    if (_timer.IsValid() && !_timer.IsDone()) _timer.Cancel();
    _timer = {};
}

void PrintablesProgressManager::RestartTimer() {
    Dispose();
    _timer = WatchAvailability();
}

engine::Task<> PrintablesProgressManager::WatchAvailability() {
    for (;;) {
        // The wait comes before the first check, so the event is not raised from within Initialize
        // or OpenPack.
        co_await engine::Delay(1.0f);
        if (IsOpenPackAvailable()) {
            OpenPackAvailable.Raise();
            co_return;
        }
    }
}

}  // namespace core::printables
