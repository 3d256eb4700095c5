/*
 * Implements the milestone pages: choice pages whose selected answers yield numeric ratings, and a
 * page that steps through goals with markers, a cloud and a level slider. On the choice pages
 * everything is derived from the selection state of the inherited choice elements; the
 * single-choice page also remembers its current element so that it can deselect it. On the goal
 * page, SetLearningExpectation prepares the markers, and ShowLearningExpectation then moves the
 * highlight, slider and level texts to one goal. Slider events feed back into the level texts
 * through listeners held between OnCreated and OnDestroyed.
 */
#include "screens/onboarding/milestone_page_views.hpp"

#include "engine/data/field_table.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_text.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "screens/onboarding/choice_elements.hpp"
#include "screens/onboarding/onboarding_view_elements.hpp"
#include "screens/onboarding/tibo_view.hpp"
#include "screens/onboarding/view_tweens.hpp"
#include "ui/layout/language_layout.hpp"
#include "ui/tools/localized_text.hpp"
#include "ui/tools/text_cloud.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace screens::onboarding {

void MilestonesChoicesPageView::Fields(engine::FieldTable<MilestonesChoicesPageView>& t) {
    t.Inherit<MultipleChoicesPageView>();
    t.Add("milestoneType", &MilestonesChoicesPageView::milestoneType);
}

// A selected element of another type stays in the result as null, so the size still counts every
// selected element. ChoiceSelected on the single-choice page decides by that size; code that reads
// the entries has to check for null.
std::vector<MilestoneChoice*> MilestonesChoicesPageView::GetSelected() const {
    std::vector<MilestoneChoice*> selected;
    for (auto& choice : choices)
        if (choice->IsSelected()) selected.push_back(dynamic_cast<MilestoneChoice*>(choice.TryGet()));
    return selected;
}

// Elements that are no milestone answers are dropped here, so the result can be shorter than
// GetSelected.
std::vector<int32_t> MilestonesChoicesPageView::GetSelectedMilestoneValues() {
    std::vector<int32_t> values;
    for (auto* choice : GetSelected())
        if (choice) values.push_back(choice->MilestoneValue());
    return values;
}

void MilestonesSingleChoicePageView::Fields(engine::FieldTable<MilestonesSingleChoicePageView>& t) {
    t.Inherit<MilestonesChoicesPageView>();
}

// The tapped element already counts as selected here, so two entries mean the selection has to
// move. With A remembered and B tapped, GetSelected gives A and B, A is deselected, and the second
// query leaves B to be remembered. The base handler runs last, so that it sees the selection after
// this correction.
void MilestonesSingleChoicePageView::ChoiceSelected(ChoiceElement& sender) {
    auto selected = GetSelected();
    if (selected.size() >= 2) {
        if (auto* previous = _choice.TryGet()) previous->SetIsSelected(false);
        auto fresh = GetSelected();
        _choice = fresh.empty() ? nullptr : fresh.front();
    } else {
        _choice = selected.empty() ? nullptr : selected.front();
    }
    MilestonesChoicesPageView::ChoiceSelected(sender);
}

void MilestonesSingleChoicePageView::SetChoice(const std::vector<std::string>& keys) {
    MilestonesChoicesPageView::SetChoice(keys);
    // The base call has applied the stored key by now, so the selected element can be remembered;
    // without that, the next tap would have no previous element to deselect.
    if (keys.size() == 1) {
        auto selected = GetSelected();
        _choice = selected.empty() ? nullptr : selected.front();
    } else if (keys.size() > 1) {
        foundation::DevLog::LogError(fmt::format("Saved {} milestone choices at single choice page", keys.size()));
    }
}

void TransparentText::Fields(engine::FieldTable<TransparentText>& t) {
    t.Add("localizationSetter", &TransparentText::localizationSetter);
    t.Add("text", &TransparentText::text);
}

void TransparentText::SetLocalizationKey(const std::string& key) {
    if (auto* setter = localizationSetter.TryGet()) setter->SetKey(key);
}

void TransparentText::SetAlpha(float alpha) {
    if (auto* shown = text.TryGet()) SetGraphicAlpha(*shown, alpha);
}

// A missing text reads as 0, the same as a hidden one.
float TransparentText::Alpha() const {
    auto* shown = text.TryGet();
    return shown ? shown->color.a : 0;
}

void MilestoneChooseSkillLevelPageView::Fields(engine::FieldTable<MilestoneChooseSkillLevelPageView>& t) {
    t.Inherit<PageView>();
    t.Add("skillLevelTexts", &MilestoneChooseSkillLevelPageView::skillLevelTexts);
    t.Add("milestoneItems", &MilestoneChooseSkillLevelPageView::milestoneItems);
    t.Add("milestoneLines", &MilestoneChooseSkillLevelPageView::milestoneLines);
    t.Add("clouds", &MilestoneChooseSkillLevelPageView::clouds);
    t.Add("slider", &MilestoneChooseSkillLevelPageView::slider);
    t.Add("tiboEffectOnSlider", &MilestoneChooseSkillLevelPageView::tiboEffectOnSlider);
}

