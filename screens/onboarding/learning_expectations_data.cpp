/*
 * Finds authored onboarding records by learning expectation. The three storages share one linear
 * search over their own vector, which hands back a reference to the matching entry or throws with
 * a message naming the expectation.
 */
#include "screens/onboarding/learning_expectations_data.hpp"

#include <stdexcept>

namespace screens::onboarding {

namespace {

// The result points into `entries`, so it holds while that vector lives unchanged. With duplicate
// entries the first wins; an empty list throws.
template <class T>
const T& FindFirst(const std::vector<T>& entries, LearningExpectation expectation, const char* before,
                   const char* after) {
    for (const auto& entry : entries)
        if (entry.LearningExpectation == expectation) return entry;
    throw std::invalid_argument(before + engine::EnumName(expectation) + after);
}

}  // namespace

const LearningExpectationData& MilestoneLearningExpectationData::GetLearningExpectationData(
    LearningExpectation expectation) const {
    return FindFirst(LearningExpectationsData, expectation, "Learning expectation data for ", " not found");
}

const std::string& OnBoardingLearningExpectationsLocalizationStorage::GetLocalizationKey(
    LearningExpectation expectation) const {
    return FindFirst(_learningExpectationLocalizationData, expectation, "Localization data for ", " not found")
        .LocalizationKey;
}

const PersonalizeGameData& OnBoardingPersonalizeGamesDataStorage::GetPersonalizeGameData(
    LearningExpectation expectation) const {
    return FindFirst(_personalizeGamesData, expectation, "PersonalizeGameData for ", " not found");
}

}  // namespace screens::onboarding
