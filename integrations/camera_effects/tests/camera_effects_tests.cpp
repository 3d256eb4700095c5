/*
 * Renders real frames offscreen and compares their pixels to check the wave effect. The fixture
 * sets up a striped picture under one camera with the effect on it, and `Frame` advances the scene
 * by a sixtieth of a second and reads the screen back. Tests take a picture before the wave, count
 * the pixels that differ during it and expect none after it. Completion callbacks are counted to
 * prove that they run once or not at all.
 */
#include "engine/render/testing/picture_checks.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/render_system.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tween/testing/tween_scene_test.hpp"
#include "engine/window/window.hpp"
#include "integrations/camera_effects/camera_effects.hpp"

namespace integrations::camera_effects {
namespace {

constexpr glm::ivec2 ScreenSize{320, 240};

// One window serves all the tests. It is detached from its owner and held by a plain static
// pointer, so it is not destroyed when statics are.
engine::Window& SharedWindow() {
    static engine::Window* const window = [] {
        engine::Window::KeepDriverLoaded();
        engine::WindowOptions options;
        options.size = ScreenSize;
        options.offscreen = true;
        return engine::Window::Create(options).Detach();
    }();
    return *window;
}

// Stripes under a camera that shows 3.2 by 2.4 units with the world's origin at its bottom left.
class WaveEffectTest : public engine::testing::TweenSceneTest {
protected:
    void SetUp() override {
        // The window's context is made current before anything creates textures. The render system
        // comes after the base set-up because it needs `runtime`.
        SharedWindow().MakeCurrent();
        TweenSceneTest::SetUp();
        render.emplace(*runtime, SharedWindow());
        render->SetPresents(false);
        auto& cameraObject = Create("Camera");
        cameraObject.GetTransform().SetLocalPosition({1.6f, 1.2f, -10});
        camera = &cameraObject.AddComponent<engine::SceneCamera>();
        // The size is half the height: 2 * 1.2 = 2.4 units high and, at 320 by 240, 3.2 wide. With
        // the camera at (1.6, 1.2) the view starts at the origin.
        camera->SetOrthographicSize(1.2f);
        // Sixteen stripes of 20 pixels fill the 320 pixel width. Their centres lie 0.2 units
        // apart, from 0.1 to 3.1. The strong colour change at each edge is what makes a small
        // shift of the picture visible.
        for (int i = 0; i < 16; ++i) {
            glm::u8vec4 color = i % 2 ? glm::u8vec4(250, 200, 40, 255) : glm::u8vec4(40, 120, 230, 255);
            auto texture = engine::Texture::FromImage(engine::Image(20, 240, color));
            auto& stripe = Create("Stripe");
            stripe.GetTransform().SetLocalPosition({0.1f + 0.2f * float(i), 1.2f, 0});
            stripe.AddComponent<engine::SpriteRenderer>().sprite = engine::Sprite::Whole(texture);
        }
        // Added after the camera, so the effect finds that one and does not add its own.
        wave = &cameraObject.AddComponent<ForceWaveEffect>();
    }
    void TearDown() override {
        // The render system was built over the runtime, so it goes before the base class takes the
        // scene down.
        render.reset();
        TweenSceneTest::TearDown();
    }
    engine::Image Frame() {
        runtime->Step(1.0f / 60);
        return render->GetRenderer().ReadScreen(ScreenSize);
    }
    // Counts pixels outside a tolerance of 8, so slight rounding in the drawing does not count as
    // a change. Both images must have the same size.
    static int Differing(const engine::Image& a, const engine::Image& b) {
        int count = 0;
        for (int y = 0; y < a.Height(); ++y)
            for (int x = 0; x < a.Width(); ++x)
                if (!engine::testing::PixelNear(a, x, y, b.At(x, y), 8)) ++count;
        return count;
    }