void MilestoneChooseSkillLevelPageView::OnCreated() {
    PageView::OnCreated();
    if (auto* knob = slider.TryGet()) {
        _valueListener = knob->ValueChanged.Add(this, [this](float value) { SetSkillLevelTextAlpha(value); });
        // When a slide ends, the text is set again from the slider's own value, so that it agrees
        // with where the knob came to rest.
        _lerpListener = knob->LerpCompleted.Add(this, [this] {
            if (auto* effect = tiboEffectOnSlider.TryGet()) effect->Execute();
            SetSkillLevelTextAlpha(SelectedValue());
        });
    }
}

void MilestoneChooseSkillLevelPageView::OnDestroyed() {
    PageView::OnDestroyed();
    if (auto* knob = slider.TryGet()) {
        knob->ValueChanged.Clear();
        if (_lerpListener) knob->LerpCompleted.Remove(*_lerpListener);
    }
    _valueListener.reset();
    _lerpListener.reset();
}

// Without a slider this gives 0, which lies below the first level and so matches no level text.
float MilestoneChooseSkillLevelPageView::SelectedValue() const {
    auto* knob = slider.TryGet();
    return knob ? knob->Value() : 0;
}

// Levels count from 1 and texts from 0, hence the subtraction. The ranges are half-open and
// adjoin, so at most one text shows: a value of 1.6 gives 0.6 and shows the first text, 1.8 gives
// 0.8 and shows the second. Values below 0.7, or 0.7 or more above the last level, show none.
void MilestoneChooseSkillLevelPageView::SetSkillLevelTextAlpha(float value) {
    float level = value - 1;
    for (size_t i = 0; i < skillLevelTexts.size(); ++i) {
        auto index = static_cast<float>(i);
        skillLevelTexts[i].SetAlpha(index - 0.3f <= level && level < index + 0.7f ? 1.0f : 0.0f);
    }
}

// Goal i uses marker i; markers beyond the goals are hidden, and goals beyond the markers get
// none. Can be called again with another number of goals, since the item list, the lines and the
// places are all set anew.
void MilestoneChooseSkillLevelPageView::SetLearningExpectation(const std::vector<LearningExpectationData>& data) {
    _activeMilestoneItems.clear();
    for (size_t i = 0; i < milestoneItems.size(); ++i) {
        auto* marker = milestoneItems[i].TryGet();
        if (!marker) continue;
        if (i >= data.size()) {
            marker->SetActive(false);
            continue;
        }
        auto* item = marker->GetComponent<AnimatedMilestoneItem>();
        if (!item) item = marker->GetComponentInChildren<AnimatedMilestoneItem>(true);
        marker->SetActive(true);
        if (!item) continue;
        // UpdateMilestoneItems compares positions in this list with the goal index, so the two
        // agree only while each marker in use exists and carries an item.
        _activeMilestoneItems.emplace_back(item);
        item->SetIconText(data[i].IconKey);
        // Each goal overwrites the texts of the one before, so the last goal's keys remain until
        // ShowLearningExpectation sets those of the goal on display.
        SetSkillLevelLocalizationKeys(data[i].SkillLevelLocalizationKeys);
    }
    for (auto& line : milestoneLines)
        if (auto* object = line.TryGet()) object->SetActive(false);
    for (size_t i = 0; i + 1 < _activeMilestoneItems.size() && i < milestoneLines.size(); ++i)
        if (auto* object = milestoneLines[i].TryGet()) object->SetActive(true);
    CentreMarkers(std::min(data.size(), milestoneItems.size()));
}

