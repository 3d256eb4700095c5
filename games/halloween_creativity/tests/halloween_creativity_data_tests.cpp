/*
 * Checks the data rules of the Halloween creator on literal tables, without a scene: enumeration
 * numbers, level names, lookups over authored records, the random choice of a place and the filter
 * over saved creations. Each test calls free functions and shares no state with the others. The
 * saved creations are written with raw numbers, so their table leans on the values pinned by the
 * first test.
 */
#include "games/halloween_creativity/halloween_creativity_data.hpp"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace games::halloween_creativity {
namespace {

// The values are kept in the ghost house's stores and named by authored data.
TEST(HalloweenCreativityData, EnumerationValuesAreTheStoredOnes) {
    // A stored creation holds these numbers, not names: after a renumbering, a crown saved as 15
    // would come back as another item or be refused.
    EXPECT_EQ(static_cast<int>(CharacterType::Pumpkin), 3);
    EXPECT_EQ(static_cast<int>(PumpkinItemType::Crown), 15);
    EXPECT_EQ(static_cast<int>(CauldronItemType::Bottle), 14);
    EXPECT_EQ(static_cast<int>(MonsterItemType::Cap), 40);
    EXPECT_EQ(static_cast<int>(MonsterItemType::Horns1R), 41);
    EXPECT_EQ(static_cast<int>(MonsterItemType::Horns2R), 42);
    // The numbering jumps over 14, so this member needs its explicit value; counted on from 13 it
    // would become 14.
    EXPECT_EQ(static_cast<int>(HalloweenCreativityAudioEnum::Halloween__voice_helper_1), 15) << "no member 14";
    EXPECT_EQ(static_cast<int>(HalloweenCreativityAudioEnum::Tap_8), 19);
}

TEST(HalloweenCreativityData, ALevelIsNamedByItsCharacterAndItsPlace) {
    // The place goes in as a plain decimal index counted from 0, with no padding, after the type's
    // name in lower case.
    EXPECT_EQ(LevelIdOf(CharacterType::Pumpkin, 0), "pumpkin_0");
    EXPECT_EQ(LevelIdOf(CharacterType::Monster, 2), "monster_2");
    EXPECT_EQ(LevelIdOf(CharacterType::Cauldron, 11), "cauldron_11");
    // Caught by hand because the message is checked as well as the type: it has to name the
    // refused character.
    try {
        LevelIdOf(CharacterType::None, 0);
        FAIL() << "a character of no type";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("None"), std::string::npos) << error.what();
    }
}

TEST(HalloweenCreativityData, RecordsAreFoundByTheFirstOfTheirTypeOrNone) {
    // Two monsters with different points: comparing addresses below proves that the first record
    // itself comes back, not a copy or the later one.
    const std::vector<PlaceholderData> places = {{CharacterType::Monster, {0.5f, 0.5f}, {0, 1}},
                                                 {CharacterType::Pumpkin, {0.7f, 0.7f}, {0, 0.2f}},
                                                 {CharacterType::Monster, {2, 2}, {5, 5}}};
    EXPECT_EQ(FindPlaceholderData(places, CharacterType::Monster), &places[0]);
    EXPECT_EQ(FindPlaceholderData(places, CharacterType::Pumpkin), &places[1]);
    EXPECT_EQ(FindPlaceholderData(places, CharacterType::Cauldron), nullptr);

    // The frog is listed in both skins, so the order of the records decides: it gets "green", and
    // "red" is reached only through the apple.
    const std::vector<CauldronSkinData> skins = {{{CauldronItemType::Frog, CauldronItemType::Cucumber}, "green"},
                                                 {{CauldronItemType::Apple, CauldronItemType::Frog}, "red"}};
    struct Case {
        CauldronItemType type;
        const char* skin;
    };
    for (const Case& each : {Case{CauldronItemType::Frog, "green"}, Case{CauldronItemType::Cucumber, "green"},
                             Case{CauldronItemType::Apple, "red"}, Case{CauldronItemType::Shoe, nullptr}}) {
        SCOPED_TRACE(engine::EnumName(each.type));
        const auto* skin = FindCauldronSkin(skins, each.type);
        // A null result and a null expectation both become "none", so the shoe, which no skin
        // lists, compares without a null being read.
        EXPECT_EQ(skin ? skin->SkinName : std::string("none"), each.skin ? each.skin : "none");
    }

    const std::vector<AnimationAudioPair> reactions = {{"smoke", HalloweenCreativityAudioEnum::Steam},
                                                       {"burp", HalloweenCreativityAudioEnum::None},
                                                       {"smoke", HalloweenCreativityAudioEnum::Lightning_0}};
    EXPECT_EQ(ReactionAudioKey(reactions, "smoke"), HalloweenCreativityAudioEnum::Steam);
    // None is the answer both for a listed animation with no sound and for an unlisted one, so a
    // caller can't tell the two apart.
    EXPECT_EQ(ReactionAudioKey(reactions, "burp"), HalloweenCreativityAudioEnum::None);
    EXPECT_EQ(ReactionAudioKey(reactions, "sparkle"), HalloweenCreativityAudioEnum::None);
}

TEST(HalloweenCreativityData, ATutorialPointsAtAnEmptyPlaceOrAtAnyWhenAllAreTaken) {
    struct Case {
        std::vector<bool> occupied;
        std::set<size_t> possible;
    };
    // With places 0 and 2 taken only 1 and 3 may come up; with both of two taken, either may.
    for (const Case& each : {Case{{false, false, false}, {0, 1, 2}}, Case{{true, false, true, false}, {1, 3}},
                             Case{{true, true, false}, {2}}, Case{{true, true}, {0, 1}}}) {
        std::set<size_t> seen;
        // The sets must match exactly, so the draws have to reach each possible index as well as
        // avoid the others; 200 draws make a miss negligible for an even choice among three.
        for (int draw = 0; draw < 200; ++draw) seen.insert(PickGhostIndex(each.occupied));
        EXPECT_EQ(seen, each.possible);
    }
    // With no places there is no index to return, not even a taken one.
    EXPECT_THROW(PickGhostIndex({}), std::invalid_argument);
}

TEST(HalloweenCreativityData, TheHouseShowsAgainOnlyTheCreationsItCanMake) {
    using decor::SavedCreation;
    struct Case {
        const char* name;
        SavedCreation creation;
        bool known;
    };
    for (const Case& each : {
             // Each creation is its kind, skin and items. The item's number is judged by the kind:
             // 15 passes on a pumpkin, 16 does not. A cauldron passes with a skin and no items,
             // but not with an item. The kind 258 is 256 + 2, so a check made after cutting it to
             // a byte would take it for a monster.
             Case{"a pumpkin with a crown", {3, "", {{15, {0, 1}, 0}}}, true},
             Case{"a monster with its last horn", {2, "", {{42, {0, 1}, 0}, {1, {0, 0}, 1}}}, true},
             Case{"a bare monster", {2, "", {}}, true},
             Case{"a cauldron in a skin", {1, "green", {}}, true},
             Case{"a pumpkin with a monster's item", {3, "", {{16, {0, 1}, 0}}}, false},
             Case{"a monster with an item of no type", {2, "", {{0, {0, 1}, 0}}}, false},
             Case{"a cauldron that kept an item", {1, "", {{1, {0, 0}, 0}}}, false},
             Case{"no character", {0, "", {}}, false},
             Case{"a kind past the types", {258, "", {}}, false},
         }) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(IsKnownCreation(each.creation), each.known);
    }
}

}  // namespace
}  // namespace games::halloween_creativity
