#pragma once
// The fixture of the services' tests: a stepped frame loop, a scratch data folder with a bound
// preference store, and the developer log's lines. Waiting on the network blocks on the HTTP
// client's results (a few milliseconds at most per frame), never on a timer.

#include "engine/core/clock.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/tasks/task.hpp"
#include "foundation/log/dev_log.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace services::testing {

class ServiceTest : public ::testing::Test {
protected:
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    // Runs frames until the task is done (at most `maxFrames`), waiting for network answers.
    template <class T>
    decltype(auto) Await(const engine::Task<T>& task, int maxFrames = 100000) {
        RunUntil([&] { return task.IsDone(); }, maxFrames);
        return task.Result();
    }
    void RunUntil(const std::function<bool()>& done, int maxFrames = 100000);
    void Step(float seconds = FrameSeconds) { runtime->Step(seconds); }
    void StepFor(float seconds);
    // Whether some line of the developer log contains the text.
    bool Logged(std::string_view text) const;
    int CountLogged(std::string_view text) const;
    void ReopenPreferences();

    std::filesystem::path folder;
    engine::Ref<engine::SteppedClock> clock;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::PreferenceStore> preferences;
    std::vector<std::string> feed;
};

}  // namespace services::testing
