#pragma once
// Localized texts whose key is chosen when they are shown: by the child's age, by whether the child's
// profile has a name of its own, or by the latest answer to an onboarding question. The texts are
// filled with the app's numbered format parameters when a provider is given.

#include "core/formatting/format_parameters_provider.hpp"
#include "core/onboarding/onboarding_choice_key.hpp"
#include "core/onboarding/onboarding_storage.hpp"
#include "core/profiles/children_data_provider.hpp"
#include "core/profiles/profiles_manager.hpp"
#include "services/localization/text_localization_setter.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace ui::localization {

class TextDynamicLocalizationSetter : public services::localization::TextLocalizationSetter {
public:
    using TextLocalizationSetter::TextLocalizationSetter;

    // The provider may be null: the texts are then shown unformatted.
    void Construct(::core::formatting::IFormatParametersProvider* formatParametersProvider);

    // The component started: marks it constructed and shows its text.
    void Start();
    // Shown again after it started: shows the text of the key chosen now.
    void OnShown();
    bool IsConstructed() const noexcept { return _constructed; }

    // Throws std::invalid_argument "Determined localization key not set, object: <name>" for an
    // empty key.
    void UpdateLocalization();

    // The formatted text of the key and the language it was found in. A text that does not format
    // is logged (the key as message) and returned as it stands.
    virtual std::string GetText(const std::string& key, services::localization::Language& language);
    virtual std::string DetermineLocalizationKey() = 0;

private:
    ::core::formatting::IFormatParametersProvider* _formatParametersProvider = nullptr;
    bool _constructed = false;
};

class ChildAgeTextDynamicLocalizationSetter : public TextDynamicLocalizationSetter {
public:
    struct LocalizationMap {
        int32_t Age = 0;
        std::string LocalizationKey;
    };

    using TextDynamicLocalizationSetter::Construct;
    using TextDynamicLocalizationSetter::TextDynamicLocalizationSetter;
    void Construct(::core::onboarding::OnBoardingStorage* onBoardingStorage);

    std::string DetermineLocalizationKey() override;
    // The authoring check.
    bool IsDefaultKeyValid() const { return !defaultLocalizationKey.empty(); }

    std::string defaultLocalizationKey;
    std::vector<LocalizationMap> localizationMap;

private:
    ::core::onboarding::OnBoardingStorage* _onBoardingStorage = nullptr;
};

class ProfileNameTextDynamicLocalizationSetter : public TextDynamicLocalizationSetter {
public:
    using TextDynamicLocalizationSetter::Construct;
    using TextDynamicLocalizationSetter::TextDynamicLocalizationSetter;
    void Construct(::core::profiles::IProfilesManager* profilesManager,
                   ::core::profiles::IChildrenDataProvider* childrenDataProvider);

    std::string DetermineLocalizationKey() override;

    std::string profileNameExistKey;
    std::string profileNameNonExistKey;

protected:
    // A current profile whose name is set and is not the default child name in any letter case.
    // A profile without its user data throws the profile's missing-data error.
    bool HasProfileName() const;
    std::string ProfileNameKey() const { return HasProfileName() ? profileNameExistKey : profileNameNonExistKey; }

private:
    ::core::profiles::IProfilesManager* _profilesManager = nullptr;
    ::core::profiles::IChildrenDataProvider* _childrenDataProvider = nullptr;
};

class OnBoardingChoiceTextDynamicLocalizationSetter final : public ProfileNameTextDynamicLocalizationSetter {
public:
    struct LocalizationMap {
        ::core::onboarding::OnboardingChoiceKey ChoiceKey;
        std::string LocalizationKey;
        // The authoring check: the choice key is set and names a choice.
        bool IsValid() const;
    };

    using ProfileNameTextDynamicLocalizationSetter::Construct;
    using ProfileNameTextDynamicLocalizationSetter::ProfileNameTextDynamicLocalizationSetter;
    void Construct(::core::onboarding::OnBoardingStorage* onBoardingStorage);

    // The key of the answer value chosen last, else the profile-name rule.
    std::string DetermineLocalizationKey() override;
    bool IsSaveKeyValid() const { return !saveKey.empty(); }
    const std::vector<std::string>& SelectionOrder() const noexcept { return _selectionOrder; }

    std::string saveKey;
    std::vector<LocalizationMap> localizationMap;

private:
    void UpdateSelectionOrder(const std::vector<std::string>& choices);

    ::core::onboarding::OnBoardingStorage* _onBoardingStorage = nullptr;
    std::vector<std::string> _previousChoices;
    std::vector<std::string> _selectionOrder;
};

}  // namespace ui::localization
