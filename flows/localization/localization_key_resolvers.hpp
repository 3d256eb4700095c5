#pragma once
// The key resolvers of universal texts: one fixed key, or a choice between keys
// by the app's state (whether the child has a name of its own, whether the parent answered some
// onboarding questions, which answers the web quiz gave). Resolvers are plain values held by the
// text; the ones that read the app's state get their services through Construct.

#include "core/onboarding/onboarding_storage.hpp"
#include "core/profiles/children_data_provider.hpp"
#include "core/profiles/profiles_manager.hpp"
#include "core/web_onboarding/user_meta_data_provider.hpp"
#include "engine/container/container.hpp"
#include "services/localization/localization_descriptors.hpp"
#include "ui/localization/localization_key_resolver.hpp"

#include <memory>
#include <string>
#include <vector>

namespace flows::localization {

using ::ui::localization::EmptyLocalizationKeyResolver;
using ::ui::localization::ILocalizationKeyResolver;

// The authoring check of a key: the foundation's identifier rule, snake_case words joined by single
// '_', '.' or '-', and a descriptor of the shipped default localization with exactly this key.
class LocalizationKeyValidator final {
public:
    enum class Severity { None, Warning, Error };
    static bool IsKeyValid(const std::string& key, const ::services::localization::DescriptorList& shipped,
                           std::string& message, Severity& severity);
};

class FixedLocalizationKeyResolver final : public ILocalizationKeyResolver {
public:
    FixedLocalizationKeyResolver() = default;
    explicit FixedLocalizationKeyResolver(std::string key) : _key(std::move(key)) {}
    // Throws std::logic_error "FixedLocalizationKeyResolver: key is not set." for an empty key.
    std::string ResolveKey() const override;
    // The key, empty when none is set.
    std::optional<std::string> PreviewKey() const override { return _key; }
    const std::string& Key() const noexcept { return _key; }
    bool IsKeyValid(const ::services::localization::DescriptorList& shipped, std::string& message,
                    LocalizationKeyValidator::Severity& severity) const {
        return LocalizationKeyValidator::IsKeyValid(_key, shipped, message, severity);
    }

private:
    std::string _key;
};

class ProfileNameLocalizationKeyResolver final : public ILocalizationKeyResolver {
public:
    ProfileNameLocalizationKeyResolver() = default;
    // Throws std::invalid_argument naming "profileNameExistKey" or "profileNameNonExistKey" when empty.
    ProfileNameLocalizationKeyResolver(std::string nameExistKey, std::string nameNonExistKey);

    void Construct(std::shared_ptr<core::profiles::IProfilesManager> profilesManager,
                   std::shared_ptr<core::profiles::IChildrenDataProvider> childrenDataProvider);
    void InjectWith(engine::Container& container) override { container.Inject(*this); }
    // The first key when the current child's name differs, ignoring case, from the default child
    // name. Throws std::logic_error before Construct.
    std::string ResolveKey() const override;
    std::optional<std::string> PreviewKey() const override { return _nameExistKey; }
    const std::string& NameExistKey() const noexcept { return _nameExistKey; }
    const std::string& NameNonExistKey() const noexcept { return _nameNonExistKey; }

private:
    std::string _nameExistKey;
    std::string _nameNonExistKey;
    std::shared_ptr<core::profiles::IProfilesManager> _profilesManager;
    std::shared_ptr<core::profiles::IChildrenDataProvider> _childrenDataProvider;
};

class OnboardingSaveLocalizationKeyResolver final : public ILocalizationKeyResolver {
public:
    OnboardingSaveLocalizationKeyResolver() = default;
    // Throws std::invalid_argument when either key is empty.
    OnboardingSaveLocalizationKeyResolver(std::vector<std::string> onboardingSaveKeys, std::string existKey,
                                          std::string nonExistKey);

    void Construct(std::shared_ptr<core::onboarding::OnBoardingStorage> storage);
    void InjectWith(engine::Container& container) override { container.Inject(*this); }
    // The exist key when some listed answer is stored and not empty. Throws std::logic_error before
    // Construct.
    std::string ResolveKey() const override;
    std::optional<std::string> PreviewKey() const override { return _existKey; }
    bool IsKeyNotNull() const noexcept { return !_onboardingSaveKeys.empty(); }
    const std::string& ExistKey() const noexcept { return _existKey; }
    const std::string& NonExistKey() const noexcept { return _nonExistKey; }

private:
    std::vector<std::string> _onboardingSaveKeys;
    std::string _existKey;
    std::string _nonExistKey;
    std::shared_ptr<core::onboarding::OnBoardingStorage> _storage;
};

class WebQuizAnswerKeyResolver final : public ILocalizationKeyResolver {
public:
    struct MetaDataKeyMap {
        std::string ViewName;
        std::string AnswerId;
        std::shared_ptr<ILocalizationKeyResolver> KeyResolver;
    };

    WebQuizAnswerKeyResolver() = default;
    WebQuizAnswerKeyResolver(std::vector<MetaDataKeyMap> keyMaps,
                             std::shared_ptr<ILocalizationKeyResolver> fallbackKeyResolver)
        : _keyMaps(std::move(keyMaps)), _fallbackKeyResolver(std::move(fallbackKeyResolver)) {}

    // Stores the provider; the maps' resolvers and the fallback are injected with the same container.
    void Construct(std::shared_ptr<core::web_onboarding::IUserMetaDataProvider> metaDataProvider);
    void InjectWith(engine::Container& container) override;
    // The resolver of the first map matching a quiz answer (answers in order, then maps in order;
    // names and ids compared trimmed, case-sensitive), else the fallback's key, logged.
    std::string ResolveKey() const override;
    // The fallback's key when the fallback is a fixed one.
    std::optional<std::string> PreviewKey() const override;
    const std::vector<MetaDataKeyMap>& KeyMaps() const noexcept { return _keyMaps; }
    const std::shared_ptr<ILocalizationKeyResolver>& FallbackKeyResolver() const noexcept {
        return _fallbackKeyResolver;
    }

private:
    std::vector<MetaDataKeyMap> _keyMaps;
    std::shared_ptr<ILocalizationKeyResolver> _fallbackKeyResolver;
    std::shared_ptr<core::web_onboarding::IUserMetaDataProvider> _metaDataProvider;
};

}  // namespace flows::localization
