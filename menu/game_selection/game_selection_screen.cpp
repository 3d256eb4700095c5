/*
 * Runs the game selection screen: it turns the model's categories into pooled rows of game
 * selectors, reports the opening, and routes header, row and selector clicks to other screens.
 * Initialize builds the content, restores the scroll and subscribes; from then on the model's
 * Updated event rebuilds rows and header through UpdateView. SaveSelection leaves the chosen game
 * and category in the menu storage, where the next Initialize reads them and then clears them. The
 * scroll position and the offline banner flag are statics that outlive an adapter until
 * ResetSession. Complete closes the screen, while Dispose also ends the model and the row pool.
 */
#include "menu/game_selection/game_selection_screen.hpp"

#include "core/conditions/conditions_counter_register.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/screen/screen_utils.hpp"
#include "foundation/storage/player_prefs.hpp"
#include "integrations/analytics/statistic.hpp"
#include "menu/game_selection/menu_screen_data.hpp"
#include "ui/information/information_screen_data_factory.hpp"

#include <stdexcept>

namespace menu::game_selection {
namespace {

using ui::core::ScreenType;

// Empty means nothing has been saved in this session; Initialize then fills in (1, 1). The
// vertical part is read back by ResetScroll, the horizontal part by InitializeScrollPosition.
std::optional<glm::vec2>& SavedScroll() {
    static std::optional<glm::vec2> position;
    return position;
}

// Limits the banner that opens by itself to one showing per session; a tap on a game that is still
// loading does not consult it.
bool& NoInternetShownInSession() {
    static bool shown = false;
    return shown;
}

// The enum name is turned into a string once. Requests to other screens pass it as the place they
// were opened from.
const std::string& FromLabel() {
    static const std::string label(engine::EnumName(ScreenType::GameSelection));
    return label;
}

// Null json and absent keys leave the defaults of CountState. For example {"Count": 3} sets Count
// to 3, leaves both ranges empty and Historically false.
core::conditions::CountState ReadCountState(const services::remote_configs::ConfigJson& json) {
    core::conditions::CountState state;
    if (json.is_null()) return state;
    if (json.contains("IncludeCounts")) state.IncludeCounts = json.at("IncludeCounts").get<std::vector<int32_t>>();
    if (json.contains("ExcludeCounts")) state.ExcludeCounts = json.at("ExcludeCounts").get<std::vector<int32_t>>();
    // A range that is present must have both ends: a missing Min or Max makes at() throw, and the
    // whole settings read fails with it.
    auto range = [&](const char* key) -> std::optional<core::conditions::RangeInt> {
        if (!json.contains(key) || json.at(key).is_null()) return std::nullopt;
        return core::conditions::RangeInt{json.at(key).at("Min").get<int32_t>(), json.at(key).at("Max").get<int32_t>()};
    };
    state.IncludeRange = range("IncludeRange");
    state.ExcludeRange = range("ExcludeRange");
    if (json.contains("Count") && !json.at("Count").is_null()) state.Count = json.at("Count").get<int32_t>();
    state.Historically = json.value("Historically", false);
    return state;
}

// "GameRateMeSettings": whether and when the game rate-me popup shows after a game.
struct GameRateMeSettings {
    bool Enabled = false;
    // Tested against the number of completed levels. Its Historically flag also selects which
    // played games count is passed to the popup.
    core::conditions::CountState RequiredCompletedLevelsState;
    bool ShowOnlyWhenReturnFromGame = false;
    // Tested against the counter kept under the popup's own screen name.
    core::conditions::CountState ShowAvailabilityState;
    std::shared_ptr<const ui::rate_me::game::ViewSettings> ViewSettings;
    std::string SplitGroup;
    std::string SplitName;
};

// An empty group means that no split test is configured, so nothing is sent.
void SendSplitTest(const services::remote_configs::ISplitTest& test) {
    if (test.SplitGroup().empty()) return;
    integrations::Statistic::Send("split_test", {{"split_group", test.SplitGroup()}, {"split_name", test.SplitName()}});
}

}  // namespace

const services::remote_configs::ConfigType& CategoryGameSelectionScreenAdapter::GameRateMeSettingsType() {
    static const services::remote_configs::ConfigType type{
        typeid(GameRateMeSettings),
        "GameRateMeSettings",
        [](const services::remote_configs::ConfigJson& json) -> std::shared_ptr<void> {
            auto settings = std::make_shared<GameRateMeSettings>();
            settings->Enabled = json.value("Enabled", false);
            // An absent key yields null json here, which ReadCountState turns into a default
            // state.
            settings->RequiredCompletedLevelsState =
                ReadCountState(json.value("RequiredCompletedLevelsState", services::remote_configs::ConfigJson()));
            settings->ShowOnlyWhenReturnFromGame = json.value("ShowOnlyWhenReturnFromGame", false);
            settings->ShowAvailabilityState =
                ReadCountState(json.value("ShowAvailabilityState", services::remote_configs::ConfigJson()));
            // The one property without a default: the popup is built from it, so a config without
            // it is rejected even when Enabled is false.
            if (!json.contains("ViewSettings") || json.at("ViewSettings").is_null())
                throw std::runtime_error("Required property 'ViewSettings' not found in GameRateMeSettings.");
            settings->ViewSettings = ui::rate_me::game::ViewSettingsConverter::Read(json.at("ViewSettings"));
            // The type check lets a null or non-string value pass as an empty string instead of
            // throwing during the conversion.
            if (json.contains("SplitGroup") && json.at("SplitGroup").is_string())
                settings->SplitGroup = json.at("SplitGroup");
            if (json.contains("SplitName") && json.at("SplitName").is_string())
                settings->SplitName = json.at("SplitName");
            return settings;
        },
        {}};
    return type;
}

// The model re-raises the provider's change as its own Updated event, so the screen needs to
// listen to the model alone. The listener id is kept for Dispose.
CategoryGameSelectionScreenModel::CategoryGameSelectionScreenModel(services::remote_configs::IConfigsProvider& configs,
                                                                   core::profiles::IProfilesManager& profiles,
                                                                   IGameSelectionProvider& provider)
    : _configs(configs), _profiles(profiles), _provider(provider) {
    _listener = _provider.GameSelectionViewSettingsChanged().Add(this, [this] { Updated.Raise(); });
}

// Zero stands for no listener, which makes a second call do nothing.
void CategoryGameSelectionScreenModel::Dispose() {
    if (_listener) _provider.GameSelectionViewSettingsChanged().Remove(_listener);
    _listener = 0;
}

// Kept after the first successful read. A failure is not remembered, so each call tries the config
// again and throws while the record is missing.
std::shared_ptr<const GameSelectionFlowSettings> CategoryGameSelectionScreenModel::FlowSettings() {
    if (_flowSettings) return _flowSettings;
    auto value = _configs.TryGetConfigValue(std::string(GameSelectionSettingsReader::FlowSettingsKey),
                                            GameSelectionSettingsReader::FlowSettingsType());
    auto record = value ? *std::static_pointer_cast<std::shared_ptr<GameSelectionFlowSettings>>(value) : nullptr;
    if (!record)
        throw std::runtime_error("There is no config for key " +
                                 std::string(GameSelectionSettingsReader::FlowSettingsKey));
    _flowSettings = record;
    return _flowSettings;
}

// The local pointer is released on return, so the reference lives on through the provider's own
// copy. It is good until the next refresh replaces that view; copy whatever has to last longer, as
// OnAdjustGames does.
const GameSelectionViewSettings& CategoryGameSelectionScreenModel::View() const {
    auto view = _provider.ViewSettings();
    if (!view) throw std::logic_error("No category settings found in _gameSelectionProvider");
    return *view;
}

// The first group is enough, because the provider puts its freshly built categories into a single
// group. The reference has the same lifetime as the one from View.
const std::vector<CategorySettingsPtr>& CategoryGameSelectionScreenModel::CategorySettings() const {
    const auto& view = View();
    if (view.CategoriesSettings.empty() || !view.CategoriesSettings.front())
        throw std::logic_error("No category settings found in _gameSelectionProvider");
    return view.CategoriesSettings.front()->CategorySettings;
}

const std::string& CategoryGameSelectionScreenModel::ViewId() const { return View().ViewId; }
const std::string& CategoryGameSelectionScreenModel::SelectorsId() const { return View().SelectorsId; }
const HeaderViewSettings& CategoryGameSelectionScreenModel::HeaderViewSettings() const {
    return *View().HeaderViewSettings;
}

// These services are used without a further check, so a missing one fails here with its name.
// Others, such as the bridge, the connection or the games storage, may be null and are tested
// where they are used.
CategoryGameSelectionScreenAdapter::CategoryGameSelectionScreenAdapter(GameSelectionScreenServices services)
    : _services(std::move(services)) {
    if (!_services.viewFactory) throw std::invalid_argument("viewFactory");
    if (!_services.model) throw std::invalid_argument("model");
    if (!_services.menuStorage) throw std::invalid_argument("menuStorage");
    if (!_services.selectors) throw std::invalid_argument("selectors");
    if (!_services.rows) throw std::invalid_argument("rows");
    if (!_services.configs) throw std::invalid_argument("configs");
    if (!_services.localization) throw std::invalid_argument("localization");
}

CategoryGameSelectionScreenAdapter::~CategoryGameSelectionScreenAdapter() { Dispose(); }

// The state lives in statics and not in an adapter, so a new session has to clear it explicitly;
// creating a new adapter would keep the old scroll and banner flag.
void CategoryGameSelectionScreenAdapter::ResetSession() {
    SavedScroll().reset();
    NoInternetShownInSession() = false;
}

// The view is chosen by the id that is active at creation. UpdateView later replaces the rows and
// updates the header inside it, but does not create the view again.
GameSelectionScreenView* CategoryGameSelectionScreenAdapter::CreateView() {
    return _services.viewFactory->Create<GameSelectionScreenView>(_services.model->ViewId());
}

// Null both for a category that is not on screen, for example because none of its games can be
// offered, and for a row object that has since been destroyed.
GamesCategoryView* CategoryGameSelectionScreenAdapter::Row(const std::string& categoryKey) const {
    auto found = _gamesCategories.find(categoryKey);
    return found == _gamesCategories.end() ? nullptr : found->second.TryGet();
}

// Without a callback every screen counts as available.
bool CategoryGameSelectionScreenAdapter::Available(ScreenType screen) const {
    return !_services.isScreenAvailable || _services.isScreenAvailable(screen);
}

// The order matters. Rows must exist before the scroll can be restored and before the show event
// can list the games. The scroll, the rate-me check and the trigger read the stored selection, so
// it is cleared at the very end.
void CategoryGameSelectionScreenAdapter::Initialize(const ui::core::ScreenDataPtr& screenData) {
    // InitializeScrollPosition dereferences the saved position without a check and relies on this
    // line.
    if (!SavedScroll()) SavedScroll() = glm::vec2(1, 1);
    auto* view = View();
    if (!view) throw std::logic_error("The game selection screen has no view");
    // Created on the first opening and kept while the handle is set, so opening the same adapter
    // again reuses the header.
    if (!_header)
        _header = engine::Handle<GameSelectionHeaderView>(_services.viewFactory->Create<GameSelectionHeaderView>(
            _services.model->HeaderViewSettings().ViewId, &view->ContentContainer()));
    UpdateView();
    InitializeScrollPosition();
    SendShowEvent(screenData.get());
    Subscribe();
    view->Show();
    TryShowGameRateMe(screenData);
    ScrollResetOnOrientation();
    TryShowNoInternet();
    auto selection = _services.menuStorage->SelectionData();
    // The trigger marks a return from a game: it needs a stored selection that names this screen
    // as the one to open.
    if (selection && selection->ScreenToOpen() == ScreenType::GameSelection && _services.triggers)
        _services.triggers->Invoke(std::string(FromGameTrigger), nullptr);
    // The selection describes one return. Left in place, it would make the next opening look like
    // a return from the same game.
    _services.menuStorage->SetSelectionData(nullptr);
}

// Runs on opening and again on each Updated event. Clearing comes first so that the old rows are
// back in the pool, without handlers, before CreateSelectors asks for new ones.
void CategoryGameSelectionScreenAdapter::UpdateView() {
    SetActiveChild();
    ClearSelectors();
    CreateSelectors();
    UpdateHeader();
    _screenKeyToReturn.reset();
}

// Without a header, an active child or user data, the header keeps what it shows now.
void CategoryGameSelectionScreenAdapter::SetActiveChild() {
    auto* header = _header.TryGet();
    if (!header) return;
    auto child = _services.model->ActiveChild();
    if (!child) return;
    engine::Ref<core::profiles::UserData> user;
    if (!child->TryToGetData(user)) return;
    if (_services.childrenData) {
        // A child without an icon gets the default one written into the user data, so the lookup
        // below has a name to work with.
        if (user->IconName().empty()) user->SetIconName(_services.childrenData->GetDefaultIconId());
        try {
            if (auto* icon = header->profileIcon.TryGet())
                icon->sprite = _services.childrenData->GetIcon(user->IconName());
        } catch (const std::out_of_range&) {
            // An icon that the children data does not know is requested from the header by id
            // instead: the name "fox" becomes "avatar_fox".
            header->SetChildIcon("avatar_" + user->IconName());
        }
    }
    // The name is shown as stored; the text layer lays out right-to-left scripts.
    header->SetChildName(user->Name());
}

void CategoryGameSelectionScreenAdapter::CreateSelectors() {
    auto* view = View();
    _gameSelectors.clear();
    _categoryGameSelectors.clear();
    for (const auto& entry : _services.model->CategorySettings()) {
        if (!entry) continue;
        const auto& categoryView = *entry->CategoryViewSettings;
        auto* sequenced = dynamic_cast<const SequencedCategorySettings*>(entry.get());
        // A category of another kind is logged and skipped, so one wrong entry does not keep the
        // remaining rows off the screen.
        if (!sequenced) {
            foundation::DevLog::LogException(foundation::LogTags::UI(),
                                             std::make_exception_ptr(std::invalid_argument(
                                                 "Category setting " + categoryView.CategoryLocalizationKey +
                                                 " is not of type SequencedCategorySettings.")));
            continue;
        }
        // Filtering comes before a row is taken from the pool. A category with five games of which
        // two can be offered gets a row prepared for two selectors; with none it gets no row at
        // all.
        std::vector<GameViewSettingsPtr> offered;
        for (const auto& game : sequenced->GameViewSettings)
            if (game && _services.selectors->CanOffer(*game)) offered.push_back(game);
        if (offered.empty()) continue;

        auto& row = _services.rows->Get(categoryView.CategoryViewKey, view->ContentContainer());
        row.SetTitle(categoryView.CategoryLocalizationKey, _services.texts);
        if (categoryView.BadgeViewSettings)
            row.SetBadge(categoryView.BadgeViewSettings->BadgeType,
                         categoryView.BadgeViewSettings->BadgeLocalizationKey, _services.texts);
        else
            row.DisableBadge();
        _services.selectors->Initialize(row.SelectorsRoot(), _services.model->SelectorsId(),
                                        static_cast<int>(offered.size()));
        // This key identifies the row in both maps and in the stored selection, so the categories
        // on one screen need different localization keys.
        const std::string& key = categoryView.CategoryLocalizationKey;
        _gamesCategories[key] = engine::Handle<GamesCategoryView>(&row);
        // Copied, because the handler can run after a refresh has replaced the settings it came
        // from.
        std::string clicked = categoryView.ClickedViewId;
        auto listener = row.CategoryClicked.Add(this, [this, clicked] { OnCategoryClicked(clicked); });
        // This list is what ClearSelectors walks to detach the handlers and return the rows, so a
        // row missing from it would not go back to the pool.
        _categoryClickHandlers.emplace_back(engine::Handle<GamesCategoryView>(&row), listener);

        std::vector<engine::Ref<GameSelectorAdapter>> made;
        // The row receives plain pointers and does not own the adapters. The references in
        // _gameSelectors and _categoryGameSelectors keep them alive while the row is in use.
        std::vector<IRotatable*> rotatables;
        for (const auto& game : offered) {
            auto adapter = _services.selectors->Create(categoryView.CategoryType, *game);
            rotatables.push_back(adapter.Raw());
            made.push_back(adapter);
            _gameSelectors.push_back(adapter);
        }
        row.SetGameSelectors(std::move(rotatables));
        _categoryGameSelectors[key] = std::move(made);
        row.UpdateLayout();
    }
    // Selectors are connected after all rows are built. The content id and the category key are
    // captured by value, so the handlers do not depend on the map entry or on the settings.
    for (auto& [key, adapters] : _categoryGameSelectors)
        for (auto& adapter : adapters) {
            std::string contentId = adapter->ContentId();
            std::string categoryKey = key;
            adapter->Selected.Add(this, [this, contentId, categoryKey] { SaveSelection(contentId, categoryKey); });
            adapter->LoadingClicked.Add(this, [this, contentId] { OnLoadingClicked(contentId); });
        }
}

// Adapters are disposed before their references are dropped. The method can run on an empty
// screen, as it does on the first opening, and then changes nothing.
void CategoryGameSelectionScreenAdapter::ClearSelectors() {
    for (auto& adapter : _gameSelectors) adapter->Dispose();
    _gameSelectors.clear();
    _categoryGameSelectors.clear();
    // The handle is checked because the row may have been destroyed together with its view. A live
    // row is stripped of its handler, selectors and badge first, so its next user does not inherit
    // them.
    for (auto& [row, listener] : _categoryClickHandlers)
        if (auto* view = row.TryGet()) {
            view->CategoryClicked.Remove(listener);
            view->SetGameSelectors({});
            view->DisableBadge();
            _services.rows->Return(*view);
        }
    _categoryClickHandlers.clear();
    _gamesCategories.clear();
}

// A button needs both its setting and the screens or service behind it, so a build without a
// screen does not offer a way into it. It runs on each update, and so follows changed settings.
void CategoryGameSelectionScreenAdapter::UpdateHeader() {
    auto* header = _header.TryGet();
    if (!header) return;
    const auto& settings = _services.model->HeaderViewSettings();
    header->Show();
    header->SetBackActive(false);
    header->SetParentZoneActive(settings.IsParentZoneEnabled && Available(ScreenType::ParentalGate) &&
                                ParentZoneEntry().has_value());
    // The child's icon and name show either way; they open the profiles only where that screen exists.
    header->SetChildProfileActive(settings.IsProfileEnabled);
    if (auto* profile = header->profileButton.TryGet())
        profile->SetInteractable(Available(ScreenType::ChildrenProfilesOverlay));
    header->SetWorksheetsActive(settings.IsWorksheetsEnabled && Available(ScreenType::ParentalGate) &&
                                Available(ScreenType::Printables));
    header->SetAdjustGamesActive(settings.IsAdjustGamesEnabled && Available(ScreenType::ParentalGate) &&
                                 _services.bridge);
    // With the first-entry link, the presence of the stored key decides, not its value. If the
    // setting is on at first, the key is written and the button shows; if the setting is later
    // turned off, the key still keeps it on. With the setting off and no key, it stays hidden.
    bool language = settings.IsLanguageEnabled;
    if (settings.IsLanguageEnableLinkedToFirstEntry) {
        auto& prefs = foundation::PlayerPrefs::Store();
        if (prefs.HasKey(InEntryLanguageKey)) {
            language = true;
        } else if (settings.IsLanguageEnabled) {
            prefs.SetInt(InEntryLanguageKey, 0);
            language = true;
        } else {
            language = false;
        }
    }
    header->SetLanguageActive(language && Available(ScreenType::ParentalGate) &&
                              Available(ScreenType::LocalizationPopup));
    // Counts the three buttons as they really are after the calls above. With the parent zone and
    // language active and adjust games off, PlaceTibo receives 2; the range is 0 to 3.
    int shown = 0;
    for (const auto* button : {&header->parentZone, &header->language, &header->adjustGamesButton})
        if (auto* live = button->TryGet(); live && live->Owner().ActiveSelf()) ++shown;
    if (auto* view = View()) view->PlaceTibo(shown);
}

// Runs when a selector reports its game as chosen. The category key stored here is the one
// InitializeScrollPosition uses to find the row again and TryShowGameRateMe uses to find the
// category type.
void CategoryGameSelectionScreenAdapter::SaveSelection(const std::string& contentId, const std::string& categoryKey) {
    _services.menuStorage->SetSelectionData(std::make_shared<MenuSelectionData>(
        ScreenType::GameSelection,
        MenuSelectionData::Parameters{{std::string(MenuSelectionData::GameIdKey), contentId},
                                      {std::string(MenuSelectionData::GameCategoryKey), categoryKey}}));
    // Both axes fall back to 1, the same start value that Initialize uses, when the row or the
    // view no longer exists.
    float horizontal = 1;
    if (auto* row = Row(categoryKey)) horizontal = row->ScrollRect().NormalizedPosition().x;
    float vertical = 1;
    if (auto* view = View()) vertical = view->ScrollRect().NormalizedPosition().y;
    SavedScroll() = glm::vec2(horizontal, vertical);
}

void CategoryGameSelectionScreenAdapter::ResetScroll() {
    auto* view = View();
    if (!view) return;
    // Positions are read against the screen's real size: the root canvas is fitted now, not at the
    // next drawn frame.
    glm::ivec2 screen(static_cast<int>(foundation::ScreenUtils::Width()),
                      static_cast<int>(foundation::ScreenUtils::Height()));
    // Walks from the view up to the root and fits the canvases that are not nested. A screen size
    // of zero is skipped, since there is nothing to fit to.
    for (engine::SceneObject* at = &view->Owner(); at; at = at->Parent())
        if (auto* canvas = at->GetComponent<engine::Canvas>();
            canvas && !canvas->IsNested() && screen.x > 0 && screen.y > 0) {
            canvas->Fit(screen);
            canvas->UpdateLayout();
        }
    // A normalized position is a fraction of the scrollable length, so the content has to be laid
    // out with its new rows before the position is set.
    if (auto* rect = view->ContentContainer().GetComponent<engine::RectTransform>())
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    view->ScrollRect().SetNormalizedPosition({1, SavedScroll().value_or(glm::vec2(1, 1)).y});
}

// The whole list is placed first, then the row the child picked from. Without a stored selection,
// or when that category is no longer shown, the rows keep their own positions.
void CategoryGameSelectionScreenAdapter::InitializeScrollPosition() {
    ResetScroll();
    auto selection = _services.menuStorage->SelectionData();
    if (!selection) return;
    auto category = selection->StringParameter(MenuSelectionData::GameCategoryKey);
    if (!category) return;
    if (auto* row = Row(*category)) {
        auto& scroll = row->ScrollRect();
        // Just the horizontal part is restored; the row's current vertical value is passed back
        // unchanged.
        scroll.SetNormalizedPosition({SavedScroll()->x, scroll.NormalizedPosition().y});
    }
}

// In LandscapeLeft the delayed reset starts at once. In another orientation it waits for the next
// orientation change, and the check on the listener prevents a second registration.
void CategoryGameSelectionScreenAdapter::ScrollResetOnOrientation() {
    if (foundation::ScreenUtils::Orientation() == foundation::ScreenOrientation::LandscapeLeft) {
        ResetAfterOrientation();
        return;
    }
    if (!_orientationListener)
        _orientationListener = foundation::ScreenUtils::OnScreenOrientationChanged().Add(
            this, &CategoryGameSelectionScreenAdapter::ResetAfterOrientation);
}

// Works for one change: the listener removes itself before the reset starts. It is also called
// directly, when there may be no listener to remove.
void CategoryGameSelectionScreenAdapter::ResetAfterOrientation() {
    if (_orientationListener) foundation::ScreenUtils::OnScreenOrientationChanged().Remove(_orientationListener);
    _orientationListener = 0;
    DelayedResetAsync().Forget();
}

engine::Task<> CategoryGameSelectionScreenAdapter::DelayedResetAsync() {
    // The screen may be disposed during the wait, so the state is checked again afterwards and not
    // before.
    co_await engine::Delay(OrientationResetDelay);
    if (!IsDisposed()) ResetScroll();
}

void CategoryGameSelectionScreenAdapter::SendShowEvent(const ui::core::ScreenData* screenData) {
    std::string from = screenData ? screenData->From() : std::string();
    // A missing origin is logged, but the event is still sent with an empty "from".
    if (from.empty()) foundation::DevLog::LogMessage(foundation::LogTags::UI(), "ArgumentException: From");
    auto order = nlohmann::ordered_json::array();
    // Selectors were appended row by row, so the array lists the games in the order in which they
    // were created for the screen.
    for (const auto& adapter : _gameSelectors) order.push_back(adapter->ContentId());
    auto flow = _services.model->ActiveFlow();
    integrations::Statistic::Send("game_selection_screen", {{"from", from},
                                                            {std::string(GamesOrderKey), order},
                                                            {"flow_id", flow ? flow->Id : ""},
                                                            {"view_id", flow ? flow->ViewId : ""}});
    // The set of flows and the chosen flow can each carry a split test, so one opening may send
    // two of these events.
    if (auto settings = _services.model->FlowSettings()) SendSplitTest(*settings);
    if (flow) SendSplitTest(*flow);
}

// Each condition that fails ends the check silently, except a missing games storage, which is
// logged. It has to run before Initialize clears the stored selection.
void CategoryGameSelectionScreenAdapter::TryShowGameRateMe(const ui::core::ScreenDataPtr& screenData) {
    if (!Available(ScreenType::GameRateMe)) return;
    auto value = _services.configs->TryGetConfigValue(std::string(RateMeSettingsKey), GameRateMeSettingsType());
    auto settings = std::static_pointer_cast<GameRateMeSettings>(value);
    if (!settings || !settings->Enabled) return;
    int shown = core::conditions::ConditionsCounterRegister::GetCounter(engine::EnumName(ScreenType::GameRateMe),
                                                                        settings->ShowAvailabilityState.Historically);
    if (!settings->ShowAvailabilityState.IsCountStateFit(shown)) return;
    auto selection = _services.menuStorage->SelectionData();
    // Without a selection the game id and category key are empty strings, and the popup can still
    // open unless it is limited to returns from a game.
    std::string gameId = selection ? selection->StringParameter(MenuSelectionData::GameIdKey).value_or("") : "";
    std::string categoryKey =
        selection ? selection->StringParameter(MenuSelectionData::GameCategoryKey).value_or("") : "";
    std::string categoryType;
    // The selection holds the category key, while the popup takes the category type. If the
    // category has gone since the game was chosen, the type stays empty.
    for (const auto& entry : _services.model->CategorySettings())
        if (entry && entry->CategoryViewSettings->CategoryLocalizationKey == categoryKey) {
            categoryType = entry->CategoryViewSettings->CategoryType;
            break;
        }
    if (settings->ShowOnlyWhenReturnFromGame && (!selection || selection->ScreenToOpen() != ScreenType::GameSelection))
        return;
    if (!_services.gamesStorage) {
        foundation::DevLog::LogError(foundation::LogTags::UI(),
                                     "The game rate-me cannot count the completed levels: no games storage");
        return;
    }
    // One flag governs both counts, so the completed levels tested here and the played games
    // passed to the popup cover the same span.
    bool historically = settings->RequiredCompletedLevelsState.Historically;
    if (!settings->RequiredCompletedLevelsState.IsCountStateFit(
            _services.gamesStorage->GetCompletedLevelsCount(historically)))
        return;
    RequestScreen(ScreenType::GameRateMe,
                  std::make_shared<GameRateMeScreenData>(
                      FromLabel(), gameId, screenData ? screenData->From() : "", categoryType,
                      _services.gamesStorage->GetPlayedGamesCount(historically), settings->ViewSettings));
    integrations::Statistic::Send("split_test",
                                  {{"split_group", settings->SplitGroup}, {"split_name", settings->SplitName}});
}

void CategoryGameSelectionScreenAdapter::TryShowNoInternet() {
    // Without a connection service the app counts as online. Without a download service the banner
    // does not open by itself, because nothing can tell whether games are still to be loaded.
    bool reachable = !_services.connection || _services.connection->IsConnectionReachable();
    if (reachable || NoInternetShownInSession() || !_services.downloads || _services.downloads->IsAllGamesLoaded())
        return;
    // Set before the banner is shown, so later openings in this session skip it, whether or not
    // the child confirmed it.
    NoInternetShownInSession() = true;
    _noInternetFrom = FromLabel();
    ShowNoInternetBanner();
}

// A direct tap is answered each time while offline, regardless of the session flag. The content id
// replaces the screen name as the origin in the event.
void CategoryGameSelectionScreenAdapter::OnLoadingClicked(const std::string& contentId) {
    if (!_services.connection || _services.connection->IsConnectionReachable()) return;
    _noInternetFrom = contentId;
    ShowNoInternetBanner();
}

void CategoryGameSelectionScreenAdapter::ShowNoInternetBanner() {
    auto* view = View();
    auto* banner = view ? view->NoInternetBanner() : nullptr;
    if (!banner) return;
    banner->Show();
    // The banner can be shown again without having been confirmed, so the earlier handler is
    // removed first; otherwise one click would run several.
    banner->ConfirmClicked.RemoveAll(this);
    banner->ConfirmClicked.Add(this, [this] {
        // The view is looked up again at the click, since it may have changed or gone since the
        // banner was shown.
        if (auto* shown = View() ? View()->NoInternetBanner() : nullptr) {
            shown->ConfirmClicked.RemoveAll(this);
            shown->Hide();
        }
    });
    integrations::Statistic::Send("no_internet_popup_view", {{"type", "custom"}, {"from", _noInternetFrom}});
}

// Opens the parental gate and runs the action if it reports success. A failed gate does nothing
// here, so callers need no branch for it.
void CategoryGameSelectionScreenAdapter::WithGate(std::function<void()> passed) {
    RequestScreen(ScreenType::ParentalGate, std::make_shared<ParentalScreenData>(FromLabel(), [passed](bool ok) {
                      if (ok) passed();
                  }));
}

// The order of ParentZoneScreens is the preference. If the first is unavailable and the second is
// available, the second is returned; an empty result makes UpdateHeader hide the button.
std::optional<ScreenType> CategoryGameSelectionScreenAdapter::ParentZoneEntry() const {
    // The profiles open the zone; where they are not built, the first of its tabs that is.
    for (auto screen : ParentZoneScreens)
        if (Available(screen)) return screen;
    return std::nullopt;
}

void CategoryGameSelectionScreenAdapter::OnParentZone() {
    WithGate([this] {
        // The entry is worked out again once the gate is passed and not carried over from when the
        // button was shown.
        if (auto entry = ParentZoneEntry())
            RequestScreen(*entry, std::make_shared<ParentZoneScreenData>(FromLabel(), ScreenType::GameSelection));
    });
}

// Opens without the parental gate, unlike the other header targets. UpdateHeader makes the button
// inactive to touch where the profiles screen is unavailable.
void CategoryGameSelectionScreenAdapter::OnChildIcon() {
    RequestScreen(ScreenType::ChildrenProfilesOverlay,
                  std::make_shared<ParentZoneScreenData>(FromLabel(), ScreenType::GameSelection));
}

void CategoryGameSelectionScreenAdapter::OnWorksheets() {
    bool reachable = !_services.connection || _services.connection->IsConnectionReachable();
    // The connection is checked before the gate, so a parent who is offline gets the information
    // screen without solving the gate first.
    if (!reachable) {
        RequestScreen(ScreenType::Information,
                      ui::information::InformationScreenDataFactory::CreateNoInternetScreenData(FromLabel(), nullptr));
        return;
    }
    WithGate([this] { RequestScreen(ScreenType::Printables, FromLabel()); });
}

void CategoryGameSelectionScreenAdapter::OnLanguage() {
    WithGate([this] { RequestScreen(ScreenType::LocalizationPopup, FromLabel()); });
}

void CategoryGameSelectionScreenAdapter::OnAdjustGames() {
    const auto& id = _services.model->HeaderViewSettings().AdjustGamesViewId;
    if (id.empty()) {
        foundation::DevLog::LogMessage(foundation::LogTags::UI(), "ArgumentException: " + id + " is null or empty.");
        return;
    }
    // The id is captured by value: the reference above belongs to the current view, which a
    // refresh can replace while the gate is open.
    WithGate([this, id] {
        if (_services.bridge)
            _services.bridge
                ->InitializeAsync(std::make_shared<flows::bridge_screens::BridgeScreenData>(FromLabel(), id))
                .Forget();
    });
}

void CategoryGameSelectionScreenAdapter::OnBack() {
    // Going back needs a recorded screen. UpdateView clears the key and UpdateHeader hides the
    // button, so a call in that state is treated as a programming error.
    if (!_screenKeyToReturn)
        throw std::logic_error("Can`t return to previous screen, because screen key to return is null.");
    RequestScreen(*_screenKeyToReturn, FromLabel());
}

// A category without a target view is logged and ignored; without a bridge the click does nothing.
void CategoryGameSelectionScreenAdapter::OnCategoryClicked(const std::string& clickedViewId) {
    if (clickedViewId.empty()) {
        foundation::DevLog::LogMessage(foundation::LogTags::UI(), "ArgumentException: clickedViewId is null or empty.");
        return;
    }
    if (_services.bridge)
        _services.bridge
            ->InitializeAsync(std::make_shared<flows::bridge_screens::BridgeScreenData>(FromLabel(), clickedViewId))
            .Forget();
}

// The flag keeps a repeated Initialize from attaching handlers twice. The header must already
// exist, because its events are attached in the same pass as the model's.
void CategoryGameSelectionScreenAdapter::Subscribe() {
    if (_subscribed) return;
    _subscribed = true;
    _services.model->Updated.Add(this, &CategoryGameSelectionScreenAdapter::UpdateView);
    if (auto* header = _header.TryGet()) {
        header->BackClicked.Add(this, &CategoryGameSelectionScreenAdapter::OnBack);
        header->ParentZoneClicked.Add(this, &CategoryGameSelectionScreenAdapter::OnParentZone);
        header->ChildIconClicked.Add(this, &CategoryGameSelectionScreenAdapter::OnChildIcon);
        header->WorksheetsClicked.Add(this, &CategoryGameSelectionScreenAdapter::OnWorksheets);
        header->LanguageClicked.Add(this, &CategoryGameSelectionScreenAdapter::OnLanguage);
        header->AdjustGamesClicked.Add(this, &CategoryGameSelectionScreenAdapter::OnAdjustGames);
    }
}

void CategoryGameSelectionScreenAdapter::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    _services.model->Updated.RemoveAll(this);
    // The header may have been destroyed before the screen closes; the model's event is released
    // either way.
    if (auto* header = _header.TryGet())
        for (auto* event : {&header->BackClicked, &header->ParentZoneClicked, &header->ChildIconClicked,
                            &header->WorksheetsClicked, &header->LanguageClicked, &header->AdjustGamesClicked})
            event->RemoveAll(this);
}

