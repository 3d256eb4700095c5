/*
 * Exercises the video controllers, the background tint, the resume after a pause and the equalizer
 * trigger on a real clip that the fixture encodes before each test. A test wires its objects by
 * hand, moves time with Step, and reads the outcome from the player, the cover image and the
 * scene. Pictures arrive from a worker, so tests that count frames first wait with zero-length
 * steps; only then do counted steps lead to a predictable frame. The colour picker test needs
 * neither clip nor scene and makes its own window current.
 */
#include "engine/runtime/application_events.hpp"
#include "engine/sound/audio_system.hpp"
#include "engine/video/theora_encoder.hpp"
#include "engine/video/video_player.hpp"
#include "foundation/log/dev_log.hpp"
#include "ui/core/testing/tap_fixture.hpp"
#include "ui/localization/testing/localization_fakes.hpp"
#include "ui/tools/equalizer.hpp"
#include "ui/tools/video_controllers.hpp"

#include <gtest/gtest.h>

#include <thread>

namespace ui::tools {
namespace {

// The encoder and the generated frames share this size. Its 2:1 shape is also that of the 320 x
// 160 rectangle in the target texture test, so the picture is not distorted there.
constexpr int Width = 64;
constexpr int Height = 32;

// A picture of one colour that changes with the frame: red rises by 8 a frame.
std::vector<uint8_t> Frame(int frame) {
    std::vector<uint8_t> rgba(static_cast<size_t>(Width) * Height * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        // The clip's last frame, 14, gives 40 + 14 * 8 = 152. Frame 27 would be the first to wrap
        // in a byte (256), which would break the tests that work out red from the frame number.
        rgba[i] = static_cast<uint8_t>(40 + frame * 8);
        rgba[i + 1] = 120;
        rgba[i + 2] = 200;
        rgba[i + 3] = 255;
    }
    return rgba;
}

// Gives a test a runtime with silent audio, a half-second clip on disk and a canvas object to
// build under. Clip and folder are made anew for each test and removed afterwards.
class VideoControllersTest : public ui::testing::TapTest {
protected:
    void SetUp() override {
        // The base goes first, because the audio system is built on the runtime.
        TapTest::SetUp();
        audio.emplace(*runtime, engine::AudioOutput::Silent);
        folder = std::filesystem::path(::testing::TempDir()) / "pello_video_controllers";
        std::filesystem::create_directories(folder);
        clip = (folder / "clip.ogv").string();
        engine::TheoraEncoder encoder(clip, {.width = Width, .height = Height, .framesPerSecond = 30});
        for (int i = 0; i < 15; ++i) encoder.AddFrame(Frame(i));  // half a second
        // Players open the clip by path, so the file has to be finished before a test body starts.
        encoder.Finish();
        root = &CanvasRoot("Screen");
    }
    void TearDown() override {
        // The reverse of SetUp: audio goes while its runtime still exists, and the folder goes
        // last, after the base has torn down its part.
        audio.reset();
        TapTest::TearDown();
        std::filesystem::remove_all(folder);
    }

