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

// A baked pack offering English and Spanish: Spanish lacks the voice line Bye, the text Menu_title
// and the game cards, whose launcher lists English only; German, not offered, has nothing.
void WritePack(const ContentTree& tree) {
    auto pack = tree.Pack();
    WriteFileAtomically(pack / "settings.json", R"({"format": 1, "settings": {"LocalizationSettings": {"Settings": [)"
                                                R"({"Type": "English"}, {"Type": "Spanish"}]}}})");
    WriteFileAtomically(pack / "voice/en.json", R"({"clips": {"Hi": {}, "Bye": {}}, "fallback": []})");
    WriteFileAtomically(pack / "voice/es.json", R"({"clips": {"Hi": {}}, "fallback": ["Bye"]})");
    WriteFileAtomically(pack / "voice/de.json", R"({"clips": {}, "fallback": ["Hi", "Bye"]})");
    WriteFileAtomically(pack / "texts/en.json",
                        R"({"texts": {"Hi": "Hello!", "Bye": "Bye!", "Menu_title": "Games"}, "fallback": []})");
    WriteFileAtomically(pack / "texts/es.json", R"({"texts": {"Hi": "¡Hola!"}, "fallback": ["Bye", "Menu_title"]})");
    WriteFileAtomically(pack / "data/cards.yaml",
                        "GameEntry:\n  game: { id: cards }\n  launcher: { shuffleLevels: true }\n");
    WriteFileAtomically(pack / "data/farm.yaml",
                        "GameEntry:\n  game: { id: farm }\n  launcher: { languages: [English, Spanish] }\n");
    WriteFileAtomically(pack / "data/farm_levels.yaml", "LevelList: { ids: [a, b] }\n");
}

TEST(LanguageReport, NamesWhatEachLanguageHasInEnglishAndFailsOnlyAnOfferedOne) {
    ContentTree tree;
    WritePack(tree);
    auto languages = ReadLanguageFallbacks(tree.Pack());
    ASSERT_EQ(languages.size(), 2u);
    const auto& german = languages[0];
    EXPECT_EQ(german.language, "de");
    EXPECT_FALSE(german.Offered());
    EXPECT_EQ(german.voice, (std::vector<std::string>{"Bye", "Hi"}));
    EXPECT_EQ(german.texts, std::vector<std::string>{"Menu_title"}) << "a voice line is counted among the lines";
    EXPECT_EQ(german.games, (std::vector<std::string>{"cards", "farm"}));
    const auto& spanish = languages[1];
    EXPECT_EQ(spanish.name, "Spanish");
    EXPECT_EQ(spanish.voice, std::vector<std::string>{"Bye"});
    EXPECT_EQ(spanish.texts, std::vector<std::string>{"Menu_title"});
    EXPECT_EQ(spanish.games, std::vector<std::string>{"cards"});

    EXPECT_EQ(LanguageFallbackText(languages, false),
              "de: 2 voice lines, 1 text, 2 games in English\n"
              "es, offered as Spanish: 1 voice line, 1 text, 1 game in English\n");
    auto faults = OfferedLanguageFaults(languages);
    for (const auto* named : {"voice: Bye", "text: Menu_title", "game: cards"})
        EXPECT_NE(faults.find(named), std::string::npos) << faults;
    EXPECT_EQ(faults.find("de:"), std::string::npos) << "German is not offered:\n" << faults;
}

TEST(LanguageReport, AnOfferedLanguageWithoutFilesHasEverythingInEnglish) {
    ContentTree tree;
    WritePack(tree);
    WriteFileAtomically(tree.Pack() / "settings.json",
                        R"({"settings": {"LocalizationSettings": {"Settings": [{"Type": "Arabic"}]}}})");
    auto languages = ReadLanguageFallbacks(tree.Pack());
    ASSERT_EQ(languages.size(), 3u);
    EXPECT_EQ(languages[0].language, "ar");
    EXPECT_EQ(languages[0].voice.size(), 2u);
    EXPECT_EQ(languages[0].texts.size(), 1u);
    EXPECT_FALSE(languages[2].Offered()) << "Spanish is no longer offered";
    EXPECT_EQ(OfferedLanguageFaults(languages).find("Spanish"), std::string::npos);

    WriteFileAtomically(tree.Pack() / "settings.json",
                        R"({"settings": {"LocalizationSettings": {"Settings": [{"Type": "Klingon"}]}}})");
    EXPECT_THROW(ReadLanguageFallbacks(tree.Pack()), std::runtime_error);
}

// The check as the continuous integration runs it: its exit status and what it names.
TEST(LanguageReport, TheCheckFailsNamingTheMissingLineUntilTheLanguageIsWhole) {
    ContentTree tree;
    WritePack(tree);
    auto output = tree.Pack().parent_path() / "check.txt";
    auto check = [&] {
        auto command = (pello::build_tree::Root() / PELLO_CONTENT_TOOL).string() + " languages --check --pack " +
                       tree.Pack().string() + " >" + output.string() + " 2>&1";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(check(), 1);
    EXPECT_NE(ReadFile(output).find("voice: Bye"), std::string::npos) << ReadFile(output);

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
