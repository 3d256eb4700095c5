/*
 * Lets at most one distinct answer be chosen and opens the continue button only while something is
 * chosen. A tap first updates the view's buttons and selection map, then is reported; the
 * controller rebuilds its answer list from the buttons and either completes at once or updates the
 * continue button. On completion the answers may be stored under a key.
 */
#include "screens/questions/single_select_question.hpp"

#include "core/conditions/questions_register.hpp"
#include "menu/entry/menu_music.hpp"
#include "screens/questions/answer_selectors.hpp"
#include "ui/buttons/ui_button.hpp"

namespace screens::questions {

void SingleSelectQuestionView::SetContinueInteractable(bool interactable) {
    auto* button = ContinueButton();
    if (!button) return;
    button->SetInteractable(interactable);
    // Continue may be a plain button, so the selected look is cleared only on the type that has
    // one.
    if (auto* uiButton = dynamic_cast<ui::buttons::UIButton*>(button)) uiButton->SetSelected(false);
}

void SingleSelectQuestionView::Show() {
    QuestionView::Show();
    // Each showing starts with every selector recorded as unselected.
    _selectedStates.clear();
    for (auto& selector : Answers())
        if (selector) _selectedStates[selector.get()] = false;
}

bool SingleSelectQuestionView::IsSelected(const AnswerSelector& selector) const {
    auto found = _selectedStates.find(&selector);
    return found != _selectedStates.end() && found->second;
}

void SingleSelectQuestionView::AnswerClicked(AnswerSelector& selector) {
    bool wasSelected = IsSelected(selector);
    for (auto& other : Answers()) {
        // Selectors carrying the same answer as the tapped one keep their state, since they stand
        // for the same choice.
        if (!other || other.get() == &selector || other->Answer() == selector.Answer()) continue;
        if (auto* button = dynamic_cast<ButtonAnswerSelector*>(other.get()))
            if (auto* live = button->Button.TryGet()) live->SetSelected(false);
        _selectedStates[other.get()] = false;
    }
    // Tapping a selected answer again deselects it.
    if (auto* button = dynamic_cast<ButtonAnswerSelector*>(&selector))
        if (auto* live = button->Button.TryGet()) live->SetSelected(!wasSelected);
    _selectedStates[&selector] = !wasSelected;
    // Reported last, because OnAnswerSelected reads the selection from the buttons.
    QuestionView::AnswerClicked(selector);
}

SingleSelectQuestionController::SingleSelectQuestionController(
    SingleSelectQuestionView* view, std::shared_ptr<core::formatting::IFormatParametersProvider> format,
    menu::entry::MenuBackgroundMusicPlayer* music, bool disableMusic, std::string saveKey)
    : QuestionController(view, std::move(format)),
      _music(music),
      _disableMusic(disableMusic),
      _saveKey(std::move(saveKey)) {
    // Checked here so that Initialize can stop the music without a null test.
    if (_disableMusic && !_music) throw std::invalid_argument("music");
}

void SingleSelectQuestionController::Initialize(const std::shared_ptr<QuestionSettings>& settings) {
    QuestionController::Initialize(settings);
    View()->SetContinueInteractable(false);
    if (_disableMusic) _music->Stop();
}

void SingleSelectQuestionController::OnAnswerSelected(AnswerSelector&) {
    auto& answers = MutableAnswers();
    answers.clear();
    for (auto& selector : View()->Answers()) {
        auto* button = dynamic_cast<ButtonAnswerSelector*>(selector.get());
        auto* live = button ? button->Button.TryGet() : nullptr;
        if (live && live->IsSelected()) answers.push_back(button->Answer());
    }
    if (Settings().CompleteOnAnswerSelected)
        RequestComplete();
    else
        View()->SetContinueInteractable(!answers.empty());
}

void SingleSelectQuestionController::RequestComplete() {
    // Stored before completion is requested, so whatever completion triggers can already read the
    // answers; an empty key skips storing.
    if (!_saveKey.empty()) core::conditions::QuestionsRegister::SetAnswers(_saveKey, Answers());
    QuestionController::RequestComplete();
}

}  // namespace screens::questions
