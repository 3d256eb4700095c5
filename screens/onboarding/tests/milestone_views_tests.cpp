/*
 * Builds two milestone pages out of hand-made scene objects and checks them through selection,
 * marker places, label alpha and events. The first test taps the answers of a single-choice page;
 * the other two hand a skill-level page lists of goals and read back where the markers and lines
 * ended up. Markers and lines are authored for five goals, and the page hides the surplus and
 * shifts the rest to the middle. State effects are replaced by StateMark, which writes into a
 * string instead of animating.
 */
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/log/dev_log.hpp"
#include "screens/onboarding/milestone_page_views.hpp"
#include "screens/onboarding/onboarding_view_elements.hpp"
#include "screens/onboarding/tests/view_fixture.hpp"
#include "ui/buttons/effects.hpp"
#include "ui/layout/language_layout.hpp"
#include "ui/tools/text_cloud.hpp"

#include <stdexcept>

namespace screens::onboarding {
namespace {

// Writes the state a marker was last put in.
class StateMark final : public ui::buttons::IEffect {
public:
    // Holds a reference, so the string must stay alive and in place for as long as the mark may be
    // executed. Reset does nothing, which leaves the last executed state readable.
    StateMark(std::string& shown, std::string state) : _shown(shown), _state(std::move(state)) {}
    void Execute() override { _shown = _state; }
    void Reset() override {}

private:
    std::string& _shown;
    std::string _state;
};

class MilestoneViewsTest : public testing::ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        scenes->CreateScene("page");
        page = &Create("Page");
        page->AddComponent<engine::Canvas>();
    }
    MilestoneChoice& Answer(engine::SceneObject& parent, const std::string& key, int value) {
        auto& object = Child(parent, key);
        object.AddComponent<engine::Button>();
        auto& choice = Attach<MilestoneChoice>(object, [&](MilestoneChoice& c) { c.milestoneValue = value; });
        // The key goes into the JSON text unescaped, giving for instance {"choice":"A"}, so it
        // must not contain quotes or backslashes.
        choice.ChoiceKey = engine::ReadJson<core::onboarding::OnboardingChoiceKey>(R"({"choice":")" + key + "\"}");
        return choice;
    }
    engine::SceneObject* page = nullptr;
};

TEST_F(MilestoneViewsTest, TheOneAnswerPageMovesTheSelectionAndReportsEveryTap) {
    auto& a = Answer(*page, "A", 1);
    auto& b = Answer(*page, "B", 4);
    auto& other = Choice(*page, "Other");
    auto& view = Attach<MilestonesSingleChoicePageView>(
        *page, [&](MilestonesSingleChoicePageView& v) { v.choices = {&a, &b, &other}; });
    std::vector<std::string> raised;
    view.Selected.Add([&](std::string key) { raised.push_back(key); });
    a.OnSelect();
    // The second tap moves the selection from A to B; tapping B once more, further down, clears it
    // and leaves no choice at all.
    b.OnSelect();
    EXPECT_FALSE(a.IsSelected());
    EXPECT_TRUE(b.IsSelected());
    EXPECT_EQ(view.Choice(), &b);
    EXPECT_EQ(raised, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(view.GetSelectedMilestoneValues(), std::vector<int32_t>{4});
    b.OnSelect();
    EXPECT_EQ(view.Choice(), nullptr);

    // The log is switched on just for the calls that should write to it, and off again because the
    // switch is static and would carry over into other tests.
    foundation::DevLog::SetEnabled(true);
    other.SetIsSelected(true);
    EXPECT_EQ(view.GetSelected(), std::vector<MilestoneChoice*>{nullptr}) << "a selected non-milestone answer";
    // More stored keys than a single-choice page allows are all shown rather than cut to one, and
    // the mismatch is logged.
    view.SetChoice({"A", "B"});
    EXPECT_TRUE(a.IsSelected() && b.IsSelected()) << "both stored answers are shown";
    foundation::DevLog::SetEnabled(false);
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged.back().find("Saved 2 milestone choices at single choice page"), std::string::npos);
}

