// A Pixtale lesson in the game-selection template, played from its cover to its finish and on into
// the next lesson, closed by its close button, and cut short by a picture that does not load.
#include "core/audio/audio_controller.hpp"
#include "engine/container/object_context.hpp"
#include "engine/container/project_context.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/sound/audio_clip.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/canvas.hpp"
#include "flows/screens/screen_controller_installer.hpp"
#include "integrations/analytics/statistic.hpp"
#include "integrations/speech/speech_recognition.hpp"
#include "menu/pixtale/pixtale_analytics.hpp"
#include "menu/pixtale/pixtale_lesson_template.hpp"
#include "menu/pixtale/pixtale_video.hpp"
#include "menu/video/testing/json_configs.hpp"
#include "services/device_data/default_device_data.hpp"
#include "services/testing/service_test.hpp"
#include "services/web/testing/fixed_connection.hpp"
#include "ui/core/testing/offscreen_window.hpp"
#include "ui/core/testing/test_assets.hpp"

#include <gtest/gtest.h>

namespace menu::pixtale {
namespace {

using nlohmann::json;

using menu::video::testing::JsonConfigs;

// Collects the key of each registered progress in call order. The tests read a non-empty list as
// the sign that a lesson was played to its end, and an empty one as the sign that it was not.
class Progress final : public core::progress::IProgressSystem {
public:
    void RegisterProgress(const core::progress::ProgressKey& key) override { keys.push_back(key.Key()); }
    core::progress::ProgressCounts GetProgresses() const override { return {}; }
    void SetTimestamp(const core::progress::ProgressKey&) override {}
    std::optional<foundation::DateTime> GetTimestamp(const core::progress::ProgressKey&) const override { return {}; }
    std::vector<std::string> keys;
};

// Every clip ends at once; the keys are remembered in order.
class HeardAudio final : public flows::services::IAudioService {
public:
    using Stream = engine::Ref<services::audio::IAudioStream>;
    engine::Task<Stream> PlayAsync(std::string key, services::audio::AudioGroupType,
                                   engine::CancellationToken) override {
        // The key is noted before the finished task goes back, so a test can wait until the last
        // entry is a given line and know the lesson has just reached it.
        played.push_back(key);
        return engine::Task<Stream>::FromResult(Silence());
    }
    Stream PlaySound(engine::EnumKey key, services::audio::AudioGroupType, bool) override {
        // Enum sounds share the list with the spoken lines, which is how the win sound gets its
        // place between the last line of one lesson and the first of the next.
        played.push_back(key.ToString());
        return Silence();
    }
    // This override and the ones below leave nothing in played, so the expected lists hold only
    // keys that came through the two methods above.
    Stream PlayCustomSound(engine::Ref<engine::AudioClip>, services::audio::AudioGroupType) override {
        return Silence();
    }
    Stream PlaySound(engine::Ref<engine::AudioClip>, services::audio::AudioGroupType) override { return Silence(); }
    Stream PlayLocalizedSound(engine::EnumKey, services::localization::Language) override { return Silence(); }
    Stream PlayBackgroundMusic(engine::EnumKey) override { return Silence(); }
    void StopBackgroundMusic() override {}
    void SetDefaultBackgroundMusic(engine::EnumKey) override {}
    void PlayDefaultBackgroundMusic() override {}
    std::vector<std::string> played;

private:
    static Stream Silence() { return engine::New<services::audio::NullAudioStream>(); }
};

// Stores name and data together in sending order, so an index into Names() is also the index of
// that event's data in events. The tests rely on this when they first check the names and then
// read events[i].
class Events final : public integrations::IAnalyticService {
public:
    std::vector<std::pair<std::string, integrations::EventData>> events;
    void SendEvent(const std::string& name, const integrations::EventData& data) override {
        events.emplace_back(name, data);
    }
    std::string TypeName() const override { return "Events"; }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& [name, data] : events) names.push_back(name);
        return names;
    }
};

// Its 0.6 differs on purpose from the 0.8 and 1 of Sounds: the sound_level checked in level_ended
// can then be traced to this source and not to the app's own volumes.
class MediaVolume final : public integrations::ISystemVolume {
public:
    float Volume() const override { return 0.6f; }
};
class Sounds final : public flows::transitions::IAudioVolume {
public:
    float SoundsVolume() const override { return 0.8f; }
    float MusicVolume() const override { return 1; }
    void FadeSoundsVolume(float) override {}
    void FadeMusicVolume(float) override {}
};

using Online = services::web::testing::FixedConnection;

