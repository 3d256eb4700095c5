/*
 * Tests reading JSON text into records through their Fields tables and writing them back, down to
 * the exact wording, line and path of the errors. The record types come first; the JsonRecord
 * fixture registers the Reward subtypes in a registry of its own and turns reading errors into
 * strings to compare. Later tests cover the type registry, the JSON parser and writer by
 * themselves, and asset fields that are read at once or on demand.
 */
#include "engine/data/asset_ref.hpp"
#include "engine/data/data_error.hpp"
#include "engine/data/enum_key.hpp"
#include "engine/data/json_data.hpp"
#include "engine/data/type_registry.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Easy, Medium and Hard are 0, 1 and 2. The underlying uint8_t sets the range [0, 255] that the
// error messages quote.
PELLO_ENUM(Difficulty, uint8_t, Easy, Medium, Hard)

struct Reward {
    // Makes the type polymorphic, which the tests need for the dynamic_cast that finds out which
    // subtype was created.
    virtual ~Reward() = default;
    static void Fields(FieldTable<Reward>&) {}
};
struct StarReward final : Reward {
    int stars = 1;
    static void Fields(FieldTable<StarReward>& t) { t.Add("stars", &StarReward::stars); }
};
struct StickerReward final : Reward {
    std::string sticker;
    bool animated = false;
    static void Fields(FieldTable<StickerReward>& t) {
        // Being required, this field also decides the subtype: an object without "sticker" does
        // not fit StickerReward.
        t.Add("sticker", &StickerReward::sticker).Required();
        t.Add("animated", &StickerReward::animated);
    }
};
// Holds rewards of any kind, itself among them.
struct BundleReward final : Reward {
    // Elements are read like any other Reward field, so a bundle can hold a bundle.
    std::vector<std::shared_ptr<Reward>> rewards;
    static void Fields(FieldTable<BundleReward>& t) { t.Add("rewards", &BundleReward::rewards); }
};

namespace shop {
// Counts the builds of its table.
struct CoinReward final : Reward {
    // Static because Fields runs without a CoinReward object; it shows how often the table was
    // built, not how many records were read.
    static inline int tablesBuilt = 0;
    int coins = 0;
    static void Fields(FieldTable<CoinReward>& t) {
        ++tablesBuilt;
        t.Add("coins", &CoinReward::coins);
    }
};
}  // namespace shop
// A record with nothing but a polymorphic field, enough to have a CoinReward read through a
// registry.
struct Purse {
    std::shared_ptr<Reward> reward;
    static void Fields(FieldTable<Purse>& t) { t.Add("reward", &Purse::reward); }
};

// Has a field of nearly each kind the reader handles. The defaults differ from what the tests
// write, so a field left alone can be told from one that was read.
struct Level {
    std::string id;
    Difficulty difficulty = Difficulty::Easy;
    float speed = 1.0f;
    // Not empty by default, so that an absent list (1, 2) differs from a list given as [].
    std::vector<int> cards{1, 2};
    std::optional<std::string> hint;
    std::optional<std::vector<int>> bonus;
    glm::vec2 size{1, 1};
    glm::ivec2 cell{0, 0};
    // glm fills all four components with the 1.
    glm::vec4 tint{1};
    uint8_t lives = 3;
    std::shared_ptr<Reward> reward;
    OrderedMap<std::string, int> scores;
    static void Fields(FieldTable<Level>& t) {
        t.Add("id", &Level::id).Required();
        t.Add("difficulty", &Level::difficulty);
        t.Add("speed", &Level::speed);
        t.Add("cards", &Level::cards);
        t.Add("hint", &Level::hint);
        t.Add("bonus", &Level::bonus);
        t.Add("size", &Level::size);
        t.Add("cell", &Level::cell);
        // AsColor is what lets a vec4 be given as "#rrggbb" text or as three numbers.
        t.Add("tint", &Level::tint).AsColor();
        t.Add("lives", &Level::lives);
        t.Add("reward", &Level::reward);
        t.Add("scores", &Level::scores);
    }
};

struct LevelSet {
    std::string title;
    std::vector<Level> levels;
    static void Fields(FieldTable<LevelSet>& t) {
        t.Add("title", &LevelSet::title);
        t.Add("levels", &LevelSet::levels);
    }
};

