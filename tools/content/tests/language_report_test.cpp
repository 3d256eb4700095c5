/*
 * Checks how the gaps of each language in a baked pack are counted, reported and turned into
 * faults. WritePack lays a small pack out by hand, without baking, beside a few source files, and
 * ReadLanguageFallbacks reads both into one list of languages. LanguageFallbackText and
 * OfferedLanguageFaults work from that list, while the last test runs the content tool on the same
 * pack and reads its exit status and output. A test that needs another settings.json or language
 * file writes it after WritePack, which would otherwise overwrite it.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "cmake/build_tree.hpp"
#include "tools/content/atomic_file.hpp"
#include "tools/content/language_report.hpp"
#include "tools/content/tests/content_tree.hpp"

namespace content_baker {
namespace {

using testing::ContentTree;

// Builds settings.json around two holes. The languages text lands inside a JSON array, so it is a
// comma-separated list of objects. The wordsCondition text lands just before a key of the second
// category, so it is either empty or a whole member ending in a comma. The cards and farm games
// sit in a first category that has no condition.
std::string PackSettings(const std::string& languages, const std::string& wordsCondition) {
    return R"({"format": 1, "settings": {"LocalizationSettings": {"Settings": [)" + languages +
           R"(]}, "GameSelectionViewSettings": [{"CategoriesSettings": [{"CategorySettings": [)"
           R"({"GameViewSettings": [{"GameId": "cards"}, {"GameId": "farm"}]}, {)" +
           wordsCondition + R"("GameViewSettings": [{"GameId": "words"}]}]}]}]}})";
}

// The Type names here are full language names, while the pack's files go by codes such as es; the
// reader has to match the two.
constexpr const char* EnglishAndSpanish = R"({"Type": "English"}, {"Type": "Spanish"})";
// The trailing comma and space belong to the value: PackSettings puts the next key straight after
// it.
constexpr const char* WordsInEnglish = R"("Condition": {"Id": "english", "SuitableLanguages": ["English"]}, )";

// A baked pack offering English and Spanish. Spanish lacks the voice line Bye, the text Menu_title
// and the game cards, whose launcher lists no languages; the word game, English only, is shown
// only in English, so that its line and text count for no other language. German, not offered, has
// nothing of its own.
void WritePack(ContentTree& tree) {
    auto pack = tree.Pack();
    WriteFileAtomically(pack / "settings.json", PackSettings(EnglishAndSpanish, WordsInEnglish));
    // The group is what ties a voice line to a game: Word_cat belongs to games/words, so a
    // language without that game does not miss the line, although both fallback lists below name
    // it.
    WriteFileAtomically(pack / "voice/en.json", R"({"clips": {"Hi": {"group": "shared"}, "Bye": {"group": "shared"},)"
                                                R"( "Word_cat": {"group": "games/words"}}, "fallback": []})");
    WriteFileAtomically(pack / "voice/es.json", R"({"clips": {"Hi": {}}, "fallback": ["Bye", "Word_cat"]})");
    WriteFileAtomically(pack / "voice/de.json", R"({"clips": {}, "fallback": ["Hi", "Bye", "Word_cat"]})");
    // Bye and Word_cat are voice lines as well as texts. Their missing Spanish text is not counted
    // a second time, which leaves Menu_title as the one missing text.
    WriteFileAtomically(pack / "texts/en.json",
                        R"({"texts": {"Hi": "Hello!", "Bye": "Bye!", "Menu_title": "Games", "Words_tip": "C is)"
                        R"( for cat", "Word_cat": "Cat"}, "fallback": []})");
    WriteFileAtomically(pack / "texts/es.json", R"({"texts": {"Hi": "¡Hola!"}, "fallback": []})");
    // Three entries are games with a source path; farm_levels has another type and no source, and
    // must not turn up among the games.
    WriteFileAtomically(pack / "scenes.json",
                        R"({"data": {)"
                        R"("cards": {"file": "data/cards.yaml", "type": "GameEntry", "source": )"
                        R"("games/cards/content/cards.asset.yaml"},)"
                        R"("farm": {"file": "data/farm.yaml", "type": "GameEntry", "source": )"
                        R"("games/farm/content/farm.asset.yaml"},)"
                        R"("words": {"file": "data/words.yaml", "type": "GameEntry", "source": )"
                        R"("games/words/content/words.asset.yaml"},)"
                        R"("farm_levels": {"file": "data/farm_levels.yaml", "type": "LevelList"}}})");
    // This launcher has no languages key, which counts as a game still in English. That differs
    // from the word game below, whose list leaves Spanish out and so makes it not offered.
    WriteFileAtomically(pack / "data/cards.yaml",
                        "GameEntry:\n  game: { id: cards }\n  launcher: { shuffleLevels: true }\n");
    WriteFileAtomically(pack / "data/farm.yaml",
                        "GameEntry:\n  game: { id: farm }\n  launcher: { languages: [English, Spanish] }\n");
    WriteFileAtomically(pack / "data/words.yaml",
                        "GameEntry:\n  game: { id: words }\n  launcher: { languages: [English] }\n");
    // The pack's texts carry no group, so the source tree shows where a text belongs: Words_tip
    // comes from the word game's folder and Menu_title from the common content.
    tree.Write("games/words/CMakeLists.txt", "");
    tree.Write("games/words/content/texts.en.txt", "Words_tip: C is for cat\n");
    tree.Write("content/texts.en.txt", "Menu_title: Games\n");
}

// German and Spanish read the same pack and differ in three ways: German also lacks Hi, has no
// farm game, and is not in the settings, so its gaps are reported without being faults.
TEST(LanguageReport, NamesWhatEachLanguageHasInEnglishAndFailsOnlyAnOfferedOne) {
    ContentTree tree;
    WritePack(tree);
    auto languages = ReadLanguageFallbacks(tree.Pack(), tree.Source());
    // English is offered too but gets no entry, being what the others are measured against. German
    // gets one through its voice file alone. The entries come in the order of their codes, which
    // the indexes below rely on.
    ASSERT_EQ(languages.size(), 2u);
    const auto& german = languages[0];
    EXPECT_EQ(german.language, "de");
    EXPECT_FALSE(german.Offered());
    EXPECT_EQ(german.voice, (std::vector<std::string>{"Bye", "Hi"})) << "the word game is not offered in German";
    EXPECT_EQ(german.texts, std::vector<std::string>{"Menu_title"}) << "a voice line is counted among the lines";
    EXPECT_EQ(german.games, std::vector<std::string>{"cards"});
    EXPECT_EQ(german.notOffered, (std::vector<std::string>{"farm", "words"}));
    const auto& spanish = languages[1];
    EXPECT_EQ(spanish.name, "Spanish");
    EXPECT_EQ(spanish.voice, std::vector<std::string>{"Bye"});
    EXPECT_EQ(spanish.texts, std::vector<std::string>{"Menu_title"});
    EXPECT_EQ(spanish.games, std::vector<std::string>{"cards"});
    EXPECT_EQ(spanish.notOffered, std::vector<std::string>{"words"});
    EXPECT_TRUE(spanish.shown.empty());

    // Compared as a whole, so the wording is fixed: one is singular and two plural, the games not
    // offered follow a semicolon, and only an offered language is given its name.
    EXPECT_EQ(LanguageFallbackText(languages, false),
              "de: 2 voice lines, 1 text, 1 game in English; 2 games not offered\n"
              "es, offered as Spanish: 1 voice line, 1 text, 1 game in English; 1 game not offered\n");
    auto faults = OfferedLanguageFaults(languages);
    for (const auto* named : {"voice: Bye", "text: Menu_title", "game: cards"})
        EXPECT_NE(faults.find(named), std::string::npos) << faults;
    // Searched with the colon, as the report writes a language that is not offered, so that the
    // letters de inside another word do not match.
    EXPECT_EQ(faults.find("de:"), std::string::npos) << "German is not offered:\n" << faults;
}

// A game left out of a language must be out of its menu too, or a child meets it in English.
TEST(LanguageReport, AGameNotOfferedButShownInTheMenuIsAFault) {
    ContentTree tree;
    WritePack(tree);
    // Without the condition the word game's category is shown in every offered language, Spanish
    // included, although the game's launcher lists only English.
    WriteFileAtomically(tree.Pack() / "settings.json", PackSettings(EnglishAndSpanish, ""));
    auto languages = ReadLanguageFallbacks(tree.Pack(), tree.Source());
    EXPECT_EQ(languages[1].shown, std::vector<std::string>{"words"});
    EXPECT_NE(OfferedLanguageFaults(languages).find("shown though not offered: words"), std::string::npos);
    EXPECT_TRUE(languages[0].shown.empty()) << "German has no menu to be shown in";
}

TEST(LanguageReport, AnOfferedLanguageWithoutFilesHasEverythingInEnglish) {
    ContentTree tree;
    WritePack(tree);
    // Only Arabic is offered now, and it has neither a voice nor a texts file. It must still get
    // an entry, made from the settings alone.
    WriteFileAtomically(tree.Pack() / "settings.json", PackSettings(R"({"Type": "Arabic"})", WordsInEnglish));
    auto languages = ReadLanguageFallbacks(tree.Pack(), tree.Source());
    ASSERT_EQ(languages.size(), 3u);
    EXPECT_EQ(languages[0].language, "ar");
    // Bye and Hi; Word_cat is left out because the word game is not offered in Arabic.
    EXPECT_EQ(languages[0].voice.size(), 2u);
    EXPECT_EQ(languages[0].texts.size(), 1u);
    // The order is now ar, de, es, so Spanish has moved to index 2. Its files are still in the
    // pack, which keeps it in the list.
    EXPECT_FALSE(languages[2].Offered()) << "Spanish is no longer offered";
    EXPECT_EQ(OfferedLanguageFaults(languages).find("Spanish"), std::string::npos);

    // A language name the reader does not know must throw and not be passed over, or an offered
    // language could go unchecked.
    WriteFileAtomically(tree.Pack() / "settings.json", PackSettings(R"({"Type": "Klingon"})", ""));
    EXPECT_THROW(ReadLanguageFallbacks(tree.Pack(), tree.Source()), std::runtime_error);
}

// The check as the continuous integration runs it: its exit status and what it names.
TEST(LanguageReport, TheCheckFailsNamingTheMissingLineUntilTheLanguageIsWhole) {
    ContentTree tree;
    WritePack(tree);
    // Beside the pack, inside the test's own folder, so the tree's destructor removes it too.
    auto output = tree.Pack().parent_path() / "check.txt";
    auto check = [&] {
        auto command = (pello::build_tree::Root() / PELLO_CONTENT_TOOL).string() + " --root " + tree.Source().string() +
                       " languages --check --pack " + tree.Pack().string() + " >" + output.string() + " 2>&1";
        // The status from std::system is in the form of wait: WEXITSTATUS holds only when
        // WIFEXITED is true. A tool ended by a signal gives -1, which matches neither expected
        // result.
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(check(), 1);
    EXPECT_NE(ReadFile(output).find("voice: Bye"), std::string::npos) << ReadFile(output);

    // All three Spanish gaps are closed in turn: the voice line, the texts and the game's language
    // list. Word_cat and Words_tip stay untranslated, and the check must still pass because the
    // word game is neither offered nor shown in Spanish.
    WriteFileAtomically(tree.Pack() / "voice/es.json", R"({"clips": {"Hi": {}, "Bye": {}}, "fallback": []})");
    WriteFileAtomically(tree.Pack() / "texts/es.json",
                        R"({"texts": {"Hi": "¡Hola!", "Bye": "¡Adiós!", "Menu_title": "Juegos"}, "fallback": []})");
    WriteFileAtomically(tree.Pack() / "data/cards.yaml",
                        "GameEntry:\n  game: { id: cards }\n  launcher: { languages: [English, Spanish] }\n");
    EXPECT_EQ(check(), 0) << ReadFile(output);
    EXPECT_NE(ReadFile(output).find("es, offered as Spanish: 0 voice lines, 0 texts, 0 games in English"),
              std::string::npos)
        << ReadFile(output);
}

}  // namespace
}  // namespace content_baker
