#pragma once
// Listening to the child in games: start, recognized text as it arrives, stop, and the outcome of
// the last run. The game controller adapts the app's native recognizer and guards every step with
// a test of permissions and connectivity.

#include "engine/core/event.hpp"
#include "integrations/speech/speech_result.hpp"
#include "services/web/connection_checker.hpp"

#include <memory>
#include <optional>
#include <string>

namespace games {

using SpeechResult = integrations::SpeechResult;

enum class PermissionStatus { NotDetermined, Denied, Restricted, Authorized };

// The app's native recognizer; its callbacks arrive on the main thread.
class ISpeechRecognitionService {
public:
    virtual ~ISpeechRecognitionService() = default;
    virtual PermissionStatus SpeechRecognitionPermission() const = 0;
    virtual PermissionStatus MicrophonePermission() const = 0;
    virtual void Initialize() = 0;
    virtual void SetPartialResults(bool on) = 0;
    virtual void SetRecordingBufferSize(int samples) = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual void Dispose() = 0;
    virtual engine::Event<>& Started() = 0;
    virtual engine::Event<std::string>& ErrorReceived() = 0;
    virtual engine::Event<std::string>& ResultReceived() = 0;
    virtual engine::Event<>& Stopped() = 0;
};

class IConnectionChecker {
public:
    virtual ~IConnectionChecker() = default;
    virtual bool IsConnectionReachable() const = 0;
};

class ISpeechRecognitionController {
public:
    virtual ~ISpeechRecognitionController() = default;
    // None while listening and before the first run.
    virtual const std::optional<SpeechResult>& Result() const = 0;
    virtual bool IsSpeechAvailable() const = 0;
    virtual engine::Event<std::string>& SpeechResultReceived() = 0;
    virtual engine::Event<>& StoppedListening() = 0;
    virtual void Initialize() = 0;
    virtual void StartListening() = 0;
    virtual void StopListening() = 0;
    virtual void Dispose() = 0;
};

class GameSpeechRecognitionController final : public ISpeechRecognitionController {
public:
    GameSpeechRecognitionController(std::shared_ptr<ISpeechRecognitionService> service,
                                    std::shared_ptr<IConnectionChecker> connectionChecker);
    ~GameSpeechRecognitionController() override;

    const std::optional<SpeechResult>& Result() const override { return _result; }
    bool IsSpeechAvailable() const override;
    engine::Event<std::string>& SpeechResultReceived() override { return _resultReceived; }
    engine::Event<>& StoppedListening() override { return _stoppedListening; }
    void Initialize() override;
    void StartListening() override;
    void StopListening() override;
    void Dispose() override;

    const std::string& LastRecognizedSpeech() const noexcept { return _lastRecognizedSpeech; }
    bool IsListening() const noexcept { return _listening; }
    // Delivers text as the recognizer would; for development tools that type in place of speech.
    void OnResult(const std::string& text);

private:
    void OnStarted();
    void OnError(const std::string& message);
    void OnStopped();
    void OnConnectionLost();
    void Unsubscribe();

    std::shared_ptr<ISpeechRecognitionService> _service;
    std::shared_ptr<IConnectionChecker> _connectionChecker;
    std::string _lastRecognizedSpeech;
    std::optional<SpeechResult> _result;
    std::optional<std::string> _runError;
    bool _listening = false;
    bool _subscribed = false;
    engine::ListenerId _startedId = 0, _errorId = 0, _resultId = 0, _stoppedId = 0;
    engine::Event<std::string> _resultReceived;
    engine::Event<> _stoppedListening;
};

class NullSpeechRecognitionController final : public ISpeechRecognitionController {
public:
    const std::optional<SpeechResult>& Result() const override { return _none; }
    bool IsSpeechAvailable() const override { return false; }
    engine::Event<std::string>& SpeechResultReceived() override { return _resultReceived; }
    engine::Event<>& StoppedListening() override { return _stoppedListening; }
    void Initialize() override {}
    void StartListening() override {}
    void StopListening() override {}
    void Dispose() override {}

private:
    std::optional<SpeechResult> _none;
    engine::Event<std::string> _resultReceived;
    engine::Event<> _stoppedListening;
};

// A game's controller over the app's recognizer, testing the connection through the app's checker;
// without a recognizer, one that never listens.
std::shared_ptr<ISpeechRecognitionController> MakeGameSpeechRecognitionController(
    std::shared_ptr<ISpeechRecognitionService> service, engine::Ref<services::web::IConnectionChecker> connection);

}  // namespace games
