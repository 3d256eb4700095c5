#include "flows/localization/localization_key_resolvers.hpp"

#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "services/localization/text_localization_setter.hpp"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string_view>

namespace flows::localization {
namespace {

std::string_view Trimmed(std::string_view text) {
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

void RequireKey(const std::string& key, const char* name) {
    if (key.empty()) throw std::invalid_argument(std::string("Value cannot be null. (Parameter '") + name + "')");
}

}  // namespace

bool LocalizationKeyValidator::IsKeyValid(const std::string& key, const services::localization::DescriptorList& shipped,
                                          std::string& message, Severity& severity) {
    using Setter = services::localization::TextLocalizationSetter;
    Setter::Severity found = Setter::Severity::None;
    bool valid = Setter::IsKeyValid(key, shipped, message, found);
    severity = found == Setter::Severity::Error     ? Severity::Error
               : found == Setter::Severity::Warning ? Severity::Warning
                                                    : Severity::None;
    return valid;
}

std::string FixedLocalizationKeyResolver::ResolveKey() const {
    if (_key.empty()) throw std::logic_error("FixedLocalizationKeyResolver: key is not set.");
    return _key;
}

ProfileNameLocalizationKeyResolver::ProfileNameLocalizationKeyResolver(std::string nameExistKey,
                                                                       std::string nameNonExistKey)
    : _nameExistKey(std::move(nameExistKey)), _nameNonExistKey(std::move(nameNonExistKey)) {
    RequireKey(_nameExistKey, "profileNameExistKey");
    RequireKey(_nameNonExistKey, "profileNameNonExistKey");
}

void ProfileNameLocalizationKeyResolver::Construct(
    std::shared_ptr<core::profiles::IProfilesManager> profilesManager,
    std::shared_ptr<core::profiles::IChildrenDataProvider> childrenDataProvider) {
    _profilesManager = std::move(profilesManager);
    _childrenDataProvider = std::move(childrenDataProvider);
}

std::string ProfileNameLocalizationKeyResolver::ResolveKey() const {
    if (!_profilesManager || !_childrenDataProvider)
        throw std::logic_error(
            "ProfileNameLocalizationKeyResolver dependencies not initialized. Call Construct() first.");
    std::string name;
    if (auto profile = _profilesManager->CurrentProfile()) {
        engine::Ref<core::profiles::UserData> userData;
        if (profile->TryToGetData(userData)) name = userData->Name();
    }
    bool ownName = !EqualsIgnoringCase(name, _childrenDataProvider->GetDefaultName());
    return ownName ? _nameExistKey : _nameNonExistKey;
}

OnboardingSaveLocalizationKeyResolver::OnboardingSaveLocalizationKeyResolver(
    std::vector<std::string> onboardingSaveKeys, std::string existKey, std::string nonExistKey)
    : _onboardingSaveKeys(std::move(onboardingSaveKeys)),
      _existKey(std::move(existKey)),
      _nonExistKey(std::move(nonExistKey)) {
    RequireKey(_existKey, "profileNameExistKey");
    RequireKey(_nonExistKey, "profileNameNonExistKey");
}

void OnboardingSaveLocalizationKeyResolver::Construct(std::shared_ptr<core::onboarding::OnBoardingStorage> storage) {
    _storage = std::move(storage);
}

std::string OnboardingSaveLocalizationKeyResolver::ResolveKey() const {
    if (!_storage) throw std::logic_error("OnBoardingStorage dependencies not initialized. Call Construct() first.");
    bool given = std::any_of(_onboardingSaveKeys.begin(), _onboardingSaveKeys.end(), [&](const std::string& key) {
        return !key.empty() && _storage->HasParameter(key) &&
               !_storage->GetParameter<std::vector<std::string>>(key).empty();
    });
    return given ? _existKey : _nonExistKey;
}

void WebQuizAnswerKeyResolver::Construct(
    std::shared_ptr<core::web_onboarding::IUserMetaDataProvider> metaDataProvider) {
    _metaDataProvider = std::move(metaDataProvider);
}

void WebQuizAnswerKeyResolver::InjectWith(engine::Container& container) {
    container.Inject(*this);
    for (auto& map : _keyMaps)
        if (map.KeyResolver) map.KeyResolver->InjectWith(container);
    if (_fallbackKeyResolver) _fallbackKeyResolver->InjectWith(container);
}

std::string WebQuizAnswerKeyResolver::ResolveKey() const {
    if (_metaDataProvider)
        for (const auto& answer : _metaDataProvider->QuizAnswers())
            for (const auto& map : _keyMaps) {
                if (Trimmed(map.ViewName) != Trimmed(answer.ViewName)) continue;
                bool answered =
                    std::any_of(answer.AnswerIds.begin(), answer.AnswerIds.end(),
                                [&](const std::string& id) { return Trimmed(id) == Trimmed(map.AnswerId); });
                if (answered && map.KeyResolver) return map.KeyResolver->ResolveKey();
            }
    foundation::DevLog::LogError(foundation::LogTag{foundation::LogTags::Localization(), "WebQuizAnswerKeyResolver"},
                                 "No suitable meta data keys found, using fallback");
    return _fallbackKeyResolver ? _fallbackKeyResolver->ResolveKey() : std::string();
}

std::optional<std::string> WebQuizAnswerKeyResolver::PreviewKey() const {
    auto* fallback = dynamic_cast<const FixedLocalizationKeyResolver*>(_fallbackKeyResolver.get());
    return fallback ? fallback->Key() : std::string();
}

}  // namespace flows::localization
