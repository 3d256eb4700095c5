/*
 * Chooses the current language, remembers it in the preferences and answers key lookups in it. The
 * settings are parsed from JSON into a list of per-language entries; Initialize stores them with
 * the descriptors provider, picks a language and passes it to SetLanguage, which updates the state
 * that GetText reads. Initialize must therefore come before SetLanguage or a text request.
 */
#include "services/localization/localization_system.hpp"

#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/storage/player_prefs.hpp"

#include <nlohmann/json.hpp>

namespace services::localization {

bool LocalizationSettings::ContainsSystemLanguage(const std::string& systemLanguage) const {
    return std::find(SystemLanguages.begin(), SystemLanguages.end(), systemLanguage) != SystemLanguages.end();
}

std::vector<Language> LocalizationSettingsStorage::AvailableLanguages() const {
    std::vector<Language> languages;
    for (const auto& settings : Settings) languages.push_back(settings.Type);
    return languages;
}

// When two entries name the same system language, the first in list order wins. The comparison is
// exact, letter case included.
std::optional<Language> LocalizationSettingsStorage::GetLanguageBySystemSettings(
    const std::string& systemLanguage) const {
    for (const auto& settings : Settings)
        if (settings.ContainsSystemLanguage(systemLanguage)) return settings.Type;
    return std::nullopt;
}

const LocalizationSettings& LocalizationSettingsStorage::GetFontData(Language language) const {
    for (const auto& settings : Settings)
        if (settings.Type == language) return settings;
    throw std::out_of_range("no localization settings for " + engine::EnumName(language));
}

// Only "Type" is required in an entry. Without "SystemLanguages" an entry can still be set by hand
// but never matches the system language. A missing "Settings" gives an empty list, which parses
// here but makes GetFontData throw later. Standard exceptions from the reading all leave as
// std::invalid_argument, so callers handle one type.
LocalizationSettingsStorage LocalizationSettingsStorage::FromJson(const std::string& text) {
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) throw std::invalid_argument("LocalizationSettings is no JSON object");
    try {
        LocalizationSettingsStorage storage;
        storage.RemoteEnabled = json.value("RemoteEnabled", false);
        for (const auto& entry : json.value("Settings", nlohmann::json::array())) {
            LocalizationSettings settings;
            settings.Type = engine::ParseEnum<Language>(entry.at("Type").get<std::string>());
            settings.SystemLanguages = entry.value("SystemLanguages", std::vector<std::string>{});
            settings.Alignment =
                engine::ParseEnum<HorizontalTextAlignment>(entry.value("Alignment", std::string("Left")));
            settings.DirectionRule =
                engine::ParseEnum<TextDirectionRule>(entry.value("DirectionRule", std::string("LeftToRight")));
            storage.Settings.push_back(std::move(settings));
        }
        return storage;
    } catch (const std::exception& error) {
        throw std::invalid_argument(std::string("LocalizationSettings: ") + error.what());
    }
}

void LocalizationSystem::Initialize(std::shared_ptr<const LocalizationSettingsStorage> settings,
                                    std::shared_ptr<ILocalizationDescriptorsProvider> provider) {
    if (_isInitialized) return;
    _settings = std::move(settings);
    _descriptorsProvider = std::move(provider);
    auto& store = foundation::PlayerPrefs::Store();
    std::string key(PreferencesKey);
    // SetLanguage writes this preference, so the system language decides only while no value is
    // saved. A saved number that matches no offered language ends up as English there.
    if (store.HasKey(key))
        SetLanguage(static_cast<Language>(store.GetInt(key)));
    else
        SetLanguage(_settings->GetLanguageBySystemSettings(_systemLanguage).value_or(Language::English));
    // Set last, so that after a throw from SetLanguage another Initialize isn't ignored. Handlers
    // of the event raised during it still see false.
    _isInitialized = true;
}

// The settings must list English: it replaces a language that isn't offered, and GetFontData
// throws std::out_of_range without it. The event is raised even when the language stays the same.
void LocalizationSystem::SetLanguage(Language language) {
    auto available = AvailableLanguages();
    _language =
        std::find(available.begin(), available.end(), language) != available.end() ? language : Language::English;
    // The requested language is kept, so that a later version that offers it again picks it up.
    foundation::PlayerPrefs::Store().SetInt(PreferencesKey, static_cast<int32_t>(language));
    // Points into the storage that _settings keeps alive. It is set before the event, so handlers
    // find the new language's settings.
    _currentSettings = &_settings->GetFontData(_language);
    _languageChanged.Raise();
}

std::vector<Language> LocalizationSystem::AvailableLanguages() const {
    return _settings ? _settings->AvailableLanguages() : std::vector<Language>{};
}

const LocalizationSettings& LocalizationSystem::GetSettings(Language language) const {
    return _settings->GetFontData(language);
}

std::string LocalizationSystem::GetText(const std::string& key) {
    Language language = Language::None;
    return GetText(key, language);
}

// On return, language names the language of the text itself, which may differ from the current
// one; it stays untouched when the call throws.
std::string LocalizationSystem::GetText(const std::string& key, Language& language) {
    try {
        std::string fallback;
        Language fallbackLanguage = Language::None;
        if (_descriptorsProvider->TryToGetFallbackText(key, _language, fallback, fallbackLanguage)) {
            language = fallbackLanguage;
            return fallback;
        }
        std::string text = _descriptorsProvider->GetRawText(key, _language);
        language = _language;
        return text;
    } catch (const EmptyLocalizationTextException&) {
        if (_language == DefaultLanguage) throw;
        // A text not yet translated reads in English rather than failing the view that shows it;
        // a key that English lacks as well stays an error.
        std::string text = _descriptorsProvider->GetRawText(key, DefaultLanguage);
        // The insert succeeds only for a key not yet in the set, so repeated requests, even in
        // another language, don't log it again.
        if (_fallbackKeys.insert(key).second)
            foundation::DevLog::LogWarning(
                foundation::LogTags::Localization(),
                "No " + engine::EnumName(_language) + " text for the key " + key + ": the English one is shown");
        language = DefaultLanguage;
        return text;
    }
}

// Skips both the fallback lookup and the switch to English, so an exception from the provider
// reaches the caller.
std::string LocalizationSystem::GetTextIn(const std::string& key, Language language) {
    return _descriptorsProvider->GetRawText(key, language);
}

// Language::None marks the unset state, so passing None leaves the provider open to a further
// call, while a second call after a real language throws.
void GameLanguageProvider::Initialize(Language language) {
    if (_language != Language::None) throw std::logic_error("Language already initialized");
    _language = language;
}

}  // namespace services::localization
