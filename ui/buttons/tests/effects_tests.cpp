/*
 * Runs the button effects on real scene objects and checks what they leave behind: scales,
 * positions, alpha, text and colours. Each effect gets its target and times through its fields or
 * constructor, is executed, and is then carried forward by frames of 1/60 s. Durations are
 * measured by counting frames while `IsPlaying` holds. The fixture collects logged errors, which
 * is how the test of missing targets sees its messages.
 */
#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/text/font_library.hpp"
#include "engine/tween/testing/tween_scene_test.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "foundation/log/dev_log.hpp"
#include "ui/buttons/effects.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ui::buttons {
namespace {

class EffectsTest : public engine::testing::TweenSceneTest {
protected:
    void SetUp() override {
        TweenSceneTest::SetUp();
        foundation::DevLog::SetEnabled(true);
        // Replaces the current sink and passes nothing on, so lower levels are dropped during a
        // test. The text is copied into a string because a view need not outlive the call.
        _previous = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            if (level >= engine::LogLevel::Error) errors.emplace_back(text);
        });
    }
    void TearDown() override {
        // The sink holds `this`, so it has to be taken out before the fixture is gone.
        engine::Log::SetSink(_previous);
        foundation::DevLog::Reset();
        TweenSceneTest::TearDown();
    }
    std::shared_ptr<ScaleEffect> Scale(engine::SceneObject& object, float to, float seconds) {
        auto effect = std::make_shared<ScaleEffect>();
        effect->_target = &object;
        effect->_scale = glm::vec3(to);
        effect->_duration = seconds;
        // With a linear ease the scale follows elapsed time evenly, so a value in mid-run can be
        // worked out from the frame count.
        effect->_ease = engine::Ease::Linear;
        return effect;
    }
    // Frames of 1/60 s until the effect stops playing, at most `limit`.
    int FramesWhilePlaying(const IPlayableEffect& effect, int limit = 600) {
        int frames = 0;
        // An effect that does not end returns `limit`, which the caller's duration check then
        // rejects: 600 frames are 10 s where about 0.5 s is expected.
        while (effect.IsPlaying() && frames < limit) {
            Frames(1);
            ++frames;
        }
        return frames;
    }

    std::vector<std::string> errors;

private:
    engine::Log::Sink _previous;
};

TEST_F(EffectsTest, AGroupPlaysInSequenceOrTogetherAndNoneMeansOneAfterAnother) {
    struct Case {
        EffectExecutionMode mode;
        float seconds;
    };
    // One after another the scalings take 0.3 + 0.2 = 0.5 s; together they take as long as the
    // longer, 0.3 s. The activation and the null entry add no time of their own.
    for (auto [mode, seconds] : {Case{EffectExecutionMode::Sequential, 0.5f}, Case{EffectExecutionMode::None, 0.5f},
                                 Case{EffectExecutionMode::Parallel, 0.3f}}) {
        SCOPED_TRACE(engine::EnumName(mode));
        // New objects for each mode, so that the scale starts at rest and `shown` starts hidden
        // every time.
        auto& grown = Create("Grown");
        auto& shown = Create("Shown");
        shown.SetActive(false);
        auto show = std::make_shared<SetActiveEffect>();
        show->_target = &shown;
        auto group = std::make_shared<EffectGroup>();
        group->_executionMode = mode;
        group->_effects = {Scale(grown, 2, 0.3f), show, nullptr, Scale(grown, 3, 0.2f)};
        group->Execute();
        EXPECT_TRUE(group->IsPlaying());
        Frames(9);  // 0.15 s: the first scaling runs
        // The activation stands second in the list, so at 0.15 s it has happened only if it did
        // not wait for the first scaling of 0.3 s.
        EXPECT_EQ(shown.ActiveSelf(), mode == EffectExecutionMode::Parallel);
        int frames = 9 + FramesWhilePlaying(*group);
        // Leaves room for two frames more or less, since the count can only step by whole frames.
        EXPECT_NEAR(frames / 60.0f, seconds, 2.5f / 60);
        EXPECT_TRUE(shown.ActiveSelf());
    }
}

