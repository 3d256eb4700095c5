/*
 * Compares duration texts with expected strings for each format in English and for one format in
 * Arabic, the suffixes coming from an in-memory table. The language is read on each lookup, so a
 * test can switch it after the service was built. The strings pin the padding, the spaces between
 * parts and which part carries the total.
 */
#include "flows/services/time_formatter_service.hpp"

#include <gtest/gtest.h>

#include <map>

namespace flows::services {
namespace {

using namespace std::chrono_literals;

class SuffixTexts final : public core::ILocalizedTexts {
public:
    core::Language language = core::Language::English;
    // The Arabic hours entry begins with a space of its own, which has to survive formatting.
    std::map<std::pair<core::Language, std::string>, std::string> texts{
        {{core::Language::English, "days_short_format"}, "d"},
        {{core::Language::English, "hours_short_format"}, "h"},
        {{core::Language::English, "minutes_short_format"}, "m"},
        {{core::Language::English, "seconds_short_format"}, "s"},
        {{core::Language::Arabic, "days_short_format"}, "\u064a"},
        {{core::Language::Arabic, "hours_short_format"}, " \u0633\u0627\u0639\u0629"},
        {{core::Language::Arabic, "minutes_short_format"}, "\u062f"},
        {{core::Language::Arabic, "seconds_short_format"}, "\u062b"},
    };
    core::Language CurrentLanguage() const override { return language; }
    std::string GetText(std::string_view key, core::Language in) const override {
        // A key missing from the table throws, so a wrong suffix key fails the test instead of
        // giving an empty suffix.
        return texts.at({in, std::string(key)});
    }
    std::string GetText(std::string_view key) const override { return GetText(key, language); }
};

class TimeFormatterTest : public ::testing::Test {
protected:
    std::string Text(std::chrono::milliseconds duration, TimeFormat format) {
        // The suffix keys stay at their defaults, which are the keys of the table above.
        TimeFormatData data;
        data.Format = format;
        return service->GetText(duration, data);
    }
    void SetUp() override {
        service = engine::New<TimeFormatterService>();
        service->Construct(texts);
    }
    std::shared_ptr<SuffixTexts> texts = std::make_shared<SuffixTexts>();
    engine::Ref<TimeFormatterService> service;
};

TEST_F(TimeFormatterTest, EachFormatShowsItsPartsWithTotalsInTheLeadingPart) {
    struct Case {
        std::chrono::milliseconds duration;
        TimeFormat format;
        const char* text;
    };
    // 93,784 seconds: the hours read 26 when they lead and 02 when a day stands before them.
    const std::chrono::milliseconds dayAndSome = 24h + 2h + 3min + 4s;
    // Smaller units are cut off, not rounded: 61 min 59 s shows as 61m and 5,999 ms as 05s.
    for (const Case& c :
         {Case{dayAndSome, TimeFormat::DD_HH_MM_SS, "1d 02h 03m 04s"},
          Case{dayAndSome, TimeFormat::None, "1d 02h 03m 04s"}, Case{dayAndSome, TimeFormat::HH_MM_SS, "26h 03m 04s"},
          Case{26h + 5min, TimeFormat::HH_MM, "26h 05m"}, Case{61min + 5s, TimeFormat::MM_SS, "61m 05s"},
          Case{61min + 59s, TimeFormat::MM, "61m"}, Case{90s, TimeFormat::SS, "90s"},
          Case{5s + 999ms, TimeFormat::SS, "05s"}, Case{-5s, TimeFormat::DD_HH_MM_SS, "0d 00h 00m 00s"},
          Case{-5s, TimeFormat::SS, "00s"}})
        EXPECT_EQ(Text(c.duration, c.format), c.text) << engine::EnumName(c.format);
}

// The text layer lays out right-to-left text; the string itself keeps reading order.
TEST_F(TimeFormatterTest, ArabicKeepsReadingOrderAndSuffixesWithSpacesWhole) {
    texts->language = core::Language::Arabic;
    // The space between 02 and its unit comes from the suffix itself; the other numbers touch
    // theirs.
    EXPECT_EQ(Text(24h + 2h + 3min + 4s, TimeFormat::DD_HH_MM_SS),
              "1\u064a 02 \u0633\u0627\u0639\u0629 03\u062f 04\u062b");
}

}  // namespace
}  // namespace flows::services
