#pragma once
// The pages that present the plan the questionnaire put together: a growth graph that draws itself,
// the plan with the child's name and age, the plan with blocks of the child's facts and chosen
// focuses, and the daily learning time with a check box that pops in.

#include "engine/tween/sequence.hpp"
#include "screens/onboarding/learning_expectations_data.hpp"
#include "screens/onboarding/onboarding_choices.hpp"
#include "screens/onboarding/page_view_contracts.hpp"

#include <string>
#include <vector>

namespace engine {
class CanvasGroup;
class ParticleSystem;
class RectTransform;
class Sequence;
class Sprite;
class TypeRegistry;
class UiImage;
class UiText;
}  // namespace engine
namespace ui::tools {
class LocalizedText;
class ScalableLable;
}  // namespace ui::tools

namespace screens::onboarding {

class IndependentPlayTrackPageView final : public PageView {
public:
    static void Fields(engine::FieldTable<IndependentPlayTrackPageView>& t);

    // Parts 0, 1 and 2 of the graph fade in one after another.
    std::vector<engine::Handle<engine::CanvasGroup>> graphCanvasGroups;
    engine::Handle<engine::SceneObject> secondGraphStateTextHolder;
    engine::Handle<engine::SceneObject> thirdGraphStateTextHolder;
    engine::Handle<engine::UiImage> graphImage;  // the curve, drawn by fill amount
    float showAnimationDelay = 0;

    void Show() override;
    void Hide() override;

protected:
    void OnDestroyed() override;

private:
    void RaiseLabel(const engine::Handle<engine::SceneObject>& label);
    void StopGraph();
    engine::Ref<engine::Sequence> _graphSequence;
};

// Day texts hold "{0}" for their day number, counted from 1.
void FormatDayTexts(const std::vector<engine::Handle<engine::UiText>>& dayTexts);

class LearningPlanPageView final : public PageView, public ILearningPlanPageView {
public:
    static void Fields(engine::FieldTable<LearningPlanPageView>& t);

    engine::Handle<engine::UiText> labelText;
    std::vector<engine::Handle<engine::UiText>> dayTextes;
    engine::Handle<ui::tools::ScalableLable> lable;
    engine::Handle<engine::UiImage> profileIcon;

    void Show() override;
    void SetProfileIcon(const engine::Ref<engine::Sprite>& icon) override;
    // "Name, age", or the name alone when the age is unknown.
    static std::string LabelText(const std::string& name, const std::string& age);
};

class TickView final : public engine::Component {
public:
    static void Fields(engine::FieldTable<TickView>& t);
    engine::Handle<engine::SceneObject> greenTick;
    engine::Handle<engine::SceneObject> redCross;
    void Toggle(bool on);
};

class LearningPlanUserDataView final : public engine::Component {
public:
    static void Fields(engine::FieldTable<LearningPlanUserDataView>& t);
    // The one for a one-year-old and the one for every other age.
    engine::Handle<engine::SceneObject> userNameWithAge1;
    engine::Handle<engine::SceneObject> userNameWithAge2Plus;
    engine::Handle<TickView> adhdView;
    engine::Handle<TickView> homeschooledView;
    void SetUserData(int32_t age, bool hasAdhd, bool isHomeschooled);
};

struct LearningFocusesLocalizationData {
    static void Fields(engine::FieldTable<LearningFocusesLocalizationData>& t);
    choice::LearningExpectation LearningExpectation = choice::LearningExpectation::None;
    std::string LocalizationKey;
};

class LearningExpectationFocusesView final : public engine::Component {
public:
    static void Fields(engine::FieldTable<LearningExpectationFocusesView>& t);
    std::vector<LearningFocusesLocalizationData> focusesLocalizationData;
    engine::Handle<engine::RectTransform> focusesContainer;
    engine::Handle<engine::SceneObject> headerInPlural;
    engine::Handle<engine::SceneObject> headerInSingular;
    engine::Handle<engine::SceneObject> focusItemPrefab;

    // One item per focus; std::invalid_argument "Localization key for focus {0} not found." for a
    // focus without a key (the items made so far stay).
    void SetLearningExpectationFocuses(const std::vector<choice::LearningExpectation>& focuses);

private:
    std::vector<engine::Handle<engine::SceneObject>> _items;
};

class LearningPlanSummaryWithBlocksPageView final : public PageView, public ILearningPlanSummaryWithBlocksPageView {
public:
    static void Fields(engine::FieldTable<LearningPlanSummaryWithBlocksPageView>& t);
    engine::Handle<LearningPlanUserDataView> learningPlanUserDataBlock;
    engine::Handle<LearningExpectationFocusesView> focusesBlock;
    engine::Handle<engine::RectTransform> blocksContainer;
    std::vector<engine::Handle<engine::UiText>> dayTextes;

    void Show() override;
    void SetUserData(int32_t age, bool hasAdhd, bool isHomeschooled) override;
    void SetLearningExpectationFocusesData(const std::vector<choice::LearningExpectation>& focuses) override;
};

struct CheckboxItem {
    static void Fields(engine::FieldTable<CheckboxItem>& t);
    engine::Handle<engine::RectTransform> transform;
    engine::Handle<engine::CanvasGroup> canvasGroup;
    // Pops in over 0.3 s; ends when both the fade and the scale have.
    engine::Task<> ShowAnimationAsync();
};

class LearningTimeSetPageView final : public PageView, public ILearningTimeSetPageView {
public:
    static void Fields(engine::FieldTable<LearningTimeSetPageView>& t);
    engine::Handle<engine::UiText> selectedTimeText;
    CheckboxItem checkboxItem;
    engine::Handle<engine::ParticleSystem> particleSystem;

    void SetSelectedTime(const std::string& minutes) override;
    // The check box pops in, then the particles burst.
    engine::Task<> PlayAnimationAsync() override;
};

void RegisterLearningPlanViewTypes(engine::TypeRegistry& registry);

}  // namespace screens::onboarding
