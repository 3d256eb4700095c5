/*
 * Lets the games listen through the app's recognizer by forwarding to the static functions of
 * SpeechRecognition. The service has no state of its own, so all its instances share one
 * recognizer and its events: stopping or disposing it through one affects the others.
 * QuestionSpeechRecognition gives the factory that puts such a service behind a game controller
 * for each question.
 */
#include "app/app_speech_recognition.hpp"

#include "integrations/speech/speech_recognition.hpp"

namespace app {
namespace {

using integrations::SpeechRecognition;

// Translates between two enums that are separate types, case by case, so their numeric values need
// not agree.
games::PermissionStatus ToGames(integrations::PermissionStatus status) {
    switch (status) {
        case integrations::PermissionStatus::Denied:
            return games::PermissionStatus::Denied;
        case integrations::PermissionStatus::Restricted:
            return games::PermissionStatus::Restricted;
        case integrations::PermissionStatus::Authorized:
            return games::PermissionStatus::Authorized;
        // Breaks to the return below the switch, which also answers for a value outside the named
        // ones.
        case integrations::PermissionStatus::NotDetermined:
            break;
    }
    return games::PermissionStatus::NotDetermined;
}

}  // namespace

games::PermissionStatus AppSpeechRecognitionService::SpeechRecognitionPermission() const {
    return ToGames(SpeechRecognition::SpeechRecognitionPermissionStatus());
}

games::PermissionStatus AppSpeechRecognitionService::MicrophonePermission() const {
    return ToGames(SpeechRecognition::MicrophonePermissionStatus());
}

void AppSpeechRecognitionService::Initialize() { SpeechRecognition::Initialize(); }
void AppSpeechRecognitionService::SetPartialResults(bool on) { SpeechRecognition::SetShouldReportPartialResults(on); }
void AppSpeechRecognitionService::SetRecordingBufferSize(int samples) {
    SpeechRecognition::SetRecordingBufferSize(samples);
}
void AppSpeechRecognitionService::Start() { SpeechRecognition::Start(); }
void AppSpeechRecognitionService::Stop() { SpeechRecognition::Stop(); }
void AppSpeechRecognitionService::Dispose() { SpeechRecognition::Dispose(); }

engine::Event<>& AppSpeechRecognitionService::Started() { return SpeechRecognition::OnStart(); }
engine::Event<std::string>& AppSpeechRecognitionService::ErrorReceived() { return SpeechRecognition::OnError(); }
engine::Event<std::string>& AppSpeechRecognitionService::ResultReceived() { return SpeechRecognition::OnResult(); }
engine::Event<>& AppSpeechRecognitionService::Stopped() { return SpeechRecognition::OnStop(); }

std::function<std::shared_ptr<games::ISpeechRecognitionController>()> QuestionSpeechRecognition(
    engine::Ref<services::web::IConnectionChecker> connection,
    std::shared_ptr<services::localization::ILocalizationSystem> localization) {
    // Owns its connection and localization, so it can be called long after this function has
    // returned.
    return [connection = std::move(connection),
            localization = std::move(localization)]() -> std::shared_ptr<games::ISpeechRecognitionController> {
        // The language is asked at each call, so a change of language takes effect with the next
        // question. A null localization counts as English.
        if (localization && localization->GetLanguage() != services::localization::Language::English)
            return std::make_shared<games::NullSpeechRecognitionController>();
        return games::MakeGameSpeechRecognitionController(std::make_shared<AppSpeechRecognitionService>(), connection);
    };
}

}  // namespace app
