#pragma once
// The parents' zone tab that invites a store review. Its button opens the store's page and moves the
// zone to the profiles; a saved flag remembers that the parent was sent to the store, so that the
// menu can bring the parent back to the zone when the app starts again before it regained focus.

#include "foundation/storage/player_prefs_property.hpp"
#include "foundation/time_tracking/application_state.hpp"
#include "screens/parent_zone/parent_zone_tabs.hpp"
#include "ui/core/base_screen_view.hpp"
#include "ui/core/bound_view_factory.hpp"
#include "ui/core/screen_controller.hpp"

#include <functional>

namespace engine {
class Button;
}

namespace screens::parent_zone {

class ReviewCollectionModel final {
public:
    static constexpr std::string_view RatedKey = "redirected_to_review";
    static constexpr std::string_view RateLinkAndroid = "https://store.test/android/pello";
    static constexpr std::string_view RateLinkiOS = "https://store.test/ios/pello/write-review";

    ReviewCollectionModel() : _ratedPrefs(std::string(RatedKey), false) {}
    bool RatedByRedirect() const { return _ratedPrefs.Value(); }
    // Stored and written to disk at once: the app may be ended while the store is shown.
    void SetRatedByRedirect(bool rated);
    void ResetSave() { _ratedPrefs.SetValue(false); }
    // The listing page on Android, the write-a-review page elsewhere.
    static std::string GetRateLink();

private:
    foundation::PlayerPrefsBool _ratedPrefs;
};

class ReviewCollectionScreenView final : public ui::core::BaseScreenView {
public:
    static void Fields(engine::FieldTable<ReviewCollectionScreenView>& t);
    engine::Handle<engine::Button> _redirectToReviewButton, _closeButton;
    engine::Event<> RedirectToReviewClicked, CloseClicked;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    engine::ListenerId _redirect = 0, _close = 0;
};

class ReviewCollectionScreenAdapter final : public ui::core::ScreenController<ReviewCollectionScreenView> {
public:
    using UrlOpener = std::function<void(const std::string& url)>;

    // `openUrl` defaults to the system's opener; `focus` to the application's focus changes.
    ReviewCollectionScreenAdapter(engine::Ref<ParentZoneTabController> parentZoneTabController,
                                  std::shared_ptr<ui::core::IScreenViewFactory> screenViewFactory,
                                  std::shared_ptr<ReviewCollectionModel> model, UrlOpener openUrl = {},
                                  std::shared_ptr<foundation::IApplicationFocusHandler> focus = {});
    ~ReviewCollectionScreenAdapter() override { ReviewCollectionScreenAdapter::Dispose(); }

    ui::core::ScreenType ScreenKey() const override { return ui::core::ScreenType::ReviewCollection; }
    void Initialize(const ui::core::ScreenDataPtr& screenData) override;
    void Complete() override;
    void Dispose() override;

protected:
    ReviewCollectionScreenView* CreateView() override;
    void Subscribe() override;
    void Unsubscribe() override;

private:
    void OnRedirectToReview();
    void OnClose();
    void OnFocusChanged(bool focused);
    void StopListeningToFocus();

    engine::Ref<ParentZoneTabController> _parentZoneTabController;
    std::shared_ptr<ui::core::IScreenViewFactory> _screenViewFactory;
    std::shared_ptr<ReviewCollectionModel> _model;
    UrlOpener _openUrl;
    std::shared_ptr<foundation::IApplicationFocusHandler> _focus;
    std::string _rateLink;
    ui::core::ScreenDataPtr _screenData;
    engine::ListenerId _focusListener = 0;
};

}  // namespace screens::parent_zone