TEST_F(EffectsTest, ExecutingAPlayingGroupStartsOverAndResetStopsWhereItIs) {
    auto& object = Create("Box");
    auto& other = Create("Other");
    auto first = Scale(object, 2, 0.3f);
    auto second = Scale(other, 5, 0.3f);
    auto group = std::make_shared<EffectGroup>();
    group->_effects = {first, second};
    group->Execute();
    Frames(30);  // the second scaling is half way
    // 30 frames are 0.5 s, and the first scaling took 0.3 s of them. The second has had 0.2 s on
    // its way from 1 to 5, well past 1.5.
    EXPECT_GT(other.GetTransform().LocalScale().x, 1.5f);
    group->Execute();  // resets both, then scales the first from where it stands
    Frames(1);
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_FALSE(second->IsPlaying());
    // Read after the restart, so the last check shows whether the second scaling moved at any time
    // since.
    float secondAtRestart = other.GetTransform().LocalScale().x;

    group->Reset();
    EXPECT_FALSE(group->IsPlaying());
    float stopped = object.GetTransform().LocalScale().x;
    // A whole second, longer than both scalings in a row, so anything still running would show.
    Frames(60);
    EXPECT_EQ(object.GetTransform().LocalScale().x, stopped);  // no further effect ran
    EXPECT_EQ(other.GetTransform().LocalScale().x, secondAtRestart);
}

TEST_F(EffectsTest, DelaysAndWaitsPlayOnScaledTimeAndAResetCancelsThem) {
    auto& object = Create("Box");
    object.SetActive(false);
    auto show = std::make_shared<SetActiveEffect>();
    show->_target = &object;
    auto delayed = std::make_shared<DelayedEffect>();
    delayed->_delay = 0.5f;
    delayed->_effect = show;
    delayed->Execute();
    EXPECT_NEAR(FramesWhilePlaying(*delayed) / 60.0f, 0.5f, 1.5f / 60);
    EXPECT_TRUE(object.ActiveSelf());

    object.SetActive(false);
    delayed->Execute();
    // A third of the delay. The 60 frames after the reset go well past the remaining 0.33 s, so a
    // delay that had survived would show the object.
    Frames(10);
    delayed->Reset();
    Frames(60);
    EXPECT_FALSE(object.ActiveSelf());

    auto wait = std::make_shared<WaitEffect>();
    wait->_duration = 0.25f;
    wait->Execute();
    EXPECT_NEAR(FramesWhilePlaying(*wait) / 60.0f, 0.25f, 1.5f / 60);
    // Frames still pass at a time scale of 0, but the wait's clock stands still. Without the reset
    // below it would not end.
    runtime->SetTimeScale(0);
    wait->Execute();
    Frames(60);
    EXPECT_TRUE(wait->IsPlaying());  // no scaled time passes
    wait->Reset();
    EXPECT_FALSE(wait->IsPlaying());
}

