/*
 * Carries a page from its arguments to a shown view and turns the view's events into the
 * controller's own. Initialize reads progress, settings and texts, fills the view, subscribes and
 * shows it; Complete hides it and unsubscribes. Derived controllers hook in through the virtual
 * steps, which rely on that order: the settings flags must exist before InitializeView uses them.
 * The view is held by bare pointer and its listeners capture the controller, so the view must
 * outlive it and Complete must run before the controller is destroyed.
 */
#pragma once
// The base of every onboarding page controller: it reads the page's arguments and settings, decides
// which buttons the page offers and reports completion, skip and Back to the pages coordinator.
// A page type without a controller of its own runs on PageController<PageView, PageSettings>.

#include "screens/onboarding/onboarding_settings.hpp"
#include "screens/onboarding/page_controller_interface.hpp"
#include "screens/onboarding/page_view.hpp"

#include <any>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace screens::onboarding {

// The value of type T under `key`: the first pair with the key, when it holds a T. Throws
// std::invalid_argument otherwise.
template <class T>
const T& GetPageData(std::string_view key, const PageArguments& arguments) {
    // The returned reference points into `arguments` and lives no longer than they do. The type
    // must match exactly, since any_cast doesn't convert: a stored const char* isn't found as
    // std::string. A later pair with the same key is not tried.
    for (const auto& [name, value] : arguments) {
        if (name != key) continue;
        if (const T* typed = std::any_cast<T>(&value)) {
            // For types comparable with nullptr, such as shared_ptr, a stored null counts as
            // missing, so callers get a non-null pointer or an exception.
            if constexpr (requires { *typed == nullptr; })
                if (*typed == nullptr) break;
            return *typed;
        }
        break;
    }
    throw std::invalid_argument("Page data with key " + std::string(key) + " type of " + typeid(T).name() +
                                " can`t be null");
}

template <class TPageView, class TPageSettings = PageSettings>
    requires std::is_base_of_v<PageSettings, TPageSettings>
class PageController : public IPageController {
public:
    // Throws std::invalid_argument for no view.
    explicit PageController(TPageView* view) : _view(view) {
        if (!view) throw std::invalid_argument("view is required");
    }
    ~PageController() override = default;

    engine::Event<>& Completed() final { return _completed; }
    engine::Event<>& Skipped() final { return _skipped; }
    engine::Event<>& Revoked() final { return _revoked; }
    engine::Event<engine::EnumKey, ui::core::ScreenDataPtr>& ScreenRequested() final { return _screenRequested; }

    void Initialize(bool canBeRevoked, const PageArguments& arguments) override {
        _canBeRevoked = canBeRevoked;
        _pageProgressData =
            GetPageData<std::shared_ptr<PageProgressData>>(PageArgumentKeys::PageProgressDataKey, arguments);
        SetPageSettings(GetPageSettings(arguments));
        // Cleared first so that a restart without texts doesn't keep those of the previous start.
        // Unlike progress and settings, texts are optional: a missing or differently typed value
        // simply leaves none.
        _localizationKeys.reset();
        for (const auto& [name, value] : arguments)
            if (name == PageArgumentKeys::LocalizationKey) {
                if (const auto* keys = std::any_cast<std::map<std::string, std::string>>(&value))
                    _localizationKeys = *keys;
                break;
            }
        InitializeView();
        SubscribeEvents();
        // Shown last, so the page appears with its buttons, progress and texts already set.
        _view->Show();
    }

    // Doesn't raise Completed; that event comes from CompletePage when the view reports
    // completion.
    void Complete() override {
        _view->Hide();
        UnSubscribeEvents();
    }

    AnalyticsMap GetInteractionData() override { return nullptr; }
    AnalyticsMap GetBaseAnalyticsData() override { return nullptr; }

protected:
    TPageView& View() const noexcept { return *_view; }
    const std::shared_ptr<PageProgressData>& Progress() const noexcept { return _pageProgressData; }
    const std::optional<std::map<std::string, std::string>>& GetPageLocalization() const noexcept {
        return _localizationKeys;
    }

