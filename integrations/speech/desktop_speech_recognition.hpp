#pragma once
// Speech recognition on this computer: the microphone polled each frame, recognition on a thread
// of its own (the model is loaded there at the first start), and every event raised on the main
// thread through the main-thread dispatcher. Permissions are asked once, through the prompt the
// UI registers, and remembered.

#include "engine/tasks/task.hpp"
#include "integrations/speech/speech_recognition_native.hpp"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace integrations {

class PocketSphinxDecoder;
}  // namespace integrations
namespace foundation {
class MainThreadDispatcher;
}  // namespace foundation
namespace integrations {

// Where samples come from: the microphone, or a test's recording. 16 kHz, 16-bit mono.
class ISampleSource {
public:
    virtual ~ISampleSource() = default;
    virtual bool Open() = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    // Appends what arrived since the last read.
    virtual void Read(std::vector<int16_t>& samples) = 0;
};

std::unique_ptr<ISampleSource> MakeMicrophoneSource();

// The question a permission needs, drawn by the UI as a modal; the answer comes back on the main
// thread. Registered by the UI; while none is, permissions stay undetermined.
class IPermissionPrompt {
public:
    virtual ~IPermissionPrompt() = default;
    virtual void Ask(const std::string& question, std::function<void(bool granted)> answer) = 0;
};

class DesktopPermissionManager final : public IPermissionManagerNative {
public:
    static constexpr std::string_view SpeechKey = "SpeechRecognitionPermission";
    static constexpr std::string_view MicrophoneKey = "MicrophonePermission";

    // `prompt` may be null; `hasMicrophone` false makes the microphone Restricted.
    DesktopPermissionManager(std::shared_ptr<IPermissionPrompt> prompt, bool hasMicrophone);

    PermissionStatus SpeechRecognitionPermissionStatus() const override;
    PermissionStatus MicrophonePermissionStatus() const override;
    void RequestSpeechRecognitionPermission(PermissionCallback callback) override;
    void RequestMicrophonePermission(PermissionCallback callback) override;

private:
    void Request(std::string_view key, const std::string& question, PermissionCallback callback);

    std::shared_ptr<IPermissionPrompt> _prompt;
    bool _hasMicrophone;
};

class DesktopSpeechRecognition final : public ISpeechRecognitionNative {
public:
    explicit DesktopSpeechRecognition(std::unique_ptr<ISampleSource> source);

    // Registers the microphone's recognizer with the facade when there is a capture device and the
    // model is installed; otherwise the null objects stay. True when registered.
    static bool InstallIfAvailable(std::shared_ptr<IPermissionPrompt> prompt);
    ~DesktopSpeechRecognition() override;

    bool IsRecognizing() const override { return _recognizing; }
    std::string DeviceLocale() const override { return "en-US"; }
    void Start() override;
    // Ends the turn: the last result and OnStop follow once the rest is recognized. On a stepped
    // clock the rest is recognized before Stop returns, so they arrive at the next frame however
    // long the machine takes, and the same steps hear the same.
    void Stop() override;
    void Initialize() override;
    void Dispose() override;
    void SetRecordingBufferSize(int size) override;
    void SetRequiresOnDeviceRecognition(bool) override {}  // always on this device
    void SetShouldReportPartialResults(bool enable) override { _partialResults = enable; }
    // Only US English is recognized.
    void SetLocale(const std::string& locale) override;
    void FeedText(const std::string& text) override;

    // Blocks until the recognition of a stopped turn is over; its events arrive at the next frame.
    void WaitUntilRecognized() { JoinWorker(); }

    // Samples read per frame and handed to recognition at once.
    int RecordingBufferSize() const noexcept { return _bufferSize; }

private:
    class Poller;
    struct Chunk {
        std::vector<int16_t> samples;
        bool end = false;
    };

    void Poll();
    void Work();
    void Post(std::function<void(DesktopSpeechRecognition&)> raise);
    void JoinWorker();

    std::unique_ptr<ISampleSource> _source;
    engine::Ref<Poller> _poller;
    std::thread _worker;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Chunk> _chunks;
    std::unique_ptr<PocketSphinxDecoder> _decoder;            // made and used on the worker only
    foundation::MainThreadDispatcher* _dispatcher = nullptr;  // taken on the main thread
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    bool _recognizing = false;
    bool _partialResults = false;
    int _bufferSize = 512;
};

}  // namespace integrations