    std::optional<engine::RenderSystem> render;
    engine::SceneCamera* camera = nullptr;
    ForceWaveEffect* wave = nullptr;
};

TEST_F(WaveEffectTest, AWaveSpreadsOverTheEffectTimeThenEndsOnceAndSwitchesOff) {
    EXPECT_FALSE(wave->Enabled()) << "off until a wave runs";
    EXPECT_EQ(wave->Camera(), camera);
    EXPECT_EQ(wave->EffectTime(), 1.0f);
    engine::Image plain = Frame();

    int firstEnded = 0, secondEnded = 0;
    wave->StartAnimation({0.25f, 0.5f, 0}, [&] { ++firstEnded; });
    EXPECT_TRUE(wave->Enabled());
    EXPECT_TRUE(wave->IsRunning());
    EXPECT_EQ(wave->Center(), glm::vec4(0.25f, 0.5f, 0, 0));
    // 15 frames are a quarter of the one-second effect. The bounds are wide, so the test does not
    // depend on the easing of the tween.
    for (int frame = 0; frame < 15; ++frame) Frame();
    float factor = wave->TimeFactor();
    EXPECT_GT(factor, 0.1f);
    EXPECT_LT(factor, 0.9f);
    wave->StartAnimation({0.9f, 0.9f, 0}, [&] { ++secondEnded; });
    EXPECT_EQ(wave->Center(), glm::vec4(0.25f, 0.5f, 0, 0)) << "a wave in progress is left alone";

    engine::Image rippled = Frame();
    engine::testing::SaveTestPicture(rippled, "wave_effect");
    EXPECT_GT(Differing(rippled, plain), 500);
    // Far from the ring (the right edge, beyond its reach so far) the picture is as drawn.
    for (int y = 0; y < 240; y += 20) EXPECT_TRUE(engine::testing::PixelNear(rippled, 315, y, plain.At(315, y), 8));

    // With the 16 frames already played this makes 76, about 1.27 seconds, which is past the end
    // of the wave.
    for (int frame = 0; frame < 60; ++frame) Frame();
    EXPECT_EQ(firstEnded, 1);
    EXPECT_EQ(secondEnded, 0) << "the ignored start never completes";
    EXPECT_FALSE(wave->IsRunning());
    EXPECT_FALSE(wave->Enabled());
    EXPECT_EQ(Differing(Frame(), plain), 0);

    // The next wave starts afresh.
    wave->StartAnimation({0.5f, 0.5f, 0}, [&] { ++secondEnded; });
    // Checked before any frame runs: the start itself must put the progress back from the 1 left
    // by the first wave.
    EXPECT_EQ(wave->TimeFactor(), 0);
    RunFor(1.1f, 1.0f / 60);
    EXPECT_EQ(secondEnded, 1);
}

TEST_F(WaveEffectTest, SetDataReplacesTheMaterialAndTimeAndAWaveStoppedFromOutsideIsDropped) {
    engine::Material strong = engine::Material::Ripple({0.5f, 0.5f}, 0, 1, 0.08f, 0.2f);
    wave->SetData(camera, strong, 0.5f);
    EXPECT_EQ(wave->EffectTime(), 0.5f);
    EXPECT_EQ(wave->EffectMaterial().rippleStrength, 0.08f);
    int ended = 0;
    wave->StartAnimation({0.5f, 0.5f, 0}, [&] { ++ended; });
    RunFor(0.25f, 1.0f / 60);
    // Half of the 0.5 second wave has played. The following 0.5 seconds would have finished it, so
    // a count of 0 shows the tween was killed and not just hidden.
    wave->SetEnabled(false);
    EXPECT_FALSE(wave->IsRunning());
    RunFor(0.5f, 1.0f / 60);
    EXPECT_EQ(ended, 0);
    // A dropped wave must also clear the running flag, or this start would be ignored.
    wave->StartAnimation({0.5f, 0.5f, 0}, [&] { ++ended; });
    RunFor(0.6f, 1.0f / 60);
    EXPECT_EQ(ended, 1);
}

TEST_F(WaveEffectTest, AnObjectWithoutACameraGetsOneAndAWaveDiesWithItsObject) {
    auto& bare = Create("Bare");
    auto& effect = bare.AddComponent<ForceWaveEffect>();
    ASSERT_NE(effect.Camera(), nullptr);
    EXPECT_EQ(bare.GetComponent<engine::SceneCamera>(), effect.Camera());
    int ended = 0;
    wave->StartAnimation({0.5f, 0.5f, 0}, [&] { ++ended; });
    Frame();
    // Destroys the camera and the effect together; `camera` and `wave` must not be used after
    // this. The 90 frames last 1.5 seconds, longer than the wave would have.
    camera->Owner().Destroy();
    for (int frame = 0; frame < 90; ++frame) Frame();
    EXPECT_EQ(ended, 0);
}

}  // namespace
}  // namespace integrations::camera_effects
