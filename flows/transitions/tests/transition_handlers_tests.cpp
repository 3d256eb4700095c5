/*
 * Checks two handlers that act while a transition template is alive: one mutes the audio
 * controllers outside the template until it is disposed, the other passes the settings'
 * localization keys to a setter service. The audio tests build a silent runtime, put controllers
 * into the active scene and read the mute flags back from their source pools. The localization
 * test needs no runtime, since a recording service stands behind the handler. Both handlers are
 * constructed first and initialized second, either by hand or through a container.
 */
#include "core/audio/audio_controller.hpp"
#include "engine/container/container.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/sound/audio_source.hpp"
#include "engine/sound/audio_system.hpp"
#include "engine/tween/tween_system.hpp"
#include "flows/transitions/audio_mute_handler.hpp"
#include "flows/transitions/transition_localization_override_handler.hpp"
#include "services/audio/audio_stream_extensions.hpp"
#include "ui/localization/testing/localization_fakes.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace flows::transitions {
namespace {

using core::audio::AudioController;

// The scene, sound and tween systems are each built on the one runtime, so it comes first in SetUp
// and goes last in TearDown.
class AudioMuteHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime.emplace(engine::New<engine::SteppedClock>());
        scenes.emplace(*runtime);
        sound.emplace(*runtime, engine::AudioOutput::Silent);
        tweens.emplace(*runtime);
        for (auto type : {services::audio::AudioGroupType::Music, services::audio::AudioGroupType::Effects}) {
            services::audio::AudioGroupSettings group;
            group.GroupType = type;
            group.SourceCount = 2;
            settings.GroupsSettings.push_back(group);
        }
    }
    // The scenes go first, so the controllers are destroyed while the sound and tween systems they
    // may use still exist. The tweener is reached through a static call and would outlive the
    // fixture if it were not disposed here. Draining comes last to cover whatever the resets put
    // on the queue.
    void TearDown() override {
        scenes.reset();
        services::audio::AudioStreamExtensions::Tweener().Dispose();
        tweens.reset();
        sound.reset();
        runtime.reset();
        engine::ReleaseQueue::Drain();
    }
    // Settings and texts are set before attaching, so they are in place for anything that
    // attaching starts. The local handle ends on return: the reference is good just as long as the
    // scene object lives.
    AudioController& Controller(const std::string& name, engine::SceneObject* parent = nullptr) {
        auto component = engine::New<AudioController>();
        component->audioSettings = settings;
        component->Construct(texts);
        scenes->ActiveScene().CreateObject(name, parent).AttachComponent(component, true);
        return *component;
    }
    // A controller without any group answers false for both values of muted, so a check cannot
    // pass because nothing was built.
    static bool AllMuted(const AudioController& controller, bool muted) {
        for (const auto& [group, streams] : controller.AudioGroupsFactories())
            for (const auto& source : streams->Pool().AllObjects())
                if (source->Mute() != muted) return false;
        return !controller.AudioGroupsFactories().empty();
    }

    std::optional<engine::Runtime> runtime;
    std::optional<engine::SceneManager> scenes;
    std::optional<engine::AudioSystem> sound;
    std::optional<engine::TweenSystem> tweens;
    services::audio::AudioSettings settings;
    std::shared_ptr<ui::localization::testing::BracketTexts> texts =
        std::make_shared<ui::localization::testing::BracketTexts>();
};

TEST_F(AudioMuteHandlerTest, TheOthersAreSilencedWhileTheTemplateLivesAndOnlyThoseAreRestored) {
    auto& menu = Controller("MenuAudio");
    auto& hidden = Controller("HiddenAudio");
    // Switched off after attaching, so its groups exist and can be checked, but the handler must
    // pass it by.
    hidden.Owner().SetActive(false);
    auto& gone = Controller("GoneAudio");
    auto& own = Controller("TemplateAudio");
    auto& inner = Controller("InnerAudio", &own.Owner());

    AudioMuteHandlerInstaller installer;
    installer.Validate(own.Owner());  // takes the first controller on the root
    EXPECT_EQ(installer._mainAudioController.TryGet(), &own);
    auto container = engine::New<engine::Container>();
    installer.Install(*container);
    // The test does not call Initialize itself: starting the container has to bring the handler up
    // and mute the others.
    container->Start();
    auto handler = container->Resolve<AudioMuteHandler>();
    // Of five controllers, own and inner belong to the template and hidden is inactive, which
    // leaves menu and gone.
    EXPECT_EQ(handler->Muted().size(), 2u);
    EXPECT_TRUE(AllMuted(menu, true));
    EXPECT_TRUE(AllMuted(gone, true));
    EXPECT_TRUE(AllMuted(own, false));
    EXPECT_TRUE(AllMuted(inner, false));
    EXPECT_TRUE(AllMuted(hidden, false));

    // The reference gone dangles from here on, so just menu is looked at after the disposal.
    gone.Owner().DestroyImmediate();
    container->Dispose();  // the destroyed one is passed by
    EXPECT_TRUE(AllMuted(menu, false));
    EXPECT_TRUE(handler->Muted().empty());
}

TEST_F(AudioMuteHandlerTest, WithoutAnOwnControllerEveryActiveControllerIsMuted) {
    auto& first = Controller("A");
    auto& second = Controller("B");
    auto handler = engine::New<AudioMuteHandler>();
    // An empty handle means that no controller is spared.
    handler->Construct({});
    handler->Initialize();
    EXPECT_TRUE(AllMuted(first, true));
    EXPECT_TRUE(AllMuted(second, true));
    handler->Dispose();
    EXPECT_TRUE(AllMuted(first, false));
}

}  // namespace
}  // namespace flows::transitions

namespace flows::transitions {
namespace {

// Keeps the Guid of each key, not its text, and adds up over calls, so one look at the list covers
// every Initialize before it.
class RecordingSetterService final : public localization::ILocalizationSetterService {
public:
    std::vector<std::string> applied;
    void Initialize() override {}
    void UpdateLocalization() override {}
    void ApplyKeys(const localization::LocalizationKeys& keys,
                   const std::vector<foundation::FormatArgument>&) override {
        for (const auto& key : keys) applied.push_back(key->Guid);
    }
};

TEST(TransitionLocalizationOverrideTest, TheSettingsKeysReachTheTemplatesTextsAndNoKeysChangeNothing) {
    auto service = engine::New<RecordingSetterService>();
    auto settings = std::make_shared<TransitionSettings>();
    auto handler = engine::New<TransitionLocalizationOverrideHandler>();
    // The handler keeps sharing this settings object: view settings and keys added after Construct
    // are seen by the next Initialize.
    handler->Construct(settings, service);
    handler->Initialize();  // no view settings
    settings->ViewSettings = std::make_shared<TransitionViewSettings>();
    handler->Initialize();  // an empty list
    EXPECT_TRUE(service->applied.empty());
    auto key = std::make_shared<FixedLocalizationKey>();
    key->Guid = "title";
    key->FixedKey = "hello";
    settings->ViewSettings->LocalizationKeys.push_back(key);
    handler->Initialize();
    EXPECT_EQ(service->applied, std::vector<std::string>{"title"});

    auto refused = engine::New<TransitionLocalizationOverrideHandler>();
    // Null arguments are refused in Construct already, before anything is initialized.
    EXPECT_THROW(refused->Construct(nullptr, service), std::invalid_argument);
    EXPECT_THROW(refused->Construct(settings, nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace flows::transitions
