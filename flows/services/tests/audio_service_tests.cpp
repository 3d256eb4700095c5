/*
 * Runs the flow's audio service against a controller that records its calls and a loader whose
 * loads a test can hold back. The fixture fills the loader, installs it as the source of the
 * assets system and hands the controller to the service. A test then calls the service and reads
 * back what was played and whether the asset handles were released. Two tests follow keyed clips
 * through success, failure and cancellation; the last covers forwarded calls and a missing
 * controller.
 */
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/sound/audio_clip.hpp"
#include "engine/tasks/completion_source.hpp"
#include "flows/services/audio_service.hpp"
#include "services/assets/assets_system.hpp"
#include "services/audio/testing/silent_audio_stream.hpp"
#include "ui/core/testing/test_assets.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace flows::services {
namespace {

namespace assets = ::services::assets;

// Loads wait until released by the test; every handle given out is kept.
class GatedLoader final : public ui::testing::KeyedAssetsLoader {
public:
    std::map<std::string, engine::Ref<engine::Object>> objects;
    std::vector<Asset> given;
    // While empty, loads finish at once and a test can read the result without stepping frames.
    // Once set, an asynchronous load suspends until the test completes it.
    std::optional<engine::CompletionSource<>> gate;

    Asset LoadAsset(const std::string& key, std::type_index) override {
        auto found = objects.find(key);
        // An unknown key still gets a handle, one around a null object, so it looks like an empty
        // asset and not like a failed load.
        given.push_back(std::make_shared<assets::BaseAsset>(found != objects.end() ? found->second
                                                                                   : engine::Ref<engine::Object>()));
        return given.back();
    }
    engine::Task<Asset> LoadAssetAsync(std::string key, std::type_index type) override {
        // The handle is made after the wait, so nothing is added to the given list while a load is
        // held back.
        if (gate) co_await gate->GetTask();
        co_return LoadAsset(key, type);
    }
};

using NullStreams = ::services::audio::testing::SilentAudioStream;

class RecordingController final : public ::services::audio::IAudioController {
public:
    std::vector<std::string> played;
    // Makes the play calls return null as if no source were free. The call is still recorded,
    // because the name is pushed before Stream() is asked.
    bool noSource = false;
    engine::Ref<IAudioStream> Stream() {
        if (noSource) return nullptr;
        return engine::New<NullStreams>();
    }
    // Clips are recorded by their own name; the prefix tells this call from PlaySound with the
    // same clip.
    engine::Ref<IAudioStream> PlayCustomSound(engine::Ref<engine::AudioClip> clip, AudioGroupType) override {
        played.push_back("custom " + clip->Name());
        return Stream();
    }
    engine::Ref<IAudioStream> PlaySound(engine::EnumKey key, AudioGroupType, bool) override {
        played.push_back("key");
        return Stream();
    }
    engine::Ref<IAudioStream> PlaySound(engine::Ref<engine::AudioClip> clip, AudioGroupType) override {
        played.push_back(clip->Name());
        return Stream();
    }
    engine::Ref<IAudioStream> PlayLocalizedSound(engine::EnumKey, ::services::localization::Language) override {
        played.push_back("localized");
        return Stream();
    }
    void PrefetchSound(engine::EnumKey, bool, ::services::localization::Language) override {}
    engine::Ref<IAudioStream> PlayBackgroundMusic(engine::EnumKey) override {
        played.push_back("music");
        return Stream();
    }
    void StopBackgroundMusic() override { played.push_back("stop music"); }
    void SetDefaultBackgroundMusic(engine::EnumKey) override {}
    void PlayDefaultBackgroundMusic() override { played.push_back("default music"); }
    bool IsAudioGroupPlaying(AudioGroupType) override { return false; }
    bool IsSoundPlaying(const engine::AudioClip*) override { return false; }
    bool IsSoundPlaying(const engine::AudioClip*, AudioGroupType) override { return false; }
    bool IsSoundPlaying(engine::EnumKey) override { return false; }
    bool IsSoundPlaying(engine::EnumKey, AudioGroupType) override { return false; }
    bool IsSoundPlaying(engine::EnumKey, AudioGroupType, ::services::localization::Language) override { return false; }
};

class AudioServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime.emplace(engine::New<engine::SteppedClock>());
        scenes.emplace(*runtime);
        loader->objects["voice/hello"] =
            engine::AudioClip::FromSamples("hello", std::vector<float>(100, 0.0f), 1, 1000);
        // An object that loads but is no audio clip, for a key that leads to the wrong type.
        loader->objects["not/a/clip"] = engine::New<engine::Object>();
        ui::testing::InitializeTestAssets(loader, engine::New<ui::testing::RecipeInstantiater>());
        service->Construct(controller);
    }
    // The scenes were built on the runtime, so they go before it. The release queue is drained
    // last, when both are gone.
    void TearDown() override {
        assets::AssetsSystem::Reset();
        scenes.reset();
        runtime.reset();
        engine::ReleaseQueue::Drain();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime->Step(1.0f / 60);
    }

    std::optional<engine::Runtime> runtime;
    std::optional<engine::SceneManager> scenes;
    engine::Ref<GatedLoader> loader = engine::New<GatedLoader>();
    std::shared_ptr<RecordingController> controller = std::make_shared<RecordingController>();
    engine::Ref<AudioService> service = engine::New<AudioService>();
};

