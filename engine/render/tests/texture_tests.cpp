#include "render_fixture.hpp"

#include "engine/core/log.hpp"
#include "engine/render/shapes.hpp"
#include "engine/render/texture_levels.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <vector>

namespace engine::testing {
namespace {

using TextureTest = RenderTest;

Image DrawWhole(const Ref<Texture>& texture) {
    auto sprite = Sprite::Whole(texture, glm::vec2(0));
    return RenderTest::Render([&](Renderer& r) { r.DrawSprite(*sprite, {}, glm::mat4(1), {}); });
}

TEST_F(TextureTest, OnlyTheDirtyRectangleIsUploaded) {
    auto texture = Texture::FromImage(Image(64, 32, Red), {.mipmaps = true, .smooth = false});
    DrawWhole(texture);
    uint64_t uploaded = texture->UploadedPixels();

    texture->SetPixel(3, 4, Blue);
    texture->EditPixels({10, 10, 4, 2}).Fill({10, 10, 4, 2}, Green);
    // Painted without saying so: the GPU keeps the old colour until that pixel is marked.
    texture->EditPixels({}).Set(40, 20, Blue);
    EXPECT_EQ(texture->DirtyRect(), (PixelRect{3, 4, 11, 8}));
    uint64_t sends = Texture::Sends();
    Image image = DrawWhole(texture);
    EXPECT_EQ(texture->UploadedPixels() - uploaded, 11u * 8u);
    // One send for the painted box; drawn again unpainted, none.
    EXPECT_EQ(Texture::Sends() - sends, 1u);
    DrawWhole(texture);
    EXPECT_EQ(Texture::Sends() - sends, 1u);
    EXPECT_TRUE(texture->DirtyRect().IsEmpty());
    EXPECT_TRUE(PixelNear(image, 3, 4, Blue, 0));
    EXPECT_TRUE(PixelNear(image, 12, 11, Green, 0));
    EXPECT_TRUE(PixelNear(image, 40, 20, Red, 0));

    texture->MarkDirty({40, 20, 1, 1});
    EXPECT_TRUE(PixelNear(DrawWhole(texture), 40, 20, Blue, 0));
    // Rectangles are clipped to the picture.
    texture->MarkDirty({60, 30, 50, 50});
    EXPECT_EQ(texture->DirtyRect(), (PixelRect{60, 30, 4, 2}));
}

TEST_F(TextureTest, ADroppedCopyIsReadBackForWhoeverReadsOrPaintsIt) {
    Image picture(8, 4, Red);
    picture.Set(1, 0, Blue);
    picture.Set(6, 3, Image::Premultiply({0, 1, 0, 0.5f}));
    auto texture = Texture::FromImage(picture, {.mipmaps = true, .smooth = false});
    int64_t held = Texture::HeldPixelBytes();
    // Painted and dropped before any draw: the paint reaches the GPU first.
    texture->SetPixel(2, 2, Green);
    picture.Set(2, 2, Green);
    texture->DropPixels();
    EXPECT_FALSE(texture->HoldsPixels());
    EXPECT_EQ(Texture::HeldPixelBytes(), held - 8 * 4 * 4);
    EXPECT_TRUE(PixelNear(DrawWhole(texture), 2, 2, Green, 0));

    const Image& back = texture->Pixels();
    EXPECT_TRUE(texture->HoldsPixels());
    EXPECT_EQ(Texture::HeldPixelBytes(), held);
    ASSERT_EQ(back.Size(), picture.Size());
    EXPECT_TRUE(std::equal(back.Bytes().begin(), back.Bytes().end(), picture.Bytes().begin())) << "bottom row first";

    // A copy of a dropped picture leaves it dropped; a held one is copied as it stands.
    texture->DropPixels();
    Image copied = texture->CopyPixels();
    EXPECT_FALSE(texture->HoldsPixels());
    EXPECT_EQ(Texture::HeldPixelBytes(), held - 8 * 4 * 4);
    EXPECT_TRUE(std::equal(copied.Bytes().begin(), copied.Bytes().end(), picture.Bytes().begin()));
    texture->SetPixel(0, 0, Blue);
    EXPECT_EQ(texture->CopyPixels().At(0, 0), Blue);
    texture->SetPixel(0, 0, Red);

    // Painting a dropped copy paints the picture read back, not an empty one.
    texture->DropPixels();
    texture->SetPixel(5, 1, Blue);
    Image drawn = DrawWhole(texture);
    EXPECT_TRUE(PixelNear(drawn, 5, 1, Blue, 0));
    EXPECT_TRUE(PixelNear(drawn, 1, 0, Blue, 0));
    EXPECT_TRUE(PixelNear(drawn, 0, 0, Red, 0));
    texture->DropPixels();
    texture->Replace(Image(3, 3, Green));
    EXPECT_TRUE(texture->HoldsPixels());
    EXPECT_EQ(texture->Pixels().At(2, 2), Green);
    EXPECT_EQ(Texture::HeldPixelBytes(), held - 8 * 4 * 4 + 3 * 3 * 4);

    // A render texture has no copy to drop and still takes no paint.
    auto target = RenderTexture::Create({4, 4});
    target->DropPixels();
    EXPECT_THROW(target->MarkDirty({0, 0, 1, 1}), std::logic_error);
    EXPECT_THROW(target->CopyPixels(), std::logic_error);
}

TEST_F(TextureTest, ATextureOnlyDrawnLetsItsCopyGoAtItsFirstDraw) {
    Image picture(6, 3, Red);
    picture.Set(4, 1, Blue);
    int64_t before = Texture::HeldPixelBytes();
    auto drawn = Texture::FromImage(picture, {.mipmaps = false, .smooth = false});
    auto read = Texture::FromImage(picture, {.mipmaps = false, .smooth = false});
    auto painted = Texture::FromImage(picture, {.mipmaps = false, .smooth = false});
    EXPECT_EQ(Texture::HeldPixelBytes(), before + 3 * 6 * 3 * 4) << "each holds its copy until drawn";
    EXPECT_EQ(read->Pixels().At(4, 1), Blue);
    painted->SetPixel(0, 0, Green);

    for (auto* texture : {&drawn, &read, &painted}) DrawWhole(*texture);
    EXPECT_FALSE(drawn->HoldsPixels());
    EXPECT_TRUE(read->HoldsPixels()) << "who read it once may read it again";
    EXPECT_TRUE(painted->HoldsPixels()) << "who painted it once may paint it again";
    EXPECT_EQ(Texture::HeldPixelBytes(), before + 2 * 6 * 3 * 4);

    // What was let go comes back as it was, and stays from then on.
    EXPECT_TRUE(PixelNear(DrawWhole(drawn), 4, 1, Blue, 0));
    EXPECT_TRUE(std::equal(picture.Bytes().begin(), picture.Bytes().end(), drawn->Pixels().Bytes().begin()));
    DrawWhole(drawn);
    EXPECT_TRUE(drawn->HoldsPixels());
    drawn->SetPixel(1, 1, Green);
    EXPECT_TRUE(PixelNear(DrawWhole(drawn), 1, 1, Green, 0));
    EXPECT_TRUE(PixelNear(DrawWhole(drawn), 4, 1, Blue, 0));
}

// Pixels written by an owner that keeps its own reach the GPU either way: straight from a texture
// that dropped its copy, which stays without one, or through the copy a texture holds.
TEST_F(TextureTest, WrittenPixelsReachTheGpuWithOrWithoutACopy) {
    Image patch(2, 3, Blue);
    patch.Set(1, 2, Green);
    for (bool dropped : {true, false}) {
        SCOPED_TRACE(dropped ? "dropped" : "held");
        auto texture = Texture::FromImage(Image(8, 6, Red), {.mipmaps = true, .smooth = false});
        if (dropped)
            texture->DropPixels();
        else
            (void)texture->Pixels();
        texture->Write({5, 2}, patch);
        EXPECT_EQ(texture->HoldsPixels(), !dropped);
        Image drawn = DrawWhole(texture);
        EXPECT_TRUE(PixelNear(drawn, 5, 2, Blue, 0));
        EXPECT_TRUE(PixelNear(drawn, 6, 4, Green, 0));
        EXPECT_TRUE(PixelNear(drawn, 4, 2, Red, 0));
        EXPECT_TRUE(PixelNear(drawn, 5, 5, Red, 0));
        EXPECT_EQ(texture->CopyPixels().At(6, 4), Green);
        EXPECT_THROW(texture->Write({7, 4}, patch), std::invalid_argument);
        EXPECT_THROW(texture->Write({-1, 0}, patch), std::invalid_argument);
    }
    EXPECT_THROW(RenderTexture::Create({4, 4})->Write({0, 0}, patch), std::logic_error);
}

// A picture whose pixels are their alpha in every channel (a distance field's white), kept on the
// GPU as its alpha alone: drawn magnified and minified, read back and written into, it is its
// four-channel twin in a quarter of the bytes, whether made from pixels or painted a strip at a
// time, and whether it keeps a copy or not.
TEST_F(TextureTest, AnAlphaOnlyTextureIsItsFourChannelTwinInAQuarterOfTheBytes) {
    Image ramp(16, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) ramp.Set(x, y, glm::u8vec4(uint8_t(x * 16 + y * 2)));
    const Image patch(3, 2, glm::u8vec4(200));
    auto painted = [&](int firstRow, int rows, std::span<uint8_t> rgba) {
        std::memcpy(rgba.data(), ramp.Bytes().data() + size_t(firstRow) * 16 * 4, size_t(rows) * 16 * 4);
    };
    auto views = [](const Ref<Texture>& texture) {
        std::vector<Image> drawn;
        for (float scale : {10.0f, 0.3f}) {
            auto sprite = Sprite::Whole(texture, glm::vec2(0));
            glm::mat4 model = glm::scale(glm::mat4(1), glm::vec3(scale, scale, 1));
            drawn.push_back(RenderTest::Render([&](Renderer& r) { r.DrawSprite(*sprite, {}, model, {}); }));
        }
        return drawn;
    };
    auto largestDifference = [](const Image& a, const Image& b) {
        int largest = 0;
        for (size_t i = 0; i < a.Bytes().size(); ++i)
            largest = std::max(largest, std::abs(a.Bytes()[i] - b.Bytes()[i]));
        return largest;
    };
    auto twin = Texture::FromImage(ramp);
    const std::vector<Image> expected = views(twin);
    twin->Write({4, 3}, patch);
    const std::vector<Image> expectedWritten = views(twin);
    const Image expectedRead = twin->CopyPixels();

    enum Made { Dropped, Painted, Kept };
    for (Made made : {Dropped, Painted, Kept}) {
        SCOPED_TRACE(made == Dropped ? "made from pixels" : made == Painted ? "painted later" : "keeping a copy");
        auto texture = made == Painted ? Texture::PaintedLater({16, 8}, painted, {.alphaOnly = true})
                                       : Texture::FromImage(ramp, {.alphaOnly = true});
        if (made == Kept)
            (void)texture->Pixels();
        else
            texture->DropPixels();
        EXPECT_EQ(texture->GpuBytes() * 4, twin->GpuBytes());
        std::vector<Image> drawn = views(texture);
        for (size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(largestDifference(drawn[i], expected[i]), 0) << i;
        EXPECT_EQ(largestDifference(texture->CopyPixels(), ramp), 0);
        texture->Write({4, 3}, patch);
        drawn = views(texture);
        for (size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(largestDifference(drawn[i], expectedWritten[i]), 0) << i;
        EXPECT_EQ(largestDifference(texture->CopyPixels(), expectedRead), 0);
    }
}

// An owner that gives up a texture nothing else holds lets its memory go in the call, not when the
// frame ends; what is left of it can no longer be drawn, read or painted.
TEST_F(TextureTest, AFreedTextureLetsItsMemoryGoAtOnceAndIsUsedNoMore) {
    int count = Texture::AliveCount();
    int64_t bytes = Texture::AliveBytes();
    auto dropped = Texture::FromImage(Image(16, 8, Red));
    DrawWhole(dropped);
    auto painted = Texture::FromImage(Image(16, 8, Red), {.mipmaps = false});
    painted->SetPixel(1, 1, Blue);
    painted->PaintLater([](int, int, std::span<uint8_t> rgba) { std::memcpy(rgba.data(), &Green, 4); });

    for (auto* texture : {&dropped, &painted}) {
        int alive = Texture::AliveCount();
        int64_t aliveBytes = Texture::AliveBytes();
        int64_t held = Texture::HeldPixelBytes();
        int64_t own = (*texture)->HoldsPixels() ? 16 * 8 * 4 : 0;
        int64_t gpu = (*texture)->GpuBytes();
        ASSERT_GT(gpu, 0);
        (*texture)->FreeStorage();
        (*texture)->FreeStorage();
        EXPECT_TRUE((*texture)->StorageFreed());
        EXPECT_EQ(Texture::AliveCount(), alive - 1) << "before the end of the frame";
        EXPECT_EQ(Texture::AliveBytes(), aliveBytes - gpu);
        EXPECT_EQ(Texture::HeldPixelBytes(), held - own);
        EXPECT_FALSE((*texture)->PaintsLater());
        EXPECT_THROW((*texture)->Pixels(), std::logic_error);
        EXPECT_THROW((*texture)->CopyPixels(), std::logic_error);
        EXPECT_THROW((*texture)->SetPixel(0, 0, Blue), std::logic_error);
        EXPECT_THROW((*texture)->Replace(Image(2, 2, Blue)), std::logic_error);
        auto sprite = Sprite::Whole(*texture, glm::vec2(0));
        Image screen =
            Render([&](Renderer& r) { EXPECT_THROW(r.DrawSprite(*sprite, {}, glm::mat4(1), {}), std::logic_error); });
        EXPECT_TRUE(PixelNear(screen, 2, 2, Black));
        (*texture)->Upload();
        (*texture)->DropPixels();
    }
    dropped.Reset();
    painted.Reset();
    ReleaseQueue::Drain();
    EXPECT_EQ(Texture::AliveCount(), count) << "counted once";
    EXPECT_EQ(Texture::AliveBytes(), bytes);

    // A render texture's storage goes with its framebuffer and stencil, and it is drawn into no more.
    auto target = RenderTexture::Create({4, 4});
    const int64_t withTarget = Texture::AliveBytes();
    target->FreeStorage();
    EXPECT_TRUE(target->StorageFreed());
    EXPECT_EQ(withTarget - Texture::AliveBytes(), 4 * 4 * 8) << "the stencil's bytes too";
    EXPECT_THROW(Draw().Begin(*target, Camera::ForTarget({4, 4})), std::logic_error);
    EXPECT_THROW(target->ReadPixels(), std::logic_error);
    EXPECT_THROW(target->EnsureStencil(), std::logic_error);

    // Let go at once only when nothing else holds it.
    auto alone = RenderTexture::Create({4, 4}, true, false);
    auto shared = RenderTexture::Create({4, 4}, true, false);
    Ref<RenderTexture> user = shared;
    LetGoAtOnce(alone);
    LetGoAtOnce(shared);
    EXPECT_FALSE(alone);
    EXPECT_FALSE(user->StorageFreed());
    EXPECT_EQ(Texture::AliveBytes(), withTarget - 4 * 4 * 8 + 4 * 4 * 4);
}

// A painting left for later runs once, when the pixels are next used, and only the last one left
// runs; a copy let go is painted whole, not read back first.
TEST_F(TextureTest, APaintingLeftForLaterRunsOnceWhenThePixelsAreNextUsed) {
    auto texture = Texture::FromImage(Image(4, 4, Red), {.mipmaps = false, .smooth = false});
    int painted = 0;
    auto fill = [&painted](glm::u8vec4 colour) {
        return [&painted, colour](int firstRow, int, std::span<uint8_t> rgba) {
            if (firstRow == 0) ++painted;
            for (size_t at = 0; at < rgba.size(); at += 4) std::memcpy(&rgba[at], &colour, 4);
        };
    };
    texture->PaintLater(fill(Blue));
    texture->PaintLater(fill(Green));
    EXPECT_TRUE(texture->PaintsLater());
    EXPECT_EQ(painted, 0);
    EXPECT_TRUE(PixelNear(DrawWhole(texture), 2, 2, Green, 0));
    EXPECT_EQ(painted, 1) << "the painting it replaced never ran";
    EXPECT_FALSE(texture->PaintsLater());
    DrawWhole(texture);
    EXPECT_EQ(painted, 1);

    // Whoever reads, copies or paints the pixels meets the painting first.
    texture->PaintLater(fill(Blue));
    EXPECT_EQ(texture->Pixels().At(0, 0), Blue);
    texture->PaintLater(fill(Green));
    EXPECT_EQ(texture->CopyPixels().At(3, 3), Green);
    texture->PaintLater(fill(Blue));
    texture->SetPixel(1, 1, Red);
    Image drawn = DrawWhole(texture);
    EXPECT_TRUE(PixelNear(drawn, 1, 1, Red, 0));
    EXPECT_TRUE(PixelNear(drawn, 0, 0, Blue, 0));
    EXPECT_EQ(painted, 4);

    // A painting that runs for an upload alone keeps no copy once sent, also from a texture that
    // held one; what it painted is read back for whoever asks.
    int64_t held = Texture::HeldPixelBytes();
    texture->PaintLater(fill(Green));
    EXPECT_TRUE(PixelNear(DrawWhole(texture), 3, 0, Green, 0));
    EXPECT_FALSE(texture->HoldsPixels());
    EXPECT_EQ(Texture::HeldPixelBytes(), held - 4 * 4 * 4);
    texture->DropPixels();
    texture->PaintLater(fill(Blue));
    EXPECT_FALSE(texture->HoldsPixels());
    EXPECT_TRUE(PixelNear(DrawWhole(texture), 3, 0, Blue, 0));
    EXPECT_FALSE(texture->HoldsPixels());
    EXPECT_EQ(texture->Pixels().At(2, 2), Blue);
    EXPECT_EQ(painted, 6);

    texture->PaintLater(fill(Blue));
    texture->Replace(Image(2, 2, Red));
    EXPECT_TRUE(PixelNear(DrawWhole(texture), 1, 1, Red, 0));
    EXPECT_EQ(painted, 6) << "new pixels put the painting aside";
    EXPECT_THROW(RenderTexture::Create({2, 2})->PaintLater(fill(Blue)), std::logic_error);
}

// A painting sent for an upload is painted a strip of rows at a time, each row once and in order,
// and no copy of the whole picture is made for it, neither to send it nor to make a texture that
// is painted from the start; what it sent is what the GPU holds.
TEST_F(TextureTest, APaintingForAnUploadIsPaintedAndSentAStripAtATime) {
    constexpr int Width = 300, Height = 700;
    constexpr int64_t Whole = int64_t(Width) * Height * 4;
    auto band = [](int row) { return glm::u8vec4(uint8_t(row % 251), uint8_t(row / 251), 90, 255); };
    int nextRow = 0;
    size_t largest = 0;
    int64_t held = Texture::HeldPixelBytes();
    bool sending = true;
    auto paint = [&](int firstRow, int rows, std::span<uint8_t> rgba) {
        EXPECT_EQ(firstRow, nextRow);
        EXPECT_EQ(rgba.size(), size_t(rows) * Width * 4);
        if (sending) EXPECT_EQ(Texture::HeldPixelBytes(), held) << "no whole copy held while painting";
        largest = std::max(largest, rgba.size());
        nextRow = firstRow + rows;
        for (int row = 0; row < rows; ++row) {
            glm::u8vec4 colour = band(firstRow + row);
            for (int x = 0; x < Width; ++x) std::memcpy(&rgba[(size_t(row) * Width + x) * 4], &colour, 4);
        }
    };
    for (bool paintedFromTheStart : {false, true}) {
        SCOPED_TRACE(paintedFromTheStart ? "painted from the start" : "painted over pixels it held");
        nextRow = 0;
        largest = 0;
        auto texture = paintedFromTheStart ? Texture::PaintedLater({Width, Height}, paint, {.mipmaps = false})
                                           : Texture::FromImage(Image(Width, Height, Red), {.mipmaps = false});
        EXPECT_EQ(Texture::HeldPixelBytes(), held + (paintedFromTheStart ? 0 : Whole));
        if (!paintedFromTheStart) texture->PaintLater(paint);
        uint64_t uploaded = texture->UploadedPixels();
        texture->Upload();
        EXPECT_EQ(nextRow, Height) << "every row painted";
        EXPECT_GT(largest, 0u);
        EXPECT_LT(largest, size_t(Whole) / 2) << "in strips";
        EXPECT_EQ(texture->UploadedPixels() - uploaded, uint64_t(Width) * Height);
        EXPECT_FALSE(texture->HoldsPixels());
        EXPECT_EQ(Texture::HeldPixelBytes(), held);
        Image sent = texture->CopyPixels();
        for (int row : {0, 1, Height / 2, Height - 1}) EXPECT_EQ(sent.At(Width - 1, row), band(row)) << row;
    }
    // Read before any upload, it is painted whole for the reader.
    nextRow = 0;
    sending = false;
    auto read = Texture::PaintedLater({Width, Height}, paint);
    EXPECT_EQ(read->Pixels().At(2, Height - 1), band(Height - 1));
    EXPECT_EQ(nextRow, Height);
    EXPECT_THROW(RenderTexture::Create({2, 2})->PaintLater(paint), std::logic_error);
}

TEST_F(TextureTest, MipLevelsAreMeansOfTheLevelAboveAndAMinifiedPictureShowsThem) {
    // Halving: each pixel the mean of its two by two block; an odd side loses its last column, a
    // side of one pixel stays one.
    Image odd(3, 2, Green);
    odd.Set(0, 0, Red), odd.Set(1, 0, Blue), odd.Set(0, 1, Blue), odd.Set(1, 1, Red);
    Image half = odd.Halved();
    ASSERT_EQ(half.Size(), glm::ivec2(1, 1));
    EXPECT_EQ(half.At(0, 0), glm::u8vec4(128, 0, 128, 255));
    Image column(1, 4, Red);
    column.Fill({0, 2, 1, 2}, Blue);
    Image halfColumn = column.Halved();
    ASSERT_EQ(halfColumn.Size(), glm::ivec2(1, 2));
    EXPECT_EQ(halfColumn.At(0, 0), Red);
    EXPECT_EQ(halfColumn.At(0, 1), Blue);

    // Stripes four pixels wide, drawn at a sixteenth of their size: only the mip levels mix red
    // and blue, a sample of the full picture falls inside a red stripe.
    Image stripes(64, 64, Red);
    for (int x = 2; x < 64; x += 8) stripes.Fill({x, 0, 4, 64}, Blue);
    auto texture = Texture::FromImage(stripes);
    auto sprite = Sprite::Whole(texture, glm::vec2(0));
    Image image =
        Render([&](Renderer& r) { r.DrawSprite(*sprite, {}, glm::scale(AtPixels(20, 20), glm::vec3(1 / 16.0f)), {}); });
    EXPECT_TRUE(PixelNear(image, 21, 21, {128, 0, 128, 255}, 12));
}

// A picture decoded on a worker brings its mip levels along: the texture made from them draws, at
// every size, the pixels of the one that halves the picture itself, and it sends the levels given.
TEST_F(TextureTest, MipLevelsMadeAheadDrawAsTheTextureWouldMakeThemAndOnlyTheirOwnSizesAreTaken) {
    // Odd sides, so that halving drops columns and rows on the way down to one pixel; checks of
    // red and half-clear blue, so that each level is another mix.
    Image picture(151, 87, Red);
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if ((x / 3 + y / 5) % 2) picture.Set(x, y, {0, 0, 128, 128});
    MippedImage made = WithMipLevels(picture);
    ASSERT_EQ(made.mips.size(), 7u);  // 75x43, 37x21, 18x10, 9x5, 4x2, 2x1, 1x1
    EXPECT_EQ(made.mips.front().Size(), glm::ivec2(75, 43));
    EXPECT_EQ(made.mips.back().Size(), glm::ivec2(1, 1));

    // The pixels drawn, as bytes that compare.
    auto draw = [](const Ref<Texture>& texture, float scale) {
        auto sprite = Sprite::Whole(texture, glm::vec2(0));
        Image image =
            Render([&](Renderer& r) { r.DrawSprite(*sprite, {}, glm::scale(AtPixels(3, 3), glm::vec3(scale)), {}); });
        auto bytes = image.Bytes();
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    };
    auto ahead = TextureFromLevels(made);
    auto onDemand = Texture::FromImage(picture);
    for (float scale : {1.0f, 0.45f, 0.2f, 0.09f, 0.04f})
        EXPECT_EQ(draw(ahead, scale), draw(onDemand, scale)) << "at " << scale;

    // The levels given are the ones drawn: a green chain under the picture shows green when small.
    MippedImage green = WithMipLevels(Image(151, 87, Green));
    green.pixels = picture;
    auto greenSprite = Sprite::Whole(TextureFromLevels(green), glm::vec2(0));
    Image small =
        Render([&](Renderer& r) { r.DrawSprite(*greenSprite, {}, glm::scale(AtPixels(3, 3), glm::vec3(0.04f)), {}); });
    EXPECT_TRUE(PixelNear(small, 4, 4, Green, 2));

    MippedImage otherSize = WithMipLevels(Image(152, 87, Red));
    otherSize.pixels = picture;
    EXPECT_THROW(TextureFromLevels(otherSize), std::invalid_argument);
    MippedImage tooFew = made;
    tooFew.mips.pop_back();
    EXPECT_THROW(TextureFromLevels(tooFew), std::invalid_argument);
    // Without mipmaps the levels go unused.
    EXPECT_EQ(draw(TextureFromLevels(tooFew, {.mipmaps = false}), 0.2f),
              draw(Texture::FromImage(picture, {.mipmaps = false}), 0.2f));
}

// Checks of red and half-clear blue, which any shift in the levels sampled or their weights shows.
Image Checks(int width, int height) {
    Image picture(width, height, Red);
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if ((x / 3 + y / 5) % 2) picture.Set(x, y, {0, 0, 128, 128});
    return picture;
}

std::vector<uint8_t> DrawnAt(const Ref<Texture>& texture, float scale) {
    auto sprite = Sprite::Whole(texture, glm::vec2(0));
    Image image = RenderTest::Render(
        [&](Renderer& r) { r.DrawSprite(*sprite, {}, glm::scale(RenderTest::AtPixels(3, 3), glm::vec3(scale)), {}); });
    auto bytes = image.Bytes();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// The most that a channel of one picture drawn differs from the other's.
int MostApart(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    if (a.size() != b.size()) return 256;
    int most = 0;
    for (size_t i = 0; i < a.size(); ++i) most = std::max(most, std::abs(int(a[i]) - int(b[i])));
    return most;
}

// The whole picture read again at once, where it is waited for.
PictureRereader RereadAtOnce(const Image& picture, int& rereads) {
    return [&picture, &rereads] {
        ++rereads;
        return std::async(std::launch::deferred, [&picture] { return WithMipLevels(picture); });
    };
}

// A texture that follows its drawn size draws what the whole picture would, from the levels its
// first draw needs alone: levels whose sides are the picture's halved exactly, so that the level of
// detail sampled is the whole picture's. The rasterizer works the level of detail's fraction out
// from a smaller number then, which may round a blend weight a step apart on a few pixels; from a
// level whose sides were rounded down (151x97 from its 75x48) the blend would shift, by up to three
// steps over a third of the picture.
TEST_F(TextureTest, ATextureThatFollowsItsDrawnSizeKeepsTheLevelsItIsDrawnFromAndTheSamePixels) {
    struct Case {
        glm::ivec2 size;
        float scale;
        int level;
        bool mipmaps;
    };
    // 160x96 halves evenly five times; 150x90 once (75x45); 151x96 not at all, as Tibo's parts.
    for (auto [size, scale, level, mipmaps] :
         {Case{{160, 96}, 1.0f, 0, false}, Case{{160, 96}, 2.0f, 0, false}, Case{{160, 96}, 0.5f, 1, false},
          Case{{160, 96}, 0.4f, 1, true}, Case{{160, 96}, 0.2f, 2, true}, Case{{150, 90}, 0.2f, 1, true},
          Case{{150, 90}, 0.1f, 1, true}, Case{{151, 96}, 0.2f, 0, true}, Case{{151, 96}, 1.5f, 0, false},
          Case{{151, 97}, 0.45f, 0, true}}) {
        SCOPED_TRACE(::testing::Message() << size.x << "x" << size.y << " at " << scale);
        Image picture = Checks(size.x, size.y);
        int rereads = 0;
        auto whole = Texture::FromImage(picture);
        auto texture = TextureDrawnToSize(WithMipLevels(picture), RereadAtOnce(picture, rereads));
        EXPECT_EQ(texture->Size(), picture.Size());
        EXPECT_LE(MostApart(DrawnAt(texture, scale), DrawnAt(whole, scale)), 1);
        EXPECT_EQ(texture->StoredLevel(), level);
        EXPECT_EQ(texture->StoresMipLevels(), mipmaps);
        if (level > 0 || !mipmaps)
            EXPECT_LT(texture->GpuBytes(), whole->GpuBytes());
        else
            EXPECT_EQ(texture->GpuBytes(), whole->GpuBytes());
        EXPECT_FALSE(texture->HoldsPixels());
        EXPECT_LE(MostApart(DrawnAt(texture, scale), DrawnAt(whole, scale)), 1);
        EXPECT_FALSE(texture->Rereading()) << "drawn again as before, it holds all it needs";
        EXPECT_EQ(rereads, 0);
    }
}

// Drawn a little larger than a level (up to about 19%, where the sampler would give the level above
// under a quarter of its blend), it keeps that level alone, magnified, in a quarter of the memory,
// and draws within a quarter of the whole picture's pixels, drawn so again or not; drawn larger
// still, it is read again and keeps the level above.
TEST_F(TextureTest, ATextureDrawnALittleLargerThanALevelKeepsThatLevelMagnified) {
    const Image picture = Checks(160, 96);
    auto whole = Texture::FromImage(picture);
    int rereads = 0;
    auto texture = TextureDrawnToSize(WithMipLevels(picture), RereadAtOnce(picture, rereads));
    EXPECT_LE(MostApart(DrawnAt(texture, 0.55f), DrawnAt(whole, 0.55f)), 255 / 4);
    EXPECT_EQ(texture->StoredLevel(), 1);
    EXPECT_FALSE(texture->StoresMipLevels());
    EXPECT_EQ(texture->GpuBytes(), int64_t(80) * 48 * 4);
    EXPECT_LE(MostApart(DrawnAt(texture, 0.59f), DrawnAt(whole, 0.59f)), 255 / 4);
    EXPECT_EQ(rereads, 0) << "still within what the level serves";
    EXPECT_LE(MostApart(DrawnAt(texture, 0.62f), DrawnAt(whole, 0.62f)), 1);
    EXPECT_EQ(rereads, 1);
    EXPECT_EQ(texture->StoredLevel(), 0);
}

// Drawn a little smaller than a level (down to about 84%, where the sampler would give the level
// below under a quarter of its blend), it keeps that level without the levels below, minified, in
// three quarters of the memory, and draws within a quarter of the whole picture's pixels, drawn so
// again or not; drawn smaller still, it is read again and keeps the levels below.
TEST_F(TextureTest, ATextureDrawnALittleSmallerThanALevelKeepsThatLevelAlone) {
    const Image picture = Checks(160, 96);
    auto whole = Texture::FromImage(picture);
    struct Case {
        float scale, smaller;
        int level;
    };
    for (auto [scale, smaller, level] : {Case{0.9f, 0.8f, 0}, Case{0.45f, 0.4f, 1}}) {
        SCOPED_TRACE(::testing::Message() << "drawn at " << scale);
        int rereads = 0;
        auto texture = TextureDrawnToSize(WithMipLevels(picture), RereadAtOnce(picture, rereads));
        EXPECT_LE(MostApart(DrawnAt(texture, scale), DrawnAt(whole, scale)), 255 / 4);
        EXPECT_EQ(texture->StoredLevel(), level);
        EXPECT_FALSE(texture->StoresMipLevels());
        EXPECT_EQ(texture->GpuBytes(), int64_t(160 >> level) * (96 >> level) * 4);
        EXPECT_LE(MostApart(DrawnAt(texture, 0.86f / float(1 << level)), DrawnAt(whole, 0.86f / float(1 << level))),
                  255 / 4);
        EXPECT_EQ(rereads, 0) << "still within what the level serves";
        EXPECT_LE(MostApart(DrawnAt(texture, smaller), DrawnAt(whole, smaller)), 1);
        EXPECT_EQ(rereads, 1);
        EXPECT_TRUE(texture->StoresMipLevels());
    }
}

// Sent ahead of its first draw as the sprite will be drawn, it stores what that draw would have
// stored, and draws the same pixels; sent ahead for a smaller draw than it gets, it is read again as
// after any first draw, and draws as the whole picture does.
TEST_F(TextureTest, ATextureSentAheadAsItWillBeDrawnStoresWhatItsFirstDrawWould) {
    const Image picture = Checks(160, 96);
    auto whole = Texture::FromImage(picture);
    auto sendAhead = [](const Ref<Texture>& texture, float scale) {
        auto sprite = Sprite::Whole(texture, glm::vec2(0));
        Renderer::SendSpriteAhead(*sprite, {}, {}, glm::scale(RenderTest::AtPixels(3, 3), glm::vec3(scale)),
                                  Camera::ForTarget(ScreenSize), ScreenSize);
    };
    for (float scale : {1.0f, 0.5f, 0.45f, 0.2f}) {
        SCOPED_TRACE(::testing::Message() << "at " << scale);
        int rereads = 0;
        auto drawnFirst = TextureDrawnToSize(WithMipLevels(picture), RereadAtOnce(picture, rereads));
        auto sent = TextureDrawnToSize(WithMipLevels(picture), RereadAtOnce(picture, rereads));
        const std::vector<uint8_t> expected = DrawnAt(drawnFirst, scale);
        sendAhead(sent, scale);
        EXPECT_GT(sent->UploadedPixels(), 0u) << "it is on the GPU before its first draw";
        EXPECT_FALSE(sent->HoldsPixels());
        EXPECT_EQ(sent->StoredLevel(), drawnFirst->StoredLevel());
        EXPECT_EQ(sent->StoresMipLevels(), drawnFirst->StoresMipLevels());
        EXPECT_EQ(sent->GpuBytes(), drawnFirst->GpuBytes());
        EXPECT_LT(sent->GpuBytes(), whole->GpuBytes());
        const uint64_t uploaded = sent->UploadedPixels();
        EXPECT_EQ(MostApart(DrawnAt(sent, scale), expected), 0);
        EXPECT_EQ(sent->UploadedPixels(), uploaded) << "its first draw sends nothing more";
        EXPECT_EQ(rereads, 0);
    }
    int rereads = 0;
    auto small = TextureDrawnToSize(WithMipLevels(picture), RereadAtOnce(picture, rereads));
    sendAhead(small, 0.2f);
    DrawnAt(small, 1);
    EXPECT_EQ(rereads, 1);
    EXPECT_LE(MostApart(DrawnAt(small, 1), DrawnAt(whole, 1)), 1);
}

// Drawn larger than its storage serves, or smaller without the levels for it, it goes on drawing
// from what it holds while its picture is read again, and then from the levels its draws need.
TEST_F(TextureTest, ATextureDrawnLargerThanItHoldsIsReadAgainAndStoredAnewOnceThePictureArrives) {
    const Image picture = Checks(160, 96);
    auto whole = Texture::FromImage(picture);
    struct Case {
        float first, then;
        int level;  // stored once read again
        bool mipmaps;
    };
    for (auto [first, then, level, mipmaps] : {Case{0.45f, 0.9f, 0, true}, Case{1.0f, 0.8f, 0, true},
                                               Case{0.2f, 0.45f, 1, true}, Case{0.25f, 2.0f, 0, true}}) {
        SCOPED_TRACE(::testing::Message() << first << " then " << then);
        std::promise<MippedImage> arriving;
        int rereads = 0;
        auto texture = TextureDrawnToSize(WithMipLevels(picture), [&] {
            ++rereads;
            return arriving.get_future();
        });
        DrawnAt(texture, first);
        const int firstLevel = texture->StoredLevel();
        const std::vector<uint8_t> soft = DrawnAt(texture, then);
        EXPECT_GT(MostApart(soft, DrawnAt(whole, then)), 1) << "drawn from the levels it held";
        EXPECT_TRUE(texture->Rereading());
        EXPECT_EQ(texture->StoredLevel(), firstLevel);
        EXPECT_EQ(DrawnAt(texture, then), soft) << "still waiting";
        EXPECT_EQ(rereads, 1) << "asked for once";

        arriving.set_value(WithMipLevels(picture));
        EXPECT_LE(MostApart(DrawnAt(texture, then), DrawnAt(whole, then)), 1);
        EXPECT_LE(MostApart(DrawnAt(texture, first), DrawnAt(whole, first)), 1);
        EXPECT_FALSE(texture->Rereading());
        EXPECT_EQ(texture->StoredLevel(), level);
        EXPECT_EQ(texture->StoresMipLevels(), mipmaps);
        EXPECT_EQ(texture->FollowsDrawnSize(), level > 0 || !mipmaps);
        if (!texture->FollowsDrawnSize()) EXPECT_EQ(texture->GpuBytes(), whole->GpuBytes());
        EXPECT_EQ(rereads, 1);
    }

    // A reading that fails is reported, and the texture goes on drawing what it holds; a read,
    // which needs the whole picture, throws.
    const int errors = Log::ErrorCount();
    auto lost = TextureDrawnToSize(WithMipLevels(picture), [] {
        std::promise<MippedImage> failing;
        failing.set_exception(std::make_exception_ptr(ImageError("pictures/gone.png: no such file")));
        return failing.get_future();
    });
    DrawnAt(lost, 0.2f);
    const std::vector<uint8_t> soft = DrawnAt(lost, 1.0f);
    EXPECT_EQ(DrawnAt(lost, 1.0f), soft);
    EXPECT_EQ(Log::ErrorCount(), errors + 1);
    EXPECT_EQ(lost->StoredLevel(), 2);
    EXPECT_THROW(lost->Pixels(), std::runtime_error);
}

// Stored whole once drawn larger, it takes what it held before again when told (between two
// scenes), read back from the GPU with no read of its file, and draws what the whole picture would
// at its first scale; drawn larger again, it is read again. Made whole at its first draw, or read
// since, it has nothing to take again.
TEST_F(TextureTest, ATextureThatGrewTakesWhatItHeldBeforeAgainWhenTold) {
    const Image picture = Checks(160, 96);
    auto whole = Texture::FromImage(picture);
    struct Case {
        float first, then;  // then: larger, or minified where it held no levels below
        int level;
        bool mipmaps;
    };
    for (auto [first, then, level, mipmaps] :
         {Case{0.4f, 1.5f, 1, true}, Case{0.2f, 1.5f, 2, true}, Case{0.5f, 1.5f, 1, false}, Case{1.0f, 0.5f, 0, false},
          Case{0.8f, 1.5f, 0, true}}) {
        SCOPED_TRACE(::testing::Message() << "first drawn at " << first);
        int rereads = 0;
        auto texture = TextureDrawnToSize(WithMipLevels(picture), RereadAtOnce(picture, rereads));
        DrawnAt(texture, first);
        const int64_t firstBytes = texture->GpuBytes();
        DrawnAt(texture, then);
        ASSERT_FALSE(texture->FollowsDrawnSize());
        const int grown = rereads;
        const uint64_t version = texture->ContentVersion();

        texture->FollowDrawnSizeAgain();
        EXPECT_EQ(texture->StoredLevel(), level);
        EXPECT_EQ(texture->StoresMipLevels(), mipmaps);
        EXPECT_EQ(texture->GpuBytes(), firstBytes);
        EXPECT_EQ(texture->ContentVersion() > version, level > 0 || !mipmaps)
            << "what was drawn from it is drawn again";
        EXPECT_LE(MostApart(DrawnAt(texture, first), DrawnAt(whole, first)), 1);
        EXPECT_EQ(rereads, grown) << "the GPU's levels serve";
        EXPECT_LE(MostApart(DrawnAt(texture, then), DrawnAt(whole, then)), 1);
        EXPECT_EQ(texture->GpuBytes(), whole->GpuBytes());
    }

    int rereads = 0;
    auto read = TextureDrawnToSize(WithMipLevels(picture), RereadAtOnce(picture, rereads));
    DrawnAt(read, 0.2f);
    DrawnAt(read, 1.0f);
    EXPECT_TRUE(std::ranges::equal(read->Pixels().Bytes(), picture.Bytes()));
    auto made = Texture::FromImage(picture);
    for (const auto& texture : {read, made}) {
        texture->FollowDrawnSizeAgain();
        EXPECT_EQ(texture->StoredLevel(), 0);
        EXPECT_EQ(texture->GpuBytes(), whole->GpuBytes());
    }
}

// Read or painted, it takes the whole picture: read again, waited for, when it holds part of it.
TEST_F(TextureTest, ATextureThatFollowsItsDrawnSizeIsReadWhole) {
    const Image picture = Checks(160, 96);
    auto same = [&](const Image& read) {
        return read.Size() == picture.Size() &&
               std::equal(picture.Bytes().begin(), picture.Bytes().end(), read.Bytes().begin());
    };
    int rereads = 0;
    auto read = TextureDrawnToSize(WithMipLevels(picture), RereadAtOnce(picture, rereads));
    DrawnAt(read, 0.2f);
    EXPECT_TRUE(same(read->Pixels()));
    EXPECT_EQ(rereads, 1);
    EXPECT_FALSE(read->FollowsDrawnSize());

    // Painted while its picture is on its way: the read waits for it.
    std::promise<MippedImage> arriving;
    auto painted = TextureDrawnToSize(WithMipLevels(picture), [&] { return arriving.get_future(); });
    DrawnAt(painted, 0.2f);
    DrawnAt(painted, 1.0f);
    ASSERT_TRUE(painted->Rereading());
    arriving.set_value(WithMipLevels(picture));
    painted->SetPixel(0, 0, Green);
    Image expected = picture;
    expected.Set(0, 0, Green);
    EXPECT_EQ(DrawnAt(painted, 1.0f), DrawnAt(Texture::FromImage(expected), 1.0f));

    // Until its first draw it holds its levels on the CPU, which a read takes without reading again.
    rereads = 0;
    int64_t held = Texture::HeldPixelBytes();
    auto waiting = TextureDrawnToSize(WithMipLevels(picture), RereadAtOnce(picture, rereads));
    waiting->DropPixels();
    EXPECT_GT(Texture::HeldPixelBytes(), held + int64_t(picture.Bytes().size()));
    EXPECT_EQ(waiting->GpuBytes(), 0);
    EXPECT_TRUE(same(waiting->Pixels()));
    EXPECT_EQ(rereads, 0);
    auto freed = TextureDrawnToSize(WithMipLevels(picture), RereadAtOnce(picture, rereads));
    freed->FreeStorage();
    EXPECT_EQ(Texture::HeldPixelBytes(), held + int64_t(picture.Bytes().size()));
}

// Set aside, a texture that can read its picture again holds nothing of it until it is drawn again:
// one never sent (a page that a kept picture stands for, in frames stepped without drawing) lets
// the levels it waits with go, one stored in part or whole its GPU storage. Drawn again, it reads
// the picture once and stores and draws what it would have without the setting aside.
TEST_F(TextureTest, ATextureSetAsideHoldsNothingOfItsPictureUntilItIsDrawnAgain) {
    struct Case {
        glm::ivec2 size;
        std::optional<float> drawnFirst;
        float drawnAgain;
    };
    // 151x96 is stored whole at 0.2, with every level; 160x96 from level 1 at 0.45.
    for (auto [size, drawnFirst, drawnAgain] : {Case{{160, 96}, std::nullopt, 0.45f}, Case{{160, 96}, 0.45f, 0.45f},
                                                Case{{151, 96}, 0.2f, 0.2f}, Case{{151, 96}, std::nullopt, 0.2f}}) {
        SCOPED_TRACE(::testing::Message() << size.x << "x" << size.y << (drawnFirst ? " drawn first" : " not drawn"));
        const Image picture = Checks(size.x, size.y);
        int rereads = 0;
        auto kept = TextureDrawnToSize(WithMipLevels(picture), RereadAtOnce(picture, rereads));
        const std::vector<uint8_t> expected = DrawnAt(kept, drawnAgain);
        const int64_t held = Texture::HeldPixelBytes();
        auto aside = TextureDrawnToSize(WithMipLevels(picture), RereadAtOnce(picture, rereads));
        if (drawnFirst) DrawnAt(aside, *drawnFirst);
        aside->SetStorageAside();
        EXPECT_TRUE(aside->StorageSetAside());
        EXPECT_EQ(aside->GpuBytes(), 0);
        EXPECT_EQ(Texture::HeldPixelBytes(), held);
        EXPECT_EQ(rereads, 0);
        EXPECT_EQ(MostApart(DrawnAt(aside, drawnAgain), expected), 0);
        EXPECT_EQ(rereads, 1);
        EXPECT_FALSE(aside->StorageSetAside());
        EXPECT_EQ(aside->StoredLevel(), kept->StoredLevel());
        EXPECT_EQ(aside->GpuBytes(), kept->GpuBytes());
        EXPECT_EQ(Texture::HeldPixelBytes(), held);
    }
    // Read since it was stored whole, it may have been painted: it keeps its storage.
    const Image picture = Checks(151, 96);
    int rereads = 0;
    auto read = TextureDrawnToSize(WithMipLevels(picture), RereadAtOnce(picture, rereads));
    DrawnAt(read, 0.2f);
    read->SetPixel(0, 0, Green);
    read->SetStorageAside();
    EXPECT_FALSE(read->StorageSetAside());
    EXPECT_GT(read->GpuBytes(), 0);
}

// Copied before its first draw (a colouring's template, a sprite's outline), it gives the picture
// it waits with and is stored, once drawn, as a texture never copied would be: neither a GPU copy
// nor a CPU copy is made for the copy.
TEST_F(TextureTest, ATextureCopiedBeforeItsFirstDrawStillKeepsOnlyTheLevelsItIsDrawnFrom) {
    const Image picture = Checks(160, 96);
    const auto same = [&](const Image& read) {
        return read.Size() == picture.Size() &&
               std::equal(picture.Bytes().begin(), picture.Bytes().end(), read.Bytes().begin());
    };
    int rereads = 0;
    auto copied = TextureDrawnToSize(WithMipLevels(picture), RereadAtOnce(picture, rereads));
    const int64_t held = Texture::HeldPixelBytes();
    EXPECT_TRUE(same(copied->CopyPixels()));
    EXPECT_EQ(copied->GpuBytes(), 0);
    EXPECT_EQ(Texture::HeldPixelBytes(), held);
    EXPECT_TRUE(copied->FollowsDrawnSize());
    DrawnAt(copied, 0.2f);
    EXPECT_EQ(copied->StoredLevel(), 2);
    EXPECT_FALSE(copied->HoldsPixels());
    EXPECT_EQ(rereads, 0);

    // A sprite's outline is traced from such a copy, and leaves the texture as it found it.
    Image disc(64, 64, {0, 0, 0, 0});
    disc.Fill({16, 16, 32, 32}, Red);
    auto outlined = TextureDrawnToSize(WithMipLevels(disc), RereadAtOnce(disc, rereads));
    auto sprite = Sprite::Whole(outlined, glm::vec2(0));
    EXPECT_TRUE(sprite->ShapeContains({0.32f, 0.32f}));
    EXPECT_FALSE(sprite->ShapeContains({0.08f, 0.08f}));
    EXPECT_TRUE(outlined->FollowsDrawnSize());
    EXPECT_EQ(outlined->GpuBytes(), 0);
    DrawnAt(outlined, 0.5f);
    EXPECT_EQ(outlined->StoredLevel(), 1);
    EXPECT_FALSE(outlined->HoldsPixels());
    EXPECT_EQ(rereads, 0);
    // Nor does one traced from a texture that has dropped its CPU copy keep one.
    auto drawn = Texture::FromImage(disc);
    DrawnAt(drawn, 1.0f);
    ASSERT_FALSE(drawn->HoldsPixels());
    EXPECT_TRUE(Sprite::Whole(drawn, glm::vec2(0))->ShapeContains({0.32f, 0.32f}));
    EXPECT_FALSE(drawn->HoldsPixels());
}

// Read in place, the pixels in memory are the picture's own: nothing is copied, read back or stored
// for it, and once only the GPU holds them there is nothing to read in place.
TEST_F(TextureTest, PixelsReadInPlaceAreTheOnesInMemoryAndNoneOnceOnlyTheGpuHoldsThem) {
    const Image picture = Checks(160, 96);
    const auto same = [&](const Image* read) {
        return read && read->Size() == picture.Size() &&
               std::equal(picture.Bytes().begin(), picture.Bytes().end(), read->Bytes().begin());
    };
    int rereads = 0;
    auto waiting = TextureDrawnToSize(WithMipLevels(picture), RereadAtOnce(picture, rereads));
    const int64_t held = Texture::HeldPixelBytes();
    EXPECT_TRUE(same(waiting->PixelsInPlace()));
    EXPECT_EQ(waiting->PixelsInPlace(), waiting->PixelsInPlace()) << "read in place, not copied";
    EXPECT_EQ(waiting->GpuBytes(), 0);
    EXPECT_EQ(Texture::HeldPixelBytes(), held);
    DrawnAt(waiting, 0.5f);
    EXPECT_EQ(waiting->PixelsInPlace(), nullptr) << "stored for its draws, it waits no more";
    EXPECT_EQ(rereads, 0);

    auto kept = Texture::FromImage(picture);
    EXPECT_TRUE(same(kept->PixelsInPlace()));
    EXPECT_TRUE(kept->HoldsPixels());
    kept->DropPixels();
    EXPECT_EQ(kept->PixelsInPlace(), nullptr);
    EXPECT_FALSE(kept->HoldsPixels()) << "nothing read back for it";
    auto target = New<RenderTexture>(glm::ivec2(8, 8));
    EXPECT_EQ(target->PixelsInPlace(), nullptr);
}

TEST_F(TextureTest, RenderTextureIsReadBackAndDrawnWith) {
    auto target = RenderTexture::Create({50, 40});
    auto& r = Draw();
    r.Begin(*target, Camera::ForTarget({50, 40}), glm::vec4(0, 0, 0, 0));
    r.Draw(Quad({25, 40}, Red), AtPixels(12.5f, 20), {});
    r.Draw(Quad({50, 20}, {0, 0, 128, 128}), AtPixels(25, 30), {});  // half-clear blue, premultiplied
    EXPECT_THROW(r.Draw(Quad({5, 5}), glm::mat4(1), {.texture = target.Raw()}), std::logic_error);
    r.End();
    Image pixels = target->ReadPixels();
    EXPECT_TRUE(PixelNear(pixels, 40, 10, {0, 0, 0, 0}));
    EXPECT_TRUE(PixelNear(pixels, 10, 10, Red));
    EXPECT_TRUE(PixelNear(pixels, 40, 30, {0, 0, 128, 128}));
    EXPECT_TRUE(PixelNear(pixels, 10, 30, {127, 0, 128, 255}));

    // Drawn on the screen over black, its clear parts show the black.
    Image screen = DrawWhole(target);
    EXPECT_TRUE(PixelNear(screen, 10, 10, Red));
    EXPECT_TRUE(PixelNear(screen, 40, 10, Black));
    EXPECT_TRUE(PixelNear(screen, 40, 30, {0, 0, 128, 255}));
    EXPECT_THROW(target->MarkDirty({0, 0, 1, 1}), std::logic_error);
}

TEST_F(TextureTest, ARenderTextureWithoutStencilTakesOneOnDemandAndThenMasks) {
    auto target = RenderTexture::Create({50, 40}, true, false);
    EXPECT_FALSE(target->HasStencil());
    int64_t colourOnly = target->GpuBytes();
    EXPECT_EQ(colourOnly, 50 * 40 * 4);
    target->EnsureStencil();
    target->EnsureStencil();
    EXPECT_TRUE(target->HasStencil());
    EXPECT_EQ(target->GpuBytes(), 2 * colourOnly) << "one stencil and depth buffer, once";

    auto& r = Draw();
    r.Begin(*target, Camera::ForTarget({50, 40}), glm::vec4(0, 0, 0, 0));
    Mesh disc;
    Shapes::Disc(disc, {0, 0}, 0.1f, {1, 1, 1, 1});
    r.Draw(disc, AtPixels(25, 20), {.writesMask = 0});
    r.Draw(Quad({50, 40}, Red), AtPixels(25, 20), {.maskInteraction = MaskInteraction::VisibleInside});
    r.End();
    Image pixels = target->ReadPixels();
    EXPECT_TRUE(PixelNear(pixels, 25, 20, Red));
    EXPECT_TRUE(PixelNear(pixels, 2, 2, {0, 0, 0, 0})) << "outside the disc";
}

TEST_F(TextureTest, PngRoundTripKeepsPremultipliedPixels) {
    Image image(3, 2, Red);
    image.Set(1, 0, Image::Premultiply({0, 0, 1, 0.5f}));
    image.Set(2, 1, {0, 0, 0, 0});
    auto path = Save(image, "round_trip");
    Image loaded = Image::Load(path);
    ASSERT_EQ(loaded.Size(), image.Size());
    EXPECT_TRUE(PixelNear(loaded, 0, 0, Red, 0));
    EXPECT_TRUE(PixelNear(loaded, 1, 0, image.At(1, 0), 1));
    EXPECT_TRUE(PixelNear(loaded, 2, 1, {0, 0, 0, 0}, 0));
    // The bottom row stays the bottom row.
    EXPECT_EQ(Texture::Load(path)->Pixels().At(1, 0), loaded.At(1, 0));
}

// A file in each layout the decoder hands over (straight RGBA, RGB without alpha, a palette with
// translucent entries) reads as the same premultiplied pixels, bottom row first.
TEST_F(TextureTest, PngOfEachLayoutReadsPremultipliedWithTheBottomRowFirst) {
    // Straight colours, top row first, as a file holds them.
    const std::vector<SDL_Color> straight{{255, 0, 0, 255}, {0, 0, 255, 128},    {10, 20, 30, 0},
                                          {0, 255, 0, 255}, {200, 100, 50, 255}, {0, 0, 0, 255}};
    // Tall enough that the decoded rows go back to the system in pages as they are read.
    constexpr int Width = 64, Height = 200;
    struct Layout {
        const char* name;
        uint32_t format;
    };
    for (auto [name, format] : {Layout{"rgba", SDL_PIXELFORMAT_RGBA32}, Layout{"rgb", SDL_PIXELFORMAT_RGB24},
                                Layout{"palette", SDL_PIXELFORMAT_INDEX8}}) {
        SCOPED_TRACE(name);
        std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
            SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, format), SDL_FreeSurface);
        ASSERT_TRUE(surface) << SDL_GetError();
        bool indexed = format == SDL_PIXELFORMAT_INDEX8;
        if (indexed)
            ASSERT_EQ(SDL_SetPaletteColors(surface->format->palette, straight.data(), 0, int(straight.size())), 0);
        std::vector<glm::u8vec4> expected;
        for (int i = 0; i < Width * Height; ++i) {
            SDL_Color c = straight[size_t(i + i / Width) % straight.size()];
            if (format == SDL_PIXELFORMAT_RGB24) c.a = 255;
            auto* pixel = static_cast<uint8_t*>(surface->pixels) + (i / Width) * surface->pitch +
                          (i % Width) * surface->format->BytesPerPixel;
            if (indexed)
                *pixel = uint8_t(size_t(i + i / Width) % straight.size());
            else
                std::memcpy(pixel, &c, surface->format->BytesPerPixel);
            auto premultiply = [&](uint8_t v) { return uint8_t((v * c.a + 127) / 255); };
            expected.emplace_back(premultiply(c.r), premultiply(c.g), premultiply(c.b), c.a);
        }
        auto path = std::filesystem::path(::testing::TempDir()) / fmt::format("layout_{}.png", name);
        ASSERT_EQ(IMG_SavePNG(surface.get(), path.c_str()), 0) << IMG_GetError();
        Image loaded = Image::Load(path);
        ASSERT_EQ(loaded.Size(), glm::ivec2(Width, Height));
        for (int i = 0; i < Width * Height; ++i)
            EXPECT_TRUE(PixelNear(loaded, i % Width, Height - 1 - i / Width, expected[size_t(i)], 0));
    }
}

// Found by fuzzing: a header whose sides were both near 2^32 overflowed their product in the
// size check made before decoding. Such bytes are refused as the picture they are not.
// Bytes from outside that are no PNG or JPEG, or whose header claims a huge picture, are refused
// before the decoder allocates for them (a bitmap's header made it ask for gigabytes).
TEST_F(TextureTest, BytesThatAreNoPngOrJpegOrClaimAHugePictureAreRefusedBeforeDecoding) {
    auto huge = Image(2, 2, Red).EncodePng();
    for (size_t at = 16; at < 24; ++at) huge[at] = 0xfd;
    auto tall = Image(2, 2, Red).EncodePng();
    tall[20] = 0, tall[21] = 1, tall[22] = 0, tall[23] = 0;  // 65536 rows
    const std::vector<uint8_t> jpeg{0xff, 0xd8, 0xff, 0xe0, 0x00, 0x04, 0x00, 0x00, 0xff,
                                    0xc0, 0x00, 0x11, 0x08, 0xff, 0xff, 0xff, 0xff, 0x03};
    const std::vector<uint8_t> bitmap{'B', 'M', 0x3e, 0,    0,    0,    0,    0,    0,    0,    0x3e, 0, 0, 0,  0x28,
                                      0,   0,   0,    0xff, 0xff, 0xff, 0x0f, 0xff, 0xff, 0xff, 0x0f, 1, 0, 32, 0};
    // A JPEG's header, then "<svg": the library read it as a drawing, whose reader lost memory
    // on such bytes (seen by the leak checker).
    const std::vector<uint8_t> drawing{
        0xff, 0xd8, 0xff, 0xff, 0xff, 0xce, 0x06, 0x06, 0x06, 0x06, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36,
        0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x32, 0x36, 0x36, 0x36,
        0x36, 0x36, 0x3c, 0x73, 0x76, 0x67, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36,
        0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36,
        0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x06, 0x06, 0xff, 0x01};
    const std::vector<std::pair<std::vector<uint8_t>, std::string>> refused{{huge, "claims 4261281277x4261281277"},
                                                                            {tall, "claims 2x65536"},
                                                                            {jpeg, "claims 65535x65535"},
                                                                            {bitmap, "neither PNG nor JPEG"},
                                                                            {drawing, "cannot read picture outside"}};
    for (const auto& [bytes, why] : refused) {
        try {
            (void)Image::Decode(bytes, "outside");
            ADD_FAILURE() << "decoded: " << why;
        } catch (const ImageError& error) {
            EXPECT_NE(std::string(error.what()).find(why), std::string::npos) << error.what();
        }
    }
}

TEST_F(TextureTest, PngInMemoryDecodesToTheSamePixelsAndATextureTakesNewPixelsOfAnotherSize) {
    Image image(3, 2, Red);
    image.Set(1, 0, Image::Premultiply({0, 0, 1, 0.5f}));
    auto png = image.EncodePng();
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::string(png.begin(), png.begin() + 4), "\x89PNG");
    Image decoded = Image::Decode(png, "memory");
    ASSERT_EQ(decoded.Size(), image.Size());
    EXPECT_TRUE(PixelNear(decoded, 0, 1, Red, 0));
    EXPECT_TRUE(PixelNear(decoded, 1, 0, image.At(1, 0), 1));
    const auto file = std::filesystem::path(::testing::TempDir()) / "saved_picture.png";
    image.SavePng(file);
    Image loaded = Image::Load(file);
    ASSERT_EQ(loaded.Size(), image.Size());
    EXPECT_TRUE(PixelNear(loaded, 1, 0, image.At(1, 0), 1));
    const auto nowhere = std::filesystem::path(::testing::TempDir()) / "no_such_folder" / "picture.png";
    try {
        image.SavePng(nowhere);
        ADD_FAILURE() << "wrote " << nowhere;
    } catch (const ImageError& error) {
        EXPECT_NE(std::string(error.what()).find(nowhere.string()), std::string::npos) << error.what();
    }
    EXPECT_THROW((void)Image().EncodePng(), ImageError);

    auto texture = Texture::FromImage(Image(2, 2, Red));
    texture->Replace(Image(5, 1, Blue));
    EXPECT_EQ(texture->Size(), glm::ivec2(5, 1));
    Image drawn = DrawWhole(texture);
    EXPECT_TRUE(PixelNear(drawn, 4, 0, Blue, 0));
    EXPECT_FALSE(PixelNear(drawn, 5, 0, Blue, 0)) << "drawn at its new size";
    EXPECT_THROW(texture->Replace(Image()), std::invalid_argument);
}

TEST_F(TextureTest, DamagedOrMissingPictureNamesTheFile) {
    auto damaged = std::filesystem::path(::testing::TempDir()) / "damaged_picture.png";
    {
        std::ofstream out(damaged, std::ios::binary);
        out << "\x89PNG\r\n\x1a\n" << std::string(40, '\x07');
    }
    for (const auto& path : {damaged, std::filesystem::path(::testing::TempDir()) / "no_such_picture.png"}) {
        try {
            Texture::Load(path);
            FAIL() << "loaded " << path;
        } catch (const ImageError& error) {
            EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
        }
    }
    EXPECT_THROW(Image(2, 2).At(2, 0), std::out_of_range);
}

}  // namespace
}  // namespace engine::testing