struct Prop {
    virtual ~Prop() = default;
    std::string name;
    // glm takes w first, so this is the identity rotation; in JSON it is written x, y, z, w as [0,
    // 0, 0, 1].
    glm::quat turn{1, 0, 0, 0};
    static void Fields(FieldTable<Prop>& t) {
        t.Add("name", &Prop::name).Required();
        t.Add("turn", &Prop::turn);
    }
};
// Takes its base's fields and adds its own, one of them declared in the base.
struct SoundProp final : Prop {
    EnumKey sound;
    double volume = 1;
    static void Fields(FieldTable<SoundProp>& t) {
        // Called before the class's own Add calls, so "name" and "turn" precede "sound" and
        // "volume" in the table and in written text.
        t.Inherit<Prop>();
        t.Add("sound", &SoundProp::sound);
        t.Add("volume", &SoundProp::volume);
    }
};

class JsonRecord : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture for each test, so the registry is empty here and no name is
    // taken yet.
    void SetUp() override {
        _registry.Add<StarReward, Reward>();
        _registry.Add<StickerReward, Reward>();
        _registry.Add<BundleReward, Reward>();
    }
    // The file name is the label that error messages start with; the text itself comes from the
    // argument.
    LevelSet Read(std::string_view text, UnknownNames unknown = UnknownNames::Refuse) {
        return ReadJson<LevelSet>(text,
                                  {.file = "levels.json", .fields = {.unknownNames = unknown, .registry = &_registry}});
    }
    // The message of the DataError that reading throws.
    std::string ErrorOf(std::string_view text) {
        // Only a DataError becomes a string. Another exception leaves the function and fails the
        // test.
        try {
            Read(text);
        } catch (const DataError& error) {
            return error.what();
        }
        // Returned when nothing was thrown, so that a comparison with an expected message fails
        // and shows why.
        return "(no error)";
    }
    TypeRegistry _registry;
};

TEST_F(JsonRecord, NestedPolymorphicRecordsTakeTheSubtypeWhoseFieldsArePresent) {
    auto set = Read(R"({"levels": [
        {"id": "a", "reward": {"stars": 3}},
        {"id": "b", "reward": {"sticker": "cat", "animated": true}},
        {"id": "c", "reward": {"rewards": [{"stars": 2}, {"sticker": "dog"}, {"rewards": []}]}},
        {"id": "d", "reward": {"StickerReward": {"sticker": "owl"}}},
        {"id": "e", "reward": null}
    ]})");
    // The checks below index up to levels[4], so a wrong count has to stop the test here.
    ASSERT_EQ(set.levels.size(), 5u);
    // The pointer cast gives null for another subtype, and the ASSERT after it stops the test
    // before the null is used.
    auto* star = dynamic_cast<StarReward*>(set.levels[0].reward.get());
    ASSERT_TRUE(star);
    EXPECT_EQ(star->stars, 3);
    auto* sticker = dynamic_cast<StickerReward*>(set.levels[1].reward.get());
    ASSERT_TRUE(sticker);
    EXPECT_EQ(sticker->sticker, "cat");
    EXPECT_TRUE(sticker->animated);

    auto* bundle = dynamic_cast<BundleReward*>(set.levels[2].reward.get());
    ASSERT_TRUE(bundle);
    ASSERT_EQ(bundle->rewards.size(), 3u);
    // The reference form throws std::bad_cast on a wrong subtype, which fails the test without a
    // separate check.
    EXPECT_EQ(dynamic_cast<StarReward&>(*bundle->rewards[0]).stars, 2);
    EXPECT_EQ(dynamic_cast<StickerReward&>(*bundle->rewards[1]).sticker, "dog");
    // An empty list is still a present "rewards" field, and that is enough to choose BundleReward.
    EXPECT_TRUE(dynamic_cast<BundleReward*>(bundle->rewards[2].get()));

    EXPECT_EQ(dynamic_cast<StickerReward&>(*set.levels[3].reward).sticker, "owl") << "named explicitly";
    EXPECT_FALSE(set.levels[4].reward);
}

