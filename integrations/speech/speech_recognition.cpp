/*
 * Keeps one process-wide facade between the app and whichever recognizer and permission manager
 * are installed. Listeners attach to the facade's own events, and Subscribe relays the
 * recognizer's events to them after logging, so listeners stay attached when Use installs another
 * recognizer. Operations are handed on to the recognizer; Start alone goes through the two
 * permission requests first. The facade's fields have no lock of their own.
 */
#include "integrations/speech/speech_recognition.hpp"

#include "engine/core/log.hpp"

namespace integrations {

namespace {

// Neither pointer is ever null: null objects fill them from the start and Use puts them back, so
// calls go through unchecked.
struct Facade {
    std::unique_ptr<ISpeechRecognitionNative> recognizer = std::make_unique<NullSpeechRecognitionNative>();
    std::unique_ptr<IPermissionManagerNative> permissions = std::make_unique<NullPermissionManagerNative>();
    bool supported = false;
    bool logging = true;
    engine::Event<> onStart;
    engine::Event<std::string> onResult;
    engine::Event<std::string> onError;
    engine::Event<> onStop;
};

void Subscribe(Facade& facade);

Facade& State() {
    // Subscribe gets the new facade as an argument, because calling State while this initializer
    // still runs would enter it again.
    static Facade* facade = [] {
        static Facade made;
        Subscribe(made);
        return &made;
    }();
    return *facade;
}

void Log(std::string_view message) {
    if (State().logging)
        engine::Log::Write(engine::LogLevel::Message,
                           fmt::format("{}: {}", SpeechRecognitionConstants::LogTag, message));
}

// The handlers sit in the recognizer's own events and go with it, so each new recognizer must be
// subscribed, and just once: twice would relay each event twice.
void Subscribe(Facade& facade) {
    facade.recognizer->OnStart.Add([&facade] {
        Log("Started");
        facade.onStart.Raise();
    });
    facade.recognizer->OnResult.Add([&facade](std::string text) {
        Log("Received result: " + text);
        facade.onResult.Raise(text);
    });
    facade.recognizer->OnError.Add([&facade](std::string text) {
        Log("Received error: " + text);
        facade.onError.Raise(text);
    });
    facade.recognizer->OnStop.Add([&facade] {
        Log("Stopped");
        facade.onStop.Raise();
    });
}

}  // namespace

void SpeechRecognition::Use(std::unique_ptr<ISpeechRecognitionNative> recognizer,
                            std::unique_ptr<IPermissionManagerNative> permissions) {
    auto& facade = State();
    facade.recognizer = recognizer ? std::move(recognizer) : std::make_unique<NullSpeechRecognitionNative>();
    facade.permissions = permissions ? std::move(permissions) : std::make_unique<NullPermissionManagerNative>();
    // Judged by the object held, so a null pointer and an explicitly passed
    // NullSpeechRecognitionNative both count as unsupported.
    facade.supported = dynamic_cast<NullSpeechRecognitionNative*>(facade.recognizer.get()) == nullptr;
    Subscribe(facade);
}

bool SpeechRecognition::IsPlatformSupported() { return State().supported; }
bool SpeechRecognition::IsRecognizing() { return State().recognizer->IsRecognizing(); }
std::string SpeechRecognition::DeviceLocale() { return State().recognizer->DeviceLocale(); }
PermissionStatus SpeechRecognition::SpeechRecognitionPermissionStatus() {
    return State().permissions->SpeechRecognitionPermissionStatus();
}
PermissionStatus SpeechRecognition::MicrophonePermissionStatus() {
    return State().permissions->MicrophonePermissionStatus();
}
void SpeechRecognition::SetEnableLogging(bool enabled) { State().logging = enabled; }

engine::Event<>& SpeechRecognition::OnStart() { return State().onStart; }
engine::Event<std::string>& SpeechRecognition::OnResult() { return State().onResult; }
engine::Event<std::string>& SpeechRecognition::OnError() { return State().onError; }
engine::Event<>& SpeechRecognition::OnStop() { return State().onStop; }

void SpeechRecognition::RequestSpeechRecognitionPermission(PermissionCallback callback) {
    // The status is logged even with no callback. The callback is copied into the handler, since
    // the answer may come after this call has returned.
    State().permissions->RequestSpeechRecognitionPermission([callback](PermissionStatus status) {
        Log("Speech recognition permission status: " + engine::EnumName(status));
        if (callback) callback(status);
    });
}

void SpeechRecognition::RequestMicrophonePermission(PermissionCallback callback) {
    State().permissions->RequestMicrophonePermission([callback](PermissionStatus status) {
        Log("Microphone permission status: " + engine::EnumName(status));
        if (callback) callback(status);
    });
}

void SpeechRecognition::OpenSettings() {
    if (State().permissions->OpenSettings())
        Log("Opened the settings of the microphone and speech recognition");
    else
        Log("This platform has no settings page for the microphone and speech recognition");
}

// The microphone is asked about only once speech is authorized, and the recognizer starts only
// after both. State is read again inside each handler, so an answer that comes late reaches the
// recognizer installed by then.
void SpeechRecognition::Start() {
    RequestSpeechRecognitionPermission([](PermissionStatus speech) {
        if (speech != PermissionStatus::Authorized) {
            // Raised on the recognizer's event rather than the facade's, so the relay in Subscribe
            // logs it before listeners hear it.
            State().recognizer->OnError.Raise("Speech recognition permission: " + engine::EnumName(speech));
            return;
        }
        RequestMicrophonePermission([](PermissionStatus microphone) {
            if (microphone != PermissionStatus::Authorized) {
                State().recognizer->OnError.Raise("Microphone permission: " + engine::EnumName(microphone));
                return;
            }
            Log("Start requested");
            State().recognizer->Start();
        });
    });
}

void SpeechRecognition::Stop() {
    Log("Stop requested");
    State().recognizer->Stop();
}

void SpeechRecognition::Initialize() {
    // Logged before the call, so the request precedes whatever it raises: with the null
    // recognizer, this line and then "Received error: Platform not supported".
    Log("Initialize requested");
    State().recognizer->Initialize();
}

void SpeechRecognition::Dispose() {
    Log("Dispose requested");
    State().recognizer->Dispose();
}

void SpeechRecognition::SetRecordingBufferSize(int size) {
    Log(fmt::format("Set recording buffer size: {}", size));
    State().recognizer->SetRecordingBufferSize(size);
}

void SpeechRecognition::SetRequiresOnDeviceRecognition(bool enable) {
    Log(fmt::format("Set requires on device recognition: {}", enable ? "True" : "False"));
    State().recognizer->SetRequiresOnDeviceRecognition(enable);
}

void SpeechRecognition::SetShouldReportPartialResults(bool enable) {
    Log(fmt::format("Set should report partial results: {}", enable ? "True" : "False"));
    State().recognizer->SetShouldReportPartialResults(enable);
}

void SpeechRecognition::SetLocale(const std::string& locale) {
    Log("Set locale: " + locale);
    State().recognizer->SetLocale(locale);
}

void SpeechRecognition::FeedText(const std::string& text) { State().recognizer->FeedText(text); }

void SpeechRecognition::Reset() {
    auto& facade = State();
    // Listeners go first, so nothing raised while the recognizer is replaced reaches them.
    // Settings held by the recognizer go with the old object.
    facade.onStart.Clear();
    facade.onResult.Clear();
    facade.onError.Clear();
    facade.onStop.Clear();
    facade.logging = true;
    Use(nullptr, nullptr);
}

}  // namespace integrations
