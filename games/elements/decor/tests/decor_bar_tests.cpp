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
using testing::Warnings;

TEST_F(DecorBarTest, ItemsTakeTheLowestFreeCellFittedWholeAndAFifthFindsNoPlace) {
    std::vector<DecorItem*> items;
    for (int i = 0; i < 4; ++i) {
        items.push_back(&NewItem(i + 1, i == 1 ? glm::ivec2(4, 2) : glm::ivec2(1, 1)));
        ASSERT_TRUE(bar->SetItem(*items.back()));
    }
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(X(*items[i]), -3 + 2 * i, 1e-5f);
    EXPECT_NEAR(items[0]->GetTransform().LocalScale().x, 2, 1e-5f) << "a square fills its square cell";
    EXPECT_NEAR(items[1]->GetTransform().LocalScale().x, 0.5f, 1e-5f) << "twice as wide as tall: by the width";
    EXPECT_NEAR(items[1]->GetTransform().LocalScale().y, 0.5f, 1e-5f) << "undistorted";
    EXPECT_TRUE(items[0]->IsDraggable()) << "ready in a playable cell";

    Warnings warnings;
    auto& fifth = NewItem(5);
    fifth.GetTransform().SetPosition({0, 5, 0});
    EXPECT_FALSE(bar->SetItem(fifth));
    EXPECT_FALSE(bar->SetItem(fifth));
    EXPECT_EQ(warnings.Count(NoPlaceInBarWarning), 2u) << "once per attempt";
    EXPECT_EQ(fifth.GetTransform().Position(), glm::vec3(0, 5, 0)) << "left where it was";

    bar->RemoveItem(*items[2]);
    EXPECT_EQ(bar->Items(), (std::vector<DecorItem*>{items[0], items[1], items[3]})) << "no empty cell listed";
    EXPECT_NEAR(X(*items[2]), 1, 1e-5f) << "a removed item stays where it is";
    ASSERT_TRUE(bar->SetItem(fifth));
    EXPECT_NEAR(X(fifth), 1, 1e-5f) << "the freed cell, not the end of the bar";

    bar->RemoveAllItems();
    EXPECT_TRUE(bar->Items().empty());
    EXPECT_TRUE(items[0]->Owner().ActiveSelf()) << "the items themselves still stand";
}

TEST_F(DecorBarTest, AnItemBackInItsPoolLeavesItsCellAndThePoolHandsItOutOnce) {
    auto& first = NewItem(1);
    auto& second = NewItem(2);
    bar->SetItem(first);
    bar->SetItem(second);
    const auto& factory = pool->Factory();
    EXPECT_EQ(factory.NotInUseObjects().size(), 0u);

    first.ReturnToPool();
    first.ReturnToPool();
    EXPECT_EQ(factory.NotInUseObjects().size(), 1u) << "handed back once, however often asked";
    EXPECT_EQ(bar->Items(), std::vector<DecorItem*>{&second});
    EXPECT_FALSE(first.Owner().ActiveSelf());
    EXPECT_EQ(first.Owner().Parent(), factory.GroupContainer()) << "put away where the pool keeps its items";
    EXPECT_FALSE(first.IsDraggable());

    bar->ReturnAllItemsToPool();
    EXPECT_TRUE(bar->Items().empty());
    EXPECT_EQ(factory.NotInUseObjects().size(), 2u);
    EXPECT_EQ(&pool->Take(), &first) << "the one returned longest ago first";
}

// A sticker bar is longer than its playable cells: it scrolls by whole cells, and only what lies
// in a playable cell can be dragged.
TEST_F(DecorBarTest, ALongBarScrollsAndOnlyItsPlayableCellsCanBeDragged) {
    bar->InitializePanelItems(6);
    std::vector<DecorItem*> items;
    for (int i = 0; i < 6; ++i) {
        items.push_back(&NewItem(i + 1));
        ASSERT_TRUE(bar->SetItem(*items.back()));
    }
    EXPECT_FALSE(bar->SetItem(NewItem(7))) << "six cells";
    EXPECT_FALSE(items[4]->Collider().Enabled()) << "past the playable cells";
    EXPECT_TRUE(bar->ScrollBy(2, 0));
    EXPECT_NEAR(X(*items[5]), 3, 1e-5f);
    EXPECT_FALSE(items[0]->Collider().Enabled());
    EXPECT_TRUE(items[4]->Collider().Enabled());
    EXPECT_EQ(items[0]->View()->GetMaskInteraction(), engine::MaskInteraction::VisibleInside);
}

// The looks a bar offers: never the type of an item it holds, nor the recycled item's own; with
// every type excluded, none.
TEST_F(DecorBarTest, ANewLookAvoidsEveryExcludedType) {
    enum class Hat : uint8_t { None, Pirate, Santa, Witch, Crown, Cap };
    std::vector<DecorItemConfig<Hat>> configs;
    for (Hat hat : {Hat::Pirate, Hat::Santa, Hat::Witch, Hat::Crown, Hat::Cap}) configs.push_back({hat, {}});
    std::vector<DecorItem*> items;
    for (int type = 1; type <= 5; ++type) items.push_back(&NewItem(type));
    struct Case {
        size_t excluded;
        std::set<int> possible;
    };
    for (const Case& each : {Case{0, {1, 2, 3, 4, 5}}, Case{1, {2, 3, 4, 5}}, Case{4, {5}}, Case{5, {}}}) {
        SCOPED_TRACE(each.excluded);
        Warnings errors;
        std::set<int> seen;
        for (int draw = 0; draw < 200; ++draw) {
            const auto* config = PickItemConfig<Hat>(configs, std::span<DecorItem* const>(items.data(), each.excluded));
            if (config) seen.insert(static_cast<int>(config->ItemType));
        }
        EXPECT_EQ(seen, each.possible) << "every candidate comes up, and only they";
        EXPECT_EQ(errors.lines.empty(), !each.possible.empty());
    }
}

}  // namespace
}  // namespace games::decor