TEST_F(JsonRecord, SubtypesThatCannotBeToldApartOrDoNotExistAreErrorsAtTheirPath) {
    // Each field is known to some subtype, but none has both.
    EXPECT_EQ(
        ErrorOf(R"({"levels": [{"id": "a", "reward": {"stars": 1, "sticker": "cat"}}]})"),
        "levels.json:1: /levels/0/reward: field 'reward' in Level: no subtype of Reward has the fields stars, sticker");
    // With no fields given, StarReward and BundleReward both fit as neither requires any, and
    // StickerReward drops out for want of "sticker". The reader reports the choice instead of
    // taking the first fit.
    EXPECT_EQ(ErrorOf(R"({"levels": [{"id": "a", "reward": {}}]})"),
              "levels.json:1: /levels/0/reward: field 'reward' in Level: the fields (none) fit StarReward or "
              "BundleReward; write {StarReward: {...}}");
    // A sticker without its required name is no sticker, and nothing else has "animated".
    EXPECT_EQ(ErrorOf(R"({"levels": [{"id": "a", "reward": {"animated": true}}]})"),
              "levels.json:1: /levels/0/reward: field 'reward' in Level: no subtype of Reward has the fields animated");
}

TEST_F(JsonRecord, UnknownFieldIsRefusedWithItsPathUnlessIgnored) {
    // The raw string's line breaks count: "sped" stands on the fifth line, which the error must
    // name.
    const char* text = R"({"title": "Farm",
        "levels": [
            {"id": "a"},
            {"id": "b",
             "sped": 2}]})";
    EXPECT_EQ(ErrorOf(text), "levels.json:5: /levels/1/sped: unknown field 'sped' in Level");
    auto set = Read(text, UnknownNames::Ignore);
    EXPECT_EQ(set.levels.size(), 2u);
    // The misspelt field was dropped, so speed keeps its default and not the 2.
    EXPECT_EQ(set.levels[1].speed, 1.0f);
    // Inside a polymorphic record too, with the pointer escaped.
    EXPECT_EQ(ErrorOf(R"({"levels": [{"id": "a", "reward": {"StarReward": {"a/b": 1}}}]})"),
              "levels.json:1: /levels/0/reward/StarReward/a~1b: unknown field 'a/b' in StarReward");
}

TEST_F(JsonRecord, AbsentEmptyAndNullAreDifferent) {
    auto set = Read(R"({"levels": [
        {"id": "absent"},
        {"id": "empty", "hint": "", "bonus": [], "cards": []},
        {"id": "null", "hint": null, "bonus": null}
    ]})");
    auto& absent = set.levels[0];
    EXPECT_FALSE(absent.hint.has_value());
    EXPECT_FALSE(absent.bonus.has_value());
    EXPECT_EQ(absent.cards, (std::vector<int>{1, 2})) << "an absent field keeps its default";
    auto& empty = set.levels[1];
    ASSERT_TRUE(empty.hint.has_value());
    // An empty string is a value: the optional is set and holds "".
    EXPECT_EQ(*empty.hint, "");
    ASSERT_TRUE(empty.bonus.has_value());
    EXPECT_TRUE(empty.bonus->empty());
    EXPECT_TRUE(empty.cards.empty());
    // null empties an optional field, with the same result as leaving it out.
    EXPECT_FALSE(set.levels[2].hint.has_value());
    EXPECT_FALSE(set.levels[2].bonus.has_value());

    // The field is missing, so there is no place of its own to report; path and line are those of
    // the record that lacks it.
    EXPECT_EQ(ErrorOf("{\"levels\": [\n {\"id\": \"a\"},\n {\"speed\": 2}\n]}"),
              "levels.json:3: /levels/1: missing required field 'id' in Level");
    // cards is a plain vector, not an optional, so null is an error and does not mean an empty
    // list.
    EXPECT_EQ(ErrorOf(R"({"levels": [{"id": "a", "cards": null}]})"),
              "levels.json:1: /levels/0/cards: field 'cards' in Level wants list of int32, not null");
}

