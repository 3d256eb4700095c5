/*
 * Plays effect lists attached to scene objects and checks which list an event starts, in what
 * mode, how a running play is cut off and how the installer finds the component. Probes stand in
 * for real effects: they write each preparation, reset and run to the fixture's log and report
 * themselves as playing for a set number of frames. Tests therefore read order from the log and
 * duration by stepping frames.
 */
#include "engine/container/container.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tween/testing/tween_scene_test.hpp"
#include "flows/screens/stateful_effects.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace flows::screens {
namespace {

using ui::buttons::WaitEffect;

// Records its runs, resets and preparation; plays for `frames` frames when it has any.
class Probe final : public IEffect, public ui::buttons::IPlayableEffect, public ui::buttons::IEffectInitializable {
public:
    // A negative frame count plays until Reset, zero is over at once, and a positive count is
    // measured from Execute.
    Probe(std::string name, std::vector<std::string>& log, int frames = 0)
        : _name(std::move(name)), _log(log), _frames(frames) {}
    void Initialize() override { _log.push_back("init " + _name); }
    void Execute() override {
        _log.push_back(_name);
        // With 3 frames, started on frame 10, this is 13, so the probe plays on frames 10, 11 and
        // 12. For a negative count the value goes unused, because IsPlaying checks the sign first.
        _until = engine::Scheduler::Current().Time().frame + _frames;
        _running = _frames != 0;
    }
    void Reset() override {
        _log.push_back("reset " + _name);
        _running = false;
    }
    bool IsPlaying() const override {
        return _running && (_frames < 0 || engine::Scheduler::Current().Time().frame < _until);
    }

private:
    std::string _name;
    // A reference to the fixture's vector, so the probes of one test write a single timeline.
    std::vector<std::string>& _log;
    int _frames;
    int64_t _until = 0;
    bool _running = false;
};

class StatefulEffectsTest : public engine::testing::TweenSceneTest {
protected:
    std::shared_ptr<Probe> Make(const std::string& name, int frames = 0) {
        return std::make_shared<Probe>(name, log, frames);
    }
    template <class T>
    static EffectSetup<T> Setup(T event, EffectExecutionMode mode, std::vector<std::shared_ptr<IEffect>> effects) {
        return {event, mode, std::move(effects)};
    }
    std::vector<std::string> log;
};

TEST_F(StatefulEffectsTest, TheFirstListOfAnEventPlaysInItsModeAndNoneMeansOneAfterAnother) {
    for (auto mode : {EffectExecutionMode::Parallel, EffectExecutionMode::Sequential, EffectExecutionMode::None}) {
        SCOPED_TRACE(engine::EnumName(mode));
        log.clear();
        auto& effects = Create("Screen").AddComponent<ScreenStatefulEffects>();
        // The null entry between the probes has to be skipped, and of the two lists for Shown only
        // the first may play.
        effects.EffectsSetup = {Setup(ScreenEvent::Shown, mode, {Make("a", 3), nullptr, Make("b", 3)}),
                                Setup(ScreenEvent::Shown, mode, {Make("ignored")})};
        auto play = effects.PlayAsync(ScreenEvent::Shown);
        bool parallel = mode == EffectExecutionMode::Parallel;
        // Checked before a frame passes: in parallel both probes have run and "b" is the last
        // entry, while in sequence "b" is still waiting for "a".
        EXPECT_EQ(log.back(), parallel ? "b" : "a");
        int frames = 0;
        // The limit of 20 stops a play that never ends from hanging the test. Two probes of 3
        // frames take 3 side by side and 3 + 3 = 6 in turn.
        for (; !play.IsDone() && frames < 20; ++frames) Frames(1);
        EXPECT_EQ(frames, parallel ? 3 : 6);
        EXPECT_EQ(std::count(log.begin(), log.end(), "ignored"), 0);
        // Destroyed immediately, so whatever it logs on the way out is cleared with the log at the
        // start of the next round.
        effects.Owner().DestroyImmediate();
    }
}

TEST_F(StatefulEffectsTest, ANewListCutsOffThePlayResettingEveryListButAnEmptyOneChangesNothing) {
    auto& effects = Create("Screen").AddComponent<ScreenStatefulEffects>();
    auto looping = Make("loop", -1);
    effects.EffectsSetup = {Setup(ScreenEvent::Shown, EffectExecutionMode::Parallel, {looping}),
                            Setup(ScreenEvent::Closed, EffectExecutionMode::Sequential, {Make("close", 2)}),
                            Setup(ScreenEvent::Completed, EffectExecutionMode::Sequential, {})};
    auto shown = effects.PlayAsync(ScreenEvent::Shown);
    Frames(30);
    EXPECT_FALSE(shown.IsDone());  // a looping effect holds the list until it is cut off

    // Completed has an empty list and Revoked has none; both plays are done at once and leave the
    // loop running.
    auto nothing = effects.PlayAsync(ScreenEvent::Completed);
    auto missing = effects.PlayAsync(ScreenEvent::Revoked);
    EXPECT_TRUE(nothing.IsDone());
    EXPECT_TRUE(missing.IsDone());
    EXPECT_TRUE(looping->IsPlaying());

    log.clear();
    auto closed = effects.PlayAsync(ScreenEvent::Closed);
    // Both probes are reset first, even "close", which has not played yet, and only then does the
    // new list run.
    EXPECT_EQ(log, (std::vector<std::string>{"reset loop", "reset close", "close"}));
    ASSERT_TRUE(shown.IsDone());
    EXPECT_NO_THROW(shown.Result());  // the cut-off play completes without error
    Frames(3);
    EXPECT_TRUE(closed.IsDone());
}

TEST_F(StatefulEffectsTest, DestroyingMidPlayResetsAndEndsQuietlyAndASequenceCutOffRunsNothingMore) {
    auto& effects = Create("Screen").AddComponent<ScreenStatefulEffects>();
    effects.EffectsSetup = {
        Setup(ScreenEvent::Shown, EffectExecutionMode::Sequential, {Make("first", 5), Make("second")})};
    auto play = effects.PlayAsync(ScreenEvent::Shown);
    // Two of the five frames pass, so "first" is still playing when its object is destroyed.
    Frames(2);
    effects.Owner().Destroy();
    // Longer than the three frames "first" had left, so a sequence that went on would have reached
    // "second" by now.
    Frames(10);
    ASSERT_TRUE(play.IsDone());
    EXPECT_NO_THROW(play.Result());
    // A play begins by resetting everything; the destruction resets again and "second" never runs.
    EXPECT_EQ(log, (std::vector<std::string>{"reset first", "reset second", "first", "reset first", "reset second"}));
}

TEST_F(StatefulEffectsTest, ALifecycleComponentPlaysEnableThenStartThenDisable) {
    auto& object = Create("Title");
    // Kept inactive until the lists are filled, so that the enable event finds its effects in
    // place.
    object.SetActive(false);
    auto& effects = object.AddComponent<LifecycleStatefulEffects>();
    effects.EffectsSetup = {Setup(LifecycleEvent::OnEnabled, EffectExecutionMode::Parallel, {Make("enabled", 10)}),
                            Setup(LifecycleEvent::OnStart, EffectExecutionMode::Parallel, {Make("started")}),
                            Setup(LifecycleEvent::OnDisabled, EffectExecutionMode::Parallel, {Make("disabled")})};
    object.SetActive(true);
    // "enabled" would last 10 frames but gets 2, so the later events have to cut in instead of
    // waiting for it.
    Frames(2);
    object.SetActive(false);
    std::vector<std::string> played;
    // Resets are left out because each new play starts with them; the runs alone show the order of
    // events.
    for (auto& line : log)
        if (line.rfind("reset", 0) != 0) played.push_back(line);
    EXPECT_EQ(played, (std::vector<std::string>{"enabled", "started", "disabled"}));
}

TEST_F(StatefulEffectsTest, TheInstallerFindsTheScreensEffectsAndRefusesWithoutThem) {
    auto& root = Create("Screen");
    auto& child = scenes->ActiveScene().CreateObject("Effects", &root);
    child.SetActive(false);
    auto& effects = child.AddComponent<ScreenStatefulEffects>();

    // Without Validate the effects reference stays empty, and Install has to refuse it with the
    // installer's name in the message.
    ScreenStatefulEffectsInstaller unvalidated;
    auto container = engine::New<engine::Container>();
    try {
        unvalidated.Install(*container);
        FAIL() << "installed without effects";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "[ScreenStatefulEffectsInstaller] Contains invalid IScreenStatefulEffects");
    }

    ScreenStatefulEffectsInstaller installer;
    installer.Validate(root);  // inactive objects count
    ASSERT_TRUE(ScreenStatefulEffectsInstaller::IsValid(installer._screenEffects));
    auto other = engine::New<engine::Container>();
    installer.Install(*other);
    // The cast gives the address of the interface part, which can differ from the component's own
    // address, so both sides compare like with like.
    EXPECT_EQ(&other->Resolve<IScreenStatefulEffects>().Get(), static_cast<IScreenStatefulEffects*>(&effects));
}

}  // namespace
}  // namespace flows::screens