// Closes the screen but leaves the adapter usable: with the subscription flag cleared, a later
// Initialize subscribes afresh. Rows, handlers and the orientation listener are released before
// the view check, so that happens even without a view.
void CategoryGameSelectionScreenAdapter::Complete() {
    ClearSelectors();
    Unsubscribe();
    if (_orientationListener) foundation::ScreenUtils::OnScreenOrientationChanged().Remove(_orientationListener);
    _orientationListener = 0;
    if (IsNullView()) return;
    auto* view = View();
    // The list position is read while the view is still shown, and becomes the start position of
    // the next opening.
    SavedScroll() = view->ScrollRect().NormalizedPosition();
    view->Hide();
    if (_services.bridge) _services.bridge->CompleteAsync().Forget();
}

// Reached from the destructor as well as from direct calls, hence the check at the top. Unlike
// Complete it is final: disposing the model cuts its link to the provider, so no further Updated
// event arrives from there.
void CategoryGameSelectionScreenAdapter::Dispose() {
    if (IsDisposed()) return;
    ScreenController::Dispose();
    for (auto& adapter : _gameSelectors) adapter->Dispose();
    _gameSelectors.clear();
    if (_orientationListener) foundation::ScreenUtils::OnScreenOrientationChanged().Remove(_orientationListener);
    _orientationListener = 0;
    _services.model->Dispose();
    _services.rows->Dispose();
}

}  // namespace menu::game_selection
