#pragma once
// The current language (stored across runs, picked from the device's language on the first run),
// the display settings of each language, a change event, and texts by key.

#include "engine/core/event.hpp"
#include "services/localization/localization_descriptors.hpp"

#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace services::localization {

struct LocalizationSettings {
    Language Type = Language::English;
    // The device languages (English names, as "German") for which this language is chosen.
    std::vector<std::string> SystemLanguages;
    HorizontalTextAlignment Alignment = HorizontalTextAlignment::Left;
    TextDirectionRule DirectionRule = TextDirectionRule::LeftToRight;
    bool ContainsSystemLanguage(const std::string& systemLanguage) const;
};

class LocalizationSettingsStorage final {
public:
    bool RemoteEnabled = false;
    std::vector<LocalizationSettings> Settings;

    std::vector<Language> AvailableLanguages() const;
    std::optional<Language> GetLanguageBySystemSettings(const std::string& systemLanguage) const;
    // Throws std::out_of_range when no entry is for the language.
    const LocalizationSettings& GetFontData(Language language) const;
    // Reads {"RemoteEnabled", "Settings": [{"Type", "SystemLanguages", "Alignment", "DirectionRule"}]}.
    static LocalizationSettingsStorage FromJson(const std::string& json);
};

class ILocalizationSystem {
public:
    virtual ~ILocalizationSystem() = default;
    virtual Language GetLanguage() const = 0;
    virtual void SetLanguage(Language language) = 0;
    virtual std::vector<Language> AvailableLanguages() const = 0;
    virtual const LocalizationSettings* CurrentSettings() const = 0;
    virtual engine::Event<>& LanguageChanged() = 0;
    virtual const LocalizationSettings& GetSettings(Language language) const = 0;
    virtual std::string GetText(const std::string& key) = 0;
    virtual std::string GetText(const std::string& key, Language& language) = 0;
    // The raw text in that language, without the fallback rule.
    virtual std::string GetTextIn(const std::string& key, Language language) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void Initialize(std::shared_ptr<const LocalizationSettingsStorage> settings,
                            std::shared_ptr<ILocalizationDescriptorsProvider> provider) = 0;
};

class LocalizationSystem final : public ILocalizationSystem {
public:
    static constexpr Language DefaultLanguage = Language::English;
    static constexpr std::string_view PreferencesKey = "LanguageProperty";

    // `systemLanguage`: the device's language as an English name ("German").
    explicit LocalizationSystem(std::string systemLanguage = "English") : _systemLanguage(std::move(systemLanguage)) {}

    Language GetLanguage() const override { return _language; }
    void SetLanguage(Language language) override;
    std::vector<Language> AvailableLanguages() const override;
    const LocalizationSettings* CurrentSettings() const override { return _currentSettings; }
    engine::Event<>& LanguageChanged() override { return _languageChanged; }
    const LocalizationSettings& GetSettings(Language language) const override;
    std::string GetText(const std::string& key) override;
    // The text in the current language, or in English (with a warning, once a key) when the
    // current language has no text for the key. Throws EmptyLocalizationTextException when English
    // has none either.
    std::string GetText(const std::string& key, Language& language) override;
    std::string GetTextIn(const std::string& key, Language language) override;
    bool IsInitialized() const override { return _isInitialized; }
    void Initialize(std::shared_ptr<const LocalizationSettingsStorage> settings,
                    std::shared_ptr<ILocalizationDescriptorsProvider> provider) override;

private:
    std::string _systemLanguage;
    std::shared_ptr<const LocalizationSettingsStorage> _settings;
    std::shared_ptr<ILocalizationDescriptorsProvider> _descriptorsProvider;
    Language _language = DefaultLanguage;
    const LocalizationSettings* _currentSettings = nullptr;
    bool _isInitialized = false;
    engine::Event<> _languageChanged;
    std::set<std::string> _fallbackKeys;  // keys already reported as shown in English
};

class IGameLanguageProvider {
public:
    virtual ~IGameLanguageProvider() = default;
    virtual Language GetLanguage() const = 0;
    virtual void Initialize(Language language) = 0;
};

class GameLanguageProvider final : public IGameLanguageProvider {
public:
    Language GetLanguage() const override { return _language; }
    // Throws std::logic_error "Language already initialized" the second time.
    void Initialize(Language language) override;

private:
    Language _language = Language::None;
};

}  // namespace services::localization
