// The patterns levels' content: each task kind's row, holders and choices, drawn from an element
// set with the counts of a difficulty.

#include "games/patterns/pattern_tasks.hpp"

#include <gtest/gtest.h>

#include <set>

namespace games::patterns {
namespace {

const EnvironmentElements<SeaElementShape> Sea{
    {SeaElementShape::Fish, SeaElementShape::Crab, SeaElementShape::Snail, SeaElementShape::Starfish},
    {ElementColor::Blue, ElementColor::Green, ElementColor::Pink, ElementColor::Red},
    {ElementSize::Small, ElementSize::Medium, ElementSize::Large}};

// A set drops repeats and order, so two lists compare equal when they hold the same different
// keys.
std::set<std::string> Keys(const std::vector<Element>& elements) {
    std::set<std::string> keys;
    for (const auto& element : elements) keys.insert(element->Key);
    return keys;
}

TEST(PatternTasks, KeysJoinTheirPartsAndNeedOne) {
    EXPECT_EQ(GetKey({"Fish", "Blue"}), "Fish_Blue");
    EXPECT_EQ(GetKey({"Blue"}), "Blue");
    EXPECT_THROW(GetKey({}), std::invalid_argument);
}

TEST(PatternTasks, AColourTaskAlternatesTwoColoursOfOneShapeAndOffersExactlyThem) {
    auto factory = GetPatternsFactory(PatternType::Color);
    // The draws are random, so the rules are checked over twenty tasks rather than on one that
    // might fit by luck.
    for (int round = 0; round < 20; ++round) {
        // A row of four from a unit of two with two different values reads a, b, a, b.
        auto task = factory->GetPatternTask({4, 2, 2}, Sea);
        ASSERT_EQ(task.PatternElements.size(), 4u);
        ASSERT_EQ(task.Holders.size(), 4u);
        ASSERT_EQ(task.Choices.size(), 2u);
        EXPECT_NE(task.PatternElements[0]->Color, task.PatternElements[1]->Color);
        EXPECT_EQ(task.PatternElements[0]->Color, task.PatternElements[2]->Color);
        std::set<engine::EnumKey> shapes;
        for (const auto& element : task.PatternElements) shapes.insert(element->Shape);
        EXPECT_EQ(shapes.size(), 1u);
        // A holder's key is the colour's name alone, without shape or size, so a choice is matched
        // by colour only.
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(task.Holders[i]->Key, engine::EnumName(task.PatternElements[i]->Color));
        // Two choices and two colours in the row leave no spare: each choice answers some holder.
        EXPECT_EQ(Keys(task.Choices), Keys(task.Holders));
    }
}

TEST(PatternTasks, FewerDifferentValuesThanChoicesRepeatOneAndFillTheChoicesFromTheDeck) {
    auto factory = GetPatternsFactory(PatternType::Shape);
    for (int round = 0; round < 20; ++round) {
        // One different value in a unit of three gives a, a, a. The holders then need a single
        // key, yet three choices must still be offered, the right one among them.
        auto task = factory->GetPatternTask({3, 3, 1}, Sea);
        EXPECT_EQ(Keys(task.Holders).size(), 1u) << "the unit holds one shape three times";
        EXPECT_EQ(task.Choices.size(), 3u);
        EXPECT_TRUE(Keys(task.Choices).contains(*Keys(task.Holders).begin()));
    }
}

TEST(PatternTasks, ASizeTaskOffersTwoSizesOfOneShapeAndColourWhateverItsCounts) {
    auto factory = GetPatternsFactory(PatternType::Size);
    // Three choices are asked for, but a size task still offers two.
    auto task = factory->GetPatternTask({4, 3, 2}, Sea);
    ASSERT_EQ(task.Choices.size(), 2u);
    std::set<std::string> looks;
    for (const auto& element : task.PatternElements)
        looks.insert(element->Shape.Name() + engine::EnumName(element->Color));
    // Shape and colour are joined into one look, so a single entry proves that nothing but the
    // size varies along the row.
    EXPECT_EQ(looks.size(), 1u);
    // Three in the unit: the two drawn sizes and the first of them again.
    EXPECT_EQ(task.PatternElements[0]->Size, task.PatternElements[2]->Size);
    // The fourth element begins the unit again: with Small and Large drawn, the row reads Small,
    // Large, Small, Small.
    EXPECT_EQ(task.PatternElements[3]->Size, task.PatternElements[0]->Size);
    EXPECT_EQ(Keys(task.Choices), Keys(task.Holders));
}

TEST(PatternTasks, AWhatNextTaskShowsACycleAndAsksForItsNextEntry) {
    auto factory = GetPatternsFactory(PatternType::WhatNext);
    for (int round = 0; round < 20; ++round) {
        // The count of four includes the one asked for: three elements are shown, a, b, a, and the
        // single holder waits for b.
        auto task = factory->GetPatternTask({4, 2, 2}, Sea);
        ASSERT_EQ(task.PatternElements.size(), 3u);
        ASSERT_EQ(task.Holders.size(), 1u);
        EXPECT_EQ(task.PatternElements[0], task.PatternElements[2]);
        EXPECT_EQ(task.Holders[0], task.PatternElements[1]) << "the fourth of a cycle of two is its second";
        ASSERT_EQ(task.Choices.size(), 2u);
        EXPECT_TRUE(Keys(task.Choices).contains(task.Holders[0]->Key));
    }
}

TEST(PatternTasks, AKindWithoutAFactoryFailsWithItsName) {
    // None is a member without a factory and 9 is no member at all; both have to end in the same
    // error.
    for (PatternType type : {PatternType::None, static_cast<PatternType>(9)}) {
        try {
            GetPatternsFactory(type);
            // Reached only when nothing was thrown; without it a missing error would let the test
            // pass.
            ADD_FAILURE() << "no error";
        } catch (const std::logic_error& error) {
            // The whole message is compared, so a change to its wording has to be made here too.
            EXPECT_EQ(std::string(error.what()),
                      "There are no PatternCreator for patternType of type " + engine::EnumName(type));
        }
    }
}

}  // namespace
}  // namespace games::patterns
