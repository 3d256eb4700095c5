/*
 * Checks a horizontal panel of six chips and four cells by what it leaves on the chips: position,
 * size, order, mask and the interactive flag. SetUp builds the same bar before each test; the
 * tests then scroll it, or take and add chips, and read the result through X and Playable. While
 * cells are not kept, one sum gives the positions: the item at place p stands at -3 + 2 * (p -
 * FirstShown()).
 */
#include "games/elements/drag/items_panel.hpp"
#include "games/elements/testing/drawn_scene_test.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace games::drag {
namespace {

// The least a panel's item is: what the panel did to it is what it remembers.
class Chip final : public engine::Component {
public:
    // No test calls the setters below, so a size, order or mask that differs from its default here
    // was put there by the panel.
    glm::vec2 size{0};
    int layer = -1;
    int order = -1;
    engine::MaskInteraction mask = engine::MaskInteraction::None;
    bool ready = false;
    bool interactive = true;
    void SetSize(glm::vec2 value) { size = value; }
    void SetSortingLayer(int value) { layer = value; }
    void SetSortingOrder(int value) { order = value; }
    void SetMaskInteraction(engine::MaskInteraction value) { mask = value; }
    void PrepareToGame() { ready = interactive = true; }
    void SetInteractive(bool value) { interactive = value; }
};

using Bar = ItemsPanel<Chip>;

// A decor bar along the bottom: 8 by 2 around the origin, four playable cells 2 wide, holding six
// chips; the cells' centres lie at x -3, -1, 1 and 3.
class ItemsPanelTest : public games::testing::DrawnSceneTest {
protected:
    void SetUp() override {
        DrawnSceneTest::SetUp();
        EnterGame();
        auto& object = Create("Bar");
        auto& picture = object.AddComponent<engine::SpriteRenderer>();
        // The picture spans x -4 to 4, so four cells are 8 / 4 = 2 wide and the first centre lies
        // at -4 + 1 = -3.
        picture.style.size = glm::vec2(8, 2);
        picture.SetSortingOrder(40);
        bar = &object.AddComponent<Bar>();
        bar->PanelRenderer = &picture;
        bar->ItemsContainer = &Create("Chips", &object);
        bar->Horizontal = true;
        bar->MaxItemsOnPanel = 4;
        bar->InitializePanelItems(6);
        for (int i = 0; i < 6; ++i) {
            chips.push_back(&Create("Chip").AddComponent<Chip>());
            bar->AddItemToPanel(*chips.back(), i == 5, 0);
        }
    }
    float X(int chip) const { return chips[static_cast<size_t>(chip)]->GetTransform().Position().x; }
    // The chips a child can take now, by index.
    std::vector<int> Playable() const {
        // Looks through the fixture's own list and not the panel's, so a chip that was taken still
        // counts while it is interactive and unmasked. The indices come out rising, which lets the
        // tests compare whole vectors.
        std::vector<int> playable;
        for (size_t i = 0; i < chips.size(); ++i)
            if (chips[i]->interactive && chips[i]->mask == engine::MaskInteraction::None)
                playable.push_back(static_cast<int>(i));
        return playable;
    }

