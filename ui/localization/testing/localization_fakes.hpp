#pragma once
// Stand-ins for the localization tests: a text view that keeps its text, texts made from their keys,
// one current profile and a default child name.

#include "core/profiles/children_data_provider.hpp"
#include "core/profiles/profile.hpp"
#include "core/profiles/profile_data.hpp"
#include "core/profiles/profiles_manager.hpp"
#include "services/localization/text_localization_setter.hpp"

#include <map>
#include <string>
#include <vector>

namespace ui::localization::testing {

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

// A text is its key in brackets, unless one is set for the key; every text is found in the current
// language.
class BracketTexts final : public loc::ILocalizationSystem {
public:
    Language language = Language::English;
    std::map<std::string, std::string> texts;

    Language GetLanguage() const override { return language; }
    void SetLanguage(Language value) override {
        language = value;
        _changed.Raise();
    }
    std::vector<Language> AvailableLanguages() const override { return {Language::English}; }
    const loc::LocalizationSettings* CurrentSettings() const override { return &_settings; }
    engine::Event<>& LanguageChanged() override { return _changed; }
    const loc::LocalizationSettings& GetSettings(Language) const override { return _settings; }
    std::string GetText(const std::string& key) override {
        auto found = texts.find(key);
        return found != texts.end() ? found->second : "[" + key + "]";
    }
    std::string GetText(const std::string& key, Language& foundIn) override {
        foundIn = language;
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

}  // namespace ui::localization::testing
