/*
 * Exercises audio streams, their source groups, the fades and the volume mapping against an audio
 * system with silent output. The fixture builds the scene, sound and tween systems on the runtime
 * of the base fixture. Stream tests then borrow streams from a group and move time on with
 * StepFor, so durations are checked just before and just after the expected moment. The volume
 * test drives AudioVolume directly and reads the result back from the mixer.
 */
#include "engine/scene/scene_manager.hpp"
#include "engine/sound/audio_system.hpp"
#include "engine/tween/tween_system.hpp"
#include "services/audio/audio_stream_extensions.hpp"
#include "services/audio/audio_volume.hpp"
#include "services/testing/service_test.hpp"

namespace services::audio {
namespace {

// Owns the engine systems, one scene object to hold the audio sources, and the group under test.
// Tests reach the group through the reference from Group or through the member, which are the same
// object.
class AudioTest : public testing::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        scenes = std::make_unique<engine::SceneManager>(*runtime);
        // The systems take the runtime by reference, so the base SetUp has to create it first.
        sound = std::make_unique<engine::AudioSystem>(*runtime, engine::AudioOutput::Silent);
        tweens = std::make_unique<engine::TweenSystem>(*runtime);
        root = &scenes->CreateScene("Audio").CreateObject("Sources");
        // 5000 samples at 1000 per second make a clip of five seconds, the length the timings
        // below rely on.
        clip = engine::AudioClip::FromSamples("five", std::vector<float>(5000, 0.0f), 1, 1000);
    }
    // Takes things down from user to provider: the group goes before the sound system and the
    // scene that its sources live in, and the runtime goes last.
    void TearDown() override {
        group.reset();
        // The tweener is reached through a static call rather than owned by the fixture, so it is
        // disposed here to keep fades from one test out of the next.
        AudioStreamExtensions::Tweener().Dispose();
        clip.Reset();
        tweens.reset();
        sound.reset();
        scenes.reset();
        ServiceTest::TearDown();
    }
    // Replaces the group of any earlier call, so a reference returned before is dead once this is
    // called again.
    AudioStreamsGroup& Group(int sources, bool extendable) {
        AudioGroupSettings settings;
        settings.SourceCount = sources;
        settings.IsExtendable = extendable;
        settings.MixerGroup = engine::MixerGroup::Effects;
        group = std::make_unique<AudioStreamsGroup>(settings, *root);
        return *group;
    }
    std::unique_ptr<engine::SceneManager> scenes;
    std::unique_ptr<engine::AudioSystem> sound;
    std::unique_ptr<engine::TweenSystem> tweens;
    std::unique_ptr<AudioStreamsGroup> group;
    engine::SceneObject* root = nullptr;
    engine::Ref<engine::AudioClip> clip;
};

TEST_F(AudioTest, AStreamCompletesAfterTheShorterOfItsTimeAndItsClip) {
    // Two seconds is shorter than the clip and wins; ten seconds is longer, so the clip's five
    // seconds win.
    for (auto [seconds, expected] : {std::pair{2.0f, 2.0f}, std::pair{10.0f, 5.0f}}) {
        auto stream = Group(1, false).GetNewAudioStream(clip);
        int completed = 0, disposed = 0;
        stream->onComplete.Add([&] { ++completed; });
        stream->onDisposed.Add([&](IAudioStream*) { ++disposed; });
        stream->PlayForSeconds(seconds);
        // Stops 0.1 s short of the end, then steps 0.2 s across it: 1.9 and 2.1 in the first case,
        // 4.9 and 5.1 in the second.
        StepFor(expected - 0.1f);
        EXPECT_EQ(completed, 0);
        StepFor(0.2f);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(disposed, 1);
        EXPECT_FALSE(stream->IsValid());
        EXPECT_FALSE(group->IsPlaying(clip.Raw()));
    }
}

TEST_F(AudioTest, StoppingCompletesOnlyWhenAskedAndAlwaysDisposes) {
    auto& streams = Group(2, false);
    for (bool complete : {true, false}) {
        auto stream = streams.GetNewAudioStream(clip);
        int completed = 0, disposed = 0;
        stream->onComplete.Add([&] { ++completed; });
        stream->onDisposed.Add([&](IAudioStream*) { ++disposed; });
        stream->Play();
        stream->Stop(complete);
        // Only the completion callback depends on the argument; disposal is expected exactly once
        // either way.
        EXPECT_EQ(completed, complete ? 1 : 0);
        EXPECT_EQ(disposed, 1);
    }
}

