/*
 * Steps simulated frames over a small hand-built panel to check its cell layout, the masking and
 * moving up of pieces, the slide in and its reading from a scene text. The fixture builds the
 * panel anew for each test with simple measures, so expected places can be worked out by hand. The
 * tests lay the cells with InitializePanelItems before adding pieces, and a removal moves nothing
 * until UpdateItemsOnPanel is called. Timed runs go a little past a tween's end, so callbacks are
 * not checked on the very frame it finishes.
 */
#include "engine/data/object_document.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/scene_render/scene_render_types.hpp"
#include "engine/tween/testing/tween_scene_test.hpp"
#include "games/elements/puzzle/module.hpp"
#include "games/elements/puzzle/pieces_panel.hpp"

#include <algorithm>

namespace games::puzzle::testing {
namespace {

using engine::MaskInteraction;

// A panel whose picture is 4 wide and 10.4 high around (10, 0), with a content area of 3 by 9 and a
// gap of 0.6 between cells: cells of 2.6, their centres 1.3, 4.5, 7.7 and 10.9 below the top.
class ItemsPanelTest : public engine::testing::TweenSceneTest {
protected:
    static constexpr float Step = 1.0f / 60;
    // The picture's top edge, half of 10.4, less the top offset of 0.8: 4.4. Cell centres are
    // measured down from here.
    static constexpr float ContentTop = 5.2f - 0.8f;

    void SetUp() override {
        TweenSceneTest::SetUp();
        auto& object = Create("Panel");
        object.GetTransform().SetPosition({10, 0, 0});
        auto& picture = object.AddComponent<engine::SpriteRenderer>();
        // With no sprite set, this size gives the picture's extent: x from 8 to 12 and y from -5.2
        // to 5.2, which the offsets below cut into.
        picture.style.size = glm::vec2(4, 10.4f);
        picture.SetSortingLayer(2);
        picture.SetSortingOrder(10);
        panel = &object.AddComponent<PiecesPanel>();
        panel->PanelRenderer = &picture;
        panel->ItemsContainer = &scenes->ActiveScene().CreateObject("Pieces", &object);
        panel->ItemsGap = 0.6f;
        panel->TopContentOffset = 0.8f;
        panel->BottomContentOffset = 0.6f;
        panel->LeftContentOffset = 0.2f;
        panel->RightContentOffset = 0.8f;
        hidden = &Create("Hidden");
        // Four units right of the shown point; this distance and the default speed of 5 set how
        // long the slide takes.
        hidden->GetTransform().SetPosition({14, 0, 0});
        shown = &Create("Shown");
        shown->GetTransform().SetPosition({10, 0, 0});
        panel->PanelHiddenPoint = hidden;
        panel->PanelShownPoint = shown;
    }

    DraggablePuzzlePiece& MakePiece() {
        auto& object = Create("Piece");
        object.AddComponent<engine::BoxCollider2D>();
        auto& renderer = object.AddComponent<engine::SpriteRenderer>();
        renderer.style.size = glm::vec2(1);
        auto& piece = object.AddComponent<DraggablePuzzlePiece>();
        piece.MainRenderer = &renderer;
        // Off from the start, so that a piece found interactive later was made so by the panel.
        piece.SetInteractive(false);
        return piece;
    }
    // Four pieces on a panel initialised for four, laid at their cells at once.
    std::vector<DraggablePuzzlePiece*> FillPanel() {
        panel->InitializePanelItems(4);
        std::vector<DraggablePuzzlePiece*> pieces;
        for (int i = 0; i < 4; ++i) {
            pieces.push_back(&MakePiece());
            // A duration of 0 puts the piece at its cell within the call, so places can be
            // compared before any frame runs.
            panel->AddItemToPanel(*pieces.back(), true, 0);
        }
        return pieces;
    }
    static glm::vec3 At(const DraggablePuzzlePiece& piece) { return piece.GetTransform().Position(); }
    glm::vec3 Anchor(size_t index) const { return panel->ItemsAnchors.at(index)->GetTransform().Position(); }

