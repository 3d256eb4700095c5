#pragma once
// The one entry of speech recognition: permissions, the recognizer's settings, start and stop, and
// four events on the main thread. The app registers the desktop recognizer when a microphone
// exists; otherwise null objects answer and every operation reports "Platform not supported".
// Process-wide; Reset for tests.

#include "integrations/speech/speech_recognition_native.hpp"

#include <memory>

namespace integrations {

class SpeechRecognition final {
public:
    // Registers the platform objects (the facade keeps them) and subscribes to the recognizer.
    static void Use(std::unique_ptr<ISpeechRecognitionNative> recognizer,
                    std::unique_ptr<IPermissionManagerNative> permissions);
    static bool IsPlatformSupported();

    static bool IsRecognizing();
    static std::string DeviceLocale();
    static PermissionStatus SpeechRecognitionPermissionStatus();
    static PermissionStatus MicrophonePermissionStatus();
    static void SetEnableLogging(bool enabled);

    static engine::Event<>& OnStart();
    static engine::Event<std::string>& OnResult();
    static engine::Event<std::string>& OnError();
    static engine::Event<>& OnStop();

    static void RequestSpeechRecognitionPermission(PermissionCallback callback = {});
    static void RequestMicrophonePermission(PermissionCallback callback = {});
    // Takes the parent to the system's settings page for the microphone and speech recognition;
    // where the platform has none, says so in the log.
    static void OpenSettings();
    // Asks both permissions first; a refusal reaches OnError and nothing starts.
    static void Start();
    static void Stop();
    static void Initialize();
    static void Dispose();
    static void SetRecordingBufferSize(int size);
    static void SetRequiresOnDeviceRecognition(bool enable);
    static void SetShouldReportPartialResults(bool enable);
    static void SetLocale(const std::string& locale);
    // The text-feed hook: text heard as if spoken, while recognizing.
    static void FeedText(const std::string& text);

    static void Reset();
};

}  // namespace integrations