TEST_F(EffectsTest, AFadeToTheAlphaShownDoesNothingAndAControlledFadeTakesTouchesAfterwards) {
    auto& object = Create("Panel");
    auto& group = object.AddComponent<engine::CanvasGroup>();
    auto fade = std::make_shared<CanvasGroupFadeEffect>();
    fade->_canvasGroup = &group;
    fade->_startAlpha = 0.2f;
    fade->_endAlpha = 1;
    fade->_duration = 0.2f;
    fade->_controlInteractable = true;
    fade->Execute();  // already at 1: not even the start alpha is applied
    EXPECT_EQ(group.alpha, 1);
    EXPECT_FALSE(fade->IsPlaying());

    // Any alpha other than the end value lets the fade start, and it jumps to the start alpha
    // first: from 0.5 to 0.2, not on from 0.5.
    group.alpha = 0.5f;
    fade->Execute();
    EXPECT_EQ(group.alpha, 0.2f);
    EXPECT_FALSE(group.interactable);
    EXPECT_FALSE(group.blocksRaycasts);
    // 14 frames are 0.23 s, just past the fade of 0.2 s.
    Frames(14);
    EXPECT_EQ(group.alpha, 1);
    EXPECT_TRUE(group.interactable);
    EXPECT_TRUE(group.blocksRaycasts);

    // The group now stands at 1, so the end alpha of 0 differs from what is shown and the fade is
    // not skipped.
    fade->_startAlpha = 1;
    fade->_endAlpha = 0;
    fade->Execute();
    Frames(14);
    EXPECT_EQ(group.alpha, 0);
    EXPECT_FALSE(group.blocksRaycasts);  // a fade out leaves the group untouchable
    fade->SetStartValues();
    // Start values take effect without playing: the alpha goes from 0 straight back to 1.
    EXPECT_EQ(group.alpha, 1);
}

TEST_F(EffectsTest, AOneTimeEffectRunsOnceUntilResetAndPassesStartValuesOnlyBefore) {
    auto& object = Create("Box");
    auto& rect = object.AddComponent<engine::RectTransform>();
    auto move = std::make_shared<AnchoredPositionEffect>();
    move->_target = &rect;
    move->_anchoredPosition = {100, 0};
    move->_startAnchoredPosition = {-50, 0};
    move->_duration = 0.1f;
    OneTimeExecutableEffect once;
    once._effect = move;
    once.Execute();
    // 10 frames are 0.17 s, enough for a move of 0.1 s to finish.
    Frames(10);
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(100, 0));
    once.SetStartValues();  // already ran: ignored
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(100, 0));
    // Put back by hand so that a second run would be visible: it would carry the rect to 100
    // again.
    rect.SetAnchoredPosition({0, 0});
    once.Execute();
    Frames(10);
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(0, 0));
    // The reset makes the effect new again: start values pass through to the move, and the next
    // `Execute` plays.
    once.Reset();
    once.SetStartValues();
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(-50, 0));
    once.Execute();
    EXPECT_TRUE(once.IsPlaying());
}

TEST_F(EffectsTest, TypingShowsTheTextLetterByLetterAndItsRunEndsWithTheWholeText) {
    auto& object = Create("Line");
    object.AddComponent<engine::RectTransform>();
    auto fonts = engine::New<engine::FontLibrary>();
    fonts->LoadFamily("Andika", PELLO_FONT_DIR "/andika/Andika-Regular.ttf");
    auto& text = object.AddComponent<engine::UiText>(fonts);
    // The accented letter takes two bytes in UTF-8. The expected steps below go from "S" to "Sí",
    // so typing has to advance by characters and not by bytes.
    text.SetText("Sí!");
    auto typing = std::make_shared<TextTypingEffect>();
    typing->_textContainer = &text;
    typing->_duration = 0.3f;
    typing->Initialize();  // takes the text and hides it
    EXPECT_EQ(text.Text(), "");
    std::vector<std::string> seen;
    auto run = typing->PlayAsync();
    for (int i = 0; i < 30 && !run.IsDone(); ++i) {
        // Notes the text only when it has changed, so the list does not depend on how many frames
        // a letter lasts. The typing of 0.3 s is 18 frames, within the 30 allowed.
        if (seen.empty() || seen.back() != text.Text()) seen.push_back(text.Text());
        Frames(1);
    }
    // The last letter can appear in the frame that ends the run, after the loop has looked for the
    // last time.
    if (seen.back() != text.Text()) seen.push_back(text.Text());
    EXPECT_TRUE(run.IsDone());
    EXPECT_EQ(seen, (std::vector<std::string>{"", "S", "Sí", "Sí!"}));

    typing->Execute();
    // 5 of 18 frames, so the text is still incomplete when the reset stops it.
    Frames(5);
    typing->Reset();  // the text stays as far as it got
    std::string stopped = text.Text();
    Frames(30);
    EXPECT_EQ(text.Text(), stopped);
    EXPECT_NE(stopped, "Sí!");
}