    PiecesPanel* panel = nullptr;
    engine::SceneObject* hidden = nullptr;
    engine::SceneObject* shown = nullptr;
};

TEST_F(ItemsPanelTest, TheContentAreaHoldsThePlayableCellsAndTheOtherAnchorsLieBelowIt) {
    EXPECT_EQ(panel->MaxItemsOnPanel, 3);
    EXPECT_EQ(panel->PanelSpeed, 5);
    panel->InitializePanelItems(4);
    // Left edge 8 plus 0.2, and bottom edge -5.2 plus 0.6. The width is 4 - 0.2 - 0.8 and the
    // height 10.4 - 0.8 - 0.6.
    EXPECT_NEAR(panel->ContentRect.X, 8.2f, 1e-5f);
    EXPECT_NEAR(panel->ContentRect.Y, -4.6f, 1e-5f);
    EXPECT_NEAR(panel->ContentRect.Width, 3, 1e-5f);
    EXPECT_NEAR(panel->ContentRect.Height, 9, 1e-5f);
    EXPECT_NEAR(panel->CellSize.x, 3, 1e-5f);
    // Three cells share the height less two gaps: (9 - 2 * 0.6) / 3 = 2.6. The divisor is
    // MaxItemsOnPanel, not the four anchors asked for.
    EXPECT_NEAR(panel->CellSize.y, 2.6f, 1e-5f);
    ASSERT_EQ(panel->ItemsAnchors.size(), 4u);
    // Each centre is a cell and a gap, 3.2, below the one before; the fourth lies past the
    // content's height of 9.
    const float below[] = {1.3f, 4.5f, 7.7f, 10.9f};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(panel->ItemsAnchors[i]->Name(), "Cell_" + std::to_string(i));
        EXPECT_EQ(panel->ItemsAnchors[i]->Parent(), &panel->Owner());
        EXPECT_NEAR(Anchor(i).x, 9.7f, 1e-5f);
        EXPECT_NEAR(ContentTop - Anchor(i).y, below[i], 1e-4f);
    }
    // A new level's initialisation lays new cells in place of the old.
    auto first = panel->ItemsAnchors[0];
    panel->InitializePanelItems(2);
    EXPECT_EQ(panel->ItemsAnchors.size(), 2u);
    // The old anchor is only queued for destruction, so it can still be asked here, before a frame
    // runs.
    EXPECT_TRUE(first->IsDestroyQueued());
    EXPECT_TRUE(panel->ItemsOnPanel.empty());
}

TEST_F(ItemsPanelTest, APieceBelowThePlayableCellsWaitsUnderTheMaskUntilItMovesUp) {
    auto pieces = FillPanel();
    EXPECT_FALSE(panel->IsEmpty());
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        auto& piece = *pieces[i];
        EXPECT_EQ(piece.Owner().Parent(), panel->ItemsContainer.TryGet());
        EXPECT_EQ(At(piece), Anchor(i));
        // The piece of one unit square is scaled to fit its 3 by 2.6 cell, so the height is what
        // limits it.
        EXPECT_NEAR(piece.Size().y, 2.6f, 1e-5f);
        EXPECT_EQ(piece.MainSprite().SortingLayer(), 2);
        // Five above the panel picture's order of 10 on the same layer, so pieces draw over the
        // panel.
        EXPECT_EQ(piece.MainSprite().SortingOrder(), 15);
        EXPECT_EQ(piece.MainSprite().GetMaskInteraction(),
                  i < 3 ? MaskInteraction::None : MaskInteraction::VisibleInside);
        EXPECT_EQ(piece.Interactive(), i < 3);
    }
    // The top piece is taken to the board: the rest keep their places until the update.
    panel->RemoveItemFromPanel(*pieces[0], true);
    EXPECT_EQ(pieces[0]->Owner().Parent(), nullptr);
    EXPECT_FALSE(panel->IsEmpty());
    EXPECT_EQ(At(*pieces[3]), Anchor(3));
    int done = 0;
    panel->UpdateItemsOnPanel(0.5f, [&] { ++done; });
    RunFor(0.25f, Step);
    EXPECT_EQ(done, 0);
    // Halfway through the move the waiting piece still takes no input. The next run ends at 0.55
    // seconds, past the move's 0.5.
    EXPECT_FALSE(pieces[3]->Interactive());
    RunFor(0.3f, Step);
    EXPECT_EQ(done, 1);
    for (size_t i = 1; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Each piece left has moved up one cell, which brings the fourth into the last playable
        // one, where it needs no mask.
        EXPECT_NEAR(glm::distance(At(*pieces[i]), Anchor(i - 1)), 0, 1e-4f);
        EXPECT_EQ(pieces[i]->MainSprite().GetMaskInteraction(), MaskInteraction::None);
        EXPECT_TRUE(pieces[i]->Interactive());
        EXPECT_EQ(pieces[i]->StartPosition, At(*pieces[i])) << "a dropped piece flies back to its cell";
    }
}

