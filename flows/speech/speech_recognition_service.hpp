#pragma once
// Listening for template screens: one awaitable turn that ends when the recognizer stops or the
// caller cancels, every recognised fragment announced as it arrives, and the rule that listening
// needs both permissions and the internet. Bound into a template's container by its installer.

#include "engine/container/container.hpp"
#include "engine/container/lifecycle.hpp"
#include "engine/core/event.hpp"
#include "engine/tasks/cancellation.hpp"
#include "engine/tasks/task.hpp"
#include "flows/bridge/bridge_installer.hpp"
#include "foundation/log/log_tag.hpp"
#include "integrations/speech/speech_result.hpp"
#include "services/web/connection_checker.hpp"

#include <optional>
#include <string>

namespace flows::speech {

using integrations::SpeechResult;

class ISpeechRecognitionService : public virtual engine::Object, public engine::IDisposable {
public:
    // Asked afresh at every read.
    virtual bool IsSpeechAvailable() const = 0;
    // The latest text of the current or last turn; empty when a turn starts.
    virtual const std::string& LastRecognizedSpeech() const = 0;
    // The outcome recorded in the current or last turn; none when a turn starts.
    virtual const std::optional<SpeechResult>& Result() const = 0;
    // Every recognised text, partial ones included, with LastRecognizedSpeech already updated.
    engine::Event<std::string> SpeechResultReceived;
    // Each stop the recognizer reports, after the result is recorded.
    engine::Event<> StoppedListening;
    virtual void Initialize() = 0;
    // Ends when the recognizer reports a stop or the token is cancelled; never faults on
    // cancellation and always has a value.
    virtual engine::Task<SpeechResult> ListenAsync(engine::CancellationToken token) = 0;
    virtual void Stop() = 0;
};

// Over the app's recognizer (integrations::SpeechRecognition).
class SpeechRecognitionService final : public ISpeechRecognitionService {
public:
    using Contracts = engine::ContractList<ISpeechRecognitionService, engine::IDisposable>;
    static constexpr int RecordingBufferSize = 512;

    // Throws std::invalid_argument naming "connectionChecker" when it is missing.
    void Construct(engine::Ref<::services::web::IConnectionChecker> connectionChecker);
    ~SpeechRecognitionService() override;

    bool IsSpeechAvailable() const override;
    const std::string& LastRecognizedSpeech() const override { return _lastRecognizedSpeech; }
    const std::optional<SpeechResult>& Result() const override { return _result; }
    // Only the first call that finds speech available subscribes and initialises the recognizer.
    void Initialize() override;
    engine::Task<SpeechResult> ListenAsync(engine::CancellationToken token) override;
    void Stop() override;
    // Releases the recognizer; a later Initialize or ListenAsync sets it up again.
    void Dispose() override;

    bool IsInitialized() const noexcept { return _initialized; }

private:
    void OnStarted();
    void OnResult(const std::string& text);
    void OnError(const std::string& message);
    void OnStopped();
    void Unsubscribe();

    engine::Ref<::services::web::IConnectionChecker> _connectionChecker;
    foundation::LogTag _logTag;
    bool _initialized = false;
    std::string _lastRecognizedSpeech;
    std::optional<SpeechResult> _result;
    // The last error of the running turn; it stays the outcome when the turn heard nothing.
    std::optional<std::string> _turnError;
    engine::ListenerId _startId = 0, _errorId = 0, _resultId = 0, _stopId = 0;
};

// A stand-in that hears a fixed text after a random pause, for running without a recognizer.
// Whether it is available is drawn once, at construction.
class EditorSpeechRecognitionService final : public ISpeechRecognitionService {
public:
    using Contracts = engine::ContractList<ISpeechRecognitionService, engine::IDisposable>;
    static constexpr std::string_view FakeText = "Editor recognized";

    void Construct();

    bool IsSpeechAvailable() const override { return _isSpeechAvailable; }
    const std::string& LastRecognizedSpeech() const override { return _lastRecognizedSpeech; }
    const std::optional<SpeechResult>& Result() const override { return _result; }
    void Initialize() override {}
    engine::Task<SpeechResult> ListenAsync(engine::CancellationToken token) override;
    // Announces a stop; a running turn goes on until its token is cancelled.
    void Stop() override;
    void Dispose() override {}

private:
    foundation::LogTag _logTag{"EditorSpeechRecognitionService"};
    bool _isSpeechAvailable = false;
    std::string _lastRecognizedSpeech;
    std::optional<SpeechResult> _result;
};

// Binds the real service, or the stand-in when `useStandIn` is set (a development setting of the
// template: the desktop build listens through its own recognizer).
class SpeechRecognitionServiceInstaller final : public BridgeInstaller {
public:
    bool useStandIn = false;

protected:
    void InstallBindings() override;
};

}  // namespace flows::speech
