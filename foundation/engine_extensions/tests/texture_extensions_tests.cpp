/*
 * Checks texture copies, crops, Base64 transfer and alpha changes on a tiny striped picture, then
 * the overlap and world size of UI rectangles. The texture tests share a fixture that keeps the
 * window driver loaded for the whole suite and drains queued releases after each test. The
 * rectangle test needs no drawing context, so it stands outside the fixture and builds its own
 * runtime and scene.
 */
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/window/window.hpp"
#include "foundation/crypto/string_encryptor.hpp"
#include "foundation/engine_extensions/texture_extensions.hpp"

#include <gtest/gtest.h>

namespace foundation {
namespace {

using engine::Image;

// Both colours are opaque, so their premultiplied and straight forms are equal and stored pixels
// can be compared with them directly.
constexpr glm::u8vec4 Red{255, 0, 0, 255};
constexpr glm::u8vec4 Blue{0, 0, 255, 255};

class TextureExtensionsTest : public ::testing::Test {
protected:
    // Textures need a drawing context.
    static void SetUpTestSuite() { engine::Window::KeepDriverLoaded(); }
    void TearDown() override { engine::ReleaseQueue::Drain(); }

    // Red, with the column x = 1 blue: 4 x 2.
    static engine::Ref<engine::Texture> Striped() {
        // Only column 1 differs, so a copy shifted or mirrored in x shows up at once. The two rows
        // are alike.
        Image image(4, 2, Red);
        for (int y = 0; y < 2; ++y) image.Set(1, y, Blue);
        return engine::Texture::FromImage(std::move(image));
    }
};

TEST_F(TextureExtensionsTest, APictureGoesToBase64AndBackIntoATextureOfAnotherSize) {
    auto source = Striped();
    auto text = TextureExtensions::ToBase64(*source);
    // The target starts with another size and colour, so both must change for the checks to pass.
    auto target = engine::Texture::FromImage(Image(1, 1, Blue));
    EXPECT_EQ(&TextureExtensions::LoadFromBase64(*target, text), target.Raw());
    ASSERT_EQ(target->Size(), glm::ivec2(4, 2));
    EXPECT_EQ(target->Pixels().At(1, 1), Blue);
    EXPECT_EQ(target->Pixels().At(3, 0), Red);

    // Text that is not Base64, or Base64 of no picture: an error, and the texture stays as it was.
    EXPECT_THROW(TextureExtensions::LoadFromBase64(*target, "not base64!"), CryptoError);
    // This is valid Base64, so decoding the text succeeds and the failure comes from the picture
    // step, with its own error type.
    auto noPicture = StringEncryptor::EncodeBase64({'h', 'e', 'l', 'l', 'o'});
    EXPECT_THROW(TextureExtensions::LoadFromBase64(*target, noPicture), engine::ImageError);
    EXPECT_EQ(target->Size(), glm::ivec2(4, 2));
}

TEST_F(TextureExtensionsTest, CopiesSquaresAndSpritesKeepTheirPixels) {
    auto source = Striped();
    auto copy = TextureExtensions::TextureToTexture2D(*source);
    EXPECT_EQ(copy->Pixels().Bytes().size(), source->Pixels().Bytes().size());
    EXPECT_TRUE(
        std::equal(copy->Pixels().Bytes().begin(), copy->Pixels().Bytes().end(), source->Pixels().Bytes().begin()));
    // The middle square of 4 x 2 starts at column 1.
    auto square = TextureExtensions::TextureToSquareTexture2D(*source);
    ASSERT_EQ(square->Size(), glm::ivec2(2, 2));
    // The square is 2 wide and starts at (4 - 2) / 2 = 1, so its column 0 is the blue source
    // column.
    EXPECT_EQ(square->Pixels().At(0, 0), Blue);
    EXPECT_EQ(square->Pixels().At(1, 1), Red);

    // A picture that keeps only its GPU copy is copied from there and stays without a CPU one.
    source->DropPixels();
    auto fromGpu = TextureExtensions::TextureToSquareTexture2D(*source);
    // Reading from the GPU must not bring the CPU copy back as a side effect.
    EXPECT_FALSE(source->HoldsPixels());
    EXPECT_EQ(fromGpu->Pixels().At(0, 0), Blue);
    EXPECT_EQ(fromGpu->Pixels().At(1, 1), Red);

    auto sprite = TextureExtensions::CreateSprite(source);
    EXPECT_EQ(sprite->Pivot(), glm::vec2(0.5f));
    EXPECT_EQ(sprite->Rect().width, 4);
    // Two pixels from column 1 of the bottom row: first the blue one, then a red one.
    auto part = engine::New<engine::Sprite>(source, engine::PixelRect{1, 0, 2, 1});
    auto fromSprite = TextureExtensions::CreateTexture(part.Raw());
    ASSERT_EQ(fromSprite->Size(), glm::ivec2(2, 1));
    EXPECT_EQ(fromSprite->Pixels().At(0, 0), Blue);
    EXPECT_EQ(fromSprite->Pixels().At(1, 0), Red);

    // The casts pick the overload; a bare nullptr would be ambiguous. Either form gives an empty
    // reference.
    EXPECT_FALSE(TextureExtensions::CreateTexture(static_cast<const engine::Texture*>(nullptr)));
    EXPECT_FALSE(TextureExtensions::CreateTexture(static_cast<const engine::Sprite*>(nullptr)));
}

TEST_F(TextureExtensionsTest, AlphaChangesKeepTheColour) {
    auto texture = Striped();
    TextureExtensions::SetTextureAlpha(texture.Raw(), 128);
    // The stored bytes are premultiplied, so red drops to 128 together with the alpha, although
    // the straight colour is still full red.
    EXPECT_EQ(texture->Pixels().At(0, 0), Image::Premultiply({1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(texture->DirtyRect().width, 4) << "the change is sent to the GPU";
    // 256 & 0xFF is 0, so colour and alpha all become 0. The colour can't be recovered from these
    // pixels afterwards.
    TextureExtensions::SetTextureAlpha(texture.Raw(), 256);  // only the low 8 bits count
    EXPECT_EQ(texture->Pixels().At(1, 0), glm::u8vec4(0, 0, 0, 0));
    TextureExtensions::SetTextureAlpha(nullptr, 7);
}

TEST(RectTransformExtensionsTest, RectanglesOverlapOnlyWhenTheyShareArea) {
    std::optional<engine::Runtime> runtime(std::in_place, engine::New<engine::SteppedClock>());
    {
        engine::SceneManager scenes(*runtime);
        auto rect = [&](const char* name, glm::vec3 position) -> engine::RectTransform& {
            auto& object = scenes.ActiveScene().CreateObject(name);
            auto& rectangle = object.AddComponent<engine::RectTransform>();
            // The world rectangle checked below shows the object in the middle, so at the origin
            // this one spans -1 to 1 in x and -0.5 to 0.5 in y.
            rectangle.SetRootSize({2, 1});
            object.GetTransform().SetPosition(position);
            return rectangle;
        };
        auto& a = rect("A", {0, 0, 0});
        // Its left edge is at 2 - 1 = 1, exactly the right edge of A: a shared edge without area.
        auto& touching = rect("Touching", {2, 0, 0});
        // Its lower left corner is at (0.9, 0.4), inside A's upper right corner at (1, 0.5), so
        // they share about 0.1 x 0.1.
        auto& over = rect("Over", {1.9f, 0.9f, 0});
        EXPECT_FALSE(RectTransformExtensions::IsOverlaps(a, touching));
        EXPECT_TRUE(RectTransformExtensions::IsOverlaps(a, over));
        EXPECT_TRUE(RectTransformExtensions::IsOverlaps(over, a));

        a.Owner().GetTransform().SetLocalScale({2, 3, 1});
        // The size 2 x 1 times the scale (2, 3) is 4 x 3, and the corner lies half of that away
        // from the middle.
        EXPECT_EQ(RectTransformExtensions::GetWorldRect(a.Owner().GetTransform()), (WorldRect{{-2, -1.5f}, {4, 3}}));
        auto& plain = scenes.ActiveScene().CreateObject("Plain");
        // An object without a RectTransform raises an error instead of giving an empty rectangle.
        EXPECT_THROW(RectTransformExtensions::GetWorldRect(plain.GetTransform()), std::bad_cast);
    }
    // The scene manager ended with the block above; only then may the runtime go.
    runtime.reset();
    engine::ReleaseQueue::Drain();
}

}  // namespace
}  // namespace foundation
