#pragma once
// What the spell the word game gives its spelling part: sounds and voices, vibration, the hint
// registry, the gameplay input and the written texts of the game's language.

#include "engine/core/object.hpp"
#include "engine/data/enum_key.hpp"
#include "services/audio/audio_stream.hpp"

#include <memory>
#include <string>

namespace engine {
class TaskScope;
}

namespace games {
class GameHints;
class IGamePlayInput;
}  // namespace games

namespace games::spell_the_word {

class SpellingHost : public virtual engine::Object {
public:
    // A sound of the effects group, and a voice line in the game's language; empty without audio.
    virtual engine::Ref<services::audio::IAudioStream> Effect(engine::EnumKey key) = 0;
    virtual engine::Ref<services::audio::IAudioStream> Voice(engine::EnumKey key) = 0;
    virtual void VibrateInteraction() = 0;
    virtual void VibrateMistake() = 0;
    virtual GameHints& SpellingHints() = 0;
    virtual std::shared_ptr<IGamePlayInput> SpellingInput() = 0;
    // The written text of a key in the game's language.
    virtual std::string WordText(const std::string& key) const = 0;
    virtual engine::TaskScope& SpellingTasks() = 0;
};

}  // namespace games::spell_the_word
