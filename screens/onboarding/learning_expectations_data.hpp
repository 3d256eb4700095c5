#pragma once
// Authored content by learning expectation: the milestone skill-level page's texts and icons, each
// expectation's localization key, and the personalised games. Read-only at run time.

#include "screens/onboarding/onboarding_choices.hpp"

#include <string>
#include <vector>

namespace screens::onboarding {

using choice::LearningExpectation;

PELLO_ENUM(CloudType, int32_t, None = 0, Small = 1, Big = 2)

struct LearningExpectationData {
    choice::LearningExpectation LearningExpectation = choice::LearningExpectation::None;
    // Shown on the expectation's milestone marker.
    std::string IconKey;
    // In the order of the page's level texts.
    std::vector<std::string> SkillLevelLocalizationKeys;
    std::string HeaderWithKidName;
    std::string HeaderWithoutKidName;
    onboarding::CloudType CloudType = onboarding::CloudType::None;
    std::vector<std::string> AnalyticsSkillLevels;
};

class MilestoneLearningExpectationData final {
public:
    static constexpr const char* AssetKey = "MilestonesSkillLevelDataStorage";
    std::vector<LearningExpectationData> LearningExpectationsData;
    // The first entry for the expectation; throws std::invalid_argument without one.
    const LearningExpectationData& GetLearningExpectationData(LearningExpectation expectation) const;
};

struct LearningExpectationLocalizationData {
    choice::LearningExpectation LearningExpectation = choice::LearningExpectation::None;
    std::string LocalizationKey;
};

class OnBoardingLearningExpectationsLocalizationStorage final {
public:
    static constexpr const char* AssetKey = "OnBoardingLearningExpectationsLocalizationStorage";
    explicit OnBoardingLearningExpectationsLocalizationStorage(std::vector<LearningExpectationLocalizationData> data)
        : _learningExpectationLocalizationData(std::move(data)) {}
    // Throws std::invalid_argument without an entry.
    const std::string& GetLocalizationKey(LearningExpectation expectation) const;

private:
    std::vector<LearningExpectationLocalizationData> _learningExpectationLocalizationData;
};

struct PersonalizeGameData {
    choice::LearningExpectation LearningExpectation = choice::LearningExpectation::None;
    std::string TitleLocalizationKey;
    // Asset paths of the games' icons, parallel to their name keys.
    std::vector<std::string> IconPaths;
    std::vector<std::string> NameLocalizationKeys;
};

class OnBoardingPersonalizeGamesDataStorage final {
public:
    explicit OnBoardingPersonalizeGamesDataStorage(std::vector<PersonalizeGameData> data)
        : _personalizeGamesData(std::move(data)) {}
    // Throws std::invalid_argument without an entry.
    const PersonalizeGameData& GetPersonalizeGameData(LearningExpectation expectation) const;

private:
    std::vector<PersonalizeGameData> _personalizeGamesData;
};

}  // namespace screens::onboarding
