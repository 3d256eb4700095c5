/*
 * Runs the questions about the child's age and name, a page whose texts depend on the saved age,
 * and a loading page that reopens the current window when it ends. The age and name controllers
 * write a non-empty answer to their model before passing it to the base handler. The age-specific
 * controller reads the age back from the same kind of model, so an age should be saved before that
 * page is initialized. The views hold scene references and change only what is set in them.
 */
#include "screens/questions/profile_questions.hpp"

#include "engine/data/type_registry.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/input_field.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "screens/questions/answer_selectors.hpp"
#include "screens/questions/question_view_modules.hpp"
#include "ui/core/ui_context.hpp"
#include "ui/tools/localized_text.hpp"

#include <fmt/format.h>

#include <charconv>

namespace screens::questions {

AgeQuestionController::AgeQuestionController(QuestionView* view,
                                             std::shared_ptr<core::formatting::IFormatParametersProvider> format,
                                             std::shared_ptr<onboarding::AgePageModel> model)
    : QuestionController(view, std::move(format)), _model(std::move(model)) {
    if (!_model) throw std::invalid_argument("model");
}

void AgeQuestionController::OnAnswerSelected(AnswerSelector& selector) {
    auto answer = selector.Answer();
    // An empty answer saves no age but still reaches the base handler, so the question can proceed
    // without one.
    if (!answer.empty()) {
        int32_t age = 0;
        auto [end, error] = std::from_chars(answer.data(), answer.data() + answer.size(), age);
        // The whole text must be a number that fits in 32 bits: "5" gives 5, while "5+" stops
        // before the end, " 5" does not parse and "99999999999" is out of range. The throw comes
        // before both the save and the base handler. The sign is not checked, so "-1" passes.
        if (error != std::errc() || end != answer.data() + answer.size())
            throw std::invalid_argument("The age answer '" + answer + "' is not a whole number");
        _model->SaveAge(age);
    }
    QuestionController::OnAnswerSelected(selector);
}

void NameQuestionView::Fields(engine::FieldTable<NameQuestionView>& t) {
    // Brings in the base view's fields; the quoted keys are separate from the member names, so
    // renaming a member does not change its key.
    t.Inherit<QuestionView>();
    t.Add("inputField", &NameQuestionView::_inputField);
    t.Add("answerButton", &NameQuestionView::_answerButton);
}

void NameQuestionView::OnNameChanged(const std::string& text) {
    // Toggles the button's whole object, not just its interactivity. A single space counts as
    // text. This runs only on a value change, so the state before the first edit comes from
    // elsewhere.
    if (auto* button = _answerButton.TryGet()) button->Owner().SetActive(!text.empty());
}

void NameQuestionView::SubscribeEvents() {
    QuestionView::SubscribeEvents();
    // A listener id of 0 means not subscribed, so a repeated call does not add a second listener.
    // The lambda captures this, which is why UnsubscribeEvents must remove it while the view still
    // exists.
    if (auto* input = _inputField.TryGet(); input && !_inputListener)
        _inputListener = input->ValueChanged.Add([this](const std::string& text) { OnNameChanged(text); });
}

void NameQuestionView::UnsubscribeEvents() {
    QuestionView::UnsubscribeEvents();
    if (auto* input = _inputField.TryGet(); input && _inputListener) input->ValueChanged.Remove(_inputListener);
    // Reset even when the input field is already gone, so a later SubscribeEvents can attach
    // again.
    _inputListener = 0;
}

NameQuestionController::NameQuestionController(NameQuestionView* view,
                                               std::shared_ptr<core::formatting::IFormatParametersProvider> format,
                                               std::shared_ptr<onboarding::NamePageModel> model)
    : QuestionController(view, std::move(format)), _model(std::move(model)) {
    if (!_model) throw std::invalid_argument("model");
}

void NameQuestionController::OnAnswerSelected(AnswerSelector& selector) {
    auto answer = selector.Answer();
    // An empty name leaves the saved one untouched, yet the answer still goes on to the base
    // handler.
    if (!answer.empty()) _model->SaveName(answer);
    QuestionController::OnAnswerSelected(selector);
}

void AgeSpecificData::Fields(engine::FieldTable<AgeSpecificData>& t) {
    t.Add("Age", &AgeSpecificData::Age);
    t.Add("PlayersNumbersLocalizationKey", &AgeSpecificData::PlayersNumbersLocalizationKey);
    t.Add("LearningWithPelloLocalizationKey", &AgeSpecificData::LearningWithPelloLocalizationKey);
}

void AgeSpecificQuestionView::Fields(engine::FieldTable<AgeSpecificQuestionView>& t) {
    t.Inherit<QuestionView>();
    t.Add("playersNumberText", &AgeSpecificQuestionView::_playersNumberText);
    t.Add("learningWithPelloText", &AgeSpecificQuestionView::_learningWithPelloText);
    t.Add("ageSpecificData", &AgeSpecificQuestionView::_ageSpecificData);
}

// The first entry with exactly this age wins and later duplicates are ignored. With entries for 3
// and 4, age 4 takes the second; age 7 matches none, so both texts keep their current keys and an
// error is logged.
void AgeSpecificQuestionView::SetAge(int age) {
    for (const auto& data : _ageSpecificData) {
        if (data.Age != age) continue;
        if (auto* text = _playersNumberText.TryGet()) text->SetKey(data.PlayersNumbersLocalizationKey);
        if (auto* text = _learningWithPelloText.TryGet()) text->SetKey(data.LearningWithPelloLocalizationKey);
        return;
    }
    foundation::DevLog::LogError(foundation::LogTags::UI(), fmt::format("Age specific data not found for age: {} in {}",
                                                                        age, "AgeSpecificQuestionView"));
}

AgeSpecificQuestionController::AgeSpecificQuestionController(
    AgeSpecificQuestionView* view, std::shared_ptr<core::formatting::IFormatParametersProvider> format,
    std::shared_ptr<onboarding::AgePageModel> model)
    : QuestionController(view, std::move(format)), _model(std::move(model)) {
    if (!_model) throw std::invalid_argument("model");
}

void AgeSpecificQuestionController::Initialize(const std::shared_ptr<QuestionSettings>& settings) {
    int age = _model->GetSavedAge();
    // Rebuilt on each call, so initializing again reports the age saved by then. It is filled
    // before the base Initialize, so the age is already there for anything that reads the
    // completion analytics during that call.
    _completed = Parameters::object();
    _completed["age"] = age;
    QuestionController::Initialize(settings);
    View()->SetAge(age);
}

void LoadingQuestionView::Fields(engine::FieldTable<LoadingQuestionView>& t) {
    t.Inherit<QuestionView>();
    t.Add("loadingModuleView", &LoadingQuestionView::_loadingModuleView);
}

engine::Task<> LoadingQuestionView::ShowLoadingAsync() {
    // The module is required here: there is no null check as there is for the optional texts and
    // buttons of the other views.
    auto& module = _loadingModuleView.Get();
    // Activated before the sequence starts, so the scene may keep the module hidden until then.
    module.Owner().SetActive(true);
    co_await module.PlayCompletionSequenceAsync();
}

LoadingQuestionController::LoadingQuestionController(
    LoadingQuestionView* view, std::shared_ptr<core::formatting::IFormatParametersProvider> format,
    ui::core::IUIContext* uiContext, std::string from)
    : QuestionController(view, std::move(format)), _uiContext(uiContext), _from(std::move(from)) {
    if (!_uiContext) throw std::invalid_argument("uiContext");
}

void LoadingQuestionController::Initialize(const std::shared_ptr<QuestionSettings>& settings) {
    QuestionController::Initialize(settings);
    // Initialize returns while the loading is still playing. The coroutine gets a handle rather
    // than a raw pointer so that it can tell whether the view is still there.
    LoadAsync(engine::Handle<LoadingQuestionView>(View())).Forget();
}

// Ends as cancelled, reopening nothing, when the view goes first.
engine::Task<> LoadingQuestionController::LoadAsync(engine::Handle<LoadingQuestionView> view) {
    co_await view->ShowLoadingAsync();
    // The view can go while the sequence is suspended, so it is checked again before anything else
    // is touched.
    if (!view) co_return;
    // Completion comes first, and the window key is read only afterwards, so the window reopened
    // is the one current at that point. With no current window the question still completes.
    Complete();
    if (auto window = _uiContext->CurrentWindowKey())
        _uiContext->ShowScreen(*window, std::make_shared<ui::core::ScreenData>(_from));
}

// Only the view components are registered; AgeSpecificData is a plain entry in its view's list.
void RegisterProfileQuestionTypes(engine::TypeRegistry& registry) {
    registry.Add<NameQuestionView>("NameQuestionView");
    registry.Add<AgeSpecificQuestionView>("AgeSpecificQuestionView");
    registry.Add<LoadingQuestionView>("LoadingQuestionView");
}

}  // namespace screens::questions
