#pragma once
// What the colour pop game gives its level part, scenes and hints: its sounds and voices,
// vibration, hints, input, language, the tutorial's overlay, the camera and the audio controller
// that the scenes' animations play their sounds on.

#include "engine/core/object.hpp"
#include "engine/data/enum_key.hpp"
#include "services/audio/audio_stream.hpp"
#include "services/localization/language.hpp"

#include <memory>

namespace engine {
class SceneCamera;
}  // namespace engine

namespace services::audio {
class IAudioController;
}

namespace games {
class GameHints;
class IGamePlayInput;
namespace effects {
class TutorialFader;
}
}  // namespace games

namespace games::color_pop {

class ColorPopHost : public virtual engine::Object {
public:
    // A sound of the effects group, and a voice line in the game's language; empty without audio.
    virtual engine::Ref<services::audio::IAudioStream> Effect(engine::EnumKey key) = 0;
    virtual engine::Ref<services::audio::IAudioStream> Voice(engine::EnumKey key) = 0;
    virtual void VibrateInteraction() = 0;
    virtual void VibrateMistake() = 0;
    virtual GameHints& PopHints() = 0;
    virtual IGamePlayInput& Input() = 0;
    // The language of the letters and words.
    virtual services::localization::Language LettersLanguage() const = 0;
    // Throws std::logic_error when the scene has no overlay.
    virtual effects::TutorialFader& Fader() = 0;
    virtual engine::SceneCamera& Camera() = 0;
    // The scene's audio controller, which the game does not own; empty without one.
    virtual std::shared_ptr<services::audio::IAudioController> SceneAudio() = 0;
};

}  // namespace games::color_pop
