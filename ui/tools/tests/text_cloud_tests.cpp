// The speech bubble that follows its text and the slider that glides, over stepped frames.
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/text/font_library.hpp"
#include "engine/tween/testing/tween_scene_test.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_text.hpp"
#include "ui/localization/testing/localization_fakes.hpp"
#include "ui/tools/localized_text.hpp"
#include "ui/tools/module_animations.hpp"
#include "ui/tools/text_cloud.hpp"

#include <gtest/gtest.h>

namespace ui::tools {
namespace {

// Plays for half a second of frames; counts its plays and stops.
class Reveal final : public ModuleAnimation {
public:
    // The play is counted before the wait, so a test sees it without running a frame.
    engine::Task<> PlayAsync() override {
        ++plays;
        co_await engine::Delay(0.5f);
    }
    // Only counts. The pending delay is not ended here, so cutting an animation off is up to the
    // code that runs it.
    void Stop() override { ++stops; }
    int plays = 0;
    int stops = 0;
};

class TextCloudTest : public engine::testing::TweenSceneTest {
protected:
    // The three texts are chosen by length: "short" stays under the bubble's minimum size, "long"
    // overruns its maximum width, and "other" lands between the two.
    void SetUp() override {
        TweenSceneTest::SetUp();
        fonts = engine::New<engine::FontLibrary>();
        fonts->LoadFamily("Andika", PELLO_FONT_DIR "/andika/Andika-Regular.ttf");
        texts = std::make_shared<localization::testing::BracketTexts>();
        texts->texts = {{"short", "Hi"},
                        {"long", "Tibo wants to know which of these animals lives on a farm with the cows"},
                        {"other", "Hello there"}};
    }
    // Builds a root with the canvas and cloud, a bubble below it and the text inside the bubble.
    // Without the animation, reveal stays null and must not be read. The text gets its
    // translations before the cloud is added, and the returned cloud belongs to the scene.
    ScalableTextCloud& Cloud(bool withAnimation) {
        auto& root = Create("Cloud");
        root.AddComponent<engine::RectTransform>();
        root.AddComponent<engine::Canvas>().Fit({800, 600});
        if (withAnimation) reveal = &root.AddComponent<Reveal>();
        auto& bubbleObject = scenes->ActiveScene().CreateObject("Bubble", &root);
        bubble = &bubbleObject.AddComponent<engine::RectTransform>();
        auto& textObject = scenes->ActiveScene().CreateObject("Text", &bubbleObject);
        textObject.AddComponent<engine::RectTransform>();
        auto& label = textObject.AddComponent<engine::UiText>(fonts);
        engine::TextSettings settings;
        settings.font = "Andika";
        settings.size = 30;
        label.SetSettings(settings);
        text = &textObject.AddComponent<LocalizedText>();
        text->Construct(texts);
        auto& cloud = root.AddComponent<ScalableTextCloud>();
        cloud.cloudTransform = bubble;
        cloud.minSize = {120, 80};
        cloud.maxSize = {400, 300};
        // Added to the measured text before the bounds apply: a text 100 wide would ask for a
        // bubble 140 wide.
        cloud.padding = {40, 30};
        return cloud;
    }

