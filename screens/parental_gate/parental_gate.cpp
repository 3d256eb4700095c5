/*
 * Asks for a year of birth on a pin pad and tells the waiting caller whether it is that of an
 * adult. The view collects digits and raises a full code to the adapter, which checks it against
 * _minPinCodeYear and _maxPinCodeYear. A wrong code shakes the cells and counts towards a limit;
 * reaching the limit or closing the gate reports false. A _closeListener of 0 means the gate is
 * closed, and _opening numbers the openings, so a coroutine resumed after the shake can tell
 * whether its own still lasts.
 */
#include "screens/parental_gate/parental_gate.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_text.hpp"
#include "foundation/app_state/app_info.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <charconv>
#include <chrono>
#include <stdexcept>

namespace screens::parental_gate {

void ParentalGateScreenView::OnCreated() {
    BaseScreenView::OnCreated();
    for (const auto& digit : pinCodeButtons)
        if (auto* button = digit.Button.TryGet()) {
            // Copied so that the listener holds the number itself and not a reference into the
            // list of buttons.
            int value = digit.Value;
            button->Clicked.Add(this, [this, value] { OnDigit(value); });
        }
    if (auto* button = deleteButton.TryGet()) button->Clicked.Add(this, [this] { OnDelete(); });
    if (auto* button = closeButton.TryGet()) button->Clicked.Add(this, [this] { CloseClicked.Raise(); });
}

void ParentalGateScreenView::OnDestroyed() {
    // Stopped before the rest is taken apart, because the running sequence has this view as its
    // target.
    KillShake();
    for (const auto& digit : pinCodeButtons)
        if (auto* button = digit.Button.TryGet()) button->Clicked.RemoveAll(this);
    if (auto* button = deleteButton.TryGet()) button->Clicked.RemoveAll(this);
    if (auto* button = closeButton.TryGet()) button->Clicked.RemoveAll(this);
    BaseScreenView::OnDestroyed();
}

void ParentalGateScreenView::Show() {
    // Emptied before the view appears, so digits from the last opening are not seen again.
    _currentPinCode.clear();
    Refresh();
    BaseScreenView::Show();
}

void ParentalGateScreenView::Hide() {
    KillShake();
    BaseScreenView::Hide();
}

// Expects a value from 0 to 9. A value such as 12 would add two characters, and the length could
// step over CodeLength without equalling it, so the code would never be raised.
void ParentalGateScreenView::OnDigit(int value) {
    if (static_cast<int>(_currentPinCode.size()) >= CodeLength) return;
    _currentPinCode += std::to_string(value);
    Refresh();
    // The full code stays in place, so the cells still show it while a wrong answer shakes.
    if (static_cast<int>(_currentPinCode.size()) == CodeLength) PinCodeInputted.Raise(_currentPinCode);
}

void ParentalGateScreenView::OnDelete() {
    if (!_currentPinCode.empty()) _currentPinCode.pop_back();
    Refresh();
}

// Cell i shows character i: after "19" the first two cells read 1 and 9 and the others are empty.
// The delete button is visible just while there is something to delete.
void ParentalGateScreenView::Refresh() {
    for (size_t i = 0; i < pinCodeTexts.size(); ++i)
        if (auto* cell = pinCodeTexts[i].TryGet())
            cell->SetText(i < _currentPinCode.size() ? std::string(1, _currentPinCode[i]) : std::string());
    if (auto* button = deleteButton.TryGet()) button->Owner().SetActive(!_currentPinCode.empty());
}

void ParentalGateScreenView::SetDigitsInteractable(bool interactable) {
    for (const auto& digit : pinCodeButtons)
        if (auto* button = digit.Button.TryGet()) button->SetInteractable(interactable);
}

void ParentalGateScreenView::KillShake() {
    if (_wrongSequence) _wrongSequence->Kill();
    _wrongSequence = nullptr;
}

namespace {
// The rectangle that shakes for a text: a text that fills its parent (a box around the digit)
// shakes with the box.
engine::RectTransform* CellOf(engine::UiText& text) {
    auto* rect = text.Owner().GetComponent<engine::RectTransform>();
    if (!rect || !text.Owner().Parent()) return rect;
    // Anchors from (0, 0) to (1, 1) mean that the text stretches with its parent. With other
    // anchors, or a parent without a rectangle, the text itself shakes.
    bool fills = rect->AnchorMin() == glm::vec2(0) && rect->AnchorMax() == glm::vec2(1);
    auto* box = text.Owner().Parent()->GetComponent<engine::RectTransform>();
    return fills && box ? box : rect;
}
}  // namespace

engine::Task<> ParentalGateScreenView::PlayWrongPinCodeAnimationAsync() {
    // Together with the locked digits this keeps the code unchanged during the shake.
    if (auto* button = deleteButton.TryGet()) button->Owner().SetActive(false);
    SetDigitsInteractable(false);
    KillShake();
    auto sequence = engine::New<engine::Sequence>();
    // Where the cells rest: they go back there however the shake ends.
    std::vector<std::pair<engine::Handle<engine::RectTransform>, glm::vec2>> rests;
    for (const auto& cell : pinCodeTexts) {
        auto* text = cell.TryGet();
        if (!text) continue;
        auto* rect = CellOf(*text);
        if (!rect) continue;
        // A handle and not the bare pointer, since the cell may be destroyed before the wait is
        // over; the restoring loop skips such cells.
        engine::Handle<engine::RectTransform> target(rect);
        rests.emplace_back(target, rect->AnchoredPosition());
        auto shake =
            engine::Tween::Shake([target] { return glm::vec3(target->AnchoredPosition(), 0); },
                                 [target](const glm::vec3& value) { target->SetAnchoredPosition(glm::vec2(value)); },
                                 glm::vec3(ShakeStrength, ShakeStrength, 0), ShakeSeconds, 10, 90);
        shake->SetEase(engine::EaseFunction(engine::Ease::Linear));
        shake->SetTarget(*rect);
        sequence->Join(shake);
    }
    sequence->SetTarget(*this);
    // Kept in the member so that Hide and OnDestroyed can stop the shake through KillShake.
    _wrongSequence = sequence;
    co_await *sequence;
    for (auto& [rect, rest] : rests)
        if (auto* alive = rect.TryGet()) alive->SetAnchoredPosition(rest);
    _wrongSequence = nullptr;
    // The pad is emptied before the digits are unlocked, so the next try starts from the first
    // cell.
    _currentPinCode.clear();
    Refresh();
    SetDigitsInteractable(true);
}

namespace {
// Uses the local date: at 23:30 on 31 December the old year still counts, even where UTC is
// already in the new one.
int CurrentYear() {
    auto local = foundation::AppInfo::Clock().LocalNow();
    std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(local)};
    return static_cast<int>(date.year());
}
}  // namespace

