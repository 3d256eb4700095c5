#pragma once
// A pack opened over the printables area: its worksheets as a grid of previews, downloaded in the
// background as soon as it opens (a loading state on each preview still missing, and a
// no-connection state while offline; the downloads resume when the connection returns), and saved
// to the gallery's album one by one (a tap on a preview) or all at once. Each save is answered with
// a popup: saved, something went wrong, or, after a repeated refusal, the way to the settings.

#include "core/printables/printables_services.hpp"
#include "engine/data/field_table.hpp"
#include "engine/render/texture.hpp"
#include "engine/tasks/cancellation.hpp"
#include "engine/tasks/task.hpp"
#include "foundation/pools/pools.hpp"
#include "screens/printables/printables_screens.hpp"
#include "services/localization/localization_system.hpp"
#include "services/web/connection_checker.hpp"
#include "ui/core/base_screen_view.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
class TypeRegistry;
class UiRawImage;
}  // namespace engine
namespace ui::buttons {
class UIButton;
}
namespace ui::tools {
class LocalizedText;
}

namespace screens::printables {

// One worksheet's preview, handed out by the screen's pool.
class PrintableView final : public engine::Component, public foundation::IPoolable {
public:
    static void Fields(engine::FieldTable<PrintableView>& t);

    engine::Handle<engine::UiRawImage> _image;
    engine::Handle<engine::SceneObject> _loadingView;
    engine::Handle<engine::SceneObject> _noConnectionView;
    engine::Handle<ui::buttons::UIButton> _button;

    engine::Event<> Clicked;

    // Shows the texture in opaque white; null clears the picture.
    void SetTexture(engine::Ref<engine::Texture> texture);
    void EnableLoadingView(bool enabled);
    void EnableNoConnectionView(bool enabled);
    bool HasTexture() const;
    void ReturnToPool() { _onReturnToPool.Raise(this); }

    engine::Transform& PoolTransform() override { return Owner().GetTransform(); }
    engine::Event<IPoolable*>& OnReturnToPool() override { return _onReturnToPool; }
    void InitializeItem() override;
    // Hidden, its picture transparent and out of the grid, back under the pool it was made in.
    void ResetPoolItem() override;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    engine::Event<IPoolable*> _onReturnToPool;
    engine::Handle<engine::SceneObject> _pool;
    engine::ListenerId _listener = 0;
};

// Owns a preview's texture and speaks for its worksheet.
class PrintableController final {
public:
    explicit PrintableController(PrintableView& view);
    PrintableController(const PrintableController&) = delete;
    PrintableController& operator=(const PrintableController&) = delete;
    ~PrintableController();

    engine::Event<const std::string&> Clicked;

    void Initialize(std::string id);
    const std::string& Id() const noexcept { return _id; }
    // Kept and shown; the loading view shows exactly while no texture is set.
    void SetTexture(engine::Ref<engine::Texture> texture);
    bool HasTexture() const noexcept { return static_cast<bool>(_texture); }
    void SetLoadingState(bool loading);
    void SetNoConnectionState(bool offline);
    // Lets go of the texture and hands the view back to its pool.
    void Complete();
    PrintableView* View() const { return _view.TryGet(); }

private:
    void Unfollow();
    engine::Handle<PrintableView> _view;
    std::string _id;
    engine::Ref<engine::Texture> _texture;
    engine::ListenerId _listener = 0;
};

class PrintablesPackScreenView final : public ui::core::BaseScreenView {
public:
    static void Fields(engine::FieldTable<PrintablesPackScreenView>& t);

    // The preview the pool copies (kept hidden) and where the free copies wait.
    engine::Handle<engine::SceneObject> _printableTemplate;
    engine::Handle<engine::SceneObject> _poolContainer;
    engine::Handle<ui::tools::LocalizedText> _headerLocalizationSetter;
    engine::Handle<ui::buttons::UIButton> _closeButton;
    engine::Handle<ui::buttons::UIButton> _saveAllButton;
    engine::Handle<engine::SceneObject> _saveAllButtonDisabledOverlay;
    engine::Handle<engine::SceneObject> _printablesContainer;

