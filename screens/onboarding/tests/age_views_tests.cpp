/*
 * Checks the views around a child's age and the character choice: a grid that holds one age, a
 * page whose picture, text and object depend on the age, and a scroll of characters in random
 * order. Input arrives in two ways, by raising clicks on buttons and by calling setters such as
 * SetAge and SetSelected, and the tests tell apart which of these raise events. For the random
 * order they compare the view's list with the scene's children instead of expecting a fixed
 * sequence. The objects hang under a canvas page made afresh in SetUp.
 */
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "screens/onboarding/age_page_views.hpp"
#include "screens/onboarding/tests/view_fixture.hpp"
#include "screens/onboarding/tibo_view.hpp"
#include "ui/buttons/ui_button.hpp"
#include "ui/tools/snapped_scroll_view.hpp"
#include "ui/tools/state_button.hpp"

#include <set>

namespace screens::onboarding {
namespace {

class AgeViewsTest : public testing::ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        scenes->CreateScene("page");
        page = &Create("Page");
        page->AddComponent<engine::Canvas>();
    }
    engine::SceneObject* page = nullptr;
};

TEST_F(AgeViewsTest, TheAgeGridKeepsAtMostOneAgeAndATapOnTheChosenOneClearsIt) {
    std::vector<ui::buttons::UIButton*> buttons;
    ui::tools::StateButton* stateOnly = nullptr;
    auto& view = Attach<AgeGridButtonsPageView>(*page, [&](AgeGridButtonsPageView& v) {
        // Ages 2 to 6 get a UIButton, so buttons[i] stands for age i + 2. Age 7 gets just a state
        // button, which covers the other kind of entry the grid accepts.
        for (int age = 2; age <= 7; ++age) {
            auto& object = Child(*page, std::to_string(age));
            AgeButton button;
            button.Age = age;
            if (age == 7) {
                object.AddComponent<engine::Button>();
                stateOnly = &Attach<ui::tools::StateButton>(object);
                button.button = stateOnly;
            } else {
                buttons.push_back(&Attach<ui::buttons::UIButton>(object));
                button.uiButton = buttons.back();
            }
            v.ageButtons.push_back(std::move(button));
        }
    });
    std::vector<int> ages;
    view.AgeChanged.Add([&](int age) { ages.push_back(age); });
    // Walks every entry and not just up to the first hit, so two ages selected at once would show
    // as a longer list.
    auto selected = [&] {
        std::vector<int> on;
        for (auto& button : view.ageButtons)
            if (button.IsSelected()) on.push_back(button.Age);
        return on;
    };
    // The four taps trace as follows: 4 is chosen, tapping it again clears it and reports -1, then
    // 5 is chosen, and 3 replaces it. A replacement reports the new age alone, with no -1 in
    // between.
    buttons[2]->Clicked.Raise();  // 4
    EXPECT_EQ(selected(), std::vector<int>{4});
    buttons[2]->Clicked.Raise();
    EXPECT_TRUE(selected().empty());
    buttons[3]->Clicked.Raise();  // 5
    buttons[1]->Clicked.Raise();  // 3
    EXPECT_EQ(selected(), std::vector<int>{3});
    EXPECT_TRUE(buttons[1]->IsSelected());
    EXPECT_EQ(ages, (std::vector<int>{4, -1, 5, 3}));

    // No button carries 9, so the call clears the 3 chosen before instead of keeping it.
    view.SetAge(9);
    EXPECT_TRUE(selected().empty());
    view.SetAge(6);
    EXPECT_EQ(selected(), std::vector<int>{6});
    EXPECT_EQ(ages.size(), 4u) << "setting the age raises nothing";

    // The lock reaches the entries with a UIButton, here age 2. The state-only entry still answers
    // its tap and reports 7.
    view.SetActiveInteractableChoiceButtons(false);
    EXPECT_FALSE(buttons[0]->IsInteractable());
    stateOnly->Button().Clicked.Raise();
    EXPECT_EQ(ages.back(), 7) << "a button with only a state button keeps reacting";
}

