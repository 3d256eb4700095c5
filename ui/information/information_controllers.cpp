/*
 * Presents an information record as a popup with answers, a self-closing note or a platform
 * dialog. The mediator checks the record, sends its event, closes whichever of the two custom
 * popups is open and then passes the record on by view type. Each presentation keeps the record,
 * because the view id and the answer callbacks are read from it later. Answers end in RunAnswer,
 * which finds the record's button and runs its action.
 */
#include "ui/information/information_controllers.hpp"

#include "engine/scene/scene_object.hpp"
#include "integrations/analytics/statistic.hpp"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace ui::information {

namespace {

// The cast gives null both for a missing record and for data of another type, so one check covers
// both. The controller's name goes into the message to tell which one refused.
std::shared_ptr<const InformationScreenData> RecordOf(const core::ScreenDataPtr& screenData, const char* controller) {
    auto data = std::dynamic_pointer_cast<const InformationScreenData>(screenData);
    if (!data)
        throw std::invalid_argument(std::string(controller) + " can not be initialized without InformationScreenData");
    return data;
}

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
    return std::ranges::equal(a, b, [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

// The two answer enumerations meet by member name, never by number.
template <class To, class From>
std::optional<To> ConvertByName(From value) {
    // For example, Yes becomes the text "Yes" and is compared with the names of the target's four
    // members, whatever their numbers are. A value whose name matches none of them gives nullopt.
    std::string name = engine::EnumName(value);
    for (auto candidate : {To::None, To::Yes, To::No, To::Skip})
        if (SameNameIgnoringCase(engine::EnumName(candidate), name)) return candidate;
    return std::nullopt;
}

// An answer without a button, or a button without an action, is passed over silently.
void RunAnswer(const InformationScreenData& data, AnswerType answer) {
    if (auto* button = data.FindButton(answer); button != nullptr && button->Action) button->Action();
}

}  // namespace

void ActionInformationScreenController::Initialize(const core::ScreenDataPtr& screenData) {
    // Checked before anything changes, so a wrong record throws while the current popup is still
    // intact.
    auto data = RecordOf(screenData, "ActionInformationScreenController");
    DestroyView();
    _isCompleted = false;
    // Has to be set before the view is asked for, since CreateView takes the view id from it.
    _screenData = std::move(data);
    auto* view = View();
    if (_screenData->HeaderTextKey().empty())
        view->SetOneLineMassageKey(_screenData->MessageTextKey(), _screenData->MessageFormatters());
    else
        view->SetTwoLineMassageKey(_screenData->HeaderTextKey(), _screenData->MessageTextKey(),
                                   _screenData->MessageFormatters());
    std::map<AnswerType, std::string> buttons;
    // emplace keeps the first entry for an answer type, so a second action with the same type
    // doesn't replace the button's text.
    if (const auto& actions = _screenData->ButtonActions())
        for (const auto& action : *actions) buttons.emplace(action.AnswerType, action.TextKey);
    view->SetButtons(buttons);
    Subscribe();
    view->Show();
}

// The flag is set before the view is hidden, so a call that comes back in during hiding returns at
// once. When no view exists there is nothing to unsubscribe or hide.
void ActionInformationScreenController::Complete() {
    if (_isCompleted) return;
    _isCompleted = true;
    if (IsNullView()) return;
    Unsubscribe();
    View()->Hide();
}

void ActionInformationScreenController::OnAnswerClicked(AnswerType answerType) {
    auto data = _screenData;  // the callback may open the next popup, which replaces the record
    // Closing comes before the action: the other way round, a popup opened by the action through
    // this controller would be closed straight away.
    Complete();
    if (data) RunAnswer(*data, answerType);
}

ActionInformationScreenView* ActionInformationScreenController::CreateView() {
    return _viewFactory->Create<ActionInformationScreenView>(_screenData ? _screenData->ViewId() : std::string());
}

// Old listeners are removed first, so subscribing twice can't make one click count twice. An id of
// 0 stands for no listener.
void ActionInformationScreenController::Subscribe() {
    Unsubscribe();
    auto* view = View();
    _answerListener = view->AnswerClicked.Add([this](AnswerType answer) { OnAnswerClicked(answer); });
    _closeListener = view->CloseClicked.Add([this] { Complete(); });
}

void ActionInformationScreenController::Unsubscribe() {
    if (!IsNullView()) {
        if (_answerListener != 0) View()->AnswerClicked.Remove(_answerListener);
        if (_closeListener != 0) View()->CloseClicked.Remove(_closeListener);
    }
    _answerListener = _closeListener = 0;
}

// Unlike the action popup, this one doesn't destroy its view first. The record is still set before
// View(), as CreateView reads the view id from it.
void AutoInformationScreenController::Initialize(const core::ScreenDataPtr& screenData) {
    _screenData = RecordOf(screenData, "AutoInformationScreenController");
    auto* view = View();
    view->Initialize(_screenData->TimeOnScreen());
    view->SetTextKey(_screenData->MessageTextKey(), _screenData->MessageFormatters());
    view->SetMassageType(_screenData->MessageType());
    Subscribe();
    view->Show();
}

// There is no completed flag here; a repeated call finds its listener id at 0 and merely hides the
// view again.
void AutoInformationScreenController::Complete() {
    if (IsNullView()) return;
    Unsubscribe();
    View()->Hide();
}

AutoInformationScreenView* AutoInformationScreenController::CreateView() {
    return _viewFactory->Create<AutoInformationScreenView>(_screenData ? _screenData->ViewId() : std::string());
}

void AutoInformationScreenController::Subscribe() {
    Unsubscribe();
    // The note has no button listeners: the view's Shown event alone closes it from within, and
    // the mediator can close it sooner.
    _shownListener = View()->Shown.Add([this] { Complete(); });
}

void AutoInformationScreenController::Unsubscribe() {
    if (_shownListener != 0 && !IsNullView()) View()->Shown.Remove(_shownListener);
    _shownListener = 0;
}

void NativeInformationScreenController::Initialize(const core::ScreenDataPtr& screenData) {
    _screenData = RecordOf(screenData, "NativeInformationScreenController");
    // The dialog gets finished text, not keys, so translation happens here. An empty key gives an
    // empty text without a lookup, and the formatters are applied only after the message is
    // translated.
    auto& texts = *_localizationSystem;
    std::string title = _screenData->HeaderTextKey().empty() ? "" : texts.GetText(_screenData->HeaderTextKey());
    std::string message = _screenData->MessageTextKey().empty() ? "" : texts.GetText(_screenData->MessageTextKey());
    if (const auto& formatters = _screenData->MessageFormatters())
        message = foundation::StringExtensions::FormatOrOriginal(message, *formatters);
    integrations::NativePopupData::Buttons buttons;
    integrations::NativePopupData::Styles styles;
    if (const auto& actions = _screenData->ButtonActions())
        for (const auto& action : *actions)
            if (auto answer = ConvertByName<integrations::AnswerType>(action.AnswerType)) {
                buttons.emplace_back(*answer, action.TextKey.empty() ? "" : texts.GetText(action.TextKey));
                styles.emplace_back(*answer, action.Style);
            }
    // The callback carries its own record, because a later Initialize may replace the member while
    // this dialog is open. If A is on screen and B is initialized, an answer to A puts A back
    // first and so runs A's action, not B's. The controller must outlive the dialog, as the
    // callback uses this.
    auto data = _screenData;
    integrations::NativePopup::Show(integrations::NativePopupData(title, message, buttons, styles),
                                    [this, data](integrations::AnswerType answer) {
                                        _screenData = data;
                                        OnCompleted(answer);
                                    });
}

// An answer with no matching name counts as None, which still runs an action if the record has a
// button for None.
void NativeInformationScreenController::OnCompleted(integrations::AnswerType nativeAnswerType) {
    auto answer = ConvertByName<AnswerType>(nativeAnswerType).value_or(AnswerType::None);
    if (_screenData) RunAnswer(*_screenData, answer);
}

InformationScreenControllerMediator::InformationScreenControllerMediator(
    std::shared_ptr<NativeInformationScreenController> native,
    engine::Ref<AutoInformationScreenController> autoController,
    engine::Ref<ActionInformationScreenController> actionController,
    engine::Ref<services::web::IConnectionChecker> connectionChecker)
    : _nativeInformationScreenController(std::move(native)),
      _autoInformationScreenController(std::move(autoController)),
      _actionInformationScreenController(std::move(actionController)),
      _connectionChecker(std::move(connectionChecker)) {}

void InformationScreenControllerMediator::Initialize(const core::ScreenDataPtr& screenData) {
    auto data = RecordOf(screenData, "InformationScreenControllerMediator");
    _isCompleted = false;
    if (const auto& event = data->ShowEventKey()) {
        integrations::EventData parameters = {
            {std::string(InternetReachableParameter), _connectionChecker->IsConnectionReachable()}};
        if (!data->IsNullFrom()) parameters[std::string(FromParameter)] = data->From();
        integrations::Statistic::Send(*event, parameters);
    }
    // Both are closed whatever the new type is, since the older popup may be of the other kind.
    // This must come before the switch, or it would close the popup just opened.
    _autoInformationScreenController->Complete();
    _actionInformationScreenController->Complete();
    switch (data->ViewType()) {
        case ViewType::CustomAction:
            _actionInformationScreenController->Initialize(data);
            break;
        case ViewType::CustomAuto:
            _autoInformationScreenController->Initialize(data);
            break;
        case ViewType::NativeAction:
            _nativeInformationScreenController->Initialize(data);
            break;
        default:
            break;  // None shows nothing
    }
}

// Each Initialize clears the flag, so one opening is completed once.
void InformationScreenControllerMediator::Complete() {
    if (_isCompleted) return;
    _isCompleted = true;
    _autoInformationScreenController->Complete();
    _actionInformationScreenController->Complete();
}

// The guard keeps the two controllers from being disposed twice. The native controller has nothing
// to dispose.
void InformationScreenControllerMediator::Dispose() {
    if (IsDisposed()) return;
    ScreenController::Dispose();
    _autoInformationScreenController->Dispose();
    _actionInformationScreenController->Dispose();
}

}  // namespace ui::information
