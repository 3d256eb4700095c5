#pragma once
// What each language of a baked pack shows and says in English for want of its own: the English
// voice lines it has no clip of, the written texts it has no text of, and the games whose launcher
// lists no languages, which play in English. A game whose launcher lists its languages and leaves
// one out is not offered in it: the menu must not show it there, and its lines are not counted. A
// language the shipped settings offer to a parent must have none of these.

#include <filesystem>
#include <string>
#include <vector>

namespace content_baker {

struct LanguageFallbacks {
    std::string language;                 // its code, as the pack's files name it ("es")
    std::string name;                     // as the settings name it ("Spanish"); empty when not offered
    std::vector<std::string> voice;       // English voice lines without a clip of the language
    std::vector<std::string> texts;       // English written texts, not spoken, without a text of it
    std::vector<std::string> games;       // games that play in English when the app speaks it
    std::vector<std::string> notOffered;  // games whose launcher leaves it out
    std::vector<std::string> shown;       // of those, the ones the menu shows when the app speaks it

    bool Offered() const { return !name.empty(); }
    bool Whole() const { return voice.empty() && texts.empty() && games.empty() && shown.empty(); }
};

// Every language other than English that the pack holds lines or texts of or that its settings
// offer, by code. The source tree `root` tells which module each English text comes from. Throws
// std::runtime_error for a pack without its settings, its English lines or its texts, and for a
// language the app does not know.
std::vector<LanguageFallbacks> ReadLanguageFallbacks(const std::filesystem::path& pack,
                                                     const std::filesystem::path& root);

// One line a language ("es, offered as Spanish: 3 voice lines, 1 text, 2 games in English; 1 game
// not offered"), each key and game below it when `list` is set.
std::string LanguageFallbackText(const std::vector<LanguageFallbacks>& languages, bool list);

// The offered languages that are not whole, with what each lacks; empty when all are whole.
std::string OfferedLanguageFaults(const std::vector<LanguageFallbacks>& languages);

}  // namespace content_baker
