// The app's display-condition checker: the alphabets come from the pack's stroke sets, and a
// condition asked before the start-up composed the checker is refused with its id.
#include "app/app_conditions.hpp"
#include "core/conditions/condition_converter.hpp"
#include "engine/content/testing/pack_files.hpp"
#include "services/testing/service_test.hpp"

#include <gtest/gtest.h>

namespace app {
namespace {

using core::Language;

class AppConditionsTest : public services::testing::ServiceTest {};

TEST_F(AppConditionsTest, TheAlphabetsAreTheCapitalsOfThePacksStrokeSets) {
    // Raw UTF-8 is written to the file so that the capitals outside ASCII are real ones. From the
    // "latin" set English gets "AB", since "Ñ" is not a basic letter and "a" and "ñ" are not
    // capitals, while Spanish keeps "Ñ" as well.
    engine::WriteTestFile(folder / "strokes.json", R"({"format": 1, "sets": {
        "digits": {"1": [], "2": []},
        "latin": {"A": [], "B": [], "Ñ": [], "a": [], "ñ": []},
        "ru": {"А": [], "Я": [], "я": []}}})");
    PackLetters letters(folder);
    const auto& storage = letters.Letters();
    EXPECT_EQ(storage.GetAlphabetByLanguage(Language::English), "AB") << "English keeps the basic Latin letters";
    EXPECT_EQ(storage.GetAlphabetByLanguage(Language::Spanish), "ABÑ");
    EXPECT_EQ(storage.GetAlphabetByLanguage(Language::Russian), "АЯ");
    // "digits" adds no entry, and the order of the languages is part of the check.
    EXPECT_EQ(storage.GetAvailableLanguages(),
              (std::vector<Language>{Language::English, Language::Spanish, Language::Russian}))
        << "a set the pack lacks gives no language";
    // Comparing addresses shows that a second call returns the same storage object, so references
    // taken earlier stay usable while the PackLetters lives.
    EXPECT_EQ(&letters.Letters(), &storage) << "read once";

    // The constructor accepts a folder without a strokes file; the failure comes from the first
    // Letters() call.
    PackLetters none(folder / "elsewhere");
    EXPECT_THROW(none.Letters(), std::runtime_error);
}

TEST_F(AppConditionsTest, AConditionAskedBeforeTheMenuIsComposedIsRefusedWithItsId) {
    AppConditions conditions;
    auto condition = core::conditions::ConditionConverter::ReadJson(R"({"Id": "onboarding_always"})");
    try {
        // The call has to throw. If it returns, FAIL() ends the test at once and the second half
        // does not run.
        conditions.IsFit(*condition, false);
        FAIL() << "answered before it was composed";
    } catch (const std::logic_error& error) {
        EXPECT_NE(std::string(error.what()).find("'onboarding_always'"), std::string::npos) << error.what();
    }
    // An empty set of services is refused by the name of the absent one. std::invalid_argument
    // derives from std::logic_error, so this handler is the narrower of the two.
    try {
        conditions.UseServices({});
        FAIL() << "took no services";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "deviceData");
    }
}

}  // namespace
}  // namespace app
