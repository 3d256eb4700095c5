#pragma once
// The debug console's text tools: the values changer browses the app's text keys, shows a key's
// text and replaces one language's text of it in memory, until the app starts again; the
// localization updater then shows every open text anew.

#include "engine/ui/pointer_events.hpp"
#include "services/localization/localization_descriptors.hpp"
#include "services/localization/localization_system.hpp"
#include "ui/development/development_contracts.hpp"
#include "ui/development/development_view.hpp"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Dropdown;
class InputField;
class Toggle;
}  // namespace engine

namespace ui::development {

// The app's shipped texts, shared with its localization; the app tells which.
struct DevelopmentTexts {
    std::shared_ptr<services::localization::DescriptorList> shipped;
};

struct LocalizationValuesChangerModel {
    std::vector<services::localization::Language> AvailableLanguages;
    int Language = 0;  // into AvailableLanguages
    std::string Key;
    std::string Value;
    bool IsCanSetChanges = false;
    bool IsTouchLockerEnabled = false;
};

// Covers the screen while the touch mode is on, and tells where it was touched.
class TouchLocker final : public engine::Component, public engine::PointerClickHandler {
public:
    engine::Event<glm::vec2> Touched;
    void OnPointerClick(engine::PointerEventData& data) override { Touched.Raise(data.position); }
};

class LocalizationValuesChangerView final : public engine::Component {
public:
    engine::Handle<engine::InputField> keyInput;
    engine::Handle<engine::InputField> valueInput;
    engine::Handle<engine::Dropdown> language;
    engine::Handle<engine::Button> set;
    engine::Handle<engine::Button> nextKey;
    engine::Handle<engine::Button> previousKey;
    engine::Handle<engine::Toggle> checkClickedLocalizationKey;
    engine::Handle<TouchLocker> touchLocker;
    // Out of the way while the touch mode is on, so that the screen behind shows whole.
    std::vector<engine::Handle<engine::SceneObject>> hiddenWhileTouching;

    engine::Event<const std::string&> OnKeyChanged;
    engine::Event<const std::string&> OnValueChanged;
    engine::Event<int> OnLanguageChanged;
    engine::Event<> OnNextKeyClick;
    engine::Event<> OnPreviousKeyClick;
    engine::Event<> OnSetClick;
    engine::Event<bool> OnCheckClickedKeyStateChanged;
    engine::Event<glm::vec2> OnTouched;

    bool NeedCheckClickedLocalizationKey() const;

    const LocalizationValuesChangerModel& Model() const noexcept { return _model; }
    void SetModel(LocalizationValuesChangerModel model);
    void UpdateView();

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    LocalizationValuesChangerModel _model;
    std::vector<std::function<void()>> _unlisten;
};

// Shows every localized text of the open scenes again in the current language.
class LocalizationUpdater final {
public:
    void FindSceneViews();
    void Update();

private:
    std::vector<engine::Handle<engine::Component>> _setters;
};

class LocalizationValuesChanger final : public DevelopmentView, public IInjectedDevelopmentPart {
public:
    static constexpr std::string_view PanelPath = "Development/LocalizationValues";
    static constexpr std::string_view ErrorKey = "<color=\"red\">Key is empty";

    engine::Handle<LocalizationValuesChangerView> changerView;

    void Construct(engine::Container& container) override;
    void Construct(std::shared_ptr<services::localization::ILocalizationSystem> localizationSystem,
                   std::shared_ptr<DevelopmentTexts> texts);
    void Show() override;
    void Hide() override;
    void Invoke();
    void Dispose();

    void SetKey(const std::string& key);
    void SetNextKey();
    void SetPreviousKey();
    void SetCurrentKey(const std::string& key);
    void SetChanges();
    void OnLanguageChanged(int index);
    void OnValueChanged(const std::string& text);
    void OnKeyChanged(const std::string& text);
    // The touch mode: while on, a touch on the screen shows the key of the text under it.
    void CheckClickedKeyStateChanged(bool state);
    void CheckLocalizationKey(glm::vec2 position);
    const LocalizationValuesChangerModel& Model() const noexcept { return _model; }

    static void Register(engine::Ref<engine::FontLibrary> fonts, std::function<glm::ivec2()> screenPixels);

private:
    void ShowModel();
    std::shared_ptr<services::localization::ILocalizationSystem> _localizationSystem;
    std::unique_ptr<services::localization::DevelopmentLocalizationDescriptorsProvider> _descriptorsProvider;
    services::localization::Language _currentLanguage = services::localization::Language::English;
    size_t _currentKey = 0;
    LocalizationValuesChangerModel _model;
    std::vector<std::function<void()>> _unlisten;
};

}  // namespace ui::development