    // Borrowed pointers into components that belong to their scene objects; they hold only while
    // those objects live.
    struct Video {
        engine::VideoPlayer* player;
        engine::UiImage* cover;
        VideoController* controller;
    };
    // The cover is a child of the video's object and the controller sits beside the player.
    // Without a parent the video hangs under the root.
    Video MakeVideo(const std::string& name, engine::SceneObject* parent = nullptr) {
        auto& object = Create(name, parent ? parent : root);
        auto& player = object.AddComponent<engine::VideoPlayer>();
        player.SetPath(clip);
        auto& cover = Create(name + "Cover", &object).AddComponent<engine::UiImage>();
        auto& controller = object.AddComponent<VideoController>();
        controller.videoPlayer = &player;
        controller.firstFrameImage = &cover;
        return {&player, &cover, &controller};
    }
    // Attached without waking, so that the fields are set as a loader sets them.
    template <class T>
    static T& Attach(engine::SceneObject& object) {
        auto component = engine::New<T>();
        T& attached = *component;
        object.AttachComponent(std::move(component), false);
        return attached;
    }
    // Steps without time passing until the worker's picture has come back.
    void AwaitPrepared(engine::VideoPlayer& player) {
        // Steps of zero length deliver finished work without moving the clip, so later step counts
        // start at its beginning. The wait ends after 5000 rounds of at least a millisecond, about
        // five seconds, so a stuck worker fails the test instead of hanging it.
        if (!player.IsPrepared()) player.PrepareAsync().Forget();
        for (int spins = 0; !player.IsPrepared() && spins < 5000; ++spins) {
            runtime->Step(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A fatal assertion returns from this helper only; the calling test carries on after it.
        ASSERT_TRUE(player.IsPrepared());
    }
    static bool Shown(const engine::UiImage* image) { return image->Owner().ActiveSelf(); }

    std::optional<engine::AudioSystem> audio;
    std::filesystem::path folder;
    std::string clip;
    engine::SceneObject* root = nullptr;
};

TEST_F(VideoControllersTest, PlayBehindTheFirstFrameHidesTheCoverAfterItsFramesAndFinishesOncePerPlay) {
    auto video = MakeVideo("Intro");
    video.player->SetLoop(true);
    int finished = 0;
    video.controller->VideoFinished.Add([&] { ++finished; });
    AwaitPrepared(*video.player);
    // Hidden beforehand, so that seeing the cover again proves that Play(true) brought it back.
    video.cover->Owner().SetActive(false);

    video.controller->Play(true);
    video.controller->Play(true);  // a second play before the end still finishes once
    EXPECT_TRUE(Shown(video.cover));
    EXPECT_TRUE(video.controller->IsPlaying());
    // Brackets the delay: one step short of delayFrameCount the cover must still be there, and two
    // steps later, one past the count, it must be gone.
    Step(video.controller->delayFrameCount - 1);
    EXPECT_TRUE(Shown(video.cover));
    Step(2);
    EXPECT_FALSE(Shown(video.cover));

    Step(60);  // a looping clip of half a second passes its end twice
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(video.controller->IsPlaying());

    // Playing without awaiting the first frame leaves the cover as it is.
    video.cover->Owner().SetActive(true);
    video.controller->Play(false);
    // Twenty steps are a third of a second, short of the clip's end, so the cover is checked while
    // the video runs. The next thirty carry it past half a second, which brings the second finish.
    Step(20);
    EXPECT_TRUE(Shown(video.cover));
    Step(30);
    EXPECT_EQ(finished, 2);
}

// A clip that cannot be read fails the preparation, which would otherwise wait for it for ever.
TEST_F(VideoControllersTest, PreparingAClipThatCannotBeReadFailsInsteadOfWaitingForEver) {
    auto video = MakeVideo("Missing");
    video.player->SetPath((folder / "absent.ogv").string());
    // Waits on the controller's task rather than through AwaitPrepared, since this player does not
    // become prepared.
    auto prepared = video.controller->PrepareAsync();
    for (int spins = 0; !prepared.IsDone() && spins < 2000; ++spins) {
        runtime->Step(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(prepared.IsDone());
    // The failure travels inside the task and is thrown again by Result(), which is read only once
    // the task is known to be done.
    EXPECT_THROW(prepared.Result(), std::exception);
}

TEST_F(VideoControllersTest, AutoPlayPlaysOnceWhenAskedAndIsRewoundAndStoppedWhenHidden) {
    auto& holder = Create("Holder", root);
    auto video = MakeVideo("Song", &holder);
    // playOnce has to be set before Awaken, which already looks up the controller and shows the
    // cover.
    auto& autoPlay = Attach<AutoPlayVideoController>(video.player->Owner());
    autoPlay.playOnce = true;
    autoPlay.Awaken();
    EXPECT_EQ(autoPlay.videoController.TryGet(), video.controller);  // found beside it
    EXPECT_TRUE(Shown(video.cover));
    AwaitPrepared(*video.player);
    Step();
    EXPECT_TRUE(video.player->IsPlaying());
    EXPECT_FALSE(Shown(video.cover));
    // Six steps are a tenth of a second, about three frames at 30 a second, so the frame number
    // must have left 0. Without this, the later check for frame 0 would prove nothing.
    Step(6);
    EXPECT_GT(video.player->Frame(), 0);

    // The parent is switched, not the video itself, so the controller has to react to being hidden
    // from above. Its one play is spent, so ten steps after coming back the player still rests at
    // frame 0.
    holder.SetActive(false);
    holder.SetActive(true);
    Step(10);
    EXPECT_FALSE(video.player->IsPlaying());
    EXPECT_EQ(video.player->Frame(), 0);
}

TEST_F(VideoControllersTest, SeveralControllersActAsOneAndAnEmptyListIsReadyAtOnce) {
    auto& group = Create("Group", root).AddComponent<MultipleVideoController>();
    EXPECT_FALSE(group.IsPlaying());
    // No step runs between the call and the check: with nothing to wait for, the task must be
    // complete on return.
    auto ready = group.PrepareAsync();
    EXPECT_TRUE(ready.IsDone());

    auto first = MakeVideo("First");
    auto second = MakeVideo("Second");
    group.videoControllers = {first.controller, second.controller};
    auto both = group.PrepareAsync();
    for (int spins = 0; !both.IsDone() && spins < 5000; ++spins) {
        runtime->Step(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(both.IsDone());
    EXPECT_TRUE(first.player->IsPrepared() && second.player->IsPrepared());
    group.Play(false);
    EXPECT_TRUE(group.IsPlaying());
    // The group counts as playing while at least one member plays, so stopping the first changes
    // nothing until the group itself is stopped.
    first.controller->Stop();
    EXPECT_TRUE(group.IsPlaying());
    group.Stop();
    EXPECT_FALSE(group.IsPlaying());
}

TEST_F(VideoControllersTest, TheLocalizedViewPlaysOnlyTheLanguagesVideoOrTheDefault) {
    using services::localization::Language;
    auto& viewObject = Create("Localized", root);
    auto english = MakeVideo("English", &viewObject);
    auto arabic = MakeVideo("Arabic", &viewObject);
    auto fallback = MakeVideo("Default", &viewObject);
    auto& view = viewObject.AddComponent<LocalizedVideoView>();
    view.defaultVideoController = fallback.controller;
    // Covers both kinds of entry: English is listed but has no video, which counts as not listed,
    // while Arabic has one. The video made for English is in neither place, so the view has no
    // hold on it.
    view.localizedVideos = {{Language::English, nullptr}, {Language::Arabic, arabic.controller}};
    Step();  // started before it was constructed: a warning only
    EXPECT_TRUE(FeedHas("[LocalizedVideoView] Localization System not injected yet."));
    EXPECT_FALSE(fallback.player->IsPlaying());

    auto texts = std::make_shared<ui::localization::testing::BracketTexts>();
    view.Construct(texts);
    view.Play();  // English has an entry without a video: the default plays
    AwaitPrepared(*fallback.player);
    Step();
    EXPECT_TRUE(fallback.player->IsPlaying());
    EXPECT_EQ(view.CurrentActiveVideo(), fallback.controller);
    EXPECT_FALSE(arabic.player->Owner().ActiveSelf());

    // The language is read when the view starts to play, so a change takes effect only after the
    // view is hidden and shown again. Hiding also clears the current video.
    texts->language = Language::Arabic;  // not followed while shown
    Step();
    EXPECT_TRUE(fallback.player->IsPlaying());
    viewObject.SetActive(false);
    EXPECT_EQ(view.CurrentActiveVideo(), nullptr);
    viewObject.SetActive(true);
    AwaitPrepared(*arabic.player);
    Step();
    EXPECT_TRUE(arabic.player->IsPlaying());
    EXPECT_FALSE(fallback.player->IsPlaying());
    EXPECT_FALSE(fallback.player->Owner().ActiveSelf());
    EXPECT_TRUE(english.player->Owner().ActiveSelf());  // not listed with a video: left alone

    // With neither an entry nor a default there is nothing to play, and the view reports the
    // language it looked for.
    view.defaultVideoController = nullptr;
    view.localizedVideos.clear();
    view.Play();
    Step();
    EXPECT_TRUE(FeedHas("[LocalizedVideoView] No video controller found for language Arabic and default is missing!"));
}

TEST_F(VideoControllersTest, TheTargetTextureFollowsThePictureAndTintsTheBoundImage) {
    auto& screen = Create("Screen", root);
    engine::testing::PlaceRect(screen, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {320, 160});
    auto& raw = screen.AddComponent<engine::UiRawImage>();
    auto& player = screen.AddComponent<engine::VideoPlayer>();
    player.SetPath(clip);
    player.SetTargetImage(&raw);
    auto& background = Create("Background", root);
    background.AddComponent<engine::UiImage>();
    auto& binder = Attach<VideoPlayerBackgroundToImageBinder>(background);
    // The binder gets its player and pick position before Awaken, as a loaded scene would have
    // them; {0.5, 0.5} is the middle of the picture.
    binder.videoPlayer = &player;
    binder.pickPosition = {0.5f, 0.5f};
    binder.Awaken();

    AwaitPrepared(player);
    EXPECT_EQ(raw.texture->Width(), Width);
    // Compares the texture objects themselves: the image must show the player's own target, not a
    // copy of it.
    EXPECT_EQ(raw.texture.Raw(), player.TargetTexture().Raw());
    player.Play();
    Step(10);
    auto tint = background.GetComponent<engine::UiImage>()->color;
    int frame = static_cast<int>(player.Frame());
    // Neighbouring frames differ by 8 in red, so a tolerance of 6 absorbs the codec's loss yet
    // tells them apart. At frame 5 red should be 80, and 74 to 86 leaves out both 72 and 88.
    EXPECT_NEAR(tint.r * 255, 40 + frame * 8, 6);
    EXPECT_NEAR(tint.b * 255, 200, 6);
    auto picture = Shot("video_target");
    auto middle = picture.At(SharedWindow().Size().x / 2, SharedWindow().Size().y / 2);
    EXPECT_NEAR(middle.r, 40 + frame * 8, 8);  // drawn on screen as well
}

TEST(RenderTextureColorPickerTest, ReadsThePixelAtTheFractionAndRefusesOnceDisposed) {
    // There is no fixture here, so a graphics context must be made current before the texture is
    // created.
    ui::testing::OffscreenWindow().MakeCurrent();
    engine::Image pixels(100, 50, glm::u8vec4(0, 0, 0, 255));
    // The fraction 0.5 of 100 x 50 falls on pixel (50, 25), and {0, 0} on the first pixel. The
    // black around them makes a miss by a single pixel show.
    pixels.Set(50, 25, {255, 0, 0, 255});
    pixels.Set(0, 0, {0, 255, 0, 255});
    auto texture = engine::Texture::FromImage(std::move(pixels));
    RenderTextureColorPicker picker(texture);
    EXPECT_EQ(picker.PickColor({0.5f, 0.5f}), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(picker.PickColor({0, 0}), glm::vec4(0, 1, 0, 1));
    picker.Dispose();
    // Disposing twice is allowed; only picking afterwards throws.
    picker.Dispose();
    EXPECT_THROW(
        {
            try {
                // The inner catch checks the message and throws again, so that EXPECT_THROW still
                // sees the type.
                picker.PickColor({0, 0});
            } catch (const std::logic_error& error) {
                EXPECT_STREQ(error.what(), "RenderTextureColorPicker disposed!");
                throw;
            }
        },
        std::logic_error);
    EXPECT_THROW(RenderTextureColorPicker(nullptr), std::invalid_argument);
}

TEST_F(VideoControllersTest, BackFromTheBackgroundAStartedVideoResumesWhereItStood) {
    auto& object = Create("Resumed", root);
    auto& player = object.AddComponent<engine::VideoPlayer>();
    player.SetPath(clip);
    auto& resetter = Attach<VideoPlayerResetter>(object);
    resetter.Awaken();
    AwaitPrepared(player);

    // Not started yet: nothing resumes.
    engine::ApplicationEvents::PauseChanged().Raise(true);
    engine::ApplicationEvents::PauseChanged().Raise(false);
    Step(3);
    EXPECT_FALSE(player.IsPlaying());

    player.Play();
    Step(8);
    engine::ApplicationEvents::PauseChanged().Raise(true);
    double stoppedAt = player.Time();
    EXPECT_EQ(resetter.StoppedVideoTime(), stoppedAt);
    EXPECT_TRUE(player.IsPaused());
    // Eight steps put the stop near 0.13 s, far from 0.4. The tolerance below is 0.025 s, room for
    // the one step after resuming but not for carrying on from the drifted time.
    player.SetTime(0.4);  // wherever the player drifted meanwhile
    engine::ApplicationEvents::PauseChanged().Raise(false);
    Step();
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_NEAR(player.Time(), stoppedAt, 1.5 / 60);
}

TEST_F(VideoControllersTest, EqualizersJumpWhileAWatchedVideoPlaysAndRestOtherwise) {
    auto video = MakeVideo("Talk");
    auto& holder = Create("Equalizers", root);
    // Kept inactive while the parts are added, so that neither component wakes before its fields
    // are set.
    holder.SetActive(false);
    auto& equalizer = holder.AddComponent<Equalizer>();
    auto& bar = Create("Bar", &holder).AddComponent<engine::RectTransform>();
    equalizer.equalizerBars = {&bar};
    equalizer.maxYScaletMultiplier = 4;
    auto& trigger = holder.AddComponent<EqualizerTriggerOnVideo>();
    trigger.equalizers = {&equalizer};
    trigger.videoControllers = {video.controller};
    holder.SetActive(true);
    Step(40);  // nothing plays: no burst
    EXPECT_EQ(bar.GetTransform().LocalScale().y, 1);

    AwaitPrepared(*video.player);
    video.controller->Play(false);
    float highest = 1;
    // The bar rises and falls, so its peak is gathered over the steps instead of being read once.
    // Twenty steps stay inside the half-second clip.
    for (int i = 0; i < 20; ++i) {
        Step();
        highest = std::max(highest, bar.GetTransform().LocalScale().y);
    }
    EXPECT_GT(highest, 1.2f);

    // Hiding ends the animation at once, and the bar must be back at its resting scale afterwards
    // even though its holder stays hidden.
    holder.SetActive(false);
    EXPECT_FALSE(equalizer.AnimationActive());
    Step(60);
    EXPECT_NEAR(bar.GetTransform().LocalScale().y, 1, 1e-4f);
}

}  // namespace
}  // namespace ui::tools
