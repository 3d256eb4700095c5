#include "engine/render/image.hpp"
#include "engine/tasks/waits.hpp"
#include "games/elements/layout/screen_content_frame_renderer.hpp"
#include "games/elements/testing/drawn_scene_test.hpp"
#include "games/elements/testing/frame_scene.hpp"

#include <gtest/gtest.h>

namespace games::layout {
namespace {

using engine::TaskStatus;

constexpr glm::u8vec4 Red{255, 0, 0, 255};
constexpr glm::u8vec4 Green{0, 255, 0, 255};

engine::Ref<engine::Texture> Flat(glm::u8vec4 colour, glm::ivec2 size) {
    return engine::Texture::FromImage(engine::Image(size.x, size.y, colour));
}

engine::Task<engine::Ref<engine::Texture>> FramedInTheNextFrame(engine::Handle<ScreenContentFrameRenderer> frame,
                                                                engine::Ref<engine::Texture> picture) {
    co_await engine::NextFrame();
    co_return co_await frame->GetScreenTextureWithFrameAsync(std::move(picture));
}

class FrameRendererTest : public games::testing::DrawnSceneTest {};

TEST_F(FrameRendererTest, ThePictureComesBackInsideItsFrame) {
    // The frame scene, far from the main view: a red frame and, on a canvas before its camera, the
    // image that shows the picture over the frame's middle.
    auto [camera, made] = testing::CreateFrameScene(*scene, {64, 48});
    auto& frameCamera = *camera;
    auto& renderer = *made;
    auto early = renderer.GetScreenTextureWithFrameAsync(Flat(Green, {8, 8}));
    EXPECT_EQ(early.Status(), TaskStatus::Failed);  // not started yet
    Step();
    // Between pictures the frame draws nothing and holds no texture.
    EXPECT_FALSE(frameCamera.Enabled());
    EXPECT_FALSE(renderer.FrameRenderTexture());

    // Asked in a frame, as a tap asks: the camera draws the frame in that frame alone, read in the
    // next. The frame's texture is large, and each draw of it costs a frame's time.
    auto task = FramedInTheNextFrame(engine::Handle<ScreenContentFrameRenderer>(&renderer), Flat(Green, {8, 8}));
    int framesDrawn = 0;
    for (int frame = 0; frame < 5; ++frame) {
        Step();
        if (frameCamera.Enabled()) ++framesDrawn;
    }
    EXPECT_EQ(framesDrawn, 1);
    ASSERT_EQ(task.Status(), TaskStatus::Succeeded);
    auto framed = task.Result();
    ASSERT_TRUE(framed);
    const auto& pixels = framed->Pixels();
    Save(pixels, "framed_picture");
    ASSERT_EQ(pixels.Width(), 64);
    ASSERT_EQ(pixels.Height(), 48);
    EXPECT_TRUE(engine::testing::PixelNear(pixels, 2, 2, Red, 8));
    EXPECT_TRUE(engine::testing::PixelNear(pixels, 32, 24, Green, 8));
    EXPECT_FALSE(frameCamera.Enabled());
    EXPECT_FALSE(renderer.FrameRenderTexture());

    renderer.Owner().DestroyImmediate();
    EXPECT_FALSE(frameCamera.target);
}

// Sent in strips to a writer, the framed picture is the one read whole, the frame is drawn once
// and let go when read, and a renderer gone midway tells the writer that no more rows come.
TEST_F(FrameRendererTest, TheFramedPictureSentInStripsIsTheOneReadWhole) {
    auto [camera, made] = testing::CreateFrameScene(*scene, {64, 48});
    auto& frameCamera = *camera;
    auto& renderer = *made;
    Step();
    std::vector<FramedLayer> layers{{.Picture = Flat(Green, {8, 8})}};
    auto whole = renderer.GetScreenPixelsWithFrameAsync(layers);
    Step(3);
    ASSERT_EQ(whole.Status(), TaskStatus::Succeeded);

    EXPECT_THROW(
        (void)renderer.SendStripsWithFrameAsync(layers, std::make_shared<engine::PictureStrips>(glm::ivec2(32, 48), 8)),
        std::invalid_argument);
    // A writer that takes a strip a frame: the frame is read over several frames, a hold at a time.
    auto strips = std::make_shared<engine::PictureStrips>(glm::ivec2(64, 48), 16);
    auto sent = renderer.SendStripsWithFrameAsync(layers, strips);
    engine::Image gathered(64, 48);
    int top = 48, framesDrawn = 0, frames = 0;
    for (; frames < 20 && top > 0; ++frames) {
        Step();
        if (frameCamera.Enabled()) ++framesDrawn;
        if (auto strip = strips->TryTake()) {
            top -= strip->Height();
            std::ranges::copy(strip->Bytes(), gathered.Bytes().begin() + top * 64 * 4);
        }
    }
    Step();
    ASSERT_EQ(sent.Status(), TaskStatus::Succeeded);
    EXPECT_GT(frames, 3) << "read as the writer takes it";
    EXPECT_EQ(framesDrawn, 1);
    EXPECT_FALSE(renderer.FrameRenderTexture());
    EXPECT_TRUE(std::ranges::equal(gathered.Bytes(), whole.Result()->Bytes()));

    // The renderer goes while its frame is read: the writer hears that the rows stopped.
    auto stopped = std::make_shared<engine::PictureStrips>(glm::ivec2(64, 48), 16);
    auto cut = renderer.SendStripsWithFrameAsync(layers, stopped);
    Step(3);
    EXPECT_FALSE(stopped->Failed());
    renderer.Owner().DestroyImmediate();
    Step(2);
    EXPECT_EQ(cut.Status(), TaskStatus::Failed);
    EXPECT_TRUE(stopped->Failed());
}

}  // namespace
}  // namespace games::layout
