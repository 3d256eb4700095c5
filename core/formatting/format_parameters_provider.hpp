#pragma once
// The arguments of the app's numbered text placeholders: slot 200 is always the child's name from
// the onboarding, slot 112 always the current year, and so on. Every call builds a fresh array from
// the current state.

#include "core/onboarding/onboarding_storage.hpp"
#include "core/profiles/profiles_manager.hpp"
#include "core/web_onboarding/user_meta_data_provider.hpp"

#include <optional>
#include <string>
#include <vector>

namespace core::formatting {

// A slot holds a text or is empty.
using FormatParameters = std::vector<std::optional<std::string>>;

class IFormatParametersProvider {
public:
    virtual ~IFormatParametersProvider() = default;
    // TotalArraySize slots; the caller owns the array.
    virtual FormatParameters GetParameters() = 0;
};

class PelloFormatParametersProvider final : public IFormatParametersProvider {
public:
    static constexpr size_t TotalArraySize = 401;
    static constexpr size_t ProfileStartIndex = 200;
    static constexpr size_t WebQuizAnswersStartIndex = 220;
    static constexpr std::string_view LinkCloseTag = "</link>";
    static constexpr std::string_view LinkPrivacyPolicy = "PrivacyPolicy";
    static constexpr std::string_view LinkTermsOfService = "TermsOfService";
    static constexpr std::string_view NotSetYetLocalizationKey = "not_set_yet";

    // Throws std::invalid_argument naming the first null argument.
    PelloFormatParametersProvider(const ILocalizedTexts* localizationSystem,
                                  onboarding::OnBoardingStorage* onBoardingStorage,
                                  profiles::IProfilesManager* profilesManager,
                                  profiles::IChildrenDataProvider* childrenDataProvider,
                                  web_onboarding::IUserMetaDataProvider* userMetaDataProvider);

    // A slot whose text cannot be made (a text key without a text, a store that cannot be read) is
    // left empty and logged, so that the texts that do not use it still format.
    FormatParameters GetParameters() override;

private:
    void SetParameter(FormatParameters& parameters, size_t slot, std::string value) const;
    void FillSlot(FormatParameters& parameters, size_t slot, const std::function<std::string()>& make) const;
    void FillDynamicBaseData(FormatParameters& parameters);
    std::string GetDaysAmountAfterTodayDate(int days, bool shortMonth) const;
    std::string Text(std::string_view key) const;
    std::string GetProfileNameOr(const std::string& fallback) const;
    std::string GetProfileAge() const;
    std::string GetOnboardingList(std::string_view parameter,
                                  const std::vector<std::pair<std::string_view, std::string_view>>& table) const;
    std::string GetOnboardingAdhd() const;
    std::string GetWebQuizAnswers(std::string_view viewId) const;
    std::string GetPossessiveForm(const std::string& text) const;

    const ILocalizedTexts& _localization;
    onboarding::OnBoardingStorage& _onBoardingStorage;
    profiles::IProfilesManager& _profilesManager;
    profiles::IChildrenDataProvider& _childrenDataProvider;
    web_onboarding::IUserMetaDataProvider& _userMetaDataProvider;
    FormatParameters _template;
    bool _templateFilled = false;
};

// Builds an argument array of a chosen size.
class FormatParams final {
public:
    explicit FormatParams(size_t size) : _params(size) {}
    FormatParams& Set(size_t index, std::string value) {
        _params.at(index) = std::move(value);
        return *this;
    }
    FormatParameters& ToArray() noexcept { return _params; }

private:
    FormatParameters _params;
};

}  // namespace core::formatting