ParentalGateAdapter::ParentalGateAdapter(std::shared_ptr<ui::core::IScreenViewFactory> screenViewFactory,
                                         std::shared_ptr<core::vibration::IVibration> vibration,
                                         std::optional<int> currentYear)
    : _screenViewFactory(std::move(screenViewFactory)), _vibration(std::move(vibration)) {
    if (!_screenViewFactory) throw std::invalid_argument("screenViewFactory");
    // A year passed in wins over the clock, though the clock is read either way because value_or
    // evaluates its argument first.
    int year = currentYear.value_or(CurrentYear());
    // Both bounds are allowed answers. With ages of 18 and 100, for example, the year 2025 would
    // give 1925 to 2007.
    _maxPinCodeYear = year - AdultAgeYears;
    _minPinCodeYear = year - OldestParentAgeYears;
}

void ParentalGateAdapter::Initialize(const ui::core::ScreenDataPtr& screenData) {
    auto data = std::dynamic_pointer_cast<const ParentalScreenData>(screenData);
    // Thrown before any state changes, so an opening in progress is left as it was.
    if (!data) throw std::invalid_argument("ParentalGateAdapter can not be initialized without ParentalScreenData");
    // Open for another caller (a link that arrives while the parent types): the caller that waits
    // keeps the answer, and the newcomer is refused at once.
    if (_closeListener != 0 && !_reporting) {
        foundation::DevLog::LogWarning(
            foundation::LogTags::UI(),
            "The parental gate is open for another caller; the request from " + data->From() + " is refused");
        // The refused caller gets its answer within this call, and the callback, counter and
        // listeners of the open gate stay untouched.
        if (data->ConfirmAction) data->ConfirmAction(false);
        return;
    }
    // Makes a wrong answer still shaking from an earlier opening recognise that it is out of date.
    ++_opening;
    _wrongAnswersCount = 0;
    _confirmAction = data->ConfirmAction;
    // A limit below 1 is replaced by the default; a limit of 1 closes the gate at the first wrong
    // code.
    _maxWrongAnswersCount = data->MaxWrongAnswersCount >= 1 ? data->MaxWrongAnswersCount : DefaultMaxWrongAnswersCount;
    Subscribe();
    View()->Show();
}

