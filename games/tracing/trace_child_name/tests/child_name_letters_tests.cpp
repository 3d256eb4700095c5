// How a child's name becomes the letters traced: the capital or small form as written, accents
// folded away, what cannot be traced left out, and the alphabet chosen for the whole name.

#include "games/tracing/trace_child_name/child_name_letters.hpp"

#include <gtest/gtest.h>

#include <set>

namespace games::tracing {
namespace {

// Every Latin letter with Ñ and every Russian letter has a shape; nothing else does.
bool HasShape(const std::string& key) {
    static const std::set<std::string> keys = [] {
        std::set<std::string> all;
        for (char c = 'A'; c <= 'Z'; ++c) all.insert(std::string(1, c) + "_latin");
        all.insert("Ñ_latin");
        for (const char* letter : {"А", "Б", "В", "Г", "Д", "Е", "Ё", "Ж", "З", "И", "Й", "К", "Л", "М", "Н", "О", "П",
                                   "Р", "С", "Т", "У", "Ф", "Х", "Ц", "Ч", "Ш", "Щ", "Ъ", "Ы", "Ь", "Э", "Ю", "Я"})
            all.insert(std::string(letter) + "_cyrillic");
        return all;
    }();
    return keys.count(key) > 0;
}

std::string Traced(const std::string& name) {
    std::string out;
    for (const auto& letter : ChildNameLetters::Traceable(name, &HasShape))
        out += (out.empty() ? "" : " ") + letter.Key + (letter.UpperCase ? "+" : "-");
    return out;
}

TEST(ChildNameLetters, EachLetterIsLookedUpUnderItsCapitalAndTakesTheFormTheNameWrites) {
    struct Case {
        const char* name;
        const char* traced;
    };
    const Case cases[] = {
        {"Ana", "A_latin+ N_latin- A_latin-"},
        {"ANA", "A_latin+ N_latin+ A_latin+"},
        {"Iñigo", "I_latin+ Ñ_latin- I_latin- G_latin- O_latin-"},
        {"Оля", "О_cyrillic+ Л_cyrillic- Я_cyrillic-"},
        {"Z", "Z_latin+"},
    };
    for (const auto& c : cases) EXPECT_EQ(Traced(c.name), c.traced) << c.name;
}

TEST(ChildNameLetters, AccentsAreFoldedAndSpacesHyphensApostrophesAndDigitsLeftOut) {
    EXPECT_EQ(Traced("José-Luis"), "J_latin+ O_latin- S_latin- E_latin- L_latin+ U_latin- I_latin- S_latin-");
    EXPECT_EQ(Traced("Zoë O'Neil 2"), "Z_latin+ O_latin- E_latin- O_latin+ N_latin+ E_latin- I_latin- L_latin-");
    EXPECT_EQ(Traced("Štefan Ärnö"),
              "S_latin+ T_latin- E_latin- F_latin- A_latin- N_latin- A_latin+ R_latin- N_latin- O_latin-");
}

TEST(ChildNameLetters, ANameWithACyrillicLetterIsCyrillicAndLettersWithoutAShapeAreLeftOut) {
    // "Ї" is Ukrainian only, and Latin letters have no Cyrillic shapes.
    EXPECT_EQ(Traced("Їжак"), "Ж_cyrillic- А_cyrillic- К_cyrillic-");
    EXPECT_EQ(Traced("Max Оля"), "О_cyrillic+ Л_cyrillic- Я_cyrillic-");
}

TEST(ChildNameLetters, ANameOfNothingTraceableHasNoLetters) {
    for (const char* name : {"", "123", " - ' ", "李小龙", "محمد", "🦊"}) {
        EXPECT_TRUE(Traced(name).empty()) << name;
        EXPECT_FALSE(ChildNameLetters::HasLetters(name)) << name;
    }
    for (const char* name : {"Little one", "É", "李 Li", "Оля"})
        EXPECT_TRUE(ChildNameLetters::HasLetters(name)) << name;
    // The launchers' answer follows the name as it changes.
    std::string current = "123";
    TraceableChildName provider([&current] { return current; });
    EXPECT_FALSE(provider.IsNameTraceable());
    current = "Zoe";
    EXPECT_TRUE(provider.IsNameTraceable());
    EXPECT_EQ(provider.ChildName(), "Zoe");
}

TEST(ChildNameLetters, IsLatinTakesOnlyBasicLatinLettersAndEnye) {
    EXPECT_TRUE(ChildNameLetters::IsLatin("Ana"));
    EXPECT_FALSE(ChildNameLetters::IsLatin("Ñandú"));
    EXPECT_TRUE(ChildNameLetters::IsLatin("Ñandu"));
    EXPECT_FALSE(ChildNameLetters::IsLatin("Jose-Luis"));
    EXPECT_FALSE(ChildNameLetters::IsLatin(""));
}

}  // namespace
}  // namespace games::tracing
