#include "mascot_fixture.hpp"

#include "engine/render/testing/picture_checks.hpp"
#include "engine/scene_render/render_system.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/scene_render/skeleton_renderer.hpp"
#include "engine/window/window.hpp"

namespace games::mascot::testing {
namespace {

constexpr glm::ivec2 ScreenSize{1200, 520};
// Tibo's rig is drawn in pixels of a 560-pixel-tall drawing; this makes him 1.5 units tall.
constexpr float TiboScale = 0.0027f;
// World units from the middle of the view to its top edge.
constexpr float ViewHalfHeight = 1.6f;
constexpr glm::vec4 Paper{1.0f, 249 / 255.0f, 236 / 255.0f, 1.0f};

class MascotPicturesTest : public MascotTest {
protected:
    void SetUp() override {
        engine::Window::KeepDriverLoaded();
        engine::WindowOptions options;
        options.size = ScreenSize;
        options.offscreen = true;
        window = engine::Window::Create(options);
        window->MakeCurrent();
        MascotTest::SetUp();
        render.emplace(*runtime, *window);
        render->SetPresents(false);
        render->SetPictures(pack.Raw());
        auto& camera = Create("Camera");
        camera.GetTransform().SetLocalPosition({0, 0, -10});
        auto& view = camera.AddComponent<engine::SceneCamera>();
        view.SetOrthographicSize(ViewHalfHeight);
        view.clearColor = Paper;
    }
    void TearDown() override {
        render.reset();
        MascotTest::TearDown();
        window = {};
    }

    engine::Ref<engine::Window> window;
    std::optional<engine::RenderSystem> render;
};

// Composites caught in the middle, one mascot each: held items, an umbrella, an outfit and a
// pull of hand and eyes. Saved for a look; every attachment must find its picture.
TEST_F(MascotPicturesTest, CompositesMidWayShowTheirItemsAndOutfits) {
    struct Shot {
        AnimationTibo animation;
        float x;
    };
    const Shot shots[] = {{AnimationTibo::Drink_Glass, -2.9f},
                          {AnimationTibo::Rain_Open_Idle_Umbrella, -1.45f},
                          {AnimationTibo::Drive_Bike, 0},
                          {AnimationTibo::Idle_Basket_Talk, 1.45f},
                          {AnimationTibo::Idle_Show_Talk, 2.9f}};
    std::vector<engine::SkeletonRenderer*> renderers;
    for (const auto& shot : shots) {
        auto& tibo = MakeTibo(engine::EnumName(shot.animation));
        tibo.GetTransform().SetLocalPosition({shot.x, -0.9f, 0});
        tibo.GetTransform().SetLocalScale(glm::vec3(TiboScale));
        renderers.push_back(&tibo.Owner().AddComponent<engine::SkeletonRenderer>());
        Play(tibo, shot.animation);
    }
    RunFor(0.8f, Step);
    render->Render();
    auto image = render->GetRenderer().ReadScreen(ScreenSize);
    engine::testing::SaveTestPicture(image, "mascot_composites");
    for (auto* renderer : renderers) EXPECT_EQ(renderer->MissingPictures(), 0) << renderer->Owner().Name();
    // Something was drawn over the paper in the middle of each mascot.
    for (const auto& shot : shots) {
        int x = static_cast<int>((shot.x / (2 * ViewHalfHeight) * ScreenSize.y) + ScreenSize.x / 2.0f);
        EXPECT_NE(image.At(x, ScreenSize.y / 3), glm::u8vec4(glm::round(Paper * 255.0f)));
    }
}

}  // namespace
}  // namespace games::mascot::testing
