#include "cmake/build_tree.hpp"
#include "engine/content/content_pack.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/scene_render/scene_render_types.hpp"
#include "games/elements/fun/testing/fun_scene_test.hpp"
#include "games/elements/puzzle/figured_puzzle_generator.hpp"
#include "games/elements/puzzle/helper_methods.hpp"
#include "games/elements/puzzle/module.hpp"

namespace games::puzzle::testing {
namespace {

// A jigsaw piece as a game would make one: dragged by the finger, kept where it belongs when
// dropped near it, else flown back to where it lay.
class JigsawPiece final : public DraggablePuzzlePiece, public IDragListener {
public:
    static constexpr float SnapDistance = 0.3f;
    static constexpr float ReturnSpeed = 8;

    static void Fields(engine::FieldTable<JigsawPiece>& t) { t.Inherit<DraggablePuzzlePiece>(); }

    bool IsDraggable() const override { return !IsPieceInstalled; }
    void OnStartDragHandler() override { SetSortingOrder(DraggedOrder); }
    void OnDragHandler(glm::vec3 delta) override { GetTransform().SetPosition(GetTransform().Position() + delta); }
    void OnEndDragHandler() override {
        if (glm::distance(GetTransform().Position(), home) < SnapDistance) {
            GetTransform().SetPosition(home);
            InstallPiece(true);
            SetInteractive(false);
        } else {
            ReturnToStartPosition({}, ReturnSpeed);
        }
    }

    glm::vec3 home{0};

private:
    static constexpr int DraggedOrder = 50;
};

void RegisterOnce() {
    static bool done = [] {
        auto& registry = engine::TypeRegistry::Global();
        engine::RegisterSceneRenderTypes(registry);
        engine::RegisterPhysicsTypes(registry);
        RegisterTypes(registry);
        registry.Add<JigsawPiece>("JigsawPiece");
        return true;
    }();
    (void)done;
}

class JigsawTest : public fun::testing::FunSceneTest {
protected:
    static constexpr glm::ivec2 Cells{3, 3};

    void SetUp() override {
        RegisterOnce();
        FunSceneTest::SetUp();
        pack = engine::ContentPack::Open(PELLO_CONTENT_DIR);
        render->SetPictures(pack.Raw());

        // The picture at its own scale, so that the cells are square pieces of the same size.
        auto& picture = Create("Picture");
        picture.GetTransform().SetLocalPosition({-1.6f, 0, 0});
        source = &picture.AddComponent<engine::SpriteRenderer>();
        source->sprite = pack->Sprite("jigsaw_sample");
        source->style.tint = glm::vec4(1, 1, 1, 0.25f);  // the outline the pieces are put back on

        auto& templates = Create("Templates");
        templates.SetActive(false);
        auto& pieceObject = Create("Piece", &templates);
        pieceObject.AddComponent<engine::BoxCollider2D>();
        auto& pieceRenderer = pieceObject.AddComponent<engine::SpriteRenderer>();
        pieceRenderer.SetSortingOrder(10);
        auto& piece = pieceObject.AddComponent<JigsawPiece>();
        piece.MainRenderer = &pieceRenderer;
        auto& jointObject = Create("Joint", &templates);
        auto& joint = jointObject.AddComponent<engine::SpriteRenderer>();

        auto& generatorObject = Create("Jigsaw");
        auto& pool = Create("Pieces", &generatorObject);
        generator = &generatorObject.AddComponent<FiguredPuzzleGenerator>();
        generator->_puzzlePiece = &piece;
        generator->piecesPoolContainer = &pool;
        generator->_jointRendererOrigin = &joint;
        generator->_puzzleInitialScale = 1;
        for (const char* mask : {"jigsaw_tab_round", "jigsaw_tab_wide", "jigsaw_tab_small"})
            generator->_jointMasks.emplace_back(mask, engine::ShareObject(pack->Sprite(mask)));
        generator->SetRandom(engine::Random(11));
    }
    void TearDown() override {
        generator = nullptr;
        FunSceneTest::TearDown();
        pack = {};
    }

