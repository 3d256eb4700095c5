// The age and language pickers played by taps on a drawn canvas, and the read-out's placeholder.
#include "engine/scene/transform.hpp"
#include "ui/core/testing/tap_fixture.hpp"
#include "ui/inputs/selection_views.hpp"

namespace ui::inputs {
namespace {

using services::localization::Language;

// The helpers build a canvas whose pills can be hit by pixel position. SetUp stores root before
// anything else, since Layer puts its containers under it.
class SelectionViewsTest : public ui::testing::TapTest {
protected:
    void SetUp() override {
        TapTest::SetUp();
        root = &CanvasRoot("Canvas");
        // The background covers the whole canvas, so it is taken out of raycasts and cannot catch
        // taps meant for the pills.
        engine::testing::AddShape(Layer("Background"), ui::testing::Hex(0xFFF4D6)).raycastTarget = false;
    }
    // The setup runs before the component is attached and awakened, because the pickers look at
    // their handles during creation. The reference is taken before the move, after which component
    // no longer holds the object.
    template <class T, class Setup>
    T& Authored(engine::SceneObject& object, Setup setup) {
        auto component = engine::New<T>();
        T& result = *component;
        setup(result);
        object.AttachComponent(std::move(component), false);
        result.Awaken();
        return result;
    }
    // A pill that is a state button of type T, at a place from the top left of the screen.
    template <class T, class Setup>
    T& Choice(engine::SceneObject& parent, const std::string& text, glm::vec2 pixels, Setup setup) {
        // The pill is anchored to the top left corner, where y grows upwards, so the pixel row is
        // negated. A pill given {100, 140} is anchored at {100, -140} and is hit by TapAt({100,
        // 140}).
        auto& button = PillButton(parent, text, ui::testing::Hex(0x9B7BFF), ui::testing::Hex(0x7557DB), {0, 1},
                                  {pixels.x, -pixels.y}, {140, 40});
        auto* label = button.Owner().GetComponentInChildren<engine::UiText>();
        return Authored<T>(button.Owner(), [&](T& c) { setup(c, label); });
    }
    // Both labels sit under the same object as the view, 150 left of and 40 below the top right
    // corner, clear of the pills on the left. The view decides which of the two is shown.
    StringSelectionView& ReadOut(engine::SceneObject& parent) {
        auto& object = Create("ReadOut", &parent);
        engine::testing::PlaceRect(object, {1, 1}, {1, 1}, {-150, -40}, {240, 40});
        auto& text = Label(object, "", 24, ui::testing::Hex(0x2E2A5A));
        auto& placeholder = Label(object, "Choose", 24, ui::testing::Hex(0x9999AA));
        return Authored<StringSelectionView>(object, [&](auto& c) {
            c.text = &text;
            c.placeHolderText = &placeholder;
        });
    }

