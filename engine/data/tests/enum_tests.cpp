/*
 * Tests the tables that PELLO_ENUM gives its enumerations: names to values and back, numbers
 * without a name, and declarations that are refused. The sample enumerations cover explicit
 * values, counting on, an alias, negative numbers, literal spellings and a long member list. The
 * last test wraps members in EnumKey, which tells equal numbers of different enumerations apart,
 * and parses keys back through a TypeRegistry.
 */
#include "engine/data/enum_key.hpp"
#include "engine/data/type_registry.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <unordered_set>

namespace engine {
namespace {

// None is 0 and Positive_flip counts on to 1; Negative_flip restarts the count at 10, so Hint is
// 11. Alias shares that 11, and Last takes the largest value a uint16_t holds.
PELLO_ENUM(AudioKey, uint16_t, None, Positive_flip, Negative_flip = 10, Hint, Alias = Hint, Last = 0xFFFF)
PELLO_ENUM(Offset, int8_t, Down = -3, Flat, Up = +3)
PELLO_ENUM(Spelled, uint16_t, Octal = 010, Binary = 0b101, Hex = 0x1F, Grouped = 1'000, Suffixed = 7u)
PELLO_ENUM(PoolKey, int32_t, None, Card, Star)

// Three hundred members, as the longest of the app's enumerations have.
PELLO_ENUM(WordKey, uint16_t, Word000, Word001, Word002, Word003, Word004, Word005, Word006, Word007, Word008, Word009,
           Word010, Word011, Word012, Word013, Word014, Word015, Word016, Word017, Word018, Word019, Word020, Word021,
           Word022, Word023, Word024, Word025, Word026, Word027, Word028, Word029, Word030, Word031, Word032, Word033,
           Word034, Word035, Word036, Word037, Word038, Word039, Word040, Word041, Word042, Word043, Word044, Word045,
           Word046, Word047, Word048, Word049, Word050, Word051, Word052, Word053, Word054, Word055, Word056, Word057,
           Word058, Word059, Word060, Word061, Word062, Word063, Word064, Word065, Word066, Word067, Word068, Word069,
           Word070, Word071, Word072, Word073, Word074, Word075, Word076, Word077, Word078, Word079, Word080, Word081,
           Word082, Word083, Word084, Word085, Word086, Word087, Word088, Word089, Word090, Word091, Word092, Word093,
           Word094, Word095, Word096, Word097, Word098, Word099, Word100, Word101, Word102, Word103, Word104, Word105,
           Word106, Word107, Word108, Word109, Word110, Word111, Word112, Word113, Word114, Word115, Word116, Word117,
           Word118, Word119, Word120, Word121, Word122, Word123, Word124, Word125, Word126, Word127, Word128, Word129,
           Word130, Word131, Word132, Word133, Word134, Word135, Word136, Word137, Word138, Word139, Word140, Word141,
           Word142, Word143, Word144, Word145, Word146, Word147, Word148, Word149, Word150, Word151, Word152, Word153,
           Word154, Word155, Word156, Word157, Word158, Word159, Word160, Word161, Word162, Word163, Word164, Word165,
           Word166, Word167, Word168, Word169, Word170, Word171, Word172, Word173, Word174, Word175, Word176, Word177,
           Word178, Word179, Word180, Word181, Word182, Word183, Word184, Word185, Word186, Word187, Word188, Word189,
           Word190, Word191, Word192, Word193, Word194, Word195, Word196, Word197, Word198, Word199, Word200, Word201,
           Word202, Word203, Word204, Word205, Word206, Word207, Word208, Word209, Word210, Word211, Word212, Word213,
           Word214, Word215, Word216, Word217, Word218, Word219, Word220, Word221, Word222, Word223, Word224, Word225,
           Word226, Word227, Word228, Word229, Word230, Word231, Word232, Word233, Word234, Word235, Word236, Word237,
           Word238, Word239, Word240, Word241, Word242, Word243, Word244, Word245, Word246, Word247, Word248, Word249,
           Word250, Word251, Word252, Word253, Word254, Word255, Word256, Word257, Word258, Word259, Word260, Word261,
           Word262, Word263, Word264, Word265, Word266, Word267, Word268, Word269, Word270, Word271, Word272, Word273,
           Word274, Word275, Word276, Word277, Word278, Word279, Word280, Word281, Word282, Word283, Word284, Word285,
           Word286, Word287, Word288, Word289, Word290, Word291, Word292, Word293, Word294, Word295, Word296, Word297,
           Word298, Word299)

TEST(EnumTable, NamesAndValuesRoundTripIncludingExplicitAndCountedOnValues) {
    // The number is what the compiler must have assigned, the name what the table must give for
    // it.
    struct Case {
        AudioKey value;
        const char* name;
        int number;
    };
    // Checks compiler and table against each other: the table works from the declaration's text,
    // so a slip in its counting would show as a wrong number here.
    for (auto [value, name, number] :
         {Case{AudioKey::None, "None", 0}, Case{AudioKey::Positive_flip, "Positive_flip", 1},
          Case{AudioKey::Negative_flip, "Negative_flip", 10}, Case{AudioKey::Hint, "Hint", 11},
          Case{AudioKey::Last, "Last", 0xFFFF}}) {
        EXPECT_EQ(static_cast<int>(value), number) << name;
        EXPECT_EQ(EnumName(value), name);
        EXPECT_EQ(ParseEnum<AudioKey>(name), value);
        // Parsing takes the number as text too, so "10" gives the same member as "Negative_flip".
        EXPECT_EQ(ParseEnum<AudioKey>(std::to_string(number)), value) << "a number is accepted for " << name;
    }
    // An alias reads as its value and that value prints under the first name declared for it.
    EXPECT_EQ(ParseEnum<AudioKey>("Alias"), AudioKey::Hint);
    EXPECT_EQ(EnumName(AudioKey::Alias), "Hint");
    EXPECT_EQ(EnumName(Offset::Down), "Down");
    // Flat counts on from a negative value: -3 + 1 = -2.
    EXPECT_EQ(static_cast<int>(Offset::Flat), -2);
    EXPECT_EQ(ParseEnum<Offset>("-3"), Offset::Down);
    // Literals mean what the compiler makes of them.
    for (auto value : {Spelled::Octal, Spelled::Binary, Spelled::Hex, Spelled::Grouped, Spelled::Suffixed})
        EXPECT_EQ(TableOfEnum<Spelled>().ValueOf(EnumName(value)), static_cast<int64_t>(value)) << EnumName(value);
    // A leading zero makes 010 octal, so the member is 8. A table that took it as decimal 10 would
    // have no name for 8.
    EXPECT_EQ(EnumName(static_cast<Spelled>(8)), "Octal");
}

TEST(EnumTable, UnnamedNumbersRoundTripAndOutOfRangeOnesAreRefused) {
    // 42 fits uint16_t but lies between Hint (11) and Last (65535), where no member is declared.
    auto unnamed = static_cast<AudioKey>(42);
    EXPECT_EQ(EnumName(unnamed), "42");
    // An unnamed value prints as its decimal number, which parses back, so nothing is lost by
    // writing it as text.
    EXPECT_EQ(ParseEnum<AudioKey>(EnumName(unnamed)), unnamed);
    EXPECT_EQ(fmt::format("{}", unnamed), "42");

    EXPECT_FALSE(TryParseEnum<AudioKey>("65536"));  // beyond uint16
    EXPECT_FALSE(TryParseEnum<AudioKey>("-1"));
    // One past 127, the largest int8_t; the limits come from the underlying type, not from the
    // named members, which end at 3.
    EXPECT_FALSE(TryParseEnum<Offset>("128"));
    EXPECT_FALSE(TryParseEnum<AudioKey>("positive_flip")) << "names are case-sensitive";
    EXPECT_FALSE(TryParseEnum<AudioKey>(""));
    try {
        // If this returns, FAIL ends the test; if it throws, the whole message is compared, with
        // the enumeration's name and the range of its underlying type.
        ParseEnum<AudioKey>("Nope");
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "'Nope' is not a member of AudioKey nor a number in [0, 65535]");
    }
}

TEST(EnumTable, ThreeHundredMembersKeepTheirOrderAndValues) {
    const EnumTable& table = TableOfEnum<WordKey>();
    // An ASSERT, so that the loop does not index past a shorter list.
    ASSERT_EQ(table.Members().size(), 300u);
    for (int i = 0; i < 300; ++i) {
        // Pads to three digits, as the members are spelled: 7 gives "Word007".
        auto name = fmt::format("Word{:03}", i);
        EXPECT_EQ(table.Members()[static_cast<size_t>(i)].name, name);
        EXPECT_EQ(table.NameOf(i), name);
        EXPECT_EQ(table.ValueOf(name), i);
    }
    EXPECT_EQ(static_cast<int>(WordKey::Word299), 299);
    EXPECT_EQ(EnumName(WordKey::Word299), "Word299");
    // The first number past the last member has no name and prints as digits.
    EXPECT_EQ(EnumName(static_cast<WordKey>(300)), "300");
}

TEST(EnumTable, MalformedDeclarationsAreRefusedWhenTheTableIsMade) {
    // The check runs at compile time. Accepted are a trailing comma, a value taken from an earlier
    // member, a negative hexadecimal number, and a grouped number with a suffix.
    static_assert(detail::IsEnumDeclaration("A, B = 3, C = B, D = -0x10, E = 1'000u,"));
    static_assert(!detail::IsEnumDeclaration("A = 1 << 3"));
    static_assert(!detail::IsEnumDeclaration("A = (2)"));
    static_assert(!detail::IsEnumDeclaration("A = -B"));
    static_assert(!detail::IsEnumDeclaration("A,, B"));
    // In turn: a repeated name, a name starting with a digit, a reference to a member not yet
    // declared, an expression, a value above the given maximum of 255, and an empty member.
    for (const char* declaration : {"A, A", "A, 1B", "A = Later, Later", "A = 1 + 2", "A = 300", "A,, B"}) {
        EXPECT_THROW(EnumTable("Bad", declaration, 0, 255), std::logic_error) << declaration;
    }
    // A trailing comma adds no third, empty member.
    EXPECT_EQ(EnumTable("Trailing", "A, B,", 0, 255).Members().size(), 2u);
}

TEST(EnumKey, ComparesHashesPrintsAndParsesAcrossEnumerations) {
    EnumKey audioNone = AudioKey::None, poolNone = PoolKey::None;
    EXPECT_NE(audioNone, poolNone) << "equal numbers of different enumerations are different keys";
    EXPECT_EQ(EnumKey(AudioKey::Hint), EnumKey(AudioKey::Alias));
    // Hint is 11 and PoolKey::None is 0, so ordering by number alone would put them the other way
    // round.
    EXPECT_LT(EnumKey(AudioKey::Hint), EnumKey(PoolKey::None)) << "ordered by type name first";
    // Within one enumeration the numbers decide: 0 before 2.
    EXPECT_LT(EnumKey(PoolKey::None), EnumKey(PoolKey::Star));

    std::unordered_set<EnumKey> keys{AudioKey::None, PoolKey::None, PoolKey::None, AudioKey::Hint};
    // Four initialisers, one of them repeated. AudioKey::None and PoolKey::None are both 0 but
    // stay two entries.
    EXPECT_EQ(keys.size(), 3u);

    EXPECT_EQ(EnumKey(AudioKey::Negative_flip).ToString(), "AudioKey.Negative_flip");
    EXPECT_EQ(fmt::format("{}", EnumKey(static_cast<AudioKey>(42))), "AudioKey.42");
    std::ostringstream printed;
    printed << EnumKey(PoolKey::Star);
    EXPECT_EQ(printed.str(), "PoolKey.Star");

    // A registry of the test's own; Parse looks up in it the enumeration named before the dot.
    TypeRegistry registry;
    registry.AddEnum<AudioKey>();
    registry.AddEnum<PoolKey>();
    EXPECT_EQ(EnumKey::Parse("PoolKey.Star", registry), EnumKey(PoolKey::Star));
    // A number after the dot is accepted as well, so the text of an unnamed value reads back.
    EXPECT_EQ(EnumKey::Parse("AudioKey.42", registry).As<AudioKey>(), static_cast<AudioKey>(42));
    // Three refusals: an enumeration that is not registered, a text without a member part, and a
    // key asked for as a different enumeration than its own.
    EXPECT_THROW(EnumKey::Parse("ScreenKey.Menu", registry), std::invalid_argument);
    EXPECT_THROW(EnumKey::Parse("PoolKey", registry), std::invalid_argument);
    EXPECT_THROW(EnumKey(PoolKey::Star).As<AudioKey>(), std::invalid_argument);
    // Compares addresses: the registry hands out the one table of the enumeration, not a copy.
    EXPECT_EQ(registry.FindEnum("AudioKey"), &TableOfEnum<AudioKey>());
    registry.Reset();
    EXPECT_EQ(registry.FindEnum("AudioKey"), nullptr);
}

}  // namespace
}  // namespace engine
