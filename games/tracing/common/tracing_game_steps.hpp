#pragma once
// What the tracing games' scripts share: a task bound to the game's cancellation, a tween and a
// sound awaited to their end, a kept sound stopped only while it plays, and the voice lines (in the
// game's language) and effects played through the scene's audio controller.

#include "core/audio/audio_controller.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/rect_transform.hpp"
#include "games/framework/game_cancellation.hpp"

namespace games::tracing {

template <class T>
engine::Task<T> Bound(engine::Task<T> task) {
    return GameTaskExtensions::AttachGameCancellation(std::move(task));
}

// A move of a UI rectangle's anchored position.
engine::Ref<engine::Tweener> DoAnchorPos(engine::RectTransform& rect, glm::vec2 position, float duration);
// Ends with the tween, or cancelled when the game is left.
engine::Task<> AwaitTween(engine::Ref<engine::Tween> tween);
// Ends once the stream stopped playing; at once for no stream.
engine::Task<> UntilEnded(engine::Ref<services::audio::IAudioStream> stream);
// Stops (completing) a stream that still plays, and forgets it.
void StopStream(engine::Ref<services::audio::IAudioStream>& stream);
// The stream's length in seconds; 0 for no stream.
float LengthOf(const engine::Ref<services::audio::IAudioStream>& stream);

// The screen's size in pixels, as the event system or the renderer knows it; zero without either.
glm::ivec2 ScreenPixels();

class TracingGameAudio final {
public:
    void SetController(engine::Handle<core::audio::AudioController> audio) { _audio = std::move(audio); }
    core::audio::AudioController* Controller() const { return _audio.TryGet(); }
    // A voice line in `language`; none for an unset key or without a controller.
    engine::Ref<services::audio::IAudioStream> Voice(engine::EnumKey key, core::audio::Language language) const;
    // An effect on the effects group.
    engine::Ref<services::audio::IAudioStream> Effect(engine::EnumKey key) const;

private:
    engine::Handle<core::audio::AudioController> _audio;
};

}  // namespace games::tracing
