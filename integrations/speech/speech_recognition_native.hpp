#pragma once
// What a platform's speech recognizer and its permission requests offer the facade. Platform
// objects raise their events on the main thread.

#include "engine/core/event.hpp"
#include "engine/data/enum_table.hpp"

#include <functional>
#include <string>

namespace integrations {

// The push permission (integrations/notifications) is also an integrations::PermissionStatus, with
// other values. Speech code keeps the plain name, while the enumeration and its table of names are
// types of their own: the program holds both, and one table must never answer for the other.
inline namespace speech {
PELLO_ENUM(PermissionStatus, int32_t, NotDetermined = 0, Denied = 1, Restricted = 2, Authorized = 3)
}

struct SpeechRecognitionConstants {
    static constexpr std::string_view LogTag = "<color=#B2C248>SpeechRecognition</color>";
    static constexpr std::string_view NSSpeechRecognitionUsageDescriptionKey = "NSSpeechRecognitionUsageDescription";
    static constexpr std::string_view NSMicrophoneUsageDescriptionKey = "NSMicrophoneUsageDescription";
    static constexpr std::string_view iOSSpeechRecognitionNative =
        "AppSpeechRecognition.Runtime.iOS.SpeechRecognitionNative";
    static constexpr std::string_view iOSPermissionManagerNative =
        "AppSpeechRecognition.Runtime.iOS.PermissionManagerNative";
    static constexpr std::string_view PlatformNotSupported = "Platform not supported";
};

class ISpeechRecognitionNative {
public:
    virtual ~ISpeechRecognitionNative() = default;
    virtual bool IsRecognizing() const = 0;
    virtual std::string DeviceLocale() const = 0;
    engine::Event<> OnStart;
    engine::Event<std::string> OnResult;
    engine::Event<std::string> OnError;
    engine::Event<> OnStop;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    virtual void SetRecordingBufferSize(int size) = 0;
    virtual void SetRequiresOnDeviceRecognition(bool enable) = 0;
    virtual void SetShouldReportPartialResults(bool enable) = 0;
    virtual void SetLocale(const std::string& locale) = 0;
    // Text given as if it had been heard (the driver's "say"); ignored while not recognizing.
    virtual void FeedText(const std::string& text) = 0;
};

using PermissionCallback = std::function<void(PermissionStatus)>;

class IPermissionManagerNative {
public:
    virtual ~IPermissionManagerNative() = default;
    virtual PermissionStatus SpeechRecognitionPermissionStatus() const = 0;
    virtual PermissionStatus MicrophonePermissionStatus() const = 0;
    virtual void RequestSpeechRecognitionPermission(PermissionCallback callback) = 0;
    virtual void RequestMicrophonePermission(PermissionCallback callback) = 0;
    // Opens the system's settings page where the parent turns these permissions on; false where
    // the platform has none.
    virtual bool OpenSettings() { return false; }
};

// Stands in where no recognizer exists: every operation reports "Platform not supported".
class NullSpeechRecognitionNative final : public ISpeechRecognitionNative {
public:
    bool IsRecognizing() const override { return false; }
    std::string DeviceLocale() const override { return "Not supported"; }
    void Start() override { Refuse(); }
    void Stop() override { Refuse(); }
    void Initialize() override { Refuse(); }
    void Dispose() override { Refuse(); }
    void SetRecordingBufferSize(int) override { Refuse(); }
    void SetRequiresOnDeviceRecognition(bool) override { Refuse(); }
    void SetShouldReportPartialResults(bool) override { Refuse(); }
    void SetLocale(const std::string&) override { Refuse(); }
    void FeedText(const std::string&) override {}

private:
    void Refuse() { OnError.Raise(std::string(SpeechRecognitionConstants::PlatformNotSupported)); }
};

// Both permissions stay undetermined; requests answer at once.
class NullPermissionManagerNative final : public IPermissionManagerNative {
public:
    PermissionStatus SpeechRecognitionPermissionStatus() const override { return PermissionStatus::NotDetermined; }
    PermissionStatus MicrophonePermissionStatus() const override { return PermissionStatus::NotDetermined; }
    void RequestSpeechRecognitionPermission(PermissionCallback callback) override {
        if (callback) callback(PermissionStatus::NotDetermined);
    }
    void RequestMicrophonePermission(PermissionCallback callback) override {
        if (callback) callback(PermissionStatus::NotDetermined);
    }
};

}  // namespace integrations
