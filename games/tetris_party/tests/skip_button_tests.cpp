// The skip button: grows in pressable, draws the eye with its two effects in turn, shrinks away and
// stops.

#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/tween/tween_system.hpp"
#include "games/tetris_party/skip_button.hpp"

#include <gtest/gtest.h>

namespace games::tetris_party {
namespace {

class SkipButtonTest : public ::testing::Test {
protected:
    // The runtime comes first because the tweens and the scenes are built on it. The last lines
    // hide the button at once and step the runtime, so that each test begins with a hidden button
    // and no clicks.
    void SetUp() override {
        runtime.emplace(engine::New<engine::SteppedClock>());
        tweens.emplace(*runtime);
        scenes.emplace(*runtime);
        scenes->SetLoader([](engine::Scene&, const std::string&) {});
        auto& scene = scenes->LoadScene("Game");
        auto& holder = scene.CreateObject("Skip");
        // The behaviour sits on the holder and the button is its child, so the effects are looked
        // for on the child's transform.
        auto& object = scene.CreateObject("Button", &holder);
        // A place away from the origin, so that putting the button back where it was can be told
        // from resetting it to zero.
        object.GetTransform().SetPosition({3, 2, 0});
        button = &object.AddComponent<engine::Button>();
        skip = &holder.AddComponent<SkipButtonBehaviour>();
        skip->SetButton(*button);
        skip->Clicked.Add([this] { ++clicks; });
        runtime->Step(0.01f);
        skip->Disable(0);
        runtime->Step(0.01f);
    }
    // Taken down in the reverse of the order in SetUp, because the scenes and the tweens were
    // given the runtime and must go before it. The release queue is drained last, once all three
    // are gone.
    void TearDown() override {
        scenes.reset();
        tweens.reset();
        runtime.reset();
        engine::ReleaseQueue::Drain();
    }
    void Wait(float seconds) {
        for (float t = 0; t < seconds; t += 0.05f) runtime->Step(0.05f);
    }
    engine::Transform& ButtonTransform() { return button->Owner().GetTransform(); }

    std::optional<engine::Runtime> runtime;
    std::optional<engine::TweenSystem> tweens;
    std::optional<engine::SceneManager> scenes;
    engine::Button* button = nullptr;
    SkipButtonBehaviour* skip = nullptr;
    int clicks = 0;
};

TEST_F(SkipButtonTest, GrowsInAndIsPressableOnlyOnceGrownWithAClickPerPress) {
    EXPECT_FALSE(skip->IsShown());
    // The argument is the time to grow, here 1 s. Half way through the button counts as shown but
    // must refuse presses; at 1.1 s it is full size and takes them.
    skip->Enable(1);
    Wait(0.5f);
    EXPECT_TRUE(skip->IsShown());
    EXPECT_FALSE(button->IsInteractable());
    Wait(0.6f);
    EXPECT_TRUE(button->IsInteractable());
    EXPECT_FLOAT_EQ(ButtonTransform().LocalScale().x, 1);
    button->Press();
    button->Press();
    EXPECT_EQ(clicks, 2);
}

TEST_F(SkipButtonTest, HidingAtOnceStopsTheEffectsAndPutsTheButtonBack) {
    skip->Enable(0);
    // The effects begin after a pause of 3 s, so this stops about 0.2 s into one, with the button
    // moved or scaled.
    Wait(3.2f);  // into the first effect
    skip->Disable(0);
    runtime->Step(0.01f);
    EXPECT_FALSE(skip->IsShown());
    // Exact equality is meant: the start values must be restored, not approached.
    EXPECT_EQ(ButtonTransform().Position(), glm::vec3(3, 2, 0));
    EXPECT_EQ(ButtonTransform().LocalScale(), glm::vec3(1));
    // Hidden again, it changes nothing.
    skip->Disable(0);
    runtime->Step(0.01f);
    EXPECT_FALSE(skip->IsShown());
}

// The two effects may come in either order within a pair, so the test counts them per pair and
// does not expect a sequence.
TEST_F(SkipButtonTest, EachPairOfEffectsHoldsThePulseAndTheShakeOnce) {
    skip->Enable(0);
    runtime->Step(0.01f);
    for (int pair = 0; pair < 3; ++pair) {
        int pulses = 0;
        int shakes = 0;
        for (int i = 0; i < 2; ++i) {
            bool pulsed = false;
            bool shaken = false;
            // The pause, then the effect: a pulse grows the button, a shake moves it along x.
            for (float t = 0; t < 3 + 2.0f && !pulsed && !shaken; t += 0.05f) {
                runtime->Step(0.05f);
                pulsed = ButtonTransform().LocalScale().x > 1.01f;
                // The shake may go either way along x, hence the distance from the resting 3.
                shaken = std::abs(ButtonTransform().Position().x - 3) > 0.01f;
            }
            pulses += pulsed;
            shakes += shaken;
            // Lets the effect finish before the next search, or the same one would be counted
            // twice. The step that revealed it has already used 0.05 s.
            Wait(3.5f - 0.05f);  // the rest of the effect, three times over
        }
        EXPECT_EQ(pulses, 1) << "pair " << pair;
        EXPECT_EQ(shakes, 1) << "pair " << pair;
    }
}

}  // namespace
}  // namespace games::tetris_party
