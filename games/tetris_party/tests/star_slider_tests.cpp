// The block puzzle's star bar: a row of unlit stars per level on a background stretched to fit,
// lit one by one.

#include "engine/data/type_registry.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene_render/scene_render_types.hpp"
#include "engine/tween/tween_system.hpp"
#include "games/elements/fun/module.hpp"
#include "games/tetris_party/module.hpp"
#include "games/tetris_party/star_slider.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace games::tetris_party {
namespace {

// A bar whose background sits at local (2, 0.5, 0); stars 0.5 wide, spaced 0.25, padded 0.1 on
// each side.
class StarSliderTest : public ::testing::Test {
protected:
    // The type registry is shared by the whole process while SetUp runs for each test, so each
    // group of types is registered only if one of its names is not there yet. The runtime then
    // comes before the tweens and scenes that are built on it.
    void SetUp() override {
        auto& registry = engine::TypeRegistry::Global();
        if (!registry.Find("SpriteRenderer")) engine::RegisterSceneRenderTypes(registry);
        if (!registry.Find("WorldHorizontalLayout")) fun::RegisterTypes(registry);
        if (!registry.Find("TetrisStarSlider")) RegisterTypes(registry);
        runtime.emplace(engine::New<engine::SteppedClock>());
        tweens.emplace(*runtime);
        scenes.emplace(*runtime);
        scenes->SetLoader([](engine::Scene&, const std::string&) {});
        auto& scene = scenes->LoadScene("Game");
        auto& bar = scene.CreateObject("Bar");
        auto& background = scene.CreateObject("Background", &bar);
        background.GetTransform().SetLocalPosition({2, 0.5f, 0});
        auto& bgRenderer = background.AddComponent<engine::SpriteRenderer>();
        bgRenderer.picture = "star_bar";
        bgRenderer.style.mode = engine::SpriteDrawMode::Sliced;
        // The width is a placeholder that Create replaces; the height of 0.8 must survive, and a
        // test checks it.
        bgRenderer.style.size = glm::vec2(1, 0.8f);
        auto& root = scene.CreateObject("Stars", &bar);
        auto& layout = root.AddComponent<fun::WorldHorizontalLayout>();
        layout.padding = {0.1f, 0.1f, 0, 0};
        layout.spacing = 0.25f;

        // The pattern for the row's stars. It hangs under the bar and not under "Stars", and it is
        // hidden, so it neither takes a place in the layout nor shows up beside the row.
        auto& star = scene.CreateObject("Star", &bar);
        auto& off = star.AddComponent<engine::SpriteRenderer>();
        off.picture = "star_off";
        off.style.size = glm::vec2(0.5f);
        auto& lit = scene.CreateObject("Lit", &star);
        auto& on = lit.AddComponent<engine::SpriteRenderer>();
        on.picture = "star_on";
        // The lit picture goes first and the unlit one second; swapped, the star would show the
        // wrong one.
        star.AddComponent<StarBehaviour>().SetParts(on, off);
        star.SetActive(false);

        slider = &bar.AddComponent<StarSlider>();
        slider->SetParts(*star.GetComponent<StarBehaviour>(), root, layout, &bgRenderer);
        // The locals have the same names as the fields, so this-> is needed to reach the fields.
        this->background = &bgRenderer;
        this->layout = &layout;
        slider->Initialize();
    }
    void TearDown() override {
        // Reverse order of SetUp: scenes and tweens use the runtime, so it goes last, and the
        // queue is drained after that.
        scenes.reset();
        tweens.reset();
        runtime.reset();
        engine::ReleaseQueue::Drain();
    }
    int Lit() const {
        // Asks the stars themselves, so that it can be checked against the slider's own
        // ActiveStars count.
        return static_cast<int>(std::ranges::count_if(slider->Stars(), [](auto* s) { return s->IsLit(); }));
    }

    std::optional<engine::Runtime> runtime;
    std::optional<engine::TweenSystem> tweens;
    std::optional<engine::SceneManager> scenes;
    StarSlider* slider = nullptr;
    engine::SpriteRenderer* background = nullptr;
    fun::WorldHorizontalLayout* layout = nullptr;
};

TEST_F(StarSliderTest, ANewLevelsRowReplacesTheOldWithUnlitStarsOnABackgroundSizedForThem) {
    slider->Create(5);
    slider->ActivateNextStar();
    slider->ActivateNextStar();
    EXPECT_EQ(Lit(), 2);
    // Each star takes its width and one spacing, 0.5 + 0.25 = 0.75, the last star included, and
    // the padding adds 0.1 on each side: 3.75 + 0.2 = 3.95 for five.
    EXPECT_NEAR(background->style.size->x, 0.75f * 5 + 0.2f, 1e-5f);

    // A second Create without any clean-up in between: the two lit stars of the old row must not
    // carry over.
    slider->Create(3);
    ASSERT_EQ(slider->Stars().size(), 3u);
    EXPECT_EQ(Lit(), 0);
    EXPECT_EQ(slider->ActiveStars(), 0);
    const auto& stars = layout->Owner().Children();
    // Counts the active children rather than all of them, so what matters is that three stars are
    // visible, whatever else the root still holds.
    EXPECT_EQ(std::ranges::count_if(stars, [](const auto& s) { return s->ActiveSelf(); }), 3);
    float width = 0.75f * 3 + 0.2f;
    EXPECT_NEAR(background->style.size->x, width, 1e-5f);
    EXPECT_FLOAT_EQ(background->style.size->y, 0.8f);
    // The row starts at the background's left edge.
    glm::vec3 start = layout->GetTransform().LocalPosition();
    // The background is centred on x = 2 and is 2.25 + 0.2 = 2.45 wide, so its left edge is at 2 -
    // 1.225 = 0.775.
    EXPECT_NEAR(start.x, 2 - width / 2, 1e-5f);
    EXPECT_FLOAT_EQ(start.y, 0.5f);
}

TEST_F(StarSliderTest, StarsLightInOrderAndNoneBeyondTheRow) {
    slider->Create(2);
    // Two calls more than there are stars; the surplus must be ignored without moving the count
    // past the row or reading beyond it.
    for (int i = 0; i < 4; ++i) slider->ActivateNextStar();
    EXPECT_EQ(slider->ActiveStars(), 2);
    EXPECT_TRUE(slider->Stars()[0]->IsLit());
    EXPECT_TRUE(slider->Stars()[1]->IsLit());
}

TEST_F(StarSliderTest, BackgroundWithoutAPictureKeepsItsSizeAndThePreviousStart) {
    slider->Create(4);
    // Kept by value, since the next Create could otherwise change what it is compared with.
    glm::vec3 start = slider->Background().StartStarPosition;
    background->picture.clear();
    slider->Create(2);
    // Still the 3.2 of four stars; a row of two would have given 1.7. Without a picture there is
    // nothing to stretch, so the size and the start stay as they were.
    EXPECT_NEAR(background->style.size->x, 0.75f * 4 + 0.2f, 1e-5f);
    EXPECT_EQ(slider->Background().StartStarPosition, start);
}

}  // namespace
}  // namespace games::tetris_party
