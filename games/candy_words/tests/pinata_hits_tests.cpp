// The piñata's hits: counted no faster than one in 0.2 s and only while it takes them, its
// pictures by the number of hits, its confetti and candies, and the burst on the fifteenth.

#include "games/candy_words/pinata_hits.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace games::candy_words {
namespace {

TEST(PinataHits, TapsCountOnlyWhileEnabledAndNoFasterThanTheDelay) {
    PinataHits hits;
    EXPECT_FALSE(hits.Hit(0));
    hits.SetEnabled(true);
    EXPECT_TRUE(hits.Hit(0));
    EXPECT_FALSE(hits.Hit(0.1f));
    EXPECT_TRUE(hits.Hit(0.2f));
    EXPECT_EQ(hits.Hits(), 2);
    hits.Reset();
    EXPECT_EQ(hits.Hits(), 0);
    EXPECT_TRUE(hits.Hit(0.25f)) << "after a reset the first tap counts at once";
}

TEST(PinataHits, PicturesConfettiAndCandiesFollowTheHitsAndTheFifteenthBursts) {
    PinataHits hits;
    hits.SetEnabled(true);
    std::vector<int> states, confetti;
    std::vector<bool> candies;
    for (int hit = 1; hit <= 14; ++hit) {
        ASSERT_TRUE(hits.Hit(static_cast<float>(hit)));
        states.push_back(hits.State());
        confetti.push_back(hits.ConfettiOfHit());
        candies.push_back(hits.SpraysCandies(4));
        EXPECT_FALSE(hits.Broken());
    }
    EXPECT_EQ(states, (std::vector<int>{0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 3}));
    EXPECT_EQ(confetti, (std::vector<int>{4, 4, 4, 4, 4, 4, 10, 10, 10, 10, 10, 10, 25, 25}));
    EXPECT_EQ(candies, (std::vector<bool>{false, false, false, false, false, true, true, true, true, true, true, true,
                                          true, true}));
    ASSERT_TRUE(hits.Hit(15));
    EXPECT_TRUE(hits.Broken());
    EXPECT_FALSE(hits.SpraysCandies(0));
}

}  // namespace
}  // namespace games::candy_words
