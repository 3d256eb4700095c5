/*
 * Exercises the small scene helpers one by one inside a drawn test scene: spinner, camera sizing,
 * platform filter, frame rate label, animation events, particle pool and time tracker. Each test
 * builds the objects it needs, drives the helper either by direct calls or by letting scene time
 * pass with Seconds, and then reads back the visible result. The current platform is the state
 * that outlives a test, so the fixture puts it back afterwards.
 */
#include "engine/data/type_registry.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/particles/particle_types.hpp"
#include "engine/runtime/application_events.hpp"
#include "engine/text/font_library.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "foundation/platform/platform_values.hpp"
#include "foundation/time_tracking/application_state.hpp"
#include "games/elements/effects/scene_tools.hpp"
#include "games/elements/testing/drawn_scene_test.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace games::effects {
namespace {

class SceneToolsTest : public games::testing::DrawnSceneTest {
protected:
    void TearDown() override {
        // The current platform is static state, so a value left behind by the platform test would
        // carry over into whichever test runs next.
        foundation::PlatformMappingUtils::SetCurrent(foundation::RuntimePlatform::LinuxPlayer);
        DrawnSceneTest::TearDown();
    }
};

TEST_F(SceneToolsTest, TheSpinnersBrightestDotLeadsAndTheOthersFadeBehindIt) {
    auto& canvas = AddOverlayCanvas();
    auto& holder = Create("Spinner", &canvas.Owner());
    // The holder stays off during the setup, so the first layout checked below is the one from the
    // direct Apply call, before any scene time has passed.
    holder.SetActive(false);
    auto made = engine::New<Spinner>();
    for (int i = 0; i < 8; ++i) {
        auto& dot = Create("Dot" + std::to_string(i), &holder);
        dot.AddComponent<engine::RectTransform>();
        made->segments.emplace_back(&dot.AddComponent<engine::UiImage>());
    }
    // The reference has to be taken before the move, which leaves `made` empty.
    Spinner& spinner = *made;
    holder.AttachComponent(std::move(made), true);
    spinner.Apply();
    // Dot 3 leads; each dot before it, round to dot 4, is an eighth smaller and fainter.
    const int order[] = {3, 2, 1, 0, 7, 6, 5, 4};
    // Worked values: the leader, dot 3 at k = 0, has scale 1.875 and alpha 0.9; dot 4, last at k =
    // 7, has 1.875 - 0.875 = 1.0 and 0.9 - 0.7 = 0.2. Even the faintest dot therefore stays
    // visible at its plain size.
    for (int k = 0; k < 8; ++k) {
        auto& dot = *spinner.segments[static_cast<size_t>(order[k])];
        EXPECT_NEAR(dot.GetTransform().LocalScale().x, 1.875f - 0.125f * static_cast<float>(k), 1e-5f) << order[k];
        EXPECT_NEAR(dot.color.a, 0.9f - 0.1f * static_cast<float>(k), 1e-5f) << order[k];
    }
    // Dot 2 belongs straight above the centre, 90 units out.
    auto second = spinner.segments[2]->GetTransform().LocalPosition();
    EXPECT_NEAR(second.x, 0, 1e-3f);
    EXPECT_NEAR(second.y, 90, 1e-3f);

    holder.SetActive(true);
    Seconds(9);  // 360 degrees at 40 a second, and round again
    // The range is half open: a full turn has to wrap to 0 and never read as 360.
    EXPECT_GE(spinner.Angle(), 0);
    EXPECT_LT(spinner.Angle(), 360);
}

TEST_F(SceneToolsTest, TheCameraKeepsTheReferenceWidthOrHeight) {
    auto& camera = Create("Camera2").AddComponent<engine::SceneCamera>();
    auto& modifier = camera.Owner().AddComponent<CameraSizeModifier>();
    struct Case {
        glm::ivec2 screen;
        float widthMatch;
        float size;
    };
    // At match 1 the size follows height over width: 0.25 * 1000 / 2000 = 0.125, and 0.25 * 2000 /
    // 1000 = 0.5 on the tall screen. At match 0 it stays 0.25 whatever the width. Match 0.5 is the
    // plain midpoint of 0.125 and 0.25, which is 0.1875. Match 4 gives the same as match 1, so the
    // value is clamped before blending; unclamped it would give a negative size.
    for (auto [screen, widthMatch, size] :
         {Case{{2000, 1000}, 1, 0.125f}, Case{{2000, 1000}, 0, 0.25f}, Case{{1000, 1000}, 1, 0.25f},
          Case{{1000, 2000}, 1, 0.5f}, Case{{2000, 1000}, 0.5f, 0.1875f}, Case{{2000, 1000}, 4, 0.125f}}) {
        modifier.widthMatch = widthMatch;
        modifier.UpdateSize(screen);
        EXPECT_FLOAT_EQ(camera.OrthographicSize(), size) << screen.x << "x" << screen.y << " match " << widthMatch;
    }
    modifier.UpdateSize();  // the drawn screen, 640 x 360
    EXPECT_FLOAT_EQ(modifier.CurrentAspect(), 640.0f / 360.0f);
}

TEST_F(SceneToolsTest, PlatformObjectsStayOnlyOnTheirPlatforms) {
    using foundation::RuntimePlatform;
    struct Case {
        RuntimePlatform platform;
        bool android, ios, kept;
    };
    // An object is kept when the flag of the running platform is set, and the other flag does not
    // matter. On a platform with no flag of its own, such as Linux, it goes even with both flags
    // set.
    for (auto [platform, android, ios, kept] :
         {Case{RuntimePlatform::Android, true, false, true}, Case{RuntimePlatform::Android, false, true, false},
          Case{RuntimePlatform::IPhonePlayer, false, true, true},
          Case{RuntimePlatform::IPhonePlayer, true, false, false},
          Case{RuntimePlatform::LinuxPlayer, true, true, false}}) {
        // The platform must be set before the component is attached: ActiveSelf is read straight
        // afterwards with no frame in between, so the decision has to fall during attachment.
        foundation::PlatformMappingUtils::SetCurrent(platform);
        auto& object = Create("Badge");
        auto only = engine::New<PlatformDependent>();
        only->android = android;
        only->ios = ios;
        object.AttachComponent(std::move(only), true);
        EXPECT_EQ(object.ActiveSelf(), kept) << engine::EnumName(platform);
    }
}

TEST_F(SceneToolsTest, TheFrameRateIsTheAverageOfTheLastFrames) {
    auto& canvas = AddOverlayCanvas();
    auto& label = Create("Fps", &canvas.Owner());
    label.AddComponent<engine::RectTransform>();
    auto& text = label.AddComponent<engine::UiText>();
    auto fonts = engine::New<engine::FontLibrary>();
    fonts->LoadFamily("Andika", PELLO_FONT_DIR "/andika/Andika-Regular.ttf");
    text.SetFontLibrary(fonts);
    label.SetActive(false);
    auto& view = label.AddComponent<FpsView>();
    view.text = &text;
    // Three slots are averaged and unfilled ones count as zero, so a single frame at 30 a second
    // shows 30 / 3 = 10.
    view.Record(1.0f / 30);
    EXPECT_EQ(view.Shown(), 10);  // not yet filled: lower than the real rate
    view.Record(1.0f / 60);
    view.Record(1.0f / 60);
    // The rates are averaged, not the durations: (30 + 60 + 60) / 3 = 50, while three frames over
    // their total time would give 45.
    EXPECT_EQ(view.Shown(), 50);
    EXPECT_EQ(text.Text(), "50");
}

TEST_F(SceneToolsTest, AnimationEventsReachListenersWithTheirKey) {
    auto& handler = Create("Clip").AddComponent<AnimatorControllerEventHandler>();
    // Raising the event with no listener is harmless, and the key is not kept for later: `heard`
    // below starts with "jump".
    handler.CatchEvent("nobody hears this");
    std::vector<std::string> heard;
    handler.EventCatched.Add([&heard](const std::string& key) { heard.push_back(key); });
    EXPECT_TRUE(handler.OnAnimationEvent("CatchEvent", "jump"));
    // A function name the handler does not know returns false and reaches no listener, so "pop" is
    // missing from `heard`.
    EXPECT_FALSE(handler.OnAnimationEvent("PlayMusic", "pop"));
    handler.CatchEvent("land");
    EXPECT_EQ(heard, (std::vector<std::string>{"jump", "land"}));
}

TEST_F(SceneToolsTest, ParticleCopiesAreReusedAndPutAwayAfterTheirCycle) {
    auto& origin = Create("Sparkles").AddComponent<engine::ParticleSystem>();
    origin.duration = 0.5f;
    auto& parent = Create("Effects");
    engine::TypeRegistry registry;
    engine::RegisterParticleTypes(registry);
    ParticlesPlayer player(origin, 2, &parent, &registry);
    // The player puts its copies under one container named after the origin. The assertion stops
    // the test here if that container is missing, since it is indexed next.
    ASSERT_EQ(parent.Children().size(), 1u);
    EXPECT_EQ(parent.Children()[0]->Name(), "Sparkles");
    EXPECT_EQ(player.Copies(), 2u);

    player.PlayParticlesAtPos({1, 2});
    player.PlayParticlesAtPos({3, 4});
    player.PlayParticlesAtPos({5, 6});  // all busy: a third copy
    EXPECT_EQ(player.Copies(), 3u);
    auto& container = *parent.Children()[0];
    int active = 0;
    for (auto& copy : container.Children()) active += copy->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(active, 3);
    EXPECT_EQ(container.Children()[2]->GetTransform().Position(), glm::vec3(5, 6, 0));

    // 0.6 seconds outlasts the 0.5 second duration, so all three copies have finished and been
    // switched off.
    Seconds(0.6f);
    for (auto& copy : container.Children()) EXPECT_FALSE(copy->ActiveSelf());
    player.PlayParticlesAtPos({0, 0});
    player.PlayParticlesAtPos({0, 0});
    player.PlayParticlesAtPos({0, 0});
    EXPECT_EQ(player.Copies(), 3u);  // reused

    player.HideAll();
    for (auto& copy : container.Children()) EXPECT_FALSE(copy->ActiveSelf());
    container.Children()[0]->DestroyImmediate();
    player.PlayParticlesAtPos({0, 0});
    Seconds(0.6f);  // a destroyed copy is passed over; its timer finds nothing to put away
}

TEST_F(SceneToolsTest, TheTrackerCountsRealTimeOutsidePauses) {
    TimeTracker tracker;
    tracker.Start();
    Seconds(1);
    EXPECT_NEAR(tracker.Time(), 1, 0.05f);
    tracker.Pause();
    Seconds(1);
    EXPECT_NEAR(tracker.Time(), 1, 0.05f);
    tracker.Resume();
    // The application's pause stops the count just as the tracker's own does, so the total is
    // still the first second.
    engine::ApplicationEvents::PauseChanged().Raise(true);
    Seconds(1);
    EXPECT_NEAR(tracker.Time(), 1, 0.05f);
    tracker.Pause();
    engine::ApplicationEvents::PauseChanged().Raise(false);  // the app's resume resumes it
    Seconds(0.5f);
    // The total is 1 + 0.5: the two paused seconds are left out, and the application's resume
    // overrides the explicit Pause made just before it.
    EXPECT_NEAR(tracker.Time(), 1.5f, 0.05f);
    tracker.Start();  // already started: nothing
    EXPECT_NEAR(tracker.Time(), 1.5f, 0.05f);

    // Reset clears the total but leaves a running tracker running, so the next half second counts
    // from zero.
    tracker.Reset();
    Seconds(0.5f);
    EXPECT_NEAR(tracker.Time(), 0.5f, 0.05f);
    tracker.Dispose();
    Seconds(0.5f);
    EXPECT_NEAR(tracker.Time(), 0.5f, 0.05f);
    tracker.Start();
    Seconds(0.5f);
    EXPECT_NEAR(tracker.Time(), 0.5f, 0.05f) << "a disposed tracker stays started";
    tracker.Reset();
    Seconds(0.5f);
    EXPECT_NEAR(tracker.Time(), 0.5f, 0.05f);
}

}  // namespace
}  // namespace games::effects
