/*
 * Turns microphone samples into recognised text and keeps the answers to the permission questions.
 * During a turn a poller reads the source once a frame and queues the samples in chunks; a worker
 * thread decodes them and posts results to the main thread, where the events are raised. The queue
 * is the hand-over between the two threads, guarded by _mutex and signalled by _wake. A turn ends
 * with a chunk marked as the end, and the worker must be joined before the next turn clears the
 * queue and uses the decoder again.
 */
#include "integrations/speech/desktop_speech_recognition.hpp"

#include "engine/runtime/runtime.hpp"
#include "engine/sound/microphone.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/storage/player_prefs.hpp"
#include "foundation/tasks/deferred_calls.hpp"
#include "integrations/speech/pocket_sphinx_decoder.hpp"
#include "integrations/speech/speech_recognition.hpp"

namespace integrations {

namespace {

class MicrophoneSource final : public ISampleSource {
public:
    // A microphone that is open is kept for later turns; a new one is opened at the rate the
    // decoder expects.
    bool Open() override { return _microphone.IsOpen() || _microphone.Open(PocketSphinxDecoder::SampleRate); }
    void Start() override { _microphone.Start(); }
    void Stop() override { _microphone.Stop(); }
    void Read(std::vector<int16_t>& samples) override { _microphone.Read(samples); }

private:
    engine::Microphone _microphone;
};

}  // namespace

std::unique_ptr<ISampleSource> MakeMicrophoneSource() { return std::make_unique<MicrophoneSource>(); }

DesktopPermissionManager::DesktopPermissionManager(std::shared_ptr<IPermissionPrompt> prompt, bool hasMicrophone)
    : _prompt(std::move(prompt)), _hasMicrophone(hasMicrophone) {}

PermissionStatus DesktopPermissionManager::SpeechRecognitionPermissionStatus() const {
    return static_cast<PermissionStatus>(foundation::PlayerPrefs::Store().GetInt(SpeechKey, 0));
}

PermissionStatus DesktopPermissionManager::MicrophonePermissionStatus() const {
    // Takes precedence over any stored answer.
    if (!_hasMicrophone) return PermissionStatus::Restricted;
    return static_cast<PermissionStatus>(foundation::PlayerPrefs::Store().GetInt(MicrophoneKey, 0));
}

void DesktopPermissionManager::RequestSpeechRecognitionPermission(PermissionCallback callback) {
    Request(SpeechKey, "Pello would like to recognise your child's speech, on this device only.", std::move(callback));
}

void DesktopPermissionManager::RequestMicrophonePermission(PermissionCallback callback) {
    if (!_hasMicrophone) {
        if (callback) callback(PermissionStatus::Restricted);
        return;
    }
    Request(MicrophoneKey, "Pello would like to use the microphone.", std::move(callback));
}

void DesktopPermissionManager::Request(std::string_view key, const std::string& question, PermissionCallback callback) {
    auto stored = static_cast<PermissionStatus>(foundation::PlayerPrefs::Store().GetInt(key, 0));
    // Asked once: a given answer stands until the parent changes it in the settings.
    if (stored != PermissionStatus::NotDetermined || !_prompt) {
        // Without a prompt nothing is stored, so the question stays open for a time when there is
        // one.
        if (callback) callback(stored);
        return;
    }
    // The answer may come after this call has returned, so the key is copied out of its view. The
    // manager itself is not captured and need not outlive the question.
    _prompt->Ask(question, [key = std::string(key), callback](bool granted) {
        auto status = granted ? PermissionStatus::Authorized : PermissionStatus::Denied;
        // Stored before the callback runs, so a callback that reads the status sees the new
        // answer.
        foundation::PlayerPrefs::Store().SetInt(key, static_cast<int32_t>(status));
        if (callback) callback(status);
    });
}

// Reads the source once a frame while a turn runs.
class DesktopSpeechRecognition::Poller final : public engine::Object {
public:
    explicit Poller(DesktopSpeechRecognition& owner) : _owner(&owner) {}
    engine::Task<> RunAsync() {
        // After Detach the loop ends at its next turn without touching the owner.
        while (_owner) {
            _owner->Poll();
            co_await engine::NextFrame();
        }
    }
    void Detach() noexcept { _owner = nullptr; }

private:
    DesktopSpeechRecognition* _owner;
};

DesktopSpeechRecognition::DesktopSpeechRecognition(std::unique_ptr<ISampleSource> source)
    : _source(std::move(source)) {}

DesktopSpeechRecognition::~DesktopSpeechRecognition() {
    *_alive = false;
    // The flag is already false, so whatever the worker posts while it is being joined, and
    // whatever still waits in the dispatcher, raises nothing.
    Dispose();
}

bool DesktopSpeechRecognition::InstallIfAvailable(std::shared_ptr<IPermissionPrompt> prompt) {
    // The model is looked for first: asking the sound system for its capture devices takes longer.
    if (!PocketSphinxDecoder::IsModelInstalled() || !engine::Microphone::IsAvailable()) return false;
    SpeechRecognition::Use(std::make_unique<DesktopSpeechRecognition>(MakeMicrophoneSource()),
                           std::make_unique<DesktopPermissionManager>(std::move(prompt), true));
    return true;
}

void DesktopSpeechRecognition::Initialize() {}

void DesktopSpeechRecognition::Start() {
    if (_recognizing) return;
    if (!_source || !_source->Open()) {
        OnError.Raise("No microphone");
        return;
    }
    // The last turn's worker may still be decoding. It shares the queue and the decoder, and
    // assigning to a thread that is still joinable would end the process.
    JoinWorker();
    _chunks.clear();
    // Taken before the worker starts, since the worker posts through it.
    _dispatcher = &foundation::MainThreadDispatcher::Instance();
    _recognizing = true;
    _worker = std::thread([this] { Work(); });
    _source->Start();
    _poller = engine::New<Poller>(*this);
    _poller->RunAsync().Forget();
    OnStart.Raise();
}

void DesktopSpeechRecognition::Stop() {
    if (!_recognizing) return;
    // Fetches what was recorded since the last frame; the end mark is queued after it, so these
    // samples are still decoded.
    Poll();
    _source->Stop();
    if (_poller) _poller->Detach();
    _poller = nullptr;
    _recognizing = false;
    {
        std::lock_guard lock(_mutex);
        _chunks.push_back({{}, true});
    }
    _wake.notify_one();
    // In a stepped runtime the worker is waited for, so its results are queued when Stop returns.
    // Otherwise the main thread is not held up, and OnStop arrives later through the dispatcher.
    if (engine::Runtime::Exists() && engine::Runtime::Current().IsStepped()) JoinWorker();
}

// Ends a turn as Stop does, but without the last read, and waits for the worker in every case.
// Chunks already queued are decoded first. A second call finds nothing left to do.
void DesktopSpeechRecognition::Dispose() {
    if (_recognizing) {
        _source->Stop();
        if (_poller) _poller->Detach();
        _poller = nullptr;
        _recognizing = false;
        std::lock_guard lock(_mutex);
        _chunks.push_back({{}, true});
    }
    _wake.notify_one();
    JoinWorker();
}

void DesktopSpeechRecognition::SetRecordingBufferSize(int size) {
    // Must stay above zero: Poll advances by this size, and a step of 0 would never reach the end.
    if (size > 0) _bufferSize = size;
}

void DesktopSpeechRecognition::SetLocale(const std::string& locale) {
    if (!locale.empty() && locale != "en-US" && locale != "en_US" && locale != "en")
        OnError.Raise("Locale not supported: " + locale);
}

void DesktopSpeechRecognition::FeedText(const std::string& text) {
    // Passes the text on as if it had been heard, without the decoder, but only during a turn.
    if (_recognizing) OnResult.Raise(text);
}

void DesktopSpeechRecognition::Poll() {
    std::vector<int16_t> samples;
    _source->Read(samples);
    if (samples.empty()) return;
    {
        std::lock_guard lock(_mutex);
        // Cuts the samples into pieces of at most the buffer size: 2500 samples at a size of 1000
        // give 1000, 1000 and 500.
        for (size_t at = 0; at < samples.size(); at += static_cast<size_t>(_bufferSize)) {
            auto end = std::min(samples.size(), at + static_cast<size_t>(_bufferSize));
            _chunks.push_back({{samples.begin() + static_cast<std::ptrdiff_t>(at),
                                samples.begin() + static_cast<std::ptrdiff_t>(end)},
                               false});
        }
    }
    // Signalled after the lock is released, so the woken worker does not have to wait for it.
    _wake.notify_one();
}

void DesktopSpeechRecognition::Work() {
    try {
        // Made on the worker at the first turn and kept, so loading does not hold up the main
        // thread; a failure ends in the catch below and is raised as OnError.
        if (!_decoder) _decoder = std::make_unique<PocketSphinxDecoder>();
        _decoder->StartUtterance();
        std::string reported;
        for (;;) {
            Chunk chunk;
            {
                std::unique_lock lock(_mutex);
                // The condition covers wake-ups without cause and chunks queued before the wait
                // began.
                _wake.wait(lock, [this] { return !_chunks.empty(); });
                // Taken out under the lock and decoded without it, so Poll is not blocked
                // meanwhile.
                chunk = std::move(_chunks.front());
                _chunks.pop_front();
            }
            if (chunk.end) break;
            _decoder->Process(chunk.samples);
            if (_partialResults) {
                auto hypothesis = _decoder->Hypothesis();
                // Raises only what is new: the hypotheses "play", "play", "play games" give two
                // results.
                if (!hypothesis.empty() && hypothesis != reported) {
                    reported = hypothesis;
                    Post([hypothesis](DesktopSpeechRecognition& self) { self.OnResult.Raise(hypothesis); });
                }
            }
        }
        _decoder->EndUtterance();
        // Closing the utterance may change the hypothesis, so it is read again. With partial
        // results off, `reported` is still empty and any text found is posted here.
        auto final = _decoder->Hypothesis();
        if (!final.empty() && final != reported)
            Post([final](DesktopSpeechRecognition& self) { self.OnResult.Raise(final); });
    } catch (const std::exception& error) {
        Post([text = std::string(error.what())](DesktopSpeechRecognition& self) { self.OnError.Raise(text); });
    }
    // Comes after the catch, so a failed turn also ends with OnStop, behind its error.
    Post([](DesktopSpeechRecognition& self) { self.OnStop.Raise(); });
}

// The closure holds its own share of the flag, which therefore outlives the object; `this` is used
// only while the flag is true.
void DesktopSpeechRecognition::Post(std::function<void(DesktopSpeechRecognition&)> raise) {
    _dispatcher->Enqueue([this, alive = _alive, raise = std::move(raise)] {
        if (*alive) raise(*this);
    });
}

void DesktopSpeechRecognition::JoinWorker() {
    // False for a thread that never started or was joined before, so repeated calls do nothing.
    if (_worker.joinable()) _worker.join();
}

}  // namespace integrations
