// Buttons with a selection, played by taps through the event system on a drawn window.
#include "engine/ui/canvas_group.hpp"
#include "ui/buttons/press_effects.hpp"
#include "ui/buttons/ui_button.hpp"
#include "ui/core/testing/tap_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ui::buttons {
namespace {

using ui::testing::Hex;

// Each state has a colour of its own, so a saved picture shows which state a button is in.
const glm::vec4 Paper = Hex(0xFFF9EC), Sun = Hex(0xFFD449), SunDark = Hex(0xE8B11F), Leaf = Hex(0x6FCF6A),
                LeafDark = Hex(0x47A84F), Grey = Hex(0xC9C4D6), Ink = Hex(0x2E2A5A);

// Counts the runs of one state's effects.
class CountingEffect final : public IEffect {
public:
    int runs = 0, resets = 0;
    void Execute() override { ++runs; }
    void Reset() override { ++resets; }
};

// Puts buttons on a canvas, taps them through the event system and reads the outcome from the
// state, the selection and the run counters. The counters tell apart a state that was entered
// again from one that was merely kept, which the colour alone cannot show.
class UIButtonTest : public ui::testing::TapTest {
protected:
    // A button of the kit whose colour shows its state: sun at rest, darker pressed, leaf selected,
    // grey disabled. Each state also counts its runs.
    UIButton& Choice(engine::SceneObject& parent, const std::string& text, glm::vec2 position) {
        auto& object = Create(text, &parent);
        engine::testing::PlaceRect(object, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {170, 80});
        auto& image = engine::testing::AddShape(object, Sun, rounded);
        Label(object, text, 28, Ink);
        auto& button = object.AddComponent<UIButton>();
        for (auto [state, colour] : {std::pair{UIButtonState::Normal, Sun},
                                     {UIButtonState::Pressed, SunDark},
                                     {UIButtonState::Selected, Leaf},
                                     {UIButtonState::Disabled, Grey}}) {
            // The fade of 0.05 s is three frames, so the five steps in `Tap` leave it finished.
            button.AddEffect(std::make_shared<ColorChangeEffect>(image, colour, 0.05f), state, EffectType::ColorChange);
            auto counter = std::make_shared<CountingEffect>();
            // The state's number is the index, which needs the four states to lie between 0 and 3.
            // The first access creates the button's array.
            counters[&button][static_cast<int>(state)] = counter;
            button.AddEffect(counter, state, EffectType::Custom);
        }
        return button;
    }
    // Only for buttons made by `Choice`: another would get a new array of null pointers, and
    // reading `runs` would go through one of them.
    int Runs(UIButton& button, UIButtonState state) { return counters[&button][static_cast<int>(state)]->runs; }
    // The button's centre, from the top left as in a picture.
    glm::vec2 At(UIButton& button) {
        glm::vec2 size = SharedWindow().Size();
        auto position = button.Owner().GetComponent<engine::RectTransform>()->AnchoredPosition();
        // Canvas positions count from the centre with y upwards, while touches count from the top
        // left with y downwards. In a window of 800 by 600 a button at (0, -110) is touched at
        // (400, 410). This holds for buttons anchored to the middle of a parent that is itself
        // centred on the window.
        return {size.x / 2 + position.x, size.y / 2 - position.y};
    }
    void Tap(UIButton& button) {
        TapAt(At(button));
        Step(5);
    }

