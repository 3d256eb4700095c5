/*
 * Runs the progress tab, a ladder of numbered steps: the packs already opened, then one counting
 * down to the next pack, then the locked ones. Activate prepares the progress manager and
 * subscribes, and UpdateView then shows either the ladder or a pack-opened screen. Continuing from
 * that screen opens the first pack directly or goes through the category selection, and ends in
 * ShowLadder, with a pack raised to the listeners if there was one to show. The ladder is rebuilt
 * whole each time, so its countdown and step views must be let go first. Deactivate undoes an
 * activation, while Dispose also disposes the manager and both screens.
 */
#include "screens/printables/progress_tab.hpp"

#include "engine/data/type_registry.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_image.hpp"
#include "foundation/common/string_extensions.hpp"
#include "foundation/log/dev_log.hpp"
#include "integrations/analytics/statistic.hpp"
#include "ui/tools/state_button.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace screens::printables {

using core::printables::PackSettings;

void PrintablesProgressTabScreenView::Fields(engine::FieldTable<PrintablesProgressTabScreenView>& t) {
    t.Add("packsContainer", &PrintablesProgressTabScreenView::PacksContainer).Required();
}

void PackStepView::Progress::Fields(engine::FieldTable<Progress>& t) {
    t.Add("topProgress", &Progress::_topProgress);
    t.Add("bottomProgress", &Progress::_bottomProgress);
    t.Add("topProgressBg", &Progress::_topProgressBg);
    t.Add("bottomProgressBg", &Progress::_bottomProgressBg);
    t.Add("checkMark", &Progress::_checkMark);
    t.Add("checkMarkUnfiled", &Progress::_checkMarkUnfiled);
    t.Add("checkMarkFiled", &Progress::_checkMarkFiled);
}

// Only the button is marked required. Other parts may be absent from a layout, which is why the
// methods below test each handle before using it.
void PackStepView::Fields(engine::FieldTable<PackStepView>& t) {
    t.Add("openButton", &PackStepView::_openButton).Required();
    t.Add("progress", &PackStepView::_progress);
    t.Add("packIcon", &PackStepView::_packIcon);
    t.Add("iconView", &PackStepView::_iconView);
    t.Add("dummyView", &PackStepView::_dummyView);
    t.Add("titleSetter", &PackStepView::_titleSetter);
    t.Add("descriptionSetter", &PackStepView::_descriptionSetter);
    t.Add("badgesContainer", &PackStepView::_badgesContainer);
}

void PackStepView::OnCreated() {
    // Passes the button's click on as the step's own event, with the step as argument. The id is
    // kept for OnDestroyed, and zero stands for no listener.
    if (auto* button = _openButton.TryGet()) _listener = button->OnClicked.Add([this] { Clicked.Raise(*this); });
}

void PackStepView::OnDestroyed() {
    ClearBadges();
    if (auto* button = _openButton.TryGet(); button && _listener) button->OnClicked.Remove(_listener);
    _listener = 0;
}

namespace {

// Does nothing when the handle leads to no object, so callers need not check optional parts.
void ShowObject(engine::Handle<engine::SceneObject>& handle, bool shown) {
    if (auto* object = handle.TryGet()) object->SetActive(shown);
}

}  // namespace

// The top line joins a step to the one before, the bottom line to the one after, and `lastIndex`
// is inclusive. With four steps (lastIndex 3), step 0 has only a bottom line, 1 and 2 have both
// and 3 only a top one; a single step, 0 of 0, has neither.
void PackStepView::Initialize(int index, int lastIndex) {
    bool top = index != 0, bottom = index < lastIndex;
    if (auto* line = _progress._topProgress.TryGet()) line->Owner().SetActive(top);
    ShowObject(_progress._topProgressBg, top);
    if (auto* line = _progress._bottomProgress.TryGet()) line->Owner().SetActive(bottom);
    ShowObject(_progress._bottomProgressBg, bottom);
}

void PackStepView::SetTitleLocalizationKey(const std::string& key, std::vector<foundation::FormatArgument> values) {
    if (auto* title = _titleSetter.TryGet()) title->SetKey(key, std::move(values));
}

void PackStepView::SetDescriptionLocalizationKey(const std::string& key,
                                                 std::vector<foundation::FormatArgument> values) {
    if (auto* description = _descriptionSetter.TryGet()) description->SetKey(key, std::move(values));
}

