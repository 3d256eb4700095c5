/*
 * Turns the events of a speech recognizer into one outcome per listening run. Initialize
 * subscribes to the recognizer, StartListening clears what the previous run left, and the result,
 * error and stop handlers then fill in the text and the outcome. Permissions and connection are
 * tested anew at each step, since they can change between calls. The factory at the end supplies a
 * controller that does nothing when there is no recognizer.
 */
#include "games/framework/speech/speech_recognition.hpp"

#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"

#include <fmt/format.h>

namespace games {

namespace {
const char* Name(PermissionStatus status) {
    switch (status) {
        case PermissionStatus::NotDetermined:
            return "NotDetermined";
        case PermissionStatus::Denied:
            return "Denied";
        case PermissionStatus::Restricted:
            return "Restricted";
        case PermissionStatus::Authorized:
            return "Authorized";
    }
    return "Unknown";
}
void Log(const std::string& message) { foundation::DevLog::LogMessage(foundation::LogTags::Game(), message); }
void Warn(const std::string& message) { foundation::DevLog::LogWarning(foundation::LogTags::Game(), message); }
}  // namespace

GameSpeechRecognitionController::GameSpeechRecognitionController(std::shared_ptr<ISpeechRecognitionService> service,
                                                                 std::shared_ptr<IConnectionChecker> connectionChecker)
    : _service(std::move(service)), _connectionChecker(std::move(connectionChecker)) {}

// The listeners capture this object, so they must be gone before it is. The recognizer itself is
// disposed only through Dispose.
GameSpeechRecognitionController::~GameSpeechRecognitionController() { Unsubscribe(); }

// A null connection checker counts as no connection. The recognizer is used without a null test,
// so it must be given.
bool GameSpeechRecognitionController::IsSpeechAvailable() const {
    return _service->SpeechRecognitionPermission() == PermissionStatus::Authorized &&
           _service->MicrophonePermission() == PermissionStatus::Authorized && _connectionChecker &&
           _connectionChecker->IsConnectionReachable();
}

void GameSpeechRecognitionController::Initialize() {
    if (foundation::DevLog::Enabled())
        Log(fmt::format("Speech recognition availability: {}\n", IsSpeechAvailable()) +
            fmt::format("SpeechRecognitionPermissionStatus: {}", Name(_service->SpeechRecognitionPermission())) +
            fmt::format("MicrophonePermissionStatus: {}", Name(_service->MicrophonePermission())) +
            fmt::format("IsConnectionReachable: {}",
                        _connectionChecker && _connectionChecker->IsConnectionReachable()));
    // Returning here adds no listeners and leaves the recognizer uninitialized.
    if (!IsSpeechAvailable()) return;
    // Listening begins before the recognizer's own Initialize, so that events raised during it are
    // heard.
    _startedId = _service->Started().Add([this] { OnStarted(); });
    _errorId = _service->ErrorReceived().Add([this](const std::string& message) { OnError(message); });
    _resultId = _service->ResultReceived().Add([this](const std::string& text) { OnResult(text); });
    _stoppedId = _service->Stopped().Add([this] { OnStopped(); });
    _subscribed = true;
    _service->Initialize();
}

void GameSpeechRecognitionController::StartListening() {
    if (!IsSpeechAvailable()) {
        Warn("Speech recognition: Starting is not available");
        return;
    }
    // State of the previous run must go first: an error left in _runError would make OnStopped
    // report the new run as failed.
    _lastRecognizedSpeech.clear();
    _result.reset();
    _runError.reset();
    _listening = true;
    Log("Speech recognition: Starting");
    _service->SetPartialResults(true);
    _service->SetRecordingBufferSize(512);
    _service->Start();
}

void GameSpeechRecognitionController::StopListening() {
    // Raised before the availability test, so listeners hear of the stop even when the connection
    // is down, and before this call asks the recognizer to stop.
    _stoppedListening.Raise();
    if (!IsSpeechAvailable()) {
        // A run started while the connection was up must still end, or the recognizer listens on.
        if (_listening) OnConnectionLost();
        Warn("Speech recognition: Stopping Is not available");
        return;
    }
    Log("Speech recognition: Stopping");
    _service->Stop();
}

void GameSpeechRecognitionController::OnConnectionLost() {
    _service->Stop();
    if (_listening) {
        _listening = false;
        // An error already received in this run is kept as the cause. Storing it in _runError also
        // makes a Stopped event that arrives later settle on the same error instead of a success.
        _runError = _runError.value_or("Speech recognition: connection lost");
        _result = SpeechResult::Error(*_runError);
    }
}

void GameSpeechRecognitionController::Dispose() {
    Unsubscribe();
    _service->Dispose();
}

void GameSpeechRecognitionController::Unsubscribe() {
    // Makes repeated calls harmless, as when the destructor follows Dispose, and skips removal
    // when Initialize never subscribed.
    if (!_subscribed) return;
    _service->ErrorReceived().Remove(_errorId);
    _service->ResultReceived().Remove(_resultId);
    _service->Stopped().Remove(_stoppedId);
    _service->Started().Remove(_startedId);
    _subscribed = false;
}

void GameSpeechRecognitionController::OnStarted() { Log("Speech recognition: Started"); }

// Each text replaces the one before: after "red" and then "red car", a run without error ends as a
// success with "red car".
void GameSpeechRecognitionController::OnResult(const std::string& text) {
    _lastRecognizedSpeech = text;
    _resultReceived.Raise(text);
}

// Records the failure but leaves _listening set, so StopListening still treats the run as open
// until it ends.
void GameSpeechRecognitionController::OnError(const std::string& message) {
    Log("Speech recognition: Error: " + message);
    _runError = message;
    _result = SpeechResult::Error(message);
}

void GameSpeechRecognitionController::OnStopped() {
    Log("Speech recognition: Stopped, Recognized Speech: " + _lastRecognizedSpeech);
    _listening = false;
    // An error of this run stays its outcome: the stop that follows it is no success.
    _result = _runError ? SpeechResult::Error(*_runError) : SpeechResult::Success(_lastRecognizedSpeech);
}

namespace {

// Adapts the app's connection checker to the interface of the same name in this namespace. A null
// checker reads as unreachable, which makes speech unavailable.
class AppConnection final : public IConnectionChecker {
public:
    explicit AppConnection(engine::Ref<services::web::IConnectionChecker> checker) : _checker(std::move(checker)) {}
    bool IsConnectionReachable() const override { return _checker && _checker->IsConnectionReachable(); }

private:
    engine::Ref<services::web::IConnectionChecker> _checker;
};

}  // namespace

std::shared_ptr<ISpeechRecognitionController> MakeGameSpeechRecognitionController(
    std::shared_ptr<ISpeechRecognitionService> service, engine::Ref<services::web::IConnectionChecker> connection) {
    // This test is what lets the controller use its recognizer without checking for null.
    if (!service) return std::make_shared<NullSpeechRecognitionController>();
    return std::make_shared<GameSpeechRecognitionController>(std::move(service),
                                                             std::make_shared<AppConnection>(std::move(connection)));
}

}  // namespace games