    // The counters are shared with the buttons' effects, so a copy of an entry can still be read
    // after its button is destroyed.
    std::map<UIButton*, std::array<std::shared_ptr<CountingEffect>, 4>> counters;
};

TEST_F(UIButtonTest, ATapFlipsTheSelectionUnlessTheButtonOnlyPresses) {
    auto& root = CanvasRoot("Screen");
    auto& toggle = Choice(root, "Cats", {-100, 0});
    auto& plain = Choice(root, "Dogs", {100, 0});
    // Such a button goes through its pressed state and returns to rest, with no change to its
    // selection.
    plain._toggleSelectionOnPress = false;
    Step();
    EXPECT_EQ(Runs(toggle, UIButtonState::Normal), 0);  // nothing runs before the first touch

    Tap(toggle);
    EXPECT_EQ(toggle.CurrentState(), UIButtonState::Selected);
    EXPECT_TRUE(toggle.IsSelected());
    EXPECT_EQ(Runs(toggle, UIButtonState::Pressed), 1);
    Shot("ui_button_selected");
    Tap(toggle);
    EXPECT_EQ(toggle.CurrentState(), UIButtonState::Normal);
    EXPECT_FALSE(toggle.IsSelected());

    Tap(plain);
    EXPECT_EQ(plain.CurrentState(), UIButtonState::Normal);
    EXPECT_EQ(Runs(plain, UIButtonState::Pressed), 1);
    EXPECT_FALSE(plain.IsSelected());
}

TEST_F(UIButtonTest, AFingerThatSlidesOffReturnsToRestWithoutAClick) {
    auto& root = CanvasRoot("Screen");
    auto& button = Choice(root, "Cats", {0, 0});
    int clicks = 0;
    button.Clicked.Add([&] { ++clicks; });
    glm::vec2 size = SharedWindow().Size();
    glm::vec2 centre{size.x / 2, size.y / 2};
    events->Press(engine::MouseTouchId, centre);
    Step();
    EXPECT_EQ(button.CurrentState(), UIButtonState::Pressed);
    // Near the window's corner, far outside the 170 by 80 button at the centre. The release
    // happens there too, so the press ends without a click.
    events->Move(engine::MouseTouchId, {20, 20});
    Step();
    events->Release(engine::MouseTouchId, {20, 20});
    Step();
    EXPECT_EQ(button.CurrentState(), UIButtonState::Normal);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button.IsSelected());
}

TEST_F(UIButtonTest, SelectingFromCodeLocksAndUnlocksOnceAndAListenerChoiceStands) {
    auto& root = CanvasRoot("Screen");
    auto& button = Choice(root, "Cats", {0, 0});
    button._lockOnSelect = true;
    Step();
    button.SetSelected(true);
    // The lock takes effect with the selection, so the button shows `Disabled` and not `Selected`.
    EXPECT_FALSE(button.Interactable());
    EXPECT_EQ(button.CurrentState(), UIButtonState::Disabled);
    button.SetSelected(true);  // the same value again: effects run again, the lock holds once
    EXPECT_EQ(Runs(button, UIButtonState::Disabled), 2);
    // One deselection has to undo two selections. A lock counted for each call would still hold
    // here.
    button.SetSelected(false);
    EXPECT_TRUE(button.Interactable());
    EXPECT_EQ(button.CurrentState(), UIButtonState::Normal);

    // A listener that deselects on every click keeps the toggle deselected.
    button._lockOnSelect = false;
    // The listener runs within the click and changes the selection itself; its value has to
    // outlast the button's own toggle.
    button.Clicked.Add([&] { button.SetSelected(false); });
    Tap(button);
    Tap(button);
    EXPECT_FALSE(button.IsSelected());
    EXPECT_EQ(button.CurrentState(), UIButtonState::Normal);

    // A flag set from code shows only from the next transition on.
    int normalRuns = Runs(button, UIButtonState::Normal);
    button.SetInteractable(false);
    Step(3);
    EXPECT_EQ(button.CurrentState(), UIButtonState::Normal);
    EXPECT_EQ(Runs(button, UIButtonState::Normal), normalRuns);
    // The selection was already false, but the call makes the button work out its state again, and
    // it now finds the cleared flag.
    button.SetSelected(false);
    EXPECT_EQ(button.CurrentState(), UIButtonState::Disabled);
}