void PackStepView::ClearBadges() { ReleaseTextBadges(_badges); }

// Uses the view's localization, so RebuildSteps calls Construct on a step before it adds badges.
void PackStepView::AddBadges(const std::vector<std::string>& keys) {
    MakeTextBadges(_badges, _badgesContainer.TryGet(), keys, _localization);
}

void PackStepView::SetPackTexture(const std::string& pictureKey) {
    if (auto* icon = _packIcon.TryGet()) icon->SetPicture(pictureKey);
}

void PackStepView::SetFilled(bool filled) {
    // An empty fill draws nothing, whatever its picture.
    for (auto* line : {_progress._topProgress.TryGet(), _progress._bottomProgress.TryGet()}) {
        if (!line) continue;
        line->fillAmount = filled ? 1.0f : 0.0f;
        // Switches the image and not its object. Whether a line exists at this place in the ladder
        // is decided by Initialize through SetActive, so filling the first step does not bring
        // back its top line.
        line->SetEnabled(filled);
    }
    ShowObject(_progress._checkMark, filled);
    ShowObject(_progress._checkMarkFiled, filled);
    ShowObject(_progress._checkMarkUnfiled, !filled);
}

void PackStepView::SetCompletedState() {
    SetFilled(true);
    if (auto* button = _openButton.TryGet()) button->SetStateAndInteraction(true, 0, true);
    if (auto* description = _descriptionSetter.TryGet()) description->Owner().SetActive(true);
    ShowObject(_badgesContainer, true);
    ShowObject(_iconView, true);
    ShowObject(_dummyView, false);
}

// The mirror of SetCompletedState: each part that one shows is hidden here, and the dummy takes
// their place. Both set every part, so a step can go from either state to the other.
void PackStepView::SetUnCompletedState() {
    SetFilled(false);
    if (auto* button = _openButton.TryGet()) button->SetStateAndInteraction(false, 0, true);
    if (auto* description = _descriptionSetter.TryGet()) description->Owner().SetActive(false);
    ShowObject(_badgesContainer, false);
    ShowObject(_iconView, false);
    ShowObject(_dummyView, true);
}

// Built on the uncompleted state, whose hidden icon, badges and description it keeps. The order
// matters: that call empties the lines and shows the dummy, and the two after it reverse just
// those.
void PackStepView::SetPastState() {
    SetUnCompletedState();
    SetFilled(true);
    // Had, not waited for: no lock.
    ShowObject(_dummyView, false);
}

// Asks the button itself and keeps no flag of its own; a step without a button counts as not open.
bool PackStepView::IsOpen() const {
    auto* button = _openButton.TryGet();
    return button && button->Button().Interactable();
}

PrintablesProgressTabController::PrintablesProgressTabController(
    engine::Ref<PrintablesProgressTabScreenView> view,
    engine::Ref<core::printables::PrintablesProgressManager> progress,
    engine::Ref<PrintablesPackOpenedScreenController> packOpened,
    engine::Ref<PrintablesPackCategorySelectionScreenController> categorySelection,
    std::shared_ptr<core::printables::IPrintablesProvider> printablesProvider,
    std::shared_ptr<services::localization::ILocalizationSystem> localization)
    : _progress(std::move(progress)),
      _packOpened(std::move(packOpened)),
      _categorySelection(std::move(categorySelection)),
      _printablesProvider(std::move(printablesProvider)),
      _localization(std::move(localization)) {
    // The view is still in its parameter, while the other arguments have been moved into members
    // by now, so the checks after this one look at the members.
    if (!view) throw std::invalid_argument("view");
    if (!_progress) throw std::invalid_argument("progress");
    if (!_packOpened) throw std::invalid_argument("packOpened");
    if (!_categorySelection) throw std::invalid_argument("categorySelection");
    if (!_printablesProvider) throw std::invalid_argument("printablesProvider");
    if (!_localization) throw std::invalid_argument("localization");
    // Kept as a handle, so later uses ask whether the view still exists. It stays hidden until
    // Activate.
    _view = engine::Handle<PrintablesProgressTabScreenView>(view.Raw());
    _view->Hide();
}

