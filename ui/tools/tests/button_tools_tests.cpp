/*
 * Exercises the button helpers in a scene stepped frame by frame: colours that follow
 * interactability, held callbacks, press tracking and dragging. Colour tests change the button and
 * then run frames before reading the images. Press and drag tests call the pointer handlers
 * directly with hand-made event data, so they need no input system or frames.
 */
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/tween/testing/tween_scene_test.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/ui_image.hpp"
#include "ui/tools/button_behaviours.hpp"
#include "ui/tools/press_guard.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace ui::tools {
namespace {

class ButtonToolsTest : public engine::testing::TweenSceneTest {};

TEST_F(ButtonToolsTest, InteractivityColoursFollowChangesAfterCreationOnly) {
    const glm::vec4 authored{0.5f, 0.5f, 0.5f, 1}, on{0, 1, 0, 1}, off{1, 0, 0, 1};
    auto& object = Create("Button");
    auto& image = object.AddComponent<engine::UiImage>();
    auto& button = object.AddComponent<engine::Button>();
    button.targetGraphic = nullptr;  // only the colour state paints here
    button.SetInteractable(false);
    image.color = authored;
    auto& state = object.AddComponent<InteractableColorState>();
    // The entry lists the non-interactable colour before the interactable one.
    state.imagesStates.push_back({&image, off, on});
    Frames(1);
    EXPECT_EQ(image.color, authored);  // created non-interactable: the authored colour stays

    button.SetInteractable(true);
    Frames(1);
    EXPECT_EQ(image.color, on);
    // The same non-interactable state that left the authored colour alone at creation paints now,
    // because it is a change.
    button.SetInteractable(false);
    Frames(1);
    EXPECT_EQ(image.color, off);
}

TEST_F(ButtonToolsTest, AMultiImageButtonFadesEveryTargetToTheStatesColour) {
    auto& object = Create("Multi");
    auto& first = Create("A").AddComponent<engine::UiImage>();
    auto& second = Create("B").AddComponent<engine::UiImage>();
    auto& targets = object.AddComponent<MultiImageTargetGraphics>();
    targets.targetGraphics = {&first, &second};
    auto& button = object.AddComponent<MultiImageButton>();
    button.colors.disabled = {0.2f, 0.2f, 0.2f, 0.5f};
    button.SetInteractable(false);
    Frames(12);  // beyond the fade
    // Alpha is compared too, so a fade of only the red, green and blue channels would fail.
    for (auto* image : {&first, &second})
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(image->color[c], button.colors.disabled[c], 1e-5f);
}

TEST_F(ButtonToolsTest, BehavioursCallWhatTheyHoldAndPressGuardsClearWhenTheFingerLeaves) {
    int calls = 0;
    ButtonBehaviour plain([&] { ++calls; });
    plain.Invoke();
    ButtonBehaviour().Invoke();  // nothing held: nothing happens
    ParamButtonBehaviour<int> adding([&](int n) { calls += n; });
    adding.Invoke(10);
    // One from the plain call, ten from the parameter and nothing from the empty behaviour: 1 + 10
    // = 11.
    EXPECT_EQ(calls, 11);

    auto& guard = Create("Guard").AddComponent<PressGuard>();
    engine::PointerEventData data;
    guard.OnPointerDown(data);
    EXPECT_TRUE(guard.IsPressing());
    guard.OnPointerExit(data);
    EXPECT_FALSE(guard.IsPressing());
    guard.OnPointerDown(data);
    // Disabling the component in mid-press must end the press as well, with no pointer event to
    // report it.
    guard.SetEnabled(false);
    EXPECT_FALSE(guard.IsPressing());
}

TEST_F(ButtonToolsTest, ADraggedElementKeepsItsGrabPointUnderTheFinger) {
    auto& object = Create("Sticker");
    object.GetTransform().SetPosition({100, 100, 0});
    auto& drag = object.AddComponent<DragableElement>();
    int entries = 0;
    drag.DragEntries.Add([&](engine::PointerEventData&) { ++entries; });
    engine::PointerEventData data;
    data.position = {90, 80};
    // The press fixes the grab offset: object (100, 100) minus finger (90, 80) is (10, 20).
    drag.OnPointerDown(data);
    EXPECT_EQ(object.GetTransform().Position(), glm::vec3(100, 100, 0));  // no move on the press
    data.position = {140, 60};
    drag.OnDrag(data);
    // Finger (140, 60) plus the offset (10, 20) gives (150, 80); the drag also takes z from 0 to
    // 1.
    EXPECT_EQ(object.GetTransform().Position(), glm::vec3(150, 80, 1));
    // The press and the drag together raise the event once.
    EXPECT_EQ(entries, 1);
}

}  // namespace
}  // namespace ui::tools