TEST_F(JsonRecord, ValuesAreCheckedAgainstTheirFieldsTypes) {
    auto set = Read(R"({"levels": [
        {"id": "a", "difficulty": "Hard", "tint": "#ff800080", "size": [2, 0.5], "cell": [3, -4], "scores": {"z": 1, "a": 2}},
        {"id": "b", "difficulty": 1, "tint": [0.5, 0.5, 0.5], "lives": 255},
        {"id": "c", "difficulty": 7}
    ]})");
    EXPECT_EQ(set.levels[0].difficulty, Difficulty::Hard);
    // Pairs of hex digits are red, green, blue and alpha: ff is 255 / 255 = 1, 80 is 128 / 255, 00
    // is 0.
    EXPECT_EQ(set.levels[0].tint, glm::vec4(1.0f, 128 / 255.0f, 0.0f, 128 / 255.0f));
    EXPECT_EQ(set.levels[0].size, glm::vec2(2, 0.5f));
    EXPECT_EQ(set.levels[0].cell, glm::ivec2(3, -4));
    // Sorted keys would start with "a".
    EXPECT_EQ(set.levels[0].scores.begin()->first, "z") << "map order is kept";
    EXPECT_EQ(set.levels[1].difficulty, Difficulty::Medium);
    // Three numbers leave alpha at 1, fully opaque.
    EXPECT_EQ(set.levels[1].tint, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(set.levels[1].lives, 255);
    // 7 names no member but fits uint8_t. The table of errors below has 256, which does not fit
    // and is refused.
    EXPECT_EQ(static_cast<int>(set.levels[2].difficulty), 7) << "a number without a name is kept";

    // level is a fragment put into an otherwise valid level; error is the message after the file
    // and line.
    struct Case {
        const char* level;
        const char* error;
    };
    // A wrong count is reported at the list itself, as for "/size", a wrong element at its index,
    // as for "/size/1". 1e39 is a valid double but lies above the largest float, about 3.4e38.
    for (auto [level, error] : {
             Case{R"("difficulty": "Extreme")",
                  "/levels/0/difficulty: field 'difficulty' in Level: 'Extreme' is not a member of Difficulty"},
             Case{R"("difficulty": 256)",
                  "/levels/0/difficulty: field 'difficulty' in Level: 256 does not fit Difficulty [0, 255]"},
             Case{R"("lives": -1)", "/levels/0/lives: field 'lives' in Level: -1 does not fit uint8 [0, 255]"},
             Case{R"("lives": 1.5)", "/levels/0/lives: field 'lives' in Level wants a whole number, not 1.5"},
             Case{R"("speed": "fast")", "/levels/0/speed: field 'speed' in Level wants a number, not 'fast'"},
             Case{R"("speed": 1e39)", "/levels/0/speed: field 'speed' in Level: 1e+39 does not fit a float"},
             Case{R"("size": [1, 2, 3])",
                  "/levels/0/size: field 'size' in Level wants a list of 2 numbers, not a list"},
             Case{R"("size": [1, "x"])", "/levels/0/size/1: field 'size' in Level wants a number, not 'x'"},
             Case{R"("cell": [1, 2.5])", "/levels/0/cell/1: field 'cell' in Level wants a whole number, not 2.5"},
             Case{R"("cell": [1])",
                  "/levels/0/cell: field 'cell' in Level wants a list of 2 whole numbers, not a list"},
             Case{R"("tint": "#12345")",
                  "/levels/0/tint: field 'tint' in Level wants a colour: \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)], "
                  "not '#12345'"},
             Case{R"("hint": 5)", "/levels/0/hint: field 'hint' in Level wants a string, not 5"},
             Case{R"("scores": {"a": true})",
                  "/levels/0/scores/a: field 'scores' in Level wants a whole number, not true"},
         }) {
        // Doubled braces are literal ones to fmt. With the fragment "lives": -1 the text becomes
        // {"levels": [{"id": "x", "lives": -1}]}.
        auto text = fmt::format(R"({{"levels": [{{"id": "x", {}}}]}})", level);
        EXPECT_EQ(ErrorOf(text), std::string("levels.json:1: ") + error) << level;
    }
}