// A loader that fails for one key, as a broken download would, or cuts its load short.
class FailingLoader final : public ui::testing::KeyedAssetsLoader {
public:
    // Does the real serving and counts the loads. A key that throws below never gets here, so it
    // adds nothing to held->loads.
    engine::Ref<ui::testing::HeldAssetsLoader> held = engine::New<ui::testing::HeldAssetsLoader>();
    // Keys to fail, compared in full with the asset key. A test sets them before Launch, as the
    // loads begin once the lesson runs.
    std::string failing, cutShort;
    Asset LoadAsset(const std::string& key, std::type_index type) override {
        // The message carries the key, and the failure tests search the log for exactly this text.
        if (key == failing) throw std::runtime_error("could not read " + key);
        // Cancellation is raised here although no token was cancelled, which lets a test see how a
        // lesson treats a cancellation it did not ask for.
        if (key == cutShort) throw engine::TaskCancelledError();
        return held->LoadAsset(key, type);
    }
};

// Derives each id from one word. For "dog" the clip is "dog clip" with a space: analytics report
// it in that form as level_id, while the loader is asked for "Pixtale/Videos/English/dog_clip".
// The picture ids must match the sprites that SetUp puts into the loader.
json Lesson(const std::string& id) {
    return {{"Id", id},
            {"VideoId", id + " clip"},
            {"ImageBigId", "big_" + id},
            {"ImageSmallId", "small_" + id},
            {"VoiceoverQuestionId", "q_" + id},
            {"VoiceoverStatementId", "s_" + id}};
}

