#pragma once
// For tests of the app as a parent sees it on a later launch: the data folder of an install whose
// questionnaire was finished, so that the app opens straight at game selection.

#include "core/conditions/survey_register.hpp"
#include "core/onboarding/onboarding_storage.hpp"
#include "engine/storage/preference_store.hpp"
#include "foundation/common/enum_names.hpp"
#include "foundation/storage/player_prefs.hpp"

#include <filesystem>
#include <string_view>

#include <fmt/format.h>

namespace app::testing {

inline void FinishOnboarding(const std::filesystem::path& dataFolder) {
    engine::PreferenceStore store(dataFolder);
    foundation::PlayerPrefs::Use(&store);
    core::onboarding::OnBoardingStorage().SetIsOnBoardingCompleted(true);
    foundation::PlayerPrefs::Use(nullptr);
    store.Flush();
}

// Stores a parents' survey's status in the data folder, as if the parent had answered it so. Only
// the folder is written: what an app read of it before is left as it was.
inline void SetSurveyStatus(const std::filesystem::path& dataFolder, std::string_view surveyId,
                            core::conditions::SurveyStatus status) {
    engine::PreferenceStore store(dataFolder);
    store.SetString(fmt::format(fmt::runtime(core::conditions::SurveyRegister::StatusKeyPattern), surveyId),
                    foundation::EnumToString(status));
    store.Flush();
}

}  // namespace app::testing
