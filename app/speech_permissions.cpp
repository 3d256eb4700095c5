// Apart from the other condition sources: the speech recognition's permission enumeration shares
// its name with the push permission's.

#include "app/app_conditions.hpp"
#include "integrations/speech/speech_recognition.hpp"

namespace app {
namespace {

core::conditions::SpeechPermissionStatus ToCondition(integrations::PermissionStatus status) {
    return static_cast<core::conditions::SpeechPermissionStatus>(static_cast<int32_t>(status));
}

}  // namespace

core::conditions::SpeechPermissionStatus SpeechPermissions::MicrophonePermissionStatus() const {
    return ToCondition(integrations::SpeechRecognition::MicrophonePermissionStatus());
}

core::conditions::SpeechPermissionStatus SpeechPermissions::SpeechRecognitionPermissionStatus() const {
    return ToCondition(integrations::SpeechRecognition::SpeechRecognitionPermissionStatus());
}

}  // namespace app
