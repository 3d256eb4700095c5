/*
 * Wraps one OpenAL capture device behind a struct that keeps its types out of the header. A null
 * device pointer means closed, and starting, stopping and reading then do nothing, so callers may
 * keep polling after a failed Open. Samples arrive between Start and Stop.
 */
#include "engine/sound/microphone.hpp"

#include <AL/al.h>
#include <AL/alc.h>

namespace engine {

struct Microphone::Device {
    ALCdevice* device = nullptr;
    bool capturing = false;
};

Microphone::Microphone() : _device(std::make_unique<Device>()) {}

Microphone::~Microphone() { Close(); }

bool Microphone::IsAvailable() {
    const ALCchar* names = alcGetString(nullptr, ALC_CAPTURE_DEVICE_SPECIFIER);
    // The names form a list ended by an empty string, so an empty first name means no device.
    return names != nullptr && names[0] != '\0';
}

bool Microphone::Open(int sampleRate, int bufferSamples) {
    Close();
    _device->device = alcCaptureOpenDevice(nullptr, static_cast<ALCuint>(sampleRate), AL_FORMAT_MONO16, bufferSamples);
    return _device->device != nullptr;
}

bool Microphone::IsOpen() const noexcept { return _device->device != nullptr; }

void Microphone::Start() {
    if (!_device->device || _device->capturing) return;
    alcCaptureStart(_device->device);
    _device->capturing = true;
}

void Microphone::Stop() {
    if (!_device->device || !_device->capturing) return;
    alcCaptureStop(_device->device);
    _device->capturing = false;
}

void Microphone::Close() {
    if (!_device->device) return;
    // Also clears the capturing flag, without which Start would do nothing on the next device.
    Stop();
    alcCaptureCloseDevice(_device->device);
    _device->device = nullptr;
}

void Microphone::Read(std::vector<int16_t>& samples) {
    if (!_device->device) return;
    ALCint available = 0;
    alcGetIntegerv(_device->device, ALC_CAPTURE_SAMPLES, 1, &available);
    if (available <= 0) return;
    size_t start = samples.size();
    // With 100 samples already held and 160 waiting, the vector grows to 260 and the new ones land
    // from index 100.
    samples.resize(start + static_cast<size_t>(available));
    alcCaptureSamples(_device->device, samples.data() + start, available);
}

}  // namespace engine
