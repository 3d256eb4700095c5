/*
 * Checks how slider positions become onboarding answers, ratings and page progress, and how stored
 * answers move the knob back. The fixture makes one engine slider on one page object, and the
 * views of a test are attached around it, so moving that slider directly plays the part of a drag.
 * Views get their fields in the callback given to Attach, or by plain assignment for the progress
 * bars, before they are used. Because the slider is shared, a view that is still animating has to
 * be disposed before another one takes it over.
 */
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_image.hpp"
#include "screens/onboarding/slider_page_views.hpp"
#include "screens/onboarding/tests/view_fixture.hpp"

namespace screens::onboarding {
namespace {

class SliderViewsTest : public testing::ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        scenes->CreateScene("page");
        page = &Create("Page");
        page->AddComponent<engine::Canvas>();
        slider = &Child(*page, "Slider").AddComponent<engine::Slider>();
    }
    // Builds the key through the JSON reader. The choice is put into the text unescaped, so it
    // must not contain quotes or backslashes.
    static core::onboarding::OnboardingChoiceKey Key(const std::string& choice) {
        return engine::ReadJson<core::onboarding::OnboardingChoiceKey>(R"({"choice":")" + choice + "\"}");
    }
    // Entries keep the order given, which matters because the earlier of two equally near entries
    // wins. All choice sliders made in a test drive the same engine slider.
    ChoiceSliderView& MakeChoiceSlider(std::vector<std::pair<std::string, float>> entries) {
        return Attach<ChoiceSliderView>(Child(*page, "Choices"), [&](ChoiceSliderView& view) {
            view.slider = slider;
            for (auto& [key, value] : entries) view.choiceToValueMap.push_back({Key(key), value});
        });
    }
    engine::SceneObject* page = nullptr;
    engine::Slider* slider = nullptr;
};

TEST_F(SliderViewsTest, TheNearestEntryAnswersAndTheEarlierOneWinsATie) {
    auto& choices = MakeChoiceSlider({{"none", 0}, {"some", 0.5f}, {"lots", 1}});
    struct Case {
        float value;
        std::string choice;
    };
    // 0.25 lies exactly between 0 and 0.5, so the earlier entry, none, wins. 0.3 is 0.3 away from
    // none but 0.2 from some, and 0.9 is only 0.1 away from lots.
    for (auto [value, choice] : std::vector<Case>{{0.25f, "none"}, {0.3f, "some"}, {0.9f, "lots"}}) {
        choices.SetValue(value, false);
        EXPECT_EQ(choices.GetChoice(), choice) << value;
    }
    auto& empty = MakeChoiceSlider({});
    // The inner catch checks the message and rethrows, so that the outer expectation can still
    // check the type.
    EXPECT_THROW(
        {
            try {
                (void)empty.GetChoice();
            } catch (const std::logic_error& error) {
                EXPECT_STREQ(error.what(), "ChoiceSliderView: map is empty or invalid.");
                throw;
            }
        },
        std::logic_error);
}

TEST_F(SliderViewsTest, DraggingRaisesEveryValueButTheAnswerOnlyWhenItChanges) {
    auto& choices = MakeChoiceSlider({{"none", 0}, {"some", 0.5f}, {"lots", 1}});
    std::vector<std::string> answers;
    int values = 0;
    choices.ChoiceChanged.Add([&](const std::string& choice) { answers.push_back(choice); });
    choices.ValueChanged.Add([&](float) { ++values; });
    // The first three values are nearest to 0 and keep the answer none, so they raise no change.
    // 0.4 and 0.6 both give some, which is raised once, and 0.8 is 0.2 from lots against 0.3 from
    // some.
    for (float value : {0.05f, 0.1f, 0.2f, 0.4f, 0.6f, 0.8f}) slider->SetValue(value);
    EXPECT_EQ(values, 6);
    EXPECT_EQ(answers, (std::vector<std::string>{"some", "lots"}));
    EXPECT_TRUE(choices.SetChoice("none", false));
    EXPECT_EQ(answers.size(), 2u) << "a silent move raises nothing";
    // False reports a key that is not in the map; the empty key is refused in the same way.
    EXPECT_FALSE(choices.SetChoice("unknown", true));
    EXPECT_FALSE(choices.SetChoice("", true));
}

