#pragma once
// The app's display-condition checker: the core's checker over the app's own services (device,
// account, attribution, push, speech, the shipped alphabets, the menu's stores). The services of
// the start-up come first; the menu's stores are made by the start-up's games-structure step, and
// the checker is composed then. A condition asked before that is an error of the caller's order.

#include "core/condition_checker/condition_checker.hpp"
#include "core/conditions/condition_checker.hpp"
#include "core/startup/startup_contracts.hpp"
#include "integrations/accounts/authentication_service.hpp"

#include <filesystem>
#include <memory>

namespace integrations {
class IAppsFlyerEndpoints;
}

namespace app {

// What the start-up brings for the conditions.
struct ConditionServices {
    std::shared_ptr<services::device_data::IDeviceData> deviceData;
    engine::Ref<integrations::IAuthenticationService> authentication;
    core::conditions::IIpDataProvider* ipData = nullptr;
    std::shared_ptr<integrations::IAppsFlyerEndpoints> attribution;
    std::shared_ptr<core::startup::IUserTypeProvider> userType;
    // The baked pack, whose stroke sets give the alphabets.
    std::filesystem::path pack;
};

// What the menu keeps for the process.
struct ConditionStores {
    core::onboarding::OnBoardingStorage& onBoarding;
    core::play_counters::GamesStorage& games;
    core::profiles::IProfilesManager& profiles;
    core::profiles::IChildrenDataProvider& childrenData;
    const core::ILocalizedTexts& texts;
};

// The alphabet of each language, from the pack's stroke sets ("latin", "ru", "uk"): the capitals
// of a set, in authored order, for each language the set writes.
class PackLetters final : public core::condition_checker::ILettersSource {
public:
    explicit PackLetters(std::filesystem::path pack) : _pack(std::move(pack)) {}
    // Throws std::runtime_error when the pack has no stroke sets.
    const core::play_counters::LettersStorage& Letters() override;

private:
    std::filesystem::path _pack;
    std::unique_ptr<core::play_counters::LettersStorage> _letters;
};

// The speech recognition's permissions as the conditions name them.
class SpeechPermissions final : public core::condition_checker::ISpeechPermissions {
public:
    core::conditions::SpeechPermissionStatus MicrophonePermissionStatus() const override;
    core::conditions::SpeechPermissionStatus SpeechRecognitionPermissionStatus() const override;
};

class AppConditions final : public core::condition_checker::IConditionChecker,
                            public core::conditions::IConditionChecker {
public:
    AppConditions();
    ~AppConditions() override;
    AppConditions(const AppConditions&) = delete;
    AppConditions& operator=(const AppConditions&) = delete;

    // Throws std::invalid_argument naming a missing service.
    void UseServices(ConditionServices services);
    // Builds the checker; throws std::logic_error before UseServices.
    void Compose(const ConditionStores& stores);
    // What the web onboarding attached to the account; null before Compose.
    core::web_onboarding::IUserMetaDataProvider* MetaData() const noexcept;

    // Both throw std::logic_error naming the condition before Compose.
    bool IsFit(const core::conditions::Condition& condition, bool showConditionLog) override;
    bool IsConditionFits(const core::conditions::Condition& condition, bool logCondition) override;

private:
    struct Parts;
    std::unique_ptr<Parts> _parts;
};

}  // namespace app
