#pragma once
// What display conditions read of the outside services; each service's module registers its side.

#include "core/conditions/condition_enums.hpp"
#include "core/play_counters/letters_storage.hpp"

#include <map>
#include <optional>
#include <string>

namespace core::condition_checker {

class IUserTypeProvider {
public:
    virtual ~IUserTypeProvider() = default;
    virtual std::string Current() const = 0;
};

// The install attribution's data, once received.
struct ConversionData {
    std::string MediaSource;
    std::optional<std::string> Campaign;
    bool IsOrganic = false;
};

class IConversionDataSource {
public:
    virtual ~IConversionDataSource() = default;
    virtual std::optional<ConversionData> GetConversionData() const = 0;
};

class IPushState {
public:
    virtual ~IPushState() = default;
    // Empty when no push was received.
    virtual std::string LastReceivedNotificationId() const = 0;
    virtual std::map<std::string, std::string> LastReceivedNotificationData() const = 0;
    virtual conditions::PushPermissionStatus PermissionStatus() const = 0;
};

class ISpeechPermissions {
public:
    virtual ~ISpeechPermissions() = default;
    virtual conditions::SpeechPermissionStatus MicrophonePermissionStatus() const = 0;
    virtual conditions::SpeechPermissionStatus SpeechRecognitionPermissionStatus() const = 0;
};

// The shipped alphabets, loaded from content when first needed.
class ILettersSource {
public:
    virtual ~ILettersSource() = default;
    virtual const play_counters::LettersStorage& Letters() = 0;
};

class ISystemLanguageSource {
public:
    virtual ~ISystemLanguageSource() = default;
    virtual conditions::SystemLanguage SystemLanguage() const = 0;
};

}  // namespace core::condition_checker