TEST_F(AgeViewsTest, AnAgeWithoutARecordKeepsThePageButStillSwitchesTheChanger) {
    auto& image = Child(*page, "Child").AddComponent<engine::UiImage>();
    image.picture = "neutral";
    auto& players = Label(Child(*page, "Players"));
    std::vector<engine::SceneObject*> objects;
    for (int age : {3, 4}) objects.push_back(&Child(*page, "Only" + std::to_string(age)));
    // The changer knows ages 3 and 4, while the page's own records below know just 3. Age 4
    // therefore shows that the two lookups do not depend on each other.
    auto& changer =
        Attach<GameObjectChanger>(*page, [&](GameObjectChanger& c) { c.data = {{3, objects[0]}, {4, objects[1]}}; });
    auto& view = Attach<AgeSpecificPageView>(*page, [&](AgeSpecificPageView& v) {
        v.ageSpecificData = {{3, "three", "players_3", "learning_3"}};
        v.childImage = &image;
        v.playersNumbersLocalizationSetter = &players;
        v.gameObjectChanger = &changer;
    });
    view.SetAge(3);
    EXPECT_EQ(image.picture, "three");
    // No text was registered for this key, and the label then shows the key itself in brackets.
    EXPECT_EQ(Shown(players), "[players_3]");
    EXPECT_TRUE(objects[0]->ActiveSelf());
    EXPECT_FALSE(objects[1]->ActiveSelf());
    // With no record for 4, picture and label keep what age 3 gave them. The changer has an entry,
    // so the two objects swap.
    view.SetAge(4);
    EXPECT_EQ(image.picture, "three");
    EXPECT_EQ(Shown(players), "[players_3]");
    EXPECT_TRUE(objects[1]->ActiveSelf());
    EXPECT_FALSE(objects[0]->ActiveSelf());
    // This is the value the age grid reports for a cleared choice, so an age page may well receive
    // it. The object for 4 stays visible.
    view.SetAge(-1);
    EXPECT_TRUE(objects[1]->ActiveSelf()) << "a value without an object changes nothing";
}

TEST_F(AgeViewsTest, TheCharactersAreTheActiveItemsInARandomOrderAndEverySnapReachesTheController) {
    auto& viewport = Child(*page, "Viewport");
    viewport.AddComponent<engine::RectTransform>();
    auto& content = Child(viewport, "Content");
    content.AddComponent<engine::RectTransform>();
    std::vector<choice::CharacterType> types{choice::CharacterType::Sparky, choice::CharacterType::Luna,
                                             choice::CharacterType::Jack, choice::CharacterType::Tofu,
                                             choice::CharacterType::Tibo};
    for (size_t i = 0; i < types.size(); ++i) {
        // The object's name is the character's enum name, which lets the test below match scene
        // children with list entries.
        auto& item = Child(content, engine::EnumName(types[i]));
        // Items stand 300 apart, so the five lie at 0, 300, 600, 900 and 1200 before the shuffle.
        item.AddComponent<engine::RectTransform>().SetAnchoredPosition({300.0f * static_cast<float>(i), 0});
        Attach<CharacterSelectionItem>(item, [&](CharacterSelectionItem& c) {
            c.CharacterType = types[i];
            c.NameLocalizationKey = "name_" + engine::EnumName(types[i]);
        });
        // Switched off before the selection is initialised, so the list must come out with four
        // characters and not five.
        if (types[i] == choice::CharacterType::Jack) item.SetActive(false);
    }
    viewport.AddComponent<engine::ScrollRect>().content = content.GetComponent<engine::RectTransform>();
    auto& scroll = viewport.AddComponent<ui::tools::SnappedScrollView>();
    auto& name = Label(Child(*page, "Name"));
    auto& view = Attach<ChooseCharacterPageView>(*page, [&](ChooseCharacterPageView& v) {
        v.snappedScrollView = &scroll;
        v.charactesContainer = &content;
        v.characteNameLocalizationSetter = &name;
    });
    view.InitializeCharacterSelection();
    view.ShuffleCharacters();
    // Read after the shuffle, so these indexes follow the new order. A list taken earlier might
    // not match the scroll any more.
    auto characters = view.Characters();
    // An assertion that stops the test, because the lines below index up to the fourth character
    // and would read past a shorter list.
    ASSERT_EQ(characters.size(), 4u);
    std::set<choice::CharacterType> listed;
    for (auto& character : characters) listed.insert(character.CharacterType);
    EXPECT_FALSE(listed.contains(choice::CharacterType::Jack));
    std::vector<std::string> order;
    for (auto& child : content.Children())
        if (child->ActiveSelf()) order.push_back(child->Name());
    // The order is random, so the check is that the list and the active children agree at each
    // position. If they differed, an index from the scroll would name the wrong character.
    for (size_t i = 0; i < characters.size(); ++i) EXPECT_EQ(order[i], engine::EnumName(characters[i].CharacterType));

    std::vector<int> scrolled;
    view.ScrollChanged.Add([&](int index, CharacterSelection) { scrolled.push_back(index); });
    // Passing false moves the scroll to the third item but raises no ScrollChanged.
    view.SetSelected(2, false);
    EXPECT_TRUE(scrolled.empty());
    EXPECT_EQ(scroll.ActiveViewIndex(), 2);
    // Index 9 lies beyond the four characters and ends at 3, the last one. Listeners get the
    // clamped index and not the requested one.
    view.SetSelected(9, true);
    EXPECT_EQ(scrolled, std::vector<int>{3}) << "the scroll clamps the index";
    view.UpdateTexts(characters[3].NameLocalizationKey, "", "");
    EXPECT_EQ(Shown(name), "[" + characters[3].NameLocalizationKey + "]");
}

}  // namespace
}  // namespace screens::onboarding
