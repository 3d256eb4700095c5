/*
 * Copies the metadata of one provider to two places: analytics user properties, and the current
 * child profile together with the onboarding answers. Both classes act at once in Initialize and
 * then listen to the provider's Changed, taking an empty flow id to mean that nothing is known
 * yet. The sender repeats on each change until disposed, while the updater stores a flag after its
 * first success and stops listening.
 */
#include "core/web_onboarding/user_meta_data_services.hpp"

#include "foundation/log/log_tags.hpp"

namespace core::web_onboarding {

namespace {
template <class T>
T& Required(T* value, const char* name) {
    if (!value) throw std::invalid_argument(name);
    return *value;
}
}  // namespace

UserMetaDataPropertySender::UserMetaDataPropertySender(IUserMetaDataProvider& provider, IAnalyticsEvents& analytics)
    : _provider(provider), _analytics(analytics) {}

void UserMetaDataPropertySender::Initialize() {
    if (_initialized) return;
    _initialized = true;
    Send();
    _provider.Changed.Add(this, &UserMetaDataPropertySender::Send);
}

// _initialized stays set, so an Initialize after this returns at once and does not subscribe
// again.
void UserMetaDataPropertySender::Dispose() { _provider.Changed.Remove(this, &UserMetaDataPropertySender::Send); }

void UserMetaDataPropertySender::Send() {
    if (_provider.FlowId().empty()) return;
    Set(FlowIdPropertyKey, _provider.FlowId());
    auto name = _provider.KidName();
    Set(NamePropertyKey, name.empty() ? std::string("None") : name);
    // Sent unfiltered: the -1 of an unmapped age group goes out as well.
    Set(AgePropertyKey, int64_t{_provider.KidAge()});
    for (auto& answer : _provider.QuizAnswers()) Set(answer.ViewName, answer.AnswerIds);
}

void UserMetaDataPropertySender::Set(std::string_view name, const AnalyticsValue& value) {
    _analytics.SetUserProperty(name, value);
    foundation::DevLog::LogMessage(
        foundation::LogTag({foundation::LogTags::Analytics(), foundation::LogTags::UserProperty()}),
        fmt::format("User property set: {}", name));
}

UserMetaDataProfileUpdater::UserMetaDataProfileUpdater(IUserMetaDataProvider* provider,
                                                       profiles::IProfilesManager* profilesManager,
                                                       onboarding::OnBoardingStorage* onBoardingStorage)
    : _provider(Required(provider, "provider")),
      _profilesManager(Required(profilesManager, "profilesManager")),
      _onBoardingStorage(Required(onBoardingStorage, "onBoardingStorage")),
      _updated(std::string(UpdatedKey), false) {}

void UserMetaDataProfileUpdater::Initialize() {
    if (_initialized) return;
    _initialized = true;
    Update();
    // Update may have set the flag just now, or an earlier run did; then there is no change left
    // to wait for.
    if (!_updated.Value()) _provider.Changed.Add(this, &UserMetaDataProfileUpdater::Update);
}

void UserMetaDataProfileUpdater::Dispose() { _provider.Changed.Remove(this, &UserMetaDataProfileUpdater::Update); }

void UserMetaDataProfileUpdater::Update() {
    if (_updated.Value() || _provider.FlowId().empty()) return;
    auto profile = _profilesManager.CurrentProfile();
    // The flag is still unset here, so the next Changed tries again.
    if (!profile) return;
    auto user = profile->GetData<profiles::UserData>();
    int32_t age = _provider.KidAge();
    // An age of -1 or 13 is skipped, yet the flag is set below all the same, so a later change
    // does not bring the age in.
    if (age >= 0 && age <= MaxAge) {
        user->SetAge(age);
        _onBoardingStorage.SetPlayerAge(age);
    }
    // Only a name the web onboarding received replaces the child's name: the default one would
    // overwrite a name given in the app.
    const auto& name = _provider.ReceivedKidName();
    if (!name.empty()) {
        user->SetName(name);
        _onBoardingStorage.SetPlayerName(name);
    }
    _updated.SetValue(true);
    Dispose();
}

}  // namespace core::web_onboarding