// Null for an index past the ladder's end as well as for a step whose view no longer exists.
PackStepView* PrintablesProgressTabController::Step(size_t index) const {
    return index < _packViews.size() ? _packViews[index].view.TryGet() : nullptr;
}

void PrintablesProgressTabController::Activate(const std::string& from, const TabSettingsRef& settings) {
    // Cleared first, because As throws for settings of another type and the previous activation's
    // settings must not stay in force then.
    _settings = nullptr;
    _settings =
        settings.As<core::printables::PrintablesProgressTabSettings>("core::printables::PrintablesProgressTabSettings");
    _from = from;
    // The manager has to know the settings before anything asks it about packs. An event it raised
    // in this call would go unheard, but UpdateView reads the current state at the end anyway.
    _progress->Initialize(*_settings);
    Subscribe();
    if (auto* view = _view.TryGet()) view->Show();
    UpdateView();
}

void PrintablesProgressTabController::Subscribe() {
    // Drops earlier listeners, so activating twice does not make each event arrive twice. The
    // lambdas hold `this`, so they must be removed before the controller goes; Deactivate and
    // Dispose both do it.
    Unsubscribe();
    _available = _progress->OpenPackAvailable.Add([this] { UpdateView(); });
    _continue = _packOpened->ContinueClicked.Add([this] { Continue(); });
    _category = _categorySelection->CategorySelected.Add([this](const PackSettings& pack) { CategoryChosen(pack); });
}

void PrintablesProgressTabController::Unsubscribe() {
    if (_available) _progress->OpenPackAvailable.Remove(_available);
    if (_continue) _packOpened->ContinueClicked.Remove(_continue);
    if (_category) _categorySelection->CategorySelected.Remove(_category);
    // Zero marks a listener as removed, which makes a second call do nothing.
    _available = _continue = _category = 0;
}

// Runs on activation and again when the manager reports a pack available. With no pack waiting it
// shows the ladder; with one waiting it shows the welcome screen if none was opened before,
// otherwise the new-pack screen. In the last two cases the ladder is not built until Continue or
// CategoryChosen.
void PrintablesProgressTabController::UpdateView() {
    if (!_progress->IsOpenPackAvailable()) {
        ShowLadder();
    } else if (_progress->GetOpenedPacks().empty()) {
        _packOpened->Initialize(_from, std::string(PrintablesConstants::WelcomePackOpenedScreenViewId),
                                "starting_pack");
    } else {
        _packOpened->Initialize(_from, std::string(PrintablesConstants::NewPackOpenedScreenViewId), "new_pack_opened");
    }
}

void PrintablesProgressTabController::Continue() {
    // Guards the front() call below, which needs at least one category.
    if (_settings->StepsSettings.empty()) throw std::logic_error("The printables programme has no category");
    // From the second pack on the user chooses a category, and the path goes on in CategoryChosen.
    // The very first pack skips the choice and comes from the first category.
    if (!_progress->GetOpenedPacks().empty()) {
        _categorySelection->Initialize(_settings->StepsSettings);
        // The count is that of the Initialize just made, so it can only be asked after it.
        if (_categorySelection->CategoryCount() > 0) return;
        // Every category has handed out all its packs: there is nothing to choose from.
        foundation::DevLog::LogWarning("UI", "No category of the printables programme has a pack left to open");
        _categorySelection->Complete();
        ShowLadder();
        return;
    }
    // Opened before the ladder is built, so that the ladder already counts it: after the first
    // pack, step 1 shows the pack and step 2 the countdown. The event comes last, when the tab is
    // in its final state behind whatever a listener opens.
    PackSettings pack = _progress->OpenPack(_settings->StepsSettings.front());
    ShowLadder();
    _packSelected.Raise(pack);
}

// Makes no OpenPack call, unlike Continue; it only rebuilds the ladder and passes the chosen pack
// on.
void PrintablesProgressTabController::CategoryChosen(const PackSettings& pack) {
    ShowLadder();
    _packSelected.Raise(pack);
}

