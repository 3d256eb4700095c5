/*
 * Runs AudioController in a real scene with a silent audio output and a stub for localization, and
 * tests AudioKey with its registry without a scene. The fixture builds the engine systems, Make
 * attaches a controller to the scene, and the tests then play keys and compare the returned
 * streams and clips. Time moves only when a test steps it, and log lines are checked through the
 * service test base.
 */
#include "core/audio/audio_controller.hpp"
#include "core/audio/audio_enum_converter.hpp"
#include "core/audio/audio_enums.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/sound/audio_system.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/event_system.hpp"
#include "services/audio/audio_stream_extensions.hpp"
#include "services/testing/service_test.hpp"

namespace core::audio {
namespace {

using services::localization::Language;

// Tap_Nine has the number that CommonAudioEnum gives Tap_9, which imitates a renamed value. It is
// declared before Other although its number is larger, so "first value" can be told apart from
// "smallest value".
PELLO_ENUM(RenamedAudioEnum, int32_t, Tap_Nine = 14, Other = 3)

class StubLocalization final : public services::localization::ILocalizationSystem {
public:
    // Russian is the current language so that a lookup falling back to it gives a different clip
    // from one that asks for English.
    Language language = Language::Russian;
    Language GetLanguage() const override { return language; }
    void SetLanguage(Language value) override { language = value; }
    std::vector<Language> AvailableLanguages() const override { return {}; }
    const services::localization::LocalizationSettings* CurrentSettings() const override { return nullptr; }
    engine::Event<>& LanguageChanged() override { return _changed; }
    const services::localization::LocalizationSettings& GetSettings(Language) const override {
        // There are no settings to return by reference, so a test that came to depend on them
        // would fail at once.
        throw std::logic_error("unused");
    }
    std::string GetText(const std::string& key) override { return key; }
    std::string GetText(const std::string& key, Language&) override { return key; }
    std::string GetTextIn(const std::string& key, Language) override { return key; }
    bool IsInitialized() const override { return true; }
    void Initialize(std::shared_ptr<const services::localization::LocalizationSettingsStorage>,
                    std::shared_ptr<services::localization::ILocalizationDescriptorsProvider>) override {}

private:
    engine::Event<> _changed;
};

// With one channel at 1000 samples a second, the default 5000 samples last five seconds, so a clip
// is still playing after the music test's one-second step. The tap test asks for 100 samples, a
// tenth of a second, so that its clip ends within the half-second wait.
engine::Ref<engine::AudioClip> Clip(const char* name, int samples = 5000) {
    return engine::AudioClip::FromSamples(name, std::vector<float>(samples, 0.0f), 1, 1000);
}

class AudioControllerTest : public services::testing::ServiceTest {
protected:
    void SetUp() override {
        // The base comes first because every system below is built on its runtime.
        ServiceTest::SetUp();
        scenes = std::make_unique<engine::SceneManager>(*runtime);
        sound = std::make_unique<engine::AudioSystem>(*runtime, engine::AudioOutput::Silent);
        tweens = std::make_unique<engine::TweenSystem>(*runtime);
        events = std::make_unique<engine::EventSystem>(*runtime, nullptr, glm::ivec2{1280, 720});
        scene = &scenes->CreateScene("Game");
        // Two sources in each group let a test start a second sound while the first still holds
        // its source.
        for (auto type : {AudioGroupType::Music, AudioGroupType::Effects, AudioGroupType::Voice}) {
            services::audio::AudioGroupSettings group;
            group.GroupType = type;
            group.SourceCount = 2;
            settings.GroupsSettings.push_back(group);
        }
    }
    void TearDown() override {
        // The pointer is cleared before the scenes go, because the controller lives in a scene
        // object. The scenes then go before the sound, tween and event systems, so components are
        // destroyed while those systems still exist.
        controller = nullptr;
        scenes.reset();
        // The tweener is reached through a static call and outlives the fixture, so it is disposed
        // here while the tween system still exists.
        services::audio::AudioStreamExtensions::Tweener().Dispose();
        events.reset();
        tweens.reset();
        sound.reset();
        // The registry is shared by the whole process, so enumerations added by one test must not
        // reach the next.
        AudioEnumConverter::Reset();
        ServiceTest::TearDown();
    }
    // Data, settings and localization are all set before the component is attached, since the
    // controller expects them by the time it is created. The fixture's settings are copied here,
    // so a test that changes them must do so before calling Make.
    AudioController& Make(std::vector<engine::Ref<SceneAudioStorage>> data) {
        auto component = engine::New<AudioController>();
        component->sceneAudioData = std::move(data);
        component->audioSettings = settings;
        component->Construct(localization);
        scene->CreateObject("Audio").AttachComponent(component, true);
        controller = component.Raw();
        return *controller;
    }
    // The descriptors keep the order of the list, which matters when a key appears twice.
    static engine::Ref<SceneAudioStorage> Storage(
        std::vector<std::pair<engine::EnumKey, engine::Ref<engine::AudioClip>>> sounds) {
        auto storage = engine::New<SceneAudioStorage>();
        for (auto& [key, clip] : sounds) {
            // Building from a key looks up its type name in the registry, so the enumeration must
            // already be registered.
            SoundDescriptor descriptor(key);
            descriptor.clip = clip;
            storage->SoundDescriptors.push_back(descriptor);
        }
        return storage;
    }