// Runs whole lessons against recorded audio, events and progress, with assets served from memory.
// The global systems (project context, assets, statistics, speech recognition) are set up before
// each test and taken down after it, so no test sees another's state.
class PixtaleLessonTest : public services::testing::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        ui::testing::OffscreenWindow().MakeCurrent();
        scenes.emplace(*runtime);
        tweens.emplace(*runtime);
        // Speech recognition is reached through static calls, so its state would outlive a test.
        // It is reset both here and in TearDown.
        integrations::SpeechRecognition::Reset();
        events = std::make_shared<Events>();
        integrations::Statistic::AddAnalyticService(events);
        // One content, "animals", with two lessons. Their order matters: the first test expects
        // cat to follow dog.
        configs->values[video::VideoContentStructureSettings::Key] = {
            {"Contents", {{{"Id", "animals"}, {"Items", {Lesson("dog"), Lesson("cat")}}}}}};
        project = [this](engine::Container& c) {
            c.Bind<std::shared_ptr<services::remote_configs::IConfigsProvider>>().FromInstance(
                std::shared_ptr<services::remote_configs::IConfigsProvider>(configs));
            c.Bind<std::shared_ptr<core::progress::IProgressSystem>>().FromInstance(
                std::shared_ptr<core::progress::IProgressSystem>(progress));
            c.Bind<std::shared_ptr<integrations::ISystemVolume>>().FromInstance(
                std::shared_ptr<integrations::ISystemVolume>(std::make_shared<MediaVolume>()));
            c.Bind<std::shared_ptr<flows::transitions::IAudioVolume>>().FromInstance(
                std::shared_ptr<flows::transitions::IAudioVolume>(std::make_shared<Sounds>()));
            c.Bind<services::web::IConnectionChecker>().FromInstance(
                engine::Ref<services::web::IConnectionChecker>(engine::New<Online>()));
            c.Bind<std::shared_ptr<services::device_data::IDeviceData>>().FromInstance(
                std::shared_ptr<services::device_data::IDeviceData>(
                    std::make_shared<services::device_data::DefaultDeviceData>()));
        };
        // Adapts the function to the installer interface. A local struct cannot capture the
        // fixture, so it gets a pointer to the member project, which has to be filled before Run.
        struct Installer final : engine::Installer {
            std::function<void(engine::Container&)>* install;
            void InstallBindings(engine::Container& c) override { (*install)(c); }
        } installer;
        installer.install = &project;
        engine::ProjectContext::Run({&installer});
        // Tiny pictures under the full keys a lesson asks for, "Pixtale/Sprites/big_dog" for
        // instance. A third lesson in the content would need its two sprites added here.
        for (const char* id : {"big_dog", "small_dog", "big_cat", "small_cat"})
            loader->held->assets[std::string("Pixtale/Sprites/") + id] = engine::New<engine::Sprite>(
                engine::Texture::FromImage(engine::Image(2, 2)), engine::PixelRect{0, 0, 2, 2});
        // The asset system gets the failing wrapper and not held itself, otherwise the keys in
        // failing and cutShort would have no effect.
        auto init = services::assets::AssetsSystem::Initialize(
            engine::New<ui::testing::ReadySource>(), engine::New<ui::testing::ReadyDownloader>(), loader,
            engine::New<ui::testing::RecipeInstantiater>(), nullptr, std::nullopt);
        // A fatal failure in SetUp makes the test framework skip the test body, though TearDown
        // still runs.
        ASSERT_EQ(init.Status(), engine::TaskStatus::Succeeded);
    }
    // The scenes go before the project context, the asset system and the tweens, so whatever the
    // lesson's objects do while they are destroyed still finds those in place. The event recorder
    // is removed first and so misses what teardown might send.
    void TearDown() override {
        integrations::Statistic::RemoveAnalyticService(events);
        scenes.reset();
        engine::ProjectContext::Reset();
        services::assets::AssetsSystem::Reset();
        integrations::SpeechRecognition::Reset();
        tweens.reset();
        ServiceTest::TearDown();
    }

    // The app's template of a lesson, with the lines these tests listen for.
    video::VideoContentBridgeHost& Template() {
        // The lines are set below to ids of the tests' own, so most expectations here do not
        // depend on the shipped wording; the shipped lines have their own test further down.
        auto& host = BuildPixtaleLesson(scenes->ActiveScene(), {.audio = audio});
        auto& root = host.Owner();
        auto* cover = root.GetComponentInChildren<PixtaleCoverView>();
        // Both lessons of the first test are expected to open with the first id; the second would
        // show up in the list of played lines if it were picked.
        cover->_tiboVoiceoverIds = {"hello_friend", "unused"};
        cover->_offscreenVoiceoverId = "lets_watch";
        auto* videoView = root.GetComponentInChildren<PixtaleVideoView>();
        videoView->_nowYouTryVoiceoverId = "now_you_try";
        videoView->_niceJobVoiceoverId = "nice_job";
        root.GetComponentInChildren<PixtaleFinishView>()->_awesomeVoiceoverId = "awesome_lets_go_back_to_the_game";
        // Handles, not owning references: once the lesson is destroyed, IsAlive() turns false, and
        // that is how the tests see it close. A second Launch points both at the new lesson.
        hostObject = engine::Handle<engine::SceneObject>(&root);
        videoViewHandle = engine::Handle<PixtaleVideoView>(videoView);
        return host;
    }
    // Starting must be complete after a single step, even when a picture or clip will fail, since
    // those loads belong to the running lesson. Result() is asked for so that an error of the
    // start itself comes out here. A failed assertion leaves only this helper, not the calling
    // test.
    void Launch() {
        auto& host = Template();
        auto start = host.InitializeAsync(video::VideoContentContext("animals"));
        Step();
        ASSERT_TRUE(start.IsDone());
        start.Result();
    }
    void PlayFor(float seconds) { StepFor(seconds); }

    // Optional because they need the runtime, which is ready only inside SetUp, and because
    // TearDown has to end them in a fixed order.
    std::optional<engine::SceneManager> scenes;
    std::optional<engine::TweenSystem> tweens;
    std::shared_ptr<JsonConfigs> configs = std::make_shared<JsonConfigs>();
    std::shared_ptr<Progress> progress = std::make_shared<Progress>();
    engine::Ref<HeardAudio> audio = engine::New<HeardAudio>();
    std::shared_ptr<Events> events;
    engine::Ref<FailingLoader> loader = engine::New<FailingLoader>();
    std::function<void(engine::Container&)> project;
    engine::Handle<engine::SceneObject> hostObject;
    engine::Handle<PixtaleVideoView> videoViewHandle;
};

