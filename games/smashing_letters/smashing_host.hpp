#pragma once
// What the smashing letters game gives its smashing part and its crane: sounds and voices,
// vibration, the hints, the gameplay input, the language of the letters, the tutorials' overlay
// and the camera.

#include "engine/core/object.hpp"
#include "engine/data/enum_key.hpp"
#include "services/audio/audio_stream.hpp"
#include "services/localization/language.hpp"

namespace engine {
class SceneCamera;
}

namespace games {
class GameHints;
class IGamePlayInput;
namespace effects {
class TutorialFader;
}
}  // namespace games

namespace games::smashing_letters {

class SmashingHost : public virtual engine::Object {
public:
    // A sound of the effects group (looping when `loop`), and a voice line in the game's language;
    // empty without audio.
    virtual engine::Ref<services::audio::IAudioStream> Effect(engine::EnumKey key, bool loop = false) = 0;
    virtual engine::Ref<services::audio::IAudioStream> Voice(engine::EnumKey key) = 0;
    virtual void VibrateInteraction() = 0;
    virtual void VibrateMistake() = 0;
    virtual GameHints& SmashingHints() = 0;
    virtual IGamePlayInput& Input() = 0;
    virtual services::localization::Language LettersLanguage() const = 0;
    // Throws std::logic_error when the scene has no overlay or camera.
    virtual effects::TutorialFader& Fader() = 0;
    virtual engine::SceneCamera& Camera() = 0;
};

}  // namespace games::smashing_letters
