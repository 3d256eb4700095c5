// Colour pop's finished picture, drawn: the page and its parts let their pictures go once their
// kept picture stands for them, before the whole picture in colour is shown; once that is revealed
// the page goes with its parts, masks and kept picture and the whole picture shows unmasked, so
// that it bounces alone, drawn straight, instead of being drawn again with its masks every frame or
// over a page kept anew at each size, and shows what it showed masked over the page.
#include "engine/render/texture.hpp"
#include "engine/scene_render/drawing_cache.hpp"
#include "engine/scene_render/render_system.hpp"
#include "engine/scene_render/sprite_mask.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "games/color_pop/game_scene_controller.hpp"
#include "tools/driver/tests/later_launch.hpp"

#include <cstdlib>

namespace driver {
namespace {

class ColorPopFinishTest : public LaterLaunchTest {};
using Controller = games::color_pop::GameSceneController;

TEST_F(ColorPopFinishTest, TheFinishedPictureBouncesDrawnStraightAndShowsWhatItShowedMasked) {
    app::Application application(options, Offscreen(5));
    Session session(application, out);
    Run(session, "until game_selection_screen\nwait 1\nopen ColorPop\nautoplay\n", "open");
    ASSERT_TRUE(session.FramesUntil(
        [] { return FirstInScene<Controller>() && FirstInScene<Controller>()->IsFinishing(); }, 120))
        << "the picture was not finished";
    auto* controller = FirstInScene<Controller>();
    engine::SceneObject& root = controller->Owner();
    engine::SceneObject* finished = root.Find("Finished");
    engine::SceneObject* whole = root.Find("Finished/Whole");
    auto* drawing = root.Find("Drawing");
    ASSERT_TRUE(finished && whole && drawing);
    auto* cache = drawing->GetComponent<engine::DrawingCache>();
    ASSERT_TRUE(cache);
    auto* wholeSprite = whole->GetComponent<engine::SpriteRenderer>();
    const engine::MaskInteraction maskedBy = wholeSprite->GetMaskInteraction();
    const uint8_t channels = wholeSprite->MaskChannels();
    ASSERT_NE(maskedBy, engine::MaskInteraction::None);
    std::vector<engine::SceneObject*> parts, masks;
    for (auto* sprite : root.Find("Drawing/Picture")->GetComponentsInChildren<engine::SpriteRenderer>(true))
        if (sprite->GetMaskInteraction() != engine::MaskInteraction::None) parts.push_back(&sprite->Owner());
    for (auto* mask : root.GetComponentsInChildren<engine::SpriteMask>(true)) masks.push_back(&mask->Owner());
    ASSERT_EQ(parts.size(), 4u);
    ASSERT_EQ(masks.size(), 5u);
    // Weakly: a part's picture, shown once revealed, may go with it at the finish.
    std::vector<engine::Handle<engine::Texture>> pagePictures;
    for (auto* sprite : drawing->GetComponentsInChildren<engine::SpriteRenderer>(true))
        if (sprite->sprite) pagePictures.emplace_back(sprite->sprite->SourceTexture().Raw());
    ASSERT_EQ(pagePictures.size(), 5u) << "the page and its four parts";
    // Drawn from here, as the app draws every frame: the page's kept picture stands for it as it
    // now is before its pictures go.
    session.ObserveFrames([] {}, true);
    ASSERT_TRUE(session.FramesUntil([&] { return static_cast<bool>(wholeSprite->sprite); }, 5))
        << "no whole picture shown";
    for (auto& held : pagePictures) {
        ASSERT_TRUE(held) << "a picture went before its kept picture stood for it";
        EXPECT_TRUE(held->StorageSetAside());
        EXPECT_EQ(held->GpuBytes(), 0);
    }

    // Drawn frame by frame through the closing bounce, and a moment after it.
    auto bounced = [&] { return std::abs(finished->GetTransform().LocalScale().x - 1) > 1e-4f; };
    int bouncing = 0, redrawn = 0, kept = 0;
    session.ObserveFrames(
        [&] {
            if (!bounced()) return;
            const engine::RenderStats& stats = engine::RenderSystem::Current().LastFrameStats();
            ++bouncing;
            redrawn += stats.cachedLayersRedrawn;
            if (drawing->ActiveInHierarchy()) ++kept;
        },
        true);
    ASSERT_TRUE(session.FramesUntil([&] { return bouncing > 0 && !bounced(); }, 6)) << "the picture did not bounce";
    session.FramesUntil([] { return false; }, 0.5);
    session.ObserveFrames({}, false);
    EXPECT_GE(bouncing, 60);
    EXPECT_LE(redrawn, 2) << "the bouncing picture was drawn again " << redrawn << " times in " << bouncing
                          << " frames";
    EXPECT_EQ(kept, 0) << "the page was drawn in " << kept << " of " << bouncing << " bouncing frames";
    EXPECT_FALSE(drawing->ActiveInHierarchy()) << "the page stays under the whole picture";
    for (auto* mask : masks) EXPECT_FALSE(mask->ActiveInHierarchy()) << mask->Path();
    for (auto& held : pagePictures)
        if (auto* picture = held.TryGet()) EXPECT_TRUE(picture->StorageSetAside()) << "the page was drawn again";

    // The picture settled, then over the page with its parts inside their masks and the whole one
    // inside its own, as it was revealed: the same pixels, but for a few at the picture's edge a
    // shade apart and the page's outline outside the rounded corners of the whole picture.
    const engine::Image settled = application.Screenshot();
    drawing->SetActive(true);
    for (auto* part : parts) part->SetActive(true);
    for (auto* mask : masks) mask->SetActive(true);
    wholeSprite->SetMaskInteraction(maskedBy, channels);
    const engine::Image masked = application.Screenshot();
    ASSERT_EQ(settled.Width(), masked.Width());
    int apart = 0, far = 0;
    for (int y = 0; y < settled.Height(); ++y)
        for (int x = 0; x < settled.Width(); ++x) {
            glm::ivec4 a(settled.At(x, y)), b(masked.At(x, y));
            glm::ivec4 gap = glm::abs(a - b);
            int most = std::max(std::max(gap.r, gap.g), std::max(gap.b, gap.a));
            if (most > 0) ++apart;
            if (most > 2) ++far;
        }
    // The outline lies on four arcs a pixel or two wide.
    EXPECT_LE(far, settled.Width() * settled.Height() / 2000) << apart << " pixels apart";
    EXPECT_LE(apart, settled.Width() * settled.Height() / 1000);
}

}  // namespace
}  // namespace driver
