#include "screens/onboarding/slider_page_views.hpp"

#include "engine/data/field_table.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "foundation/log/dev_log.hpp"
#include "screens/onboarding/choice_elements.hpp"
#include "screens/onboarding/tibo_view.hpp"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

namespace screens::onboarding {

namespace {

void ShowSlider(engine::Slider& slider, const PageProgressData& progress, float value) {
    if (!slider.Owner().ActiveSelf()) slider.Owner().SetActive(true);
    slider.SetRange(slider.MinValue(), static_cast<float>(progress.MaxProgress));
    slider.SetValue(value, false);
}

}  // namespace

void PageSliderView::Fields(engine::FieldTable<PageSliderView>& t) { t.Add("slider", &PageSliderView::slider); }

void PageSliderView::Initialize(const PageProgressData& progress) {
    ShowSlider(*slider, progress, static_cast<float>(progress.CurrentProgress));
}

void AnimatedPageSliderView::Fields(engine::FieldTable<AnimatedPageSliderView>& t) {
    t.Add("slider", &AnimatedPageSliderView::slider);
    t.Add("moveDuration", &AnimatedPageSliderView::moveDuration);
    t.Add("ease", &AnimatedPageSliderView::ease);
}

void AnimatedPageSliderView::Initialize(const PageProgressData& progress) {
    ShowSlider(*slider, progress, static_cast<float>(progress.PreviousProgress));
    Dispose();
    engine::Handle<engine::Slider> handle = slider;
    auto tween = engine::Tween::To([handle] { return handle->Value(); },
                                   [handle](float value) { handle->SetValue(value, false); },
                                   static_cast<float>(progress.CurrentProgress), moveDuration);
    tween->SetEase(ease).SetTarget(engine::Handle<engine::Object>(handle));
    _tween = tween;
}

void AnimatedPageSliderView::Dispose() {
    if (_tween) _tween->Kill();
    _tween = nullptr;
}

void ChoiceToValueMap::Fields(engine::FieldTable<ChoiceToValueMap>& t) {
    t.Add("choiceKey", &ChoiceToValueMap::ChoiceKey);
    t.Add("value", &ChoiceToValueMap::Value);
}

void ChoiceSliderView::Fields(engine::FieldTable<ChoiceSliderView>& t) {
    t.Add("slider", &ChoiceSliderView::slider);
    t.Add("choiceToValueMap", &ChoiceSliderView::choiceToValueMap);
}

void ChoiceSliderView::OnCreated() {
    _validMaps.clear();
    for (auto& map : choiceToValueMap) {
        try {
            if (!map.ChoiceKey.Choice().empty()) _validMaps.push_back(map);
        } catch (const std::logic_error&) {
            // A manual key without its text names no answer.
        }
    }
    if (auto* found = slider.TryGet())
        _sliderListener = found->ValueChanged.Add(this, [this](float value) { OnSliderValueChangedInternal(value); });
    _lastChoice = CurrentChoiceOrEmpty();
}

void ChoiceSliderView::OnDestroyed() {
    if (auto* found = slider.TryGet()) found->ValueChanged.Remove(_sliderListener);
}

float ChoiceSliderView::GetValue() const {
    auto* found = slider.TryGet();
    return found ? found->Value() : 0;
}

const ChoiceToValueMap* ChoiceSliderView::TryGetClosestMap(float value) const {
    const ChoiceToValueMap* closest = nullptr;
    for (auto& map : _validMaps)
        if (!closest || std::abs(map.Value - value) < std::abs(closest->Value - value)) closest = &map;
    return closest;
}

const ChoiceToValueMap& ChoiceSliderView::GetClosestMapOrThrow(float value) const {
    if (auto* closest = TryGetClosestMap(value)) return *closest;
    throw std::logic_error("ChoiceSliderView: map is empty or invalid.");
}

bool ChoiceSliderView::TryGetChoice(std::string& choice) const {
    auto* closest = TryGetClosestMap(GetValue());
    if (!closest) return false;
    choice = closest->ChoiceKey.Choice();
    return true;
}

std::string ChoiceSliderView::GetChoice() const { return GetClosestMapOrThrow(GetValue()).ChoiceKey.Choice(); }

std::string ChoiceSliderView::CurrentChoiceOrEmpty() const {
    std::string choice;
    return TryGetChoice(choice) ? choice : std::string();
}

void ChoiceSliderView::SetValue(float value, bool notify) {
    auto* found = slider.TryGet();
    if (!found) return;
    found->SetValue(value, notify);
    _lastChoice = CurrentChoiceOrEmpty();
}

bool ChoiceSliderView::SetChoice(const std::string& choice, bool notify) {
    if (choice.empty()) return false;
    for (auto& map : _validMaps)
        if (map.ChoiceKey.Choice() == choice) {
            SetValue(map.Value, notify);
            return true;
        }
    return false;
}

void ChoiceSliderView::SnapToClosestValue(bool notify) {
    if (auto* closest = TryGetClosestMap(GetValue()); closest && slider) SetValue(closest->Value, notify);
}

void ChoiceSliderView::OnSliderValueChangedInternal(float value) {
    ValueChanged.Raise(value);
    auto choice = CurrentChoiceOrEmpty();
    if (choice == _lastChoice) return;
    _lastChoice = choice;
    ChoiceChanged.Raise(choice);
}

void ChoiceToTextMap::Fields(engine::FieldTable<ChoiceToTextMap>& t) {
    t.Add("choiceKey", &ChoiceToTextMap::ChoiceKey);
    t.Add("text", &ChoiceToTextMap::Text);
}

void SingleChoiceWithSliderPageView::Fields(engine::FieldTable<SingleChoiceWithSliderPageView>& t) {
    t.Inherit<SingleChoicePageView>();
    t.Add("slider", &SingleChoiceWithSliderPageView::choiceSlider);
    t.Add("tiboCustomEffect", &SingleChoiceWithSliderPageView::tiboCustomEffect);
    t.Add("choiceMap", &SingleChoiceWithSliderPageView::choiceMap);
}

void SingleChoiceWithSliderPageView::SetChoice(const std::string& selected) { _selected = selected; }

void SingleChoiceWithSliderPageView::Show() {
    SingleChoicePageView::Show();
    auto* knob = choiceSlider.TryGet();
    if (!knob) return;
    std::string choice = _selected;
    if (!knob->SetChoice(_selected, false)) {
        knob->SetValue(knob->GetValue(), true);
        choice = knob->GetChoice();
    }
    OnSliderChoiceChanged(choice);
}

void SingleChoiceWithSliderPageView::OnSliderChoiceChanged(const std::string& choice) {
    for (auto& map : choiceMap)
        if (auto* text = map.Text.TryGet()) text->Owner().SetActive(false);
    for (auto& map : choiceMap)
        if (map.ChoiceKey.Choice() == choice) {
            OnSelected(choice);
            if (auto* text = map.Text.TryGet()) text->Owner().SetActive(true);
            if (auto* effect = tiboCustomEffect.TryGet()) effect->Execute();
            return;
        }
    foundation::DevLog::LogWarning("No Text for choice " + choice);
}

std::string SingleChoiceWithSliderPageView::GetSelectedVariant() {
    auto element = SingleChoicePageView::GetSelectedVariant();
    auto* knob = choiceSlider.TryGet();
    if (knob) knob->SnapToClosestValue(true);
    if (!element.empty() || !knob) return element;
    return knob->GetChoice();
}

void SingleChoiceWithSliderPageView::OnElementChosen(ChoiceElement& sender) {
    SingleChoicePageView::OnElementChosen(sender);
    OnContinueClicked();
}

void SingleChoiceWithSliderPageView::Hide() {
    SingleChoicePageView::Hide();
    for (auto& choice : Choices())
        if (choice->IsSelected()) choice->SetIsSelected(false);
}

void SingleChoiceWithSliderPageView::SubscribeEvents() {
    SingleChoicePageView::SubscribeEvents();
    if (auto* knob = choiceSlider.TryGet(); knob && !_sliderListener)
        _sliderListener =
            knob->ChoiceChanged.Add(this, [this](const std::string& choice) { OnSliderChoiceChanged(choice); });
}

void SingleChoiceWithSliderPageView::UnsubscribeEvents() {
    SingleChoicePageView::UnsubscribeEvents();
    if (auto* knob = choiceSlider.TryGet(); knob && _sliderListener) knob->ChoiceChanged.Remove(*_sliderListener);
    _sliderListener.reset();
}

void MultipleChoiceWithSliderPageView::Fields(engine::FieldTable<MultipleChoiceWithSliderPageView>& t) {
    t.Inherit<MultipleChoicesPageView>();
    t.Add("pageType", &MultipleChoiceWithSliderPageView::pageType);
    t.Add("slider", &MultipleChoiceWithSliderPageView::slider);
    t.Add("choicesLocalizationKeys", &MultipleChoiceWithSliderPageView::choicesLocalizationKeys);
    t.Add("columns", &MultipleChoiceWithSliderPageView::columns);
    t.Add("activeColumnColor", &MultipleChoiceWithSliderPageView::activeColumnColor);
    t.Add("disabledColumnColor", &MultipleChoiceWithSliderPageView::disabledColumnColor);
}

void MultipleChoiceWithSliderPageView::Show() {
    MultipleChoicesPageView::Show();
    OnSliderValueChanged(slider->Value());
}

void MultipleChoiceWithSliderPageView::OnSliderValueChanged(float value) {
    for (size_t i = 0; i < columns.size(); ++i)
        if (auto* column = columns[i].TryGet())
            column->color = value >= static_cast<float>(i + 1) ? activeColumnColor : disabledColumnColor;
}

std::vector<std::string> MultipleChoiceWithSliderPageView::GetSelectedVariants() {
    float value = slider->Value();
    auto index = static_cast<int64_t>(std::trunc(value)) - 1;
    if (index < 0 || index >= static_cast<int64_t>(choicesLocalizationKeys.size()))
        throw std::out_of_range(fmt::format("The rating {} has no option key", value));
    return {fmt::format("{}", value), choicesLocalizationKeys[static_cast<size_t>(index)]};
}

void MultipleChoiceWithSliderPageView::SubscribeEvents() {
    MultipleChoicesPageView::SubscribeEvents();
    if (auto* found = slider.TryGet(); found && !_sliderListener)
        _sliderListener = found->ValueChanged.Add(this, [this](float value) { OnSliderValueChanged(value); });
}

void MultipleChoiceWithSliderPageView::UnsubscribeEvents() {
    MultipleChoicesPageView::UnsubscribeEvents();
    if (auto* found = slider.TryGet(); found && _sliderListener) found->ValueChanged.Remove(*_sliderListener);
    _sliderListener.reset();
}

void RegisterSliderViewTypes(engine::TypeRegistry& registry) {
    registry.Add<PageSliderView, IPageSliderView>("PageSliderView");
    registry.Add<AnimatedPageSliderView, IPageSliderView>("AnimatedPageSliderView");
    registry.Add<ChoiceToValueMap>("ChoiceToValueMap");
    registry.Add<ChoiceSliderView>("ChoiceSliderView");
    registry.Add<ChoiceToTextMap>("ChoiceToTextMap");
    registry.Add<SingleChoiceWithSliderPageView, SingleChoicePageView>("SingleChoiceWithSliderPageView");
    registry.Add<MultipleChoiceWithSliderPageView, MultipleChoicesPageView>("MultipleChoiceWithSliderPageView");
}

}  // namespace screens::onboarding
