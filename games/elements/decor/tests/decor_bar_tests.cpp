/*
 * Tests how the decor bar places, scrolls, frees and refills its cells, and how item types are
 * picked for it. The tests use the fixture's bar of four cells and its item pool, and read results
 * from item positions, the bar's list, the pool's free objects and the logged warnings. The last
 * two tests bring their own enums and configs, matched to items by the type's whole number.
 */
#include "games/elements/decor/item_configs.hpp"
#include "games/elements/decor/tests/decor_fixture.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace games::decor {
namespace {

using testing::Bar;
using testing::DecorBarTest;
using testing::Picture;
using testing::Warnings;

// Follows one bar from filling to emptying: four items fill it, a fifth is refused until a cell is
// freed, and removal never moves or hides the items themselves.
TEST_F(DecorBarTest, ItemsTakeTheLowestFreeCellFittedWholeAndAFifthFindsNoPlace) {
    std::vector<DecorItem*> items;
    for (int i = 0; i < 4; ++i) {
        // Only the second item is not square: 4 by 2 against a cell of 2 by 2.
        items.push_back(&NewItem(i + 1, i == 1 ? glm::ivec2(4, 2) : glm::ivec2(1, 1)));
        ASSERT_TRUE(bar->SetItem(*items.back()));
    }
    // The cell centres lie 2 apart from the left: -3, -1, 1 and 3.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(X(*items[i]), -3 + 2 * i, 1e-5f);
    EXPECT_NEAR(items[0]->GetTransform().LocalScale().x, 2, 1e-5f) << "a square fills its square cell";
    // The smaller of 2 / 4 and 2 / 2 is used for both axes, so the picture ends up 2 wide and 1
    // high.
    EXPECT_NEAR(items[1]->GetTransform().LocalScale().x, 0.5f, 1e-5f) << "twice as wide as tall: by the width";
    EXPECT_NEAR(items[1]->GetTransform().LocalScale().y, 0.5f, 1e-5f) << "undistorted";
    EXPECT_TRUE(items[0]->IsDraggable()) << "ready in a playable cell";

    Warnings warnings;
    auto& fifth = NewItem(5);
    // Put well away from the bar, so that a refused item being moved would show.
    fifth.GetTransform().SetPosition({0, 5, 0});
    EXPECT_FALSE(bar->SetItem(fifth));
    EXPECT_FALSE(bar->SetItem(fifth));
    EXPECT_EQ(warnings.Count(NoPlaceInBarWarning), 2u) << "once per attempt";
    EXPECT_EQ(fifth.GetTransform().Position(), glm::vec3(0, 5, 0)) << "left where it was";

    // The third cell, centred at x 1, becomes free while the fourth stays taken; this tells the
    // lowest free cell from the end of the bar.
    bar->RemoveItem(*items[2]);
    EXPECT_EQ(bar->Items(), (std::vector<DecorItem*>{items[0], items[1], items[3]})) << "no empty cell listed";
    EXPECT_NEAR(X(*items[2]), 1, 1e-5f) << "a removed item stays where it is";
    ASSERT_TRUE(bar->SetItem(fifth));
    EXPECT_NEAR(X(fifth), 1, 1e-5f) << "the freed cell, not the end of the bar";

    // Taken onto what it decorates as its drag began, the item stays there when its cell is freed.
    auto& decorated = Create("Decorated");
    items[3]->Owner().SetParent(&decorated, true);
    bar->RemoveItem(*items[3]);
    EXPECT_EQ(items[3]->Owner().Parent(), &decorated);
    // The fifth item comes third because it sits in the third cell; the list follows the cells.
    EXPECT_EQ(bar->Items(), (std::vector<DecorItem*>{items[0], items[1], &fifth}));

    bar->RemoveAllItems();
    EXPECT_TRUE(bar->Items().empty());
    EXPECT_TRUE(items[0]->Owner().ActiveSelf()) << "the items themselves still stand";
}

// Checks that returning an item also frees its cell, that a second return does nothing, and that
// the pool reuses items in the order they came back.
TEST_F(DecorBarTest, AnItemBackInItsPoolLeavesItsCellAndThePoolHandsItOutOnce) {
    auto& first = NewItem(1);
    auto& second = NewItem(2);
    bar->SetItem(first);
    bar->SetItem(second);
    const auto& factory = pool->Factory();
    // Both items are in use, so the counts below come from the returns alone.
    EXPECT_EQ(factory.NotInUseObjects().size(), 0u);

    first.ReturnToPool();
    // A second entry in the free list would let the pool give one item to two users.
    first.ReturnToPool();
    EXPECT_EQ(factory.NotInUseObjects().size(), 1u) << "handed back once, however often asked";
    EXPECT_EQ(bar->Items(), std::vector<DecorItem*>{&second});
    EXPECT_FALSE(first.Owner().ActiveSelf());
    EXPECT_EQ(first.Owner().Parent(), factory.GroupContainer()) << "put away where the pool keeps its items";
    EXPECT_FALSE(first.IsDraggable());

    bar->ReturnAllItemsToPool();
    EXPECT_TRUE(bar->Items().empty());
    EXPECT_EQ(factory.NotInUseObjects().size(), 2u);
    // The first item went back before the second, so it is handed out first.
    EXPECT_EQ(&pool->Take(), &first) << "the one returned longest ago first";
}

// A sticker bar is longer than its playable cells: it scrolls by whole cells, and only what lies
// in a playable cell can be dragged.
TEST_F(DecorBarTest, ALongBarScrollsAndOnlyItsPlayableCellsCanBeDragged) {
    // Replaces the fixture's four cells with six; the number of playable cells stays 4.
    bar->InitializePanelItems(6);
    std::vector<DecorItem*> items;
    for (int i = 0; i < 6; ++i) {
        items.push_back(&NewItem(i + 1));
        ASSERT_TRUE(bar->SetItem(*items.back()));
    }
    EXPECT_FALSE(bar->SetItem(NewItem(7))) << "six cells";
    // The fifth item is in the bar but beyond its four playable cells, so its collider is off and
    // no touch finds it.
    EXPECT_FALSE(items[4]->Collider().Enabled()) << "past the playable cells";
    EXPECT_TRUE(bar->ScrollBy(2, 0));
    // The last cell starts at -3 + 2 * 5 = 7, and two cells of scrolling bring it to 3, the last
    // playable place.
    EXPECT_NEAR(X(*items[5]), 3, 1e-5f);
    // The first item has left the playable cells on the other side, so touchability has to be
    // updated both ways.
    EXPECT_FALSE(items[0]->Collider().Enabled());
    EXPECT_TRUE(items[4]->Collider().Enabled());
    EXPECT_EQ(items[0]->View()->GetMaskInteraction(), engine::MaskInteraction::VisibleInside);
}

// The looks a bar offers: never the type of an item it holds, nor the recycled item's own; with
// every type excluded, none.
TEST_F(DecorBarTest, ANewLookAvoidsEveryExcludedType) {
    enum class Hat : uint8_t { None, Pirate, Santa, Witch, Crown, Cap };
    std::vector<DecorItemConfig<Hat>> configs;
    // None is left out, so the configs hold types 1 to 5, the same numbers the items get below.
    for (Hat hat : {Hat::Pirate, Hat::Santa, Hat::Witch, Hat::Crown, Hat::Cap}) configs.push_back({hat, {}});
    std::vector<DecorItem*> items;
    for (int type = 1; type <= 5; ++type) items.push_back(&NewItem(type));
    struct Case {
        size_t excluded;
        std::set<int> possible;
    };
    // Each case excludes that many items from the front: with 1, type 1 is barred and 2 to 5
    // remain; with 4, only 5 remains; with 5, nothing does.
    for (const Case& each : {Case{0, {1, 2, 3, 4, 5}}, Case{1, {2, 3, 4, 5}}, Case{4, {5}}, Case{5, {}}}) {
        SCOPED_TRACE(each.excluded);
        // Made anew for each case, so one case's lines do not count in the next.
        Warnings errors;
        std::set<int> seen;
        // Picks vary, so many are drawn: with five equally likely types, a given one would stay
        // unseen in 200 draws with a chance of 0.8 to the power 200, practically nil.
        for (int draw = 0; draw < 200; ++draw) {
            const auto* config = PickItemConfig<Hat>(configs, std::span<DecorItem* const>(items.data(), each.excluded));
            if (config) seen.insert(static_cast<int>(config->ItemType));
        }
        EXPECT_EQ(seen, each.possible) << "every candidate comes up, and only they";
        // Something is logged exactly when there is no type to pick.
        EXPECT_EQ(errors.lines.empty(), !each.possible.empty());
    }
}

// The bar is kept full from its pool: four items of four types, a replacement of none of the types
// that stay, and none for a bar without a free cell.
TEST_F(DecorBarTest, TheBarIsFilledFromItsPoolWithTypesItDoesNotShowYet) {
    enum class Eyes : uint8_t { None, Round, Snail, Funny, Evil, Single };
    std::vector<DecorItemConfig<Eyes>> configs;
    // Five types for four cells: a full bar always leaves one type over.
    for (Eyes eyes : {Eyes::Round, Eyes::Snail, Eyes::Funny, Eyes::Evil, Eyes::Single})
        configs.push_back({eyes, engine::AssetRef<engine::Sprite>("eyes", engine::ShareObject(Picture(1, 1)))});
    // A set, so two items of one type would make its size smaller than the number of items.
    auto types = [&] {
        std::set<int> shown;
        for (auto* item : bar->Items()) shown.insert(item->Type());
        return shown;
    };
    for (int round = 0; round < 20; ++round) {
        for (int i = 0; i < 4; ++i) ASSERT_NE(AddNewBarItem<Eyes>(*bar, *pool, configs), nullptr);
        EXPECT_EQ(types().size(), 4u);
        // The cell emptied changes with the round, so over 20 rounds each of the four has its turn
        // five times.
        auto* taken = bar->Items()[static_cast<size_t>(round % 4)];
        bar->RemoveItem(*taken);
        // Taken after the removal, so it holds three types; the replacement may be the unused
        // fifth or the type just removed.
        const auto staying = types();
        auto* replacement = AddNewBarItem<Eyes>(*bar, *pool, configs);
        ASSERT_NE(replacement, nullptr);
        EXPECT_FALSE(staying.contains(replacement->Type()));
        EXPECT_TRUE(replacement->IsDraggable());
        EXPECT_TRUE(replacement->Owner().ActiveSelf());

        Warnings warnings;
        // Counted before the refused attempt, to show that the bar is checked before an item
        // leaves the pool.
        const size_t free = pool->Factory().NotInUseObjects().size();
        EXPECT_EQ(AddNewBarItem<Eyes>(*bar, *pool, configs), nullptr) << "every cell taken";
        EXPECT_EQ(warnings.lines.size(), 1u);
        EXPECT_EQ(warnings.Count(NoPlaceInBarWarning), 1u);
        EXPECT_EQ(pool->Factory().NotInUseObjects().size(), free) << "no item taken from the pool";
        // The bar no longer holds this item, so returning the bar's items would miss it and leave
        // it in use.
        taken->ReturnToPool();
        bar->ReturnAllItemsToPool();
    }
}

}  // namespace
}  // namespace games::decor
