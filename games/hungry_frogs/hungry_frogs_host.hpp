#pragma once
// What the hungry frogs game gives its parts, frogs and cards: its sounds and voices, vibration, its
// hints, input, language and difficulty, the tutorials' overlay and the camera.

#include "engine/core/object.hpp"
#include "engine/data/enum_key.hpp"
#include "games/framework/game_enums.hpp"
#include "services/audio/audio_stream.hpp"
#include "services/localization/language.hpp"

namespace engine {
class SceneCamera;
class TaskScope;
}  // namespace engine

namespace games {
class GameHints;
class IGamePlayInput;
namespace effects {
class TutorialFader;
}
}  // namespace games

namespace games::hungry_frogs {

class HungryFrogsHost : public virtual engine::Object {
public:
    // A sound of the effects group, and a voice line in the game's language; empty without audio.
    virtual engine::Ref<services::audio::IAudioStream> Effect(engine::EnumKey key) = 0;
    virtual engine::Ref<services::audio::IAudioStream> Voice(engine::EnumKey key) = 0;
    // A looping sound of the music group, silent at first.
    virtual engine::Ref<services::audio::IAudioStream> Ambience(engine::EnumKey key) = 0;
    virtual void VibrateInteraction() = 0;
    virtual void VibrateMistake() = 0;
    virtual GameHints& FrogsHints() = 0;
    virtual IGamePlayInput& Input() = 0;
    // The language of the letters and words.
    virtual services::localization::Language LettersLanguage() const = 0;
    virtual DifficultyType CurrentDifficulty() const = 0;
    // Throws std::logic_error when the scene has no overlay.
    virtual effects::TutorialFader& Fader() = 0;
    virtual engine::SceneCamera& Camera() = 0;
    // The game's task scope, which helper objects of the parts join.
    virtual engine::TaskScope& FrogsTasks() = 0;
};

}  // namespace games::hungry_frogs