TEST_F(AudioServiceTest, AKeyedClipStaysLoadedAsLongAsItsStreamAndIsReleasedOnce) {
    auto play = service->PlayAsync("voice/hello", AudioGroupType::Voice, {});
    // No gate is set, so the whole call has to complete without a single frame.
    ASSERT_TRUE(play.IsDone());
    auto stream = play.Result();
    ASSERT_TRUE(stream);
    EXPECT_EQ(controller->played, std::vector<std::string>{"hello"});
    ASSERT_EQ(loader->given.size(), 1u);
    EXPECT_FALSE(loader->given[0]->IsReleased());
    stream->Dispose();
    EXPECT_TRUE(loader->given[0]->IsReleased());
    stream->Dispose();  // a second end of life releases nothing more

    EXPECT_FALSE(service->PlayAsync("", AudioGroupType::Voice, {}).Result());
    EXPECT_FALSE(service->PlayAsync("not/a/clip", AudioGroupType::Voice, {}).Result());
    // No stream exists that could end the clip's life later, so the service itself must have
    // released the handle by the time it returns null.
    EXPECT_TRUE(loader->given.back()->IsReleased());
    // Here the clip loads and reaches the controller, which has no stream to give. The handle must
    // be released on this path too.
    controller->noSource = true;
    EXPECT_FALSE(service->PlayAsync("voice/hello", AudioGroupType::Voice, {}).Result());
    EXPECT_TRUE(loader->given.back()->IsReleased());
}

TEST_F(AudioServiceTest, ATokenCancelledDuringTheLoadReleasesTheClipAndPlaysNothing) {
    loader->gate.emplace();
    engine::CancellationSource cancel;
    auto play = service->PlayAsync("voice/hello", AudioGroupType::Voice, cancel.Token());
    EXPECT_FALSE(play.IsDone());
    cancel.Cancel();  // the load itself goes on
    loader->gate->TrySetResult();
    // The frames let the suspended load and the call waiting on it resume.
    Frames(2);
    ASSERT_TRUE(play.IsDone());
    EXPECT_FALSE(play.Result());
    ASSERT_EQ(loader->given.size(), 1u);
    EXPECT_TRUE(loader->given[0]->IsReleased());
    // The token has to be looked at after the load and before the controller is called; a check
    // only at the start would let "hello" play.
    EXPECT_TRUE(controller->played.empty());
}

TEST_F(AudioServiceTest, TheOtherCallsPassToTheControllerAndTheInstallerNeedsOne) {
    service->PlayBackgroundMusic(engine::EnumKey());
    service->StopBackgroundMusic();
    service->PlayDefaultBackgroundMusic();
    EXPECT_EQ(controller->played, (std::vector<std::string>{"music", "stop music", "default music"}));
    auto refused = engine::New<AudioService>();
    EXPECT_THROW(refused->Construct(nullptr), std::invalid_argument);
    // Its controller handle is left unset and Validate is not called, so installing reaches the
    // missing controller.
    AudioServiceInstaller installer;
    auto container = engine::New<engine::Container>();
    EXPECT_THROW(installer.Install(*container), std::invalid_argument);
}

}  // namespace
}  // namespace flows::services
