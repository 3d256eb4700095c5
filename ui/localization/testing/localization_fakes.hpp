#pragma once
// Stand-ins for the localization tests: a text view that keeps its text, texts made from their keys,
// one current profile and a default child name.

#include "core/profiles/testing/profiles_fakes.hpp"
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

using ::core::profiles::testing::DefaultNamed;
using ::core::profiles::testing::OneProfile;

}  // namespace ui::localization::testing
