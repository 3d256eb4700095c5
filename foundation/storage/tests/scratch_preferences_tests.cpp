#include "foundation/storage/testing/scratch_preferences.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace foundation::testing {
namespace {

// A test's own preferences are in use and empty from the start, whatever an earlier run left in
// their folder; at the end the folder is gone and no store is left in use.
TEST(ScratchPreferencesTest, ATestsPreferencesStartEmptyAndLeaveNothingBehind) {
    std::filesystem::path folder;
    {
        ScratchPreferences preferences("scratch-preferences-tests");
        folder = preferences.Folder();
        EXPECT_TRUE(std::filesystem::is_directory(folder));
        EXPECT_EQ(PlayerPrefs::Store().GetInt("count", 0), 0);
        PlayerPrefs::Store().SetInt("count", 1);
        EXPECT_EQ(PlayerPrefs::Store().GetInt("count", 0), 1);
    }
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_THROW(PlayerPrefs::Store(), std::logic_error);

    // What a run that was stopped short left behind.
    {
        engine::PreferenceStore left(folder);
        left.SetInt("count", 5);
    }
    ScratchPreferences preferences("scratch-preferences-tests");
    ASSERT_EQ(preferences.Folder(), folder);
    EXPECT_EQ(PlayerPrefs::Store().GetInt("count", 0), 0);
}

}  // namespace
}  // namespace foundation::testing