TEST_F(AudioTest, ALoopingStreamPlaysOnThroughPauseUntilStopped) {
    auto stream = Group(1, false).GetNewAudioStream(clip);
    stream->Play();
    stream->SetLoop(true);
    StepFor(3);
    stream->Pause();
    EXPECT_TRUE(group->IsPlaying(clip.Raw()));  // a paused stream still counts
    StepFor(1);
    stream->Unpause();
    // With the 3 s before the pause this makes 15 s of playing, three times the clip's length, so
    // only looping can keep the stream valid.
    StepFor(12);
    EXPECT_TRUE(stream->IsValid());
    EXPECT_TRUE(group->IsPlaying(clip.Raw()));
    stream->Stop(false);
    EXPECT_FALSE(group->IsPlaying(clip.Raw()));
}

TEST_F(AudioTest, APausedStreamResumesItsRemainingTime) {
    auto stream = Group(1, false).GetNewAudioStream(clip);
    stream->Play();
    StepFor(2);
    stream->Pause();
    // The pause is longer than the whole clip, so a timer that kept running would have ended the
    // stream here.
    StepFor(10);
    EXPECT_TRUE(stream->IsValid());
    stream->Unpause();
    // Two of the five seconds were played before the pause, leaving three: 2.9 s stays inside them
    // and the next 0.2 s crosses the end.
    StepFor(2.9f);
    EXPECT_TRUE(stream->IsValid());
    StepFor(0.2f);
    EXPECT_FALSE(stream->IsValid());
}

TEST_F(AudioTest, ABorrowedSourceTakesTheNewStreamsSettings) {
    // With a single source the second stream must get the one that the first stream has just
    // altered.
    auto& streams = Group(1, false);
    auto first = streams.GetNewAudioStream(clip);
    first->SetVolume(0.2f);
    first->SetPitch(2.0f);
    first->Play();
    first->SetLoop(true);
    first->Stop(false);
    auto second = streams.GetNewAudioStream(clip);
    auto* source = root->GetComponent<engine::AudioSource>();
    EXPECT_EQ(source->Volume(), 1.0f);
    EXPECT_EQ(source->Pitch(), 1.0f);
    EXPECT_FALSE(source->Loop());
    // A revived stream brings its own settings back to the source it borrows.
    second->Stop(false);
    // The second stream had to stop first, because the group's only source must be free before the
    // first can play again.
    first->Play();
    EXPECT_EQ(source->Volume(), 0.2f);
    EXPECT_EQ(source->Pitch(), 2.0f);
}

TEST_F(AudioTest, FixedGroupsRefuseAndExtendableOnesGrow) {
    auto& fixed = Group(2, false);
    auto a = fixed.GetNewAudioStream(clip);
    auto b = fixed.GetNewAudioStream(clip);
    // Both sources are taken and the group may not grow, so the reference comes back empty.
    EXPECT_FALSE(fixed.GetNewAudioStream(clip));
    a->Dispose();
    EXPECT_TRUE(fixed.IsPlaying(clip.Raw()));  // b is still listed
    b->Dispose();
    EXPECT_FALSE(fixed.IsPlayingAny());

    // This call destroys the group behind fixed, which must not be used from here on.
    auto& growing = Group(2, true);
    std::vector<engine::Ref<AudioStream>> held;
    for (int i = 0; i < 3; ++i) held.push_back(growing.GetNewAudioStream(clip));
    EXPECT_TRUE(held[2]);
    // Two sources to start with and one added for the third stream. The held references keep all
    // three streams in use at the same time.
    EXPECT_EQ(growing.Pool().Count(), 3u);
}

