/*
 * Plays the sound, animation, counting and vibration effects and reads the outcome from fakes: a
 * list of played keys, a list of vibration calls and the fixture's log. The fixture binds those
 * fakes in the container, and Injected hands them to an effect and initializes it. With held
 * sounds a play stays unfinished until the test ends its sound, which makes the turn-taking
 * visible. The animation tests use a toy whose clips have known lengths and events.
 */
#include "core/vibration/vibration_mediator.hpp"
#include "engine/skeleton/skeleton_data.hpp"
#include "games/elements/fun/motion_fun_effects.hpp"
#include "games/elements/fun/sound_animation_fun_effects.hpp"
#include "games/elements/fun/testing/fake_audio_controller.hpp"
#include "games/elements/fun/testing/fun_scene_test.hpp"

#include <gtest/gtest.h>

#include <set>

namespace games::fun {
namespace {

// The enumerator names reach the audio controller as text, so renaming one changes the keys
// expected below, such as "Effects.Squeak".
PELLO_ENUM(ToySound, int32_t, None = 0, Squeak, Honk, Boing)

using engine::TaskStatus;

// Answers French whatever it is initialized with, so localized sounds do not depend on the
// machine's settings.
class FixedLanguage final : public services::localization::IGameLanguageProvider {
public:
    services::localization::Language GetLanguage() const override { return services::localization::Language::French; }
    void Initialize(services::localization::Language) override {}
};

// Notes the two named vibrations in order. The call with explicit parameters is dropped without a
// trace, so an effect that used it would look silent here.
class CountingVibration final : public core::vibration::IVibration {
public:
    std::vector<std::string> calls;
    bool IsVibrationEnabled() const override { return true; }
    void SetIsVibrationEnabled(bool) override {}
    bool IsSupported() const override { return true; }
    void VibrateInteraction() override { calls.push_back("interaction"); }
    void VibrateError() override { calls.push_back("error"); }
    void Vibrate(int32_t, float, float, float, float) override {}
    void StopVibration() override {}
};

// A one-bone toy: idle and wiggle (0.5 s), a 0.25 s hop that fires "step" and "land".
constexpr const char* ToyRig = R"({
  "bones": [{"name": "root"}],
  "slots": [],
  "skins": [{"name": "default"}],
  "events": {"step": {}, "land": {}},
  "animations": {
    "idle": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 0.5, "value": 5}]}}},
    "wiggle": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 0.5, "value": 9}]}}},
    "hop": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 0.25, "value": 10}]}},
            "events": [{"time": 0.05, "name": "step"}, {"time": 0.2, "name": "land"}]}
  }
})";

// Bindings are made in SetUp, before a test can call Injected, which takes its services from the
// container.
class SoundAnimationFunEffectsTest : public testing::FunSceneTest {
protected:
    void SetUp() override {
        FunSceneTest::SetUp();
        // Sounds are held by default; tests that don't care when a sound ends switch this off.
        audio->holdSounds = true;
        // The binding is for the interface, so the fake's pointer is converted to the interface's
        // type first. The fixture keeps its own pointer to the same object for reading the
        // results.
        container->Bind<std::shared_ptr<services::audio::IAudioController>>().FromInstance(
            std::shared_ptr<services::audio::IAudioController>(audio));
        container->Bind<std::shared_ptr<services::localization::IGameLanguageProvider>>().FromInstance(
            std::shared_ptr<services::localization::IGameLanguageProvider>(std::make_shared<FixedLanguage>()));
        container->Bind<std::shared_ptr<core::vibration::IVibration>>().FromInstance(
            std::shared_ptr<core::vibration::IVibration>(vibration));
    }
    // Initialize runs here, so an effect that prepares something from its fields needs them filled
    // in beforehand, or a second Initialize after they are set.
    template <class T>
    std::shared_ptr<T> Injected(std::shared_ptr<T> effect) {
        effect->InjectFrom(*container);
        effect->Initialize();
        return effect;
    }
    engine::SkeletonAnimation& Toy() {
        auto& skeleton = Create("Toy").AddComponent<engine::SkeletonAnimation>();
        skeleton.SetData(engine::ReadSkeletonData(ToyRig, "toy.json"));
        return skeleton;
    }
    // Track 0 must have an animation set, as the entry is read without a check.
    static std::string Current(engine::SkeletonAnimation& skeleton) {
        return skeleton.State().Current(0)->AnimationName();
    }
    // Ends the newest held sound, so one must have been started. The two frames let the effect
    // notice the end and, when it plays a whole list, start the next sound, which the next call
    // then finds last.
    void FinishSound() {
        audio->held.back()->Finish();
        Step(2);
    }

    std::shared_ptr<testing::FakeAudioController> audio = std::make_shared<testing::FakeAudioController>();
    std::shared_ptr<CountingVibration> vibration = std::make_shared<CountingVibration>();
};

