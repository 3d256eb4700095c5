/*
 * Steps the first scene's controller frame by frame against scripted services, a scene system that
 * records load requests and an update invoker that declines or fails. The fixture wires these to a
 * signal bus and a recorded analytics service, Build puts the controller and its splash into the
 * active scene, and Frames moves time on. Tests set the script's fields before Build, run enough
 * frames for the verdict, then read the recorded loads and events. The splash tests encode a small
 * Theora clip and play it through the real video player.
 */
#include "core/common/testing/core_test.hpp"
#include "core/first_scene/initialize_scene_controller.hpp"
#include "core/startup/testing/startup_fakes.hpp"
#include "engine/container/container.hpp"
#include "engine/runtime/application_events.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/video/theora_encoder.hpp"
#include "engine/window/window.hpp"
#include "foundation/app_state/app_state.hpp"
#include "foundation/time_tracking/time_tracker.hpp"
#include "integrations/analytics/statistic.hpp"
#include "services/remote_configs/configs_provider.hpp"
#include "services/remote_configs/default_configs_source.hpp"

namespace core::first_scene {
namespace {

using startup::ServiceName;
using startup::ServiceStatus;

// Reports like the real sequence: Analytics after a frame, then the verdict after `frames`.
class ScriptedInitializer final : public initialization::IServicesInitializer {
public:
    // Set by SetUp; InitializeAsync uses it without a check.
    engine::Ref<startup::ServicesInitializationHandler> handler;
    bool success = true;
    bool alternative = false;
    // Counted after the one frame before Analytics: the default of 3 brings the verdict after four
    // frame waits, well within the ten frames most tests run.
    int frames = 3;
    engine::Task<> InitializeAsync() override {
        handler->ServicesInitializationStarted();
        co_await engine::NextFrame();
        handler->ServiceInitializationCompleted(ServiceName::Analytics, ServiceStatus::Success);
        co_await engine::Frames(frames);
        // Reported before the throw, so an unsuccessful script yields both a verdict and a failed
        // task.
        handler->ServicesInitializationCompleted(success, alternative);
        if (!success) throw std::runtime_error("start-up failed");
    }
};

// Changes no scene, so a test can count the requests and the first scene stays in place to be
// examined.
class RecordingScenes final : public services::scenes::ISceneSystem {
public:
    std::vector<std::pair<services::scenes::SceneKey, std::string>> loads;  // key, "id/from"
    services::scenes::SceneKey SceneLaunched() const override { return {}; }
    void Initialize() override {}
    void LoadScene(services::scenes::SceneKey key, std::shared_ptr<services::scenes::ITransition> transition,
                   services::scenes::SceneArguments) override {
        // Joins the transition's id and origin, for example "introduction/app_launch", so one
        // comparison checks both. The transition must not be null.
        loads.emplace_back(key, transition->Id() + "/" + transition->From());
    }
    engine::Task<services::scenes::SceneControllerRef> LoadSceneAsync(services::scenes::SceneKey,
                                                                      std::shared_ptr<services::scenes::ITransition>,
                                                                      services::scenes::SceneArguments) override {
        // Not a coroutine, so a call here throws at once instead of when the task is awaited.
        throw std::logic_error("unused");
    }
};

class Invoker final : public IAppUpdateInvoker {
public:
    bool fail = false;
    int asked = 0;
    engine::Task<bool> InvokeAsync(nlohmann::ordered_json) override {
        // Counted before the possible throw, so a failed offer still shows as asked.
        ++asked;
        if (fail) throw std::runtime_error("store unreachable");
        return engine::Task<bool>::FromResult(false);
    }
};

class FirstSceneTest : public core::testing::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        engine::Window::KeepDriverLoaded();
        // The scene manager and the tween system are built on a reference to the runtime, so it is
        // made first.
        runtime = std::make_unique<engine::Runtime>(clock);
        scenes = std::make_unique<engine::SceneManager>(*runtime);
        tweens = std::make_unique<engine::TweenSystem>(*runtime);
        // The tracker gets the same clock as the runtime.
        foundation::TimeTrackingService::SetClock(clock);
        // Each test begins as a first launch; one that needs a later launch unloads the state and
        // initializes it again.
        foundation::AppState::Initialize();
        container = engine::New<engine::Container>("Project");
        bus = engine::SignalBus::Install(*container);
        // Both signals are declared before the handler is given the bus and before Build hands it
        // to a controller.
        bus->DeclareSignal<startup::ServiceResult>();
        bus->DeclareSignal<startup::ServicesResult>();
        initializer = engine::New<ScriptedInitializer>();
        initializer->handler = engine::New<startup::ServicesInitializationHandler>();
        initializer->handler->Construct(bus, engine::New<startup::testing::FixedConnection>());
        // The update settings exist in every test, so when no offer is made, the reason is the
        // launch or the verdict and not a lack of settings.
        configs->RegisterSource(std::make_shared<services::remote_configs::DefaultConfigsSource>(
                                    services::remote_configs::DefaultConfigsSource::ParseObject(
                                        R"({"AppUpdateSettings":{"MinimalVersion":"1.0"}})"),
                                    "Test"),
                                0);
        integrations::Statistic::AddAnalyticService(recorded);
    }
    void TearDown() override {
        // Scenes and tweens go first and the runtime near the end, because both hold on to it. The
        // statistic, the time tracking and the app state are reached through static calls and
        // outlive the fixture, so they are reset by hand.
        scenes.reset();
        tweens.reset();
        window.Reset();
        initializer.Reset();
        bus.Reset();
        container.Reset();
        integrations::Statistic::Reset();
        foundation::TimeTrackingService::Reset();
        foundation::AppState::Unload();
        runtime.reset();
        CoreTest::TearDown();
    }
    // The first scene, its splash playing `video` (none: no file).
    InitializeSceneController& Build(std::string video = {}) {
        // The splash tests find the picture as "Initialize/Renderer": no renderer parent is set,
        // so the splash puts its "Renderer" object under this one.
        auto& root = scenes->ActiveScene().CreateObject("Initialize");
        auto& splash = root.AddComponent<SplashScreenController>();
        splash.videoPath = std::move(video);
        // Made detached and attached last, so that its splash and its collaborators are in place
        // before the scene can start it. The onboarding storage is null in these tests.
        auto controller = engine::New<InitializeSceneController>();
        controller->splash = engine::Handle<SplashScreenController>(&splash);
        controller->Construct(initializer, bus, nullptr, sceneSystem, invoker, configs);
        root.AttachComponent(controller, true);
        return *controller;
    }
    void Frames(int count) {
        // Sixty steps make one second, so 90 frames are one and a half.
        for (int i = 0; i < count; ++i) runtime->Step(1.0f / 60);
    }
    // A first scene whose splash plays, in a small offscreen window, a 32 x 16 clip of `frames`
    // pictures: `first`'s colour for the first `firstFrames`, then `then`'s. Returns once it plays.
    InitializeSceneController& PlayTwoColourClip(int frames, int firstFrames, glm::u8vec4 first, glm::u8vec4 then) {
        window = engine::Window::Create({.size = {64, 64}, .offscreen = true});
        // The texture uploads and read-backs of the tests need a current graphics context.
        window->MakeCurrent();
        auto path = (folder / "splash.ogv").string();
        {
            // The inner scope ends the encoder before Build hands the path to the player, which
            // then finds a finished file.
            engine::TheoraEncoder encoder(path, {.width = 32, .height = 16, .framesPerSecond = 30});
            for (int i = 0; i < frames; ++i) {
                // With 60 frames and 30 first ones, pictures 0 to 29 have the first colour and 30
                // to 59 the second: one second of each at 30 pictures a second.
                glm::u8vec4 colour = i < firstFrames ? first : then;
                std::vector<uint8_t> picture;
                for (int p = 0; p < 32 * 16; ++p)
                    picture.insert(picture.end(), {colour.r, colour.g, colour.b, colour.a});
                encoder.AddFrame(picture);
            }
            encoder.Finish();
        }
        auto& controller = Build(path);
        // Loading takes an unknown number of frames, as the file is read on a worker thread. The
        // limit turns a clip that never starts into a failed expectation instead of an endless
        // loop.
        for (int i = 0; i < 100000 && !(controller.splash->Player() && controller.splash->Player()->IsPlaying()); ++i)
            Frames(1);
        // An ASSERT cannot be used in a function that returns a value, so callers check the player
        // again before they use it.
        EXPECT_TRUE(controller.splash->Player() && controller.splash->Player()->IsPlaying());
        return controller;
    }
    std::vector<std::string> EventNames() const { return recorded->Names(); }

    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::SceneManager> scenes;
    std::unique_ptr<engine::TweenSystem> tweens;
    engine::Ref<engine::Window> window;
    engine::Ref<engine::Container> container;
    engine::Ref<engine::SignalBus> bus;
    engine::Ref<ScriptedInitializer> initializer;
    engine::Ref<RecordingScenes> sceneSystem = engine::New<RecordingScenes>();
    std::shared_ptr<Invoker> invoker = std::make_shared<Invoker>();
    std::shared_ptr<services::remote_configs::ConfigsProvider> configs =
        std::make_shared<services::remote_configs::ConfigsProvider>();
    std::shared_ptr<startup::testing::RecordedEvents> recorded = std::make_shared<startup::testing::RecordedEvents>();
};

