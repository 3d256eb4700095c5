#include "engine/content/picture_decoder.hpp"

#include "engine/core/testing/pinned_processors.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

// The decoder's threads follow the processors the process is pinned to: half of them, one at
// least, four at most. Counted from the whole machine, a process held to two of fifteen made four,
// each with its stack and heap arena, where one can run beside the frame loop.
TEST(PictureDecoderTest, ThreadsFollowTheProcessorsTheProcessMayRunOn) {
    const int all = testing::PinnedProcessors::Count();
    for (auto [pinned, threads] : {std::pair{1, 1}, {2, 1}, {3, 1}, {4, 2}, {6, 3}, {8, 4}, {12, 4}}) {
        if (pinned > all) continue;
        testing::PinnedProcessors pin(pinned);
        EXPECT_EQ(PictureDecoder::ThreadsForThisProcess(), threads) << "pinned to " << pinned;
    }
    EXPECT_EQ(PictureDecoder::ThreadsForThisProcess(), std::clamp(all / 2, 1, 4));
}

}  // namespace
}  // namespace engine
