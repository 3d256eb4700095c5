#pragma once
// The app's speech recognizer as the games listen through it: the recognizer's permissions, its
// settings, start and stop, and its four events on the main thread. Without a microphone no
// recognizer is registered: both permissions stay undetermined, so a game finds speech
// unavailable. Text the driver's `say` gives is heard as if spoken while a turn runs.

#include "games/framework/speech/speech_recognition.hpp"
#include "services/localization/localization_system.hpp"
#include "services/web/connection_checker.hpp"

#include <functional>
#include <memory>

namespace app {

class AppSpeechRecognitionService final : public games::ISpeechRecognitionService {
public:
    games::PermissionStatus SpeechRecognitionPermission() const override;
    games::PermissionStatus MicrophonePermission() const override;
    void Initialize() override;
    void SetPartialResults(bool on) override;
    void SetRecordingBufferSize(int samples) override;
    void Start() override;
    void Stop() override;
    void Dispose() override;
    engine::Event<>& Started() override;
    engine::Event<std::string>& ErrorReceived() override;
    engine::Event<std::string>& ResultReceived() override;
    engine::Event<>& Stopped() override;
};

// The recognizer each speech question of the question flows listens through, made when the question
// is: the app's, in English, the one language this computer's recognizer hears; in any other
// language one that never listens, so that the questions go on as where speech is unavailable.
std::function<std::shared_ptr<games::ISpeechRecognitionController>()> QuestionSpeechRecognition(
    engine::Ref<services::web::IConnectionChecker> connection,
    std::shared_ptr<services::localization::ILocalizationSystem> localization);

}  // namespace app