TEST_F(EffectsTest, AnEffectWithoutItsTargetSaysSoAndDoesNothingElse) {
    // Default construction leaves each effect without its target, and each is paired with the
    // message it has to log.
    std::vector<std::pair<std::shared_ptr<IEffect>, std::string>> cases{
        {std::make_shared<AnchoredPositionEffect>(), "AnchoredPositionEffect Target is null"},
        {std::make_shared<AnchoredSizeEffect>(), "AnchoredSizeEffect Target is null"},
        {std::make_shared<CanvasGroupFadeEffect>(), "CanvasGroupFadeEffect CanvasGroup is null"},
        {std::make_shared<ColorChangeEffect>(), "ColorChangeEffect Image is null"},
        {std::make_shared<CrossFadeColorEffect>(), "CrossFadeColorEffect Graphic is null"},
        {std::make_shared<ScaleEffect>(), "ScaleEffect Target is null"},
        {std::make_shared<MoveToRectTransformEffect>(), "MoveToRectTransformEffect Target is null"},
        {std::make_shared<MoveToTransformEffect>(), "MoveToTransformEffect Target is null"},
        {std::make_shared<ShakePositionEffect>(), "ShakePositionEffect Target is null"},
        {std::make_shared<ParticleEffect>(), "ParticleEffect particle is null"},
        {std::make_shared<SetActiveEffect>(), "SetActiveEffect ObjectToShow is null"},
        {std::make_shared<SetEnabledEffect>(), "SetEnabledEffect target is null"},
        {std::make_shared<OneTimeExecutableEffect>(), "OneTimeExecutableEffect: _effect is null"},
        {std::make_shared<CustomEffectDecorator>(), "CustomEffectDecorator _customEffectReference is null."},
    };
    auto& object = Create("Box");
    auto& rect = object.AddComponent<engine::RectTransform>();
    auto toNowhere = std::make_shared<MoveToRectTransformEffect>();
    // With a target set, the effect gets past its first check and reports the missing destination
    // instead.
    toNowhere->_target = &rect;
    cases.emplace_back(toNowhere, "MoveToRectTransformEffect Destination Point is null");
    for (auto& [effect, message] : cases) {
        // Errors of the effect before would otherwise stand first and be matched against this
        // message.
        errors.clear();
        effect->Execute();
        effect->Reset();
        // Has to stop the test here, because `front()` on an empty vector is undefined.
        ASSERT_FALSE(errors.empty()) << message;
        EXPECT_NE(errors.front().find(message), std::string::npos) << errors.front();
        EXPECT_FALSE(IsEffectPlaying(effect.get()));
    }
    // No case may have started a tween before finding that its target was missing.
    EXPECT_EQ(tweens->ActiveCount(), 0u);
}

TEST_F(EffectsTest, AColourChangeAndACrossFadeReachTheirColourTheCrossFadeInRealTime) {
    auto& object = Create("Dot");
    object.AddComponent<engine::RectTransform>();
    auto& image = object.AddComponent<engine::UiImage>();
    const glm::vec4 red{1, 0, 0, 1}, clear{0, 0, 1, 0};
    ColorChangeEffect change(image, red, 0.2f);
    change.Execute();
    Frames(13);
    EXPECT_EQ(image.color, red);
    // At a time scale of 0 a fade on scaled time would stay red. Reaching `clear` within 13
    // frames, 0.22 s, shows that it runs on real time.
    runtime->SetTimeScale(0);
    CrossFadeColorEffect fade(image, clear, 0.2f);
    fade.Execute();
    Frames(13);
    EXPECT_EQ(image.color, clear);
}

}  // namespace
}  // namespace ui::buttons