void PrintablesProgressTabController::ShowLadder() {
    if (auto* view = _view.TryGet()) view->Show();
    // Must come before the rebuild, which stores a new countdown in the same member; stopping
    // afterwards would cancel the new one.
    StopCountdown();
    RebuildSteps();
    // Hours with a fraction, so ninety minutes are sent as 1.5; the value is negative once the
    // opening date has passed.
    auto left = std::chrono::duration<double, std::ratio<3600>>(_progress->GetNextPackOpenDate() - _progress->Now());
    integrations::Statistic::Send("printables_screen",
                                  {{"from", _from},
                                   {"type", "Progress"},
                                   {"last_unlocked_week", static_cast<int64_t>(_progress->GetOpenedPacks().size())},
                                   {"next_week_unlocks_in", left.count()}});
}

void PrintablesProgressTabController::ReleaseSteps() { ReleaseViews(_packViews); }

// Sorts the steps by how many packs are opened. With six steps and two opened, steps 1 and 2 show
// those packs, 3 counts down and 4 to 6 are locked. If as many packs are opened as there are
// steps, no countdown starts, and packs beyond the last step are not shown.
void PrintablesProgressTabController::RebuildSteps() {
    ReleaseSteps();
    auto* view = _view.TryGet();
    if (!view) throw std::logic_error("The progress tab's view is gone");
    auto opened = _progress->GetOpenedPacks();
    // A negative count is taken as zero and gives an empty ladder.
    const int steps = std::max(0, _settings->StepsCount);
    for (int i = 0; i < steps; ++i) {
        _packViews.push_back(InstantiateView<PackStepView>(std::string(PrintablesConstants::PackStepViewId),
                                                           view->PacksContainer.TryGet(), std::optional<PackSettings>(),
                                                           _localization));
        auto& entry = _packViews.back();
        auto* step = entry.view.TryGet();
        step->Construct(_localization);
        step->Initialize(i, steps - 1);
        const int number = i + 1;
        if (static_cast<size_t>(i) < opened.size()) {
            const PackSettings* pack = nullptr;
            // Opened packs are known by id only, so their settings are looked up category by
            // category. The first match wins: an id listed in two categories takes its icon and
            // texts from the earlier one.
            for (const auto& category : _settings->StepsSettings) {
                auto found = std::find_if(category.PacksSettings.begin(), category.PacksSettings.end(),
                                          [&](const PackSettings& each) { return each.PackId == opened[i]; });
                if (found != category.PacksSettings.end()) {
                    pack = &*found;
                    break;
                }
            }
            if (!pack) {
                // Opened from settings that have since changed: the week was had, its pack is gone.
                foundation::DevLog::LogWarning(
                    "UI", "The opened pack " + opened[i] + " is in no category of the printables programme");
                step->SetTitleLocalizationKey(std::string(PrintablesConstants::LockedStepTitleLocalizationKey),
                                              {int64_t{number}});
                step->SetPastState();
                // Leaves the entry without an item or a listener, so a click on this step raises
                // nothing.
                continue;
            }
            // PackId can be dereferenced because the search above matched it against an opened id.
            // The worksheet count comes from this edition, the icon, title and badges from the
            // settings.
            auto edition = _printablesProvider->GetPack(*pack->PackId);
            step->SetPackTexture(pack->PackIconId);
            step->AddBadges(pack->BadgesLocalizationKeys);
            step->SetTitleLocalizationKey(std::string(PrintablesConstants::StepPackTitleLocalizationKey),
                                          {int64_t{number}, _localization->GetText(pack->PackLocalizationKey)});
            step->SetDescriptionLocalizationKey(std::string(PrintablesConstants::WorksheetsCountLocalizationKey),
                                                {static_cast<int64_t>(edition->PrintablesIds().size())});
            step->SetCompletedState();
            entry.item = *pack;
            // The listener keeps the index and looks the entry up at each click, so it holds no
            // reference into a container that is still growing. The entry has its own copy of the
            // pack, which the event hands on.
            size_t index = _packViews.size() - 1;
            entry.listener = step->Clicked.Add([this, index](PackStepView&) {
                if (index < _packViews.size() && _packViews[index].item) _packSelected.Raise(*_packViews[index].item);
            });
            continue;
        }
        step->SetUnCompletedState();
        // True for one step at most, the first without a pack. Its title is left to the countdown;
        // the steps after it get a fixed one.
        if (static_cast<size_t>(i) == opened.size())
            _timerCoroutine = Countdown(engine::Handle<PackStepView>(step), number);
        else
            step->SetTitleLocalizationKey(std::string(PrintablesConstants::LockedStepTitleLocalizationKey),
                                          {int64_t{number}});
    }
}

