#include "core/common/testing/core_test.hpp"
#include "core/profiles/profile.hpp"
#include "core/profiles/profile_data.hpp"
#include "ui/localization/texts_keys_setter.hpp"

#include <gtest/gtest.h>

#include <map>

namespace ui::localization {
namespace {

namespace loc = services::localization;
using loc::Language;

class Label final : public loc::ILocalizedTextView {
public:
    std::string text;
    std::string ObjectName() const override { return "Label"; }
    void SetText(const std::string& value) override { text = value; }
    bool IsBold() const override { return false; }
    void SetBold(bool) override {}
    loc::TextViewAlignment Alignment() const override { return loc::TextViewAlignment::MiddleCenter; }
    void SetAlignment(loc::TextViewAlignment) override {}
    void SetRightToLeft(bool) override {}
    void SetFont(const std::string&, const std::string&) override {}
};

// English only: a text is its key in brackets.
class BracketTexts final : public loc::ILocalizationSystem {
public:
    Language GetLanguage() const override { return Language::English; }
    void SetLanguage(Language) override {}
    std::vector<Language> AvailableLanguages() const override { return {Language::English}; }
    const loc::LocalizationSettings* CurrentSettings() const override { return &_settings; }
    engine::Event<>& LanguageChanged() override { return _changed; }
    const loc::LocalizationSettings& GetSettings(Language) const override { return _settings; }
    std::string GetText(const std::string& key) override { return "[" + key + "]"; }
    std::string GetText(const std::string& key, Language& language) override {
        language = Language::English;
        return GetText(key);
    }
    std::string GetTextIn(const std::string& key, Language) override { return GetText(key); }
    bool IsInitialized() const override { return true; }
    void Initialize(std::shared_ptr<const loc::LocalizationSettingsStorage>,
                    std::shared_ptr<loc::ILocalizationDescriptorsProvider>) override {}

private:
    loc::LocalizationSettings _settings;
    engine::Event<> _changed;
};

class OneProfile final : public ::core::profiles::IProfilesManager {
public:
    engine::Ref<::core::profiles::Profile> profile;
    std::vector<engine::Ref<::core::profiles::Profile>> list;
    engine::Ref<::core::profiles::Profile> CurrentProfile() override { return profile; }
    void SetCurrentProfile(const engine::Ref<::core::profiles::Profile>& p) override { profile = p; }
    const std::vector<engine::Ref<::core::profiles::Profile>>& Profiles() override { return list; }
    engine::Ref<::core::profiles::Profile> CreateProfile(engine::Ref<::core::profiles::UserData>) override {
        return profile;
    }
    void DeleteProfile(std::string_view) override {}
    void ForceSaveChanges() override {}
};

class DefaultNamed final : public ::core::profiles::IChildrenDataProvider {
public:
    const std::vector<std::string>& GetIconIds() const override { return _ids; }
    engine::Ref<engine::Sprite> GetIcon(std::string_view) override { return {}; }
    std::string GetDefaultIconId() const override { return {}; }
    std::string GetDefaultName() const override { return "Little one"; }
    bool IsDefaultName(std::string_view name) const override { return name == GetDefaultName(); }

private:
    std::vector<std::string> _ids;
};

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
    setter.SetTextLocalizationKeys({}, std::nullopt);
    EXPECT_EQ(titleView.text, "");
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
    ChildTextsKeysSetter setter({{"title", &title}}, {{"title", "title_named"}});
    TextKeys keys{{"title", "hi"}, {"title_named", "hi_name"}};
    EXPECT_EQ(setter.GetAllTextKeys(), (std::vector<std::string>{"title", "title_named"}));

    // The default name in other letters counts as no name.
    setter.SetTextLocalizationKeys(keys, std::nullopt, &onboarding, &profiles, &defaults);
    EXPECT_EQ(titleView.text, "[hi]");
    EXPECT_EQ(keys.size(), 2u);  // the caller's map is left alone

    user->SetName("Mia");
    setter.SetTextLocalizationKeys(keys, std::nullopt, &onboarding);  // the profile source is kept
    EXPECT_EQ(titleView.text, "[hi_name]");

    user->SetName("Little one");
    onboarding.SetPlayerName("Noor");
    setter.SetTextLocalizationKeys(keys, std::nullopt, &onboarding);
    EXPECT_EQ(titleView.text, "[hi_name]");

    // Without the onboarding store nothing is dropped, so the variant without a bind fails.
    EXPECT_THROW(setter.SetTextLocalizationKeys(keys, std::nullopt, nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace ui::localization