// With fewer goals than markers, the goals' markers and the lines between them stand in the middle
// of the row, as far apart as authored, instead of from its left end. Places count as authored for
// a left-to-right language: a marker or line that stands mirrored in a right-to-left one is moved
// through its mirror, so that the first goal is at the reading side and stays so as the language
// changes.
void MilestoneChooseSkillLevelPageView::CentreMarkers(size_t count) {
    auto rectOf = [](const engine::Handle<engine::SceneObject>& object) -> engine::RectTransform* {
        auto* found = object.TryGet();
        return found ? found->GetComponent<engine::RectTransform>() : nullptr;
    };
    auto mirrorOf = [](const engine::Handle<engine::SceneObject>& object) -> ui::layout::RightToLeftRectMirror* {
        auto* found = object.TryGet();
        return found ? found->GetComponent<ui::layout::RightToLeftRectMirror>() : nullptr;
    };
    auto remember = [&](const std::vector<engine::Handle<engine::SceneObject>>& objects,
                        std::vector<glm::vec2>& places) {
        // Places are recorded once, before the first move. Reading them again later would take
        // shifted places for authored ones.
        if (places.size() == objects.size()) return;
        places.clear();
        for (const auto& object : objects) {
            auto* rect = rectOf(object);
            auto* mirror = mirrorOf(object);
            // An object without a rect still gets an entry, which keeps the places in step with
            // the objects by index.
            places.push_back(mirror ? mirror->LeftToRightAnchoredPosition()
                             : rect ? rect->AnchoredPosition()
                                    : glm::vec2(0));
        }
    };
    remember(milestoneItems, _authoredMarkerPlaces);
    remember(milestoneLines, _authoredLinePlaces);
    // Must come before the shift, where count - 1 would wrap around for zero goals.
    if (count == 0) return;
    // Brings the midpoint of the first and last used markers to x = 0. With markers at -300, -100,
    // 100 and 300 and two goals, the shift is 200 and the markers stand at -100 and 100; with all
    // four in use it is 0.
    const glm::vec2 shift(-(_authoredMarkerPlaces.front().x + _authoredMarkerPlaces[count - 1].x) / 2, 0);
    auto move = [&](const std::vector<engine::Handle<engine::SceneObject>>& objects,
                    const std::vector<glm::vec2>& places) {
        // Hidden objects move too. Each position is computed from the authored place, so repeated
        // calls don't add up.
        for (size_t i = 0; i < objects.size(); ++i) {
            if (auto* mirror = mirrorOf(objects[i]))
                mirror->SetAnchoredPosition(places[i] + shift);
            else if (auto* rect = rectOf(objects[i]))
                rect->SetAnchoredPosition(places[i] + shift);
        }
    };
    move(milestoneItems, _authoredMarkerPlaces);
    move(milestoneLines, _authoredLinePlaces);
}

void MilestoneChooseSkillLevelPageView::ShowLearningExpectation(int32_t index, int32_t level,
                                                                const LearningExpectationData& data) {
    for (auto& text : skillLevelTexts) text.SetAlpha(0);
    // The slide is started but not awaited, so the lines below already show the target level's
    // text and the goal's markers while the knob may still be moving.
    if (auto* knob = slider.TryGet())
        foundation::FrameTaskExtensions::Run(foundation::FrameTaskExtensions::AttachAppCancellation(
            knob->LerpToTargetAsync(static_cast<float>(level), false)));
    SetSkillLevelTextAlpha(static_cast<float>(level));
    UpdateMilestoneItems(index);
    SetSkillLevelLocalizationKeys(data.SkillLevelLocalizationKeys);
}

// Goals before the index count as completed and those after it as normal: index 1 of three gives
// Completed, Selected, Normal.
void MilestoneChooseSkillLevelPageView::UpdateMilestoneItems(int32_t index) {
    for (size_t i = 0; i < _activeMilestoneItems.size(); ++i) {
        auto* item = _activeMilestoneItems[i].TryGet();
        if (!item) continue;
        auto position = static_cast<int32_t>(i);
        item->UpdateState(position < index   ? MilestoneItemState::Completed
                          : position > index ? MilestoneItemState::Normal
                                             : MilestoneItemState::Selected);
    }
}

// Surplus keys are ignored, and texts without a key keep the one they had.
void MilestoneChooseSkillLevelPageView::SetSkillLevelLocalizationKeys(const std::vector<std::string>& keys) {
    for (size_t i = 0; i < keys.size() && i < skillLevelTexts.size(); ++i)
        skillLevelTexts[i].SetLocalizationKey(keys[i]);
}

void MilestoneChooseSkillLevelPageView::UpdateCloud(CloudType cloudType, const std::string& headerKey,
                                                    const core::formatting::FormatParameters& formatters, bool force) {
    CloudController* shown = nullptr;
    for (auto& cloud : clouds)
        if (auto* found = cloud.TryGet(); found && found->CloudType() == cloudType) {
            shown = found;
            break;
        }
    // Thrown before any cloud is touched, so a missing type leaves the clouds as they were.
    if (!shown)
        throw std::runtime_error(fmt::format("CloudController is null. CloudController: {}, CloudType: {}", "",
                                             engine::EnumName(cloudType)));
    shown->Show(force);
    shown->SetLocalizationKey(headerKey, formatters);
    // Compares by object rather than by type, so a second cloud of the same type is hidden as
    // well. The force flag applies only to the cloud being shown.
    for (auto& cloud : clouds)
        if (auto* other = cloud.TryGet(); other && other != shown) other->Hide(false);
}

// The base named for each page is the one its Fields function inherits from; the two have to be
// changed together.
void RegisterMilestonePageViewTypes(engine::TypeRegistry& registry) {
    registry.Add<MilestonesChoicesPageView, MultipleChoicesPageView>();
    registry.Add<MilestonesSingleChoicePageView, MilestonesChoicesPageView>();
    registry.Add<TransparentText>();
    registry.Add<MilestoneChooseSkillLevelPageView, PageView>();
}

}  // namespace screens::onboarding
