#pragma once
// The base of every onboarding page view: continue, back and skip buttons, a progress bar and the
// page's texts. A view only shows and reports taps; its controller decides.

#include "engine/data/enum_table.hpp"
#include "screens/onboarding/page_records.hpp"
#include "services/localization/language.hpp"
#include "ui/core/base_screen_view.hpp"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Button;
class Slider;
}  // namespace engine
namespace core::formatting {
class IFormatParametersProvider;
}
namespace core::onboarding {
class OnBoardingStorage;
}
namespace services::localization {
class ILocalizationSystem;
}
namespace ui::localization {
class ChildTextsKeysSetter;
}
namespace ui::tools {
class LocalizedText;
}

namespace screens::onboarding {

// The moments a page's effects play at.
PELLO_ENUM(OnBoardingScreenEvent, int32_t, None = 0, Show = 1, Back = 2, Complete = 3)

// A page's animated reactions (the mascot, pulses). `done` is called once the effect has finished,
// at once when there is nothing to play.
class IOnBoardingStatefulEffects {
public:
    virtual ~IOnBoardingStatefulEffects() = default;
    virtual void Play(OnBoardingScreenEvent screenEvent, std::function<void()> done) = 0;
};

// The progress bar's own animation from the previous page's progress.
class IPageSliderView {
public:
    virtual ~IPageSliderView() = default;
    virtual void Initialize(const PageProgressData& progress) = 0;
    virtual void Dispose() = 0;
};

class IPageView : public virtual ui::core::IView {
public:
    engine::Event<> BackReceived;
    engine::Event<> SkipReceived;
    engine::Event<> CompletionReceived;

    virtual void SetBackActive(bool active) = 0;
    virtual void SetSkipActive(bool active) = 0;
    virtual void SetContinueInteractable(bool interactable) = 0;
    // Hidden for no progress, a negative current and maximum, or when the bar is not available.
    virtual void SetPageProgress(const std::shared_ptr<PageProgressData>& progress, bool isProgressBarAvailable) = 0;
    // Text-bind id to localization key; null counts as none.
    virtual void SetTextLocalizationKeys(const std::map<std::string, std::string>* keys) = 0;
    // Formats the page's texts again (after an answer that they show changed).
    virtual void ForceUpdateLocalization() = 0;
};

// A text of a page template that the page's settings name by its id.
struct PageTextBind {
    static void Fields(engine::FieldTable<PageTextBind>& t);
    std::string id;
    engine::Handle<ui::tools::LocalizedText> text;
};

// Page views of a page type also implement that type's contract (page_view_contracts.hpp), which
// shares this base virtually.
class PageView : public ui::core::BaseScreenView, public virtual IPageView {
public:
    static void Fields(engine::FieldTable<PageView>& t);

    // Authored, each optional.
    engine::Handle<engine::Button> continueButton;
    engine::Handle<engine::Button> backButton;
    engine::Handle<engine::Button> skipButton;
    engine::Handle<engine::Slider> progressSlider;
    std::shared_ptr<ui::localization::ChildTextsKeysSetter> childTextsKeysSetter;
    std::shared_ptr<IPageSliderView> sliderView;
    std::shared_ptr<IOnBoardingStatefulEffects> statefulEffects;
    // Authored: the texts the settings' keys go to (a keys setter over them is made when the view is
    // created and none was given) and the effects component, used when no effects object was given.
    std::vector<PageTextBind> textBinds;
    engine::Handle<engine::Component> statefulEffectsComponent;

    // The services the texts are formatted with and follow the language of; any may be null.
    void Construct(std::shared_ptr<core::formatting::IFormatParametersProvider> formatParametersProvider,
                   std::shared_ptr<core::onboarding::OnBoardingStorage> onBoardingStorage,
                   std::shared_ptr<services::localization::ILocalizationSystem> localizationSystem = nullptr);

    void Show() override;
    void Hide() override;
    void SetBackActive(bool active) final;
    void SetSkipActive(bool active) final;
    void SetContinueInteractable(bool interactable) final;
    void SetPageProgress(const std::shared_ptr<PageProgressData>& progress, bool isProgressBarAvailable) override;
    void SetTextLocalizationKeys(const std::map<std::string, std::string>* keys) final;
    void ForceUpdateLocalization() override { UpdateLocalization(); }

    // What a tap does; derived views may play something first.
    virtual void OnContinueClicked();
    virtual void OnBackClicked();
    void OnSkipClicked();

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    virtual void SubscribeEvents();
    virtual void UnsubscribeEvents();
    const std::shared_ptr<core::formatting::IFormatParametersProvider>& FormatParametersProvider() const {
        return _formatParametersProvider;
    }
    // The language the page's texts are in; None without a localization system.
    services::localization::Language Language() const;
    // Shows the page's texts again in the current language: each label by the key it shows, then the
    // settings' keys of the text binds. Runs when the language changes while the page shows, and at
    // a showing after the language changed while it was hidden; a view whose texts come from
    // elsewhere shows them again after the base.
    virtual void OnLanguageChanged();

    IOnBoardingStatefulEffects* Effects() const;

private:
    void MakeKeysSetter();
    // Raises `event` once the effect of `screenEvent` has finished, at once without effects.
    void AfterEffect(OnBoardingScreenEvent screenEvent, engine::Event<>& event);

    std::shared_ptr<core::formatting::IFormatParametersProvider> _formatParametersProvider;
    std::shared_ptr<core::onboarding::OnBoardingStorage> _onBoardingStorage;
    std::shared_ptr<services::localization::ILocalizationSystem> _localizationSystem;
    // The settings' keys last given, shown again at a change of language.
    std::optional<std::map<std::string, std::string>> _textKeys;
    services::localization::Language _textsLanguage{};
    std::optional<engine::ListenerId> _languageListener;
    std::optional<engine::ListenerId> _continueListener, _backListener, _skipListener;
    // Outlives the view only as a weak reference, so a late effect raises nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace screens::onboarding
