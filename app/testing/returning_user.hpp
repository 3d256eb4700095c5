#pragma once
// For tests of the app as a parent sees it on a later launch: the data folder of an install whose
// questionnaire was finished, so that the app opens straight at game selection.

#include "core/onboarding/onboarding_storage.hpp"
#include "engine/storage/preference_store.hpp"
#include "foundation/storage/player_prefs.hpp"

#include <filesystem>

namespace app::testing {

inline void FinishOnboarding(const std::filesystem::path& dataFolder) {
    engine::PreferenceStore store(dataFolder);
    foundation::PlayerPrefs::Use(&store);
    core::onboarding::OnBoardingStorage().SetIsOnBoardingCompleted(true);
    foundation::PlayerPrefs::Use(nullptr);
    store.Flush();
}

}  // namespace app::testing
