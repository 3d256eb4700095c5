/*
 * Feeds typed text to a speech controller while a start/stop flag is on. The buttons set and clear
 * the flag, and each change of the field's text is passed on as a recognized result. The parts
 * must be set before OnStarted, which attaches the listeners, and a controller must be handed over
 * before text is typed with the flag on.
 */
#include "games/framework/speech/speech_recognition_imitator.hpp"

#include <stdexcept>

namespace games {

void SpeechRecognitionImitator::Fields(engine::FieldTable<SpeechRecognitionImitator>& t) {
    t.Add("inputField", &SpeechRecognitionImitator::_inputField);
    t.Add("startSpeechRecognition", &SpeechRecognitionImitator::_startSpeechRecognition);
    t.Add("stopSpeechRecognition", &SpeechRecognitionImitator::_stopSpeechRecognition);
}

void SpeechRecognitionImitator::SetParts(engine::InputField& inputField, engine::Button& startSpeechRecognition,
                                         engine::Button& stopSpeechRecognition) {
    _inputField = &inputField;
    _startSpeechRecognition = &startSpeechRecognition;
    _stopSpeechRecognition = &stopSpeechRecognition;
}

void SpeechRecognitionImitator::Initialize(std::shared_ptr<ISpeechRecognitionController> speechRecognitionController) {
    _speechRecognitionController = std::move(speechRecognitionController);
}

void SpeechRecognitionImitator::OnStarted() {
    // Parts that are absent are skipped, here and when unsubscribing.
    if (auto* start = _startSpeechRecognition.TryGet()) start->Clicked.Add(this, [this] { _isStarted = true; });
    if (auto* stop = _stopSpeechRecognition.TryGet()) stop->Clicked.Add(this, [this] { _isStarted = false; });
    if (auto* field = _inputField.TryGet()) field->ValueChanged.Add(this, &SpeechRecognitionImitator::TextChanged);
}

void SpeechRecognitionImitator::OnDestroyed() { Unsubscribe(); }

void SpeechRecognitionImitator::Unsubscribe() {
    if (auto* start = _startSpeechRecognition.TryGet()) start->Clicked.RemoveAll(this);
    if (auto* stop = _stopSpeechRecognition.TryGet()) stop->Clicked.RemoveAll(this);
    if (auto* field = _inputField.TryGet()) field->ValueChanged.RemoveAll(this);
}

void SpeechRecognitionImitator::TextChanged(const std::string& text) {
    // Text changed before the start button or after the stop button is dropped, even with no
    // controller set.
    if (!_isStarted) return;
    // OnResult is not part of the controller interface, so the concrete type is needed. A null
    // pointer and the null controller both fail this cast and lead to the throw.
    auto* controller = dynamic_cast<GameSpeechRecognitionController*>(_speechRecognitionController.get());
    if (!controller) throw std::out_of_range("The speech controller has no result handler OnResult");
    controller->OnResult(text);
}

}  // namespace games