    // A container over the whole screen.
    engine::SceneObject& Layer(const std::string& name) {
        // Anchors in opposite corners with no offset or extra size stretch the layer over the
        // canvas. A pill inside it therefore lands on the same pixels as one placed directly under
        // root.
        auto& object = Create(name, root);
        engine::testing::PlaceRect(object, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        return object;
    }

    engine::SceneObject* root = nullptr;
};

TEST_F(SelectionViewsTest, TheAgeListOpensAndClosesByItsSelectorAndAChoiceIsShownAndReportedOnce) {
    // The selector must take tap after tap to open and close the list, so it is not locked when it
    // turns on.
    auto& selector =
        Choice<tools::StateButton>(*root, "Age", {100, 40}, [](auto& c, auto*) { c.lockOnSelect = false; });
    auto& arrow = Create("Arrow", &selector.Owner());
    auto& readOut = ReadOut(*root);
    auto& list = Layer("Ages");
    auto& holder = Create("Holder", root);
    holder.SetActive(false);
    std::vector<AgeButton*> buttons;
    // The rows are 40 + 50 * age: 90, 140 and 190 for the ages 1, 2 and 3. The selector at row 40
    // stays clear of them.
    for (int age = 1; age <= 3; ++age)
        buttons.push_back(&Choice<AgeButton>(list, std::to_string(age) + (age == 1 ? " year" : " years"),
                                             {100, 40 + 50.0f * float(age)}, [&](AgeButton& c, engine::UiText* label) {
                                                 c.age = age;
                                                 c.ageText = label;
                                             }));
    // This has to happen before the picker is created, because the buttons are gathered then.
    buttons[2]->Owner().SetActive(false);  // not collected
    // The shade of the pill is an object of its own beside the button, so it is switched off
    // separately.
    scenes->ActiveScene().Find("Canvas/Ages/3 yearsShade")->SetActive(false);
    // The list is closed before the picker exists, yet two buttons are found below. A button
    // counts by its own active flag, not by whether its container is shown.
    list.SetActive(false);
    auto& picker = Authored<AgeSelectionView>(Layer("Picker"), [&](AgeSelectionView& c) {
        c.selectAgeButton = &selector;
        c.selectionText = &readOut;
        c.agesContainer = &list;
        c.arrow = &arrow;
        c.placeHolder = &holder;
        // Zero seconds leaves no transition to wait for between a tap and the checks.
        c.buttonsStateChangingSpeed = 0;
    });
    EXPECT_EQ(picker.AgeButtons().size(), 2u);
    std::vector<int> changes;
    std::vector<bool> opened;
    picker.OnAgeChanged.Add([&](int age) { changes.push_back(age); });
    picker.OnAgeDropdownClicked.Add([&](bool open) { opened.push_back(open); });

    glm::quat rest = arrow.GetTransform().LocalRotation();
    TapAt({100, 40});
    EXPECT_TRUE(list.ActiveSelf());
    EXPECT_TRUE(holder.ActiveSelf());
    // The dot product of two unit quaternions is the cosine of half the angle between them. An
    // arrow that has not moved gives 1, so the left side is 0; a half turn gives 0, so the left
    // side is 1.
    EXPECT_GT(std::abs(glm::dot(rest, arrow.GetTransform().LocalRotation()) - 1), 0.5f);  // turned over
    TapAt({100, 40});
    EXPECT_FALSE(list.ActiveSelf());
    // Two half turns may end at the negated quaternion, which is the same rotation, hence the
    // absolute value.
    EXPECT_NEAR(std::abs(glm::dot(rest, arrow.GetTransform().LocalRotation())), 1, 1e-5f);
    EXPECT_EQ(opened, (std::vector<bool>{true, false}));

    picker.SetAge(0);  // no button carries 0
    EXPECT_TRUE(readOut.ShowsPlaceholder());
    // SetAge stays silent even though the read-out was updated.
    EXPECT_TRUE(changes.empty());

    TapAt({100, 40});
    TapAt({100, 140});  // "2 years"
    EXPECT_FALSE(list.ActiveSelf());
    EXPECT_FALSE(holder.ActiveSelf());
    EXPECT_EQ(changes, (std::vector<int>{2}));
    EXPECT_FALSE(readOut.ShowsPlaceholder());
    EXPECT_EQ(readOut.text->Text(), "2 years");
    EXPECT_FALSE(buttons[1]->Button().Interactable());  // on: locked
    EXPECT_TRUE(buttons[0]->Button().Interactable());

    TapAt({100, 40});
    // The chosen button is locked while it is on, so a tap would not get through. Unlocking it by
    // hand lets the same age be chosen twice, which must close the list without a second event.
    buttons[1]->Button().SetInteractable(true);
    Shot("age_picker_open");
    TapAt({100, 140});  // the same age again: closes, no event
    EXPECT_FALSE(list.ActiveSelf());
    EXPECT_EQ(changes, (std::vector<int>{2}));

    Shot("age_picker");
    picker.Owner().Destroy();
    Step();
    // The list is closed and cannot be tapped, so the click is raised directly. The button
    // outlives the picker, and a subscription left behind would call into a destroyed component.
    buttons[0]->Button().Clicked.Raise();  // the picker is gone: nothing happens
    EXPECT_EQ(changes, (std::vector<int>{2}));
}

TEST_F(SelectionViewsTest, TheFirstLanguageAppliedIsSilentAndAProgrammaticChoiceLeavesTheArrowAtRest) {
    auto& selector =
        Choice<tools::StateButton>(*root, "Language", {100, 40}, [](auto& c, auto*) { c.lockOnSelect = false; });
    auto& arrow = Create("Arrow", &selector.Owner());
    auto& readOut = ReadOut(*root);
    auto& list = Layer("Languages");
    const std::pair<Language, const char*> languages[] = {{Language::English, "English"},
                                                          {Language::Arabic, "العربية"}};
    // English is at row 90 and Arabic at row 140.
    for (size_t i = 0; i < 2; ++i)
        Choice<LanguageButton>(list, languages[i].second, {100, 90 + 50.0f * float(i)},
                               [&](LanguageButton& c, engine::UiText* label) {
                                   c.language = languages[i].first;
                                   c.languageText = label;
                               });
    list.SetActive(false);
    auto& picker = Authored<LanguageSelectionView>(Layer("Picker"), [&](LanguageSelectionView& c) {
        c.selectLanguagesButton = &selector;
        c.selectionText = &readOut;
        c.arrow = &arrow;
        c.languagesContainer = &list;
    });
    std::vector<Language> changes;
    picker.OnLanguageChanged.Add([&](Language language) { changes.push_back(language); });
    glm::quat rest = arrow.GetTransform().LocalRotation();

    // The picker starts at Language::None, and leaving that value for the first language raises no
    // event.
    picker.SetLanguage(Language::English);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(readOut.text->Text(), "English");
    // A choice turns the arrow as if an open list were closing. The list was not open here, so a
    // second turn has to bring the arrow back.
    EXPECT_NEAR(std::abs(glm::dot(rest, arrow.GetTransform().LocalRotation())), 1, 1e-5f);

    TapAt({100, 40});
    EXPECT_TRUE(list.ActiveSelf());
    TapAt({100, 140});
    EXPECT_FALSE(list.ActiveSelf());
    // Going from English to Arabic is a real change and is reported; the earlier step to English
    // is still missing from the list.
    EXPECT_EQ(changes, (std::vector<Language>{Language::Arabic}));
    EXPECT_EQ(readOut.text->Text(), "العربية");  // in reading order
    EXPECT_NEAR(std::abs(glm::dot(rest, arrow.GetTransform().LocalRotation())), 1, 1e-5f);

    picker.SetLanguage(Language::Korean);  // no button: the placeholder
    EXPECT_TRUE(readOut.ShowsPlaceholder());
    // The change is reported even though no button can supply a text for it.
    EXPECT_EQ(changes.back(), Language::Korean);
}

TEST_F(SelectionViewsTest, TheReadOutShowsItsPlaceholderForAnEmptyOrMissingText) {
    auto& readOut = ReadOut(*root);
    readOut.SetText("Mia", "Andika", ui::testing::Hex(0x35C7B8));
    EXPECT_FALSE(readOut.ShowsPlaceholder());
    EXPECT_EQ(readOut.text->Settings().color, ui::testing::Hex(0x35C7B8));
    readOut.SetText("", "Andika", ui::testing::Hex(0x35C7B8));
    EXPECT_TRUE(readOut.ShowsPlaceholder());
    // The empty text is not just blank: its object is switched off.
    EXPECT_FALSE(readOut.text->Owner().ActiveSelf());
    // A null pointer converts to the UiText pointer directly but to a string only through a
    // constructor, so the pointer overload is chosen.
    readOut.SetText(nullptr);
    EXPECT_TRUE(readOut.ShowsPlaceholder());
    readOut.SetText("x");
    EXPECT_FALSE(readOut.ShowsPlaceholder());
}

}  // namespace
}  // namespace ui::inputs
