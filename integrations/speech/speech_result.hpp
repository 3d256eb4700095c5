#pragma once
// The outcome of one listening turn: the recognised text, or why nothing was recognised.

#include <string>
#include <utility>

namespace integrations {

struct SpeechResult {
    std::string RecognizedSpeech;
    bool IsSuccess = false;
    std::string ErrorMessage;

    static SpeechResult Success(std::string recognizedSpeech) { return {std::move(recognizedSpeech), true, {}}; }
    static SpeechResult Error(std::string errorMessage) { return {{}, false, std::move(errorMessage)}; }
};

}  // namespace integrations