TEST_F(FirstSceneTest, AFirstStartReportsAndIntroducesTheMenuWithoutAnUpdateOffer) {
    // With no video path the splash is over at once, and the services alone decide when the menu
    // loads.
    Build();
    Frames(10);
    EXPECT_EQ(runtime->TargetFrameRate(), 60);
    using services::scenes::SceneKey;
    ASSERT_EQ(sceneSystem->loads.size(), 1u);
    EXPECT_EQ(sceneSystem->loads[0], (std::pair{SceneKey::MenuScene, std::string("introduction/app_first_launch")}));
    // The settings are registered and the start-up succeeded, so it is the first launch that holds
    // the offer back.
    EXPECT_EQ(invoker->asked, 0);
    // The whole list is compared, so the order counts and an extra event would fail the test.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"app_first_launch", "services_initialized"}));
    const auto& report = recorded->events[1].second;
    EXPECT_EQ(report["result"], true);
    EXPECT_EQ(report["from"], "app_first_launch");
    EXPECT_EQ(report["Analytics"], 0.0f);
    // Only the presence of the two times is checked, not their values.
    EXPECT_TRUE(report.contains("loading_time") && report.contains("launch_time"));
}

TEST_F(FirstSceneTest, ALaterStartOffersTheUpdateAndAFailedOfferCountsAsDeclined) {
    foundation::AppState::Unload();
    foundation::AppState::Initialize();  // the second launch
    invoker->fail = true;
    Build();
    Frames(10);
    EXPECT_EQ(invoker->asked, 1);
    ASSERT_EQ(sceneSystem->loads.size(), 1u);
    EXPECT_EQ(sceneSystem->loads[0].second, "introduction/app_launch");
    EXPECT_EQ(EventNames().front(), "app_launch");
    // The failure does not stop the menu, yet its text still reaches the log feed.
    EXPECT_TRUE(FeedHas("store unreachable"));
}

