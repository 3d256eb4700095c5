// The word field's rules apart from its scene: the dealing of kinds, the choice of the slot
// layout, the order of a sentence, the refill of the grid after a sentence, and the article of a
// level's id.

#include "games/candy_words/words_rules.hpp"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <stdexcept>

namespace games::candy_words {
namespace {

using enum WordType;

std::map<WordType, int> CountOf(const std::vector<WordType>& dealt) {
    std::map<WordType, int> counts;
    for (WordType type : dealt) ++counts[type];
    return counts;
}

TEST(CandyWordsRules, TwelveCardsAreSharedEquallyEnoughAmongTheKinds) {
    std::mt19937 random(5);
    auto draw = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int round = 0; round < 50; ++round) {
        auto two = CountOf(DealWordTypes({Article, Noun}, {Article, Noun}, PlacesAmount, draw));
        EXPECT_EQ(two[Article], 6);
        EXPECT_EQ(two[Noun], 6);
        auto three = CountOf(DealWordTypes({Article, Noun, Verb}, {Article, Noun, Verb}, PlacesAmount, draw));
        EXPECT_EQ(three[Article], 4);
        EXPECT_EQ(three[Noun], 4);
        EXPECT_EQ(three[Verb], 4);
    }
}

// A draw that keeps choosing a full kind uses up the budget; after that each place redraws once
// at most, so the dealing ends and the extra cards are of the kind last drawn.
TEST(CandyWordsRules, TheRedrawBudgetEndsADealingThatKeepsDrawingAFullKind) {
    int calls = 0;
    auto alwaysFirst = [&](int) {
        ++calls;
        return 0;
    };
    auto dealt = DealWordTypes({Article, Noun}, {Article, Noun}, PlacesAmount, alwaysFirst);
    ASSERT_EQ(dealt.size(), 12u);
    EXPECT_EQ(CountOf(dealt)[Article], 12);
    EXPECT_EQ(calls, 12 + RedrawBudget + 5);
}

TEST(CandyWordsRules, ALayoutFitsWhenItsKindsCoverTheSentencesAndNoneFitIsNamed) {
    std::vector<std::vector<WordType>> layouts{{Article, Noun}, {Article, Noun, Verb}};
    EXPECT_EQ(ChooseLayout(layouts, {ArticleA, Noun}), 0u);
    EXPECT_EQ(ChooseLayout(layouts, {Article, Noun, Verb}), 1u);
    EXPECT_EQ(SlotOf(layouts[1], ArticleAn), 0);
    EXPECT_EQ(SlotOf(layouts[1], Verb), 2);
    try {
        ChooseLayout({{Article, Noun}}, {Article, Noun, Verb});
        FAIL() << "a layout without verbs was chosen";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "No placeholders data found for sequence: Article, Noun, Verb");
    }
}

TEST(CandyWordsRules, ASentenceTakesItsKindsInOrderAndIsCompleteWithEachKindChosen) {
    SentenceOrder order;
    order.Reset({Article, Noun, Noun, Verb});
    EXPECT_EQ(order.Kinds().size(), 3u);
    EXPECT_TRUE(order.IsFirstItemInOrder());
    EXPECT_TRUE(order.IsOrderValid(ArticleA));
    EXPECT_FALSE(order.IsOrderValid(Noun));
    order.Select(Article);
    EXPECT_FALSE(order.IsFirstItemInOrder());
    EXPECT_EQ(order.Next(), Noun);
    EXPECT_FALSE(order.IsComplete({Article, Noun}));
    order.Select(Noun);
    order.Select(Verb);
    EXPECT_EQ(order.Next(), None);
    EXPECT_FALSE(order.IsOrderValid(Verb));
    EXPECT_TRUE(order.IsComplete({Article, Noun, Verb}));
    // An "a" card is no card of the kind Article: completeness asks for the kind itself.
    EXPECT_FALSE(order.IsComplete({ArticleA, Noun, Verb}));
}

// Places 0 to 3 are the top row. Column 0 loses its middle card, column 2 its bottom and top
// cards: the cards above fall, and the chosen ones, in tap order, fill the gaps column by column
// from the left, each from its top down.
TEST(CandyWordsRules, AfterASentenceTheCardsAboveFallAndTheNewOnesFillTheTopCellsFromTheLeft) {
    std::vector<int> places(12);
    for (int i = 0; i < 12; ++i) places[static_cast<size_t>(i)] = i;
    const std::vector<int> chosen{10, 4, 2};
    auto plan = PlanRefill(places, chosen);
    EXPECT_EQ(plan[0], 4);   // column 0 falls from the top row into the middle
    EXPECT_EQ(plan[8], 8);   // the bottom card stays
    EXPECT_EQ(plan[6], 10);  // column 2: the middle card falls to the bottom
    EXPECT_EQ(plan[1], 1);   // column 1 is untouched
    // Empty cells in order: column 0's top (0), then column 2's top (2) and middle (6).
    EXPECT_EQ(plan[10], 0);
    EXPECT_EQ(plan[4], 2);
    EXPECT_EQ(plan[2], 6);
}

TEST(CandyWordsRules, TheArticleOfALevelIdIsItsPrefix) {
    EXPECT_EQ(ArticleOfLevel("an_article_words"), "an");
    EXPECT_EQ(ArticleOfLevel("a_article_words"), "a");
    EXPECT_EQ(ArticleOfLevel("An_article_words"), "no_article_found");
    EXPECT_EQ(ArticleOfLevel("words"), "no_article_found");
}

}  // namespace
}  // namespace games::candy_words
