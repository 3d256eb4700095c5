// The items panel drawn with the pack's art at the app's size: sliding in with its pieces, one
// dragged off to the board and the next moving up out of the panel's mask.
#include "engine/physics/collider.hpp"
#include "engine/scene_render/sprite_mask.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "games/elements/puzzle/pieces_panel.hpp"
#include "games/elements/testing/gallery_scene_test.hpp"

namespace games::puzzle {
namespace {

class ItemsPanelGalleryTest : public games::testing::GallerySceneTest {};

TEST_F(ItemsPanelGalleryTest, ThePanelSlidesInAndThePiecesMoveUpWhenOneIsDraggedOff) {
    Picture("room", {0, 0}, 7.2f, -100).style.size = glm::vec2(12.8f, 7.2f);
    Picture("jigsaw_farm", {-1.6f, 0}, 5.6f, -50).style.tint = glm::vec4(1, 1, 1, 0.35f);  // the board

    // A panel of 2.6 by 7 on the right edge, its content inset by 0.25: three cells of 2.1 by 2.0.
    auto& object = Create("Panel");
    auto& picture = object.AddComponent<engine::SpriteRenderer>();
    picture.sprite = pack->Sprite("panel");
    picture.style.mode = engine::SpriteDrawMode::Sliced;
    picture.style.size = glm::vec2(2.6f, 7);
    picture.SetSortingOrder(10);
    auto& mask = Create("Mask", &object).AddComponent<engine::SpriteMask>();
    mask.sprite = pack->Sprite("panel");
    mask.size = glm::vec2(2.6f, 7);
    auto& panel = object.AddComponent<PiecesPanel>();
    panel.PanelRenderer = &picture;
    panel.ItemsContainer = &Create("Pieces", &object);
    panel.ItemsGap = 0.25f;
    panel.TopContentOffset = panel.BottomContentOffset = 0.25f;
    panel.LeftContentOffset = panel.RightContentOffset = 0.25f;
    panel.PanelSpeed = 6;
    auto& hidden = Create("Hidden");
    hidden.GetTransform().SetPosition({8, 0, 0});
    auto& shown = Create("Shown");
    shown.GetTransform().SetPosition({4.9f, 0, 0});
    panel.PanelHiddenPoint = &hidden;
    panel.PanelShownPoint = &shown;
    object.GetTransform().SetPosition({8, 0, 0});

    std::vector<DraggablePuzzlePiece*> pieces;
    for (const char* animal : {"noto:cow", "noto:pig", "noto:horse", "noto:duck", "noto:ewe"}) {
        auto& pieceObject = Create(animal);
        pieceObject.AddComponent<engine::BoxCollider2D>();
        auto& renderer = pieceObject.AddComponent<engine::SpriteRenderer>();
        renderer.sprite = pack->Sprite(animal);
        auto& piece = pieceObject.AddComponent<DraggablePuzzlePiece>();
        piece.MainRenderer = &renderer;
        pieces.push_back(&piece);
    }
    panel.InitializePanelItems(int(pieces.size()));
    for (auto* piece : pieces) panel.AddItemToPanel(*piece, true, 0);

    int shownCount = 0;
    panel.SetPanelVisible(true, [&] { ++shownCount; });
    engine::Image sliding = Shot("gallery_panel_sliding", 0.05f);
    EXPECT_EQ(shownCount, 0);
    engine::Image rest = Shot("gallery_panel_shown", 0.75f);
    EXPECT_EQ(shownCount, 1);
    EXPECT_NEAR(object.GetTransform().Position().x, 4.9f, 1e-3f);
    EXPECT_FALSE(engine::testing::PixelNear(sliding, 1030, 100, rest.At(1030, 100), 24)) << "still on its way";
    for (size_t i = 0; i < pieces.size(); ++i) EXPECT_EQ(pieces[i]->Interactive(), i < 3) << i;

    // The top piece is taken to the board; the others move up over half a second.
    pieces[0]->GetTransform().SetPosition({-2.5f, 1, 0});
    panel.RemoveItemFromPanel(*pieces[0], true);
    int moved = 0;
    panel.UpdateItemsOnPanel(0.5f, [&] { ++moved; });
    Shot("gallery_panel_moving_up", 0.25f);
    engine::Image after = Shot("gallery_panel_moved_up", 0.5f);
    EXPECT_EQ(moved, 1);
    for (size_t i = 1; i < pieces.size(); ++i) EXPECT_EQ(pieces[i]->Interactive(), i < 4) << i;
    // The fourth piece now shows in the lowest cell; the fifth still waits under the mask.
    glm::vec3 lowest = panel.ItemsAnchors[2]->GetTransform().Position();
    EXPECT_NEAR(glm::distance(pieces[3]->GetTransform().Position(), lowest), 0, 1e-3f);
    EXPECT_FALSE(engine::testing::PixelNear(after, 1130, 130, rest.At(1130, 130), 24));
}

}  // namespace
}  // namespace games::puzzle
