// The in-game difficulty choice: its button, popup and saved changes, authored as a scene.

#include "core/audio/audio_controller.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_types.hpp"
#include "games/framework/difficulty/difficulty_screen.hpp"
#include "games/framework/framework_types.hpp"
#include "games/framework/tests/game_fixture.hpp"

namespace games::testing {
namespace {

// Components point at each other by absolute path, so renaming an object means changing the paths
// too. The popup starts inactive. The slider runs from 0 to 2, and its value picks the entry of
// the sprite and colour lists: 0 easy, 1 medium, 2 hard.
constexpr const char* Screen = R"(
- name: Screen
  Canvas: { mode: Overlay }
  DifficultyScreenController: { view: /Screen/Popup, button: /Screen/Button }
  children:
    - name: Button
      RectTransform: {}
      Button: {}
      DifficultyButtonView:
        button: /Screen/Button
        iconRoot: /Screen/Button/Icon
        difficultyIcon: /Screen/Button/Icon
        animationDuration: 0.4
        viewSettings:
          - { difficulty: Easy, iconSprite: easy, iconColor: "#00ff00" }
          - { difficulty: Medium, iconSprite: medium }
          - { difficulty: Hard, iconSprite: hard, iconColor: "#ff0000" }
      children:
        - { name: Icon, RectTransform: {}, UiImage: {} }
    - name: Popup
      active: false
      RectTransform: {}
      Canvas: {}
      DifficultyScreenView:
        difficultyView: /Screen/Popup/Picture
        difficultySprites: [easy, medium, hard]
        difficultyColors: [[0, 1, 0, 1], [1, 1, 0, 1], [1, 0, 0, 1]]
        graphicsToDye: [/Screen/Popup/Badge]
        difficultySlider: /Screen/Popup/Slider
        closeButtons: [/Screen/Popup/Close]
        saveButton: /Screen/Popup/Save
      children:
        - { name: Picture, RectTransform: {}, UiImage: {} }
        - { name: Badge, RectTransform: {}, UiImage: {} }
        - { name: Slider, RectTransform: {}, Slider: { minValue: 0, maxValue: 2 } }
        - { name: Close, RectTransform: {}, Button: {}, StateButton: { lockOnSelect: false } }
        - { name: Save, RectTransform: {}, Button: {}, StateButton: { lockOnSelect: false } }
)";

class DifficultyScreenTest : public GameFixture {
protected:
    DifficultyScreenController& Load() {
        // The document names both UI components and the game's own, so both sets have to be
        // registered before it is loaded.
        engine::TypeRegistry registry;
        engine::RegisterUiTypes(registry);
        RegisterGameFrameworkTypes(registry);
        engine::SceneDocumentOptions options;
        options.registry = &registry;
        auto& scene = engine::SceneManager::Current().LoadScene("Patterns");
        auto roots = engine::LoadSceneDocument(scene, engine::ObjectDocument::ParseYaml(Screen, "screen.yaml"), nullptr,
                                               options);
        // The document's one root, Screen, carries the controller.
        auto& controller = roots.front()->RequireComponent<DifficultyScreenController>();
        // The listeners are added before a test calls Initialize, so a report made during it would
        // be recorded as well.
        controller.OnDifficultyChanged.Add([this](DifficultyType d) { changes.push_back(d); });
        // Openings and closings go into one list, true and false, so a test checks their order
        // along with their number.
        controller.OnShowScreen.Add([this] { shows.push_back(true); });
        controller.OnHideScreen.Add([this] { shows.push_back(false); });
        return controller;
    }
    // Looks below the popup's object, also while the popup is closed, which lets a test press a
    // button that is not on screen.
    static ui::tools::StateButton& Named(DifficultyScreenController& c, const char* name) {
        return c.View()->Owner().Find(name)->RequireComponent<ui::tools::StateButton>();
    }
    // Reads the name of the sprite on the icon, that is, what the player sees and not what the
    // controller holds.
    static std::string Icon(DifficultyScreenController& c) {
        return c.ButtonView()->Owner().Find("Icon")->RequireComponent<engine::UiImage>().picture;
    }
    std::vector<DifficultyType> changes;
    std::vector<bool> shows;
    const std::vector<DifficultyType> all{DifficultyType::Easy, DifficultyType::Medium, DifficultyType::Hard};
};

TEST_F(DifficultyScreenTest, OneDifficultyOrNoneNeverShowsTheButton) {
    auto& controller = Load();
    for (auto offered : {std::vector<DifficultyType>{}, std::vector<DifficultyType>{DifficultyType::Easy}}) {
        controller.Initialize(DifficultyType::Easy, offered, {});
        EXPECT_FALSE(controller.ButtonView()->Owner().ActiveSelf());
        // Raised by hand, because a hidden button gets no clicks: the controller itself has to
        // refuse to open the popup.
        controller.ButtonView()->OnClicked.Raise();
        EXPECT_FALSE(controller.IsScreenShown()) << "a hidden button opens nothing";
    }
}

TEST_F(DifficultyScreenTest, SavingADifferentDifficultyReportsItAndTheButtonShowsIt) {
    auto& controller = Load();
    controller.Initialize(DifficultyType::Medium, all, {});
    EXPECT_EQ(Icon(controller), "medium");
    controller.ButtonView()->OnClicked.Raise();
    ASSERT_TRUE(controller.IsScreenShown());
    EXPECT_TRUE(controller.View()->Owner().ActiveSelf());
    // Medium is the second of the three difficulties, so the slider opens at 1.
    EXPECT_EQ(controller.View()->DifficultySlider()->Value(), 1);

    // Halves of the slider go to the even neighbour: 0.5 is Easy, 1.5 is Hard.
    controller.View()->DifficultySlider()->SetValue(0.5f);
    EXPECT_EQ(controller.View()->CurrentDifficulty(), DifficultyType::Easy);
    controller.View()->DifficultySlider()->SetValue(1.5f);
    // Rounding halves up would give Medium for 0.5, and cutting off the fraction would give Medium
    // for 1.5, so the two values together pin the rule down.
    EXPECT_EQ(controller.View()->CurrentDifficulty(), DifficultyType::Hard);
    auto& badge = controller.View()->Owner().Find("Badge")->RequireComponent<engine::UiImage>();
    // Badge is listed in graphicsToDye, so it takes the colour at place 2, red.
    EXPECT_EQ(badge.color, glm::vec4(1, 0, 0, 1));

    Named(controller, "Save").Button().Clicked.Raise();
    // The slider passed through Easy on its way, yet only the saved value is reported, and once.
    EXPECT_EQ(changes, std::vector<DifficultyType>{DifficultyType::Hard});
    EXPECT_FALSE(controller.IsScreenShown());
    EXPECT_FALSE(controller.View()->Owner().ActiveSelf());
    EXPECT_EQ(Icon(controller), "hard") << "the controller sets the button without its pulse";
    EXPECT_EQ(shows, (std::vector<bool>{true, false}));

    // Saving the current difficulty only closes.
    controller.ShowScreen();
    // The popup opens at Hard, saved just before, so there is no difference to report and the
    // count stays at 1.
    Named(controller, "Save").Button().Clicked.Raise();
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_FALSE(controller.IsScreenShown());
}

TEST_F(DifficultyScreenTest, ClosingWithoutSavingKeepsTheDifficultyForTheNextOpening) {
    auto& controller = Load();
    controller.Initialize(DifficultyType::Easy, all, {});
    controller.ShowScreen();
    // Moved to Hard but not saved, so everything after this has to behave as if Easy still stood.
    controller.View()->DifficultySlider()->SetValue(2);
    Named(controller, "Close").Button().Clicked.Raise();
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(controller.IsScreenShown());
    // A closed popup's buttons report nothing.
    Named(controller, "Save").Button().Clicked.Raise();
    // The slider was left at Hard, so a Save that still listened would have reported a change
    // here.
    EXPECT_TRUE(changes.empty());
    controller.ShowScreen();
    // Opening sets the slider from the difficulty in force and not from where it was left.
    EXPECT_EQ(controller.View()->CurrentDifficulty(), DifficultyType::Easy);
    EXPECT_EQ(controller.View()->DifficultySlider()->Value(), 0);
}

TEST_F(DifficultyScreenTest, AnAnimatedChangePulsesTheIconAndHidingShrinksTheButtonAway) {
    auto& controller = Load();
    controller.Initialize(DifficultyType::Easy, all, {});
    auto* button = controller.ButtonView();
    auto& icon = button->Owner().Find("Icon")->GetTransform();
    // Called on the view directly, because the controller changes the button without the
    // animation.
    button->SetDifficultyView(DifficultyType::Hard, true);
    Frames(1);  // a tenth of a second: growing, still the old picture
    EXPECT_GT(icon.LocalScale().x, 1.0f);
    EXPECT_EQ(Icon(controller), "easy");
    // Five frames in all make half a second, past the 0.4 of animationDuration, so the picture has
    // changed and the scale is back at 1.
    Frames(4);
    EXPECT_EQ(Icon(controller), "hard");
    EXPECT_FLOAT_EQ(icon.LocalScale().x, 1.0f);

    button->HideButton(0.2f);
    // Locked as soon as the shrinking starts, so a click during it cannot open the popup.
    EXPECT_FALSE(button->Button()->Interactable());
    Frames(3);
    EXPECT_FALSE(button->Owner().ActiveSelf());
    // Once the button is inactive, its scale and its lock are put back; otherwise the next showing
    // would bring up a shrunken button that takes no clicks.
    EXPECT_EQ(button->GetTransform().LocalScale(), glm::vec3(1));
    EXPECT_TRUE(button->Button()->Interactable());
}

}  // namespace
}  // namespace games::testing
