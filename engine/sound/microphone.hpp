#pragma once
// The default capture device: 16-bit mono samples at a fixed rate. Read is polled (once a frame);
// it returns what arrived since the last read. Without a capture device, Open fails and the app
// goes on without a microphone.

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Microphone final {
public:
    static constexpr int DefaultSampleRate = 16000;

    Microphone();
    ~Microphone();
    Microphone(const Microphone&) = delete;
    Microphone& operator=(const Microphone&) = delete;

    // Whether the system has a capture device, without opening it.
    static bool IsAvailable();

    // False when no capture device opens. `bufferSamples` is the device's ring size.
    bool Open(int sampleRate = DefaultSampleRate, int bufferSamples = DefaultSampleRate);
    bool IsOpen() const noexcept;
    void Start();
    void Stop();
    void Close();
    // Appends the samples captured since the last read.
    void Read(std::vector<int16_t>& samples);

private:
    struct Device;
    std::unique_ptr<Device> _device;
};

}  // namespace engine
