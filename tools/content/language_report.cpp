#include "tools/content/language_report.hpp"

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "engine/data/enum_table.hpp"
#include "services/localization/language.hpp"
#include "tools/content/atomic_file.hpp"

namespace content_baker {

namespace {

constexpr std::string_view EnglishCode = "en";

nlohmann::json ReadPackJson(const std::filesystem::path& file) {
    if (!std::filesystem::is_regular_file(file)) throw std::runtime_error("the pack has no " + file.string());
    try {
        return nlohmann::json::parse(ReadFile(file));
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error(fmt::format("{}: {}", file.string(), error.what()));
    }
}

std::string LanguageCode(const std::string& name) {
    auto language = engine::TryParseEnum<services::localization::Language>(name);
    if (!language) throw std::runtime_error("the settings offer an unknown language: " + name);
    auto locale = services::localization::LanguageExtensions::ToLocaleCode(*language);
    return locale.substr(0, locale.find('-'));
}

// The offered languages' names by code, from the shipped settings.
std::map<std::string, std::string> OfferedLanguages(const std::filesystem::path& pack) {
    auto settings = ReadPackJson(pack / "settings.json");
    std::map<std::string, std::string> offered;
    const auto* localization = settings.contains("settings") ? &settings["settings"] : nullptr;
    if (!localization || !localization->contains("LocalizationSettings")) return offered;
    for (const auto& entry : (*localization)["LocalizationSettings"].value("Settings", nlohmann::json::array())) {
        auto name = entry.at("Type").get<std::string>();
        offered[LanguageCode(name)] = name;
    }
    return offered;
}

// The codes of the languages that each game's launcher lists (none listed: English), by game id.
std::map<std::string, std::set<std::string>> LauncherLanguages(const std::filesystem::path& pack) {
    std::map<std::string, std::set<std::string>> games;
    if (!std::filesystem::is_directory(pack / "data")) return games;
    std::vector<std::filesystem::path> files;
    for (const auto& file : std::filesystem::recursive_directory_iterator(pack / "data"))
        if (file.is_regular_file() && file.path().extension() == ".yaml") files.push_back(file.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        YAML::Node document;
        try {
            document = YAML::Load(ReadFile(file));
        } catch (const YAML::Exception& error) {
            throw std::runtime_error(fmt::format("{}: {}", file.string(), error.what()));
        }
        if (!document.IsMap() || !document["GameEntry"]) continue;
        const auto entry = document["GameEntry"];
        const auto id =
            entry["game"] && entry["game"]["id"] ? entry["game"]["id"].as<std::string>() : file.stem().string();
        auto& codes = games[id];
        if (entry["launcher"] && entry["launcher"]["languages"])
            for (const auto& name : entry["launcher"]["languages"]) codes.insert(LanguageCode(name.as<std::string>()));
        if (codes.empty()) codes.insert(std::string(EnglishCode));
    }
    return games;
}

std::set<std::string> KeysOf(const nlohmann::json& table) {
    std::set<std::string> keys;
    for (const auto& [key, value] : table.items()) keys.insert(key);
    return keys;
}

// The languages the folder holds an index of ("voice/es.json" gives "es").
std::set<std::string> IndexedLanguages(const std::filesystem::path& folder) {
    std::set<std::string> codes;
    if (!std::filesystem::is_directory(folder)) return codes;
    for (const auto& file : std::filesystem::directory_iterator(folder))
        if (file.is_regular_file() && file.path().extension() == ".json") codes.insert(file.path().stem().string());
    return codes;
}

std::string Counted(size_t count, std::string_view one, std::string_view many) {
    return fmt::format("{} {}", count, count == 1 ? one : many);
}

std::string Summary(const LanguageFallbacks& language) {
    std::string offered = language.Offered() ? fmt::format(", offered as {}", language.name) : std::string();
    return fmt::format("{}{}: {}, {}, {} in English\n", language.language, offered,
                       Counted(language.voice.size(), "voice line", "voice lines"),
                       Counted(language.texts.size(), "text", "texts"),
                       Counted(language.games.size(), "game", "games"));
}

std::string Listing(const LanguageFallbacks& language) {
    std::string text;
    for (const auto& key : language.voice) text += "  voice: " + key + "\n";
    for (const auto& key : language.texts) text += "  text: " + key + "\n";
    for (const auto& game : language.games) text += "  game: " + game + "\n";
    return text;
}

}  // namespace

std::vector<LanguageFallbacks> ReadLanguageFallbacks(const std::filesystem::path& pack) {
    const auto offered = OfferedLanguages(pack);
    const auto englishVoice = KeysOf(ReadPackJson(pack / "voice" / "en.json").at("clips"));
    const auto englishTexts = KeysOf(ReadPackJson(pack / "texts" / "en.json").at("texts"));
    const auto launchers = LauncherLanguages(pack);

    std::set<std::string> codes = IndexedLanguages(pack / "voice");
    codes.merge(IndexedLanguages(pack / "texts"));
    for (const auto& [code, name] : offered) codes.insert(code);
    codes.erase(std::string(EnglishCode));

    std::vector<LanguageFallbacks> languages;
    for (const auto& code : codes) {
        LanguageFallbacks language;
        language.language = code;
        if (auto found = offered.find(code); found != offered.end()) language.name = found->second;
        auto voiceFile = pack / "voice" / (code + ".json");
        auto clips =
            std::filesystem::exists(voiceFile) ? KeysOf(ReadPackJson(voiceFile).at("clips")) : std::set<std::string>{};
        auto textsFile = pack / "texts" / (code + ".json");
        auto texts =
            std::filesystem::exists(textsFile) ? KeysOf(ReadPackJson(textsFile).at("texts")) : std::set<std::string>{};
        for (const auto& key : englishVoice)
            if (!clips.contains(key)) language.voice.push_back(key);
        // A voice line is also the written text of its key: it is counted once, among the lines.
        for (const auto& key : englishTexts)
            if (!texts.contains(key) && !englishVoice.contains(key)) language.texts.push_back(key);
        for (const auto& [game, spoken] : launchers)
            if (!spoken.contains(code)) language.games.push_back(game);
        languages.push_back(std::move(language));
    }
    return languages;
}

std::string LanguageFallbackText(const std::vector<LanguageFallbacks>& languages, bool list) {
    std::string text;
    for (const auto& language : languages) {
        text += Summary(language);
        if (list) text += Listing(language);
    }
    return text;
}

std::string OfferedLanguageFaults(const std::vector<LanguageFallbacks>& languages) {
    std::string text;
    for (const auto& language : languages)
        if (language.Offered() && !language.Whole()) text += Summary(language) + Listing(language);
    return text;
}

}  // namespace content_baker