    engine::Event<> SaveAllClicked;
    engine::Event<> CloseClicked;

    void SetHeaderKey(const std::string& key);
    // Moves the preview into the grid, as its last child.
    void AddPrintable(PrintableView& view);
    // Shows the button and hides the overlay, or the reverse.
    void SetSaveAllButtonActive(bool active);
    // Made before the bar and the tabs, it opens over them.
    void Show() override;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    engine::ListenerId _saveAllListener = 0, _closeListener = 0;
};

class PrintablesPackScreenController final : public IPrintablesPackScreenController {
public:
    static constexpr int PreviewDownSize = 4;

    // Throws std::invalid_argument without the view or a service.
    PrintablesPackScreenController(engine::Ref<PrintablesPackScreenView> view,
                                   engine::Ref<core::printables::IPrintablesLoader> loader,
                                   std::shared_ptr<core::printables::IPrintablesProvider> provider,
                                   engine::Ref<core::printables::IPrintablesGallery> gallery,
                                   engine::Ref<services::web::IConnectionChecker> connection,
                                   std::shared_ptr<services::localization::ILocalizationSystem> localization,
                                   std::shared_ptr<core::printables::IPrintablesPackIdProvider> packIdProvider);
    ~PrintablesPackScreenController() override;

    engine::Event<engine::EnumKey, ui::core::ScreenDataPtr>& RequestScreen() override { return _requestScreen; }
    void Initialize(const std::string& from, const core::printables::PackSettings& pack,
                    std::optional<ui::core::ScreenType> closeRedirect) override;
    void Complete() override;
    void Dispose() override;

    bool IsAllPrintablesLoaded() const { return _notLoadedPrintables.empty(); }
    const std::vector<std::unique_ptr<PrintableController>>& Printables() const { return _printableControllers; }
    // The save of the last tap or save-all, while it runs.
    engine::Task<> SaveTask() const { return _saveTask; }

private:
    void Follow();
    void Unfollow();
    void ClearPreviews();
    void RefreshView();
    void ConnectionChanged(bool reachable);
    void SaveAll();
    void PrintableClicked(const std::string& id);
    std::string PackNames() const;
    PrintableController* Preview(const std::string& id) const;
    void UpdateGalleryFlag();
    engine::Task<> DownloadAsync(std::shared_ptr<const core::printables::IPrintablesPack> pack,
                                 std::vector<std::string> ids, engine::CancellationToken token);
    engine::Task<> SaveAsync(std::vector<std::string> ids);
    void StartDownloads(const std::shared_ptr<const core::printables::IPrintablesPack>& pack,
                        std::vector<std::string> ids);

    engine::Handle<PrintablesPackScreenView> _view;
    engine::Ref<core::printables::IPrintablesLoader> _loader;
    std::shared_ptr<core::printables::IPrintablesProvider> _provider;
    engine::Ref<core::printables::IPrintablesGallery> _gallery;
    engine::Ref<services::web::IConnectionChecker> _connection;
    std::shared_ptr<services::localization::ILocalizationSystem> _localization;
    std::shared_ptr<core::printables::IPrintablesPackIdProvider> _packIdProvider;

    std::vector<std::shared_ptr<const core::printables::IPrintablesPack>> _printablesPacks;
    std::vector<std::unique_ptr<PrintableController>> _printableControllers;
    std::vector<std::string> _notLoadedPrintables;
    std::unique_ptr<foundation::PoolFactory> _printablesFactory;
    std::optional<engine::CancellationSource> _cancellationTokenSource;
    std::optional<ui::core::ScreenType> _closePackRedirectKey;
    bool _shouldShowGallerySettingsPopup = false;
    bool _following = false;
    engine::ListenerId _saveAllListener = 0, _closeListener = 0;
    engine::Task<> _saveTask;
    engine::Event<engine::EnumKey, ui::core::ScreenDataPtr> _requestScreen;
};

void RegisterPackScreenTypes(engine::TypeRegistry& registry);

}  // namespace screens::printables
