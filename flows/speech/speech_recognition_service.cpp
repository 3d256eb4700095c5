/*
 * Turns the recognizer's static events into one awaitable listening turn. Callbacks store the
 * latest text and error, the stop callback settles the result and raises StoppedListening, and
 * ListenAsync wakes on that event or on its token. Subscribing comes before the recognizer is
 * initialised and started, and the per-turn fields are cleared before each start. The editor
 * service keeps the same contract with a timer and a fixed text, and the installer picks one of
 * the two.
 */
#include "flows/speech/speech_recognition_service.hpp"

#include "engine/tasks/completion_source.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tasks/when.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "integrations/speech/speech_recognition.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace flows::speech {

using foundation::DevLog;
using integrations::PermissionStatus;
using integrations::SpeechRecognition;

namespace {
// Shared by both services, so a caller sees the same error text from either.
constexpr std::string_view NotAvailable = "Not available";

engine::Task<> Wait(float seconds) { co_await engine::Delay(seconds); }

// Runs the end of a turn however the wait ends: the registration, then the stop listener, then
// the recognizer's stop.
class TurnCleanup final {
public:
    // Keeps references, so the registration and the event must outlive this object. The
    // registration may still be empty here; whatever is assigned to it later is what gets reset.
    TurnCleanup(engine::CancellationRegistration& registration, engine::Event<>& stopped, engine::ListenerId listener,
                std::function<void()> stop)
        : _registration(registration), _stopped(stopped), _listener(listener), _stop(std::move(stop)) {}
    // A copy would run the cleanup twice.
    TurnCleanup(const TurnCleanup&) = delete;
    TurnCleanup& operator=(const TurnCleanup&) = delete;
    // The listener goes before the stop runs, so a stop reported from inside that call no longer
    // reaches the finished turn. The stop function must not throw, since it runs in a destructor.
    ~TurnCleanup() {
        _registration.Reset();
        _stopped.Remove(_listener);
        _stop();
    }

private:
    engine::CancellationRegistration& _registration;
    engine::Event<>& _stopped;
    engine::ListenerId _listener;
    std::function<void()> _stop;
};
}  // namespace

// Must run before any other call that reads availability, because IsSpeechAvailable uses the
// checker without testing it.
void SpeechRecognitionService::Construct(engine::Ref<services::web::IConnectionChecker> connectionChecker) {
    if (!connectionChecker) throw std::invalid_argument("connectionChecker");
    _connectionChecker = std::move(connectionChecker);
    _logTag = foundation::LogTag(foundation::LogTags::Game());
}

// The handlers capture this, and the static events they sit in do not end with this object. After
// Dispose the flag is off and nothing is removed twice.
SpeechRecognitionService::~SpeechRecognitionService() { Unsubscribe(); }

// Evaluation stops at the first failure, so the connection is asked about only when both
// permissions are authorized.
bool SpeechRecognitionService::IsSpeechAvailable() const {
    return SpeechRecognition::SpeechRecognitionPermissionStatus() == PermissionStatus::Authorized &&
           SpeechRecognition::MicrophonePermissionStatus() == PermissionStatus::Authorized &&
           _connectionChecker->IsConnectionReachable();
}

void SpeechRecognitionService::Initialize() {
    DevLog::LogMessage(_logTag, foundation::LazyMessage([this] {
                           return fmt::format("Speech recognition availability: {}\n", IsSpeechAvailable()) +
                                  fmt::format(
                                      "SpeechRecognitionPermissionStatus: {}",
                                      engine::EnumName(SpeechRecognition::SpeechRecognitionPermissionStatus())) +
                                  fmt::format("MicrophonePermissionStatus: {}",
                                              engine::EnumName(SpeechRecognition::MicrophonePermissionStatus())) +
                                  fmt::format("IsConnectionReachable: {}", _connectionChecker->IsConnectionReachable());
                       }));
    // A second pass would subscribe every handler again and announce each text twice. When speech
    // is unavailable the flag stays off, so a later call can try again.
    if (_initialized || !IsSpeechAvailable()) return;
    _startId = SpeechRecognition::OnStart().Add(this, [this] { OnStarted(); });
    _errorId = SpeechRecognition::OnError().Add(this, [this](const std::string& message) { OnError(message); });
    _resultId = SpeechRecognition::OnResult().Add(this, [this](const std::string& text) { OnResult(text); });
    _stopId = SpeechRecognition::OnStop().Add(this, [this] { OnStopped(); });
    SpeechRecognition::Initialize();
    _initialized = true;
}