TEST_F(PixtaleLessonTest, ALessonPlaysToItsEndAndTheNextBeginsUntilTheChildCloses) {
    Launch();
    RunUntil([&] { return !progress->keys.empty(); }, 60 * 30);
    PlayFor(2);  // into the second lesson's picture
    // Two lessons have begun but just one key is there: progress is registered at a lesson's end,
    // under the content's id and not the lesson's.
    ASSERT_EQ(progress->keys, (std::vector<std::string>{"animals"}));
    // Seven entries belong to the dog lesson, from its greeting to the win sound; the next three
    // are the start of the cat lesson, up to its question.
    EXPECT_EQ(std::vector<std::string>(audio->played.begin(), audio->played.begin() + 10),
              (std::vector<std::string>{"Pixtale/Audio/English/hello_friend", "Pixtale/Audio/English/lets_watch",
                                        "Pixtale/Audio/English/q_dog", "Pixtale/Audio/English/now_you_try",
                                        "Pixtale/Audio/English/nice_job", "Pixtale/Audio/English/s_dog",
                                        "CommonAudioEnum.Win_7", "Pixtale/Audio/English/hello_friend",
                                        "Pixtale/Audio/English/lets_watch", "Pixtale/Audio/English/q_cat"}));
    // The game starts once, while each lesson has its own level_started. The fourth event shows
    // that the next lesson follows without a new game_started.
    EXPECT_EQ(events->Names(),
              (std::vector<std::string>{"game_started", "level_started", "level_ended", "level_started"}));
    EXPECT_EQ(events->events[1].second["level_id"], "dog clip");
    EXPECT_EQ(events->events[2].second["completed"], true);
    EXPECT_EQ(events->events[2].second["state"], "completed");
    EXPECT_EQ(events->events[2].second["sound_level"], 0.6f);
    EXPECT_EQ(events->events[3].second["level_id"], "cat clip");
    EXPECT_EQ(events->events[3].second["score"], 2);

    // The video screen of the second lesson: the child leaves by the close button.
    RunUntil([&] { return !audio->played.empty() && audio->played.back() == "Pixtale/Audio/English/now_you_try"; },
             60 * 10);
    videoViewHandle->_closeButton->Clicked.Raise();
    PlayFor(1);
    EXPECT_FALSE(hostObject.IsAlive());
    auto names = events->Names();
    // Skips the four names checked above, so index 4 is the click, 5 the level_ended and 6 the
    // game_played that closes the session.
    EXPECT_EQ(std::vector<std::string>(names.begin() + 4, names.end()),
              (std::vector<std::string>{"action_button_click", "level_ended", "game_played"}));
    EXPECT_EQ(events->events[4].second["action"], "close");
    EXPECT_EQ(events->events[5].second["completed"], false);
    // An interrupted lesson reports the state it was in: here the child left right after the
    // invitation to try.
    EXPECT_EQ(events->events[5].second["state"], "tibo_motivation");
    EXPECT_EQ(events->events[5].second["interrupt_reason"], "MenuButton");
}

TEST_F(PixtaleLessonTest, RepeatPlaysTheSameLessonAgainFromItsClip) {
    Launch();
    RunUntil([&] { return !audio->played.empty() && audio->played.back() == "Pixtale/Audio/English/now_you_try"; },
             60 * 10);
    PlayFor(1);  // listening
    // With the view's default times, one second is past the fade of 0.25 s and still inside the 5
    // s of listening, so the equalizer is fully shown.
    EXPECT_EQ(videoViewHandle->_equalizerGroup->alpha, 1);
    videoViewHandle->_repeatButton->Clicked.Raise();
    // One step is enough, because a repeat resets the view at once instead of fading it out.
    Step();
    EXPECT_EQ(videoViewHandle->_equalizerGroup->alpha, 0) << "the view is reset";
    EXPECT_EQ(videoViewHandle->_repeatButtonGroup->alpha, 0);
    RunUntil([&] { return !progress->keys.empty(); }, 60 * 30);
    // The invitation is heard twice but the closing statement once, which proves that the first
    // attempt was dropped and did not run on beside the second.
    EXPECT_EQ(std::count(audio->played.begin(), audio->played.end(), "Pixtale/Audio/English/now_you_try"), 2);
    EXPECT_EQ(std::count(audio->played.begin(), audio->played.end(), "Pixtale/Audio/English/s_dog"), 1);
    auto names = events->Names();
    // A repeat stays within its level: it is logged as a click, with no second level_started.
    EXPECT_EQ(names, (std::vector<std::string>{"game_started", "level_started", "action_button_click", "level_ended"}));
    EXPECT_EQ(events->events[2].second["action"], "repeat");
}

class PixtaleLoadFailureTest : public PixtaleLessonTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PixtaleLoadFailureTest, APictureOrClipThatFailsToLoadIsLoggedAndClosesTheLesson) {
    // Set before Launch, so that the very first load of this key fails.
    loader->failing = GetParam();
    Launch();
    PlayFor(6);
    EXPECT_TRUE(Logged(std::string("could not read ") + GetParam()));
    EXPECT_FALSE(hostObject.IsAlive());
    EXPECT_TRUE(progress->keys.empty());
    // Even a lesson that broke off reports the end of the game.
    EXPECT_EQ(events->Names().back(), "game_played");
}

// Two loads at different points of a lesson: the clip is loaded by the video screen together with
// the small picture, the big picture is not part of that load.
INSTANTIATE_TEST_SUITE_P(Lessons, PixtaleLoadFailureTest,
                         ::testing::Values("Pixtale/Sprites/big_dog", "Pixtale/Videos/English/dog_clip"));