TEST_F(MilestoneViewsTest, TheSkillLevelPageMarksTheGoalsShowsTheNearestLevelAndSwitchesClouds) {
    std::vector<TransparentText> levels;
    for (int i = 0; i < 4; ++i) {
        auto& label = Label(Child(*page, "Level" + std::to_string(i)));
        levels.push_back({&label, &label.Text()});
    }
    // Sized to five up front and not grown later: each StateMark keeps a reference to its element,
    // which a reallocation would leave dangling.
    std::vector<std::string> markerStates(5);
    std::vector<engine::SceneObject*> markers, lines;
    for (int i = 0; i < 5; ++i) {
        auto& marker = Child(*page, "Marker" + std::to_string(i));
        auto& icon = Child(marker, "Icon");
        auto& iconText = PlainText(icon);
        Attach<AnimatedMilestoneItem>(icon, [&, i](AnimatedMilestoneItem& m) {
            m.normalState = {std::make_shared<StateMark>(markerStates[i], "normal")};
            m.selectedState = {std::make_shared<StateMark>(markerStates[i], "selected")};
            m.completedState = {std::make_shared<StateMark>(markerStates[i], "completed")};
            m.iconText = &iconText;
        });
        // Authored for five goals, 120 apart, as the page's row is.
        marker.AddComponent<engine::RectTransform>().SetAnchoredPosition({-240 + 120 * i, 0});
        markers.push_back(&marker);
        if (i < 4) {
            lines.push_back(&Child(*page, "Line" + std::to_string(i)));
            // Each line stands halfway between two markers: -180 lies between -240 and -120.
            lines.back()->AddComponent<engine::RectTransform>().SetAnchoredPosition({-180 + 120 * i, 0});
        }
    }
    auto xs = [](const std::vector<engine::SceneObject*>& objects, size_t count) {
        std::vector<float> places;
        for (size_t i = 0; i < count; ++i)
            places.push_back(objects[i]->GetComponent<engine::RectTransform>()->AnchoredPosition().x);
        return places;
    };
    // The return type is spelled out because a lambda with plain deduction would return the
    // controller by value, not by reference.
    auto cloud = [this](CloudType type) -> CloudController& {
        auto& object = Child(*page, "Cloud" + engine::EnumName(type));
        auto& group = object.AddComponent<engine::CanvasGroup>();
        auto& header = Label(Child(object, "Header"));
        return Attach<CloudController>(object, [&](CloudController& c) {
            c.cloudVisualContainer = &Child(object, "Visuals");
            c.visualCanvasGroup = &group;
            c.headerText = &header;
            c.cloudType = type;
        });
    };
    auto& small = cloud(CloudType::Small);
    auto& big = cloud(CloudType::Big);
    auto& knob =
        Attach<ui::tools::LerpedSlider>(Child(*page, "Slider"), [](ui::tools::LerpedSlider& s) { s.lerpSpeed = 10; });
    // Levels run from 1 to 4 while the labels are indexed from 0, so level 3 lights label 2.
    knob.SetRange(1, 4);
    auto& view = Attach<MilestoneChooseSkillLevelPageView>(*page, [&](MilestoneChooseSkillLevelPageView& v) {
        v.skillLevelTexts = levels;
        for (auto* marker : markers) v.milestoneItems.emplace_back(marker);
        for (auto* line : lines) v.milestoneLines.emplace_back(line);
        v.clouds = {&small, &big};
        v.slider = &knob;
    });

    auto visible = [&] {
        std::vector<int> shown;
        for (int i = 0; i < 4; ++i)
            if (levels[i].Alpha() > 0.5f) shown.push_back(i);
        return shown;
    };
    struct Case {
        float value;
        std::vector<int> shown;
    };
    // The change of level does not sit at the half: 2.69 still shows label 1 and 2.75 shows label
    // 2. At 0.5, below the range, no label passes half alpha.
    for (auto& [value, shown] : std::vector<Case>{{2.6f, {1}}, {2.69f, {1}}, {2.75f, {2}}, {0.5f, {}}, {4, {3}}}) {
        view.SetSkillLevelTextAlpha(value);
        EXPECT_EQ(visible(), shown) << value;
    }

    std::vector<LearningExpectationData> goals(3);
    for (int i = 0; i < 3; ++i) {
        goals[i].IconKey = "goal" + std::to_string(i);
        goals[i].SkillLevelLocalizationKeys = {"g" + std::to_string(i) + "_1", "g" + std::to_string(i) + "_2"};
    }
    view.SetLearningExpectation(goals);
    EXPECT_FALSE(markers[3]->ActiveSelf());
    EXPECT_FALSE(markers[4]->ActiveSelf());
    EXPECT_EQ(markers[2]->GetComponentInChildren<engine::UiText>()->Text(), "<sprite name=goal2>");
    std::vector<bool> linesShown;
    for (auto* line : lines) linesShown.push_back(line->ActiveSelf());
    EXPECT_EQ(linesShown, (std::vector<bool>{true, true, false, false}));
    // With three goals the first three markers are authored at -240, -120 and 0; moving them by
    // 120 centres them on 0. The two lines at -180 and -60 move by the same 120.
    EXPECT_EQ(xs(markers, 3), (std::vector<float>{-120, 0, 120})) << "three goals' markers in the middle";
    EXPECT_EQ(xs(lines, 2), (std::vector<float>{-60, 60}));
    view.SetLearningExpectation({goals[0]});
    EXPECT_EQ(xs(markers, 1), std::vector<float>{0}) << "one goal's marker in the middle";
    // Going from one goal to five brings back the authored places, so the shift has to be worked
    // out from those and not added to the last one.
    view.SetLearningExpectation(std::vector<LearningExpectationData>(5, goals[0]));
    EXPECT_EQ(xs(markers, 5), (std::vector<float>{-240, -120, 0, 120, 240})) << "five goals fill the row";
    view.SetLearningExpectation(goals);

    view.ShowLearningExpectation(1, 3, goals[1]);
    // Goals before the current index count as completed, the current one is selected and later
    // ones are normal. The last two strings stay empty because only three goals are set and the
    // spare markers are not put in a state.
    EXPECT_EQ(markerStates, (std::vector<std::string>{"completed", "selected", "normal", "", ""}));
    EXPECT_EQ(Shown(*levels[0].localizationSetter), "[g1_1]");
    EXPECT_EQ(visible(), std::vector<int>{2});
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(view.SelectedValue(), 3);

    view.UpdateCloud(CloudType::Big, "header_key", {}, true);
    EXPECT_EQ(Shown(*big.headerText), "[header_key]");
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(big.visualCanvasGroup->alpha, 1);
    EXPECT_FLOAT_EQ(small.visualCanvasGroup->alpha, 0);
    // Written as try and catch because the message is compared as well; no cloud of type None was
    // given to the page.
    try {
        view.UpdateCloud(CloudType::None, "header_key", {}, false);
        ADD_FAILURE() << "a missing cloud was accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "CloudController is null. CloudController: , CloudType: None");
    }

    int steps = 0;
    view.ContinueClicked.Add([&] { ++steps; });
    int left = 0;
    view.CompletionReceived.Add([&] { ++left; });
    view.OnContinueClicked();
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(left, 0) << "continue steps through the goals";
}