TEST_F(UIButtonTest, AButtonUnderAClosedCanvasGroupIsDisabledAndItsEffectsResetWhenDestroyed) {
    auto& root = CanvasRoot("Screen");
    auto& panel = Create("Panel", &root);
    engine::testing::PlaceRect(panel, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    auto& button = Choice(panel, "Cats", {0, 0});
    // Only the group is closed; the button's own flag stays set, so `Disabled` has to come from
    // the parent.
    group.interactable = false;
    Step();
    // Sets off a transition, at which the button looks at the group. Despite the selection,
    // `Disabled` wins.
    button.SetSelected(true);
    EXPECT_EQ(button.CurrentState(), UIButtonState::Disabled);
    // Copied before the destruction: the copies keep the counters alive, and the button's address
    // is not needed again.
    auto counted = counters[&button];
    button.Owner().Destroy();
    Step();
    // Every state's effects are reset exactly once, including those of states the button did not
    // enter.
    for (auto& counter : counted) EXPECT_EQ(counter->resets, 1);
}

// Adds a question board to the button tests: three choices, a confirm button and the group that
// ties them together. `Build` returns once the group has started, and `raised` then collects one
// entry for each change of selection.
class SelectorsGroupTest : public UIButtonTest {
protected:
    struct Board {
        UIButtonSelectorsGroup* group;
        std::vector<UIButton*> choices;
        UIButton* confirm;
    };
    Board Build(bool multiple, int maximum = 0, int minimum = 1) {
        auto& root = CanvasRoot("Question");
        auto& back = Create("Background", &root);
        engine::testing::PlaceRect(back, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        // The background fills the screen and would otherwise be a target for touches.
        engine::testing::AddShape(back, Paper).raycastTarget = false;
        Label(root, multiple ? "Pick your favourites" : "Pick one", 34, Ink, {0, 120}, {560, 60});
        Board board{};
        for (auto [name, x] : {std::pair{"Cats", -200.0f}, {"Dogs", 0.0f}, {"Fish", 200.0f}})
            board.choices.push_back(&Choice(root, name, {x, 10}));
        board.confirm = &Choice(root, "Next", {0, -110});
        // A tap on the confirm button must not leave it selected.
        board.confirm->_toggleSelectionOnPress = false;
        auto& group = root.AddComponent<UIButtonSelectorsGroup>();
        for (auto* choice : board.choices) group._selectors.emplace_back(choice);
        group._confirmButtons.emplace_back(board.confirm);
        group._allowMultiSelect = multiple;
        group._maxSelectionsAvailable = maximum;
        group._minSelectionsRequired = minimum;
        // Joins the names in the order the group gives them: Cats, then Dogs, is recorded as
        // "CatsDogs", and an empty selection as "".
        group.SelectionChanged.Add([this](const std::vector<engine::Handle<UIButton>>& chosen) {
            std::string names;
            for (auto& button : chosen) names += button->Owner().Name();
            raised.push_back(names);
        });
        board.group = &group;
        // The group starts in this step, so its selectors, buttons and limits have to be in place
        // before it.
        Step();
        return board;
    }
    std::vector<std::string> raised;
};

TEST_F(SelectorsGroupTest, SingleChoiceKeepsTheLastTapAndConfirmFollowsTheMinimum) {
    auto board = Build(false);
    // Nothing is chosen and the minimum is 1, so the confirm button is locked from the start.
    EXPECT_FALSE(board.confirm->Interactable());
    Tap(*board.choices[0]);
    EXPECT_TRUE(board.confirm->Interactable());
    Tap(*board.choices[1]);
    EXPECT_FALSE(board.choices[0]->IsSelected());
    EXPECT_TRUE(board.choices[1]->IsSelected());
    // The move from Cats to Dogs is raised once, with no empty selection in between.
    EXPECT_EQ(raised, (std::vector<std::string>{"Cats", "Dogs"}));
    Shot("ui_selectors_single");
    Tap(*board.choices[1]);  // the chosen one again: nothing chosen, confirm locks
    EXPECT_FALSE(board.choices[1]->IsSelected());
    EXPECT_FALSE(board.confirm->Interactable());
    EXPECT_EQ(raised.back(), "");
}

TEST_F(SelectorsGroupTest, MultipleChoiceStopsAtItsMaximumAndResetsRaiseNothing) {
    auto board = Build(true, 2);
    // The third tap meets the maximum of 2: the button does not stay selected, and no third entry
    // is raised.
    for (auto* choice : board.choices) Tap(*choice);
    EXPECT_TRUE(board.choices[0]->IsSelected());
    EXPECT_TRUE(board.choices[1]->IsSelected());
    EXPECT_FALSE(board.choices[2]->IsSelected());
    EXPECT_EQ(raised, (std::vector<std::string>{"Cats", "CatsDogs"}));
    Shot("ui_selectors_multiple");
    Tap(*board.choices[0]);
    EXPECT_EQ(raised.back(), "Dogs");

    // Emptied here so that the last check covers both the reset and the tap on a button the group
    // has let go.
    raised.clear();
    board.group->ResetSelections();
    EXPECT_TRUE(board.group->Selected().empty());
    EXPECT_FALSE(board.choices[1]->IsSelected());
    board.group->ClearAllSelectors();
    Tap(*board.choices[0]);  // no longer listened to: the button toggles itself
    EXPECT_TRUE(board.choices[0]->IsSelected());
    EXPECT_TRUE(board.group->Selected().empty());
    EXPECT_TRUE(raised.empty());
}

TEST_F(SelectorsGroupTest, ASelectorSelectedBeforeTheStartCountsAndAMinimumOfZeroAllowsConfirming) {
    auto& root = CanvasRoot("Question");
    auto& chosen = Choice(root, "Cats", {-100, 0});
    auto& other = Choice(root, "Dogs", {100, 0});
    auto& confirm = Choice(root, "Next", {0, -110});
    // Selected before the group exists, so no change reaches it; the group has to read the
    // selection when it starts.
    chosen.SetSelected(true);
    auto& group = root.AddComponent<UIButtonSelectorsGroup>();
    group._selectors = {&chosen, &other};
    group._confirmButtons = {&confirm};
    group._minSelectionsRequired = 2;
    group._allowMultiSelect = true;
    Step();
    ASSERT_EQ(group.Selected().size(), 1u);
    // One chosen of the two required; the tap on the other makes up the minimum.
    EXPECT_FALSE(confirm.Interactable());
    Tap(other);
    EXPECT_TRUE(confirm.Interactable());

    group._minSelectionsRequired = 0;
    // The reset also works out the confirm button again: none chosen meets the new minimum of 0.
    group.ResetSelections();
    EXPECT_TRUE(confirm.Interactable());

    auto& added = Choice(root, "Fish", {0, 110});
    // The group is already running, so the selector has to be listened to from this call on. The
    // reset emptied the selection, so its tap makes a count of 1.
    group.AddSelector(added);
    Tap(added);
    EXPECT_EQ(group.Selected().size(), 1u);
}

TEST_F(SelectorsGroupTest, ASelectorAddedFromCodeBeforeTheStartAnswersEachTapOnce) {
    auto& root = CanvasRoot("Question");
    auto& group = root.AddComponent<UIButtonSelectorsGroup>();
    group._allowMultiSelect = true;
    group._minSelectionsRequired = 0;
    auto& early = Choice(root, "Cats", {-100, 0});
    // The group meets this selector twice, here and at its start. If it listened twice, one tap
    // would be handled twice, and the second time could undo the first.
    group.AddSelector(early);
    Step();  // the group starts
    Tap(early);
    EXPECT_TRUE(early.IsSelected());
    ASSERT_EQ(group.Selected().size(), 1u);
}

}  // namespace
}  // namespace ui::buttons

