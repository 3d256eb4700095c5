/*
 * Resolves the active flow into a ready view and hands both out as shared, read-only objects.
 * Initialize runs one refresh and then ties the service events to RequestedRefresh, which resets
 * the condition buffer's current id and runs the same Refresh. Refresh loads the two configs on
 * demand, picks the flow, then the view, then the categories, and raises the change event last.
 * The services are borrowed raw pointers, so they must outlive the subscriptions that Dispose
 * removes.
 */
#include "menu/game_selection/game_selection_provider.hpp"

#include "core/conditions/conditions_buffer.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"

#include <stdexcept>

namespace menu::game_selection {
namespace {

// The name becomes the text of the exception, so a wiring error shows which service is null.
template <class T>
T* Required(T* service, const char* name) {
    if (!service) throw std::invalid_argument(name);
    return service;
}

}  // namespace

GameSelectionProvider::GameSelectionProvider(GameSelectionProviderServices services) : _services(services) {
    Required(_services.conditionChecker, "conditionChecker");
    Required(_services.configsProvider, "configsProvider");
    Required(_services.profilesManager, "profilesManager");
    Required(_services.milestonesSystem, "milestonesSystem");
    Required(_services.onBoardingStorage, "onBoardingStorage");
    Required(_services.localizationSystem, "localizationSystem");
    Required(_services.categoriesProvider, "categoriesProvider");
}

void GameSelectionProvider::Initialize() {
    // The refresh runs before subscribing: if it throws, _subscribed is still false and no event
    // is bound, so Initialize can be called again. A call after a success just refreshes.
    Refresh();
    if (_subscribed) return;
    _subscribed = true;
    _services.localizationSystem->LanguageChanged().Add(this, &GameSelectionProvider::RequestedRefresh);
    _services.milestonesSystem->MilestoneValueChanged.Add(this, &GameSelectionProvider::RequestedRefresh);
    _services.onBoardingStorage->OnBoardingCompletionChanged.Add(this, &GameSelectionProvider::RequestedRefresh);
    _services.profilesManager->CurrentProfileChanged.Add(this, &GameSelectionProvider::RequestedRefresh);
    if (_services.authenticationService)
        _services.authenticationService->UserChanged.Add(this, &GameSelectionProvider::RequestedRefresh);
    if (_services.userMetaDataProvider)
        _services.userMetaDataProvider->Changed.Add(this, &GameSelectionProvider::RequestedRefresh);
    // Both profile events pass the profile, which the rebuild does not need, so this wrapper drops
    // it.
    auto onProfile = [this](const engine::Ref<core::profiles::Profile>&) { RequestedRefresh(); };
    _services.profilesManager->ProfileUpdated.Add(this, onProfile);
    _services.profilesManager->ProfileAdded.Add(this, onProfile);
}

void GameSelectionProvider::Dispose() {
    if (!_subscribed) return;
    _subscribed = false;
    _services.localizationSystem->LanguageChanged().RemoveAll(this);
    _services.milestonesSystem->MilestoneValueChanged.RemoveAll(this);
    _services.onBoardingStorage->OnBoardingCompletionChanged.RemoveAll(this);
    _services.profilesManager->CurrentProfileChanged.RemoveAll(this);
    _services.profilesManager->ProfileUpdated.RemoveAll(this);
    _services.profilesManager->ProfileAdded.RemoveAll(this);
    if (_services.authenticationService) _services.authenticationService->UserChanged.RemoveAll(this);
    if (_services.userMetaDataProvider) _services.userMetaDataProvider->Changed.RemoveAll(this);
}

void GameSelectionProvider::RequestedRefresh() {
    core::conditions::ConditionsBuffer::ResetCurrentProcessedConditionId();
    Refresh();
}

void GameSelectionProvider::Refresh() {
    auto& configs = *_services.configsProvider;
    // A failed read throws with the pointer still null, so the next refresh tries the config
    // again.
    if (!_allViewsSettings) {
        auto value = configs.TryGetConfigValue(std::string(GameSelectionSettingsReader::ViewSettingsKey),
                                               GameSelectionSettingsReader::ViewSettingsType());
        if (!value)
            throw std::runtime_error("There is no config for key " +
                                     std::string(GameSelectionSettingsReader::ViewSettingsKey));
        _allViewsSettings = std::static_pointer_cast<GameSelectionViewSettingsList>(value);
    }
    if (!_flowSettings) {
        auto value = configs.TryGetConfigValue(std::string(GameSelectionSettingsReader::FlowSettingsKey),
                                               GameSelectionSettingsReader::FlowSettingsType());
        // This value is itself a shared_ptr held behind the void pointer, hence the extra
        // dereference that the views list above does not need. A missing value and a null record
        // end in the same error.
        auto record = value ? *std::static_pointer_cast<std::shared_ptr<GameSelectionFlowSettings>>(value) : nullptr;
        if (!record)
            throw std::runtime_error("There is no config for key " +
                                     std::string(GameSelectionSettingsReader::FlowSettingsKey));
        _flowSettings = record;
    }

    std::shared_ptr<const GameSelectionFlow> flow;
    // List order is priority. With flows A (condition fails), B (no condition) and C, B is taken
    // and C is not checked, so a flow without a condition belongs at the end.
    for (const auto& candidate : _flowSettings->Flows)
        if (candidate &&
            (!candidate->Condition || _services.conditionChecker->IsConditionFits(*candidate->Condition, true))) {
            flow = candidate;
            break;
        }
    if (!flow) throw std::logic_error("No valid game selection flow found.");
    std::shared_ptr<const GameSelectionViewSettings> view;
    for (const auto& candidate : *_allViewsSettings)
        if (candidate && candidate->Id == flow->ViewId) {
            view = candidate;
            break;
        }
    if (!view) throw std::logic_error("View settings with ID '" + flow->ViewId + "' not found.");
    _activeFlow = flow;

    auto categories = _services.categoriesProvider->GetCategories(*view);
    // The configured view is reused by later refreshes, so the categories go into a copy. A caller
    // still holding the previous pointer keeps the old view unchanged.
    auto current = std::make_shared<GameSelectionViewSettings>(*view);
    current->CategoriesSettings = {categories};
    _viewSettings = current;
    foundation::DevLog::LogMessage(foundation::LogTags::UI(), "GameSelection changed to: " + flow->Id);
    // Raised after both _activeFlow and _viewSettings are set, so a listener that reads them back
    // gets the new pair.
    _gameSelectionViewSettingsChanged.Raise();
}

}  // namespace menu::game_selection
