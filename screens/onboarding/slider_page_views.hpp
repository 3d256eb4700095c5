#pragma once
// Sliders on onboarding pages: the questionnaire's progress bar (set at once or animated from the
// previous page), a slider that snaps to named answers, a single-answer page on such a slider and a
// rating page whose value colours a row of columns.

#include "engine/tween/tween.hpp"
#include "screens/onboarding/choice_page_views.hpp"
#include "screens/onboarding/onboarding_settings.hpp"

#include <glm/vec4.hpp>

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Slider;
class UiImage;
class UiText;
class Tween;
class TypeRegistry;
}  // namespace engine

namespace screens::onboarding {

class TiboCustomEffect;

class PageSliderView final : public IPageSliderView {
public:
    static void Fields(engine::FieldTable<PageSliderView>& t);
    engine::Handle<engine::Slider> slider;
    void Initialize(const PageProgressData& progress) override;
    void Dispose() override {}
};

// Glides from the previous page's progress to this page's.
class AnimatedPageSliderView final : public IPageSliderView {
public:
    static void Fields(engine::FieldTable<AnimatedPageSliderView>& t);
    engine::Handle<engine::Slider> slider;
    float moveDuration = 0.5f;
    engine::Ease ease = engine::Ease::InOutSine;
    void Initialize(const PageProgressData& progress) override;
    void Dispose() override;

private:
    engine::Ref<engine::Tween> _tween;
};

struct ChoiceToValueMap {
    static void Fields(engine::FieldTable<ChoiceToValueMap>& t);
    core::onboarding::OnboardingChoiceKey ChoiceKey;
    float Value = 0;
};

// Maps slider values to answer keys: the answer under the knob is the entry nearest to its value.
class ChoiceSliderView final : public engine::Component {
public:
    static void Fields(engine::FieldTable<ChoiceSliderView>& t);

    engine::Handle<engine::Slider> slider;
    std::vector<ChoiceToValueMap> choiceToValueMap;

    // Once per change of the answer under the knob.
    engine::Event<const std::string&> ChoiceChanged;
    // Every value change.
    engine::Event<float> ValueChanged;

    float GetValue() const;
    void SetValue(float value, bool notify);
    bool TryGetChoice(std::string& choice) const;
    // Throws std::logic_error "ChoiceSliderView: map is empty or invalid." without entries.
    std::string GetChoice() const;
    // False for an empty or unknown key.
    bool SetChoice(const std::string& choice, bool notify);
    void SnapToClosestValue(bool notify);
    // The nearest entry; the earlier one wins a tie.
    const ChoiceToValueMap* TryGetClosestMap(float value) const;
    const ChoiceToValueMap& GetClosestMapOrThrow(float value) const;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnSliderValueChangedInternal(float value);
    std::string CurrentChoiceOrEmpty() const;

    std::vector<ChoiceToValueMap> _validMaps;
    std::string _lastChoice;
    engine::ListenerId _sliderListener = 0;
};

struct ChoiceToTextMap {
    static void Fields(engine::FieldTable<ChoiceToTextMap>& t);
    core::onboarding::OnboardingChoiceKey ChoiceKey;
    engine::Handle<engine::UiText> Text;
};

// One answer, taken from a slider; a tapped choice element (an extra answer) continues the page.
class SingleChoiceWithSliderPageView final : public SingleChoicePageView {
public:
    static void Fields(engine::FieldTable<SingleChoiceWithSliderPageView>& t);

    engine::Handle<ChoiceSliderView> choiceSlider;
    engine::Handle<TiboCustomEffect> tiboCustomEffect;
    std::vector<ChoiceToTextMap> choiceMap;

    void Show() override;
    void Hide() override;
    std::string GetSelectedVariant() override;
    // Only kept; the knob is placed when the page is shown.
    void SetChoice(const std::string& selected) override;

protected:
    void OnElementChosen(ChoiceElement& sender) override;
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;

private:
    void OnSliderChoiceChanged(const std::string& choice);
    std::string _selected;
    std::optional<engine::ListenerId> _sliderListener;
};

// A rating from 1 to the number of options; the columns up to the value are coloured.
class MultipleChoiceWithSliderPageView final : public MultipleChoicesPageView, public ISliderChoicePageView {
public:
    static void Fields(engine::FieldTable<MultipleChoiceWithSliderPageView>& t);

    ::screens::onboarding::PageType pageType = ::screens::onboarding::PageType::None;
    ::screens::onboarding::PageType PageType() const override { return pageType; }
    engine::Handle<engine::Slider> slider;
    std::vector<std::string> choicesLocalizationKeys;
    std::vector<engine::Handle<engine::UiImage>> columns;
    glm::vec4 activeColumnColor{0.608f, 0.498f, 1, 1};
    glm::vec4 disabledColumnColor{0.93f, 0.92f, 0.98f, 1};

    void Show() override;
    // The value as text ("3", "2.5") and the option key at it.
    std::vector<std::string> GetSelectedVariants() override;

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;

private:
    void OnSliderValueChanged(float value);
    std::optional<engine::ListenerId> _sliderListener;
};

void RegisterSliderViewTypes(engine::TypeRegistry& registry);

}  // namespace screens::onboarding