    // Needs _canBeRevoked to be set already. Back takes both consents: a page whose settings allow
    // it still hides it when canBeRevoked is false.
    virtual void SetPageSettings(const TPageSettings& settings) {
        IsAnswerRequired = settings.AnswerRequired();
        SkipAvailable = settings.SkipAvailable();
        BackAvailable = _canBeRevoked && settings.BackAvailable();
        ProgressBarAvailable = settings.IsProgressBarAvailable;
    }

    virtual void InitializeView() {
        auto* page = AsPageView();
        if (!page) return;
        UpdateAnswerState();
        page->SetBackActive(BackAvailable);
        page->SetSkipActive(SkipAvailable);
        page->SetPageProgress(_pageProgressData, ProgressBarAvailable);
        // Passes the address of the controller's own map, which the next Initialize resets, or
        // null when there are no texts.
        page->SetTextLocalizationKeys(_localizationKeys ? &*_localizationKeys : nullptr);
    }

    // With this default, a page that requires an answer keeps Continue disabled, so controllers of
    // such pages override it and call UpdateAnswerState when the answer changes.
    virtual bool IsAnswered() { return false; }

    virtual void SubscribeEvents() {
        auto* page = AsPageView();
        // Keeps a second Initialize without Complete from subscribing twice, which would raise
        // each event twice per tap.
        if (!page || _listeners) return;
        _listeners =
            Listeners{page->BackReceived.Add([this] { RevokePage(); }), page->SkipReceived.Add([this] { SkipPage(); }),
                      page->CompletionReceived.Add([this] { CompletePage(); })};
    }

    virtual void UnSubscribeEvents() {
        auto* page = AsPageView();
        if (!page || !_listeners) return;
        page->BackReceived.Remove(_listeners->back);
        page->SkipReceived.Remove(_listeners->skip);
        page->CompletionReceived.Remove(_listeners->complete);
        _listeners.reset();
    }

    // The view's listeners call these through virtual dispatch, so an override can do its work
    // before raising the event, or hold the event back.
    virtual void CompletePage() { _completed.Raise(); }
    virtual void RevokePage() { _revoked.Raise(); }
    virtual void SkipPage() { _skipped.Raise(); }

    // The "data" argument read as the page's settings; throws std::invalid_argument without it and
    // the JSON reader's error for a value of the wrong shape.
    TPageSettings GetPageSettings(const PageArguments& arguments) const {
        for (const auto& [name, value] : arguments) {
            if (name != PageArgumentKeys::ViewDataKey) continue;
            const auto* data = std::any_cast<nlohmann::json>(&value);
            // A JSON null counts as no settings and ends in the exception below.
            if (!data || data->is_null()) break;
            return ReadPageSettings<TPageSettings>(*data);
        }
        throw std::invalid_argument("Page settings can`t be null");
    }

    // Continue can be tapped unless an answer is required and missing.
    void UpdateAnswerState() {
        if (auto* page = AsPageView()) page->SetContinueInteractable(!IsAnswerRequired || IsAnswered());
    }

    void RequestScreen(const engine::EnumKey& key, const ui::core::ScreenDataPtr& data) {
        _screenRequested.Raise(key, data);
    }

    bool BackAvailable = false;
    bool SkipAvailable = false;
    bool ProgressBarAvailable = false;
    bool IsAnswerRequired = false;

private:
    // A view type derived from IPageView converts at compile time; another type is asked at run
    // time and may give null, which is why the callers check the result.
    IPageView* AsPageView() const {
        if constexpr (std::is_base_of_v<IPageView, TPageView>)
            return _view;
        else
            return dynamic_cast<IPageView*>(_view);
    }

    struct Listeners {
        engine::ListenerId back, skip, complete;
    };

    TPageView* _view;
    bool _canBeRevoked = false;
    std::shared_ptr<PageProgressData> _pageProgressData;
    std::optional<std::map<std::string, std::string>> _localizationKeys;
    std::optional<Listeners> _listeners;
    engine::Event<> _completed, _skipped, _revoked;
    engine::Event<engine::EnumKey, ui::core::ScreenDataPtr> _screenRequested;
};

}  // namespace screens::onboarding
