/*
 * Offers a printables pack in a popup, downloads its sheets and saves them to the gallery. A click
 * on the download button reaches PrintablesPackScreenController, which takes the popup down, puts
 * up the busy indicator and awaits the download controller. That controller reports the whole run
 * as a single Result, which ShowStatus turns into a screen request for the owner before Downloaded
 * is raised. Closing the popup raises Aborted instead.
 */
#include "screens/survey/printables_reward.hpp"

#include "engine/ui/button.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "integrations/analytics/statistic.hpp"
#include "ui/core/screen_type.hpp"
#include "ui/information/information_screen_data_factory.hpp"
#include "ui/tools/processing_view.hpp"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace screens::survey {

using core::printables::Result;

// ---- The download ----

DownloadPrintablesPackController::DownloadPrintablesPackController(
    engine::Ref<core::printables::IPrintablesLoader> loader, engine::Ref<core::printables::IPrintablesGallery> gallery,
    engine::Ref<services::web::IConnectionChecker> connection,
    std::shared_ptr<core::printables::IPrintablesProvider> provider)
    : _loader(std::move(loader)),
      _gallery(std::move(gallery)),
      _connection(std::move(connection)),
      _provider(std::move(provider)) {
    if (!_loader) throw std::invalid_argument("printablesLoader");
    if (!_gallery) throw std::invalid_argument("printablesGallery");
    if (!_connection) throw std::invalid_argument("connectionChecker");
    if (!_provider) throw std::invalid_argument("printablesProvider");
}

// packId is taken by value because the coroutine still needs it after its awaits, when the
// caller's string may be gone.
engine::Task<Result> DownloadPrintablesPackController::DownloadAsync(std::string packId) {
    Dispose();
    _run.emplace();
    auto pack = _provider->GetPack(packId);
    // Asked once for the whole run, so the sheets are saved in the same language they were
    // downloaded in.
    auto language = _provider->GetPackLanguage(pack->PackId());
    // No sheet is saved until all are downloaded. If the second of three fails, the third is not
    // tried, the gallery stays untouched and one "fail" event is sent.
    for (const auto& id : pack->PrintablesIds()) {
        if (co_await _loader->DownloadAsync(pack->PackId(), id, language)) continue;
        SendResultEvent(packId, false);
        // The connection is consulted only after a failure, to choose which message the parent
        // gets.
        co_return _connection->IsConnectionReachable() ? Result::Failed : Result::NoConnection;
    }
    // Sheets are saved one by one and nothing is undone: a refusal at the third of five leaves the
    // first two in the gallery. An empty pack skips both loops and ends as Success.
    for (const auto& id : pack->PrintablesIds()) {
        Result saved = Result::None;
        try {
            saved = co_await _gallery->SaveAsync(pack->PackId(), {id}, language);
        } catch (const engine::TaskCancelledError&) {
            // A cancellation is not a failed save, so it passes through. Its handler must stand
            // before the general one, which would turn it into Failed.
            throw;
        } catch (...) {
            // An exception from the gallery becomes a result here. One from the loader leaves the
            // task instead and is turned into Failed by the popup controller's DownloadAsync.
            foundation::DevLog::LogException(foundation::LogTags::UI(), std::current_exception());
            co_return Result::Failed;
        }
        // Only these two values stop the run; with any other, None included, the next sheet
        // follows.
        if (saved == Result::Failed || saved == Result::PermissionDenied) {
            SendResultEvent(packId, false);
            co_return saved;
        }
    }
    SendResultEvent(packId, true);
    co_return Result::Success;
}

void DownloadPrintablesPackController::Dispose() {
    // With no run started this does nothing, so DownloadAsync can call Dispose first every time.
    if (_run) _run->Cancel();
    _run.reset();
}

void DownloadPrintablesPackController::SendResultEvent(const std::string& packId, bool success) {
    integrations::Statistic::Send("download_printables_result",
                                  {{"pack_name", packId}, {"status", success ? "success" : "fail"}});
}

// The base class hands over only the pack's id, so the pack is fetched again for its sheets.
// Sheets a and b are sent as the text ["a","b"], a single string parameter.
void DownloadPrintablesPackControllerWithDownloadPrintablesResult::SendResultEvent(const std::string& packId,
                                                                                   bool success) {
    auto pack = Provider().GetPack(packId);
    integrations::Statistic::Send("download_printables_result",
                                  {{"pack_name", packId},
                                   {"status", success ? "success" : "fail"},
                                   {"content_bundle", nlohmann::json(pack->PrintablesIds()).dump()}});
}

// ---- The popup's view ----

void PrintablesPackScreenView::Show() {
    BaseScreenView::Show();
    // Show overwrites both ids, so listeners from an earlier Show must be removed first or they
    // could no longer be found.
    Unwire();
    if (auto* close = _closeButton.TryGet()) _closeListener = close->Clicked.Add(this, [this] { ClosePopUp(); });
    if (auto* download = _downloadButton.TryGet())
        _downloadListener = download->Clicked.Add(this, [this] { DownloadButtonClicked.Raise(); });
}

