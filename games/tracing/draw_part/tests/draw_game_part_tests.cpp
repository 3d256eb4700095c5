// The colouring part: what a disc uncovers and counts, the finish at nine tenths (raised once), the
// idle completion, Reset, the drawing along a path, and the storage's decks per scenery.

#include "engine/physics/collider.hpp"
#include "games/tracing/draw_part/draw_game_part.hpp"
#include "games/tracing/engine/tests/tracing_test_world.hpp"

#include <set>

namespace games::tracing::testing {
namespace {

// 40 x 30 pixels: the left half opaque red, the right half clear but for a faint column.
engine::AssetRef<engine::Sprite> HalfPicture(const std::string& name) {
    // Gives 20 * 30 = 600 pixels that count. The column at x = 30 has an alpha of only 12, to show
    // that faint pixels are drawn but not counted.
    engine::Image pixels(40, 30);
    pixels.Fill({0, 0, 20, 30}, glm::u8vec4(255, 0, 0, 255));
    pixels.Fill({30, 0, 1, 30}, glm::u8vec4(12, 0, 0, 12));
    auto texture = engine::Texture::FromImage(std::move(pixels), {.mipmaps = false});
    auto sprite = engine::Sprite::Whole(texture, {0.5f, 0.5f}, 100);
    // The deleter frees nothing; its captured Ref keeps the sprite alive for as long as the shared
    // pointer exists.
    return {name, std::shared_ptr<const engine::Sprite>(sprite.Raw(), [sprite](const engine::Sprite*) {})};
}

// Builds a part with three meadow pictures and counts its events, so a test can check how often
// each was raised.
class DrawGamePartTest : public TracingTestWorld {
protected:
    void SetUp() override {
        TracingTestWorld::SetUp();
        storage = std::make_shared<DrawingDataStorage>();
        for (const char* name : {"one", "two", "three"})
            storage->_drawingsData.push_back({EnvironmentType::Meadow, HalfPicture(name), HalfPicture(name), name});
        auto& image = scene->CreateObject("Image");
        // Matches the picture: 40 x 30 pixels at 100 pixels per unit.
        image.AddComponent<engine::BoxCollider2D>().SetSize({0.4f, 0.3f});
        auto& background = scene->CreateObject("Background");
        part = &scene->CreateObject("Part").AddComponent<DrawGamePart>();
        part->_drawingDataStorage = engine::AssetRef<DrawingDataStorage>("drawings", storage);
        part->_imageSpriteRenderer = &image.AddComponent<engine::SpriteRenderer>();
        part->_backgroundSpriteRenderer = &background.AddComponent<engine::SpriteRenderer>();
        part->_brushSize = 3;
        part->Construct(input, {}, {});
        part->DrawingFinished().Add([this] { ++finished; });
        part->DrawingStarted().Add([this] { ++started; });
    }

    void Set() {
        part->SetLevelData(EnvironmentType::Meadow);
        // Longer than the one second of GrowTime, during which input is locked.
        RunFor(1.1f);  // grown in, input free
    }
    // The world point of a texture pixel.
    static glm::vec2 World(int x, int y) { return {(x - 20) / 100.0f, (y - 15) / 100.0f}; }

