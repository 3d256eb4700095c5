/*
 * Checks the text tools on fixed inputs, without a fixture, a network or state shared between the
 * tests. Results are compared with literals where they are predictable, and by length or by a
 * round trip where they are not.
 */
#include "services/web/web_tool.hpp"

#include <gtest/gtest.h>

namespace services::web {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

TEST(WebToolTest, QueryParametersSplitGroupAndKeepTheirText) {
    struct Case {
        std::optional<std::string> address;
        Pairs expected;
    };
    // Empty pieces vanish: "k=a=b&&" gives one pair, and in "=v" the part before the sign is
    // dropped, which makes v the key.
    Case cases[] = {
        {std::nullopt, {}},
        {"a=1", {}},
        {"x?a=1&b=2;a=3", {{"a", "1,3"}, {"b", "2"}}},
        {"x?x==y", {{"x", "y"}}},
        {"x?=v", {{"v", ""}}},
        {"x?k=a=b&&", {{"k", "a=b"}}},
        {"x?q=a%20b+c#frag", {{"q", "a%20b+c#frag"}}},
        {"x?A=1&a=2", {{"A", "1"}, {"a", "2"}}},
    };
    for (const auto& c : cases) {
        auto view = c.address ? std::optional<std::string_view>(*c.address) : std::nullopt;
        EXPECT_EQ(WebTool::DecodeQueryParameters(view), c.expected) << c.address.value_or("(absent)");
    }
}

TEST(WebToolTest, LettersOutsidePrintableAsciiBecomeEscapes) {
    EXPECT_EQ(WebTool::ConvertSpecificLettersToUnicode("~ a\xc3\xa9\t\n"), "~ a\\u00e9\\u0009\\u000a");
    // One character above U+FFFF takes four UTF-8 bytes and comes out as two escapes, a surrogate
    // pair.
    EXPECT_EQ(WebTool::ConvertSpecificLettersToUnicode("\xf0\x9f\x90\xb6"), "\\ud83d\\udc36");
}

TEST(WebToolTest, SaltedHashesAreBase64OfDigestAndSalt) {
    // SHA-1 of "abc".
    EXPECT_EQ(HashAlgorithmsTool::GetHashWithAlgorithm("abc", "SHA1", std::string_view()),
              "qZk+NkcGgWq6PiVxeFDCbJzQ2J0=");
    // An absent salt is drawn at random, so the text differs from run to run. Only its shape can
    // be checked: 32 digest bytes, then 4 to 7 salt bytes, none of them zero.
    auto salted = Base64Decode(HashAlgorithmsTool::GetHashWithAlgorithm("abc", "SHA256", std::nullopt));
    EXPECT_GE(salted.size(), 32u + 4u);
    EXPECT_LE(salted.size(), 32u + 7u);
    for (size_t i = 32; i < salted.size(); ++i) EXPECT_NE(salted[i], 0);
    try {
        HashAlgorithmsTool::GetHashWithAlgorithm("abc", "NOPE", std::string_view());
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Hash algorithm: NOPE, not found.");
    }
}

TEST(WebToolTest, XorScramblingRoundTripsAndRefusesBadInput) {
    for (const std::string& value :
         std::vector<std::string>{"", "hello", "\xc3\xa9t\xc3\xa9 \xf0\x9f\x90\xb6", std::string(100, 'z')})
        EXPECT_EQ(XORBase64::Decrypt(XORBase64::Encrypt(value, "key"), "key"), value);
    EXPECT_NE(XORBase64::Encrypt("hello", "a"), XORBase64::Encrypt("hello", "b"));
    EXPECT_THROW(XORBase64::Encrypt("hello", ""), std::invalid_argument);
    // Eleven characters are not a multiple of four, so the text is refused before any decoding.
    EXPECT_THROW(XORBase64::Decrypt("not base64!", "k"), std::invalid_argument);
}

}  // namespace
}  // namespace services::web
