/*
 * Shows the worksheets of one or more packs as pooled previews, downloads them and saves them to
 * the gallery. Initialize collects the packs, lists their ids as not loaded, builds a preview and
 * controller for each, then starts a download task per pack. Those tasks shorten the shared
 * _notLoadedPrintables list, from which RefreshView derives the loading and offline marks and
 * ConnectionChanged decides what to fetch again. A cancellation token ties downloads to one
 * showing, while saves run apart from it and report their outcome by requesting an information
 * screen. Complete closes a showing and allows another Initialize.
 */
#include "screens/printables/pack_screen.hpp"

#include "engine/data/type_registry.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/ui/ui_image.hpp"
#include "foundation/log/dev_log.hpp"
#include "integrations/analytics/statistic.hpp"
#include "ui/buttons/ui_button.hpp"
#include "ui/information/information_screen_data_factory.hpp"
#include "ui/tools/localized_text.hpp"
#include "ui/tools/processing_view.hpp"

#include <algorithm>
#include <stdexcept>

namespace screens::printables {

using core::printables::IPrintablesPack;
using ui::information::InformationScreenDataFactory;

void PrintableView::Fields(engine::FieldTable<PrintableView>& t) {
    t.Add("image", &PrintableView::_image).Required();
    t.Add("loadingView", &PrintableView::_loadingView);
    t.Add("noConnectionView", &PrintableView::_noConnectionView);
    t.Add("button", &PrintableView::_button).Required();
}

void PrintableView::OnCreated() {
    if (auto* button = _button.TryGet()) _listener = button->Clicked.Add([this] { Clicked.Raise(); });
}

void PrintableView::OnDestroyed() {
    // The button may be gone before this view, and _listener is zero if it was missing at
    // creation; in both cases there is nothing to remove.
    if (auto* button = _button.TryGet(); button && _listener) button->Clicked.Remove(_listener);
    _listener = 0;
}

void PrintableView::SetTexture(engine::Ref<engine::Texture> texture) {
    auto* image = _image.TryGet();
    if (!image) return;
    // Without a texture the image is made fully transparent, so no blank white rectangle shows.
    // The test must come before the move below, which empties `texture`.
    image->color = texture ? glm::vec4(1) : glm::vec4(1, 1, 1, 0);
    image->texture = std::move(texture);
}

bool PrintableView::HasTexture() const {
    auto* image = _image.TryGet();
    return image && image->texture;
}

void PrintableView::EnableLoadingView(bool enabled) {
    if (auto* loading = _loadingView.TryGet()) loading->SetActive(enabled);
}

void PrintableView::EnableNoConnectionView(bool enabled) {
    if (auto* offline = _noConnectionView.TryGet()) offline->SetActive(enabled);
}

// Remembers the parent the item has now as its pool, so this must run before AddPrintable moves it
// into the visible container.
void PrintableView::InitializeItem() {
    _pool = engine::Handle<engine::SceneObject>(Owner().Parent());
    Owner().SetActive(true);
}

// Undoes a showing: the item is hidden, lets go of its texture and moves back under the parent
// noted by InitializeItem.
void PrintableView::ResetPoolItem() {
    Owner().SetActive(false);
    SetTexture(nullptr);
    Owner().SetParent(_pool.TryGet(), false);
}

PrintableController::PrintableController(PrintableView& view) : _view(&view) {
    // The id is read when the tap comes, not captured here, because Initialize sets it after
    // construction.
    _listener = view.Clicked.Add([this] { Clicked.Raise(_id); });
}

// Just stops listening. Giving the view back to the pool is Complete's work, so a controller
// should be completed before it is dropped.
PrintableController::~PrintableController() { Unfollow(); }

void PrintableController::Unfollow() {
    if (auto* view = _view.TryGet(); view && _listener) view->Clicked.Remove(_listener);
    _listener = 0;
}

void PrintableController::Initialize(std::string id) {
    _id = std::move(id);
    // Clears whatever picture the reused view had and, through SetTexture, turns its loading mark
    // on.
    SetTexture(nullptr);
}

void PrintableController::SetTexture(engine::Ref<engine::Texture> texture) {
    _texture = std::move(texture);
    if (auto* view = _view.TryGet()) {
        view->SetTexture(_texture);
        // The loading mark follows the texture: a null one turns it on, a real one turns it off.
        // RefreshView may later override it through SetLoadingState.
        view->EnableLoadingView(!_texture);
    }
}

void PrintableController::SetLoadingState(bool loading) {
    if (auto* view = _view.TryGet()) view->EnableLoadingView(loading);
}

void PrintableController::SetNoConnectionState(bool offline) {
    if (auto* view = _view.TryGet()) view->EnableNoConnectionView(offline);
}

void PrintableController::Complete() {
    _texture = nullptr;
    // The listener goes before the view returns to the pool. The view may next serve another
    // controller, and a listener left behind would report taps under the old id.
    Unfollow();
    if (auto* view = _view.TryGet()) {
        view->SetTexture(nullptr);
        view->ReturnToPool();
    }
    // With the handle empty, later calls, the destructor's Unfollow included, find no view and do
    // nothing to one that may already be in use elsewhere.
    _view = {};
}

void PrintablesPackScreenView::Fields(engine::FieldTable<PrintablesPackScreenView>& t) {
    t.Add("printableTemplate", &PrintablesPackScreenView::_printableTemplate).Required();
    t.Add("poolContainer", &PrintablesPackScreenView::_poolContainer).Required();
    t.Add("headerLocalizationSetter", &PrintablesPackScreenView::_headerLocalizationSetter);
    t.Add("closeButton", &PrintablesPackScreenView::_closeButton).Required();
    t.Add("saveAllButton", &PrintablesPackScreenView::_saveAllButton).Required();
    t.Add("saveAllButtonDisabledOverlay", &PrintablesPackScreenView::_saveAllButtonDisabledOverlay);
    t.Add("printablesContainer", &PrintablesPackScreenView::_printablesContainer).Required();
}

void PrintablesPackScreenView::OnCreated() {
    BaseScreenView::OnCreated();
    if (auto* button = _saveAllButton.TryGet())
        _saveAllListener = button->Clicked.Add([this] { SaveAllClicked.Raise(); });
    if (auto* button = _closeButton.TryGet()) _closeListener = button->Clicked.Add([this] { CloseClicked.Raise(); });
}

void PrintablesPackScreenView::OnDestroyed() {
    if (auto* button = _saveAllButton.TryGet(); button && _saveAllListener) button->Clicked.Remove(_saveAllListener);
    if (auto* button = _closeButton.TryGet(); button && _closeListener) button->Clicked.Remove(_closeListener);
    _saveAllListener = _closeListener = 0;
}

void PrintablesPackScreenView::Show() {
    BaseScreenView::Show();
    BringToFront();
}

void PrintablesPackScreenView::SetHeaderKey(const std::string& key) {
    if (auto* header = _headerLocalizationSetter.TryGet()) header->SetKey(key);
}

// Going to the end each time makes the order on screen the order of the calls, whatever place a
// reused item had before.
void PrintablesPackScreenView::AddPrintable(PrintableView& view) {
    view.Owner().SetParent(_printablesContainer.TryGet(), false);
    view.Owner().SetAsLastSibling();
}

// The overlay is the button's opposite: one is shown when the other is hidden. Either may be
// missing.
void PrintablesPackScreenView::SetSaveAllButtonActive(bool active) {
    if (auto* button = _saveAllButton.TryGet()) button->Owner().SetActive(active);
    if (auto* overlay = _saveAllButtonDisabledOverlay.TryGet()) overlay->SetActive(!active);
}

PrintablesPackScreenController::PrintablesPackScreenController(
    engine::Ref<PrintablesPackScreenView> view, engine::Ref<core::printables::IPrintablesLoader> loader,
    std::shared_ptr<core::printables::IPrintablesProvider> provider,
    engine::Ref<core::printables::IPrintablesGallery> gallery,
    engine::Ref<services::web::IConnectionChecker> connection,
    std::shared_ptr<services::localization::ILocalizationSystem> localization,
    std::shared_ptr<core::printables::IPrintablesPackIdProvider> packIdProvider)
    : _loader(std::move(loader)),
      _provider(std::move(provider)),
      _gallery(std::move(gallery)),
      _connection(std::move(connection)),
      _localization(std::move(localization)),
      _packIdProvider(std::move(packIdProvider)) {
    // `view` is still intact and is tested directly; the others have been moved into members, so
    // the members are tested.
    if (!view) throw std::invalid_argument("view");
    if (!_loader) throw std::invalid_argument("loader");
    if (!_provider) throw std::invalid_argument("provider");
    if (!_gallery) throw std::invalid_argument("gallery");
    if (!_connection) throw std::invalid_argument("connection");
    if (!_localization) throw std::invalid_argument("localization");
    if (!_packIdProvider) throw std::invalid_argument("packIdProvider");
    _view = engine::Handle<PrintablesPackScreenView>(view.Raw());
    // The view is handed in ready made, so it is hidden until Initialize shows it.
    _view->Hide();
}

PrintablesPackScreenController::~PrintablesPackScreenController() {
    Unfollow();
    ClearPreviews();
}

void PrintablesPackScreenController::Initialize(const std::string& from, const core::printables::PackSettings& pack,
                                                std::optional<ui::core::ScreenType> closeRedirect) {
    _closePackRedirectKey = closeRedirect;
    // Downloads of an earlier showing hold the old source's token and stop at their next check;
    // the new source serves this showing.
    if (_cancellationTokenSource) _cancellationTokenSource->Cancel();
    _cancellationTokenSource.emplace();

    auto* view = _view.TryGet();
    if (!view) throw std::logic_error("The pack screen's view is gone");
    // The pool is made on first use and kept, so later showings reuse the items that ClearPreviews
    // returned.
    if (!_printablesFactory)
        _printablesFactory = std::make_unique<foundation::PoolFactory>(*view->_printableTemplate.TryGet(), 0,
                                                                       *view->_poolContainer.TryGet());
    Follow();

    _printablesPacks.clear();
    // Without content ids the pack stands for itself under its PackId. With them, each id is
    // mapped to a pack of its own: two ids give two packs under a single header.
    if (!pack.ContentIds || pack.ContentIds->empty()) {
        _printablesPacks.push_back(_provider->GetPack(pack.PackId.value_or(std::string())));
    } else {
        for (const auto& contentId : *pack.ContentIds)
            _printablesPacks.push_back(_provider->GetPack(_packIdProvider->Get(contentId)));
    }
    // Every id is listed, even one downloaded before: DownloadAsync takes it out once the loader
    // confirms it. The list must be filled before RefreshView, which reads it for the marks.
    for (const auto& shown : _printablesPacks)
        for (const auto& id : shown->PrintablesIds()) _notLoadedPrintables.push_back(id);

    view->SetHeaderKey(pack.PackLocalizationKey);

    ClearPreviews();
    for (const auto& shown : _printablesPacks) {
        for (const auto& id : shown->PrintablesIds()) {
            // The pool hands out its general item type, so the cast checks that the template
            // really carries a PrintableView.
            auto* item = dynamic_cast<PrintableView*>(&_printablesFactory->GetFreeObject());
            if (!item) throw std::logic_error("Wrong prefab in pool task of printable icons.");
            view->AddPrintable(*item);
            item->Owner().SetActive(true);
            auto controller = std::make_unique<PrintableController>(*item);
            controller->Initialize(id);
            // This listener needs no removal: the event belongs to the controller, which this
            // object owns, and goes with it.
            controller->Clicked.Add([this](const std::string& clicked) { PrintableClicked(clicked); });
            _printableControllers.push_back(std::move(controller));
        }
    }

    RefreshView();
    view->Show();
    integrations::Statistic::Send("printables_screen", {{"from", from}, {"type", "pack"}, {"pack_name", PackNames()}});
    // Started last, because a finished download looks up its preview by id and would find none if
    // the previews were not yet built. Packs download side by side, the ids within a pack one
    // after another.
    for (const auto& shown : _printablesPacks) StartDownloads(shown, shown->PrintablesIds());
}

// Can be called at each Initialize: the flag keeps a second call from adding the listeners twice,
// which would double every save and close.
void PrintablesPackScreenController::Follow() {
    if (_following) return;
    _following = true;
    auto* view = _view.TryGet();
    _saveAllListener = view->SaveAllClicked.Add([this] { SaveAll(); });
    // The redirect is read at the tap, so the latest Initialize decides. With one, another screen
    // is requested and Complete is not called here; without one, the screen closes itself.
    _closeListener = view->CloseClicked.Add([this] {
        if (_closePackRedirectKey)
            _requestScreen.Raise(*_closePackRedirectKey, std::make_shared<ui::core::ScreenData>("pack"));
        else
            Complete();
    });
    _connection->AddConnectionStateChanged(this, [this](bool reachable) { ConnectionChanged(reachable); });
}

// Reached from Complete, Dispose and the destructor, so repeats must do nothing. The connection
// listener is removed even when the view is already gone.
void PrintablesPackScreenController::Unfollow() {
    if (!_following) return;
    _following = false;
    if (auto* view = _view.TryGet()) {
        view->SaveAllClicked.Remove(_saveAllListener);
        view->CloseClicked.Remove(_closeListener);
    }
    _saveAllListener = _closeListener = 0;
    if (_connection) _connection->RemoveConnectionStateChanged(this);
}

void PrintablesPackScreenController::ClearPreviews() {
    // Complete returns the views to the pool; clearing the list alone would leave them in the
    // container.
    for (auto& controller : _printableControllers) controller->Complete();
    _printableControllers.clear();
}

// Packs "a" and "b" give "a,b"; a single pack gives its id with no comma.
std::string PrintablesPackScreenController::PackNames() const {
    std::string names;
    for (const auto& shown : _printablesPacks) {
        if (!names.empty()) names += ",";
        names += shown->PackId();
    }
    return names;
}

PrintableController* PrintablesPackScreenController::Preview(const std::string& id) const {
    for (const auto& controller : _printableControllers)
        if (controller->Id() == id) return controller.get();
    // Null is an ordinary answer here, and DownloadAsync tests for it before setting a texture.
    return nullptr;
}

void PrintablesPackScreenController::RefreshView() {
    auto* view = _view.TryGet();
    if (!view) return;
    // Save-all asks the loader about the files themselves, not _notLoadedPrintables, so it can be
    // enabled before the previews are ready. One file not downloaded in any of the packs disables
    // it.
    bool allDownloaded = true;
    for (const auto& shown : _printablesPacks) {
        auto language = _provider->GetPackLanguage(shown->PackId());
        for (const auto& id : shown->PrintablesIds())
            if (!_loader->IsDownloaded(shown->PackId(), id, language)) allDownloaded = false;
    }
    view->SetSaveAllButtonActive(allDownloaded);
    // With nothing missing the marks are left as they are; the last preview's loading mark was
    // already turned off when its texture was set.
    if (_notLoadedPrintables.empty()) return;
    bool offline = !_connection->IsConnectionReachable();
    for (const auto& controller : _printableControllers) {
        // A missing worksheet shows the loading mark, plus the offline mark if there is no
        // connection. One that is not missing shows neither.
        bool missing = std::ranges::find(_notLoadedPrintables, controller->Id()) != _notLoadedPrintables.end();
        controller->SetLoadingState(missing);
        controller->SetNoConnectionState(missing && offline);
    }
}

void PrintablesPackScreenController::StartDownloads(const std::shared_ptr<const IPrintablesPack>& pack,
                                                    std::vector<std::string> ids) {
    // Nobody holds the task after Forget, so the token is the sole means of stopping it. The
    // current source must exist, which Initialize ensures before any call.
    DownloadAsync(pack, std::move(ids), _cancellationTokenSource->Token()).Forget();
}

// The pack, ids and token are taken by value because the coroutine outlives its caller's
// variables, such as the local list in ConnectionChanged.
engine::Task<> PrintablesPackScreenController::DownloadAsync(std::shared_ptr<const IPrintablesPack> pack,
                                                             std::vector<std::string> ids,
                                                             engine::CancellationToken token) {
    try {
        auto language = _provider->GetPackLanguage(pack->PackId());
        for (const auto& id : ids) {
            if (token.IsCancelled()) co_return;
            bool downloaded = co_await _loader->DownloadAsync(pack->PackId(), id, language);
            // The showing may have closed during the wait, so the token is checked again before
            // the list or the previews are touched. A cancelled download sends no statistic.
            if (token.IsCancelled()) co_return;
            integrations::Statistic::Send("download_printables_result",
                                          {{"content_bundle", id}, {"status", downloaded ? "success" : "fail"}});
            // A failed id stays in _notLoadedPrintables, which is how ConnectionChanged finds it
            // for another try.
            if (!downloaded) continue;
            // Taken out before the preview is loaded, so a reconnect during that load does not
            // download the worksheet again.
            std::erase(_notLoadedPrintables, id);
            auto texture = co_await _loader->LoadAsync(pack->PackId(), id, language, PreviewDownSize);
            if (token.IsCancelled()) co_return;  // the texture goes with its last reference
            if (auto* preview = Preview(id)) preview->SetTexture(std::move(texture));
            RefreshView();
        }
    } catch (const engine::TaskCancelledError&) {
        // Cancellation is passed on and not logged, as it is the normal end of a closed showing.
        throw;
    } catch (const std::exception& error) {
        // Any other exception ends the pass for this pack; ids it had not reached remain listed as
        // missing and are tried at the next reconnect.
        foundation::DevLog::LogError("UI", std::string("A worksheet could not be shown: ") + error.what());
    }
}

void PrintablesPackScreenController::ConnectionChanged(bool reachable) {
    // Runs for both directions, since losing the connection must show the offline marks and
    // regaining it must remove them.
    RefreshView();
    if (!reachable || IsAllPrintablesLoaded()) return;
    for (const auto& shown : _printablesPacks) {
        // Just what is still missing is asked for: of ids 1, 2 and 3 with 1 done, the new task
        // gets 2 and 3.
        std::vector<std::string> missing;
        for (const auto& id : shown->PrintablesIds())
            if (std::ranges::find(_notLoadedPrintables, id) != _notLoadedPrintables.end()) missing.push_back(id);
        if (!missing.empty()) StartDownloads(shown, std::move(missing));
    }
}

void PrintablesPackScreenController::SaveAll() {
    integrations::Statistic::Send("download_printables_tap", {{"pack_name", PackNames()}});
    // The ids of all packs go into one flat list; SaveAsync sorts them back to their packs.
    std::vector<std::string> ids;
    for (const auto& shown : _printablesPacks)
        for (const auto& id : shown->PrintablesIds()) ids.push_back(id);
    _saveTask = SaveAsync(std::move(ids));
}

void PrintablesPackScreenController::PrintableClicked(const std::string& id) {
    integrations::Statistic::Send("download_printables_tap", {{"content_bundle", id}});
    _saveTask = SaveAsync({id});
}

// True once the permission has been settled either way. SaveAsync reads the value left by an
// earlier update, so a denial met while it is false shows no popup, and the next one does.
void PrintablesPackScreenController::UpdateGalleryFlag() {
    auto permission = _gallery->Permission();
    _shouldShowGallerySettingsPopup = permission == core::gallery::GalleryPermission::Authorized ||
                                      permission == core::gallery::GalleryPermission::Denied;
}

engine::Task<> PrintablesPackScreenController::SaveAsync(std::vector<std::string> ids) {
    ui::tools::ProcessingView::Show();
    try {
        // Yields one frame, so the processing view can appear before the saving work begins.
        co_await engine::NextFrame();
        auto overall = core::printables::Result::Success;
        // The packs of this showing: a save outlives a close.
        auto packs = _printablesPacks;
        for (const auto& shown : packs) {
            const auto& own = shown->PrintablesIds();
            // Keeps the ids that belong to this pack. With packs {1, 2} and {3} and a tap on 3,
            // the first pack is skipped and the second is asked for 3 alone.
            std::vector<std::string> requested;
            for (const auto& id : ids)
                if (std::ranges::find(own, id) != own.end()) requested.push_back(id);
            if (requested.empty()) continue;
            auto result = co_await _gallery->SaveAsync(shown->PackId(), std::move(requested),
                                                       _provider->GetPackLanguage(shown->PackId()));
            // A failure is not undone by a later success: denied then success stays denied. Of two
            // different failures the later one is reported.
            if (result != core::printables::Result::Success) overall = result;
        }
        if (overall == core::printables::Result::PermissionDenied) {
            if (_shouldShowGallerySettingsPopup)
                _requestScreen.Raise(
                    ui::core::ScreenType::Information,
                    InformationScreenDataFactory::CreateGalleryPermissionWithOpenSettingsData("Printables"));
        } else if (overall == core::printables::Result::Success) {
            _requestScreen.Raise(ui::core::ScreenType::Information,
                                 InformationScreenDataFactory::CreateSavedToGalleryAutoData());
        } else {
            _requestScreen.Raise(ui::core::ScreenType::Information,
                                 InformationScreenDataFactory::CreateSomethingWrongAutoData());
        }
        // Must follow the popup decision above, or the denial just given would count as an earlier
        // one and open the settings popup at once.
        UpdateGalleryFlag();
    } catch (const engine::TaskCancelledError&) {
        // Cancellation leaves by rethrowing and would skip the Hide at the end, so the processing
        // view is taken down here too.
        ui::tools::ProcessingView::Hide();
        throw;
    } catch (const std::exception& error) {
        foundation::DevLog::LogError("UI", std::string("The worksheets could not be saved: ") + error.what());
    }
    ui::tools::ProcessingView::Hide();
}

void PrintablesPackScreenController::Complete() {
    _closePackRedirectKey.reset();
    // Cancelled before the previews and the list are cleared, so a download resuming later stops
    // at its check.
    if (_cancellationTokenSource) _cancellationTokenSource->Cancel();
    // The same loader serves the next Initialize, so its Dispose has to leave it usable.
    _loader->Dispose();
    ClearPreviews();
    _notLoadedPrintables.clear();
    Unfollow();
    if (auto* view = _view.TryGet()) view->Hide();
}

void PrintablesPackScreenController::Dispose() {
    // Unfollowing first keeps a connection change from reaching StartDownloads, which needs the
    // token source reset below. Tasks already running hold tokens of their own.
    Unfollow();
    ClearPreviews();
    if (_cancellationTokenSource) _cancellationTokenSource->Cancel();
    _cancellationTokenSource.reset();
    _loader->Dispose();
}

void RegisterPackScreenTypes(engine::TypeRegistry& registry) {
    registry.Add<PrintableView>("PrintableView");
    registry.Add<PrintablesPackScreenView>("PrintablesPackScreenView");
}

}  // namespace screens::printables
