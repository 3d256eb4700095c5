#pragma once
// Bring the web onboarding's metadata into the app: as analytics user properties, and once per
// device into the current child profile and the onboarding answers.

#include "core/common/analytics_events.hpp"
#include "core/onboarding/onboarding_storage.hpp"
#include "core/profiles/profiles_manager.hpp"
#include "core/web_onboarding/user_meta_data_provider.hpp"

namespace core::web_onboarding {

class IUserMetaDataPropertySender {
public:
    virtual ~IUserMetaDataPropertySender() = default;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
};

class UserMetaDataPropertySender final : public engine::Object, public IUserMetaDataPropertySender {
public:
    static constexpr std::string_view FlowIdPropertyKey = "web_flow_id";
    static constexpr std::string_view NamePropertyKey = "user_name";
    static constexpr std::string_view AgePropertyKey = "user_age";

    UserMetaDataPropertySender(IUserMetaDataProvider& provider, IAnalyticsEvents& analytics);
    // Sends now and after every change; once per process.
    void Initialize() override;
    void Dispose() override;

private:
    void Send();
    void Set(std::string_view name, const AnalyticsValue& value);

    IUserMetaDataProvider& _provider;
    IAnalyticsEvents& _analytics;
    bool _initialized = false;
};

class IUserMetaDataProfileUpdater {
public:
    virtual ~IUserMetaDataProfileUpdater() = default;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
};

class UserMetaDataProfileUpdater final : public engine::Object, public IUserMetaDataProfileUpdater {
public:
    static constexpr std::string_view UpdatedKey = "user_meta_data_profile_updated";
    static constexpr int32_t MaxAge = 12;

    // Throws std::invalid_argument naming the first null argument.
    UserMetaDataProfileUpdater(IUserMetaDataProvider* provider, profiles::IProfilesManager* profilesManager,
                               onboarding::OnBoardingStorage* onBoardingStorage);
    // Updates now and after every change, until it has updated once on this device.
    void Initialize() override;
    void Dispose() override;

private:
    void Update();

    IUserMetaDataProvider& _provider;
    profiles::IProfilesManager& _profilesManager;
    onboarding::OnBoardingStorage& _onBoardingStorage;
    foundation::PlayerPrefsBool _updated;
    bool _initialized = false;
};

}  // namespace core::web_onboarding
