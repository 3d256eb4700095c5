// The colouring picture shared by the games that colour: when a picture counts as complete, where
// a hint points, and which dabs were the child's.

#include "engine/physics/collider.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/window/window.hpp"
#include "games/elements/colouring/colouring_picture.hpp"
#include "games/framework/testing/game_test_world.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace games::colouring {
namespace {

// Test double that records what the two hooks report and makes three methods of the base callable
// from the tests.
class Picture final : public ColouringPicture {
public:
    using ColouringPicture::GrowAsync;
    using ColouringPicture::HidePicture;
    using ColouringPicture::ShowPicture;
    int finished = 0;
    // One entry for each OnDabbed call, in order: true where the dab was the child's.
    std::vector<bool> dabs;

protected:
    void OnDabbed(bool byChild) override { dabs.push_back(byChild); }
    void OnFinished() override { ++finished; }
};

class ColouringPictureTest : public ::testing::Test, public games::testing::GameTestWorld {
protected:
    // Textures need a drawing context.
    static void SetUpTestSuite() {
        engine::Window::KeepDriverLoaded();
        engine::WindowOptions options;
        options.offscreen = true;
        options.size = {64, 64};
        window = engine::Window::Create(options);
        window->MakeCurrent();
    }
    // The window is static, shared by the suite's tests, so it is let go here and not at program
    // exit.
    static void TearDownTestSuite() { window = {}; }

    void SetUp() override {
        Start(::testing::UnitTest::GetInstance()->current_test_info()->name());
        auto& scene = scenes->LoadScene("Game");
        auto& image = scene.CreateObject("Image");
        collider = &image.AddComponent<engine::BoxCollider2D>();
        auto& background = scene.CreateObject("Background");
        picture = &scene.CreateObject("Picture").AddComponent<Picture>();
        picture->_imageSpriteRenderer = &image.AddComponent<engine::SpriteRenderer>();
        picture->_backgroundSpriteRenderer = &background.AddComponent<engine::SpriteRenderer>();
        picture->Construct(input, {}, {});
    }
    void TearDown() override { Stop(); }

