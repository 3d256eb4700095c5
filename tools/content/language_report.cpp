/*
 * Compares the languages of a baked pack with its English and reports what falls back.
 * ReadLanguageFallbacks reads the settings, the English indexes, the game entries and the source
 * tree's text tables once, then builds one record per language code from them. Codes such as "es"
 * name the pack's files and the languages kept per game, while names such as "Spanish" are what
 * the menu conditions compare, so a helper must be given the right one. LanguageFallbackText and
 * OfferedLanguageFaults turn the finished records into text and read no files.
 */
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
#include "tools/content/content_folders.hpp"
#include "tools/content/diagnostics.hpp"
#include "tools/content/line_table.hpp"

namespace content_baker {

namespace {

constexpr std::string_view EnglishCode = "en";

// Checks for the file first, so that an incomplete pack gets a plain message; JSON errors are
// thrown again with the path in front.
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
    if (!language) throw std::runtime_error("an unknown language: " + name);
    auto locale = services::localization::LanguageExtensions::ToLocaleCode(*language);
    // Keeps the part before the hyphen, so a locale like "es-MX" gives "es"; without a hyphen,
    // `find` returns npos and the whole code stays.
    return locale.substr(0, locale.find('-'));
}

// The offered languages' names by code, from the shipped settings.
std::map<std::string, std::string> OfferedLanguages(const nlohmann::json& settings) {
    std::map<std::string, std::string> offered;
    if (!settings.contains("LocalizationSettings")) return offered;
    const auto entries = settings["LocalizationSettings"].value("Settings", nlohmann::json::array());
    for (const auto& entry : entries) {
        auto name = entry.at("Type").get<std::string>();
        // If two offered names share a code, the later entry wins.
        offered[LanguageCode(name)] = name;
    }
    return offered;
}

struct GameLanguages {
    std::string group;             // the module whose content the game plays
    std::set<std::string> listed;  // the codes its launcher lists; none: it plays in English
};

// Each game entry of the pack's data assets, by game id.
std::map<std::string, GameLanguages> ReadGames(const std::filesystem::path& pack) {
    std::map<std::string, GameLanguages> games;
    // Kept in a variable because `items()` refers to the object it walks and does not hold a copy.
    const auto index = ReadPackJson(pack / "scenes.json").value("data", nlohmann::json::object());
    for (const auto& [key, asset] : index.items()) {
        if (asset.value("type", "") != "GameEntry") continue;
        auto file = pack / asset.at("file").get<std::string>();
        YAML::Node document;
        try {
            document = YAML::Load(ReadFile(file));
        } catch (const YAML::Exception& error) {
            throw std::runtime_error(fmt::format("{}: {}", file.string(), error.what()));
        }
        const auto entry = document["GameEntry"];
        if (!entry) continue;
        // An entry without a game id goes by the key of its asset.
        const auto id = entry["game"] && entry["game"]["id"] ? entry["game"]["id"].as<std::string>() : key;
        const auto source = asset.value("source", "");
        // The module is the part of the source path before "/content/":
        // "games/farm/content/farm.yaml" gives "games/farm". It has to be spelled like the groups
        // of the clips and text folders, since they are compared as strings.
        GameLanguages game{source.substr(0, source.find("/content/")), {}};
        if (entry["launcher"] && entry["launcher"]["languages"])
            for (const auto& name : entry["launcher"]["languages"])
                game.listed.insert(LanguageCode(name.as<std::string>()));
        games[id] = std::move(game);
    }
    return games;
}

// A condition restricts only when it names languages: no condition, one that is no object, or an
// empty list suits every language.
bool SuitsLanguage(const nlohmann::json& holder, const std::string& name) {
    if (!holder.is_object() || !holder.contains("Condition") || !holder["Condition"].is_object()) return true;
    auto suitable = holder["Condition"].value("SuitableLanguages", std::vector<std::string>{});
    return suitable.empty() || std::ranges::find(suitable, name) != suitable.end();
}

// Walks the whole value, since ids may lie at any depth, and goes on inside an object whose id it
// has just taken. The set drops repeats.
void CollectGameIds(const nlohmann::json& value, std::set<std::string>& ids) {
    if (value.is_object()) {
        if (value.contains("GameId") && value["GameId"].is_string()) ids.insert(value["GameId"].get<std::string>());
        for (const auto& [key, item] : value.items()) CollectGameIds(item, ids);
    } else if (value.is_array()) {
        for (const auto& item : value) CollectGameIds(item, ids);
    }
}

// The games some view of the menu shows when the app speaks the language named so: those of each
// category whose condition, and whose group's, suit it.
std::set<std::string> GamesShownIn(const nlohmann::json& settings, const std::string& name) {
    // Ids from all views are gathered together, so one view that shows a game is enough.
    std::set<std::string> ids;
    const auto views = settings.value("GameSelectionViewSettings", nlohmann::json::array());
    for (const auto& view : views) {
        const auto groups = view.value("CategoriesSettings", nlohmann::json::array());
        for (const auto& group : groups) {
            if (!SuitsLanguage(group, name)) continue;
            const auto categories = group.value("CategorySettings", nlohmann::json::array());
            for (const auto& category : categories)
                if (SuitsLanguage(category, name)) CollectGameIds(category, ids);
        }
    }
    return ids;
}

// The module each English written text comes from, by key.
std::map<std::string, std::string> EnglishTextGroups(const std::filesystem::path& root) {
    // Problems in the tables are dropped here, because this pass wants nothing but the key's
    // module. A key that stands in several folders keeps the last one read.
    std::map<std::string, std::string> groups;
    Diagnostics ignored;
    for (const auto& folder : FindContentFolders(root, ignored))
        for (const auto& file : folder.files)
            if (file.kind == SourceKind::Texts && file.language == EnglishCode)
                for (const auto& line : ReadLineTable(file.file, folder.group, ignored))
                    groups[line.key] = folder.group;
    return groups;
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

std::set<std::string> ReadIndexKeys(const std::filesystem::path& file, const char* table) {
    // Without an index the language has no keys, so each English line that counts for it is
    // reported as a fallback.
    return std::filesystem::exists(file) ? KeysOf(ReadPackJson(file).at(table)) : std::set<std::string>{};
}

std::string Counted(size_t count, std::string_view one, std::string_view many) {
    return fmt::format("{} {}", count, count == 1 ? one : many);
}

std::string Summary(const LanguageFallbacks& language) {
    std::string offered = language.Offered() ? fmt::format(", offered as {}", language.name) : std::string();
    std::string notOffered;
    if (!language.notOffered.empty()) {
        // `shown` is a subset of `notOffered`, so it is mentioned inside this branch: "; 2 games
        // not offered (1 shown in the menu)".
        notOffered = fmt::format("; {} not offered", Counted(language.notOffered.size(), "game", "games"));
        if (!language.shown.empty()) notOffered += fmt::format(" ({} shown in the menu)", language.shown.size());
    }
    return fmt::format("{}{}: {}, {}, {} in English{}\n", language.language, offered,
                       Counted(language.voice.size(), "voice line", "voice lines"),
                       Counted(language.texts.size(), "text", "texts"), Counted(language.games.size(), "game", "games"),
                       notOffered);
}

std::string Listing(const LanguageFallbacks& language) {
    std::string text;
    for (const auto& key : language.voice) text += "  voice: " + key + "\n";
    for (const auto& key : language.texts) text += "  text: " + key + "\n";
    for (const auto& game : language.games) text += "  game: " + game + "\n";
    for (const auto& game : language.shown) text += "  shown though not offered: " + game + "\n";
    return text;
}

}  // namespace

std::vector<LanguageFallbacks> ReadLanguageFallbacks(const std::filesystem::path& pack,
                                                     const std::filesystem::path& root) {
    const auto settings = ReadPackJson(pack / "settings.json").value("settings", nlohmann::json::object());
    const auto offered = OfferedLanguages(settings);
    // The clips are kept whole, not just their keys, because each clip's group is needed below.
    const auto englishVoice = ReadPackJson(pack / "voice" / "en.json").at("clips");
    const auto englishTexts = KeysOf(ReadPackJson(pack / "texts" / "en.json").at("texts"));
    const auto textGroups = EnglishTextGroups(root);
    const auto games = ReadGames(pack);

    // A language needs just one of three things to get a record: a voice index, a text index or a
    // place in the settings. One that is offered but has no files therefore still shows up.
    std::set<std::string> codes = IndexedLanguages(pack / "voice");
    codes.merge(IndexedLanguages(pack / "texts"));
    for (const auto& [code, name] : offered) codes.insert(code);
    // English is what the others are measured against, so it gets no record.
    codes.erase(std::string(EnglishCode));

    std::vector<LanguageFallbacks> languages;
    for (const auto& code : codes) {
        LanguageFallbacks language;
        language.language = code;
        // Must come before the menu is looked at, since `Offered()` goes by the name.
        if (auto found = offered.find(code); found != offered.end()) language.name = found->second;
        // The modules of the games not offered in the language: nobody hears or reads their lines in it.
        std::set<std::string> unheard;
        const auto shown = language.Offered() ? GamesShownIn(settings, language.name) : std::set<std::string>{};
        for (const auto& [id, game] : games) {
            // For "fr", a game listing "en" and "es" goes to `notOffered`, and its module to
            // `unheard`; a game listing "fr" adds nothing; one with an empty list plays in
            // English. All games must be sorted this way before the next loop takes modules out
            // again, as one module may serve several games.
            if (game.listed.empty()) {
                language.games.push_back(id);
            } else if (!game.listed.contains(code)) {
                language.notOffered.push_back(id);
                unheard.insert(game.group);
                if (shown.contains(id)) language.shown.push_back(id);
            }
        }
        // A module that another game, offered in the language, plays is heard after all.
        for (const auto& [id, game] : games)
            if (game.listed.empty() || game.listed.contains(code)) unheard.erase(game.group);

        const auto clips = ReadIndexKeys(pack / "voice" / (code + ".json"), "clips");
        const auto texts = ReadIndexKeys(pack / "texts" / (code + ".json"), "texts");
        for (const auto& [key, clip] : englishVoice.items())
            if (!clips.contains(key) && !unheard.contains(clip.value("group", ""))) language.voice.push_back(key);
        // A voice line is also the written text of its key: it is counted once, among the lines.
        for (const auto& key : englishTexts) {
            if (texts.contains(key) || englishVoice.contains(key)) continue;
            auto group = textGroups.find(key);
            // A text whose module is unknown is counted as a fallback rather than left out.
            if (group == textGroups.end() || !unheard.contains(group->second)) language.texts.push_back(key);
        }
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

// An empty result means no fault, which is what the `--check` option tests. The full listing is
// added whatever the caller asked for in the other report.
std::string OfferedLanguageFaults(const std::vector<LanguageFallbacks>& languages) {
    std::string text;
    for (const auto& language : languages)
        if (language.Offered() && !language.Whole()) text += Summary(language) + Listing(language);
    return text;
}

}  // namespace content_baker