TEST_F(FirstSceneTest, AnUnsuccessfulStartStaysAndSaysSo) {
    initializer->success = false;
    auto& controller = Build();
    int failures = 0;
    // Added before any frame runs; the verdict needs several, so the event cannot be missed.
    controller.StartupFailed.Add([&](const startup::ServicesResult& result) {
        ++failures;
        EXPECT_FALSE(result.Success);
    });
    // Far more frames than the verdict needs, so a second event or a late load would show.
    Frames(20);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(sceneSystem->loads.empty());
    EXPECT_EQ(invoker->asked, 0);
    // The report goes out after a failure too, as the last event.
    EXPECT_EQ(recorded->events.back().second["result"], false);
}

TEST_F(FirstSceneTest, ATakenOverStartStopsTheTweensAndLoadsNothing) {
    initializer->alternative = true;
    auto& controller = Build();
    float value = 0;
    // The tween lasts far longer than the ten frames below, about a sixth of a second, so an
    // active count of zero means that it was stopped and did not simply finish.
    engine::Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 100.0f);
    Frames(10);
    // The controller counts as loading although it asked for no scene itself.
    EXPECT_TRUE(controller.IsLoading());
    EXPECT_TRUE(sceneSystem->loads.empty());
    EXPECT_EQ(tweens->ActiveCount(), 0u);
}

TEST_F(FirstSceneTest, TheMenuWaitsForTheSplashWhichPausesWithTheApp) {
    window = engine::Window::Create({.size = {64, 64}, .offscreen = true});
    window->MakeCurrent();
    auto path = (folder / "splash.ogv").string();
    {
        engine::TheoraEncoder encoder(path, {.width = 32, .height = 16, .framesPerSecond = 30});
        std::vector<uint8_t> picture(32 * 16 * 4, 200);
        for (int i = 0; i < 30; ++i) encoder.AddFrame(picture);  // one second
        encoder.Finish();
    }
    // The verdict comes after two frame waits, long before the one-second clip can end, so the
    // splash is what the menu waits for.
    initializer->frames = 1;
    auto& controller = Build(path);
    // The file is read on a worker thread; frames run until its first picture plays.
    for (int i = 0; i < 100000 && !(controller.splash->Player() && controller.splash->Player()->IsPlaying()); ++i)
        Frames(1);
    ASSERT_TRUE(controller.splash->Player()->IsPlaying());
    Frames(10);
    EXPECT_TRUE(sceneSystem->loads.empty());  // the services are ready, the splash is not
    engine::ApplicationEvents::PauseChanged().Raise(true);
    // One and a half seconds, longer than the whole clip: had the pause not reached the player,
    // the video would have ended and the menu would have loaded.
    Frames(90);
    EXPECT_TRUE(controller.splash->Player()->IsPaused());
    EXPECT_TRUE(sceneSystem->loads.empty());
    engine::ApplicationEvents::PauseChanged().Raise(false);
    // Less than a second of the clip is left, so these frames see it through to its end.
    Frames(90);
    EXPECT_TRUE(controller.splash->IsVideoPlayed());
    EXPECT_EQ(sceneSystem->loads.size(), 1u);
}