    std::shared_ptr<DrawingDataStorage> storage;
    engine::Handle<DrawGamePart> part;
    int finished = 0;
    int started = 0;
};

TEST_F(DrawGamePartTest, ADiscCountsEachVisiblePixelOnceAndStaysInsideThePicture) {
    Set();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(part->TotalTemplatePixels(), 20 * 30);
    // The world origin is the middle of the 40 x 30 picture, as the pivot is centred.
    EXPECT_EQ(part->ToPixel(0, 0), glm::ivec2(20, 15));
    // Over the clear half, the faint column included: shown, counted nothing.
    part->DrawCircle(30, 15, 3);
    EXPECT_EQ(part->DrawnPixels(), 0);
    EXPECT_EQ(part->ImageTexture()->Pixels().At(30, 15), glm::u8vec4(12, 0, 0, 12));
    // A disc of radius 3 holds 29 pixels; twice is still 29.
    part->DrawCircle(10, 15, 3);
    part->DrawCircle(10, 15, 3);
    EXPECT_EQ(part->DrawnPixels(), 29);
    // Three rows up is exactly on the rim, 0 + 9 = 9, and belongs to the disc; one column further,
    // 1 + 9 = 10 lies outside.
    EXPECT_EQ(part->ImageTexture()->Pixels().At(10, 18).a, 255);
    EXPECT_EQ(part->ImageTexture()->Pixels().At(11, 18).a, 0);
    // At the corner only the quarter inside: 1 + 3 + 3 + 2 x 2 + ... pixels with dx, dy >= 0.
    part->DrawCircle(0, 0, 3);
    // By column from dx = 0 to 3 the quarter holds 4 + 3 + 3 + 1 = 11 pixels, none of them shared
    // with the earlier disc.
    EXPECT_EQ(part->DrawnPixels(), 29 + 11);
}

TEST_F(DrawGamePartTest, NineTenthsFinishOnceWithTheWholePictureAndLockTheInput) {
    Set();
    // Discs of radius 1 on every second pixel miss those with both coordinates odd, so they reach
    // 450 of 600, short of the 540 that make nine tenths.
    for (int y = 0; y < 30 && part->DrawnPixels() < 540; y += 2)
        for (int x = 0; x < 20; x += 2) part->DrawCircle(x, y, 1);
    EXPECT_EQ(finished, 0);
    for (int y = 0; y < 30; y += 3)
        for (int x = 1; x < 20; x += 3) part->DrawAtInputPosition(World(x, y).x, World(x, y).y);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(part->IsFinished());
    EXPECT_TRUE(input->IsLock());
    // Both coordinates are odd, so the first round of discs left this corner out; the finished
    // picture shows it.
    EXPECT_EQ(part->ImageTexture()->Pixels().At(19, 29), glm::u8vec4(255, 0, 0, 255));
    // More drawing, and the idle wait's time, raise nothing more.
    part->DrawAtInputPosition(0, 0);
    // Longer than the ten idle seconds, so a countdown left running would show up as a second
    // finish.
    RunFor(11);
    EXPECT_EQ(finished, 1);
}

TEST_F(DrawGamePartTest, TenSecondsWithoutDrawingCompleteThePicture) {
    struct Case {
        const char* name;
        bool touch;
    };
    for (auto c : {Case{"nothing drawn", false}, Case{"touched once", true}}) {
        SCOPED_TRACE(c.name);
        // Both cases share one part, so the counter and the picture start afresh each time.
        finished = 0;
        part->Reset();
        Set();
        if (c.touch) {
            Down(World(10, 15));
            Hold(World(11, 15));
            Up(World(11, 15));
        }
        EXPECT_EQ(part->UserDrawnAnything(), c.touch);
        // The wait starts at set-up, or anew when the finger is lifted.
        RunFor(c.touch ? 9 : 7.8f);
        EXPECT_EQ(finished, 0);
        RunFor(1.2f);
        EXPECT_EQ(finished, 1);
        // Completion by idleness does not set the flag; only the child's own touch does.
        EXPECT_EQ(part->UserDrawnAnything(), c.touch);
    }
}

TEST_F(DrawGamePartTest, ResetHidesThePictureStopsTheWaitAndLetsTouchesGo) {
    Set();
    part->Reset();
    EXPECT_FALSE(part->UserDrawnAnything());
    EXPECT_FALSE(input->IsLock());
    EXPECT_FALSE(part->_imageSpriteRenderer->Enabled());
    Down(World(10, 15));
    Hold(World(11, 15));
    Up(World(11, 15));
    // The strokes after Reset land where the picture was, yet must uncover nothing.
    EXPECT_EQ(part->DrawnPixels(), 0);
    RunFor(11);
    EXPECT_EQ(finished, 0);
}

TEST_F(DrawGamePartTest, APathUncoversItsSegmentsAndAPathOfNoLengthDrawsItsPoint) {
    Set();
    // Goes up the column x = 2, then along the row y = 25, so the points checked below include
    // both ends, the corner and a point within each segment.
    auto path = part->MoveAlongPathAsync({{World(2, 5), 0}, {World(2, 25), 0}, {World(18, 25), 0}}, 0.5f);
    RunFor(0.7f);
    EXPECT_TRUE(path.IsDone());
    for (glm::ivec2 p :
         {glm::ivec2(2, 5), glm::ivec2(2, 15), glm::ivec2(2, 25), glm::ivec2(10, 25), glm::ivec2(18, 25)})
        EXPECT_EQ(part->ImageTexture()->Pixels().At(p.x, p.y).a, 255) << p.x << " " << p.y;
    // Eight columns from the first segment and fifteen rows from the second, out of the brush's
    // reach.
    EXPECT_EQ(part->ImageTexture()->Pixels().At(10, 10).a, 0);
    // Two equal points make a path of length zero: it must end at once, not after the given
    // second, and still draw its point.
    auto still = part->MoveAlongPathAsync({{World(10, 10), 0}, {World(10, 10), 0}}, 1);
    RunFor(0.1f);
    EXPECT_TRUE(still.IsDone());
    EXPECT_EQ(part->ImageTexture()->Pixels().At(10, 10).a, 255);
}

TEST_F(DrawGamePartTest, EachSceneryDealsItsPicturesOnceBeforeRepeatsAndOneWithoutPicturesHasNone) {
    std::set<const DrawingData*> dealt;
    for (int i = 0; i < 3; ++i) dealt.insert(storage->GetDrawingData(EnvironmentType::Meadow));
    EXPECT_EQ(dealt.size(), 3u);
    // The fourth request starts a new round, so it must return one of the three pictures already
    // dealt.
    EXPECT_TRUE(dealt.contains(storage->GetDrawingData(EnvironmentType::Meadow)));
    // A scenery without pictures gives null from the storage, which SetLevelData turns into an
    // exception.
    EXPECT_EQ(storage->GetDrawingData(EnvironmentType::Space), nullptr);
    EXPECT_THROW(part->SetLevelData(EnvironmentType::Space), std::runtime_error);
}

}  // namespace
}  // namespace games::tracing::testing
