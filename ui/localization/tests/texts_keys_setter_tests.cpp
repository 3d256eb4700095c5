/*
 * Checks how a set of text ids and localization keys is handed out to the text setters bound to
 * those ids. The first test covers plain binds: order, unknown ids and the validation messages.
 * The second covers the variant that swaps a bind's id when the child's name is known, moving
 * through the name sources on one setter, so later steps rely on the profile source kept from the
 * first call. Results are read from the labels, where a key without a text appears in brackets.
 */
#include "core/common/testing/core_test.hpp"
#include "core/profiles/profile.hpp"
#include "core/profiles/profile_data.hpp"
#include "ui/localization/testing/localization_fakes.hpp"
#include "ui/localization/texts_keys_setter.hpp"

#include <gtest/gtest.h>

#include <map>

namespace ui::localization {
namespace {

using namespace ui::localization::testing;

// Two setters with a label each over one text system, so a test can tell which bind was reached.
class TextsKeysSetterTest : public ::core::testing::CoreTest {
protected:
    loc::LocalizedTextPreset preset{{"Andika", ""}, {}};
    BracketTexts texts;
    Label titleView, subtitleView;
    loc::TextManualLocalizationSetter title{titleView, texts, preset};
    loc::TextManualLocalizationSetter subtitle{subtitleView, texts, preset};
};

TEST_F(TextsKeysSetterTest, EntriesGoToTheirBindsInOrderAndAnUnknownIdStopsThere) {
    TextsKeysSetter setter({{"title", &title}, {"subtitle", &subtitle}});
    // No entries is a quiet no-op, not an error.
    setter.SetTextLocalizationKeys({}, std::nullopt);
    EXPECT_EQ(titleView.text, "");
    // Entries are applied in the order given, not sorted by id: title is set before footer fails,
    // and subtitle, which comes after it, is never reached. What was applied before the failure
    // stays.
    EXPECT_THROW(
        setter.SetTextLocalizationKeys({{"title", "hello"}, {"footer", "x"}, {"subtitle", "later"}}, std::nullopt),
        std::invalid_argument);
    EXPECT_EQ(titleView.text, "[hello]");
    EXPECT_EQ(subtitleView.text, "");
    try {
        setter.SetTextLocalizationKeys({{"footer", "x"}}, std::nullopt);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Text bind for text key: 'footer' not exist!");
    }
    EXPECT_EQ(setter.GetAllTextKeys(), (std::vector<std::string>{"title", "subtitle"}));

    EXPECT_EQ(TextsKeysSetter().Validate()->second, "Text binds empty");
    EXPECT_EQ(TextsKeysSetter({{"", &title}}).Validate()->second, "Id can`t be empty");
    EXPECT_EQ(TextsKeysSetter({{"title", nullptr}}).Validate()->second, "Must set text component for: title");
    EXPECT_FALSE(setter.Validate());
}

TEST_F(TextsKeysSetterTest, TheChildVariantIsUsedExactlyWhenTheChildsNameIsKnown) {
    ::core::onboarding::OnBoardingStorage onboarding;
    OneProfile profiles;
    DefaultNamed defaults;
    auto user = engine::New<::core::profiles::UserData>("little ONE", "bear", 4, ::core::Language::English);
    profiles.profile =
        engine::New<::core::profiles::Profile>("p1", std::vector<engine::Ref<::core::profiles::ProfileData>>{user});
    // The pair means that the title bind answers to title_named instead of title once the name is
    // known.
    ChildTextsKeysSetter setter({{"title", &title}}, {{"title", "title_named"}});
    // Both variants are passed every time; the setter has to drop the one that does not apply,
    // since an id without a bind throws.
    TextKeys keys{{"title", "hi"}, {"title_named", "hi_name"}};
    EXPECT_EQ(setter.GetAllTextKeys(), (std::vector<std::string>{"title", "title_named"}));

    // The default name in other letters counts as no name.
    setter.SetTextLocalizationKeys(keys, std::nullopt, &onboarding, &profiles, &defaults);
    EXPECT_EQ(titleView.text, "[hi]");
    EXPECT_EQ(keys.size(), 2u);  // the caller's map is left alone

    // The profile holds this same user record, so renaming it here is seen by the setter without
    // building a new profile.
    user->SetName("Mia");
    setter.SetTextLocalizationKeys(keys, std::nullopt, &onboarding);  // the profile source is kept
    EXPECT_EQ(titleView.text, "[hi_name]");

    // The profile name is the default again, so only the onboarding name can make the child's name
    // count as known.
    user->SetName("Little one");
    onboarding.SetPlayerName("Noor");
    setter.SetTextLocalizationKeys(keys, std::nullopt, &onboarding);
    EXPECT_EQ(titleView.text, "[hi_name]");

    // Without the onboarding store nothing is dropped, so the variant without a bind fails.
    EXPECT_THROW(setter.SetTextLocalizationKeys(keys, std::nullopt, nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace ui::localization
