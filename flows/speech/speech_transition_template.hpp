#pragma once
// The speech practice transition's template, built in code in the look of the app's transitions:
// the video in a frame over the pale sky, the listening bars and their line below it, the tick of a
// finished recording, the replay button beside the video and the close button at the top right.
// Its bridge host carries the split test, the transition's events and the controller.

#include "core/audio/audio_key.hpp"
#include "flows/speech/speech_transition.hpp"
#include "flows/transitions/transition_templates.hpp"
#include "services/audio/audio_stream.hpp"

#include <optional>
#include <vector>

namespace flows::speech {

constexpr const char* SpeechTransitionTemplate = "transitions/speech";

struct SpeechTransitionParts {
    transitions::TransitionArt art;
    // The container the template's hangs under: it gives the localization, the configs, the audio
    // volume, the device's volume and the connection.
    engine::Container* parent = nullptr;
    std::optional<::services::audio::AudioSettings> audioSettings;
    // The reward sound, and Tibo's invitation back to the game in each language.
    engine::Ref<engine::AudioClip> winSound;
    std::vector<core::audio::LocalizedAudioClip> invitation;
    SpeechVideoLoader loadVideo;
};

engine::SceneObject& BuildSpeechTransition(engine::Scene& scene, const SpeechTransitionParts& parts);

}  // namespace flows::speech