void PrintablesPackScreenView::Hide() {
    BaseScreenView::Hide();
    Unwire();
}

void PrintablesPackScreenView::Unwire() {
    // Needs both a living button and a non-zero id: the button may be destroyed already, or may
    // have been missing when Show ran.
    if (auto* close = _closeButton.TryGet(); close && _closeListener) close->Clicked.Remove(_closeListener);
    if (auto* download = _downloadButton.TryGet(); download && _downloadListener)
        download->Clicked.Remove(_downloadListener);
    _closeListener = _downloadListener = 0;
}

// Covers a view destroyed while it is still showing, since its button listeners capture this.
void PrintablesPackScreenView::OnDestroyed() { Unwire(); }

// ---- The popup ----

PrintablesPackScreenController::PrintablesPackScreenController(std::shared_ptr<ui::core::IViewFactory> viewFactory,
                                                               engine::Ref<DownloadPrintablesPackController> download)
    : _viewFactory(std::move(viewFactory)), _download(std::move(download)) {
    if (!_viewFactory) throw std::invalid_argument("viewFactory");
    if (!_download) throw std::invalid_argument("downloadPrintablesPackController");
}

void PrintablesPackScreenController::Show(const ui::survey::RewardSetting& rewardSetting) {
    // Keeps a copy, because the pack's id is needed only later, when the download button is
    // clicked.
    _rewardSetting = rewardSetting;
    // The view is created once and reused. After Dispose, or once the view is destroyed, the
    // handle is empty and a new one is made.
    if (!_view.TryGet()) {
        auto* view = _viewFactory->Create<PrintablesPackScreenView>(ViewKey);
        if (!view) throw std::runtime_error(std::string("No view '") + ViewKey + "'");
        _view = engine::Handle<PrintablesPackScreenView>(view);
    }
    // Drops the listeners of an earlier Show. Without this, two Shows in a row would raise Aborted
    // twice for one close.
    Hide();
    auto& view = *_view;
    _closedListener = view.Closed.Add([this] { OnClosed(); });
    _downloadListener = view.DownloadButtonClicked.Add([this] { OnDownloadClicked(); });
    view.Show();
}

void PrintablesPackScreenController::Hide() {
    auto* view = _view.TryGet();
    if (!view) return;
    if (_closedListener) view->Closed.Remove(_closedListener);
    if (_downloadListener) view->DownloadButtonClicked.Remove(_downloadListener);
    _closedListener = _downloadListener = 0;
    view->Hide();
}

void PrintablesPackScreenController::Dispose() {
    _download->Dispose();
    // Must come before the handle is cleared, as Hide reaches the view and its listeners through
    // it.
    Hide();
    _view = {};
}

void PrintablesPackScreenController::OnClosed() {
    // Hidden before Aborted is raised, so a listener that shows the popup again does not have it
    // hidden straight afterwards.
    Hide();
    Aborted.Raise();
}

void PrintablesPackScreenController::OnDownloadClicked() {
    if (!_rewardSetting) return;
    // Hide also removes the download listener, so a second click cannot start a second run while
    // the first is busy.
    Hide();
    ui::tools::ProcessingView::Show();
    DownloadAsync(_rewardSetting->PrintablesPackId).Forget();
}

engine::Task<> PrintablesPackScreenController::DownloadAsync(std::string packId) {
    // A run that ends in an error rather than a result (a pack no one knows, a loader that throws)
    // is a failed download: the parent is told so, and the busy indicator goes.
    Result result = Result::Failed;
    try {
        result = co_await _download->DownloadAsync(packId);
    } catch (const engine::TaskCancelledError&) {
        // A cancelled run takes the indicator down too, but asks for no status popup and does not
        // raise Downloaded.
        ui::tools::ProcessingView::Hide();
        throw;
    } catch (...) {
        foundation::DevLog::LogException(foundation::LogTags::UI(), std::current_exception());
    }
    // The status is requested while the indicator is still up, and Downloaded comes last, when
    // both are settled.
    ShowStatus(result);
    ui::tools::ProcessingView::Hide();
    Downloaded.Raise();
}

// The run is over by now, so its cancellation source is released before the status is chosen.
void PrintablesPackScreenController::ShowStatus(Result result) {
    using Factory = ui::information::InformationScreenDataFactory;
    _download->Dispose();
    ui::core::ScreenDataPtr data;
    switch (result) {
        case Result::Failed:
            data = Factory::CreateSomethingWrongAutoData();
            break;
        case Result::PermissionDenied:
            data = Factory::CreateGalleryAccessDeniedAutoData();
            break;
        case Result::NoConnection:
            data = Factory::CreateNoInternetScreenData("Survey", nullptr);
            break;
        case Result::Success:
            data = Factory::CreateSavedToGalleryAutoData();
            break;
        default:
            // DownloadAsync returns none of the values that land here. For them no popup is
            // requested.
            return;
    }
    ScreenRequested.Raise(engine::EnumKey(ui::core::ScreenType::Information), data);
}

}  // namespace screens::survey
