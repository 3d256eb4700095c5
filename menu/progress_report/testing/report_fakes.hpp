#pragma once
// Stand-ins of the progress reports' tests: the child's completed activities as the test sets them,
// a transition from a game, the active days written where the app's launch history keeps them, and
// the events the reports send.

#include "core/activity_report/activity_report.hpp"
#include "core/startup/testing/startup_fakes.hpp"
#include "foundation/app_state/app_info.hpp"
#include "foundation/app_state/app_state.hpp"
#include "foundation/storage/player_prefs_property.hpp"
#include "services/scenes/scene_system.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace menu::progress_report::testing {

using core::startup::testing::RecordedEvents;

class Report final : public core::activity_report::IActivityReportProvider {
public:
    using Counts = std::vector<std::pair<core::activity_report::SkillType, int32_t>>;
    Counts counts;
    int32_t GetTotalActivitiesCompleted() override {
        int32_t total = 0;
        for (const auto& [skill, count] : counts) total += count;
        return total;
    }
    Counts GetCompletedSkillTypes() override { return counts; }
    core::activity_report::SkillType GetMostUsedSkillType() override { return core::activity_report::SkillType::None; }
    core::activity_report::SubjectType GetMostPlayedSubjectType() override {
        return core::activity_report::SubjectType::None;
    }
    void Dispose() override {}
};

class FromGame final : public services::scenes::ITransition {
public:
    std::string Id() const override { return "games_out"; }
    std::string From() const override { return "memory_cards"; }
};

// The launch history then reads `days` distinct days, today the last of them.
inline void SetActiveDays(int32_t days) {
    std::string id = foundation::AppInfo::Identifier();
    foundation::PlayerPrefsInt(id + "_application_active_days", 0).SetValue(days);
    auto now = foundation::AppInfo::Clock().LocalNow().time_since_epoch();
    foundation::PlayerPrefsDateTime(id + "_application_last_active_day", foundation::MinDateTime)
        .SetValue(foundation::DateTime(
            foundation::DateOf(foundation::DateTime(std::chrono::duration_cast<std::chrono::microseconds>(now)))));
    foundation::AppState::Unload();
}

// The data of the last event of that name.
inline const integrations::EventData& Last(const RecordedEvents& events, const std::string& name) {
    for (auto at = events.events.rbegin(); at != events.events.rend(); ++at)
        if (at->first == name) return at->second;
    throw std::out_of_range("no " + name);
}

inline int Count(const RecordedEvents& events, const std::string& name) {
    auto names = events.Names();
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

}  // namespace menu::progress_report::testing