    services::audio::AudioSettings settings;
    std::shared_ptr<StubLocalization> localization = std::make_shared<StubLocalization>();
    std::unique_ptr<engine::SceneManager> scenes;
    std::unique_ptr<engine::AudioSystem> sound;
    std::unique_ptr<engine::TweenSystem> tweens;
    std::unique_ptr<engine::EventSystem> events;
    engine::Scene* scene = nullptr;
    // Points to the controller of the latest Make call and does not own it.
    AudioController* controller = nullptr;
};

TEST_F(AudioControllerTest, BuildsOneNamedSourceGroupPerConfiguredGroupAndTheFirstDescriptorWins) {
    auto first = Clip("first"), second = Clip("second");
    // Both storages map the same key, so the result shows which one wins when their data is
    // merged.
    auto& audio =
        Make({Storage({{CommonAudioEnum::Correct_0, first}}), Storage({{CommonAudioEnum::Correct_0, second}})});
    EXPECT_EQ(audio.AudioGroupsFactories().size(), 3u);
    EXPECT_NE(scene->Find("AudioSourcesContainer/AudioSourcesContainer [Music]"), nullptr);

    auto stream = audio.PlaySound(CommonAudioEnum::Correct_0);
    EXPECT_EQ(stream->AudioClip(), first.Raw());
    // The default group of PlaySound is Effects, so the same key must not count as playing on
    // Music.
    EXPECT_TRUE(audio.IsSoundPlaying(CommonAudioEnum::Correct_0, AudioGroupType::Effects));
    EXPECT_FALSE(audio.IsSoundPlaying(CommonAudioEnum::Correct_0, AudioGroupType::Music));
    EXPECT_TRUE(audio.IsAudioGroupPlaying(AudioGroupType::Effects));
    EXPECT_FALSE(audio.IsAudioGroupPlaying(AudioGroupType::Actions));  // not configured
}

TEST_F(AudioControllerTest, WhateverCannotBePlayedGivesTheEmptyStreamAndLogsOnlyWhenAllowed) {
    // The groups were added in the order Music, Effects, Voice, so keeping two drops Voice. This
    // has to happen before Make copies the settings.
    settings.GroupsSettings.resize(2);  // Music and Effects: no Voice group
    auto localized = engine::New<SceneAudioStorage>();
    LocalizedSoundDescriptor hello{engine::EnumKey(CommonAudioEnum::Try_Again)};
    hello.clips = {{Language::English, Clip("en")}, {Language::Russian, Clip("ru")}};
    localized->LocalizedSoundDescriptors.push_back(hello);
    auto& audio = Make({localized});

    EXPECT_EQ(audio.PlaySound(CommonAudioEnum::Win_6), audio.EmptyStream());
    EXPECT_TRUE(Logged("SoundDescriptor with key Win_6 is empty"));
    // The key has descriptors for English and Russian only, and the lookup does not fall back to
    // either of them.
    EXPECT_EQ(audio.PlayLocalizedSound(CommonAudioEnum::Try_Again, Language::French), audio.EmptyStream());
    EXPECT_TRUE(Logged("There is no localized sound with key Try_Again of French language"));
    // A clip exists, but no Voice group does.
    EXPECT_EQ(audio.PlayLocalizedSound(CommonAudioEnum::Try_Again, Language::English), audio.EmptyStream());
    // A default EnumKey belongs to no enumeration, and playing it must still return the empty
    // stream instead of throwing.
    EXPECT_EQ(audio.PlaySound(engine::EnumKey()), audio.EmptyStream());

    // Earlier messages are dropped so that the final check sees only what is logged after logging
    // is switched off.
    feed.clear();
    audio.SetLogEnabled(false);
    EXPECT_EQ(audio.PlaySound(CommonAudioEnum::Win_7), audio.EmptyStream());
    // The scene has no tap clip, so this would be the second chance to log a warning.
    audio.PlayTapSound();
    EXPECT_TRUE(feed.empty());
}

TEST_F(AudioControllerTest, LocalizedLookupsUseTheGivenLanguageOrElseTheCurrentOne) {
    auto english = Clip("en"), russian = Clip("ru");
    auto localized = engine::New<SceneAudioStorage>();
    LocalizedSoundDescriptor hello{engine::EnumKey(CommonAudioEnum::Try_Again)};
    hello.clips = {{Language::English, english}, {Language::Russian, russian}};
    localized->LocalizedSoundDescriptors.push_back(hello);
    auto& audio = Make({localized});

    // English is asked for explicitly while the current language is Russian, so the argument must
    // take precedence.
    EXPECT_EQ(audio.PlayLocalizedSound(CommonAudioEnum::Try_Again, Language::English)->AudioClip(), english.Raw());
    EXPECT_TRUE(audio.IsSoundPlaying(CommonAudioEnum::Try_Again, AudioGroupType::Voice, Language::English));
    // The key is the same and the group is busy, but the Russian clip is not the one being played.
    EXPECT_FALSE(audio.IsSoundPlaying(CommonAudioEnum::Try_Again, AudioGroupType::Voice, Language::Russian));
    // No language is passed, so the stub's Russian is used.
    EXPECT_EQ(audio.GetSound(CommonAudioEnum::Try_Again, AudioGroupType::Voice, true)->AudioClip(), russian.Raw());
}

TEST_F(AudioControllerTest, BackgroundMusicKeepsPlayingForTheSameKeyAndCompletesTheOldOnAChange) {
    auto& audio = Make({Storage({{CommonAudioEnum::Win_6, Clip("a")}, {CommonAudioEnum::Win_7, Clip("b")}})});
    auto first = audio.PlayBackgroundMusic(CommonAudioEnum::Win_6);
    EXPECT_TRUE(first->Loop());
    StepFor(1);
    // Asking for the same key again must return the very same stream and not restart the music.
    EXPECT_EQ(audio.PlayBackgroundMusic(CommonAudioEnum::Win_6), first);
    int completed = 0;
    // The handler is added after the repeated request, so it counts only the completion caused by
    // the change of key.
    first->onComplete.Add([&] { ++completed; });
    auto second = audio.PlayBackgroundMusic(CommonAudioEnum::Win_7);
    EXPECT_EQ(completed, 1);
    EXPECT_NE(second, first);
    EXPECT_TRUE(audio.IsSoundPlaying(second->AudioClip(), AudioGroupType::Music));

    // A key without a clip: the empty stream is kept as the music, with one lookup only.
    feed.clear();
    EXPECT_EQ(audio.PlayBackgroundMusic(CommonAudioEnum::Tap_9), audio.EmptyStream());
    EXPECT_EQ(audio.PlayBackgroundMusic(CommonAudioEnum::Tap_9), audio.EmptyStream());
    EXPECT_EQ(CountLogged("SoundDescriptor with key Tap_9 is empty"), 1);
    // The current music is the empty stream here, and stopping it must work as well.
    audio.StopBackgroundMusic();
    EXPECT_FALSE(audio.IsAudioGroupPlaying(AudioGroupType::Music));
}

TEST_F(AudioControllerTest, TheFirstDefaultMusicWins) {
    auto a = Clip("a");
    auto& audio = Make({Storage({{CommonAudioEnum::Win_6, a}, {CommonAudioEnum::Win_7, Clip("b")}})});
    // No default has been set yet, so this call must leave the Music group idle.
    audio.PlayDefaultBackgroundMusic();
    EXPECT_FALSE(audio.IsAudioGroupPlaying(AudioGroupType::Music));
    audio.SetDefaultBackgroundMusic(CommonAudioEnum::Win_6);
    // The second call must be ignored, which the check for the clip of Win_6 proves.
    audio.SetDefaultBackgroundMusic(CommonAudioEnum::Win_7);
    audio.PlayDefaultBackgroundMusic();
    EXPECT_TRUE(audio.IsSoundPlaying(a.Raw(), AudioGroupType::Music));
}

TEST_F(AudioControllerTest, APressPlaysTheTapClipOnceUntilSwitchedOff) {
    auto tap = Clip("tap", 100);
    auto& audio = Make({Storage({{CommonAudioEnum::Tap_0, tap}})});
    // Returns whether the tap clip was playing one step after the press. The answer is taken
    // before the release and the half-second wait, because the clip lasts only a tenth of a
    // second.
    auto press = [&] {
        events->Press(engine::MouseTouchId, {10, 10});
        Step();
        bool playing = audio.IsSoundPlaying(tap.Raw(), AudioGroupType::Effects);
        Step();  // held: no second tap
        events->Release(engine::MouseTouchId, {10, 10});
        StepFor(0.5f);
        return playing;
    };
    EXPECT_TRUE(press());
    // The clip has run out by now, so a tap repeated during the hold or started by the release
    // would have needed to end as well.
    EXPECT_FALSE(audio.IsSoundPlaying(tap.Raw()));
    audio.SetTapSoundEnable(false);
    EXPECT_FALSE(press());
    // Without a tap clip a press only warns.
    auto& silent = Make({});
    silent.PlayButtonClickSound();
    EXPECT_TRUE(Logged("Button click sound is not assigned"));
}

// This test has no fixture to clean up after it, so it resets the registry itself at the end.
TEST(AudioKeyTest, TheNameWinsWhileItExistsAndElseTheNumberRewritesIt) {
    AudioEnumConverter::Register<RenamedAudioEnum>("core::audio::tests");
    const std::string type = "core::audio::tests::RenamedAudioEnum";
    // The enumeration has no Tap_9, so number 14 decides and the stored name becomes Tap_Nine.
    AudioKey renamed(type, "Tap_9", 14);
    EXPECT_EQ(renamed.Key(), engine::EnumKey(RenamedAudioEnum::Tap_Nine));
    EXPECT_EQ(renamed.AudioKeyString(), "Tap_Nine");

    // Neither the name nor 99 exists in the enumeration. The number is kept and its text form
    // becomes the name, so the stored value is not lost.
    AudioKey gone(type, "Tap_9", 99);
    EXPECT_EQ(gone.Key().Value(), 99);
    EXPECT_EQ(gone.AudioKeyString(), "99");

    // Name and number disagree: Other is 3, while 14 belongs to Tap_Nine. The name wins and the
    // number is corrected to 3.
    AudioKey byName(type, "Other", 14);
    EXPECT_EQ(byName.Key(), engine::EnumKey(RenamedAudioEnum::Other));
    EXPECT_EQ(byName.AudioKeyIndex(), 3);

    AudioKey written{engine::EnumKey(CommonAudioEnum::Tap_9)};
    EXPECT_EQ(written.AudioType(), "core::audio::CommonAudioEnum");
    // CommonAudioEnum has no Nope, so the number stays at the 14 of Tap_9.
    written.SetAudioKeyString("Nope");
    EXPECT_EQ(written.AudioKeyIndex(), 14);
    // Choosing a type selects its first declared member, which is Tap_Nine with 14 and not Other
    // with 3.
    written.SetAudioType(type);
    EXPECT_EQ(written.Key(), engine::EnumKey(RenamedAudioEnum::Tap_Nine));
    written.OnAfterDeserialize();
    EXPECT_FALSE(written.IsResolved());

    EXPECT_THROW(AudioKey("", "Tap_0", 0).Key(), std::invalid_argument);
    // EXPECT_THROW checks only the exception's type, so the message needs a catch of its own.
    try {
        (void)AudioKey("Nowhere::Enum", "A", 0).Key();
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Cannot parse audio enum type from value: Nowhere::Enum");
    }
    AudioEnumConverter::Reset();
    // Five core enumerations remain, and the one registered above is gone.
    EXPECT_EQ(AudioEnumConverter::GetAudioEnums().size(), 5u);
}

TEST(AudioKeyTest, TheSharedColourMascotAndPropKeysResolveByNameFromTheStart) {
    struct Case {
        const char* type;
        const char* name;
        engine::EnumKey key;
    };
    for (const auto& c :
         {Case{"core::audio::ColorsAudioEnum", "LightBlue", engine::EnumKey(ColorsAudioEnum::LightBlue)},
          Case{"core::audio::CommonTiboAudioEnum", "Lets_Try_Again",
               engine::EnumKey(CommonTiboAudioEnum::Lets_Try_Again)},
          Case{"core::audio::FunItemsAudioEnum", "None", engine::EnumKey(FunItemsAudioEnum::None)}})
        EXPECT_EQ(AudioKey(c.type, c.name, 0).Key(), c.key) << c.type;
    // The numbers are pinned because stored keys fall back on them when a name disappears.
    EXPECT_EQ(static_cast<int>(CommonTiboAudioEnum::Lets_Try_Another_One), 13);
    EXPECT_EQ(static_cast<int>(FunItemsAudioEnum::None), -1);
}

TEST_F(AudioControllerTest, SpokenNumbersCoverZeroToTen) {
    EXPECT_EQ(NumberToAudioEnumConverter::GetDigitAudioKey(0), NumbersAudioEnum::Zero);
    EXPECT_EQ(NumberToAudioEnumConverter::GetDigitAudioKey(10), NumbersAudioEnum::Ten);
    // Both numbers match a member, Eleven and None, yet they lie outside the supported range and
    // must give One with an error.
    for (int number : {11, -1}) {
        EXPECT_EQ(NumberToAudioEnumConverter::GetDigitAudioKey(number), NumbersAudioEnum::One);
        EXPECT_TRUE(Logged(fmt::format("Digit {} is not supported for audio stream", number)));
    }
}

}  // namespace
}  // namespace core::audio