namespace ui::buttons {
namespace {

// Builds one button that carries both a colour effect and a scale effect, so a test can tell from
// the picture and the transform what has played. `Make` chooses between the kind that clicks after
// its effects and the kind that plays while held.
class PressEffectsTest : public ui::testing::TapTest {
protected:
    engine::Button& Make(bool hold, float colourDelay, float squash) {
        auto& root = CanvasRoot("Screen");
        auto& object = Create("Play", &root);
        auto& rect = engine::testing::PlaceRect(object, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 90});
        image = &engine::testing::AddShape(object, Leaf, rounded);
        Label(object, "Play", 32, Ink);
        auto& colour = object.AddComponent<ColorChangeEffectAnimation>();
        colour._changeableElements = {{image, LeafDark, Leaf}};
        colour._delay = colourDelay;
        scale = &object.AddComponent<PressScaleTweenAnimation>();
        scale->_squashTime = squash;
        scale->_resetTime = squash;
        // The target is the button's own rect, so the tests read the squash from the button's
        // transform.
        scale->_objectsScaleTasks = {{&rect, {0.8f, 0.8f}}};
        // The two branches have different types; the cast gives the conditional expression the
        // common base.
        engine::Button& button = hold ? static_cast<engine::Button&>(object.AddComponent<HoldButtonWithEffects>())
                                      : object.AddComponent<ButtonWithEffects>();
        button.targetGraphic = nullptr;  // the colour effect alone paints the button
        return button;
    }
    glm::vec2 Centre() const { return glm::vec2(SharedWindow().Size()) / 2.0f; }
    engine::UiImage* image = nullptr;
    PressScaleTweenAnimation* scale = nullptr;
};

TEST_F(PressEffectsTest, AButtonWithEffectsClicksOnceAfterItsEffectsPlayedInTurn) {
    auto& button = Make(false, 0.3f, 0.1f);
    int clicks = 0;
    button.Clicked.Add([&] { ++clicks; });
    Step();
    Tap(Centre());
    Tap(Centre());  // while the effects play: ignored
    EXPECT_EQ(image->color, LeafDark);
    // Starts at 2 to take in the two taps above.
    int frames = 2;
    while (clicks == 0 && frames < 120) {
        Step();
        ++frames;
    }
    EXPECT_EQ(clicks, 1);
    // The colour holds for 0.3 s, and the squash and its return take 0.1 s each: 0.5 s in turn, or
    // 30 frames. Played together they would end after about 0.3 s, outside the range.
    EXPECT_NEAR(frames / 60.0f, 0.5f, 3.0f / 60);
    // As long as one full round of effects, so a second click left over from the ignored tap would
    // have come by now.
    Step(30);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button.Owner().GetTransform().LocalScale(), glm::vec3(1));
}

TEST_F(PressEffectsTest, AHoldButtonPlaysWhileHeldAndALockedReleaseKeepsTheEffects) {
    auto& button = Make(true, 0.1f, 0.2f);
    Step();
    events->Press(engine::MouseTouchId, Centre());
    Step(6);
    EXPECT_EQ(image->color, LeafDark);
    // 6 frames are half of the 0.2 s squash, so the scale is on its way from 1 to 0.8.
    EXPECT_LT(button.Owner().GetTransform().LocalScale().x, 1);
    Shot("ui_hold_button_pressed");
    events->Release(engine::MouseTouchId, Centre());
    Step();
    // One frame after the release the rest colour is back. The scale is not checked, because a
    // running squash goes on after a reset.
    EXPECT_EQ(image->color, Leaf);

    events->Press(engine::MouseTouchId, Centre());
    Step(2);
    // Locked between press and release, so the release finds a button that is not interactable and
    // leaves the effects as they are.
    button.SetInteractable(false);
    events->Release(engine::MouseTouchId, Centre());
    Step();
    EXPECT_EQ(image->color, LeafDark);  // never reset by the release
}

}  // namespace
}  // namespace ui::buttons