void ParentalGateAdapter::Complete() {
    if (IsNullView()) return;
    View()->Hide();
    // Sets the listener ids to 0, which is how Initialize and WrongAnswerAsync see that the gate
    // is closed.
    Unsubscribe();
}

ParentalGateScreenView* ParentalGateAdapter::CreateView() {
    return _screenViewFactory->Create<ParentalGateScreenView>(ui::core::ScreenType::ParentalGate);
}

void ParentalGateAdapter::Subscribe() {
    // Removes listeners still attached before their ids are overwritten, as they could not be
    // removed afterwards.
    Unsubscribe();
    auto* view = View();
    _closeListener = view->CloseClicked.Add([this] { OnCloseClicked(); });
    _codeListener = view->PinCodeInputted.Add([this](const std::string& code) { OnPinCodeInputted(code); });
}

void ParentalGateAdapter::Unsubscribe() {
    if (!IsNullView()) {
        if (_closeListener != 0) View()->CloseClicked.Remove(_closeListener);
        if (_codeListener != 0) View()->PinCodeInputted.Remove(_codeListener);
    }
    _closeListener = _codeListener = 0;
}

void ParentalGateAdapter::Report(bool passed) {
    // The callback may open the gate again; it gets the callback of that opening.
    auto action = _confirmAction;
    // While this is set, Initialize does not turn away a request made from inside the callback as
    // coming from another caller.
    _reporting = true;
    try {
        if (action) action(passed);
    } catch (...) {
        // Reset on failure too; a flag left set would switch off the refusal of second callers for
        // good.
        _reporting = false;
        throw;
    }
    _reporting = false;
}

void ParentalGateAdapter::OnCloseClicked() {
    // Closed first, so a callback that opens the gate again starts from a closed one.
    Complete();
    Report(false);
}

void ParentalGateAdapter::OnPinCodeInputted(const std::string& code) {
    int year = 0;
    auto [end, error] = std::from_chars(code.data(), code.data() + code.size(), year);
    // The whole text has to be a number: from_chars stops at the first other character, so "19a5"
    // would give 19 with end short of the last character and be refused.
    bool isYear = error == std::errc() && end == code.data() + code.size();
    if (!isYear || year < _minPinCodeYear || year > _maxPinCodeYear) {
        // Started without waiting for it, so this listener returns while the cells are still
        // shaking.
        foundation::FrameTaskExtensions::Run(WrongAnswerAsync());
        return;
    }
    Report(true);
    Complete();
}

engine::Task<> ParentalGateAdapter::WrongAnswerAsync() {
    // Remembered before the wait, because _opening may have moved on when the coroutine resumes.
    int opening = _opening;
    if (_vibration) _vibration->VibrateError();
    if (auto* view = View()) co_await view->PlayWrongPinCodeAnimationAsync();
    // The gate was closed or opened anew while it shook: that opening counts on its own.
    if (opening != _opening || _closeListener == 0) co_return;
    // Counted after the shake. With a limit of 3, the first two wrong codes leave the gate open
    // and the third closes it and reports false.
    if (++_wrongAnswersCount >= _maxWrongAnswersCount) {
        Complete();
        Report(false);
    }
}

}  // namespace screens::parental_gate