// Only the repeat button plays the clip again: a clip's load cut short fails the lesson like a
// broken one, and a lesson taken down while it listens (as when the app ends) loads nothing more.
TEST_F(PixtaleLessonTest, OnlyTheRepeatButtonStartsTheClipAgain) {
    loader->cutShort = "Pixtale/Videos/English/dog_clip";
    Launch();
    PlayFor(6);
    // The cancellation is logged as an error. Had it been taken for a repeat, the clip would have
    // been loaded again and the lesson kept alive.
    EXPECT_TRUE(Logged("the task was cancelled"));
    EXPECT_FALSE(hostObject.IsAlive());
    EXPECT_EQ(events->Names().back(), "game_played");

    // The services and their lists carry over into the second launch. The wait below is still a
    // true one, since the first lesson failed at its clip and never reached the invitation.
    loader->cutShort.clear();
    Launch();
    RunUntil([&] { return !audio->played.empty() && audio->played.back() == "Pixtale/Audio/English/now_you_try"; },
             60 * 10);
    PlayFor(1);
    // Taken while the lesson listens; an attempt started again by the destruction would raise this
    // count within the second that follows.
    int loads = loader->held->loads;
    hostObject->DestroyImmediate();
    PlayFor(1);
    EXPECT_EQ(loader->held->loads, loads);
}

}  // namespace
// The template the app ships: made for its key only, it says the shipped lines and plays a lesson
// to its end; its close button takes it down.
TEST_F(PixtaleLessonTest, TheShippedTemplatePlaysALessonWithItsLinesAndCloses) {
    PixtaleLessonTemplates templates([this]() -> engine::Scene& { return scenes->ActiveScene(); }, {.audio = audio});
    // A key the templates do not know gives a finished task with a dead handle, not an error.
    auto none = templates.InstantiateAsync("pixtale/other");
    ASSERT_TRUE(none.IsDone());
    EXPECT_FALSE(none.Result().IsAlive());

    auto made = templates.InstantiateAsync(std::string(LessonTemplateKey));
    ASSERT_TRUE(made.IsDone());
    auto lesson = made.Result();
    auto* host = lesson->GetComponent<video::VideoContentBridgeHost>();
    ASSERT_NE(host, nullptr);
    auto start = host->InitializeAsync(video::VideoContentContext("animals"));
    Step();
    ASSERT_TRUE(start.IsDone());
    start.Result();
    RunUntil([&] { return !progress->keys.empty(); }, 60 * 30);
    // Guards the range of six entries below, and also the call to back() further on, which needs a
    // non-empty list.
    ASSERT_GE(audio->played.size(), 6u);
    EXPECT_EQ(
        std::vector<std::string>(audio->played.begin(), audio->played.begin() + 6),
        (std::vector<std::string>{"Pixtale/Audio/English/Pixtale_hello", "Pixtale/Audio/English/Pixtale_lets_watch",
                                  "Pixtale/Audio/English/q_dog", "Pixtale/Audio/English/Pixtale_now_you_try",
                                  "Pixtale/Audio/English/Pixtale_nice_job", "Pixtale/Audio/English/s_dog"}));

    // The finished lesson has added lines after its own invitation, so this waits for the
    // invitation of the lesson that follows.
    RunUntil([&] { return audio->played.back() == "Pixtale/Audio/English/Pixtale_now_you_try"; }, 60 * 10);
    auto* view = lesson->GetComponentInChildren<PixtaleVideoView>();
    ASSERT_NE(view, nullptr);
    view->_closeButton->Clicked.Raise();
    PlayFor(1);
    EXPECT_FALSE(lesson.IsAlive());
}

TEST_F(PixtaleLessonTest, ALessonWithAnAudioControllerOfItsOwnSoundsTheTapOfEachTouch) {
    auto tap = engine::AudioClip::FromSamples("tap", std::vector<float>(100, 0.0f), 1, 1000);
    auto win = engine::AudioClip::FromSamples("win", std::vector<float>(100, 0.0f), 1, 1000);
    // No audio service is passed here, unlike in the other tests, so the lesson brings an
    // AudioController of its own.
    auto& host = BuildPixtaleLesson(scenes->ActiveScene(), {.winSound = win, .tapSound = tap});
    auto* controller = host.Owner().GetComponentInChildren<core::audio::AudioController>();
    ASSERT_NE(controller, nullptr);
    // Compares pointers, so the controller must hold the very clip passed as tapSound, and a
    // mix-up with winSound would fail.
    EXPECT_EQ(controller->TapClickClip(), tap.Raw()) << "a touch in a lesson clicks as in the menu";
}

}  // namespace menu::pixtale
