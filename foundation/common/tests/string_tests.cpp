/*
 * Checks the text helpers and the paragraph splitter against small literal examples. Many inputs
 * hold Cyrillic letters, accents or combining marks, because plain ASCII would not tell characters
 * from bytes. Most tests stand alone, but the clipboard test writes to the clipboard, and the
 * logging test replaces the process-wide log sink and puts it back at the end.
 */
#include "engine/core/log.hpp"
#include "engine/window/clipboard.hpp"
#include "foundation/common/paragraph_text_splitter.hpp"
#include "foundation/common/string_extensions.hpp"
#include "foundation/log/dev_log.hpp"

#include <gtest/gtest.h>

namespace foundation {
namespace {

using S = StringExtensions;

TEST(StringExtensionsTest, CutsCountCharactersNotBytes) {
    EXPECT_EQ(S::GetFirst("abc", 5), "abc");
    EXPECT_EQ(S::GetLast("abc", 3), "abc");
    EXPECT_EQ(S::GetLast("abc", 2), "bc");
    EXPECT_EQ(S::GetLast("abc", 0), "");
    EXPECT_EQ(S::RemoveLast("abc", 1), "ab");
    EXPECT_EQ(S::RemoveLast("abc", 3), "");
    // Each of these letters takes two bytes, so a cut by bytes would return just one.
    EXPECT_EQ(S::GetFirst("Тибо", 2), "Ти");
    EXPECT_EQ(S::RemoveLast("añb", 1), "añ");
    EXPECT_EQ(S::Reverse("añb"), "bña");
    EXPECT_EQ(S::Reverse("ae\u0301"), "e\u0301a");  // the accent stays on its letter
    // The text has three code points but two characters, so the last one is the letter together
    // with its accent.
    EXPECT_EQ(S::GetLast("ae\u0301", 1), "e\u0301");
    EXPECT_EQ(S::Reverse(""), "");
    EXPECT_THROW(S::GetFirst("abc", -1), std::out_of_range);

    EXPECT_EQ(S::TrimStart("ababc", "ab"), "c");
    EXPECT_EQ(S::TrimEnd("abcc", "c"), "ab");
    EXPECT_EQ(S::TrimStart("abc", ""), "abc");
}

TEST(StringExtensionsTest, EmptinessAndWhiteSpace) {
    EXPECT_TRUE(S::IsNullOrNotWhiteSpace(std::nullopt));
    EXPECT_FALSE(S::IsNullOrNotWhiteSpace(""));
    EXPECT_FALSE(S::IsNullOrNotWhiteSpace("  "));
    EXPECT_TRUE(S::IsNullOrNotWhiteSpace(" a"));
    // The no-break space and the ideographic space lie outside ASCII, so a byte-wise test would
    // miss them.
    EXPECT_TRUE(S::IsNullOrWhiteSpace("\u00a0\u3000\t"));
    EXPECT_FALSE(S::IsNullOrWhiteSpace(" x"));
    EXPECT_TRUE(S::IsNullOrEmpty(std::nullopt));
    EXPECT_FALSE(S::IsNullOrEmpty(" "));
}

TEST(StringExtensionsTest, ACopiedTextCanBePastedBack) {
    // No window here: the text stays in the process, still whole.
    S::CopyToClipboard("Tibo \xD1\x82\xD0\xB8");
    EXPECT_EQ(engine::Clipboard::Text(), "Tibo \xD1\x82\xD0\xB8");
}

TEST(StringExtensionsTest, ScriptsAndNamingChecks) {
    for (const char* yes : {"game_id", "a1_b2", "x"}) EXPECT_TRUE(S::IsSnakeCase(yes)) << yes;
    // Each text breaks one rule: a capital, a doubled underscore, a leading one, a trailing one,
    // and no text at all.
    for (const char* no : {"Game_id", "game__id", "_game", "game_", ""}) EXPECT_FALSE(S::IsSnakeCase(no)) << no;
    EXPECT_TRUE(S::IsCyrillic("key_д"));
    EXPECT_FALSE(S::IsCyrillic("key"));
    EXPECT_TRUE(S::IsLatin("Ölk"));
    // Digits and punctuation are not letters here, although GetUnicodeBlock places them in
    // "Latin".
    EXPECT_FALSE(S::IsLatin("123 ?"));

    std::string error = "stale";
    struct Case {
        const char* id;
        bool valid;
        const char* message;
    };
    // All cases share `error`, so the valid one at the end also proves that the message of the
    // case before it is cleared.
    for (auto c : {Case{"", false, "can`t be empty"}, Case{"a b", false, "can`t contain spaces"},
                   Case{"ключ", false, "can`t contain Cyrillic characters"}, Case{"a\tb", true, ""}}) {
        EXPECT_EQ(StringUtils::IsIdValid(c.id, error), c.valid) << c.id;
        EXPECT_EQ(error, c.message);
    }
}

TEST(StringExtensionsTest, OneLanguageLogsNoPartOfTheInput) {
    std::vector<std::string> errors;
    // The sink writes to the local `errors`, so the previous one has to be back in place before
    // this test returns.
    auto previous = engine::Log::SetSink([&](engine::LogLevel, std::string_view text) { errors.emplace_back(text); });
    DevLog::Reset();
    DevLog::SetEnabled(true);
    EXPECT_TRUE(S::ContainsOnlyOneLanguage("hello"));
    EXPECT_TRUE(S::ContainsOnlyOneLanguage("Маша"));
    EXPECT_FALSE(S::ContainsOnlyOneLanguage("Маша Петрова"));  // the space is Latin
    EXPECT_TRUE(S::ContainsOnlyOneLanguage(""));
    // Mixed scripts give false without a log entry; only a first character outside the known
    // blocks is logged.
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(S::ContainsOnlyOneLanguage("Αλέξης"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].find("Αλέξης"), std::string::npos) << errors[0];
    DevLog::Reset();
    engine::Log::SetSink(std::move(previous));
}

TEST(StringExtensionsTest, FormatOrOriginalKeepsTheTextWhenItCannotFormat) {
    // One missing value is enough to leave the whole text alone, including the {0} that could have
    // been filled.
    EXPECT_EQ(S::FormatOrOriginal("{0}-{1}", {int64_t{1}}), "{0}-{1}");
    EXPECT_EQ(S::FormatOrOriginal("{0}-{1}", {int64_t{1}, int64_t{2}}), "1-2");
    EXPECT_EQ(S::FormatOrOriginal("{x}", {int64_t{1}}), "{x}");
    // "{{" and "}}" print the braces around the first value. The 7 is padded on the left to four
    // places and the "b" on the right to three.
    EXPECT_EQ(S::FormatOrOriginal("{{{0}}} {1,4}|{2,-3}|", {std::string("a"), int64_t{7}, std::string("b")}),
              "{a}    7|b  |");
    // 0.25 lies exactly between two results and rounds to the even digit, hence 0.2 and not 0.3.
    EXPECT_EQ(S::FormatOrOriginal("{0:F1} {1:D3} {2:N0}", {0.25, int64_t{5}, 1234567.0}), "0.2 005 1,234,567");
    EXPECT_EQ(S::FormatOrOriginal("unclosed {0", {int64_t{1}}), "unclosed {0");
}

TEST(StringExtensionsTest, AllIndexesOfListsEveryOccurrence) {
    EXPECT_EQ(S::AllIndexesOf("abcab", "ab"), (std::vector<int>{0, 3}));
    EXPECT_EQ(S::AllIndexesOf("aaa", "aa"), (std::vector<int>{0, 1}));
    // The index is 1 although "ñ" takes two bytes, as positions count code points.
    EXPECT_EQ(S::AllIndexesOf("ñAb", "ab", StringComparison::OrdinalIgnoreCase), (std::vector<int>{1}));
    EXPECT_THROW(S::AllIndexesOf("abc", ""), std::invalid_argument);
}

TEST(ParagraphTextSplitterTest, CutsAtLineFeedsAndJoinsBackWhole) {
    ParagraphTextSplitter splitter(10);
    struct Case {
        std::string text;
        std::vector<std::string> parts;
    };
    // The limit is 10. In the third case pieces of 4, 5 and 5 gather to 14 and only then close. In
    // the fourth 8 and 9 close at 17, which leaves the last line alone. In the last case each line
    // feed is a piece of its own, so ten fill a part and one remains.
    const Case cases[] = {
        {"short", {"short"}},
        {"", {""}},
        {"aaaa\nbbbb\ncccc", {"aaaa\nbbbb\ncccc"}},
        {"aaaaaaaa\nbbbbbbbb\ncccc", {"aaaaaaaa\nbbbbbbbb", "\ncccc"}},
        {"ab\n" + std::string(12, 'x'), {"ab", "\n" + std::string(12, 'x')}},
        {"\n\n\n\n\n\n\n\n\n\n\n", {"\n\n\n\n\n\n\n\n\n\n", "\n"}},
    };
    for (const auto& c : cases) {
        // One splitter serves all cases, which also shows that no text is left over from the call
        // before.
        auto parts = splitter.SplitText(c.text);
        EXPECT_EQ(parts, c.parts);
        std::string joined;
        for (auto& p : parts) joined += p;
        EXPECT_EQ(joined, c.text);
    }
    EXPECT_THROW(ParagraphTextSplitter(0), std::invalid_argument);
}

}  // namespace
}  // namespace foundation
