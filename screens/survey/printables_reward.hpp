#pragma once
// The printables pack a survey may reward the parent with: a popup offers the pack, and its
// download button downloads every sheet and saves them to the gallery, with the busy indicator up
// meanwhile and a status popup at the end. The download itself (DownloadPrintablesPackController)
// is shared with the development tools.

#include "core/printables/printables_services.hpp"
#include "engine/tasks/cancellation.hpp"
#include "engine/tasks/task.hpp"
#include "services/web/connection_checker.hpp"
#include "ui/core/base_screen_view.hpp"
#include "ui/core/screen_data.hpp"
#include "ui/core/view_factory.hpp"
#include "ui/survey/survey_settings.hpp"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Button;
}

namespace screens::survey {

// Downloads a pack's sheets and saves them to the gallery, one run at a time: a new run lets the
// earlier run's token go.
class DownloadPrintablesPackController : public engine::Object {
public:
    // Throws std::invalid_argument for a missing service.
    DownloadPrintablesPackController(engine::Ref<core::printables::IPrintablesLoader> loader,
                                     engine::Ref<core::printables::IPrintablesGallery> gallery,
                                     engine::Ref<services::web::IConnectionChecker> connection,
                                     std::shared_ptr<core::printables::IPrintablesProvider> provider);

    // Every sheet downloaded, then every sheet saved, in the pack's order. A sheet not downloaded
    // ends the run with NoConnection when the internet is unreachable then, else Failed; a refused
    // gallery gives PermissionDenied. A pack the provider does not know faults the task.
    engine::Task<core::printables::Result> DownloadAsync(std::string packId);
    virtual void Dispose();

protected:
    // "download_printables_result" with the pack's name and "success" or "fail".
    virtual void SendResultEvent(const std::string& packId, bool success);
    core::printables::IPrintablesProvider& Provider() { return *_provider; }

private:
    engine::Ref<core::printables::IPrintablesLoader> _loader;
    engine::Ref<core::printables::IPrintablesGallery> _gallery;
    engine::Ref<services::web::IConnectionChecker> _connection;
    std::shared_ptr<core::printables::IPrintablesProvider> _provider;
    std::optional<engine::CancellationSource> _run;
};

// Its result event names the pack's sheets too, as a JSON array under "content_bundle".
class DownloadPrintablesPackControllerWithDownloadPrintablesResult final : public DownloadPrintablesPackController {
public:
    using DownloadPrintablesPackController::DownloadPrintablesPackController;

protected:
    void SendResultEvent(const std::string& packId, bool success) override;
};

// The reward popup: a close cross and a download button, each wired while the popup shows.
class PrintablesPackScreenView final : public ui::core::BaseScreenView {
public:
    engine::Handle<engine::Button> _closeButton;
    engine::Handle<engine::Button> _downloadButton;

    engine::Event<> Closed;
    engine::Event<> DownloadButtonClicked;

    void Show() override;
    void Hide() override;
    // Raises Closed.
    void ClosePopUp() { Closed.Raise(); }

protected:
    void OnDestroyed() override;

private:
    void Unwire();
    engine::ListenerId _closeListener = 0, _downloadListener = 0;
};

// Shows the reward popup for a reward's pack and runs its download.
class PrintablesPackScreenController final : public engine::Object {
public:
    static constexpr const char* ViewKey = "printables_reward_popup";

    // Throws std::invalid_argument for a missing factory or download controller.
    PrintablesPackScreenController(std::shared_ptr<ui::core::IViewFactory> viewFactory,
                                   engine::Ref<DownloadPrintablesPackController> download);

    // Throws std::runtime_error when the factory has no reward view.
    void Show(const ui::survey::RewardSetting& rewardSetting);
    // Stops following the view and hides it.
    void Hide();
    // Lets the run's token go, hides the view and forgets it.
    void Dispose();
    PrintablesPackScreenView* CurrentView() const { return _view.TryGet(); }

    // A status popup to open: the key and data for the owner's UI context.
    engine::Event<engine::EnumKey, ui::core::ScreenDataPtr> ScreenRequested;
    // A download ended and its status popup was asked for.
    engine::Event<> Downloaded;
    // The popup was closed without downloading.
    engine::Event<> Aborted;

private:
    void OnClosed();
    void OnDownloadClicked();
    engine::Task<> DownloadAsync(std::string packId);
    void ShowStatus(core::printables::Result result);

    std::shared_ptr<ui::core::IViewFactory> _viewFactory;
    engine::Ref<DownloadPrintablesPackController> _download;
    engine::Handle<PrintablesPackScreenView> _view;
    std::optional<ui::survey::RewardSetting> _rewardSetting;
    engine::ListenerId _closedListener = 0, _downloadListener = 0;
};

}  // namespace screens::survey
