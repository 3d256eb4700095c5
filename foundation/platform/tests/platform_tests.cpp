/*
 * Tests the enum helpers, the values picked by running platform, colour parsing and the
 * serializable vectors. The enums declared first supply the edge cases: one is marked as flags,
 * one has no zero member and one has a negative member. The running platform is static state
 * inside PlatformMappingUtils, so a test that changes it affects whatever runs next; the fixture
 * sets it back to Android, and the platform test relies on starting there.
 */
#include "engine/core/log.hpp"
#include "foundation/platform/enum_utility.hpp"
#include "foundation/platform/platform_json.hpp"

#include <gtest/gtest.h>

namespace foundation {

// Access becomes a flags enum through the EnumFlags specialization below. That has to stand before
// the first use that would instantiate EnumFlags<Access>, so it sits here and not beside its test.
PELLO_ENUM(Paint, int32_t, Red = 0, Green = 1, Blue = 2)
PELLO_ENUM(Access, uint8_t, None = 0, A = 1, B = 2, C = 4)
PELLO_ENUM(Counted, int32_t, One = 1, Two = 2)
PELLO_ENUM(Signed, int32_t, Minus = -1, One = 1)
template <>
struct EnumFlags<Access> : std::true_type {};

namespace {

class PlatformTest : public ::testing::Test {
protected:
    // GoogleTest runs this even after a failed ASSERT has left the test body early, so a changed
    // platform does not leak.
    void TearDown() override { PlatformMappingUtils::SetCurrent(RuntimePlatform::Android); }
};

TEST_F(PlatformTest, EnumParsingIsLenientAndFailsQuietly) {
    Paint paint = Paint::Blue;
    EXPECT_TRUE(EnumUtility::TryParseEnum(" green ", paint));
    EXPECT_EQ(paint, Paint::Green);
    // Success here means that the text could be converted, not that the result is a declared
    // member.
    EXPECT_TRUE(EnumUtility::TryParseEnum("7", paint));  // a number that names no member
    EXPECT_FALSE(EnumUtility::TryParseEnum("purple", paint));
    // A failed parse still writes to the output: paint held the value 7 and is now Red, the zero
    // value.
    EXPECT_EQ(paint, Paint::Red);
    EXPECT_FALSE(EnumUtility::CanBeParsedToEnum<Paint>(""));
    Access access{};
    // Flag names are split at the comma, trimmed and matched without regard to case: A is 1 and C
    // is 4, giving 5.
    EXPECT_TRUE(EnumUtility::TryParseEnum("A, c", access));
    EXPECT_EQ(access, static_cast<Access>(5));

    std::vector<std::string> warnings;
    auto previous = engine::Log::SetSink([&](engine::LogLevel, std::string_view text) { warnings.emplace_back(text); });
    EXPECT_EQ(EnumUtility::ParseEnum<Paint>("purple"), Paint::Red);
    // The sink goes back before the ASSERT below, which may return early; the lambda refers to the
    // local warnings and must not outlive it.
    engine::Log::SetSink(std::move(previous));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(warnings[0].starts_with("Enum Parsing failed: "));
}

TEST_F(PlatformTest, FlagsExpandIntoTheirMembers) {
    std::vector<Access> values;
    auto ac = static_cast<Access>(5);
    EXPECT_TRUE(EnumUtility::TryToGetFlaggedValues(ac, values));
    // None is part of the answer because its zero bits are contained in any value. B is absent: 5
    // & 2 is 0.
    EXPECT_EQ(values, (std::vector<Access>{Access::None, Access::A, Access::C}));
    std::vector<Access> ignored{Access::None};
    EXPECT_TRUE(EnumUtility::TryToGetFlaggedValues(ac, &ignored, values));
    // Two entries, not five: the call replaces what values held from the call before.
    EXPECT_EQ(values, (std::vector<Access>{Access::A, Access::C}));
    // The list starts with an entry so that the check for emptiness proves that a refused call
    // clears it too. Paint is refused because it is not marked as flags.
    std::vector<Paint> paints{Paint::Red};
    EXPECT_FALSE(EnumUtility::TryToGetFlaggedValues(Paint::Green, paints));
    EXPECT_TRUE(paints.empty());
}

TEST_F(PlatformTest, DefaultsNeighboursAndPairs) {
    EXPECT_EQ(EnumUtility::GetDefaultValue<Counted>(), Counted::One);
    // The default is not simply the first of MembersInOrder, which for Signed begins with One.
    EXPECT_EQ(EnumUtility::GetDefaultValue<Signed>(), Signed::Minus);
    EXPECT_EQ(EnumUtility::GetDefaultValue<Paint>(), Paint::Red);
    EXPECT_EQ(EnumUtility::GetNextWithLoop(Paint::Blue), Paint::Red);
    EXPECT_EQ(EnumUtility::GetPreviousWithLoop(Paint::Red), Paint::Blue);
    std::vector<Paint> skipGreen{Paint::Green};
    EXPECT_EQ(EnumUtility::GetNextWithLoop(Paint::Red, &skipGreen), Paint::Blue);
    // The starting member may itself be on the skip list; the search goes on from its place.
    EXPECT_EQ(EnumUtility::GetNextWithLoop(Paint::Green, &skipGreen), Paint::Blue);
    std::vector<Paint> all{Paint::Red, Paint::Green, Paint::Blue};
    // With all members skipped there is nothing to return, so the call throws.
    EXPECT_THROW(EnumUtility::GetNextWithLoop(Paint::Red, &all), std::invalid_argument);
    // Member order reads values as unsigned: -1 comes last.
    EXPECT_EQ(EnumUtility::MembersInOrder<Signed>(), (std::vector<Signed>{Signed::One, Signed::Minus}));
    // Pairs are ordered and never join a member with itself: 3 first members times 2 partners
    // gives 6, with Red-Green and Green-Red counted apart.
    auto pairs = EnumUtility::GetDifferentEnumValuePairs<Paint>();
    ASSERT_EQ(pairs.size(), 6u);
    EXPECT_EQ(pairs[0], (std::array<Paint, 2>{Paint::Red, Paint::Green}));
    EXPECT_EQ(pairs[5], (std::array<Paint, 2>{Paint::Blue, Paint::Green}));
    EXPECT_EQ(EnumUtility::GetAllEnumValues<Paint>().size(), 3u);
}

TEST_F(PlatformTest, PlatformNamesAndValues) {
    EXPECT_EQ(PlatformMappingUtils::PlatformRuntime(), "Android");
    EXPECT_EQ(DirectoryUtility::GetRuntimePlatformDirectoryName(), "Android");

    // A platform may be written as a name or as a number. Android is listed twice, and the
    // expected true shows that the first entry wins.
    auto json = nlohmann::json::parse(
        R"({"PlatformValues": [{"Platform": "Android", "Value": true}, {"Platform": 8, "Value": false},
                                {"Platform": "Android", "Value": false}], "Default": false})");
    auto flag = json.get<PlatformBool>();
    EXPECT_TRUE(flag.Data());
    PlatformMappingUtils::SetCurrent(RuntimePlatform::IPhonePlayer);
    EXPECT_FALSE(flag.Data());
    EXPECT_EQ(PlatformMappingUtils::PlatformRuntime(), "iOS");
    PlatformMappingUtils::SetCurrent(RuntimePlatform::OSXEditor);
    EXPECT_FALSE(flag.Data());
    EXPECT_EQ(PlatformMappingUtils::PlatformRuntime(), "OSX");
    // The checks below need Android again, within the same test, so they cannot wait for TearDown.
    PlatformMappingUtils::SetCurrent(RuntimePlatform::Android);