    // Press on `from`, move in a few frames to `to`, release there.
    void DragPiece(glm::vec2 from, glm::vec2 to) {
        constexpr int Moves = 6;
        Press(from);
        Step(2);
        // The touch controller's first drag event starts the drag without moving the piece.
        MoveTo(from + glm::vec2(0.01f, 0));
        Step();
        for (int i = 1; i <= Moves; ++i) {
            MoveTo(glm::mix(from, to, static_cast<float>(i) / Moves));
            Step();
        }
        Release(to);
        Step(2);
    }

    engine::Ref<engine::ContentPack> pack;
    engine::SpriteRenderer* source = nullptr;
    FiguredPuzzleGenerator* generator = nullptr;
};

TEST_F(JigsawTest, APictureIsCutIntoTabbedPiecesAndPutTogetherByTouch) {
    auto pieces = generator->Generate<JigsawPiece>(*source, Cells);
    ASSERT_EQ(pieces.size(), 9u);
    // Every inner edge has one tab: listed once under the cell that loses it, once under its neighbour.
    size_t excluded = 0, included = 0;
    for (const auto& [cell, joints] : generator->JointsToExclude()) excluded += joints.size();
    for (const auto& [cell, joints] : generator->JointsToInclude()) included += joints.size();
    EXPECT_EQ(excluded, 12u);
    EXPECT_EQ(included, 12u);

    // The pieces lie exactly over the picture, row-major from its top left.
    auto picture = RendererBounds::Of(*source);
    for (int i = 0; i < 9; ++i) {
        auto bounds = RendererBounds::Of(pieces[static_cast<size_t>(i)]->MainSprite());
        glm::vec2 expected{picture.Min().x + 0.4f + 0.8f * static_cast<float>(i % 3),
                           picture.Max().y - 0.4f - 0.8f * static_cast<float>(i / 3)};
        EXPECT_NEAR(bounds.centre.x, expected.x, 1e-3f) << i;
        EXPECT_NEAR(bounds.centre.y, expected.y, 1e-3f) << i;
    }
    Save(Frame(), "jigsaw_cut_in_place");

    // Scattered on the right, each becomes the place it flies back to.
    const glm::vec2 scattered[] = {{0.6f, 1.1f}, {1.6f, 1.2f},  {2.6f, 1.0f},  {0.7f, 0.0f}, {1.7f, -0.1f},
                                   {2.7f, 0.1f}, {0.5f, -1.1f}, {1.6f, -1.2f}, {2.6f, -1.0f}};
    for (int i = 0; i < 9; ++i) {
        auto& piece = *pieces[static_cast<size_t>(i)];
        piece.home = piece.GetTransform().Position();
        piece.GetTransform().SetPosition({scattered[(i * 4) % 9], 0});
        piece.SaveDefaultData();
    }
    auto scatteredImage = Frame();
    Save(scatteredImage, "jigsaw_scattered");

    // A drop far from its place sends a piece back to where it lay.
    auto& first = *pieces[0];
    glm::vec2 firstStart(first.StartPosition);
    DragPiece(firstStart, {0.0f, -1.5f});
    EXPECT_FALSE(first.IsPieceInstalled);
    Seconds(1);
    EXPECT_NEAR(glm::distance(glm::vec2(first.GetTransform().Position()), firstStart), 0.0f, 1e-3f);

    for (auto* piece : pieces) DragPiece(glm::vec2(piece->GetTransform().Position()), glm::vec2(piece->home));
    for (size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_TRUE(pieces[i]->IsPieceInstalled) << i;
        EXPECT_EQ(pieces[i]->GetTransform().Position(), pieces[i]->home) << i;
        EXPECT_EQ(pieces[i]->MainSprite().SortingOrder(), 10) << i;  // back at its own order
    }
    Save(Frame(), "jigsaw_assembled");

    generator->ResetState();
    Step();
    EXPECT_TRUE(generator->JointsToExclude().empty());
}

TEST_F(JigsawTest, TabsAreCutFromOnePieceAndGivenToItsNeighbour) {
    auto pieces = generator->Generate<JigsawPiece>(*source, Cells);
    for (const auto& [cell, joints] : generator->JointsToInclude()) {
        const auto& piece = *pieces[static_cast<size_t>(cell.second * Cells.x + cell.first)];
        for (const auto& joint : joints) {
            EXPECT_EQ(&joint->Owner().Parent()->RequireComponent<JigsawPiece>(), &piece);
            EXPECT_EQ(joint->SortingOrder(), piece.MainSprite().SortingOrder() - 1);
        }
    }
    // A tab's texture is the rectangle around its shape alone: each edge row and column holds some
    // of it, and it is far smaller than a cell.
    const int cellPixels = pieces.front()->MainSprite().sprite->SourceTexture()->Width();
    for (const auto& [cell, joints] : generator->JointsToInclude())
        for (const auto& joint : joints) {
            const auto& tab = joint->sprite->SourceTexture()->Pixels();
            EXPECT_LT(tab.Width() * tab.Height() * 3, cellPixels * cellPixels) << cell.first << "," << cell.second;
            auto rowUsed = [&](int y) {
                for (int x = 0; x < tab.Width(); ++x)
                    if (tab.At(x, y).a) return true;
                return false;
            };
            auto columnUsed = [&](int x) {
                for (int y = 0; y < tab.Height(); ++y)
                    if (tab.At(x, y).a) return true;
                return false;
            };
            EXPECT_TRUE(rowUsed(0) && rowUsed(tab.Height() - 1) && columnUsed(0) && columnUsed(tab.Width() - 1));
        }
    // A losing piece is transparent where its tabs were cut, and a tab is drawn just there: its
    // pivot is the losing cell's middle. Somewhere inside, away from the frame.
    for (const auto& [cell, joints] : generator->JointsToExclude()) {
        const auto& pixels = pieces[static_cast<size_t>(cell.second * Cells.x + cell.first)]
                                 ->MainSprite()
                                 .sprite->SourceTexture()
                                 ->Pixels();
        const auto& sprite = *joints.front()->sprite;
        const auto& tab = sprite.SourceTexture()->Pixels();
        glm::ivec2 corner(glm::round(glm::vec2(pixels.Size()) * 0.5f - sprite.Pivot() * glm::vec2(tab.Size())));
        int holes = 0;
        for (int y = 0; y < tab.Height(); ++y)
            for (int x = 0; x < tab.Width(); ++x) {
                glm::ivec2 at = corner + glm::ivec2(x, y);
                if (at.x < 4 || at.y < 4 || at.x >= pixels.Width() - 4 || at.y >= pixels.Height() - 4) continue;
                if (tab.At(x, y).a == 255) holes += pixels.At(at.x, at.y).a == 0;
            }
        EXPECT_GT(holes, 50) << cell.first << "," << cell.second;
    }
}

// A piece is framed by a dark rim along its outline, so that it stands out in the tray, and is
// the picture itself inside it.
TEST_F(JigsawTest, APieceIsRimmedAlongItsOutlineAndThePictureInside) {
    source->sprite = pack->Sprite("jigsaw_farm");  // opaque to its edges, as a game's pictures are
    auto pieces = generator->Generate<JigsawPiece>(*source, Cells);
    const auto picture = source->sprite->SourceTexture()->CopyPixels();
    // The top-left piece: its left edge is the picture's, with no tab on it.
    const auto& piece = pieces.front()->MainSprite().sprite->SourceTexture()->Pixels();
    const auto bounds = RendererBounds::Of(*source);
    const float cellHeight = 2 * bounds.extents.y / static_cast<float>(Cells.y);
    const glm::ivec2 origin = ProceduralPuzzleGenerator::TexelOrigin(bounds, picture.Size(),
                                                                     {bounds.Min().x, bounds.Max().y - cellHeight, 0});
    auto brightness = [](glm::u8vec4 colour) { return int(colour.r) + int(colour.g) + int(colour.b); };
    const int middle = piece.Height() / 2, rim = generator->puzzlesBorder + 1;
    EXPECT_LT(brightness(piece.At(rim, middle)), brightness(picture.At(origin.x + rim, origin.y + middle)) - 30);
    const glm::ivec2 inside = piece.Size() / 2;
    EXPECT_EQ(piece.At(inside.x, inside.y), picture.At(origin.x + inside.x, origin.y + inside.y));
}

TEST_F(JigsawTest, AGenerationOverFramesCutsAsAtOnceAndAResetGivesItUp) {
    auto sameSeed = [&] { generator->SetRandom(engine::Random(11)); };
    sameSeed();
    auto now = generator->Generate<JigsawPiece>(*source, Cells);
    std::vector<engine::Image> expected;
    for (auto* piece : now) expected.push_back(piece->MainSprite().sprite->SourceTexture()->CopyPixels());
    generator->ResetState();
    Step();

    sameSeed();
    auto task = generator->GenerateAsync<JigsawPiece>(engine::Handle<engine::SpriteRenderer>(source), Cells);
    for (int frame = 0; frame < 600 && !task.IsDone(); ++frame) Step();
    ASSERT_TRUE(task.IsDone());
    auto later = task.Result();
    ASSERT_EQ(later.size(), expected.size());
    for (size_t i = 0; i < later.size(); ++i) {
        auto pixels = later[i]->MainSprite().sprite->SourceTexture()->CopyPixels();
        EXPECT_TRUE(std::equal(pixels.Bytes().begin(), pixels.Bytes().end(), expected[i].Bytes().begin(),
                               expected[i].Bytes().end()))
            << i;
    }
    EXPECT_EQ(generator->GetTransform().LocalScale(), glm::vec3(1));  // the initial scale of this test
    generator->ResetState();
    Step();

    // A reset while it works (a large picture takes a few frames: its pixels a step a frame, then
    // its textures a few a frame), at any frame of it: the generation ends as cancelled and leaves
    // no piece or tab behind.
    source->sprite = pack->Sprite("jigsaw_farm");
    auto livePieces = [&] { return generator->piecesPoolContainer->GetComponentsInChildren<JigsawPiece>().size(); };
    int frames = 0;
    {
        auto whole = generator->GenerateAsync<JigsawPiece>(engine::Handle<engine::SpriteRenderer>(source), Cells);
        for (; frames < 600 && !whole.IsDone(); ++frames) Step();
        ASSERT_TRUE(whole.IsDone());
        generator->ResetState();
        Step();
    }
    // The pieces made whole are their holder's to let go, as the cut at once's are.
    size_t piecesBefore = livePieces();
    ASSERT_GT(frames, 3) << "its pixels and textures over a few frames";
    for (int resetAt = 0; resetAt < frames; ++resetAt) {
        auto given = generator->GenerateAsync<JigsawPiece>(engine::Handle<engine::SpriteRenderer>(source), Cells);
        for (int frame = 0; frame < resetAt; ++frame) Step();
        generator->ResetState();
        for (int frame = 0; frame < 600 && !given.IsDone(); ++frame) Step();
        ASSERT_TRUE(given.IsDone()) << resetAt;
        EXPECT_EQ(given.Status(), engine::TaskStatus::Cancelled) << resetAt;
        EXPECT_TRUE(generator->JointsToExclude().empty()) << resetAt;
        EXPECT_TRUE(generator->JointsToInclude().empty()) << resetAt;
        Step();
        EXPECT_EQ(livePieces(), piecesBefore) << resetAt;
    }
}

// A picture hidden while it is cut, as a level's is, is read as it lies decoded for its first draw,
// and sent to the GPU once its pixels are cut, before the first texture of a tab or a piece is made:
// its decoded pixels never stand beside the pieces' textures. The pieces are those cut from a copy.
TEST_F(JigsawTest, AHiddenPictureIsCutAsDecodedAndSentAheadBeforeAnyPieceTextureIsMade) {
    auto piecesOf = [](const std::vector<engine::Handle<JigsawPiece>>& pieces) {
        std::vector<engine::Image> pixels;
        for (const auto& piece : pieces) pixels.push_back(piece->MainSprite().sprite->SourceTexture()->CopyPixels());
        return pixels;
    };
    auto generate = [&](bool waiting) {
        generator->SetRandom(engine::Random(11));
        auto task = generator->GenerateAsync<JigsawPiece>(engine::Handle<engine::SpriteRenderer>(source), Cells);
        for (int frame = 0; frame < 600 && !task.IsDone(); ++frame) {
            const bool made = !generator->JointsToExclude().empty();
            const auto& texture = *source->sprite->SourceTexture();
            if (waiting && made)
                EXPECT_TRUE(!texture.PixelsInPlace() && texture.GpuBytes() > 0) << "made before it was sent";
            Step();
        }
        EXPECT_TRUE(task.IsDone());
        return task.Result();
    };
    source->SetEnabled(false);
    source->sprite = pack->Sprite("jigsaw_farm");
    ASSERT_NE(source->sprite->SourceTexture()->PixelsInPlace(), nullptr) << "decoded, waiting for its first draw";
    ASSERT_EQ(source->sprite->SourceTexture()->GpuBytes(), 0);
    const auto inPlace = piecesOf(generate(true));
    generator->ResetState();
    Step();

    // Sent, it keeps no pixels to read in place: the next cut reads a copy.
    ASSERT_EQ(source->sprite->SourceTexture()->PixelsInPlace(), nullptr);
    const auto copied = piecesOf(generate(false));
    ASSERT_EQ(copied.size(), inPlace.size());
    for (size_t i = 0; i < copied.size(); ++i)
        EXPECT_TRUE(std::equal(copied[i].Bytes().begin(), copied[i].Bytes().end(), inPlace[i].Bytes().begin(),
                               inPlace[i].Bytes().end()))
            << i;
    generator->ResetState();
    Step();
}

TEST_F(JigsawTest, TextureToolsTurnQuarterTurnsScaleAndConvertToGrids) {
    engine::Image image(8, 8);
    image.Set(6, 4, glm::u8vec4(255));
    auto texture = engine::Texture::FromImage(image);
    auto up = HelperMethods::RotateTexture(*texture, 90);
    auto left = HelperMethods::RotateTexture(*texture, 180);
    auto same = HelperMethods::RotateTexture(*texture, 0);
    auto find = [](const engine::Texture& t) {
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if (t.Pixels().At(x, y).a == 255) return glm::ivec2(x, y);
        return glm::ivec2(-1);
    };
    EXPECT_EQ(find(*same), glm::ivec2(6, 4));
    EXPECT_GE(find(*up).y, 6);
    EXPECT_LE(find(*left).x, 1);

    // Turning the opaque pixels alone gives the opaque rectangle of the whole turned picture, also
    // where the picture's edge cuts some off; in pictures of odd and even sides.
    for (glm::ivec2 size : {glm::ivec2(8, 8), glm::ivec2(7, 6), glm::ivec2(5, 9)}) {
        engine::Image shape(size.x, size.y);
        shape.Set(size.x - 1, size.y / 2, glm::u8vec4(200));  // touching the right edge
        shape.Set(size.x - 2, size.y / 2, glm::u8vec4(255));
        shape.Set(size.x / 2, 1, glm::u8vec4(90));
        for (float angle : {0.0f, 90.0f, 180.0f, 270.0f}) {
            auto whole = HelperMethods::RotateImage(shape, angle);
            auto expectedBounds = HelperMethods::OpaqueBounds(whole);
            engine::PixelRect bounds;
            auto turned = HelperMethods::RotateOpaque(shape, angle, bounds);
            ASSERT_EQ(bounds, expectedBounds) << size.x << "x" << size.y << " " << angle;
            auto expected = HelperMethods::Crop(whole, expectedBounds);
            EXPECT_TRUE(std::equal(turned.Bytes().begin(), turned.Bytes().end(), expected.Bytes().begin(),
                                   expected.Bytes().end()))
                << size.x << "x" << size.y << " " << angle;
        }
    }
    engine::PixelRect none{1, 1, 1, 1};
    EXPECT_EQ(HelperMethods::RotateOpaque(engine::Image(4, 4), 90, none).Width(), 0);
    EXPECT_TRUE(none.IsEmpty());

    auto scaled = HelperMethods::ScaleTexture(*texture, 16, 4);
    EXPECT_EQ(scaled->Size(), glm::ivec2(16, 4));
    auto grid = HelperMethods::Texture2DToColorArr(*texture);
    EXPECT_EQ(grid.size(), 8u);
    EXPECT_EQ(grid[6][4], glm::u8vec4(255));
    EXPECT_EQ(HelperMethods::ColorArrToTexture2D(grid)->Pixels().At(6, 4), glm::u8vec4(255));
    EXPECT_THROW(HelperMethods::ColorArrToTexture2D({}), std::invalid_argument);
}

}  // namespace
}  // namespace games::puzzle::testing