TEST_F(JsonRecord, WrittenRecordsReadBackTheSameWithFloatsKeptShort) {
    LevelSet set;
    set.title = "Sea";
    Level& level = set.levels.emplace_back();
    level.id = "a";
    level.speed = 0.1f;
    // 9 has no name in Difficulty, so it has to be written as a number.
    level.difficulty = static_cast<Difficulty>(9);
    // Set but empty, while bonus stays unset: the first must show up in the text and the second
    // must not.
    level.hint = "";
    level.cell = {640, -2};
    auto bundle = std::make_shared<BundleReward>();
    auto sticker = std::make_shared<StickerReward>();
    sticker->sticker = "fish";
    // The null element checks that a list keeps its place for an empty pointer.
    bundle->rewards = {sticker, nullptr};
    level.reward = bundle;
    // Added as b, then a, an order that sorting would change.
    level.scores.InsertOrAssign("b", 2);
    level.scores.InsertOrAssign("a", 1);

    // The searches below contain no blanks, so they rely on the compact form that -1 gives.
    std::string text = WriteJson(set, -1, {.registry = &_registry});
    // Widened to double, 0.1f is 0.10000000149011612; the writer has to shorten it as a float. The
    // comma in the pattern makes sure no further digits follow.
    EXPECT_NE(text.find(R"("speed":0.1,)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("difficulty":9)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("hint":"")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("cell":[640,-2])"), std::string::npos) << text;
    EXPECT_EQ(text.find("bonus"), std::string::npos) << "an empty optional is left out: " << text;
    // The writer names the subtype of each reward, so reading back does not depend on which fields
    // are present.
    EXPECT_NE(
        text.find(
            R"("reward":{"BundleReward":{"rewards":[{"StickerReward":{"sticker":"fish","animated":false}},null]}})"),
        std::string::npos)
        << text;

    LevelSet back = Read(text);
    // LevelSet has no operator==, so the record read back is written again and the two texts are
    // compared. Each field that reaches the text is covered by this.
    EXPECT_EQ(JsonData::Write(WriteRecord(TableOf<LevelSet>(), &back, {.registry = &_registry})), text);
    // Compared exactly: the short text 0.1 must give back the very same float.
    EXPECT_EQ(back.levels[0].speed, 0.1f);
}

TEST_F(JsonRecord, InheritedFieldsComeFirstAndKeysNameTheirEnumeration) {
    EXPECT_EQ(TableOf<SoundProp>().Fields().front().name, "name");
    // Reading a key looks up the enumeration named before the dot, so Difficulty must be
    // registered before the text is read.
    _registry.AddEnum<Difficulty>();
    auto prop = ReadJson<SoundProp>(R"({"name": "bell", "sound": "Difficulty.Hard", "volume": 0.25,
                                        "turn": [0, 0, 90]})",
                                    {.fields = {.registry = &_registry}});
    EXPECT_EQ(prop.name, "bell");
    EXPECT_EQ(prop.sound, EnumKey(Difficulty::Hard));
    EXPECT_EQ(prop.volume, 0.25);
    EXPECT_NEAR(glm::degrees(glm::eulerAngles(prop.turn).z), 90.0f, 1e-4f) << "three numbers are Euler degrees";
    // An unset key writes as null and reads back unset.
    SoundProp silent;
    // name is required, so the text has to hold it, though this name could be empty.
    silent.name = "quiet";
    std::string text = WriteJson(silent);
    // The inherited fields come first, and whole-number floating-point values keep their ".0".
    EXPECT_EQ(text, R"({"name":"quiet","turn":[0.0,0.0,0.0,1.0],"sound":null,"volume":1.0})");
    EXPECT_FALSE(ReadJson<SoundProp>(text, {.fields = {.registry = &_registry}}).sound.IsSet());
    // The sound is valid here; the missing "name" is the one thing wrong.
    EXPECT_THROW(ReadJson<SoundProp>(R"({"sound": "Difficulty.Easy"})", {.fields = {.registry = &_registry}}),
                 DataError)
        << "the base's required field is required here too";
    try {
        ReadJson<SoundProp>(R"({"name": "x", "sound": "Mood.Happy"})", {.fields = {.registry = &_registry}});
        FAIL();
    } catch (const DataError& error) {
        EXPECT_STREQ(error.what(),
                     "line 1: /sound: field 'sound' in SoundProp: 'Mood' names no registered enumeration");
    }
}

