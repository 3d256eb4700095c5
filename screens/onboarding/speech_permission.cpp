#include "integrations/analytics/statistic.hpp"
#include "integrations/speech/speech_recognition.hpp"
#include "screens/onboarding/permission_requests.hpp"

namespace screens::onboarding {
namespace {

void SendPermissionEvent(const std::string& type, integrations::PermissionStatus status) {
    integrations::Statistic::Send("settings_changed", {{"type", type}, {"state", engine::EnumName(status)}});
}

}  // namespace

void RequestSpeechPermissions(engine::CancellationToken token, std::function<void()> then) {
    integrations::SpeechRecognition::RequestMicrophonePermission(
        [token, then = std::move(then)](integrations::PermissionStatus microphone) mutable {
            if (token.IsCancelled()) return;
            SendPermissionEvent("microphone", microphone);
            integrations::SpeechRecognition::RequestSpeechRecognitionPermission(
                [token, then = std::move(then)](integrations::PermissionStatus speech) {
                    if (token.IsCancelled()) return;
                    SendPermissionEvent("speech_microphone", speech);
                    then();
                });
        });
}

}  // namespace screens::onboarding
