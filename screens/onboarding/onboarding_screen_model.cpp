/*
 * Joins four configuration records into the page list and later stores the outcome of the
 * questionnaire. GeneratePagesData goes from groups to flows by id, and from each flow to its
 * condition and view, again by id. The records come through getters that load them once and cache
 * them in the model. SetOnBoardingCompleted is the closing step: it combines the answers in the
 * onboarding storage with what the current profile already knows.
 */
#include "screens/onboarding/onboarding_screen_model.hpp"

#include "core/onboarding/onboarding_storage.hpp"
#include "core/profiles/children_data_provider.hpp"
#include "core/profiles/profile.hpp"
#include "core/profiles/profile_data.hpp"
#include "core/profiles/profiles_manager.hpp"
#include "foundation/log/dev_log.hpp"
#include "integrations/messaging/customer_io.hpp"
#include "integrations/messaging/reteno.hpp"
#include "services/remote_configs/configs_provider.hpp"

#include <stdexcept>

namespace screens::onboarding {

namespace {

// Runs inside the constructor's initializer list, so a null service stops construction at once and
// the error carries its name, as in "reteno is required".
template <class T>
std::shared_ptr<T> Required(std::shared_ptr<T> service, const char* name) {
    if (!service) throw std::invalid_argument(std::string(name) + " is required");
    return service;
}

}  // namespace

OnBoardingScreenModel::OnBoardingScreenModel(
    std::shared_ptr<services::remote_configs::IConfigsProvider> configsProvider,
    std::shared_ptr<core::onboarding::OnBoardingStorage> onBoardingStorage,
    std::shared_ptr<core::profiles::IProfilesManager> profilesManager,
    std::shared_ptr<core::profiles::IChildrenDataProvider> childrenDataProvider,
    std::shared_ptr<integrations::IReteno> reteno)
    : _configsProvider(Required(std::move(configsProvider), "configsProvider")),
      _onBoardingStorage(Required(std::move(onBoardingStorage), "onBoardingStorage")),
      _profilesManager(Required(std::move(profilesManager), "profilesManager")),
      _childrenDataProvider(Required(std::move(childrenDataProvider), "childrenDataProvider")),
      _reteno(Required(std::move(reteno), "reteno")) {}

const OnBoardingSettings& OnBoardingScreenModel::Settings() {
    // If GetConfig throws, the pointer stays empty and the next call tries again. Once loaded it
    // is not replaced, so the returned reference is valid as long as the model lives.
    if (!_settings) _settings = _configsProvider->GetConfig<OnBoardingSettings>(OnBoardingSettings::Key);
    return *_settings;
}

const OnBoardingFlowSettings& OnBoardingScreenModel::FlowSettings() {
    if (!_flowSettings)
        _flowSettings = _configsProvider->GetConfig<OnBoardingFlowSettings>(OnBoardingFlowSettings::Key);
    return *_flowSettings;
}

// Not const like the other getters, because Find on this record fills a cache inside it.
OnBoardingViewsSettings& OnBoardingScreenModel::ViewSettings() {
    if (!_viewSettings)
        _viewSettings = _configsProvider->GetConfig<OnBoardingViewsSettings>(OnBoardingViewsSettings::Key);
    return *_viewSettings;
}

const OnBoardingConditionSettings& OnBoardingScreenModel::Conditions() {
    if (!_conditions)
        _conditions = _configsProvider->GetConfig<OnBoardingConditionSettings>(OnBoardingConditionSettings::Key);
    return *_conditions;
}

std::vector<PageDataPtr> OnBoardingScreenModel::GeneratePagesData() {
    std::vector<PageDataPtr> pages;
    const auto& groups = Settings().FlowGroups;
    const auto& flows = FlowSettings().Flows;
    auto& views = ViewSettings();
    const auto& conditions = Conditions();
    for (const auto& group : groups) {
        std::vector<std::shared_ptr<const OnBoardingFlow>> resolved;
        // Keeps the order of FlowIds, not that of the flows record. The first flow with a matching
        // id wins, an unknown id is passed over without a log line, and an id listed twice gives
        // two entries.
        for (const auto& id : group.FlowIds)
            for (const auto& flow : flows)
                if (flow && flow->Id == id) {
                    resolved.push_back(flow);
                    break;
                }
        auto maxProgress = static_cast<int32_t>(resolved.size());
        // With four resolved flows this group gets a maximum of 3, where any other group would get
        // 4.
        if (group.GroupId == ChildInfoGroupId) --maxProgress;
        int32_t counter = 1;
        for (const auto& flow : resolved) {
            auto condition = conditions.Find(flow->ConditionId);
            if (!condition) {
                foundation::DevLog::LogError("", "Flow condition id: " + flow->ConditionId +
                                                     ", not contains in conditions config, flow will be skipped.");
                continue;
            }
            auto view = views.Find(flow->ViewId);
            if (!view) {
                foundation::DevLog::LogError(
                    "", "Flow view id: " + flow->ViewId + ", not contains in view config, flow will be skipped.");
                continue;
            }
            pages.push_back(std::make_shared<PageData>(group.GroupId, flow, condition, view, group.GroupsToSkip,
                                                       std::make_shared<PageProgressData>(counter, maxProgress)));
            // Advances only for pages really added, so a skipped flow leaves no gap in the
            // numbering. It starts again at 1 for each group.
            ++counter;
        }
    }
    return pages;
}

void OnBoardingScreenModel::SetOnBoardingCompleted() {
    // Stored before the profile is touched, so an error from SaveChildProfile comes after the
    // completion has been recorded.
    _onBoardingStorage->SetIsOnBoardingCompleted(true);
    SaveChildProfile();
}

void OnBoardingScreenModel::SaveChildProfile() {
    auto profile = _profilesManager->CurrentProfile();
    if (!profile) throw std::runtime_error("There is no current profile to save the child's answers in.");
    auto user = profile->GetData<core::profiles::UserData>();

    int32_t age = user->Age();
    // An age already in the profile wins; the answer from the questionnaire only fills an unknown
    // one.
    if (age == core::profiles::UserData::UnknownAge) age = _onBoardingStorage->PlayerAge();

    const std::string defaultName = _childrenDataProvider->GetDefaultName();
    std::string name = user->Name();
    // The default name counts as no name. With the default "Player", a profile named "Player" and
    // the answer "Robin" give "Robin"; an empty answer or "None" gives "Player" again.
    if (name.empty() || name == defaultName) {
        name = _onBoardingStorage->PlayerName();
        if (name.empty() || name == "None") name = defaultName;
    }

    const std::string ageText = std::to_string(age);
    integrations::UserAttributes attributes;
    // Age is sent as text. An age of -1 goes out as "-1" in KID_AGE but as "0" in KID_AGEPUSH,
    // while 5 is "5" in both.
    attributes.Fields = {{"PERSONAL.KID_NAME", name},
                         {"PERSONAL.KID_AGE", ageText},
                         {"PERSONAL.KID_AGEPUSH", std::to_string(age < 0 ? 0 : age)}};
    _reteno->UpdateUserAttributes(attributes, std::nullopt, std::nullopt, std::nullopt);
    integrations::CustomerIO::Bridge().SetProfileAttributes({{"kid_name", name}, {"kid_age", ageText}});

    user->SetName(name);
    user->SetAge(age);
}

}  // namespace screens::onboarding
