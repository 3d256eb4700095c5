// The palette's wheel clicks: one a button that leaves over the edge, none for buttons beyond it
// from the start or in the frame the scrolling turns, at most one a frame.

#include "engine/core/clock.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "games/coloring/scroll_sounds_controller.hpp"

#include <gtest/gtest.h>

namespace games::coloring {
namespace {

class CountingScrollSounds final : public ScrollSoundsController {
public:
    int clicks = 0;

protected:
    void PlayClick() override { ++clicks; }
};

// A strip between y = -2 and y = 2; buttons a unit apart on a content that moves them.
class ScrollSoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime.emplace(engine::New<engine::SteppedClock>());
        scenes.emplace(*runtime);
        auto& scene = scenes->ActiveScene();
        auto& top = scene.CreateObject("Top");
        top.GetTransform().SetLocalPosition({0, 2, 0});
        auto& bottom = scene.CreateObject("Bottom");
        bottom.GetTransform().SetLocalPosition({0, -2, 0});
        auto& object = scene.CreateObject("Sounds");
        sounds = &object.AddComponent<CountingScrollSounds>();
        sounds->_topBound = engine::Handle<engine::SceneObject>(&top);
        sounds->_bottomBound = engine::Handle<engine::SceneObject>(&bottom);
        auto& contentObject = scene.CreateObject("Content");
        content = &contentObject.AddComponent<engine::RectTransform>();
        for (int i = 0; i < 6; ++i) scene.CreateObject("Colour", &contentObject);
        Place(0);
    }
    void TearDown() override {
        scenes.reset();
        runtime.reset();
    }
    // The content at `y`: button i stands at y - i (button 0 on top).
    void Place(float y) {
        content->SetAnchoredPosition({0, y});
        const auto& children = content->Owner().Children();
        for (size_t i = 0; i < children.size(); ++i) children[i]->GetTransform().SetLocalPosition({0, -float(i), 0});
        ASSERT_FLOAT_EQ(children[1]->GetTransform().Position().y, y - 1);
    }
    // Moves the content to `y` and runs a frame.
    int ScrollTo(float y) {
        const int before = sounds->clicks;
        Place(y);
        runtime->Step(1.0f / 60);
        return sounds->clicks - before;
    }

    std::optional<engine::Runtime> runtime;
    std::optional<engine::SceneManager> scenes;
    CountingScrollSounds* sounds = nullptr;
    engine::RectTransform* content = nullptr;
};

TEST_F(ScrollSoundsTest, ScrollingUpClicksOncePerButtonLeavingOverTheTop) {
    sounds->BindSounds(engine::Handle<engine::RectTransform>(content));
    // Buttons at 0..-5: none beyond the top yet. The first frame up comes after a "down" start, so
    // it is a turn and stays silent for anything crossing in it.
    EXPECT_EQ(ScrollTo(0.5f), 0);
    std::vector<int> clicks;
    for (float y = 1.0f; y <= 6.0f; y += 0.5f) clicks.push_back(ScrollTo(y));
    // Button i passes y = 2 when the content reaches 2 + i: at 2.0, 3.0, 4.0, 5.0 and 6.0.
    EXPECT_EQ(clicks, (std::vector<int>{0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1}));
}

TEST_F(ScrollSoundsTest, ATurnIsSilentAndTwoCrossingsInAFrameClickOnce) {
    sounds->BindSounds(engine::Handle<engine::RectTransform>(content));
    EXPECT_EQ(ScrollTo(0.1f), 0);  // up, from a "down" start: a turn
    EXPECT_EQ(ScrollTo(0.2f), 0);  // up, nothing crosses
    EXPECT_EQ(ScrollTo(3.5f), 1) << "buttons 0 and 1 cross together: one click";
    EXPECT_EQ(ScrollTo(3.6f), 1) << "button 1 is still unchecked and sounds now";
    EXPECT_EQ(ScrollTo(3.0f), 0) << "the turn downwards; button 5 reaches the bottom in it and stays silent";
    EXPECT_EQ(ScrollTo(-6.0f), 1) << "five cross the bottom together: one click";
    EXPECT_EQ(ScrollTo(-6.5f), 1) << "the next of them, still unchecked, clicks in the next frame";
    EXPECT_EQ(ScrollTo(-7.0f), 1);
}

TEST_F(ScrollSoundsTest, BindingAgainStartsAfreshAndUnbindingStops) {
    sounds->BindSounds(engine::Handle<engine::RectTransform>(content));
    ScrollTo(0.5f);
    ScrollTo(1.0f);
    EXPECT_EQ(ScrollTo(2.0f), 1);
    sounds->BindSounds(engine::Handle<engine::RectTransform>(content));  // every button passed again
    EXPECT_EQ(ScrollTo(3.0f), 0) << "a turn from the new run's start";
    sounds->UnBindsSounds();
    EXPECT_FALSE(sounds->IsBound());
    EXPECT_EQ(ScrollTo(5.0f), 0);
}

}  // namespace
}  // namespace games::coloring