// In Arabic each marker and line stands mirrored: the first goal is at the right, the goals are
// centred there as in English, and a change of language keeps them centred either way.
TEST_F(MilestoneViewsTest, InArabicTheFirstGoalsMarkerIsAtTheRightAndTheMarkersStayCentred) {
    texts->SetLanguage(ui::localization::testing::Language::Arabic);
    std::vector<engine::SceneObject*> markers, lines;
    // Takes the left-to-right place; in Arabic the mirror flips the sign of x, so -240 becomes
    // 240. It follows the text source, so a later change of language moves the object again.
    auto mirrored = [&](const std::string& name, float x) -> engine::SceneObject& {
        auto& object = Child(*page, name);
        object.AddComponent<engine::RectTransform>().SetAnchoredPosition({x, 0});
        Attach<ui::layout::RightToLeftRectMirror>(object, [&](auto& mirror) { mirror.Follow(texts); });
        return object;
    };
    for (int i = 0; i < 5; ++i) {
        markers.push_back(&mirrored("Marker" + std::to_string(i), -240.0f + 120 * i));
        if (i < 4) lines.push_back(&mirrored("Line" + std::to_string(i), -180.0f + 120 * i));
    }
    auto& view = Attach<MilestoneChooseSkillLevelPageView>(*page, [&](MilestoneChooseSkillLevelPageView& v) {
        for (auto* marker : markers) v.milestoneItems.emplace_back(marker);
        for (auto* line : lines) v.milestoneLines.emplace_back(line);
    });
    auto xs = [](const std::vector<engine::SceneObject*>& objects, size_t count) {
        std::vector<float> places;
        for (size_t i = 0; i < count; ++i)
            places.push_back(objects[i]->GetComponent<engine::RectTransform>()->AnchoredPosition().x);
        return places;
    };
    using ui::localization::testing::Language;
    view.SetLearningExpectation(std::vector<LearningExpectationData>(3));
    EXPECT_EQ(xs(markers, 3), (std::vector<float>{120, 0, -120})) << "the first goal at the right";
    EXPECT_EQ(xs(lines, 2), (std::vector<float>{60, -60}));
    // The goals are not set again after the switch, so the centring has to survive the mirroring:
    // a marker put back to its authored place would stand at -240, not -120.
    texts->SetLanguage(Language::English);
    EXPECT_EQ(xs(markers, 3), (std::vector<float>{-120, 0, 120})) << "in English, centred still";
    EXPECT_EQ(xs(lines, 2), (std::vector<float>{-60, 60}));
    texts->SetLanguage(Language::Arabic);
    EXPECT_EQ(xs(markers, 3), (std::vector<float>{120, 0, -120}));
    // Five goals need no shift, so the whole authored row appears with its signs flipped.
    view.SetLearningExpectation(std::vector<LearningExpectationData>(5));
    EXPECT_EQ(xs(markers, 5), (std::vector<float>{240, 120, 0, -120, -240})) << "five goals fill the row";
}

}  // namespace
}  // namespace screens::onboarding
