#pragma once
// The menu's rate-me popup: the screen that the rate-me requests open, routing each request to the
// store's own review prompt or to the app's custom review popup. The custom popup shows remotely
// configured texts, personalised with the child's name when it is known, and once the parent
// chooses to review it asks for the parental gate before the review page opens.

#include "core/play_counters/games_storage.hpp"
#include "core/profiles/children_data_provider.hpp"
#include "core/profiles/profiles_manager.hpp"
#include "engine/tasks/task.hpp"
#include "foundation/platform/platform_utils.hpp"
#include "services/remote_configs/configs_provider.hpp"
#include "services/web/connection_checker.hpp"
#include "ui/core/base_screen_view.hpp"
#include "ui/core/screen_controller.hpp"
#include "ui/core/view_factory.hpp"
#include "ui/localization/texts_keys_setter.hpp"
#include "ui/rate_me/rate_me_settings.hpp"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Button;
}

namespace screens::rate_me {

using ui::rate_me::CustomReviewViewSettings;
using ui::rate_me::RateMeScreenData;

// Opens a review page; the app's opener by default.
using UrlOpener = std::function<void(const std::string& url)>;

class CustomReviewScreenView final : public ui::core::BaseScreenView {
public:
    static constexpr float FadeInSeconds = 0.2f;

    engine::Handle<engine::Button> _leaveReviewButton;
    engine::Handle<engine::Button> _laterButton;
    ui::localization::TextsKeysSetter _textsKeysSetter;
    // The key each text id shows while the settings map it to none.
    std::map<std::string, std::string> _defaultTextKeys;
    // Takes the touches while the popup waits to come in.
    engine::Handle<engine::SceneObject> _blocker;
    // The visible content.
    engine::Handle<engine::SceneObject> _view;
    // Optional.
    engine::Handle<engine::SceneObject> _personalizedDescription;
    engine::Handle<engine::SceneObject> _nonPersonalizedDescription;

    engine::Event<> LeaveReviewClicked;
    engine::Event<> LaterClicked;

    // Wires the two buttons, then shows.
    void Show() override;
    // Hides, then unwires.
    void Hide() override;
    // The canvas group from transparent to opaque.
    void FadeInScreen();
    void SetBlockerActive(bool active);
    // The personalised description on and the plain one off, or the other way round; either may
    // be missing.
    void SetPersonalizedDescriptionActive(bool personalized);
    void SetViewActive(bool active);
    // The settings' keys over the view's own, all formatted alike; an absent map counts as empty.
    // Throws as the keys setter does for a text id the view lacks.
    void SetTextLocalizationKeys(const std::map<std::string, std::string>* textKeys,
                                 const ui::localization::Formatters& formatters);

protected:
    void OnDestroyed() override;

private:
    void Unwire();

    engine::ListenerId _leaveListener = 0, _laterListener = 0;
    engine::Task<> _fade;
};

// The store's own review prompt, after the request's delay in real time.
class StoreRatingController final {
public:
    static constexpr std::string_view EventName = "rate_me_popup_view";
    static constexpr std::string_view TypeParameter = "type";
    static constexpr std::string_view FromParameter = "from";

    // Throws std::invalid_argument without an invoker.
    explicit StoreRatingController(std::shared_ptr<foundation::IStoreReviewInvoker> storeReviewInvoker);
    ~StoreRatingController();
    void RequestRate(const RateMeScreenData& data);
    // Cancels a request still waiting.
    void Dispose();

private:
    std::shared_ptr<foundation::IStoreReviewInvoker> _storeReviewInvoker;
    engine::Task<> _pending;
};

class CustomReviewController final : public ui::core::ScreenController<CustomReviewScreenView> {
public:
    // The records the popup leaves for later display conditions.
    static constexpr std::string_view SubmittedRecord = "custom_review_submitted";
    static constexpr std::string_view SkippedRecord = "custom_review_skipped";

    // Throws std::invalid_argument for a missing dependency.
    CustomReviewController(std::shared_ptr<ui::core::IViewFactory> viewFactory,
                           engine::Ref<services::web::IConnectionChecker> connectionChecker,
                           core::profiles::IProfilesManager* profilesManager,
                           core::profiles::IChildrenDataProvider* childrenDataProvider,
                           core::play_counters::GamesStorage* gamesStorage, UrlOpener openUrl = {});

    ui::core::ScreenType ScreenKey() const override { return ui::core::ScreenType::RateMe; }
    // Throws std::invalid_argument unless the data is a RateMeScreenData with custom review settings.
    void Initialize(const ui::core::ScreenDataPtr& screenData) override;
    // Once per opening.
    void Complete() override;
    void Dispose() override;

    // The view made for the settings' view key, for tests; null before the first opening.
    CustomReviewScreenView* ShownView() { return IsNullView() ? nullptr : View(); }

protected:
    CustomReviewScreenView* CreateView() override;
    void Subscribe() override;
    void Unsubscribe() override;

private:
    void OnLeaveReviewClicked();
    void OnLaterClicked();
    void OnGateAnswered(bool passed);
    void StopPending();
    std::string ChildName() const;

    std::shared_ptr<ui::core::IViewFactory> _viewFactory;
    engine::Ref<services::web::IConnectionChecker> _connectionChecker;
    core::profiles::IProfilesManager* _profilesManager;
    core::profiles::IChildrenDataProvider* _childrenDataProvider;
    core::play_counters::GamesStorage* _gamesStorage;
    UrlOpener _openUrl;
    std::shared_ptr<const RateMeScreenData> _screenData;
    std::shared_ptr<const CustomReviewViewSettings> _viewSettings;
    engine::Task<> _pending;
    engine::ListenerId _leaveListener = 0, _laterListener = 0;
    bool _isCompleted = false;
    // Ends a gate answer of an earlier opening.
    int _opening = 0;
};

class RateMeScreensMediator final : public ui::core::ScreenController<ui::core::IView> {
public:
    // Looks "RateMeSettings" up once, without throwing when it is missing.
    RateMeScreensMediator(std::shared_ptr<StoreRatingController> storeRatingController,
                          engine::Ref<CustomReviewController> customReviewController,
                          services::remote_configs::IConfigsProvider& configsProvider);

    ui::core::ScreenType ScreenKey() const override { return ui::core::ScreenType::RateMe; }
    // Throws std::invalid_argument unless the data is a RateMeScreenData, and std::logic_error
    // "RateMeViewType <name> is not implemented" for a request of neither kind.
    void Initialize(const ui::core::ScreenDataPtr& screenData) override;
    void Complete() override;
    void Dispose() override;

protected:
    void Subscribe() override;
    void Unsubscribe() override;

private:
    std::shared_ptr<StoreRatingController> _storeRatingController;
    engine::Ref<CustomReviewController> _customReviewController;
    std::shared_ptr<const ui::rate_me::RateMeSettings> _rateMeSettings;
    engine::ListenerId _requestListener = 0;
    bool _subscribed = false;
    bool _isCompleted = false;
};

}  // namespace screens::rate_me
