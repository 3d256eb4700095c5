/*
 * Checks the parsing, lookup and caching of word timings stored as JSON text under a name.
 */
#include "games/framework/learning/voice_over_timings.hpp"

#include <gtest/gtest.h>

namespace games {
namespace {

TEST(VoiceOverTimingsTest, WordsAreParsedOnceAndFoundIgnoringCase) {
    // "broken" is valid JSON, but its word has no end_time, so it fails only when it is asked for.
    VoiceOversTimingsTextDataStorage storage({{"Story_1", R"([{"word": "Hi", "start_time": 0.2, "end_time": 0.6},
                                                              {"word": "cat", "start_time": 1, "end_time": 1.5}])"},
                                              {"broken", R"([{"word": "x", "start_time": 0}])"}});
    const auto& first = storage.GetVoiceOverData("Story_1");
    ASSERT_EQ(first.WordsData().size(), 2u);
    EXPECT_NEAR(first.WordsData()[0].EndTime - first.WordsData()[0].StartTime, 0.4f, 1e-6f);
    EXPECT_EQ(first.WordsData()[1].Word, "cat");
    // Equal addresses prove that the second call returned the cached entry and did not parse
    // again.
    EXPECT_EQ(&storage.GetVoiceOverData("Story_1"), &first);
    EXPECT_NE(&storage.GetVoiceOverData("story_1"), &first);  // same asset, cached apart
    try {
        storage.GetVoiceOverData("missing");
        FAIL();
    } catch (const std::invalid_argument& e) {
        // The message carries the name as it was asked for.
        EXPECT_STREQ(e.what(), "VoiceOver 'missing' not found in _textData.");
    }
    EXPECT_THROW(storage.GetVoiceOverData("broken"), std::invalid_argument);
    EXPECT_THROW(storage.GetVoiceOverData("broken"), std::invalid_argument);  // not cached: tried again
}

}  // namespace
}  // namespace games
