/*
 * Checks the value helpers of the data layer: a map that keeps insertion order, checked indexing
 * and stable sorting of sequences, rounding of halves to even, and UTF-8 text cut by grapheme.
 * Each test builds its own values, so the tests can run in any order. Some failures are checked by
 * their exact message as well as by type, so rewording a message in the helpers breaks a test
 * here.
 */
#include "engine/data/ordered_map.hpp"
#include "engine/data/rounding.hpp"
#include "engine/data/sequence.hpp"
#include "engine/data/utf8.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Copies the keys in iteration order, so that one comparison covers both the content and the
// order.
template <class M>
std::vector<std::string> Keys(const M& map) {
    std::vector<std::string> keys;
    for (auto& [key, value] : map) keys.push_back(key);
    return keys;
}

TEST(OrderedMap, IteratesInInsertionOrderThroughReplaceAndErase) {
    OrderedMap<std::string, int> map{{"zebra", 1}, {"apple", 2}, {"mango", 3}};
    map.InsertOrAssign("apple", 20);  // keeps its place
    map["kiwi"] = 4;
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"zebra", "apple", "mango", "kiwi"}));
    EXPECT_EQ(map.At("apple"), 20);

    EXPECT_TRUE(map.Erase("zebra"));
    EXPECT_FALSE(map.Erase("zebra"));
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"apple", "mango", "kiwi"}));
    // The index follows the shift: lookups after an erase still find the right values.
    EXPECT_EQ(*map.Find("kiwi"), 4);
    EXPECT_EQ(*map.Find("mango"), 3);
    map["zebra"] = 5;
    EXPECT_EQ(Keys(map).back(), "zebra") << "a key added again goes to the end";

    // An existing key refuses the new value: second is false and 99 is dropped.
    EXPECT_FALSE(map.TryEmplace("mango", 99).second);
    EXPECT_EQ(map.At("mango"), 3);

    // Past the size where lookups are hashed, and back below it by erasing.
    OrderedMap<int, int> large;
    // The keys are 0, 3, ... 117. Erasing those with an even i leaves 20 entries, spread so that
    // each survivor had a neighbour removed.
    for (int i = 0; i < 40; ++i) large[i * 3] = i;
    for (int i = 0; i < 40; i += 2) large.Erase(i * 3);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(large.Contains(i * 3), i % 2 == 1) << i;
    for (int i = 1; i < 40; i += 2) EXPECT_EQ(large.At(i * 3), i);
    while (large.Size() > 3) large.Erase(large.begin()->first);
    // Erasing from the front leaves the last three odd i, 35, 37 and 39, which are the keys 105,
    // 111 and 117.
    EXPECT_EQ(large.begin()->first, 105);
    EXPECT_EQ(large.At(117), 39);
    try {
        map.At("pear");
        FAIL();
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "no entry for key 'pear'");
    }
}

TEST(Sequence, AtThrowsWithIndexAndSize) {
    std::vector<int> values{1, 2, 3};
    EXPECT_EQ(At(values, 2), 3);
    At(values, 0) = 7;
    EXPECT_EQ(values[0], 7);
    // 3 is the first index past the end, -1 must be reported as negative and not wrapped to a huge
    // unsigned number, and 1 << 40 would become the valid index 0 if it were cut to 32 bits.
    for (long long index : {3LL, -1LL, 1LL << 40}) {
        try {
            At(values, index);
            FAIL() << index;
        } catch (const IndexError& error) {
            EXPECT_EQ(error.Index(), index);
            EXPECT_EQ(error.Size(), 3u);
            EXPECT_EQ(error.what(), fmt::format("index {} is out of range for size 3", index));
        }
    }
    EXPECT_THROW(At(std::vector<int>{}, 0u), IndexError);
}