// Initialises on first use, so a caller need not call Initialize itself.
engine::Task<SpeechResult> SpeechRecognitionService::ListenAsync(engine::CancellationToken token) {
    // Refused before the fields are cleared, so the text and result of the previous turn stay
    // readable.
    if (!IsSpeechAvailable()) {
        DevLog::LogWarning(_logTag, "Speech recognition: Listening is not available");
        co_return SpeechResult::Error(std::string(NotAvailable));
    }
    if (!_initialized) Initialize();
    // OnStopped judges the turn by these fields: a leftover "hello" would turn a failed, silent
    // turn into a success.
    _lastRecognizedSpeech.clear();
    _result.reset();
    _turnError.reset();

    // The stop listener and the token settle the same source, and TrySetResult lets whichever
    // comes second pass without effect.
    engine::CompletionSource<> ended;
    // Added before Start, so a stop reported during the start is not missed.
    auto listener = StoppedListening.Add([ended]() mutable { ended.TrySetResult(); });
    // Declared outside the block so that it outlives the cleanup that refers to it.
    engine::CancellationRegistration registration;
    {
        TurnCleanup cleanup(registration, StoppedListening, listener, [this] { Stop(); });
        DevLog::LogMessage(_logTag, "Speech recognition: Starting");
        // Partial texts keep _lastRecognizedSpeech filled during the turn, which gives a cancelled
        // turn something to return.
        SpeechRecognition::SetShouldReportPartialResults(true);
        SpeechRecognition::SetRecordingBufferSize(RecordingBufferSize);
        SpeechRecognition::Start();
        registration = token.Register([ended]() mutable { ended.TrySetResult(); });
        co_await ended.GetTask();
    }
    // Read after the cleanup has called Stop, so a stop reported within that call counts too. With
    // no outcome recorded, as when the token ends the turn first, the text heard so far is a
    // success, even if empty.
    co_return _result ? *_result : SpeechResult::Success(_lastRecognizedSpeech);
}

// Does not raise StoppedListening itself; that follows when the recognizer reports its stop. The
// cleanup calls this after every turn, including one the recognizer has already ended.
void SpeechRecognitionService::Stop() {
    if (!_initialized) {
        DevLog::LogWarning(_logTag, "Speech recognition: Stopping is not available");
        return;
    }
    DevLog::LogMessage(_logTag, "Speech recognition: Stopping");
    SpeechRecognition::Stop();
}

void SpeechRecognitionService::Dispose() {
    if (!_initialized) return;
    // Must come before the flag is cleared, because Unsubscribe does nothing once the flag is off.
    Unsubscribe();
    SpeechRecognition::Dispose();
    _initialized = false;
}

void SpeechRecognitionService::Unsubscribe() {
    if (!_initialized) return;
    SpeechRecognition::OnError().Remove(_errorId);
    SpeechRecognition::OnResult().Remove(_resultId);
    SpeechRecognition::OnStop().Remove(_stopId);
    SpeechRecognition::OnStart().Remove(_startId);
}

void SpeechRecognitionService::OnStarted() { DevLog::LogMessage(_logTag, "Speech recognition: Started"); }

void SpeechRecognitionService::OnResult(const std::string& text) {
    // Each text replaces the one before: "hello" and then "hello world" leaves "hello world". It
    // is stored before the event so that listeners read the same text from LastRecognizedSpeech.
    _lastRecognizedSpeech = text;
    SpeechResultReceived.Raise(text);
}

