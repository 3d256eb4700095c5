/*
 * Checks the learning plan pages: the graph that draws itself over time, the numbered days and the
 * child's label, the facts with ticks and crosses, the list of focuses and the chosen minutes with
 * their burst. A test builds the objects a view refers to under one page, hands them over in the
 * Attach callback and then reads the same objects back. The animated pages depend on the running
 * total of the RunFor calls, so a changed step moves the later checks too. The other views are
 * read straight after the call, since they change at once.
 */
#include "core/formatting/format_parameters_provider.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_types.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "screens/onboarding/learning_plan_page_views.hpp"
#include "screens/onboarding/tests/view_fixture.hpp"
#include "ui/tools/large_text_view.hpp"

#include <stdexcept>

namespace screens::onboarding {
namespace {

using choice::LearningExpectation;

// Gives the label its values by index. The table is made with 300 places so that both indices
// written below exist. The strings are public, so a test can change the age between two showings.
class NameAndAge final : public core::formatting::IFormatParametersProvider {
public:
    std::string name, age;
    core::formatting::FormatParameters GetParameters() override {
        core::formatting::FormatParameters parameters(300);
        parameters[204] = name;
        parameters[202] = age;
        return parameters;
    }
};

class LearningPlanViewsTest : public testing::ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        scenes->CreateScene("page");
        page = &Create("Page");
        page->AddComponent<engine::Canvas>();
    }
    engine::UiText& Text(const std::string& name, const std::string& text) {
        return PlainText(Child(*page, name), text);
    }
    engine::SceneObject* page = nullptr;
};

TEST_F(LearningPlanViewsTest, TheGraphDrawsItselfOnScheduleAndHidingResetsAllButItsFirstPart) {
    std::vector<engine::CanvasGroup*> parts;
    for (int i = 0; i < 3; ++i) {
        parts.push_back(&Child(*page, "Part" + std::to_string(i)).AddComponent<engine::CanvasGroup>());
        // Starts at zero so that a later alpha above it can only come from the view.
        parts.back()->alpha = 0;
    }
    auto& curve = Child(*page, "Curve").AddComponent<engine::UiImage>();
    curve.fillAmount = 0;
    auto& second = Child(*page, "Second");
    // 300 is the label's resting height. The view brings it in from below, so at the start of the
    // fade it must be clearly under that.
    second.GetTransform().SetPosition({0, 300, 0});
    auto& view = Attach<IndependentPlayTrackPageView>(*page, [&](IndependentPlayTrackPageView& v) {
        for (auto* part : parts) v.graphCanvasGroups.emplace_back(part);
        v.graphImage = &curve;
        v.secondGraphStateTextHolder = &second;
        v.thirdGraphStateTextHolder = &Child(*page, "Third");
        v.showAnimationDelay = 1;
    });
    view.Show();
    // With the 1 s delay the first part fades in until about 2 s. At 1.95 s it is nearly full, and
    // the curve, which follows it, has not moved.
    RunFor(1.95f);
    EXPECT_NEAR(parts[0]->alpha, 1, 0.05f);
    EXPECT_FLOAT_EQ(curve.fillAmount, 0) << "the curve waits for the first part";
    // At 2.95 s the curve is about halfway through its run from roughly 2 s to 4 s, hence the wide
    // bounds.
    RunFor(1.0f);
    EXPECT_GT(curve.fillAmount, 0.3f);
    EXPECT_LT(curve.fillAmount, 0.9f);
    // At 3.95 s the curve is not finished yet, so the second part must still be invisible.
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(parts[1]->alpha, 0);
    RunFor(0.1f);  // 4.05 s: the curve is full, the second part fades in and its label rises from below
    EXPECT_FLOAT_EQ(curve.fillAmount, 1);
    EXPECT_GT(parts[1]->alpha, 0);
    EXPECT_LT(second.GetTransform().Position().y, 250);
    EXPECT_FLOAT_EQ(parts[2]->alpha, 0);
    // At 5.05 s the second label has almost settled and the third part has begun to appear.
    RunFor(1.0f);
    EXPECT_NEAR(second.GetTransform().Position().y, 300, 20);
    EXPECT_GT(parts[2]->alpha, 0);

    view.Show();
    // Hidden at 3.1 s, in the middle of the curve. The 2 s after it run past the 4 s mark where
    // the second part would appear, so the zeros below show that Hide stops the run as well as
    // resetting it.
    RunFor(3.1f);
    view.Hide();
    RunFor(2);
    EXPECT_FLOAT_EQ(parts[1]->alpha, 0);
    EXPECT_FLOAT_EQ(parts[2]->alpha, 0);
    EXPECT_FLOAT_EQ(curve.fillAmount, 0);
    EXPECT_FLOAT_EQ(parts[0]->alpha, 1) << "the first part keeps its alpha";
}