TEST_F(SoundAnimationFunEffectsTest, SoundsInOrderTakeTurnsAndACutSoundPlaysAgain) {
    auto effect = Injected(std::make_shared<PlayAudioInOrder>());
    effect->AudioData = {{ToySound::Squeak, false}, {ToySound::Honk, true}, {ToySound::Boing, false}};
    // Four plays for three entries: the fourth wraps round to the first.
    for (int i = 0; i < 4; ++i) {
        auto play = effect->PlayAsync();
        FinishSound();
        EXPECT_EQ(play.Status(), TaskStatus::Succeeded);
    }
    // The localized entry is a voice line in the game's language.
    EXPECT_EQ(audio->played,
              (std::vector<std::string>{"Effects.Squeak", "Voice.Honk", "Effects.Boing", "Effects.Squeak"}));

    // The wrap left Honk as the next entry. A stopped play does not use up its turn, so Honk comes
    // again afterwards; Boing here would mean that starting a sound already moved the order on.
    auto cut = effect->PlayAsync();  // Honk
    Step(2);
    effect->Stop();
    Step(1);
    EXPECT_TRUE(audio->held.back()->stopped);
    auto again = effect->PlayAsync();
    FinishSound();
    EXPECT_EQ(audio->played.back(), "Voice.Honk");

    // Playing the whole list starts from its first entry, even though Boing would be next in the
    // order of single plays.
    effect->PlayAllAudioInOrder = true;
    audio->played.clear();
    auto all = effect->PlayAsync();
    for (int i = 0; i < 3; ++i) FinishSound();
    EXPECT_EQ(all.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(audio->played, (std::vector<std::string>{"Effects.Squeak", "Voice.Honk", "Effects.Boing"}));
}

TEST_F(SoundAnimationFunEffectsTest, RandomSoundsDealEveryEntryBeforeAnyRepeats) {
    // Here the sounds need no Finish call, so the plays can follow each other without a frame
    // between them.
    audio->holdSounds = false;
    auto effect = Injected(std::make_shared<PlayRandomAudioFunEffect>());
    effect->AudioData = {{ToySound::Squeak, false}, {ToySound::Honk, false}, {ToySound::Boing, false}};
    // Injected has already initialized the effect, but with an empty list; this deals the entries
    // set since.
    effect->Initialize();
    for (int round = 0; round < 2; ++round) {
        audio->played.clear();
        for (int i = 0; i < 3; ++i) (void)effect->PlayAsync();
        // A set drops duplicates, so a size of 3 means that three plays gave three different
        // sounds. The order within a round is left free.
        EXPECT_EQ(std::set<std::string>(audio->played.begin(), audio->played.end()).size(), 3u);
    }
}

TEST_F(SoundAnimationFunEffectsTest, TheTargetListPlaysOnceAtTheTargetCountAndNothingAfter) {
    auto counted = std::make_shared<PlayFunEffectAfterTriggerCountReached>();
    counted->TriggerTargetCount = 3;
    // The effects last 0.1 and 0.2 s, so the 0.3 s after each play covers them before the next
    // one.
    counted->TargetNotReachedEffect = {Effect("not yet", 0.1f)};
    counted->TargetReachedEffect = {Effect("reached", 0.1f), Effect("cheer", 0.2f)};
    Injected(counted);
    for (int i = 0; i < 5; ++i) {
        auto play = counted->PlayAsync();
        Seconds(0.3f);
        // Plays four and five find the count passed: they succeed too, but add nothing to the log.
        EXPECT_EQ(play.Status(), TaskStatus::Succeeded);
    }
    // Plays one and two give "not yet", play three the target list. "cheer start" comes before
    // "reached end", so the effects of a list start together and do not wait for each other.
    EXPECT_EQ(log, (std::vector<std::string>{"reached init", "cheer init", "not yet init", "not yet start",
                                             "not yet end", "not yet start", "not yet end", "reached start",
                                             "cheer start", "reached end", "cheer end"}));
    counted->Dispose();
    // Dispose reaches both lists, the not-reached one last, as in Initialize.
    EXPECT_EQ(log.back(), "not yet dispose");
}

TEST_F(SoundAnimationFunEffectsTest, ALoopingAnimationEndsAfterItsFirstPassThenIdles) {
    auto& toy = Toy();
    auto effect = Injected(std::make_shared<PlaySpineAnimationFunEffect>());
    effect->Spine = &toy;
    effect->AnimationToPlay = "wiggle";
    // A looping clip has no end of its own, so the task takes the end of the first pass, at 0.5 s,
    // as its finish: still running at 0.3 s, done at 0.6 s.
    effect->LoopAnimation = true;
    effect->PlayIdleAnimationOnEnd = true;
    effect->IdleAnimation = "idle";
    auto play = effect->PlayAsync();
    Seconds(0.3f);
    EXPECT_EQ(Current(toy), "wiggle");
    EXPECT_EQ(play.Status(), TaskStatus::Running);
    Seconds(0.3f);
    EXPECT_EQ(play.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(Current(toy), "idle");
    // The idle that takes over loops, so the toy does not freeze once the effect is done.
    EXPECT_TRUE(toy.State().Current(0)->loop);
}

TEST_F(SoundAnimationFunEffectsTest, TheIdleLoopYieldsToOtherAnimations) {
    auto& toy = Toy();
    auto idles = Injected(std::make_shared<PlayRandomIdleSpineAnimationsFunEffect>());
    idles->Spine = &toy;
    idles->IdleAnimations = {"idle", "wiggle"};
    // Initialized again, now that the skeleton and the idle list are set.
    idles->Initialize();

    // hop is not among the idle animations, so the play gives way to it and is finished by the
    // time PlayAsync returns.
    toy.State().SetAnimation(0, "hop", false);
    auto skipped = idles->PlayAsync();
    EXPECT_EQ(skipped.Status(), TaskStatus::Succeeded);  // something else is playing

    // Lets the 0.25 s hop run out, so that the next play finds the toy free.
    Seconds(0.3f);
    auto& rock = Prop("Rock", {0, 0});
    // The "after" step shows when the idle loop lets go: its start reaches the log once the idles
    // have ended.
    auto& element =
        Element(rock, {{.FunEffectSettings = {StepOf(idles, true, false), StepOf(Effect("after", 0), true, true)}}});
    log.clear();
    element.OnTriggered(0);
    // 2 s are four clips of 0.5 s. An empty log shows that the loop goes on from clip to clip
    // without finishing its step.
    Seconds(2);  // four idles in turn
    EXPECT_TRUE(idles->CanPlay());
    EXPECT_TRUE(log.empty());
    toy.State().SetAnimation(0, "hop", false);
    Seconds(0.4f);
    // The foreign animation ends the loop for good: CanPlay turns false, the next step starts, and
    // no idle is put over the hop even though it is over after 0.25 s.
    EXPECT_FALSE(idles->CanPlay());
    EXPECT_EQ(Current(toy), "hop");
    EXPECT_EQ(log.front(), "after start");
}

TEST_F(SoundAnimationFunEffectsTest, AnimationEventsSoundTheirKeysInTurnAndUnknownOnesAreLogged) {
    audio->holdSounds = false;
    auto& toy = Toy();
    auto effect = std::make_shared<PlaySoundOnSpineEventFunEffect>();
    effect->Spine = &toy;
    effect->Animation = "hop";
    EventToSoundMap step;
    step.EventName = "step";
    step.AudioKeys = {ToySound::Squeak, ToySound::Honk};
    // "land" is left out of the map on purpose: each hop fires it too, but it must not make a
    // sound.
    effect->SoundMap = {step};
    // The fields are filled before this call, so that Initialize finds the skeleton and the map.
    Injected(effect);
    for (int i = 0; i < 3; ++i) {
        toy.State().SetAnimation(0, "hop", false);
        Seconds(0.3f);
    }
    toy.State().SetAnimation(0, "wiggle", false);  // not the watched animation
    Seconds(0.3f);
    // Two keys over three hops: the third goes back to the first key.
    EXPECT_EQ(audio->played, (std::vector<std::string>{"Effects.Squeak", "Effects.Honk", "Effects.Squeak"}));

    // After Dispose the skeleton lives on and still fires its events, but the effect no longer
    // answers them, so the count stays at 3.
    effect->Dispose();
    toy.State().SetAnimation(0, "hop", false);
    Seconds(0.3f);
    EXPECT_EQ(audio->played.size(), 3u);
}

TEST_F(SoundAnimationFunEffectsTest, VibrationNeedsAKindAndAGameStillRunning) {
    auto effect = Injected(std::make_shared<VibrationFunEffect>());
    effect->Type = VibrationType::Error;
    EXPECT_EQ(effect->PlayAsync().Status(), TaskStatus::Succeeded);
    effect->Type = VibrationType::Interaction;
    (void)effect->PlayAsync();
    EXPECT_EQ(vibration->calls, (std::vector<std::string>{"error", "interaction"}));

    effect->Type = VibrationType::None;
    auto unset = effect->PlayAsync();
    // PlayAsync itself does not throw: the error is kept in the task and comes out when Result is
    // asked for.
    ASSERT_EQ(unset.Status(), TaskStatus::Failed);
    EXPECT_THROW(
        {
            try {
                // The inner catch checks the message, then throws on, so that EXPECT_THROW can
                // check the type as well.
                unset.Result();
            } catch (const std::invalid_argument& error) {
                EXPECT_STREQ(error.what(), "Vibration type is not set");
                throw;
            }
        },
        std::invalid_argument);

    LeaveGame();
    effect->Type = VibrationType::Interaction;
    // Once the game is left the play is cancelled before it reaches the device. The count of 2
    // also covers the unset kind, which made no call either.
    EXPECT_EQ(effect->PlayAsync().Status(), TaskStatus::Cancelled);
    EXPECT_EQ(vibration->calls.size(), 2u);
}

}  // namespace
}  // namespace games::fun
