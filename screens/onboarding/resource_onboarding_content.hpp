#pragma once
// The onboarding's tables by learning goal, read from the shipped resource
// "onboarding/learning_expectations": a JSON object with the members
// "MilestonesSkillLevelDataStorage" (per goal: its marker's icon, the level texts, the headers with
// and without the child's name, the cloud and the analytics names of the levels) and
// "OnBoardingLearningExpectationsLocalizationStorage" (per goal: its text key).

#include "screens/onboarding/page_services.hpp"

#include <string>

namespace screens::onboarding {

class ResourceOnboardingContent final : public IOnboardingContent {
public:
    static constexpr const char* ResourcePath = "onboarding/learning_expectations";

    explicit ResourceOnboardingContent(std::string resourcePath = ResourcePath);
    // Both throw std::runtime_error naming the resource when it is missing or malformed (an
    // unknown goal or cloud, a member of the wrong kind).
    std::shared_ptr<const MilestoneLearningExpectationData> LoadSkillLevelData() override;
    std::shared_ptr<const OnBoardingLearningExpectationsLocalizationStorage> LoadGoalsLocalization() override;

private:
    std::string _resourcePath;
};

}  // namespace screens::onboarding
