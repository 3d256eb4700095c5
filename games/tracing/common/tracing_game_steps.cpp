#include "games/tracing/common/tracing_game_steps.hpp"

#include "engine/scene_render/render_system.hpp"
#include "engine/ui/event_system.hpp"

namespace games::tracing {

engine::Ref<engine::Tweener> DoAnchorPos(engine::RectTransform& rect, glm::vec2 position, float duration) {
    engine::Handle<engine::RectTransform> target(&rect);
    auto tween = engine::Tween::To([target] { return target ? target->AnchoredPosition() : glm::vec2(0); },
                                   [target](const glm::vec2& value) {
                                       if (auto* live = target.TryGet()) live->SetAnchoredPosition(value);
                                   },
                                   position, duration);
    tween->SetTarget(engine::Handle<engine::Object>(target));
    return tween;
}

engine::Task<> AwaitTween(engine::Ref<engine::Tween> tween) {
    if (!tween) co_return;
    co_await tween->AwaitCompletion(GameCancellationTokenSource::Token());
}

engine::Task<> UntilEnded(engine::Ref<services::audio::IAudioStream> stream) {
    if (!stream) co_return;
    co_await GameTaskExtensions::Until([stream] { return !stream->IsValid(); });
}

void StopStream(engine::Ref<services::audio::IAudioStream>& stream) {
    auto playing = std::move(stream);
    stream = {};
    if (playing && playing->IsValid()) playing->Stop(true);
}

glm::ivec2 ScreenPixels() {
    if (engine::EventSystem::Exists()) return engine::EventSystem::Current().ScreenSize();
    if (engine::RenderSystem::Exists()) return engine::RenderSystem::Current().ScreenSize();
    return glm::ivec2(0);
}

float LengthOf(const engine::Ref<services::audio::IAudioStream>& stream) {
    return stream && stream->IsValid() ? stream->Length() : 0.0f;
}

engine::Ref<services::audio::IAudioStream> TracingGameAudio::Voice(engine::EnumKey key,
                                                                   core::audio::Language language) const {
    auto* audio = _audio.TryGet();
    if (!audio || !key.IsSet()) return {};
    return audio->PlayLocalizedSound(key, language);
}

engine::Ref<services::audio::IAudioStream> TracingGameAudio::Effect(engine::EnumKey key) const {
    auto* audio = _audio.TryGet();
    if (!audio || !key.IsSet()) return {};
    return audio->PlaySound(key);
}

}  // namespace games::tracing
