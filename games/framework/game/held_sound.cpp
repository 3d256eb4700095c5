#include "games/framework/game/held_sound.hpp"

namespace games {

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
