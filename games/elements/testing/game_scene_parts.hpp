#pragma once
// For the tests of games whose scenes need the parts the app adds to every game scene (the
// tutorials' dimming overlay): each test's world starts without the template's extra parts, so
// they are added again at the start of every test.

#include "games/elements/effects/module.hpp"

#include <gtest/gtest.h>

namespace games::testing {

class GameSceneParts final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { effects::RegisterGameSceneParts(); }
};

// Call once, from a namespace-scope initialiser: `const bool Parts = KeepGameSceneParts();`.
inline bool KeepGameSceneParts() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new GameSceneParts);
    return true;
}

}  // namespace games::testing