TEST(TypeRegistry, RefusesTakenNamesAndForgetsEverythingOnReset) {
    // Works on the registry shared by the whole process, so the Reset at the end also keeps
    // StarReward from staying registered for tests that run later.
    TypeRegistry& registry = TypeRegistry::Global();
    registry.Add<StarReward, Reward>();
    // First the same type a second time, then another type under a name already taken.
    EXPECT_THROW(registry.Add<StarReward>(), std::logic_error);
    EXPECT_THROW(registry.Add<StickerReward>("StarReward"), std::logic_error);
    // Compares addresses: the registered type leads to the same table that TableOf returns.
    EXPECT_EQ(registry.Find("StarReward")->table.get(), &TableOf<StarReward>());
    EXPECT_EQ(registry.Find(typeid(StarReward))->name, "StarReward");
    EXPECT_EQ(registry.SubtypesOf(typeid(Reward)).size(), 1u);
    registry.Reset();
    EXPECT_EQ(registry.Find("StarReward"), nullptr);
    EXPECT_TRUE(registry.SubtypesOf(typeid(Reward)).empty());
}

// The count of built tables belongs to the class, not to the registry, so the zero checked below
// holds as long as nothing earlier in the process has built CoinReward's table.
TEST(TypeRegistry, BuildsATypesTableOnlyWhenARecordOfItIsFirstRead) {
    TypeRegistry registry;
    registry.Add<shop::CoinReward, Reward>();
    const RecordType* coin = registry.Find("CoinReward");
    ASSERT_NE(coin, nullptr) << "named as its table names it, without its namespace";
    EXPECT_EQ(registry.Find(typeid(shop::CoinReward)), coin);
    // The vectors hold pointers, so this checks that the same entry is found by name, by type and
    // by base.
    EXPECT_EQ(registry.SubtypesOf(typeid(Reward)), std::vector<const RecordType*>{coin});
    // A taken name is noticed without a table too, as the zero below confirms.
    EXPECT_THROW(registry.Add<StarReward>("CoinReward"), std::logic_error);
    EXPECT_EQ(shop::CoinReward::tablesBuilt, 0) << "registering and finding the type build nothing";

    // Two reads with different amounts: the first builds the table and the second uses it again,
    // hence the count of 1 afterwards.
    for (int coins : {3, 5}) {
        // The doubled braces come out single: {"reward": {"coins": 3}} in the first round.
        Purse purse = ReadJson<Purse>(fmt::format(R"({{"reward": {{"coins": {}}}}})", coins),
                                      {.fields = {.registry = &registry}});
        auto* reward = dynamic_cast<shop::CoinReward*>(purse.reward.get());
        ASSERT_NE(reward, nullptr);
        EXPECT_EQ(reward->coins, coins);
    }
    EXPECT_EQ(shop::CoinReward::tablesBuilt, 1);
    EXPECT_EQ(coin->table->Name(), "CoinReward");
    EXPECT_EQ(coin->table.get(), &TableOf<shop::CoinReward>());
}

// YAML lets any bytes into a text; what is written of it is still JSON, read back the same apart
// from the bytes that do not decode.
TEST(JsonData, TextThatIsNotUtf8IsWrittenAsJsonWithReplacementCharacters) {
    DataMap map;
    // D6 starts a two-byte UTF-8 sequence, but 01 cannot continue it. E2 82 starts a three-byte
    // sequence that the end of the string cuts off.
    map.InsertOrAssign("name", DataValue(std::string("Ti\xD6\x01o \xE2\x82")));
    map.InsertOrAssign("kept", DataValue(std::string("caf\xC3\xA9")));
    std::string written = JsonData::Write(DataValue(std::move(map)));
    auto back = JsonData::Parse(written);
    // EF BF BD is U+FFFD. One replaces the lone D6, while the 01 after it survives, and one
    // replaces E2 82 together.
    EXPECT_EQ(back.Find("name")->AsString(), "Ti\xEF\xBF\xBD\x01o \xEF\xBF\xBD");
    // C3 A9 is a complete sequence and comes back unchanged.
    EXPECT_EQ(back.Find("kept")->AsString(), "caf\xC3\xA9");
}