// Each new picture of the video reaches the screen, and what was sent to the GPU is not kept
// beside it: a landscape splash is a whole 2520 x 1080 frame.
TEST_F(FirstSceneTest, TheSplashShowsEachPictureAndKeepsNoCopyOfWhatItSent) {
    auto& controller = PlayTwoColourClip(60, 30, {220, 40, 40, 255}, {40, 40, 220, 255});
    ASSERT_TRUE(controller.splash->Player());
    auto* object = scenes->ActiveScene().Find("Initialize/Renderer");
    ASSERT_TRUE(object);
    auto* drawn = object->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(drawn && drawn->sprite);
    // The splash repaints one texture for each new picture, so this reference stays good for the
    // whole test.
    const auto& texture = drawn->sprite->SourceTexture();
    // What a frame that draws the splash does with its texture, then the GPU's pixels.
    auto shown = [&] {
        // Upload runs the paint that ShowPicture left waiting; without it the texture would never
        // take the new picture, since stepping the runtime here draws nothing.
        texture->Upload();
        EXPECT_FALSE(texture->HoldsPixels());
        // The middle of the 32 x 16 picture.
        return texture->CopyPixels().At(16, 8);
    };
    Frames(5);
    // Measured before the first upload, to compare with the amount held after a later picture was
    // sent.
    int64_t held = engine::Texture::HeldPixelBytes();
    glm::u8vec4 early = shown();
    // Theora is lossy, so the test asks for a clear lead of red over blue and not for the exact
    // colour.
    EXPECT_GT(early.r, early.b + 100);
    // About 75 frames after the start, or 1.25 seconds, the clip is near picture 37, well into its
    // second colour.
    Frames(70);
    glm::u8vec4 late = shown();
    EXPECT_GT(late.b, late.r + 100) << "a later picture replaced the first";
    EXPECT_LE(engine::Texture::HeldPixelBytes(), held);
}

TEST_F(FirstSceneTest, ASplashThatCannotPlayCountsAsEnded) {
    // The path is not empty, so the splash does try to play; preparing the missing file fails, and
    // PlayAsync marks the video as played before it passes the error on.
    auto& controller = Build((folder / "missing.ogv").string());
    // The file is looked for on a worker thread.
    for (int i = 0; i < 100000 && !controller.splash->IsVideoPlayed(); ++i) Frames(1);
    // Leaves time for the services' verdict in case the missing file was noticed first.
    Frames(10);
    EXPECT_TRUE(controller.splash->IsVideoPlayed());
    EXPECT_EQ(sceneSystem->loads.size(), 1u);
}

// While the start-up loads the menu under its cover, the splash's last picture stays on screen from
// its texture alone: once a frame has drawn it, the player and its decoder go. A last picture that
// no frame has drawn yet keeps the player until one does.
TEST_F(FirstSceneTest, TheSplashLetsItsPlayerGoOnceItsLastPictureIsDrawnAndKeepsShowingIt) {
    auto& controller = PlayTwoColourClip(30, 15, {220, 40, 40, 255}, {40, 40, 220, 255});
    ASSERT_TRUE(controller.splash->Player());
    auto* object = scenes->ActiveScene().Find("Initialize/Renderer");
    ASSERT_TRUE(object);
    const auto& texture = object->GetComponent<engine::SpriteRenderer>()->sprite->SourceTexture();
    // The clip lasts one second, about 60 frames; the limit is ten times that.
    for (int i = 0; i < 600 && !controller.splash->IsVideoPlayed(); ++i) Frames(1);
    ASSERT_TRUE(controller.splash->IsVideoPlayed());
    // LetPlayerGo runs in each of these frames but keeps the player, because the texture still has
    // a paint waiting.
    Frames(5);
    EXPECT_TRUE(controller.splash->Player()) << "its last picture is not drawn yet";
    texture->Upload();  // what a frame that draws the splash does with its texture
    // The next update finds nothing left to paint and destroys the player, which leaves the object
    // at the end of that frame.
    Frames(2);
    EXPECT_FALSE(controller.splash->Player());
    EXPECT_FALSE(object->GetComponent<engine::VideoPlayer>());
    // Read after the player has gone, so the colour can come from the texture alone.
    glm::u8vec4 shown = texture->CopyPixels().At(16, 8);
    EXPECT_GT(shown.b, shown.r + 100) << "the last picture stays";
    EXPECT_EQ(shown.a, 255);
}

}  // namespace
}  // namespace core::first_scene