TEST(Sequence, StableSortKeepsTheOrderOfEqualElements) {
    struct Card {
        int rank;
        char tag;
    };
    std::vector<Card> cards{{2, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}, {0, 'e'}, {2, 'f'}};
    StableSortBy(cards, &Card::rank);
    std::string order;
    for (auto& card : cards) order += card.tag;
    // Rank 0 is e, rank 1 is b then d, rank 2 is a, c, f, each group in its input order.
    EXPECT_EQ(order, "ebdacf");
    StableSort(cards, [](const Card& a, const Card& b) { return a.rank > b.rank; });
    order.clear();
    for (auto& card : cards) order += card.tag;
    // Descending order reverses the groups but not the cards inside them.
    EXPECT_EQ(order, "acfbde");

    // Long enough to merge: equal ranks must come out in their original order.
    std::vector<std::pair<int, int>> many;
    // 7919 % 13 is 2, so the ranks cycle through all 13 values and each comes up dozens of times.
    // The second member records the original position for the check below.
    for (int i = 0; i < 500; ++i) many.emplace_back((i * 7919) % 13, i);
    StableSortBy(many, &std::pair<int, int>::first);
    for (size_t i = 1; i < many.size(); ++i) {
        ASSERT_LE(many[i - 1].first, many[i].first);
        if (many[i - 1].first == many[i].first) ASSERT_LT(many[i - 1].second, many[i].second);
    }
}

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    struct Case {
        double value, expected;
    };
    // Rounding -0.5 may give -0.0, which compares equal to 0. 1e300 is far outside any integer
    // type, so it must come back unchanged.
    for (auto [value, expected] :
         {Case{0.5, 0}, Case{1.5, 2}, Case{2.5, 2}, Case{3.5, 4}, Case{-0.5, 0}, Case{-1.5, -2}, Case{-2.5, -2},
          Case{2.4999, 2}, Case{2.5001, 3}, Case{-2.6, -3}, Case{1e300, 1e300}})
        EXPECT_EQ(RoundHalfEven(value), expected) << value;
    EXPECT_EQ(RoundHalfEven(2.5f), 2.0f);
    // 0.125 and 0.375 are exact in binary, so these are true ties: 12.5 goes to 12 and 37.5 to 38.
    EXPECT_EQ(RoundHalfEven(0.125, 2), 0.12);
    EXPECT_EQ(RoundHalfEven(0.375, 2), 0.38);
    EXPECT_TRUE(std::isnan(RoundHalfEven(std::nan(""))));
}

TEST(Utf8, CharactersAreGraphemesNotBytes) {
    // e + combining acute, a flag (two regional indicators), a family (joined emoji), CR LF, and "ß".
    const std::string text = "e\u0301\U0001F1EB\U0001F1F7\U0001F468\u200D\U0001F469\u200D\U0001F467\r\n\u00DF!";
    EXPECT_EQ(Utf8::Length(text), 6u);
    EXPECT_EQ(Utf8::CodePointCount(text), 13u);
    EXPECT_EQ(Utf8::CharacterAt(text, 0), "e\u0301");
    EXPECT_EQ(Utf8::CharacterAt(text, 1), "\U0001F1EB\U0001F1F7");
    EXPECT_EQ(Utf8::CharacterAt(text, 3), "\r\n");
    EXPECT_EQ(Utf8::Substring(text, 2, 2), "\U0001F468\u200D\U0001F469\u200D\U0001F467\r\n");
    EXPECT_EQ(Utf8::Substring(text, 4), "\u00DF!");
    // Six characters make 6 a valid start with nothing after it, while 7 is refused.
    EXPECT_EQ(Utf8::Substring(text, 6), "");
    EXPECT_EQ(Utf8::Substring(text, 5, 100), "!");
    EXPECT_THROW(Utf8::Substring(text, 7), IndexError);
    EXPECT_THROW(Utf8::CharacterAt(text, 6), IndexError);

    EXPECT_EQ(Utf8::Length("abc"), 3u);
    EXPECT_EQ(Utf8::Length(""), 0u);
    EXPECT_EQ(Utf8::Characters("a\r\nb").size(), 3u);
    EXPECT_EQ(Utf8::CharacterOffsets("\u00E9t\u00E9"), (std::vector<size_t>{0, 2, 3, 5}));
}

TEST(Utf8, MalformedTextIsRefusedWithItsOffset) {
    // In turn: a sequence cut off by the end, a byte UTF-8 never uses, an encoded surrogate, and
    // an overlong form.
    for (const char* bad : {"ab\xC3", "a\xFF", "\xED\xA0\x80", "\xC0\xAF"}) {
        EXPECT_FALSE(Utf8::IsValid(bad)) << bad;
        EXPECT_THROW(Utf8::Length(bad), std::invalid_argument);
    }
    try {
        Utf8::Length("ab\xC3");
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "malformed UTF-8 at byte 2");
    }
    EXPECT_TRUE(Utf8::IsValid("\u00E9\U0001F600"));
}

}  // namespace
}  // namespace engine
