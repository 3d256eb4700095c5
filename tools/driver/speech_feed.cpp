/*
 * Passes text unchanged to the speech recognition, without needing a Session.
 */
#include "integrations/speech/speech_recognition.hpp"
#include "tools/driver/session.hpp"

namespace driver {

void FeedSpeech(const std::string& text) { integrations::SpeechRecognition::FeedText(text); }

}  // namespace driver
