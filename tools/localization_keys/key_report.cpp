/*
 * Compares the localization keys a content pack uses with the texts it ships for each language its
 * settings offer. ReportOnPack gathers the used keys once, from the pack's settings, data assets,
 * views and resources, then sorts them per language by whether a text exists. The resource root is
 * shared state: it points into the pack during the run and is put back afterwards. An unreadable
 * file or an unknown language name throws, so no partial report comes back.
 */
#include "tools/localization_keys/key_report.hpp"

#include "engine/content/content_pack.hpp"
#include "services/localization/language.hpp"
#include "services/localization/localization_storages.hpp"
#include "services/remote_configs/default_configs_source.hpp"
#include "services/resources/resources.hpp"

#include <fmt/format.h>

#include <fstream>
#include <set>
#include <sstream>

namespace localization_keys {

namespace {

// The ordered JSON type keeps members in file order, so whatever is later walked from it, such as
// the texts, comes out in that order.
nlohmann::ordered_json ReadJsonFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << file.rdbuf();
    return nlohmann::ordered_json::parse(text.str());
}

// The languages the shipped settings offer, by their names.
std::vector<std::string> OfferedLanguages(const nlohmann::ordered_json& settings) {
    std::vector<std::string> names;
    for (const auto& entry : settings.at("LocalizationSettings").at("Settings"))
        names.push_back(entry.at("Type").get<std::string>());
    return names;
}

// Cuts the locale at its first hyphen, so "en-US" gives "en". Without a hyphen, find returns npos
// and substr keeps the whole string. The result names the language's file under texts.
std::string CodeOf(const std::string& name) {
    auto language = engine::TryParseEnum<services::localization::Language>(name);
    if (!language) throw std::runtime_error("the settings offer an unknown language: " + name);
    auto locale = services::localization::LanguageExtensions::ToLocaleCode(*language);
    return locale.substr(0, locale.find('-'));
}

// Resources are read from the pack for the search and given back as they were.
class ResourcesOfPack final {
public:
    // The old root is saved in the initializer list, before the body replaces it.
    explicit ResourcesOfPack(const std::filesystem::path& pack) : _previous(services::Resources::Root()) {
        services::Resources::SetRoot(pack / "resources");
    }
    ~ResourcesOfPack() { services::Resources::SetRoot(_previous); }
    // A copy would restore the root a second time, when it is destroyed.
    ResourcesOfPack(const ResourcesOfPack&) = delete;
    ResourcesOfPack& operator=(const ResourcesOfPack&) = delete;

private:
    std::filesystem::path _previous;
};

}  // namespace

// Keys shown in English or texts no key reaches do not count here.
bool KeyReport::AnyMissing() const {
    for (const auto& language : languages)
        if (!language.missing.empty()) return true;
    return false;
}

// The flag only governs listing the unreached keys; their number is printed either way.
std::string KeyReport::Text(bool listUnreached) const {
    std::string text = fmt::format("{} keys in use\n", used.size());
    for (const auto& language : languages) {
        text += fmt::format("{} ({}): {} missing, {} shown in English, {} texts no key reaches\n", language.language,
                            language.code, language.missing.size(), language.english.size(), language.unreached.size());
        for (const auto& key : language.missing) text += "  missing: " + key + "\n";
        for (const auto& key : language.english) text += "  in English: " + key + "\n";
        if (listUnreached)
            for (const auto& key : language.unreached) text += "  unreached: " + key + "\n";
    }
    return text;
}

KeyReport ReportOnPack(const std::filesystem::path& pack) {
    auto settings = ReadJsonFile(pack / "settings.json").at("settings");
    auto source = std::make_shared<services::remote_configs::DefaultConfigsSource>(
        services::remote_configs::DefaultConfigsSource::ParseObject(settings.dump()), "Shipped");
    auto content = engine::ContentPack::Open(pack);
    // Must stand before the key search and live through it; the destructor also restores the root
    // if something below throws.
    ResourcesOfPack resources(pack);
    KeyFinderContent reading;
    // These callbacks hold content by reference, so it has to outlive the search.
    reading.dataAsset = [&content](std::string_view key) { return content->DataAssetSource(key); };
    reading.view = [&content](const std::string& prefabId) { return content->TemplateDocument(prefabId); };
    reading.untraceableKeys = [] { return services::localization::LocalizationStoragesProvider::UntraceableKeys(); };
    KeyReport report;
    report.used = LocalizationKeyFinder::GetUsedLocalizationKeys({source}, reading);
    std::set<std::string> used(report.used.begin(), report.used.end());
    for (const auto& name : OfferedLanguages(settings)) {
        LanguageReport language{name, CodeOf(name), {}, {}, {}};
        auto document = ReadJsonFile(pack / "texts" / (language.code + ".json"));
        const auto& texts = document.at("texts");
        // Without a fallback list, every used key that lacks a text counts as missing.
        auto fallback = document.value("fallback", std::vector<std::string>{});
        std::set<std::string> inEnglish(fallback.begin(), fallback.end());
        for (const auto& key : report.used) {
            // A text in the file wins over the fallback list. With used keys a, b, c, texts a, d
            // and fallback b: b is in English, c is missing and d is unreached.
            if (texts.contains(key)) continue;
            (inEnglish.contains(key) ? language.english : language.missing).push_back(key);
        }
        for (const auto& [key, text] : texts.items())
            if (!used.contains(key)) language.unreached.push_back(key);
        report.languages.push_back(std::move(language));
    }
    return report;
}

}  // namespace localization_keys
