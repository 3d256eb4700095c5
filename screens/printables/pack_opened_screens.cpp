/*
 * Runs two screens, whose controllers hold at most one view at a time through a handle that may go
 * empty. Initialize drops the previous view, has the factory make a new one, fills and shows it,
 * and reports a statistic. A tap leaves the view as its own event, is handled by the controller,
 * and goes out as the controller's event once the view is hidden or released. For a category
 * choice a timed task sits between the two: the pack is opened before the wait and announced after
 * it.
 */
#include "screens/printables/pack_opened_screens.hpp"

#include "core/common/text_case.hpp"
#include "core/profiles/profile.hpp"
#include "core/profiles/profile_data.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/ui/ui_image.hpp"
#include "foundation/log/dev_log.hpp"
#include "integrations/analytics/statistic.hpp"
#include "screens/printables/printables_tabs.hpp"
#include "ui/buttons/ui_button.hpp"
#include "ui/tools/state_button.hpp"

#include <algorithm>
#include <stdexcept>

namespace screens::printables {

using core::printables::PackSettings;
using core::printables::ProgressStepSettings;
using services::localization::Language;

// A bind whose data names no language keeps the struct's default, English, so its object also
// shows for languages without artwork.
void LanguageBind::Fields(engine::FieldTable<LanguageBind>& t) {
    t.Add("object", &LanguageBind::Object).Required();
    t.Add("language", &LanguageBind::Language);
}

// Of these fields just the button must be present: the code that uses the greetings and the
// artwork copes with their absence.
void PrintablesPackOpenedScreenView::Fields(engine::FieldTable<PrintablesPackOpenedScreenView>& t) {
    t.Add("continue", &PrintablesPackOpenedScreenView::_continue).Required();
    t.Add("languageBinds", &PrintablesPackOpenedScreenView::_languageBinds);
    t.Add("existsProfileNameState", &PrintablesPackOpenedScreenView::_existsProfileNameState);
    t.Add("nonExistsProfileNameState", &PrintablesPackOpenedScreenView::_nonExistsProfileNameState);
}

void PrintablesPackOpenedScreenView::OnCreated() {
    BaseScreenView::OnCreated();
    // The listener is filed under `this` instead of a stored id, which is what lets OnDestroyed
    // drop it with RemoveAll(this).
    if (auto* button = _continue.TryGet()) button->Clicked.Add(this, [this] { ContinueClicked.Raise(); });
}

void PrintablesPackOpenedScreenView::OnDestroyed() {
    if (auto* button = _continue.TryGet()) button->Clicked.RemoveAll(this);
    BaseScreenView::OnDestroyed();
}

void PrintablesPackOpenedScreenView::Show() {
    BaseScreenView::Show();
    // Made after the bar and the tabs, it is drawn over them all the same.
    BringToFront();
}

PrintablesPackOpenedScreenController::PrintablesPackOpenedScreenController(
    std::shared_ptr<ui::core::IViewFactory> viewFactory, std::shared_ptr<core::profiles::IProfilesManager> profiles,
    std::shared_ptr<core::profiles::IChildrenDataProvider> childrenData,
    std::shared_ptr<services::localization::ILocalizationSystem> localization,
    std::shared_ptr<core::formatting::IFormatParametersProvider> formatParameters)
    : _viewFactory(std::move(viewFactory)),
      _profiles(std::move(profiles)),
      _childrenData(std::move(childrenData)),
      _localization(std::move(localization)),
      _formatParameters(std::move(formatParameters)) {
    // The members are tested, not the parameters, because the moves above have already emptied the
    // parameters.
    if (!_viewFactory) throw std::invalid_argument("viewFactory");
    if (!_profiles) throw std::invalid_argument("profiles");
    if (!_childrenData) throw std::invalid_argument("childrenData");
    if (!_localization) throw std::invalid_argument("localization");
    if (!_formatParameters) throw std::invalid_argument("formatParameters");
}

// A name that differs, in any letter case, from the default child name is the child's own.
bool PrintablesPackOpenedScreenController::HasOwnName() {
    auto profile = _profiles->CurrentProfile();
    engine::Ref<core::profiles::UserData> user;
    // With no current profile or no user data the child counts as unnamed, which selects the
    // greeting without a name.
    if (!profile || !profile->TryToGetData(user) || !user) return false;
    // With a default of "Baby", a profile called "BABY" gives false and one called "Mia" gives
    // true.
    return !core::EqualsIgnoreCase(user->Name(), _childrenData->GetDefaultName());
}

// Leaves the controller with no view and no listener, so it can be called again or before a first
// Initialize without effect.
void PrintablesPackOpenedScreenController::DestroyView() {
    if (auto* view = _view.TryGet()) {
        if (_continueListener) view->ContinueClicked.Remove(_continueListener);
        // An owner already queued for destruction is left alone, so it is not destroyed a second
        // time.
        if (!view->Owner().IsDestroyQueued()) view->Owner().Destroy();
    }
    _continueListener = 0;
    _view = {};
}

void PrintablesPackOpenedScreenController::Initialize(const std::string& from, const std::string& viewKey,
                                                      const std::string& type) {
    DestroyView();
    auto* view = _viewFactory->Create<PrintablesPackOpenedScreenView>(viewKey);
    // DestroyView has already run, so after this throw the controller holds no view at all rather
    // than the previous one.
    if (!view) throw std::logic_error("View '" + viewKey + "' was not made");
    _view = engine::Handle<PrintablesPackOpenedScreenView>(view);
    ConstructTexts(view->Owner(), _localization);

    bool ownName = HasOwnName();
    std::vector<foundation::FormatArgument> values;
    // A parameter without a value becomes an empty string instead of being skipped, so those after
    // it keep their positions: "Mia", none, "5" gives three values with the second empty.
    for (const auto& parameter : _formatParameters->GetParameters()) values.emplace_back(parameter.value_or(""));
    // Switches one greeting on or off. The shown text has its own key set again, this time with
    // the values; a hidden one is not formatted.
    auto state = [&values](engine::Handle<ui::tools::LocalizedText>& text, bool shown) {
        auto* each = text.TryGet();
        if (!each) return;
        each->Owner().SetActive(shown);
        if (shown) each->SetKey(each->key, values);
    };
    // The two flags are opposites, so one greeting at most is visible even when both exist.
    state(view->_existsProfileNameState, ownName);
    state(view->_nonExistsProfileNameState, !ownName);

    Language current = _localization->GetLanguage();
    bool hasArtwork = std::find(std::begin(AvailableLanguages), std::end(AvailableLanguages), current) !=
                      std::end(AvailableLanguages);
    // With the game in French the French artwork is chosen; German is not in AvailableLanguages,
    // so it falls back to English.
    Language chosen = hasArtwork ? current : Language::English;
    // Objects of the other languages are switched off explicitly, and several objects may share
    // the chosen language.
    for (auto& bind : view->_languageBinds)
        if (auto* object = bind.Object.TryGet()) object->SetActive(bind.Language == chosen);

    view->Show();
    // Complete comes first, so whoever listens to the controller's event finds the view hidden and
    // its listener removed. That removal also means one Initialize leads to one event at most.
    _continueListener = view->ContinueClicked.Add([this] {
        Complete();
        ContinueClicked.Raise();
    });
    integrations::Statistic::Send("printables_screen", {{"from", from}, {"type", type}});
}

// The view is hidden but not destroyed: _view keeps it until the next Initialize or Dispose calls
// DestroyView.
void PrintablesPackOpenedScreenController::Complete() {
    auto* view = _view.TryGet();
    if (!view) return;
    if (_continueListener) view->ContinueClicked.Remove(_continueListener);
    _continueListener = 0;
    view->Hide();
}

void PrintablesPackOpenedScreenController::Dispose() {
    // The destructor calls Dispose as well, so an explicit call earlier makes the second one do
    // nothing.
    if (_disposed) return;
    _disposed = true;
    DestroyView();
}

void PackCategoryView::Fields(engine::FieldTable<PackCategoryView>& t) {
    t.Add("button", &PackCategoryView::_button).Required();
    t.Add("icon", &PackCategoryView::_icon);
    t.Add("categorySetter", &PackCategoryView::_categorySetter);
}

void PackCategoryView::OnCreated() {
    // The view passes itself along with the event; the selection controller ignores it and relies
    // on the index captured in its own listener.
    if (auto* button = _button.TryGet()) _listener = button->OnClicked.Add([this] { Clicked.Raise(*this); });
}

void PackCategoryView::OnDestroyed() {
    if (auto* button = _button.TryGet(); button && _listener) button->OnClicked.Remove(_listener);
    _listener = 0;
}

void PackCategoryView::SetSelected(bool selected) {
    if (auto* button = _button.TryGet()) button->SetState(selected, 0, true);
}

void PackCategoryView::SetSprite(const std::string& pictureKey) {
    if (auto* icon = _icon.TryGet()) icon->SetPicture(pictureKey);
}

void PackCategoryView::SetPackLocalizationKey(const std::string& key) {
    if (auto* text = _categorySetter.TryGet()) text->SetKey(key);
}

void PrintablesPackCategorySelectionScreenView::Fields(
    engine::FieldTable<PrintablesPackCategorySelectionScreenView>& t) {
    t.Add("packRoot", &PrintablesPackCategorySelectionScreenView::PackRoot).Required();
    t.Add("lock", &PrintablesPackCategorySelectionScreenView::_lock);
}

// The lock object is optional. Without it, further taps are still turned away by _chosen in the
// controller.
void PrintablesPackCategorySelectionScreenView::SetLocked(bool locked) {
    if (auto* lock = _lock.TryGet()) lock->SetActive(locked);
}

void PrintablesPackCategorySelectionScreenView::Show() {
    BaseScreenView::Show();
    BringToFront();
}

PrintablesPackCategorySelectionScreenController::PrintablesPackCategorySelectionScreenController(
    std::shared_ptr<ui::core::IViewFactory> viewFactory,
    engine::Ref<core::printables::PrintablesProgressManager> progress,
    std::shared_ptr<core::printables::IPrintablesPackIdProvider> packIds,
    std::shared_ptr<services::localization::ILocalizationSystem> localization)
    : _viewFactory(std::move(viewFactory)),
      _progress(std::move(progress)),
      _packIds(std::move(packIds)),
      _localization(std::move(localization)) {
    if (!_viewFactory) throw std::invalid_argument("viewFactory");
    if (!_progress) throw std::invalid_argument("progress");
    if (!_localization) throw std::invalid_argument("localization");
}

void PrintablesPackCategorySelectionScreenController::Initialize(const std::vector<ProgressStepSettings>& steps) {
    // Clears what an earlier showing left: its buttons, its view, a close still waiting and the
    // _chosen flag, which would otherwise block every tap on the new buttons.
    LetGo();
    auto* view = _viewFactory->Create<PrintablesPackCategorySelectionScreenView>(
        std::string(PrintablesConstants::PackCategorySelectionScreenViewId));
    if (!view) throw std::logic_error("The pack category selection's view was not made");
    _view = engine::Handle<PrintablesPackCategorySelectionScreenView>(view);
    ConstructTexts(view->Owner(), _localization);
    // Set explicitly, so the opening state does not depend on how the view's data left the lock.
    view->SetLocked(false);
    view->Show();

    auto offered = nlohmann::ordered_json::array();
    // Index 0 is the starting category and gets no button. An empty list or a single step
    // therefore shows the screen with no buttons.
    for (size_t i = 1; i < steps.size(); ++i) {
        const PackSettings* next = nullptr;
        // GetNextOpenPack reports a category with nothing left by throwing std::runtime_error.
        // Other kinds of exception are not caught here and end Initialize.
        try {
            next = &_progress->GetNextOpenPack(steps[i]);
        } catch (const std::runtime_error& exhausted) {
            // The settings gave the category too few packs for the programme: it has nothing to hand out.
            foundation::DevLog::LogWarning("UI", exhausted.what());
            continue;
        }
        auto button = InstantiateView<PackCategoryView>(std::string(PrintablesConstants::PackCategoryViewId),
                                                        view->PackRoot.TryGet(), steps[i], _localization);
        auto* category = button.view.TryGet();
        category->SetPackLocalizationKey(next->PackLocalizationKey);
        category->SetSelected(false);
        category->SetSprite(next->PackIconId);
        // The position in _categoryViews, not in `steps`, since skipped categories leave no gap.
        // With four steps and step 2 exhausted, steps 1 and 3 get indexes 0 and 1.
        size_t index = _categoryViews.size();
        button.listener = category->Clicked.Add([this, index](PackCategoryView&) { Chosen(index); });
        _categoryViews.push_back(std::move(button));
        // Filled beside the buttons, so the statistic lists the categories really offered and not
        // the skipped ones.
        offered.push_back(steps[i].Id);
    }
    integrations::Statistic::Send("printables_screen", {{"type", "new_pack_choosing"}, {"packs_list", offered}});
}

// The first tap wins: _chosen stays set until LetGo, so taps during the wait cannot open a second
// pack.
void PrintablesPackCategorySelectionScreenController::Chosen(size_t index) {
    if (_chosen || index >= _categoryViews.size()) return;
    _chosen = true;
    if (auto* category = _categoryViews[index].view.TryGet()) category->SetSelected(true);
    if (auto* view = _view.TryGet()) view->SetLocked(true);
    // The pack is opened at once, not after the wait, and while the button's item still exists:
    // LetGo releases _categoryViews later.
    PackSettings pack = _progress->OpenPack(_categoryViews[index].item);
    integrations::Statistic::Send("printable_pack_chosen", {{"pack_name", pack.PackId.value_or("")}});
    _closing = CloseAfterChoice(std::move(pack));
}

// The pack is taken by value, so the coroutine owns it through the delay and after Complete has
// released the buttons it came from.
engine::Task<> PrintablesPackCategorySelectionScreenController::CloseAfterChoice(PackSettings pack) {
    co_await engine::Delay(ChoiceShownSeconds);
    // Past its wait the task has nothing left to cancel: Complete lets go of it only.
    _closing = {};
    // The screen is closed before the event goes out, so a listener may start another showing
    // without it being torn down afterwards by this task.
    Complete();
    CategorySelected.Raise(pack);
}

void PrintablesPackCategorySelectionScreenController::LetGo() {
    // Cancelling a close that is still waiting also means CategorySelected is not raised for that
    // choice, although OpenPack has already recorded it.
    if (_closing.IsValid() && !_closing.IsDone()) _closing.Cancel();
    _closing = {};
    _chosen = false;
    ReleaseViews(_categoryViews);
    if (auto* view = _view.TryGet(); view && !view->Owner().IsDestroyQueued()) view->Owner().Destroy();
    _view = {};
}

// Unlike the pack-opened screen, closing here also destroys the view, so View() is null and
// CategoryCount() is zero afterwards.
void PrintablesPackCategorySelectionScreenController::Complete() {
    if (auto* view = _view.TryGet()) view->Hide();
    LetGo();
}

void PrintablesPackCategorySelectionScreenController::Dispose() { LetGo(); }

// LanguageBind is not registered: it is no component, just a struct read as part of its view's
// fields.
void RegisterPackOpenedScreensTypes(engine::TypeRegistry& registry) {
    registry.Add<PrintablesPackOpenedScreenView>("PrintablesPackOpenedScreenView");
    registry.Add<PackCategoryView>("PackCategoryView");
    registry.Add<PrintablesPackCategorySelectionScreenView>("PrintablesPackCategorySelectionScreenView");
}

}  // namespace screens::printables