    Bar* bar = nullptr;
    // Filled in the order of adding, so an index names the same chip however the row is scrolled
    // or thinned out.
    std::vector<Chip*> chips;
};

TEST_F(ItemsPanelTest, ARowFillsItsCellsFromTheLeftAndWhatLiesPastThemWaitsUnderTheMask) {
    EXPECT_EQ(bar->CellSize, glm::vec2(2, 2));
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(X(i), -3 + 2 * i, 1e-5f);
    // The fifth cell runs from 4 to 6, wholly past the picture's right edge at 4.
    EXPECT_NEAR(X(4), 5, 1e-5f);
    EXPECT_EQ(Playable(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(chips[5]->mask, engine::MaskInteraction::VisibleInside);
    EXPECT_EQ(chips[0]->size, glm::vec2(2, 2));
    EXPECT_EQ(chips[0]->order, 40 + Bar::ItemOrderAbovePanel);
    EXPECT_EQ(chips[0]->Owner().Parent(), bar->ItemsContainer.TryGet());
}

TEST_F(ItemsPanelTest, ScrollingMovesTheRowByWholeCellsWithinItsItems) {
    EXPECT_FALSE(bar->CanScrollBack());
    EXPECT_TRUE(bar->CanScrollOn());
    EXPECT_FALSE(bar->ScrollBy(-1, 0)) << "at its start";

    EXPECT_TRUE(bar->ScrollBy(1, 0));
    EXPECT_EQ(bar->FirstShown(), 1u);
    EXPECT_NEAR(X(0), -5, 1e-5f) << "one cell before the first";
    EXPECT_NEAR(X(1), -3, 1e-5f);
    EXPECT_NEAR(X(4), 3, 1e-5f);
    EXPECT_EQ(Playable(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FALSE(chips[0]->interactive);
    EXPECT_EQ(chips[0]->mask, engine::MaskInteraction::VisibleInside);

    // Six items less four cells make 2 the furthest first item, so asking for 10 from place 1
    // moves a single cell. The call still returns true because the row moved; it returns false
    // only once there is nowhere left to go.
    EXPECT_TRUE(bar->ScrollBy(10, 0.4f));
    EXPECT_EQ(bar->FirstShown(), 2u) << "no further than the last item in the last cell";
    EXPECT_FALSE(bar->CanScrollOn());
    Seconds(0.2f);
    // Chip 5 travels from 5 to 3 in 0.4 seconds: at 0.2 it must be between the two, at 0.45 it
    // must have arrived.
    EXPECT_LT(X(5), 4.9f) << "on its way";
    EXPECT_GT(std::abs(X(5) - 3), 0.05f) << "on its way";
    Seconds(0.25f);
    EXPECT_NEAR(X(5), 3, 1e-4f);
    EXPECT_NEAR(X(2), -3, 1e-4f);
    EXPECT_EQ(Playable(), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_FALSE(bar->ScrollBy(1, 0));

    EXPECT_TRUE(bar->ScrollBy(-10, 0));
    EXPECT_EQ(bar->FirstShown(), 0u);
    EXPECT_EQ(Playable(), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(ItemsPanelTest, TakingAnItemFreesItAndTheOthersCloseUp) {
    // The row stands at its furthest place and shows chips 2 to 5, so taking one has to pull the
    // row back a cell as well as close the gap.
    bar->ScrollBy(2, 0);
    auto& taken = *chips[3];
    bar->TakeItem(taken, 0);
    EXPECT_EQ(taken.Owner().Parent(), nullptr) << "it goes where the child carries it";
    EXPECT_EQ(taken.mask, engine::MaskInteraction::None) << "and shows whole there";
    ASSERT_EQ(bar->ItemsOnPanel.size(), 5u);
    EXPECT_EQ(bar->FirstShown(), 1u) << "five items fill the four cells from the second";
    EXPECT_NEAR(X(1), -3, 1e-5f);
    EXPECT_NEAR(X(4), 1, 1e-5f) << "closed up over the taken one's cell";
    EXPECT_NEAR(X(5), 3, 1e-5f);
    EXPECT_EQ(Playable(), (std::vector<int>{1, 2, 3, 4, 5})) << "the taken one and the four shown";

    // Chip 3 is gone already, so these four leave chip 5 alone, and it moves to the first cell.
    for (int i : {0, 1, 2, 4}) bar->TakeItem(*chips[static_cast<size_t>(i)], 0);
    EXPECT_EQ(bar->FirstShown(), 0u);
    EXPECT_FALSE(bar->IsEmpty());
    EXPECT_NEAR(X(5), -3, 1e-5f);
    bar->TakeItem(*chips[5], 0);
    EXPECT_TRUE(bar->IsEmpty());
}

// A decor bar keeps its cells: a taken item leaves its cell free, and the next item takes the first
// free cell, not the end of the row.
TEST_F(ItemsPanelTest, ABarThatKeepsItsCellsFillsTheFirstFreeCell) {
    bar->KeepCells = true;
    bar->TakeItem(*chips[1], 0);
    bar->TakeItem(*chips[3], 0);
    // Cells 1 and 3 are free now. Chip 2 stays in cell 2, at -3 + 2 * 2 = 1, and chips 4 and 5
    // stay in cells 4 and 5, past the playable ones.
    EXPECT_NEAR(X(2), 1, 1e-5f) << "nothing closed up";
    EXPECT_EQ(bar->Items(), (std::vector<Chip*>{chips[0], chips[2], chips[4], chips[5]}));
    EXPECT_EQ(Playable(), (std::vector<int>{0, 1, 2, 3})) << "the taken ones and those in playable cells";

    auto& added = Create("Added").AddComponent<Chip>();
    bar->AddItemToPanel(added, true, 0);
    EXPECT_NEAR(added.GetTransform().Position().x, -1, 1e-5f) << "the lowest free cell";
    EXPECT_EQ(added.mask, engine::MaskInteraction::None);
    // The list goes by cell and skips free ones, so the chip added last comes second.
    EXPECT_EQ(bar->Items(), (std::vector<Chip*>{chips[0], &added, chips[2], chips[4], chips[5]}));

    for (auto* chip : bar->Items()) bar->TakeItem(*chip, 0);
    EXPECT_TRUE(bar->IsEmpty());
    EXPECT_TRUE(bar->Items().empty());
}

}  // namespace
}  // namespace games::drag