TEST_F(LearningPlanViewsTest, ThePlanNumbersItsDaysOnceAndLabelsTheChildByNameAndKnownAge) {
    std::vector<engine::UiText*> days;
    // The placeholder is replaced by the day's position counted from one: the first entry becomes
    // "Day 1".
    for (int i = 0; i < 3; ++i) days.push_back(&Text("Day" + std::to_string(i), "Day {0}"));
    auto& plain = Text("Plain", "Rest");
    auto provider = std::make_shared<NameAndAge>();
    provider->name = "Mia";
    provider->age = "5";
    auto& label = Text("Label", "");
    auto& view = Attach<LearningPlanPageView>(*page, [&](LearningPlanPageView& v) {
        for (auto* day : days) v.dayTextes.emplace_back(day);
        v.dayTextes.emplace_back(&plain);
        v.labelText = &label;
    });
    view.Construct(provider, nullptr);
    // Shown twice on purpose: a second showing has to leave the numbers as they are. A text
    // without a placeholder, like Rest, is not touched.
    view.Show();
    view.Show();
    EXPECT_EQ(days[0]->Text(), "Day 1");
    EXPECT_EQ(days[2]->Text(), "Day 3");
    EXPECT_EQ(plain.Text(), "Rest");
    EXPECT_EQ(label.Text(), "Mia, 5");
    // A negative, empty or zero age counts as unknown, and the label then drops the comma along
    // with the age. The provider is asked again at each Show, so the new value takes effect
    // without another Construct.
    for (auto age : {"-1", "", "0"}) {
        provider->age = age;
        view.Show();
        EXPECT_EQ(label.Text(), "Mia") << age;
    }
}

TEST_F(LearningPlanViewsTest, TheFactsBlockShowsTheTextForTheAgeAndATickOrCrossPerAnswer) {
    // Makes a view with both marks as children; SetUserData then leaves one of the two active.
    auto tick = [this](const std::string& name) -> TickView& {
        auto& object = Child(*page, name);
        auto& yes = Child(object, "Tick");
        auto& no = Child(object, "Cross");
        return Attach<TickView>(object, [&](TickView& v) {
            v.greenTick = &yes;
            v.redCross = &no;
        });
    };
    auto& one = Child(*page, "One");
    auto& older = Child(*page, "Older");
    auto& adhd = tick("Adhd");
    auto& home = tick("Home");
    auto& block = Attach<LearningPlanUserDataView>(*page, [&](LearningPlanUserDataView& v) {
        v.userNameWithAge1 = &one;
        v.userNameWithAge2Plus = &older;
        v.adhdView = &adhd;
        v.homeschooledView = &home;
    });
    // The first text is for age 1 exactly. Age 0 gets the other one too, although its field is
    // named for two and up.
    for (auto [age, oneShown] : std::vector<std::pair<int, bool>>{{1, true}, {0, false}, {2, false}}) {
        block.SetUserData(age, true, false);
        EXPECT_EQ(one.ActiveSelf(), oneShown) << age;
        EXPECT_EQ(older.ActiveSelf(), !oneShown) << age;
    }
    EXPECT_TRUE(adhd.greenTick->ActiveSelf());
    EXPECT_FALSE(adhd.redCross->ActiveSelf());
    EXPECT_FALSE(home.greenTick->ActiveSelf());
    EXPECT_TRUE(home.redCross->ActiveSelf());
}

