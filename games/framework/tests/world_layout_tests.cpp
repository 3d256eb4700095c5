/*
 * Checks a component that lays out children in a row and one that scales a sprite to a target
 * size. Positions and scales are read from the transforms, either right after a setter or after a
 * frame has run, which shows when each component does its work.
 */
#include "engine/render/image.hpp"
#include "engine/render/texture.hpp"
#include "engine/window/window.hpp"
#include "game_fixture.hpp"
#include "games/framework/layout/horizontal_world_space_layout.hpp"
#include "games/framework/layout/sprite_renderer_aspect_ratio_fitter.hpp"

namespace games::testing {
namespace {

// Sprites need a drawing context for their textures.
class WorldLayoutTest : public GameFixture {
protected:
    // The context must be current before the fixture and the sprites are set up, so the window
    // comes first. TearDown goes the other way round and lets the window go last.
    void SetUp() override {
        engine::Window::KeepDriverLoaded();
        engine::WindowOptions options;
        options.size = {64, 64};
        options.offscreen = true;
        window = engine::Window::Create(options);
        window->MakeCurrent();
        GameFixture::SetUp();
    }
    void TearDown() override {
        GameFixture::TearDown();
        window = {};
    }

    engine::Ref<engine::Window> window;
};

// Makes a blank sprite of the given size in world units. The cast drops any fraction of a pixel.
engine::Ref<engine::Sprite> SpriteOfUnits(float width, float height) {
    auto pixels = [](float units) { return static_cast<int>(units * engine::PixelsPerUnit); };
    auto texture = engine::Texture::FromImage(engine::Image(pixels(width), pixels(height)));
    return engine::Sprite::Whole(texture);
}

TEST_F(WorldLayoutTest, ActiveChildrenSitInACentredRowAndInactiveOnesKeepTheirPlaces) {
    auto& scene = engine::SceneManager::Current().LoadScene("Row");
    auto& row = scene.CreateObject("Row");
    std::vector<engine::SceneObject*> children;
    for (const char* name : {"a", "b", "c"}) children.push_back(&scene.CreateObject(name, &row));
    // An odd start position shows that the layout sets y and z as well as x.
    children[1]->GetTransform().SetLocalPosition({5, 5, 5});
    auto& layout = row.AddComponent<HorizontalWorldSpaceLayout>();
    layout.SetSpacing(2);
    Frames(1);
    // Three children with spacing 2 span 4 units, so the centred row starts at -2 and goes on to 0
    // and 2.
    EXPECT_EQ(children[0]->GetTransform().LocalPosition(), glm::vec3(-2, 0, 0));
    EXPECT_EQ(children[1]->GetTransform().LocalPosition(), glm::vec3(0, 0, 0));
    EXPECT_EQ(children[2]->GetTransform().LocalPosition(), glm::vec3(2, 0, 0));

    children[1]->SetActive(false);
    Frames(1);
    EXPECT_EQ(children[0]->GetTransform().LocalPosition().x, -2);  // per-frame layout is off
    layout.SetUpdateEveryFrame(true);
    Frames(1);
    // Two active children span 2 units, giving -1 and 1. The inactive one takes no slot and stays
    // where it was.
    EXPECT_EQ(children[0]->GetTransform().LocalPosition(), glm::vec3(-1, 0, 0));
    EXPECT_EQ(children[2]->GetTransform().LocalPosition(), glm::vec3(1, 0, 0));
    EXPECT_EQ(children[1]->GetTransform().LocalPosition(), glm::vec3(0, 0, 0));

    for (auto* child : children) child->SetActive(false);
    children[0]->GetTransform().SetLocalPosition({7, 0, 0});
    // With no active child the layout moves nothing, so x stays 7.
    Frames(1);
    EXPECT_EQ(children[0]->GetTransform().LocalPosition().x, 7);
}

TEST_F(WorldLayoutTest, TheFitterScalesToItsModeAndRefitsWhenTheSpriteChanges) {
    auto& scene = engine::SceneManager::Current().LoadScene("Fit");
    auto& object = scene.CreateObject("Picture");
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = SpriteOfUnits(2, 1);
    auto& fitter = object.AddComponent<SpriteRendererAspectRatioFitter>();
    // The target is 1 by 1, so a 2 by 1 sprite has the ratios 0.5 and 1. Contain takes the smaller
    // and Cover the larger. The fit is there without a frame having run.
    EXPECT_EQ(object.GetTransform().LocalScale(), glm::vec3(0.5f, 0.5f, 1));  // contain by default
    struct Case {
        FitMode mode;
        float scale;
    };
    for (auto [mode, scale] : {Case{FitMode::Cover, 1}, Case{FitMode::FitWidth, 0.5f}, Case{FitMode::FitHeight, 1}}) {
        fitter.SetMode(mode);
        EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, scale) << engine::EnumName(mode);
        EXPECT_EQ(object.GetTransform().LocalScale().z, 1);
    }
    fitter.SetMode(FitMode::Contain);
    renderer.sprite = SpriteOfUnits(1, 4);
    // A swapped sprite is noticed on the next frame: 1 by 4 gives the ratios 1 and 0.25, and
    // Contain takes 0.25.
    Frames(1);
    EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, 0.25f);

    fitter.SetMode(FitMode::None);
    fitter.SetTargetSize({3, 3});
    // In mode None even a new target size leaves the last scale alone.
    EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, 0.25f);
    renderer.sprite = {};
    // Without a sprite there is no size to fit, so the scale is kept.
    fitter.SetMode(FitMode::Cover);
    EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, 0.25f);
}

}  // namespace
}  // namespace games::testing