TEST_F(ItemsPanelTest, WithFewerPiecesThanPlayableCellsAnUpdateOverTimeMovesNothing) {
    auto pieces = FillPanel();
    panel->RemoveItemFromPanel(*pieces[0], false);
    panel->RemoveItemFromPanel(*pieces[1], false);
    int done = 0;
    panel->UpdateItemsOnPanel(0.5f, [&] { ++done; });
    // Two pieces are left for three playable cells, so the callback comes within the call, with no
    // frame run.
    EXPECT_EQ(done, 1);
    RunFor(0.6f, Step);
    EXPECT_EQ(At(*pieces[2]), Anchor(2));
    EXPECT_EQ(At(*pieces[3]), Anchor(3));
    EXPECT_FALSE(pieces[3]->Interactive()) << "nothing was prepared";
    // At once, they move and are prepared.
    panel->UpdateItemsOnPanel(0);
    // Second of the two pieces left, so it skips from cell 3 to cell 1.
    EXPECT_EQ(At(*pieces[3]), Anchor(1));
    EXPECT_TRUE(pieces[3]->Interactive());
    panel->RemoveItemFromPanel(*pieces[2], false);
    panel->RemoveItemFromPanel(*pieces[3], false);
    EXPECT_TRUE(panel->IsEmpty());
}

TEST_F(ItemsPanelTest, ThePanelSlidesInAtItsSpeedOvershootingAndIsReadyToPlayWhenShown) {
    auto pieces = FillPanel();
    // Filling the panel made the first three interactive. They are switched off again so that the
    // checks after the slide show what its end switches on.
    for (auto* piece : pieces) piece->SetInteractive(false);
    // Away from both points, so the next check can only pass if the call itself puts the panel at
    // the hidden point.
    panel->GetTransform().SetPosition({0, 0, 0});
    int shownCalls = 0;
    panel->SetPanelVisible(true, [&] { ++shownCalls; });
    EXPECT_EQ(panel->GetTransform().Position(), hidden->GetTransform().Position()) << "it starts from hidden";
    // 4 units at 5 a second: 0.8 s, passing the shown point on the way.
    float leftmost = 14;
    for (int frame = 0; frame < 52; ++frame) {
        RunFor(Step, Step);
        leftmost = std::min(leftmost, panel->GetTransform().Position().x);
        // 45 steps have run here, 0.75 seconds, short of the 48 that the slide takes; the loop's
        // 52 leave a few to spare.
        if (frame == 44) EXPECT_EQ(shownCalls, 0);
    }
    // Coming from 14, the panel must pass the shown point at 10 by more than 0.1 before it settles
    // back.
    EXPECT_LT(leftmost, 10 - 0.1f);
    EXPECT_EQ(shownCalls, 1);
    EXPECT_NEAR(panel->GetTransform().Position().x, 10, 1e-4f);
    EXPECT_TRUE(pieces[0]->Interactive());
    EXPECT_FALSE(pieces[3]->Interactive());

    // Hidden again before a new slide in completes the first one.
    int hiddenCalls = 0;
    panel->SetPanelVisible(false, [&] { ++hiddenCalls; });
    panel->SetPanelVisible(true);
    // No frame has run since the hide was asked for, so its callback comes from the second call
    // cutting it short.
    EXPECT_EQ(hiddenCalls, 1);
    RunFor(0.9f, Step);
    EXPECT_NEAR(panel->GetTransform().Position().x, 10, 1e-4f);
}

// A scene authors the panel by name, with its picture, container and points.
TEST_F(ItemsPanelTest, AScenesPanelIsReadWithItsPartsAndKeepsTheDefaultsItLeavesOut) {
    engine::TypeRegistry registry;
    engine::RegisterSceneRenderTypes(registry);
    // Both registrations are needed, since the text names a SpriteRenderer as well as a
    // PiecesPanel.
    RegisterTypes(registry);
    engine::SceneDocumentOptions options;
    options.registry = &registry;
    auto roots = engine::LoadSceneDocument(scenes->ActiveScene(), engine::ObjectDocument::ParseYaml(R"(
- name: Side
  SpriteRenderer: { style: { size: [3, 8] } }
  PiecesPanel:
    panelRenderer: /Side
    itemsContainer: /Side/Pieces
    itemsGap: 0.4
    topContentOffset: 0.5
    panelHiddenPoint: /Hidden
    panelShownPoint: /Side
  children:
    - { name: Pieces }
- { name: Hidden, position: [6, 0] }
)"),
                                           nullptr, options);
    auto* read = roots.at(0)->GetComponent<PiecesPanel>();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->ItemsContainer->Name(), "Pieces");
    // The panel names this root before the text declares it, so a path may point to a later
    // object.
    EXPECT_EQ(read->PanelHiddenPoint.TryGet(), roots.at(1));
    EXPECT_EQ(read->MaxItemsOnPanel, 3);
    EXPECT_EQ(read->PanelSpeed, 5);
    read->InitializePanelItems(3);
    // The bottom offset is left out and counts as zero: 8 less the top offset and two gaps is 6.7,
    // a third of it for each cell.
    EXPECT_NEAR(read->CellSize.y, (8 - 0.5f - 0.4f * 2) / 3, 1e-5f);
}

}  // namespace
}  // namespace games::puzzle::testing