namespace core::audio {
namespace {

TEST_F(AudioControllerTest, KeysTheSceneDataLacksComeFromTheClipSourceOnceAndTheDataStillWins) {
    auto fromData = Clip("data"), sourcedEffect = Clip("effect"), sourcedVoice = Clip("voice");
    int asked = 0;
    auto& audio = Make({Storage({{CommonAudioEnum::Tap_8, fromData}})});
    // The source is set after Make, so the count covers only the plays below.
    audio.clipSource = [&](engine::EnumKey key, bool localized, Language language) -> engine::Ref<engine::AudioClip> {
        ++asked;
        // An empty result stands for a key that the source does not have either.
        if (key == engine::EnumKey(CommonAudioEnum::Win_6)) return {};
        if (localized) return language == Language::English ? sourcedVoice : engine::Ref<engine::AudioClip>();
        return sourcedEffect;
    };

    EXPECT_EQ(audio.PlaySound(CommonAudioEnum::Tap_8)->AudioClip(), fromData.Raw());
    EXPECT_EQ(audio.PlaySound(CommonAudioEnum::Tap_9)->AudioClip(), sourcedEffect.Raw());
    EXPECT_EQ(audio.PlayLocalizedSound(CommonAudioEnum::Tap_9, Language::English)->AudioClip(), sourcedVoice.Raw());
    // The repeated voice line must come from the controller's kept clips, without asking the
    // source again.
    EXPECT_EQ(audio.PlayLocalizedSound(CommonAudioEnum::Tap_9, Language::English)->AudioClip(), sourcedVoice.Raw());
    EXPECT_EQ(audio.PlaySound(CommonAudioEnum::Win_6), audio.EmptyStream());
    // The three questions are the Tap_9 effect, its English voice line and Win_6. Tap_8 came from
    // the scene data and the repeat was already kept.
    EXPECT_EQ(asked, 3);
}

// Reading ahead goes to the source only for a clip the controller would ask it for: not one the
// scene's data has, nor one sourced already.
TEST_F(AudioControllerTest, OnlyClipsTheSourceWillBeAskedForAreReadAhead) {
    auto fromData = Clip("data"), sourced = Clip("voice");
    std::vector<std::string> ahead;
    auto& audio = Make({Storage({{CommonAudioEnum::Tap_8, fromData}})});
    audio.clipSource = [&](engine::EnumKey, bool, Language) { return sourced; };
    audio.clipPrefetch = [&](engine::EnumKey key, bool localized, Language language) {
        ahead.push_back(fmt::format("{} {} {}", key.Name(), localized, engine::EnumName(language)));
    };

    // The scene data has this clip, so nothing is read ahead.
    audio.PrefetchSound(CommonAudioEnum::Tap_8, false, Language::English);
    audio.PrefetchSound(CommonAudioEnum::Tap_9, true, Language::Spanish);
    audio.PrefetchSound(CommonAudioEnum::Tap_9, false, Language::English);
    // Playing makes the controller source and keep the Spanish clip, so the same prefetch on the
    // next line adds nothing.
    audio.PlayLocalizedSound(CommonAudioEnum::Tap_9, Language::Spanish);
    audio.PrefetchSound(CommonAudioEnum::Tap_9, true, Language::Spanish);
    // Having the Spanish clip does not cover English, because sourced clips are kept separately
    // for each language.
    audio.PrefetchSound(CommonAudioEnum::Tap_9, true, Language::English);
    EXPECT_EQ(ahead, (std::vector<std::string>{"Tap_9 true Spanish", "Tap_9 false English", "Tap_9 true English"}));
}

}  // namespace
}  // namespace core::audio