    engine::Ref<engine::FontLibrary> fonts;
    std::shared_ptr<localization::testing::BracketTexts> texts;
    engine::RectTransform* bubble = nullptr;
    LocalizedText* text = nullptr;
    Reveal* reveal = nullptr;
};

TEST_F(TextCloudTest, TheBubbleIsItsPaddedTextBetweenItsBounds) {
    auto& cloud = Cloud(false);
    // No key has been set yet, so the bubble falls back to its minimum and the canvas stays off.
    cloud.Initialize();
    EXPECT_EQ(bubble->SizeDelta(), glm::vec2(120, 80));
    EXPECT_FALSE(cloud.GetComponent<engine::Canvas>()->Enabled());

    text->SetKey("short");
    cloud.PlayAnimation();  // no animation: resized once
    EXPECT_EQ(bubble->SizeDelta(), glm::vec2(120, 80));
    text->SetKey("long");
    cloud.PlayAnimation();
    // The width stops at its maximum of 400, so the text has to wrap, and the extra lines push the
    // height above 80.
    EXPECT_EQ(bubble->SizeDelta().x, 400);
    EXPECT_GT(bubble->SizeDelta().y, 80);

    cloud.minSize = {500, 80};  // crossed bounds: the minimum wins
    cloud.Resize();
    EXPECT_EQ(bubble->SizeDelta().x, 500);
}

TEST_F(TextCloudTest, ANewTextAnimatesWhileTheBubbleGrowsAndTheSameTextDoesNot) {
    auto& cloud = Cloud(true);
    // From here on the cloud listens to its text, so setting a key is enough to start an animation
    // without calling PlayAnimation.
    cloud.SetAnimationEnabled(true);
    text->SetKey("other");
    EXPECT_EQ(reveal->plays, 1);
    RunFor(0.1f, 0.05f);
    EXPECT_TRUE(cloud.IsAnimating());
    // Taken while the animation still runs. The same width is expected after it ends, so the
    // bubble reaches its final size early instead of growing until the end.
    float during = bubble->SizeDelta().x;
    EXPECT_GT(during, 120);
    // Brings the total to 0.7 s, past the half second that Reveal takes.
    RunFor(0.6f, 0.05f);
    EXPECT_FALSE(cloud.IsAnimating());
    EXPECT_EQ(bubble->SizeDelta().x, during);

    // Smaller than the minimum size, so a resize of any kind would be noticed.
    bubble->SetSizeDelta({1, 1});
    text->SetKey("other");  // the same text: neither animated nor resized
    EXPECT_EQ(reveal->plays, 1);
    EXPECT_EQ(bubble->SizeDelta(), glm::vec2(1, 1));

    cloud.SetAnimationEnabled(false);
    text->SetKey("short");  // not listening
    text->SetKey("other");
    EXPECT_EQ(reveal->plays, 1);
    // Enabling again forgets which text was last animated. "other" was the last one played and is
    // the current one, yet it plays once more.
    cloud.SetAnimationEnabled(true);
    cloud.PlayAnimation();  // re-enabled: the same text animates again
    EXPECT_EQ(reveal->plays, 2);
    // Only the difference counts, since earlier steps may have called Stop as well.
    int stops = reveal->stops;
    text->SetKey("long");  // a new text cuts the running animation off
    EXPECT_EQ(reveal->plays, 3);
    EXPECT_EQ(reveal->stops, stops + 1);

    // The text is still "long", so without this flag the next call would not play.
    cloud.animateSameTextOnViewUpdate = true;
    cloud.PlayAnimation();
    EXPECT_EQ(reveal->plays, 4);
    // Destroyed while Reveal is still waiting. The frames that follow run past the moment its
    // delay would end; the pointers to the cloud's parts must not be read after this.
    cloud.Owner().Destroy();
    RunFor(0.6f, 0.05f);  // the cut-off animation ends quietly
}

TEST_F(TextCloudTest, PlayOnStartEnablesAndPlays) {
    auto& cloud = Cloud(true);
    // Set before anything listens, so the single play counted below comes from the starter.
    text->SetKey("short");
    auto& starter = cloud.Owner().AddComponent<PlayOnStartScalableTextCloud>();
    starter.scalableTextCloud = &cloud;
    // One frame is enough for the starter to switch the animation on and play it.
    RunFor(0.05f, 0.05f);
    EXPECT_TRUE(cloud.IsAnimationEnabled());
    EXPECT_EQ(reveal->plays, 1);
}

class LerpedSliderTest : public engine::testing::TweenSceneTest {
protected:
    void SetUp() override {
        TweenSceneTest::SetUp();
        auto& object = Create("Slider");
        object.AddComponent<engine::RectTransform>().SetSizeDelta({400, 40});
        slider = &object.AddComponent<LerpedSlider>();
        slider->SetRange(0, 10);
        // In value units per second: a glide from 2 to 6 covers 4 units and takes one second.
        slider->lerpSpeed = 4;
        slider->LerpCompleted.Add([this] { ++completed; });
    }
    LerpedSlider* slider = nullptr;
    int completed = 0;
};

TEST_F(LerpedSliderTest, AGlideTakesItsDistanceOverTheSpeed) {
    slider->SetValue(2);
    auto glide = slider->LerpToTargetAsync(6, false);
    EXPECT_TRUE(slider->IsLerping());
    // Half of that second covers 2 of the 4 units, which puts the value near 4.
    RunFor(0.5f, 0.05f);
    EXPECT_NEAR(slider->Value(), 4, 0.1f);
    RunFor(0.6f, 0.05f);
    EXPECT_TRUE(glide.IsDone());
    EXPECT_EQ(slider->Value(), 6);
    EXPECT_FALSE(slider->IsLerping());
    // The second argument was false, so the glide ended without raising LerpCompleted.
    EXPECT_EQ(completed, 0);

    auto still = slider->LerpToTargetAsync(6, true);  // no distance: no time, still reported
    RunFor(0.05f, 0.05f);
    EXPECT_TRUE(still.IsDone());
    EXPECT_EQ(completed, 1);
}

TEST_F(LerpedSliderTest, AReleaseSettlesOnTheNearestEvenWholeNumber) {
    slider->snapToInteger = true;
    engine::PointerEventData release;
    // Halves go to the even neighbour: 2.5 settles on 2, where rounding up would give 3, while 3.5
    // settles on 4.
    for (auto [from, to] : {std::pair{2.5f, 2.0f}, {3.5f, 4.0f}, {7.2f, 7.0f}}) {
        slider->SetValue(from);
        slider->OnPointerUp(release);
        EXPECT_TRUE(slider->IsLerping());
        slider->OnPointerUp(release);  // a glide runs: nothing more
        // The longest of these glides is 0.5 units, 0.125 s at speed 4, so 0.3 s is ample.
        RunFor(0.3f, 0.05f);
        EXPECT_EQ(slider->Value(), to) << from;
    }
    // One completion for each starting value; the repeated releases added none.
    EXPECT_EQ(completed, 3);

    slider->snapToInteger = false;
    slider->SetValue(2.5f);
    slider->OnPointerUp(release);
    EXPECT_FALSE(slider->IsLerping());
}

}  // namespace
}  // namespace ui::tools
