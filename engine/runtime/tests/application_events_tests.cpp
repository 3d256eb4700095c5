/*
 * Adds listeners to the static pause and quit events, raises both, and checks that Reset drops the
 * listeners, so that later raises reach nobody.
 */
#include "engine/runtime/application_events.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ApplicationEventsTest, ListenersHearUntilReset) {
    std::vector<bool> paused;
    int quits = 0;
    ApplicationEvents::PauseChanged().Add([&](bool value) { paused.push_back(value); });
    ApplicationEvents::Quitting().Add([&] { ++quits; });
    ApplicationEvents::PauseChanged().Raise(true);
    ApplicationEvents::PauseChanged().Raise(false);
    ApplicationEvents::Quitting().Raise();
    // The listeners capture this test's locals by reference, so they must be gone before it
    // returns.
    ApplicationEvents::Reset();
    ApplicationEvents::PauseChanged().Raise(true);
    ApplicationEvents::Quitting().Raise();
    EXPECT_EQ(paused, (std::vector<bool>{true, false}));
    EXPECT_EQ(quits, 1);
}

}  // namespace
}  // namespace engine