TEST_F(LearningPlanViewsTest, FocusesGetOneItemEachWithTheirHeaderAndAFocusWithoutAKeyIsRefused) {
    // The registry is shared by the whole process, so the types are added only if no earlier test
    // has done so. Finding UiText is taken to mean that both groups are there.
    if (!engine::TypeRegistry::Global().Find(typeid(engine::UiText))) {
        engine::RegisterUiTypes(engine::TypeRegistry::Global());
        ui::tools::RegisterTextTypes(engine::TypeRegistry::Global());
    }
    auto& container = Child(*page, "Focuses").AddComponent<engine::RectTransform>();
    auto& prefab = Child(*page, "Item");
    Label(Child(prefab, "Text"));
    // The template stays inactive, and outside the container, so that it is not counted among the
    // items.
    prefab.SetActive(false);
    auto& plural = Child(*page, "Plural");
    auto& singular = Child(*page, "Singular");
    auto& view = Attach<LearningExpectationFocusesView>(*page, [&](LearningExpectationFocusesView& v) {
        v.focusesContainer = &container;
        v.focusItemPrefab = &prefab;
        v.headerInPlural = &plural;
        v.headerInSingular = &singular;
        v.focusesLocalizationData = {{LearningExpectation::ImproveAbcAndReading, "focus_reading"},
                                     {LearningExpectation::PracticeBasicMath, "focus_math"},
                                     {LearningExpectation::None, ""}};
    });
    // Reads the items in the order they are shown; an item without a localized text would be a
    // null dereference here.
    auto shown = [&] {
        std::vector<std::string> texts;
        for (auto& child : container.Owner().Children())
            texts.push_back(Shown(*child->GetComponentInChildren<ui::tools::LocalizedText>()));
        return texts;
    };
    std::vector goals{LearningExpectation::ImproveAbcAndReading, LearningExpectation::PracticeBasicMath,
                      LearningExpectation::ImproveAbcAndReading};
    view.SetLearningExpectationFocuses(goals);
    // The second call replaces the items, so there are three and not six. A goal named twice keeps
    // both of its items.
    view.SetLearningExpectationFocuses(goals);
    EXPECT_EQ(shown(), (std::vector<std::string>{"[focus_reading]", "[focus_math]", "[focus_reading]"}));
    EXPECT_TRUE(plural.ActiveSelf());
    EXPECT_FALSE(singular.ActiveSelf());

    view.SetLearningExpectationFocuses({LearningExpectation::PracticeBasicMath});
    EXPECT_EQ(shown(), (std::vector<std::string>{"[focus_math]"}));
    EXPECT_TRUE(singular.ActiveSelf());
    // An empty list returns without clearing: the item for math and the singular header stay.
    view.SetLearningExpectationFocuses({});
    EXPECT_EQ(shown().size(), 1u) << "no focuses change nothing";

    try {
        view.SetLearningExpectationFocuses({LearningExpectation::PracticeBasicMath, LearningExpectation::None});
        // Unlike FAIL this does not leave the test, so the check after the catch still runs.
        ADD_FAILURE() << "a focus without a key was accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Localization key for focus None not found.");
    }
    EXPECT_EQ(shown(), (std::vector<std::string>{"[focus_math]"})) << "the items made before it stay";
}

TEST_F(LearningPlanViewsTest, TheTimePageShowsTheMinutesPopsTheBoxAndThenBurstsTheParticles) {
    auto& box = Child(*page, "Box");
    auto& rect = box.AddComponent<engine::RectTransform>();
    auto& group = box.AddComponent<engine::CanvasGroup>();
    auto& particles = Child(*page, "Burst").AddComponent<engine::ParticleSystem>();
    // Kept from starting by itself and then stopped, so that IsPlaying can only turn true through
    // the page.
    particles.playOnEnable = false;
    particles.Stop(true);
    auto& minutes = Text("Minutes", "");
    auto& view = Attach<LearningTimeSetPageView>(*page, [&](LearningTimeSetPageView& v) {
        v.selectedTimeText = &minutes;
        v.checkboxItem.transform = &rect;
        v.checkboxItem.canvasGroup = &group;
        v.particleSystem = &particles;
    });
    view.SetSelectedTime("30");
    EXPECT_EQ(minutes.Text(), "30");
    // Starts the animation without waiting for it. It runs up to its first wait right away, so the
    // box is already at zero alpha and zero scale before time moves.
    foundation::FrameTaskExtensions::Run(view.PlayAnimationAsync());
    EXPECT_FLOAT_EQ(group.alpha, 0);
    EXPECT_FLOAT_EQ(box.GetTransform().LocalScale().x, 0);
    // At 0.2 s the box is still popping and the burst has to wait. At 0.35 s the box is at full
    // size and the particles have started.
    RunFor(0.2f);
    EXPECT_FALSE(particles.IsPlaying());
    RunFor(0.15f);
    EXPECT_FLOAT_EQ(group.alpha, 1);
    EXPECT_FLOAT_EQ(box.GetTransform().LocalScale().x, 1);
    EXPECT_TRUE(particles.IsPlaying());
}

}  // namespace
}  // namespace screens::onboarding
