/*
 * Gives each storage test an empty folder, a preference store bound to it and a record of what was
 * logged. SetUp points process-wide state (data folder, preferences, both logs) at the fixture,
 * and TearDown detaches it before deleting the folder.
 */
#pragma once

#include "engine/core/log.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/storage/storage_reports.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/storage/persistent_data.hpp"
#include "foundation/storage/player_prefs.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

namespace foundation::testing {

// A scratch data folder with a bound preference store, and the feed of the developer log.
class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test's name keep test programs that run side by side out of each
        // other's folders.
        folder = std::filesystem::temp_directory_path() / fmt::format("foundation-{}-{}", ::getpid(), info->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        PersistentData::SetFolder(folder);
        OpenPreferences();
        DevLog::Reset();
        engine::StorageReports::Reset();
        // Both callbacks capture this fixture, so TearDown has to reset the developer log and put
        // the previous sink back before the object goes.
        previousSink = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Error) engineErrors.emplace_back(text);
        });
        DevLog::AddUnhandledLogReceived([this](const LoggedMessage& message, const std::string&, LogType level) {
            feed.push_back(message.exception ? DevLog::ExceptionText(message.exception) : message.text);
        });
    }
    void TearDown() override {
        // PlayerPrefs holds a plain pointer, so it lets go before the store is destroyed.
        PlayerPrefs::Use(nullptr);
        preferences.reset();
        PersistentData::SetFolder(std::nullopt);
        DevLog::Reset();
        engine::Log::SetSink(std::move(previousSink));
        engine::StorageReports::Reset();
        std::filesystem::remove_all(folder);
    }
    void OpenPreferences() {
        // The old store is gone before the new one opens the same folder, so the two never exist
        // together.
        PlayerPrefs::Use(nullptr);
        preferences.reset();
        preferences = std::make_unique<engine::PreferenceStore>(folder / "prefs");
        PlayerPrefs::Use(preferences.get());
    }

    std::filesystem::path folder;
    std::unique_ptr<engine::PreferenceStore> preferences;
    std::vector<std::string> feed;
    std::vector<std::string> engineErrors;  // errors of the engine's log
    engine::Log::Sink previousSink;
};

}  // namespace foundation::testing