    auto text = nlohmann::json::parse(R"({"PlatformValues": [{"Platform": "Android", "Value": null}], "Default": "d"})")
                    .get<PlatformString>();
    // An entry that matches the platform but holds null counts as no value, so the default is
    // used.
    EXPECT_EQ(text.Data(), "d");
    EXPECT_EQ(PlatformInt(5).Data(), 5);
    EXPECT_FALSE(PlatformInt(5).Values());

    EnvironmentBool environment(true, false);
    EXPECT_FALSE(environment.Data());
    // The Android entry is preferred to both plain numbers, 1 and 3.
    EnvironmentInt byPlatform(1, {{RuntimePlatform::Android, 7}}, 3);
    EXPECT_EQ(byPlatform.Data(), 7);
}

TEST_F(PlatformTest, ColoursAndVectors) {
    EXPECT_EQ(ColorHelper::MakeColorFromHtml("#FF0000"), glm::vec4(1, 0, 0, 1));
    // In the short form a digit stands for itself doubled: 8 becomes 0x88, which is 136, and 136 /
    // 255 equals 8 / 15.
    EXPECT_EQ(ColorHelper::MakeColorFromHtml("#00F8"), glm::vec4(0, 0, 1, 8.0f / 15.0f));
    // The comparison is exact, so the named colour has to be 0.502f and not 128 / 255.
    EXPECT_EQ(ColorHelper::MakeColorFromHtml("Green"), glm::vec4(0, 0.502f, 0, 1));
    // Digits that are not hexadecimal give magenta when the caller names no fallback colour.
    EXPECT_EQ(ColorHelper::MakeColorFromHtml("#GG0000"), glm::vec4(1, 0, 1, 1));
    EXPECT_EQ(ColorHelper::MakeColorFromHtml("nope", glm::vec4(0.5f)), glm::vec4(0.5f));

    nlohmann::json stored = SerializableVector3(1, 2, 3);
    EXPECT_EQ(stored, nlohmann::json::parse(R"({"x": 1.0, "y": 2.0, "z": 3.0})"));
    EXPECT_EQ(stored.get<SerializableVector3>(), SerializableVector3(1, 2, 3));
    EXPECT_EQ(SerializableVector3(1, 2.5f, 3).ToString(), "[1, 2.5, 3]");
    // The assignment compiles only while the conversion to glm::ivec2 stays implicit.
    glm::ivec2 cell = SerializableVector2Int(4, 5);
    EXPECT_EQ(cell, glm::ivec2(4, 5));
}

}  // namespace
}  // namespace foundation
