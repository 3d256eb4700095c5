/*
 * Steps a toggle button through its states and checks both what happens to the engine button's
 * interactability and what the attached effects do to colour, position, scale and visibility. The
 * fixture builds one object carrying the engine button, an image and a colour effect, with a child
 * knob that carries a position effect. A state set on the button reaches those effects, which
 * either jump or tween as frames are run. Effects are gathered after the button component is
 * added, so a test can still add children before its first SetState.
 */
#include "engine/tween/testing/tween_scene_test.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "ui/tools/button_state_effects.hpp"
#include "ui/tools/state_button.hpp"

#include <gtest/gtest.h>

namespace ui::tools {
namespace {

class StateButtonTest : public engine::testing::TweenSceneTest {
protected:
    // The engine button has to be on the object before StateButton is added, because StateButton
    // throws on an object without one.
    void SetUp() override {
        TweenSceneTest::SetUp();
        auto& object = Create("Toggle");
        object.AddComponent<engine::RectTransform>();
        engine = &object.AddComponent<engine::Button>();
        image = &object.AddComponent<engine::UiImage>();
        colour = &object.AddComponent<ButtonStateColorChangingEffect>();
        auto& knobObject = scenes->ActiveScene().CreateObject("Knob", &object);
        knob = &knobObject.AddComponent<engine::RectTransform>();
        position = &knobObject.AddComponent<ButtonStateAnchoredPositionEffect>();
        // The last two values are the positions for on and off: the knob sits at x = 40 when on
        // and x = -40 when off.
        position->tasks.push_back({false, 0, knob, {40, 0}, {-40, 0}});
        colour->tasks.push_back({false, 0, image, Leaf, Grey});
        colour->tasks.push_back({true, 0, image, Leaf, Grey});  // overridden: at once
        button = &object.AddComponent<StateButton>();
    }
    static constexpr glm::vec4 Leaf{0.43f, 0.81f, 0.42f, 1}, Grey{0.8f, 0.8f, 0.8f, 1};

    // Plain pointers to components that the scene owns; SetUp fills them again for each test.
    engine::Button* engine = nullptr;
    engine::UiImage* image = nullptr;
    engine::RectTransform* knob = nullptr;
    ButtonStateColorChangingEffect* colour = nullptr;
    ButtonStateAnchoredPositionEffect* position = nullptr;
    StateButton* button = nullptr;
};

TEST_F(StateButtonTest, TheStateLocksAndFreesTheButtonAndATapOnlyReports) {
    int clicks = 0;
    button->OnClicked.Add([&] { ++clicks; });
    // Locked by hand first, so that the next call has something to free.
    button->SetInteractable(false);
    button->SetState(false, 0, true);
    EXPECT_TRUE(engine->Interactable());  // off always frees it
    button->SetState(true, 0, false);
    EXPECT_FALSE(engine->Interactable());

    button->lockOnSelect = false;
    button->SetState(false, 0, false);
    button->SetState(true, 0, false);
    EXPECT_TRUE(engine->Interactable());

    // Here interactability follows the state directly, so off locks the button, the opposite of
    // what SetState does with off.
    button->SetStateAndInteraction(false, 0, false);
    EXPECT_FALSE(engine->Interactable());
    button->SetStateAndInteraction(true, 0, false);
    EXPECT_TRUE(engine->Interactable());

    // Raised on the engine button itself, so this covers the forwarding to OnClicked without any
    // pointer input.
    engine->Clicked.Raise();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(colour->CurrentState());  // the tap changed nothing
}

TEST_F(StateButtonTest, EffectsTweenByTheSpeedUnlessOverriddenAndSkipARepeatedState) {
    button->SetState(false, 0, true);
    EXPECT_EQ(knob->AnchoredPosition(), glm::vec2(-40, 0));
    EXPECT_EQ(image->color, Grey);

    button->SetState(true, 0.5f, false);
    EXPECT_EQ(image->color, Leaf);  // the overridden task jumped; the other tweens over 0.5 s
    // Half of the 0.5 s has passed, so the knob is midway between -40 and 40, near 0.
    RunFor(0.25f, 0.05f);
    EXPECT_NEAR(knob->AnchoredPosition().x, 0, 1);
    RunFor(0.3f, 0.05f);
    EXPECT_EQ(knob->AnchoredPosition(), glm::vec2(40, 0));

    // A position neither state would write, so any touch by the effect shows up.
    knob->SetAnchoredPosition({7, 7});
    button->SetState(true, 0, false);  // already on: untouched
    EXPECT_EQ(knob->AnchoredPosition(), glm::vec2(7, 7));
    // The last argument forces the effects to run although the state is unchanged.
    button->SetState(true, 0, true);
    EXPECT_EQ(knob->AnchoredPosition(), glm::vec2(40, 0));
}

TEST_F(StateButtonTest, EffectsAreCollectedOnceFromActiveChildrenOnly) {
    auto& hidden = scenes->ActiveScene().CreateObject("Hidden", &button->Owner());
    auto& shown = scenes->ActiveScene().CreateObject("Shown", &button->Owner());
    auto& popper = scenes->ActiveScene().CreateObject("Pop", &button->Owner());
    hidden.AddComponent<ButtonStateSetActiveEffect>().objectToShow = &shown;
    hidden.SetActive(false);
    popper.AddComponent<AnimatedScalingButtonEffect>();
    shown.SetActive(false);

    button->SetState(true, 0, false);
    EXPECT_FALSE(shown.ActiveSelf());  // its effect was inactive when collected
    EXPECT_EQ(popper.GetTransform().LocalScale(), glm::vec3(0));
    // Longer than the pop, which starts from scale zero and has to end at one.
    RunFor(0.6f, 0.05f);
    EXPECT_NEAR(popper.GetTransform().LocalScale().x, 1, 1e-4);
    hidden.SetActive(true);
    button->SetState(false, 0, false);
    button->SetState(false, 0, false);  // the pop replays on a repeated state
    // Early in the off animation the scale swells to 1.15 before it shrinks to zero.
    RunFor(0.15f, 0.05f);
    EXPECT_NEAR(popper.GetTransform().LocalScale().x, 1.15f, 1e-3);
    RunFor(0.5f, 0.05f);
    EXPECT_EQ(popper.GetTransform().LocalScale(), glm::vec3(0));
}

TEST_F(StateButtonTest, AnObjectWithoutAnEngineButtonIsRefused) {
    auto& bare = Create("Bare");
    // Caught by hand rather than with a throw assertion, so that the message and the object name
    // in it can be compared.
    try {
        bare.AddComponent<StateButton>();
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Object with Bare does not have Button component Button");
    }
}

}  // namespace
}  // namespace ui::tools
