/*
 * Runs a question that listens through a speech recognizer while it shows and plays an outro
 * between the press on continue and its completion. The controller starts the recognizer in
 * Initialize, and each result it hears makes the view's equalizer jump. A press reaches the
 * controller as the view's event, and the controller awaits the view's outro before it requests
 * completion. Two fields carry the state between showings: one flag tells whether the recognizer
 * is initialised, one counter outdates a delayed continue button. Complete, Dispose and the
 * destructor share one way of stopping the recognizer.
 */
#include "screens/questions/speech_questions.hpp"

#include "engine/data/field_table.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/ui/button.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "menu/entry/menu_music.hpp"
#include "screens/onboarding/onboarding_view_tools.hpp"
#include "screens/onboarding/tibo_view.hpp"
#include "screens/questions/view_tweens.hpp"
#include "ui/tools/equalizer.hpp"

#include <stdexcept>

namespace screens::questions {

// ---- The outro ----

void SpeechOutro::Fields(engine::FieldTable<SpeechOutro>& t) {
    t.Add("tiboView", &SpeechOutro::_tiboView);
    t.Add("textView", &SpeechOutro::_textView);
}

engine::Task<> SpeechOutro::ShowAsync() {
    Owner().SetActive(true);
    // Not awaited, so the text appears alongside Tibo. Only his state change decides when this
    // task ends; without a Tibo it ends at once.
    if (auto* text = _textView.TryGet()) text->ShowAsync(0.1f).Forget();
    if (auto* tibo = _tiboView.TryGet()) co_await tibo->SetTiboStateAsync(onboarding::TiboState::CompleteAnalysing);
}

// ---- The view ----

void SpeechWithEqualizerAndOutroQuestionView::Fields(engine::FieldTable<SpeechWithEqualizerAndOutroQuestionView>& t) {
    t.Inherit<QuestionView>();
    t.Add("outro", &SpeechWithEqualizerAndOutroQuestionView::_outro);
    t.Add("equalizer", &SpeechWithEqualizerAndOutroQuestionView::_equalizer);
}

void SpeechWithEqualizerAndOutroQuestionView::OnStarted() {
    QuestionView::OnStarted();
    if (auto* equalizer = _equalizer.TryGet()) equalizer->SetAnimationActive(true);
}

void SpeechWithEqualizerAndOutroQuestionView::AnimateEqualizer() {
    if (auto* equalizer = _equalizer.TryGet()) equalizer->InputValueChanged();
}

void SpeechWithEqualizerAndOutroQuestionView::ShowContinueButton() {
    if (auto* button = continueButton.TryGet()) PopIn(button->Owner(), ContinueGrowSeconds);
}

// Without an outro this finishes at once, and continue then leads straight to completion.
engine::Task<> SpeechWithEqualizerAndOutroQuestionView::ShowOutroAsync() {
    if (auto* outro = _outro.TryGet()) co_await outro->ShowAsync();
}

// ---- The controller ----

SpeechEqualizerWithOutroController::SpeechEqualizerWithOutroController(
    SpeechWithEqualizerAndOutroQuestionView* view, std::shared_ptr<core::formatting::IFormatParametersProvider> format,
    std::shared_ptr<games::ISpeechRecognitionController> speechRecognition,
    menu::entry::MenuBackgroundMusicPlayer* music)
    : QuestionController(view, std::move(format)),
      _speechRecognitionController(std::move(speechRecognition)),
      _menuBackgroundMusicPlayer(music) {
    // Checks the member, since the parameter has been moved from. The other methods use the
    // recognizer without a null check and rely on this.
    if (!_speechRecognitionController) throw std::invalid_argument("speechRecognitionController");
}

SpeechEqualizerWithOutroController::~SpeechEqualizerWithOutroController() { StopListening(); }

void SpeechEqualizerWithOutroController::Initialize(const std::shared_ptr<QuestionSettings>& settings) {
    QuestionController::Initialize(settings);
    // Shown again (started over, or come back to), the question keeps the one recognizer it
    // listens through: initialised twice, the recognizer would hand each text on twice.
    if (!_listening) {
        _speechRecognitionController->Initialize();
        _listening = true;
    }
    // Runs at every showing, unlike the initialisation above.
    _speechRecognitionController->StartListening();
    ShowContinueLaterAsync(++_showing).Forget();
}

// The number passed in is the showing that began the wait. If the question is shown again after
// two seconds, the counter goes from 1 to 2; the first wait ends a second later, finds 1 against 2
// and leaves, and the button comes three seconds after the second showing.
engine::Task<> SpeechEqualizerWithOutroController::ShowContinueLaterAsync(int showing) {
    co_await engine::Delay(ContinueDelaySeconds);
    if (showing != _showing) co_return;
    if (auto* view = View()) view->ShowContinueButton();
}

void SpeechEqualizerWithOutroController::SubscribeEvents() {
    QuestionController::SubscribeEvents();
    auto* view = View();
    if (!view) return;
    // An id of zero means not subscribed. Without this check a repeated call would add a second
    // listener, and one press would play the outro twice.
    if (!_continueListener)
        _continueListener = view->ContinueButtonPressed.Add(this, [this] { PlayOutroAsync().Forget(); });
    if (!_speechListener)
        _speechListener = _speechRecognitionController->SpeechResultReceived().Add(this, [this](const std::string&) {
            if (auto* shown = View()) shown->AnimateEqualizer();
        });
}

void SpeechEqualizerWithOutroController::UnSubscribeEvents() {
    QuestionController::UnSubscribeEvents();
    if (auto* view = View(); view && _continueListener) view->ContinueButtonPressed.Remove(_continueListener);
    if (_speechListener) _speechRecognitionController->SpeechResultReceived().Remove(_speechListener);
    // Back to zero, so that SubscribeEvents can add both listeners again.
    _continueListener = _speechListener = 0;
}

void SpeechEqualizerWithOutroController::OnAnswerSelected(AnswerSelector& selector) {
    MutableAnswers().push_back(selector.Answer());
}

engine::Task<> SpeechEqualizerWithOutroController::PlayOutroAsync() {
    try {
        if (auto* view = View()) co_await view->ShowOutroAsync();
    } catch (const engine::TaskCancelledError&) {
        // Must come before the general handler, which would log a cancellation as an error.
        throw;
    } catch (...) {
        // The question waits for skip or back.
        foundation::DevLog::LogException(foundation::LogTags::UI(), std::current_exception());
        co_return;
    }
    RequestComplete();
}

// The flag is cleared first, so a further call does nothing until Initialize sets it again.
void SpeechEqualizerWithOutroController::StopListening() {
    if (!_listening) return;
    _listening = false;
    _speechRecognitionController->StopListening();
    _speechRecognitionController->Dispose();
}

void SpeechEqualizerWithOutroController::Complete() {
    // Outdates a button still waiting, which would otherwise grow in on a completed question.
    ++_showing;
    // The microphone is off once the question is: left by continue, skip or back.
    StopListening();
    QuestionController::Complete();
    // Comes after StopListening, so the recognizer has been told to stop before the music plays.
    // The player may be null.
    if (_menuBackgroundMusicPlayer) _menuBackgroundMusicPlayer->Play();
}

void SpeechEqualizerWithOutroController::Dispose() {
    ++_showing;
    QuestionController::Dispose();
    // Does nothing after Complete. Unlike Complete, this path leaves the music alone.
    StopListening();
}

void RegisterSpeechQuestionTypes(engine::TypeRegistry& registry) {
    registry.Add<SpeechOutro>("SpeechOutro");
    registry.Add<SpeechWithEqualizerAndOutroQuestionView>("SpeechWithEqualizerAndOutroQuestionView");
}

}  // namespace screens::questions
