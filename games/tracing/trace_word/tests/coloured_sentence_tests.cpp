// The sentence shown after a word: every whole word equal to the traced one, in any case, is
// written as the level spells it, each letter in the colour it was traced in.

#include "games/tracing/trace_word/trace_word_game.hpp"

#include <gtest/gtest.h>

namespace games::tracing {
namespace {

const std::vector<glm::vec4> RedGreenBlue{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
const std::string ColouredCat = "<color=#FF0000>C</color><color=#00FF00>a</color><color=#0000FF>t</color>";

TEST(ColouredSentence, TheWordTakesTheLettersColoursAndTheLevelsSpelling) {
    EXPECT_EQ(ColouredSentence("A curious cat is staring at a fish.", "Cat", RedGreenBlue),
              "A curious " + ColouredCat + " is staring at a fish.");
}

TEST(ColouredSentence, OnlyWholeWordsAreColouredAndEveryOneOfThem) {
    EXPECT_EQ(ColouredSentence("Cats catch a cat, CAT!", "Cat", RedGreenBlue),
              "Cats catch a " + ColouredCat + ", " + ColouredCat + "!");
    EXPECT_EQ(ColouredSentence("The dog is munching.", "Cat", RedGreenBlue), "The dog is munching.");
}

}  // namespace
}  // namespace games::tracing