TEST_F(AudioTest, FadesClampReplaceAndDieWithTheirStream) {
    auto stream = Group(1, false).GetNewAudioStream(clip);
    stream->SetVolume(0);
    stream->Play();
    // The target 1.5 lies above full volume, so the fade is expected to end at 1.
    AudioStreamExtensions::FadeIn(stream.Raw(), 1.5f, 1.0f);
    StepFor(1.1f);
    EXPECT_FLOAT_EQ(stream->Volume(), 1.0f);
    auto first = AudioStreamExtensions::FadeOut(stream.Raw(), 0, 2.0f);
    auto second = AudioStreamExtensions::FadeOut(stream.Raw(), 0.5f, 2.0f);
    EXPECT_FALSE(first->IsActive());
    // Starting the second fade ends the first, so two fades never pull on the same stream's
    // volume.
    EXPECT_EQ(AudioStreamExtensions::Tweener().Running(), 1u);
    StepFor(1);
    // Disposal comes one second into a two-second fade, so the tween is still running and has to
    // be ended by the stream.
    stream->Dispose();
    EXPECT_EQ(AudioStreamExtensions::Tweener().Running(), 0u);
    EXPECT_FALSE(second->IsActive());
    // A null stream is reported in the log instead of being dereferenced.
    AudioStreamExtensions::FadeIn(nullptr, 1, 1);
    EXPECT_TRUE(Logged("You are trying to fade out null or invalid audio stream"));
}

TEST_F(AudioTest, WaitingForCompletionEndsAtTheEndOrAtOnceForNothing) {
    auto stream = Group(1, false).GetNewAudioStream(clip);
    stream->PlayForSeconds(1);
    auto waiting = AudioStreamExtensions::WaitForCompletionAsync(stream);
    EXPECT_FALSE(waiting.IsDone());
    StepFor(1.1f);
    EXPECT_TRUE(waiting.IsDone());
    // A null stream object has nothing to wait for, so its wait is done without any time step.
    EXPECT_TRUE(AudioStreamExtensions::WaitForCompletionAsync(engine::New<NullAudioStream>()).IsDone());
}

TEST_F(AudioTest, VolumesBecomeMixerLevelsAndAreKept) {
    // The root of 0.25 is 0.5, half of the 80 decibel span, hence -40. Volume 4 has the root 2,
    // which is capped at 1 and yields the full level.
    EXPECT_FLOAT_EQ(AudioVolume::Level(1, 0), 0);
    EXPECT_FLOAT_EQ(AudioVolume::Level(0.25f, 0), -40);
    EXPECT_FLOAT_EQ(AudioVolume::Level(0, 0), -80);
    EXPECT_FLOAT_EQ(AudioVolume::Level(0.25f, -10), -45);
    EXPECT_FLOAT_EQ(AudioVolume::Level(4, -10), -10);
    // Voice is named among the sound groups but has no settings entry, so Initialize also has to
    // get past an unknown group. Music appears twice to show which entry counts.
    AudioSettings settings =
        AudioSettings::FromJson(R"({"MusicAudioGroups":["Music"],"SoundsAudioGroups":["Effects","Voice"],
        "GroupsSettings":[{"GroupType":"Music","VolumeKey":"MusicVolume","MaxVolumeValue":-20,"MixerGroup":"Music"},
                          {"GroupType":"Music","VolumeKey":"MusicVolume","MaxVolumeValue":-10,"MixerGroup":"Music"},
                          {"GroupType":"Effects","VolumeKey":"EffectsVolume","MaxVolumeValue":0,"MixerGroup":"Effects"}]})");
    AudioVolume volume;
    volume.Initialize(&settings);
    auto& mixer = sound->Mixer();
    EXPECT_FLOAT_EQ(mixer.Volume(engine::MixerGroup::Music), -10);  // the later entry wins
    volume.SetMusicVolume(0);
    EXPECT_FLOAT_EQ(mixer.Volume(engine::MixerGroup::Music), -80);
    // The fade lifts the mixer to the full level while the stored volume stays 0, which the next
    // two checks depend on.
    volume.FadeMusicVolume(1);
    EXPECT_FLOAT_EQ(mixer.Volume(engine::MixerGroup::Music), -10);
    EXPECT_EQ(volume.MusicVolume(), 0);
    EXPECT_EQ(AudioVolume().MusicVolume(), 0);  // the next start is muted too
    EXPECT_THROW(volume.Initialize(nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace services::audio