// Expects a positive time, which Countdown makes sure of. Above one day it counts whole days,
// otherwise hours and minutes.
std::string PrintablesProgressTabController::TimeText(std::chrono::seconds remaining,
                                                      services::localization::ILocalizationSystem& localization) {
    using namespace std::chrono;
    // Exactly one day goes to the clock and reads 24:00. Anything longer is rounded up, so 25
    // hours give 2 days, and 2 days and a second give 3.
    if (remaining > days{1}) {
        auto wholeDays = ceil<days>(remaining).count();
        return foundation::StringExtensions::FormatOrOriginal(
            localization.GetText(std::string(PrintablesConstants::UnlockDaysLocalizationKey)),
            {static_cast<int64_t>(wholeDays)});
    }
    // Rounded down, unlike the days: 23:05:59 reads 23:05, and the last 59 seconds read 00:00. At
    // most 24 hours get here, so two digits are enough.
    auto hoursLeft = duration_cast<hours>(remaining);
    auto minutesLeft = duration_cast<minutes>(remaining - hoursLeft);
    // In reading order in every language: the text layout places the clock left to right inside
    // an Arabic line, so reversing it here would show 23:05 as 50:32.
    std::string clock = fmt::format("{:02}:{:02}", hoursLeft.count(), minutesLeft.count());
    return foundation::StringExtensions::FormatOrOriginal(
        localization.GetText(std::string(PrintablesConstants::UnlockHoursLocalizationKey)), {clock});
}

// Takes its arguments by value, since they must last across the waits. It also uses the
// controller's members after each wait, so it has to be cancelled before the controller goes.
engine::Task<> PrintablesProgressTabController::Countdown(engine::Handle<PackStepView> step, int stepNumber) {
    for (;;) {
        // Worked out afresh each round from the manager's date and clock, so late wake-ups do not
        // add up and a changed date is followed. The cast drops fractions: 0.9 seconds left counts
        // as zero and ends the loop.
        auto remaining =
            std::chrono::duration_cast<std::chrono::seconds>(_progress->GetNextPackOpenDate() - _progress->Now());
        // At zero the manager's event brings the pack-opened screen; the title keeps its last text.
        if (remaining <= std::chrono::seconds{0}) co_return;
        // Asked again each round, as the step may have been released during the wait.
        auto* view = step.TryGet();
        if (!view) co_return;
        view->SetTitleLocalizationKey(std::string(PrintablesConstants::StepTimeTitleLocalizationKey),
                                      {int64_t{stepNumber}, TimeText(remaining, *_localization)});
        co_await engine::Delay(CountdownSeconds);
    }
}

void PrintablesProgressTabController::StopCountdown() {
    // Cancels only a task that exists and is still running; with the member emptied afterwards,
    // calling this twice does no harm.
    if (_timerCoroutine.IsValid() && !_timerCoroutine.IsDone()) _timerCoroutine.Cancel();
    _timerCoroutine = {};
}

void PrintablesProgressTabController::Deactivate() {
    // Listeners go first, so nothing the two screens raise while completing can start a new ladder
    // here. The countdown stops before the steps it writes to are released. The manager and the
    // screens are kept, ready for another Activate.
    Unsubscribe();
    StopCountdown();
    ReleaseSteps();
    _packOpened->Complete();
    _categorySelection->Complete();
    if (auto* view = _view.TryGet()) view->Hide();
}

// Does its own clean-up, so it does not depend on Deactivate having run. The manager and both
// screens came in through the constructor but are disposed here, so whoever passed them in must
// not go on using them.
void PrintablesProgressTabController::Dispose() {
    Unsubscribe();
    ReleaseSteps();
    StopCountdown();
    _categorySelection->Dispose();
    _progress->Dispose();
    _packOpened->Dispose();
}

// Registers the two view types under their names. Progress is not registered on its own, being
// described as a field of PackStepView.
void RegisterProgressTabTypes(engine::TypeRegistry& registry) {
    registry.Add<PrintablesProgressTabScreenView>("PrintablesProgressTabScreenView");
    registry.Add<PackStepView>("PackStepView");
}

}  // namespace screens::printables