TEST(JsonData, SyntaxErrorsGiveTheLineAndRepeatedKeysAreRefused) {
    try {
        // The stray bracket stands on the third line, where a value should be.
        JsonData::Parse("{\n  \"a\": 1,\n  \"b\": ]\n}", "broken.json");
        FAIL();
    } catch (const DataError& error) {
        EXPECT_EQ(error.Line(), 3);
        // rfind with position 0 tests for a prefix; the parser's own wording after it is left
        // open.
        EXPECT_EQ(std::string(error.what()).rfind("broken.json:3: malformed JSON: ", 0), 0u) << error.what();
    }
    try {
        // The line reported is that of the second "a", not of the first.
        JsonData::Parse("{\"a\": 1,\n \"a\": 2}", "twice.json");
        FAIL();
    } catch (const DataError& error) {
        EXPECT_STREQ(error.what(), "twice.json:2: the key 'a' appears twice in one object");
    }
    // A depth of 100 is still accepted, so the limit lies somewhere between this and the next
    // case.
    EXPECT_NO_THROW(JsonData::Parse(std::string(100, '[') + std::string(100, ']')));
    EXPECT_THROW(JsonData::Parse(std::string(100000, '[') + std::string(100000, ']')), DataError)
        << "hostile nesting is refused, not followed down the stack";
    // Lines survive strings that hold quotes, colons and brackets.
    auto placed = JsonData::Parse("{\"a\": \"x\\\": [{\",\n \"b\": [1,\n  \"q\"], \"c\": -2.5e3}");
    EXPECT_EQ(placed.Find("b")->Place().line, 2);
    EXPECT_EQ(placed.Find("b")->AsList()[1].Place().line, 3);
    EXPECT_EQ(placed.Find("c")->Place().line, 3);
    EXPECT_EQ(placed.Find("c")->AsFloat(), -2500.0);
    auto value = JsonData::Parse(R"({"z": [1, 2.5, "x", null, true], "a": {}})");
    // 1 stays an integer beside 2.5, and "z" stays ahead of "a".
    EXPECT_EQ(JsonData::Write(value), R"({"z":[1,2.5,"x",null,true],"a":{}})");
}

// A picture table whose pictures are read only when a lazy field asks, counting what it does.
struct Picture {
    std::string pixels;
    static void Fields(FieldTable<Picture>& t) { t.Add("pixels", &Picture::pixels); }
};
// The same asset type twice, once read along with the record and once on demand, so the two can be
// compared by their counts.
struct Page {
    AssetRef<Picture> cover;
    LazyAssetRef<Picture> drawing;
    static void Fields(FieldTable<Page>& t) {
        t.Add("cover", &Page::cover);
        t.Add("drawing", &Page::drawing);
    }
};
// Stands in for a real asset store that knows a single picture, "cat". Both ways of reading end in
// ResolveAsset, so reads counts eager and deferred ones together.
class LazyPictures final : public AssetResolver {
public:
    struct Counts {
        int reads = 0, prefetches = 0, releases = 0;
    };
    std::shared_ptr<const void> ResolveAsset(const std::type_info& type, std::string_view name) override {
        ++counts->reads;
        return name == "cat" ? std::make_shared<const Picture>(Picture{"cat pixels"}) : nullptr;
    }
    std::shared_ptr<AssetSource> DeferAsset(const std::type_info& type, std::string_view name) override {
        // A null tells the reader that there is no such asset, so a wrong name is reported while
        // the record is read and not at the first Load.
        if (name != "cat") return nullptr;
        struct Source final : AssetSource {
            // A plain pointer, so the resolver has to outlive each source that may still load. The
            // counts are shared and stay valid without it.
            LazyPictures* pictures;
            std::shared_ptr<Counts> counts;
            std::shared_ptr<const void> Load() override { return pictures->ResolveAsset(typeid(Picture), "cat"); }
            void Prefetch() override { ++counts->prefetches; }
            void Released() override { ++counts->releases; }
        };
        auto source = std::make_shared<Source>();
        source->pictures = this;
        source->counts = counts;
        return source;
    }
    // Held by shared_ptr because the sources keep it as well.
    std::shared_ptr<Counts> counts = std::make_shared<Counts>();
};

