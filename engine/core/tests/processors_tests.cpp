#include "engine/core/processors.hpp"

#include "engine/core/testing/pinned_processors.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A process pinned to a few of the machine's processors counts those, not the machine's.
TEST(ProcessorsTest, CountsTheProcessorsTheAffinityAllows) {
    const int all = testing::PinnedProcessors::Count();
    EXPECT_EQ(UsableProcessors(), all);
    for (int pinned : {1, 2, 3}) {
        testing::PinnedProcessors pin(pinned);
        EXPECT_EQ(UsableProcessors(), testing::PinnedProcessors::Count()) << "pinned to " << pinned;
        EXPECT_LE(UsableProcessors(), pinned);
    }
    EXPECT_EQ(UsableProcessors(), all) << "the affinity restored";
}

}  // namespace
}  // namespace engine
