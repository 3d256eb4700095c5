/*
 * Gives analytics tests a service that records what it receives and a fixture that isolates each
 * test's stored state. SetUp points the process-wide data folder, preferences and log at the
 * fixture, Restart imitates a new start on the same folder, and TearDown undoes it all. A test
 * usually registers a RecordingService with Statistic, sends events and then reads the recorded
 * lists or the log feed.
 */
#pragma once

#include "engine/storage/preference_store.hpp"
#include "foundation/app_state/app_info.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/storage/persistent_data.hpp"
#include "foundation/storage/player_prefs.hpp"
#include "integrations/analytics/buffer_container.hpp"
#include "integrations/analytics/statistic.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

namespace integrations::testing {

// Records what it receives; throws for the event named in `failOn`.
class RecordingService final : public IAnalyticService, public IUserPropertyService {
public:
    explicit RecordingService(std::string name = "RecordingService") : _name(std::move(name)) {}
    void SendEvent(const std::string& eventName, const EventData& data) override {
        // Thrown before recording, so a failed event does not appear in events or Names.
        if (eventName == failOn) throw std::runtime_error("service failed on " + eventName);
        events.emplace_back(eventName, data);
    }
    std::string TypeName() const override { return _name; }
    void SetUserProperty(const std::string& property, const EventData& value) override {
        // dump() writes JSON, so the number 3 is recorded as "set level=3" while text keeps its
        // quotes.
        calls.push_back("set " + property + "=" + value.dump());
    }
    void SetUserPropertyOnce(const std::string& property, const EventData& value) override {
        calls.push_back("once " + property + "=" + value.dump());
    }
    void AppendUserProperty(const std::string& property, const EventData& value) override {
        calls.push_back("append " + property + "=" + value.dump());
    }
    void AddUserProperty(const std::string& property, const EventData& value) override {
        calls.push_back("add " + property + "=" + value.dump());
    }
    void UnsetUserProperty(const std::string& property) override { calls.push_back("unset " + property); }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& [name, data] : events) names.push_back(name);
        return names;
    }

    std::vector<std::pair<std::string, EventData>> events;
    // One line per user-property call, in order of arrival.
    std::vector<std::string> calls;
    std::string failOn;

private:
    std::string _name;
};

// A scratch data folder with preferences, a fresh analytics registry and the developer log's feed.
class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps test processes that run at the same time apart; remove_all then
        // clears anything left under the same path.
        folder = std::filesystem::temp_directory_path() / fmt::format("integrations-{}-{}", ::getpid(), info->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // Must come before Restart and any buffer use, since the buffer store is created in the
        // folder set at that time.
        foundation::PersistentData::SetFolder(folder);
        Restart();
        foundation::DevLog::Reset();
        // The callback captures this, so it must not be called once the fixture is gone.
        foundation::DevLog::AddUnhandledLogReceived(
            [this](const foundation::LoggedMessage& message, const std::string&, foundation::LogType) {
                // Logged exceptions enter the feed as their text, so FeedHas can search for them
                // like plain messages.
                feed.push_back(message.exception ? foundation::DevLog::ExceptionText(message.exception) : message.text);
            });
    }
    void TearDown() override {
        Statistic::Reset();
        BufferContainer::Reset();
        // Detached before the store is destroyed, because PlayerPrefs was given a raw pointer to
        // it.
        foundation::PlayerPrefs::Use(nullptr);
        preferences.reset();
        foundation::PersistentData::SetFolder(std::nullopt);
        foundation::DevLog::Reset();
        // Comes last, when the preference and buffer stores using the folder have been released.
        std::filesystem::remove_all(folder);
    }
    // What a new start of the app sees: stores and preferences read again from the folder.
    void Restart() {
        // The registry is emptied too, so a test has to add its services again; the feed is kept.
        // A Buffer loads its list in its constructor, so only one built after this call reads the
        // stored items again.
        Statistic::Reset();
        BufferContainer::Reset();
        foundation::PlayerPrefs::Use(nullptr);
        // Destroys the old store before the next line opens the same path; assignment alone would
        // construct the new one while the old still existed.
        preferences.reset();
        preferences = std::make_unique<engine::PreferenceStore>(folder / "prefs");
        foundation::PlayerPrefs::Use(preferences.get());
    }
    // Matches part of a line, so a test need not repeat the whole message.
    bool FeedHas(std::string_view text) const {
        for (const auto& line : feed)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    std::filesystem::path folder;
    std::unique_ptr<engine::PreferenceStore> preferences;
    std::vector<std::string> feed;
};

}  // namespace integrations::testing
