#pragma once
// What the numbers order game gives its board and its reward scene: sounds and voices, vibration,
// its hints, input, the tutorials' overlay and the camera, and its task scope.

#include "engine/core/object.hpp"
#include "engine/data/enum_key.hpp"
#include "services/audio/audio_stream.hpp"

#include <memory>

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

namespace games::numbers_order {

class NumbersOrderHost : public virtual engine::Object {
public:
    // A sound of the effects group, and a voice line in the game's language; empty without audio.
    virtual engine::Ref<services::audio::IAudioStream> Effect(engine::EnumKey key) = 0;
    virtual engine::Ref<services::audio::IAudioStream> Voice(engine::EnumKey key) = 0;
    virtual void VibrateInteraction() = 0;
    virtual void VibrateMistake() = 0;
    virtual GameHints& OrderHints() = 0;
    virtual const std::shared_ptr<IGamePlayInput>& Input() = 0;
    // Throws std::logic_error when the scene has no overlay.
    virtual effects::TutorialFader& Fader() = 0;
    virtual engine::SceneCamera& Camera() = 0;
    // The game's task scope, which the parts' helper objects join.
    virtual engine::TaskScope& OrderTasks() = 0;
};

}  // namespace games::numbers_order
