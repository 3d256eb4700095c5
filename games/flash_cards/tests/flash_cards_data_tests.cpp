// The flash cards data's rules: the scale an item stands at, and the level's cards dealt in a new
// order each time while the stored list keeps its own.

#include "games/flash_cards/flash_cards_data.hpp"

#include <gtest/gtest.h>

#include <set>

namespace games::flash_cards {
namespace {

// A fresh object at each call, so two cards of equal type still differ when the tests compare
// pointers.
std::shared_ptr<BaseFlashCardData> Picture(CardType type) {
    auto card = std::make_shared<SpriteFlashCardData>();
    card->Type = type;
    return card;
}

TEST(FlashCardsData, AZeroSceneScaleReadsAsOneAndAnyOtherAsAuthored) {
    struct Case {
        glm::vec3 authored, read;
    } cases[] = {
        {glm::vec3(0), glm::vec3(1)},
        {glm::vec3(1e-6f), glm::vec3(1)},
        {{-1, 1, 1}, {-1, 1, 1}},
        {{0.5f, 0, 0}, {0.5f, 0, 0}},
    };
    // The comparison is exact. A scale of 1e-6 on all axes counts as zero and reads as one, while
    // (0.5, 0, 0) stays as it is: a zero on some axes does not bring in the default.
    for (const auto& c : cases) {
        BaseFlashCardData card;
        card.SetSceneScale(c.authored);
        EXPECT_EQ(card.SceneScale(), c.read) << c.authored.x;
    }
}

TEST(FlashCardsData, EachDealIsANewShuffledListAndTheStoredOneKeepsItsOrder) {
    FlashCardsDataStorage storage;
    std::vector<std::shared_ptr<BaseFlashCardData>> authored;
    for (int type = 0; type < 8; ++type) authored.push_back(Picture(static_cast<CardType>(type)));
    storage.FlashCardData.InsertOrAssign("farm", FlashCardsData{authored});

    // Holds distinct orders of card pointers: a repeated order adds nothing, so a size above one
    // proves a shuffle. Eight cards have 40320 orders, which makes twenty equal deals from a fair
    // shuffle practically impossible.
    std::set<std::vector<std::shared_ptr<BaseFlashCardData>>> orders;
    for (int deal = 0; deal < 20; ++deal) {
        auto cards = storage.GetRandomBaseCards("farm");
        // Sets of pointers drop the order, so this asks for the very card objects stored, not for
        // copies of them.
        EXPECT_EQ(std::set(cards.begin(), cards.end()), std::set(authored.begin(), authored.end()));
        cards.clear();  // the game empties its list as the pictures are found
        orders.insert(storage.GetRandomBaseCards("farm"));
    }
    EXPECT_GT(orders.size(), 1u) << "twenty deals of eight cards all in one order";
    EXPECT_EQ(storage.FlashCardData.At("farm").CardsData, authored);
}

TEST(FlashCardsData, ALevelWithoutCardsOrWithMixedOrRepeatedCardsIsRefused) {
    FlashCardsDataStorage storage;
    auto apple = Picture(CardType::Apple);
    storage.FlashCardData.InsertOrAssign("empty", FlashCardsData{});
    storage.FlashCardData.InsertOrAssign("mixed", FlashCardsData{{apple, std::make_shared<SpineFlashCardData>()}});
    storage.FlashCardData.InsertOrAssign("twice", FlashCardsData{{apple, Picture(CardType::Pear), apple}});
    // An unknown level is told apart from a badly authored one by the exception's type.
    EXPECT_THROW(storage.GetRandomBaseCards("missing"), std::out_of_range);
    for (const char* level : {"empty", "mixed", "twice"})
        EXPECT_THROW(storage.GetRandomBaseCards(level), std::invalid_argument) << level;
}

}  // namespace
}  // namespace games::flash_cards
