/*
 * Pins down how values stored as std::any are read back by key, by type or by converted type. The
 * readers under test go by the stored type: a number held as text stays text, and objects are
 * matched through their class hierarchy. Output variables mostly start with values that differ
 * from the expected result, so that a read which leaves them untouched shows up.
 */
#include "foundation/common/arguments_extension.hpp"
#include "foundation/common/dictionary_parameters_parser.hpp"

#include <gtest/gtest.h>

namespace foundation {

// With members 0 and 1 only, the stored 2 serves as an undefined value, and Zero is what a failed
// read must leave behind.
PELLO_ENUM(Pair, int32_t, Zero, One)

namespace {

// Sits between Object and Dog, so a Dog stored as a Ref to Object can be asked for as a type that
// is neither the stored one nor its exact class.
class Animal : public engine::Object {};
class Dog final : public Animal {};

TEST(DictionaryParametersParserTest, ReadsByStoredKindWithoutParsingText) {
    DictionaryParametersParser::Parameters data{
        {"i32", int32_t{4}},        {"i64", int64_t{5}},
        {"huge", int64_t{1} << 40}, {"dbl", 0.5},
        {"text", std::string("5")}, {"flag", true},
        {"enum", int32_t{1}},       {"undefined", int32_t{2}},
        {"empty", std::any()},      {"dog", engine::Ref<engine::Object>(engine::New<Dog>())},
    };
    DictionaryParametersParser parser(data);
    int32_t i = -1;
    float f = -1;
    bool b = true;
    std::string s = "stale";
    Pair e = Pair::One;
    EXPECT_TRUE(parser.TryGetInt("i32", i) && i == 4);
    EXPECT_TRUE(parser.TryGetInt("i64", i) && i == 5);
    // 2 to the power of 40 does not fit int32_t. This is an exception, unlike a missing key or a
    // wrong type, which answer false.
    EXPECT_THROW(parser.TryGetInt("huge", i), std::overflow_error);
    EXPECT_FALSE(parser.TryGetInt("text", i));
    EXPECT_EQ(i, 0);
    EXPECT_FALSE(parser.TryGetFloat("i64", f));
    EXPECT_EQ(f, 0.0f);
    // 0.5 is exact in both double and float, so comparing with == is sound.
    EXPECT_TRUE(parser.TryGetFloat("dbl", f) && f == 0.5f);
    EXPECT_FALSE(parser.TryGetBool("text", b));
    EXPECT_TRUE(parser.TryGetBool("flag", b) && b);
    EXPECT_TRUE(parser.TryGetString("text", s) && s == "5");
    EXPECT_FALSE(parser.TryGetString("empty", s));
    EXPECT_FALSE(parser.TryGetString("absent", s));
    EXPECT_TRUE(parser.TryGetEnum("enum", e) && e == Pair::One);
    EXPECT_FALSE(parser.TryGetEnum("undefined", e));
    EXPECT_EQ(e, Pair::Zero);
    engine::Ref<Animal> animal;
    EXPECT_TRUE(parser.TryGetClass("dog", animal) && animal);
    EXPECT_FALSE(parser.TryGetClass("i32", animal));
}

TEST(ArgumentsExtensionTest, TryGetValueAnswersTrueOnlyOnAMatch) {
    std::vector<std::any> args{std::string("a"), 5};
    int i = -1;
    float f = -1;
    // The string in front is passed over: the search goes by type, not by position. The same 5 is
    // not converted for the float below.
    EXPECT_TRUE(ArgumentsExtension::TryGetValue(args, i));
    EXPECT_EQ(i, 5);
    EXPECT_FALSE(ArgumentsExtension::TryGetValue(args, f));
    EXPECT_EQ(f, 0.0f);
    EXPECT_FALSE(ArgumentsExtension::TryGetValue(std::vector<std::any>{}, i));
    std::vector<std::any> numbers{1, 2, 3};
    // Both 2 and 3 satisfy the condition, so the result shows that the first match wins.
    EXPECT_TRUE(ArgumentsExtension::TryGetValue<int>(numbers, i, [](const int& n) { return n > 1; }));
    EXPECT_EQ(i, 2);
    EXPECT_FALSE(ArgumentsExtension::TryGetValue<int>(numbers, i, [](const int& n) { return n > 5; }));
    std::vector<std::any> objects{engine::Ref<engine::Object>(engine::New<Dog>())};
    engine::Ref<Animal> animal;
    EXPECT_TRUE(ArgumentsExtension::TryGetValue(objects, animal) && animal);
}

TEST(ArgumentsExtensionTest, PairsAreReadByTheirFirstKey) {
    EXPECT_EQ(ArgumentsExtensions::GetArguments({}), std::nullopt);
    auto list = ArgumentsExtensions::GetArguments({ArgumentPair{"from", std::string("menu")}, 3,
                                                   ArgumentPair{"level", 2}, ArgumentPair{"level", std::string("x")}});
    ASSERT_TRUE(list);
    // Four arguments give three entries: the bare 3 has no key and is dropped, while both "level"
    // pairs are kept.
    EXPECT_EQ(list->size(), 3u);
    EXPECT_EQ(ArgumentsExtensions::GetValue<std::string>(list, "from"), "menu");
    // A wrong type and a missing key throw different exceptions. A missing object reference is no
    // error and comes back null.
    EXPECT_THROW(ArgumentsExtensions::GetValue<int>(list, "from"), std::bad_any_cast);
    EXPECT_THROW(ArgumentsExtensions::GetValue<int>(list, "missing"), std::invalid_argument);
    EXPECT_FALSE(ArgumentsExtensions::GetValue<engine::Ref<Animal>>(list, "missing"));
    std::string text;
    EXPECT_FALSE(ArgumentsExtensions::TryGetValue(list, "level", text));  // the first "level" is an int
    int level = 0;
    EXPECT_TRUE(ArgumentsExtensions::TryGetValue(list, "level", level) && level == 2);

    std::map<std::string, std::any, std::less<>> map{{"n", 4}};
    EXPECT_EQ(ArgumentsExtensions::GetConvertedValue<int>(&map, "n"), 4);
    // A null map reads like one without the key and gives the type's zero value.
    EXPECT_EQ(ArgumentsExtensions::GetConvertedValue<int>(nullptr, "n"), 0);
    EXPECT_FALSE(ArgumentsExtensions::TryGetConvertedValue(&map, "n", text));
}

}  // namespace
}  // namespace foundation
