#pragma once
// Milestone pages: answers that each stand for a rating of one skill area (several at once, or one),
// and the page that walks through the parent's goals one by one: markers for the goals, a header
// cloud asking about the current one, and a slider with one text per skill level.

#include "screens/onboarding/choice_page_views.hpp"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class TypeRegistry;
class UiText;
}  // namespace engine
namespace ui::tools {
class LerpedSlider;
class LocalizedText;
}  // namespace ui::tools

namespace screens::onboarding {

class AnimatedMilestoneItem;
class CloudController;
class MilestoneChoice;
class TiboCustomEffect;

class MilestonesChoicesPageView : public MultipleChoicesPageView, public IMilestonesChoicesPageView {
public:
    static void Fields(engine::FieldTable<MilestonesChoicesPageView>& t);
    core::milestones::MilestoneType milestoneType = core::milestones::MilestoneType::None;

    core::milestones::MilestoneType MilestoneType() const override { return milestoneType; }
    // The selected answers in list order; null for a selected element that is no milestone answer.
    std::vector<MilestoneChoice*> GetSelected() const;
    std::vector<int32_t> GetSelectedMilestoneValues() override;
};

// At most one answer: a tap on another moves the selection to it.
class MilestonesSingleChoicePageView final : public MilestonesChoicesPageView {
public:
    static void Fields(engine::FieldTable<MilestonesSingleChoicePageView>& t);

    // More than one stored key is logged as an error, and all of them are shown selected.
    void SetChoice(const std::vector<std::string>& choices) override;
    ChoiceElement* Choice() const { return _choice.TryGet(); }

protected:
    void ChoiceSelected(ChoiceElement& sender) override;

private:
    engine::Handle<ChoiceElement> _choice;
};

// A level text that is shown by its alpha alone.
struct TransparentText {
    static void Fields(engine::FieldTable<TransparentText>& t);
    engine::Handle<ui::tools::LocalizedText> localizationSetter;
    engine::Handle<engine::UiText> text;

    void SetLocalizationKey(const std::string& key);
    void SetAlpha(float alpha);
    float Alpha() const;
};

class MilestoneChooseSkillLevelPageView final : public PageView, public IMilestoneChooseSkillLevelPageView {
public:
    static void Fields(engine::FieldTable<MilestoneChooseSkillLevelPageView>& t);

    std::vector<TransparentText> skillLevelTexts;  // level 1 first
    std::vector<engine::Handle<engine::SceneObject>> milestoneItems;
    // Line i joins marker i and marker i + 1.
    std::vector<engine::Handle<engine::SceneObject>> milestoneLines;
    std::vector<engine::Handle<CloudController>> clouds;
    engine::Handle<ui::tools::LerpedSlider> slider;
    engine::Handle<TiboCustomEffect> tiboEffectOnSlider;

    void SetLearningExpectation(const std::vector<LearningExpectationData>& data) override;
    void ShowLearningExpectation(int32_t index, int32_t level, const LearningExpectationData& data) override;
    // Throws std::runtime_error when the page has no cloud of that type.
    void UpdateCloud(CloudType cloudType, const std::string& headerKey,
                     const core::formatting::FormatParameters& formatters, bool force) override;
    float SelectedValue() const override;

    // The level text nearest to the value is shown, from 0.3 below each whole level.
    void SetSkillLevelTextAlpha(float value);
    // Steps through the goals instead of leaving the page.
    void OnContinueClicked() override { ContinueClicked.Raise(); }
    void OnBackClicked() override { BackClicked.Raise(); }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void UpdateMilestoneItems(int32_t index);
    void SetSkillLevelLocalizationKeys(const std::vector<std::string>& keys);
    void CentreMarkers(size_t count);

    std::vector<engine::Handle<AnimatedMilestoneItem>> _activeMilestoneItems;
    // Where the markers and the lines were authored, for as many goals as there are markers.
    std::vector<glm::vec2> _authoredMarkerPlaces, _authoredLinePlaces;
    std::optional<engine::ListenerId> _valueListener, _lerpListener;
};

void RegisterMilestonePageViewTypes(engine::TypeRegistry& registry);

}  // namespace screens::onboarding