// Does not end the turn, which still waits for a stop or its token. The result set here is
// provisional, and OnStopped decides again.
void SpeechRecognitionService::OnError(const std::string& message) {
    DevLog::LogMessage(_logTag, foundation::LazyMessage([&] { return "Speech recognition: Error: " + message; }));
    _turnError = message;
    _result = SpeechResult::Error(message);
}

void SpeechRecognitionService::OnStopped() {
    DevLog::LogMessage(_logTag, foundation::LazyMessage([this] {
                           return "Speech recognition: Stopped, Recognized Speech: " + _lastRecognizedSpeech;
                       }));
    // A stop after an error is a success only when something was heard; a turn that heard nothing
    // keeps the error that ended it (a refused permission, a failing microphone).
    if (_turnError && _lastRecognizedSpeech.empty())
        _result = SpeechResult::Error(*_turnError);
    else
        _result = SpeechResult::Success(_lastRecognizedSpeech);
    // Raised last because it wakes ListenAsync, which reads _result.
    StoppedListening.Raise();
}

void EditorSpeechRecognitionService::Construct() {
    // A draw of 0.7 makes speech available and 0.3 does not, so both cases turn up across runs.
    _isSpeechAvailable = foundation::PelloRandom::Range(0.0f, 1.0f) > 0.5f;
    DevLog::LogMessage(_logTag, fmt::format("IsSpeechAvailable: {}", _isSpeechAvailable));
}

// Hears its text after 0.1 to 3 seconds, then holds the turn open until the token is cancelled. A
// cancel during the pause announces no text and gives a success with an empty one.
engine::Task<SpeechResult> EditorSpeechRecognitionService::ListenAsync(engine::CancellationToken token) {
    _lastRecognizedSpeech.clear();
    _result.reset();
    if (!_isSpeechAvailable) co_return SpeechResult::Error(std::string(NotAvailable));
    float delay = foundation::PelloRandom::Range(0.1f, 3.0f);
    DevLog::LogMessage(_logTag, fmt::format("ListenAsync started, waiting {}", delay));
    // Carries the outcome out of the try block, so a cancellation thrown by a subscriber is not
    // taken for a cancelled pause.
    bool heard = false;
    try {
        co_await Wait(delay).WithCancellation(token);
        heard = true;
    } catch (const engine::TaskCancelledError&) {
        DevLog::LogMessage(_logTag, "OperationCanceledException caught");
    }
    if (heard) {
        _lastRecognizedSpeech = std::string(FakeText);
        DevLog::LogMessage(_logTag,
                           fmt::format("Firing SpeechResultReceived, subscribers: {}", SpeechResultReceived.Count()));
        SpeechResultReceived.Raise(_lastRecognizedSpeech);
        // A subscriber may have cancelled the token while the text was being announced.
        if (!token.IsCancelled()) {
            engine::CompletionSource<> cancelled;
            auto registration = token.Register([cancelled]() mutable { cancelled.TrySetResult(); });
            co_await cancelled.GetTask();
        }
        DevLog::LogMessage(_logTag, "WaitUntilCanceled released (ct cancelled)");
    }
    _result = SpeechResult::Success(_lastRecognizedSpeech);
    StoppedListening.Raise();
    co_return *_result;
}

void EditorSpeechRecognitionService::Stop() {
    DevLog::LogMessage(_logTag, "Stopped listening invoked");
    StoppedListening.Raise();
}

void SpeechRecognitionServiceInstaller::InstallBindings() {
    // Read once, while the bindings are installed, so it must be set before that.
    if (useStandIn)
        RootContainer().BindInterfacesTo<EditorSpeechRecognitionService>().AsSingle();
    else
        RootContainer().BindInterfacesTo<SpeechRecognitionService>().AsSingle();
}

}  // namespace flows::speech