TEST(LazyAssetField, IsCheckedWhenReadButReadOnlyWhenLoadedAndAgainAfterARelease) {
    // Declared before the page, so it is destroyed after the fields whose sources point to it.
    LazyPictures pictures;
    JsonReadOptions options{.file = "page.json"};
    options.fields.assets = &pictures;
    auto page = ReadJson<Page>(R"({"cover": "cat", "drawing": "cat"})", options);
    // The cover was read; the drawing has had its name checked and nothing more.
    EXPECT_EQ(pictures.counts->reads, 1) << "only the eager field is read with the record";
    ASSERT_TRUE(page.drawing.IsSet());
    EXPECT_FALSE(page.drawing.IsLoaded());
    EXPECT_EQ(page.drawing.Name(), "cat");

    // Passed on to the source, as the drawing is not loaded yet; prefetches becomes 1 and reads
    // stays at 1.
    page.drawing.Prefetch();
    EXPECT_EQ(page.drawing.Load()->pixels, "cat pixels");
    // The second Load is answered from the asset already held, so reads goes from 1 to 2 and not
    // to 3.
    EXPECT_EQ(page.drawing.Load()->pixels, "cat pixels");
    EXPECT_EQ(pictures.counts->reads, 2) << "loaded once";
    page.drawing.Prefetch();
    EXPECT_EQ(pictures.counts->prefetches, 1) << "a loaded field has nothing to read ahead";

    // Copied while loaded, so that releasing the original can be seen to leave the copy alone.
    Page copy = page;
    page.drawing.Release();
    EXPECT_FALSE(page.drawing.IsLoaded());
    EXPECT_TRUE(copy.drawing.IsLoaded()) << "a copy holds the asset on its own";
    page.drawing.Release();
    EXPECT_EQ(pictures.counts->releases, 1) << "a field not loaded has nothing to give back";
    // After the release the field is unloaded again, so this prefetch reaches the source, and the
    // release that follows has something to give back although no Load came between.
    page.drawing.Prefetch();
    page.drawing.Release();
    EXPECT_EQ(pictures.counts->releases, 2) << "a read ahead that no load took is given back";
    // Neither an asset nor a prefetch is pending now, so the count stays at 2.
    page.drawing.Release();
    EXPECT_EQ(pictures.counts->releases, 2);
    EXPECT_EQ(page.drawing.Load()->pixels, "cat pixels");
    EXPECT_EQ(pictures.counts->reads, 3) << "read again after the release";
    // A loaded field is still written as its asset's name, not as the picture's contents.
    EXPECT_EQ(WriteJson(page), R"({"cover":"cat","drawing":"cat"})");

    try {
        // The name is on the second line, which the error must give although the field is lazy.
        ReadJson<Page>("{\n\"drawing\": \"dog\"}", options);
        FAIL() << "a lazy field naming a missing asset was read";
    } catch (const DataError& error) {
        EXPECT_NE(std::string(error.what()).find("page.json:2"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("no Picture asset 'dog'"), std::string::npos) << error.what();
    }
    // A field that was never set has no source to load from, and that is a logic_error, not a
    // DataError.
    EXPECT_THROW(Page{}.drawing.Load(), std::logic_error);
    auto unset = ReadJson<Page>(R"({"drawing": null})", options);
    EXPECT_FALSE(unset.drawing.IsSet());

    // A resolver that cannot defer reads the asset with the record.
    class Eager final : public AssetResolver {
    public:
        // DeferAsset is not overridden here, so the lazy field has to get its asset through this
        // method.
        std::shared_ptr<const void> ResolveAsset(const std::type_info&, std::string_view name) override {
            return name == "cat" ? std::make_shared<const Picture>(Picture{"eager"}) : nullptr;
        }
    } eager;
    options.fields.assets = &eager;
    // The field is used the same way with either resolver; what differs is when the asset is read.
    EXPECT_EQ(ReadJson<Page>(R"({"drawing": "cat"})", options).drawing.Load()->pixels, "eager");
}

}  // namespace
}  // namespace engine
