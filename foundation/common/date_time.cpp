/*
 * Writes and reads date-times in two text forms, one to the second and one to the microsecond. The
 * parsers eat the text from the front through Number and Expect, which shorten the view they are
 * given. A missing field, a wrong separator, leftover text or an impossible date gives no value
 * instead of an exception.
 */
#include "foundation/common/date_time.hpp"

#include <fmt/format.h>

namespace foundation {
namespace {

// Reads digits from the front of `text`; at most `maxDigits`, at least one.
std::optional<int> Number(std::string_view& text, int maxDigits) {
    // The callers ask for six digits at most, so the value cannot overflow an int.
    int value = 0, digits = 0;
    while (!text.empty() && digits < maxDigits && text.front() >= '0' && text.front() <= '9') {
        value = value * 10 + (text.front() - '0');
        text.remove_prefix(1);
        ++digits;
    }
    if (digits == 0) return std::nullopt;
    return value;
}

// Takes the character away only on a match, so a caller may try an optional separator and go on
// with the text unchanged.
bool Expect(std::string_view& text, char c) {
    if (text.empty() || text.front() != c) return false;
    text.remove_prefix(1);
    return true;
}

}  // namespace

// Rounds down, not towards zero, so times before 1970, which count as negative, also get their own
// day and not the next one.
std::chrono::local_days DateOf(DateTime value) { return std::chrono::floor<std::chrono::days>(value); }

std::string FormatInvariantDateTime(DateTime value) {
    using namespace std::chrono;
    // Rounding down keeps value - day between zero and 24 hours, also before 1970.
    auto day = floor<days>(value);
    year_month_day date{day};
    hh_mm_ss time{floor<seconds>(value - day)};
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", static_cast<unsigned>(date.month()),
                       static_cast<unsigned>(date.day()), static_cast<int>(date.year()), time.hours().count(),
                       time.minutes().count(), time.seconds().count());
}

std::optional<DateTime> ParseInvariantDateTime(std::string_view text) {
    using namespace std::chrono;
    auto month = Number(text, 2);
    if (!month || !Expect(text, '/')) return std::nullopt;
    auto day = Number(text, 2);
    if (!day || !Expect(text, '/')) return std::nullopt;
    auto yearValue = Number(text, 4);
    if (!yearValue) return std::nullopt;
    int hour = 0, minute = 0, second = 0;
    // A date alone means midnight. Once anything follows the year, it must be a space with at
    // least hours and minutes: "3/5/2024 7:30" is read, "3/5/2024 7" is not.
    if (!text.empty()) {
        if (!Expect(text, ' ')) return std::nullopt;
        auto h = Number(text, 2);
        if (!h || !Expect(text, ':')) return std::nullopt;
        auto m = Number(text, 2);
        if (!m) return std::nullopt;
        hour = *h, minute = *m;
        if (Expect(text, ':')) {
            auto s = Number(text, 2);
            if (!s) return std::nullopt;
            second = *s;
        }
        // Also catches a wrong separator after the minutes, since Expect left it in the text.
        if (!text.empty()) return std::nullopt;
    }
    year_month_day date{year{*yearValue}, std::chrono::month{static_cast<unsigned>(*month)},
                        std::chrono::day{static_cast<unsigned>(*day)}};
    // Has to precede the conversion to days: 2/30 passes the digit checks and is stopped only
    // here.
    if (!date.ok() || *yearValue < 1 || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return DateTime(local_days{date}) + hours{hour} + minutes{minute} + seconds{second};
}

std::string FormatIsoDateTime(DateTime value) {
    using namespace std::chrono;
    auto day = floor<days>(value);
    year_month_day date{day};
    // Holds microseconds, the precision of DateTime, so subseconds() below counts microseconds and
    // is padded to six digits.
    hh_mm_ss time{value - day};
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:06}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), time.hours().count(),
                       time.minutes().count(), time.seconds().count(), time.subseconds().count());
}

// Unlike the invariant form, this one needs every part, down to the fraction.
std::optional<DateTime> ParseIsoDateTime(std::string_view text) {
    using namespace std::chrono;
    auto yearValue = Number(text, 4);
    if (!yearValue || !Expect(text, '-')) return std::nullopt;
    auto month = Number(text, 2);
    if (!month || !Expect(text, '-')) return std::nullopt;
    auto day = Number(text, 2);
    if (!day || !Expect(text, 'T')) return std::nullopt;
    auto h = Number(text, 2);
    if (!h || !Expect(text, ':')) return std::nullopt;
    auto m = Number(text, 2);
    if (!m || !Expect(text, ':')) return std::nullopt;
    auto s = Number(text, 2);
    if (!s || !Expect(text, '.')) return std::nullopt;
    // The digits are a count of microseconds, matching the six padded digits that
    // FormatIsoDateTime writes: ".000250" reads as 250. A seventh digit stays in the text and
    // fails the check below.
    auto micros = Number(text, 6);
    if (!micros || !text.empty()) return std::nullopt;
    year_month_day date{year{*yearValue}, std::chrono::month{static_cast<unsigned>(*month)},
                        std::chrono::day{static_cast<unsigned>(*day)}};
    if (!date.ok() || *h > 23 || *m > 59 || *s > 59) return std::nullopt;
    return DateTime(local_days{date}) + hours{*h} + minutes{*m} + seconds{*s} + microseconds{*micros};
}

}  // namespace foundation