    // A picture of `width` x `height` pixels, visible where `shown` says (everywhere without it).
    void Show(int width, int height, const std::function<bool(int, int)>& shown = {}) {
        // Pixels that `shown` rejects are left unset, and the tests count those as not visible.
        engine::Image pixels(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (!shown || shown(x, y)) pixels.Set(x, y, glm::u8vec4(200, 40, 40, 255));
        // Kept in the fixture because ShowPicture is given the sprite itself and not the Ref that
        // holds it.
        colour =
            engine::Sprite::Whole(engine::Texture::FromImage(std::move(pixels), {.mipmaps = false}), {0.5f, 0.5f}, 100);
        // Uses the same 100 pixels to a unit as the sprite, so the box covers the picture exactly:
        // 1000 x 1 pixels give 10 x 0.01 units.
        collider->SetSize({width / 100.0f, height / 100.0f});
        picture->ShowPicture(*colour, {});
        // The growth is asked to last 0.1 s and the ten frames below make about 0.17 s, so it has
        // ended before a test draws. The member holds the task while those frames run.
        grow = picture->GrowAsync(0.1f);
        for (int i = 0; i < 10; ++i) runtime->Step(1 / 60.0f);
    }
    glm::vec2 World(int x, int y) const { return picture->ToWorld({x, y}); }

    std::shared_ptr<AutoTestGamePlayInput> input = std::make_shared<AutoTestGamePlayInput>();
    engine::Handle<engine::BoxCollider2D> collider;
    engine::Handle<Picture> picture;
    engine::Ref<engine::Sprite> colour;
    engine::Task<> grow;
    static inline engine::Ref<engine::Window> window;
};

TEST_F(ColouringPictureTest, ThePictureIsCompleteOnTheDabThatReachesNinetyPercentAndNeverWithoutVisiblePixels) {
    // 1000 visible pixels in a row, coloured one at a time: 899 are not enough, 900 are.
    picture->_brushSize = 0;
    Show(1000, 1);
    EXPECT_FALSE(input->IsLock()) << "grown in, the picture takes touches";
    // With brush size 0 a dab colours a single pixel, so x 0 to 898 makes 899 of 1000, or 89.9
    // percent.
    for (int x = 0; x < 899; ++x) picture->DrawAtInputPosition(World(x, 0).x, World(x, 0).y);
    EXPECT_EQ(picture->DrawnPixels(), 899);
    EXPECT_EQ(picture->finished, 0);
    // Pixel 899 is the 900th, which makes exactly 90 percent: the limit itself counts as complete.
    picture->DrawAtInputPosition(World(899, 0).x, World(899, 0).y);
    EXPECT_EQ(picture->finished, 1);
    EXPECT_TRUE(input->IsLock());
    // Pixel 999 was never dabbed, so its full alpha can only come from finishing, which uncovers
    // what the child left.
    EXPECT_EQ(picture->ImageTexture()->Pixels().At(999, 0).a, 255) << "the whole picture shows";
    picture->DrawAtInputPosition(World(950, 0).x, World(950, 0).y);
    EXPECT_EQ(picture->finished, 1) << "finished once";

    // With no visible pixel the total is 0, where a bare comparison of drawn against total would
    // hold at 0 of 0. The dab must not finish such a picture.
    Show(10, 10, [](int, int) { return false; });
    picture->_brushSize = 20;
    picture->DrawAtInputPosition(0, 0);
    EXPECT_EQ(picture->TotalTemplatePixels(), 0);
    EXPECT_FALSE(picture->IsFinished());
}

// Between two pictures nothing of the last one's colour layer stays in memory beside the next.
TEST_F(ColouringPictureTest, AHiddenPictureLetsItsColourLayerGoAndTheNextOneStartsBare) {
    Show(100, 100);
    picture->DrawCircle(50, 50, 10);
    // A Handle watches the texture without keeping it alive, so it goes empty once the last owner
    // lets go. It has to be taken before HidePicture, while the renderer still has the layer.
    engine::Handle<engine::Texture> layer(picture->ImageTexture().Raw());
    picture->HidePicture();
    EXPECT_FALSE(picture->_imageSpriteRenderer->sprite) << "the hidden renderer still shows the layer";
    // One frame runs before the check, so the layer may be released during that frame and need not
    // go at once.
    runtime->Step(1 / 60.0f);
    EXPECT_FALSE(layer) << "the hidden picture's colour layer is still held";

    Show(40, 20);
    EXPECT_EQ(picture->ImageTexture()->Size(), glm::ivec2(40, 20));
    EXPECT_EQ(picture->DrawnPixels(), 0);
    // 40 x 20 pixels, all visible, are 800; a count carried over from the first picture would show
    // here.
    EXPECT_EQ(picture->TotalTemplatePixels(), 800);
    EXPECT_EQ(picture->ImageTexture()->Pixels().At(20, 10).a, 0) << "the next picture starts coloured";
}

TEST_F(ColouringPictureTest, TheHintSpotIsTheGridPixelWithMostLeftToColour) {
    // Only the right half is visible: on its edge (x 60) half of each circle is clear, so the next
    // grid column wins, and of its whole circles the lowest y.
    Show(120, 120, [](int x, int) { return x >= 60; });
    // At y 0 the picture's edge cuts the circle, so y 30 is the lowest row where it is whole.
    EXPECT_EQ(picture->ToPixel(picture->FindUnpaintedArea().x, picture->FindUnpaintedArea().y), glm::ivec2(90, 30));
    // Colouring around (90, 30) lowers what is left there, so the next whole circle up the column,
    // at (90, 60), takes over.
    picture->DrawCircle(90, 30, 12);
    EXPECT_EQ(picture->FindUnpaintedArea(), World(90, 60));
    picture->_brushSize = 200;
    // The farthest corner is about 85 pixels from (60, 60), so this one dab covers the whole
    // picture.
    picture->DrawAtInputPosition(World(60, 60).x, World(60, 60).y);
    EXPECT_EQ(picture->FindUnpaintedArea(), World(0, 0)) << "nothing left";
}

TEST_F(ColouringPictureTest, TouchesOnThePictureAreTheChildsDabsAndAPathsAreNot) {
    Show(100, 100);
    GameRaycastHit2D hit;
    // The hit is built by hand to name the picture's own collider, as a touch landing on its
    // middle would.
    hit.Collider = collider;
    hit.Object = &collider->Owner();
    hit.Point = World(50, 50);
    input->Click().Raise({}, hit, {});
    EXPECT_EQ(picture->DrawnPixels(), 317) << "a tap colours one dab: the pixels within 10 of it";
    // An empty hit has no collider, so this drag stands for a finger that has slid off the
    // picture.
    input->Drag().Raise(1.0f, {}, GameRaycastHit2D{}, {});
    EXPECT_EQ(picture->DrawnPixels(), 317) << "a touch off the picture colours nothing";
    auto path = picture->MoveAlongPathAsync({{World(10, 10), 0}, {World(10, 20), 0}}, 0.05f);
    // Six frames make 0.1 s, twice the 0.05 given to the path, so it has run out by the check.
    for (int i = 0; i < 6; ++i) runtime->Step(1 / 60.0f);
    EXPECT_TRUE(path.IsDone());
    // An assertion that stops the test, since front() and back() on an empty vector are undefined.
    // Two entries are the least that let the first be the tap's and the last be the path's.
    ASSERT_GE(picture->dabs.size(), 2u);
    EXPECT_TRUE(picture->dabs.front());
    EXPECT_FALSE(picture->dabs.back());
}

}  // namespace
}  // namespace games::colouring
