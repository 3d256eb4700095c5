// The short stories' rules without a scene: how the letters task cuts its text and colours the
// asked letter, where the progress bar stands, and how a story is found.

#include "games/short_stories/short_stories_data.hpp"
#include "games/short_stories/story_words.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace games::short_stories {
namespace {

using Words = std::vector<std::string>;

TEST(StoryWords, TextsAreCutIntoTheirWordsOrIntoTheirTaggedRuns) {
    struct Case {
        std::string text;
        Words words;
    };
    const std::vector<Case> cases{
        {"", {}},
        {"  \n\t ", {}},
        {"Leo and Tibo ate a big red apple.", {"Leo", "and", "Tibo", "ate", "a", "big", "red", "apple."}},
        {"  two\tspaced\nwords ", {"two", "spaced", "words"}},
        // Only the tagged words are offered; the words between them are left out.
        {"The <b>cat</b> sat on the <b>mat</b>", {"<b>cat</b>", "<b>mat</b>"}},
        {"<b>big</b><font=title>red</font> ball", {"<b>big</b><font=title>red</font>"}},
        // A bold tag never closed matches nothing: the text is cut at its spaces.
        {"a <b>bold  start", {"a", "<b>bold", "start"}},
    };
    for (const auto& c : cases) EXPECT_EQ(SmartSplit(c.text), c.words) << c.text;
}

TEST(StoryWords, TheLetterIsFoundInEitherCaseAndOutsideTags) {
    EXPECT_TRUE(ContainsLetter("APPLE", "a"));
    EXPECT_TRUE(ContainsLetter("<b>Apple</b>", "a"));
    EXPECT_FALSE(ContainsLetter("<b>red</b>", "b")) << "a tag's letters are not the word's";
    EXPECT_FALSE(ContainsLetter("big", "a"));
    EXPECT_FALSE(ContainsLetter("big", ""));

    const glm::vec4 orange{1, 0.5f, 0, 1};
    EXPECT_EQ(ColourDigits(orange), "FF8000");
    // The first visible one alone, its case kept; then every visible one.
    EXPECT_EQ(HighlightFirstLetter("<b>Banana</b>", "a", orange), "<b>B<color=#FF8000>a</color>nana</b>");
    EXPECT_EQ(HighlightFirstLetter("Apple", "a", orange), "<color=#FF8000>A</color>pple");
    EXPECT_EQ(HighlightEveryLetter("<b>Banana</b>", "a", orange),
              "<b>B<color=#FF8000>a</color>n<color=#FF8000>a</color>n<color=#FF8000>a</color></b>");
    EXPECT_EQ(HighlightEveryLetter("<b>bob</b>", "b", orange),
              "<b><color=#FF8000>b</color>o<color=#FF8000>b</color></b>");
    EXPECT_EQ(HighlightEveryLetter("red", "a", orange), "red") << "a wrong word keeps its text";
}

TEST(StoryProgress, TheBarFollowsTheMiddleSlidesAndStaysDefinedForShortStories) {
    struct Case {
        int done, total;
        float value;
        bool shown;
    };
    const std::vector<Case> cases{
        {0, 5, 0, false},  // the intro plays
        {1, 5, 0, true},
        {2, 5, 0.5f, true},
        {3, 5, 1, true},
        {4, 5, 1, false},  // only the closing book is left
        // A story of three slides has no middle share to divide by: the bar is full, never
        // infinite or undefined.
        {1, 3, 1, true},
        {2, 3, 1, false},
        {1, 2, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.done) + " of " + std::to_string(c.total));
        float value = StoryProgress(c.done, c.total);
        EXPECT_TRUE(std::isfinite(value));
        EXPECT_FLOAT_EQ(value, c.value);
        EXPECT_EQ(IsStoryProgressShown(c.done, c.total), c.shown);
    }
}

TEST(StoryTable, AStoryIsFoundByItsExactIdAndAnUnknownIdIsNamed) {
    LevelsDataStorage table;
    table._storyData.push_back({"kite", {}});
    table._storyData.push_back({"Kite", {std::make_shared<BaseSlideData>()}});
    EXPECT_TRUE(table.GetStoryData("kite").SlidesData.empty());
    EXPECT_EQ(table.GetStoryData("Kite").SlidesData.size(), 1u);
    try {
        table.GetStoryData("KITE");
        FAIL() << "an id differing in case was found";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Story with id KITE not found");
    }
}

}  // namespace
}  // namespace games::short_stories