TEST_F(SliderViewsTest, ASliderAnswerPageShowsTheStoredAnswerAndPassesTheKnobOn) {
    auto& choices = MakeChoiceSlider({{"little", 0}, {"a_lot", 1}});
    auto& littleText = Child(*page, "Little").AddComponent<engine::UiText>();
    auto& lotText = Child(*page, "Lot").AddComponent<engine::UiText>();
    auto& view = Attach<SingleChoiceWithSliderPageView>(*page, [&](SingleChoiceWithSliderPageView& v) {
        v.choiceSlider = &choices;
        v.choiceMap = {{Key("little"), &littleText}, {Key("a_lot"), &lotText}};
    });
    std::vector<std::string> selected;
    view.Selected.Add([&](const std::string& key) { selected.push_back(key); });
    // The stored answer is set before the page is shown. By the end of Show the knob stands at 1
    // and Selected has been raised once, not once for each call.
    view.SetChoice("a_lot");
    view.Show();
    EXPECT_EQ(slider->Value(), 1);
    EXPECT_EQ(selected, (std::vector<std::string>{"a_lot"}));
    EXPECT_TRUE(lotText.Owner().ActiveSelf());
    EXPECT_FALSE(littleText.Owner().ActiveSelf());
    // 0.2 is nearer to little at 0 than to a_lot at 1.
    slider->SetValue(0.2f);
    EXPECT_EQ(selected.back(), "little");
    EXPECT_EQ(view.GetSelectedVariant(), "little");
    // Checked after the answer has been read: the knob was left at 0.2 and now stands on the
    // entry's own value.
    EXPECT_EQ(slider->Value(), 0) << "saving snaps the knob to the answer";
}

TEST_F(SliderViewsTest, ARatingColoursItsColumnsAndGivesValueAndOption) {
    slider->SetRange(1, 5);
    slider->SetWholeNumbers(true);
    std::vector<engine::UiImage*> columns;
    for (int i = 0; i < 5; ++i) columns.push_back(&Child(*page, "Column").AddComponent<engine::UiImage>());
    auto& view = Attach<MultipleChoiceWithSliderPageView>(*page, [&](MultipleChoiceWithSliderPageView& v) {
        v.slider = slider;
        v.choicesLocalizationKeys = {"one", "two", "three", "four", "five"};
        for (auto* column : columns) v.columns.emplace_back(column);
    });
    // A rating of 3 colours the columns at indexes 0 to 2, so index 3 is the first one in the
    // disabled colour.
    slider->SetValue(3);
    int active = 0;
    for (auto* column : columns) active += column->color == view.activeColumnColor ? 1 : 0;
    EXPECT_EQ(active, 3);
    EXPECT_EQ(columns[3]->color, view.disabledColumnColor);
    // The first entry is the rating as text. The second is the option at index rating minus one,
    // here index 2, because the range starts at 1.
    EXPECT_EQ(view.GetSelectedVariants(), (std::vector<std::string>{"3", "three"}));
}

TEST_F(SliderViewsTest, TheProgressBarGlidesFromThePreviousPageAndRestartsWhenSetAgain) {
    AnimatedPageSliderView animated;
    animated.slider = slider;
    animated.moveDuration = 0.5f;
    PageProgressData progress(3, 6);
    progress.PreviousProgress = 2;
    animated.Initialize(progress);
    EXPECT_EQ(slider->Value(), 2);
    EXPECT_EQ(slider->MaxValue(), 6);
    // Half of the 0.5 second glide from 2 to 3 has passed when the bar is set again.
    RunFor(0.25f);
    progress.PreviousProgress = 3;
    progress.CurrentProgress = 4;
    animated.Initialize(progress);
    // The restart jumps to the new previous page at once. A first glide still running would go on
    // pulling the bar towards 3, so reaching 4 shows that it was replaced.
    EXPECT_EQ(slider->Value(), 3);
    RunFor(0.6f);
    EXPECT_EQ(slider->Value(), 4);
    animated.Dispose();

    PageSliderView plain;
    plain.slider = slider;
    // The plain bar shows the current page straight away; no frames are run before the check.
    plain.Initialize(PageProgressData(2, 5));
    EXPECT_EQ(slider->Value(), 2);
}

}  // namespace
}  // namespace screens::onboarding
