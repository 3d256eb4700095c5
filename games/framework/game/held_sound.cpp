/*
 * Fades and stops audio streams, with the holder passing on or giving up its reference as it does
 * so. Both fades share one helper, which yields an empty tween when no valid stream is there.
 */
#include "games/framework/game/held_sound.hpp"

namespace games {

namespace {

engine::Ref<engine::Tween> FadeStream(const engine::Ref<services::audio::IAudioStream>& stream, float volume,
                                      float seconds) {
    if (!stream || !stream->IsValid()) return {};
    // The tween's callbacks hold only a handle and recheck it on each call, so a sound that ends
    // mid-fade reads as 0 and is no longer written to.
    engine::Handle<services::audio::IAudioStream> sound(stream.Raw());
    auto fade = engine::Tween::To([sound] { return sound && sound->IsValid() ? sound->Volume() : 0.0f; },
                                  [sound](float to) {
                                      if (sound && sound->IsValid()) sound->SetVolume(to);
                                  },
                                  volume, seconds);
    fade->SetTarget(*stream);
    return fade;
}

}  // namespace

void StopSound(const engine::Ref<services::audio::IAudioStream>& stream, bool complete) {
    if (stream && stream->IsValid()) stream->Stop(complete);
}

HeldSound& HeldSound::operator=(HeldSound&& other) noexcept {
    if (this != &other) _stream = std::move(other._stream);
    return *this;
}

HeldSound& HeldSound::operator=(engine::Ref<services::audio::IAudioStream> stream) {
    _stream = std::move(stream);
    return *this;
}

void HeldSound::Stop(bool complete) {
    // Taken first: a completion that holds another sound through this one keeps it.
    auto stream = std::move(_stream);
    StopSound(stream, complete);
}

}  // namespace games

namespace games {

engine::Ref<engine::Tween> HeldSound::Fade(float volume, float seconds) const {
    return FadeStream(_stream, volume, seconds);
}

engine::Ref<engine::Tween> HeldSound::FadeOut(float seconds) {
    auto stream = std::move(_stream);
    auto fade = FadeStream(stream, 0, seconds);
    // The callback's copy of the reference keeps the released stream reachable until silence, then
    // stops it with its completion run.
    if (fade) fade->OnComplete([stream] { StopSound(stream); });
    return fade;
}

}  // namespace games
