/*
 * Tests the name check, the choice of subclass and the colour converter. The survey tests share a
 * fixture that fills the process-wide registry with a base and one subclass, then send small JSON
 * texts through a converter that picks between the two. The colour test needs no registry.
 */
#include "foundation/json/json_converters.hpp"

#include <gtest/gtest.h>

namespace foundation {
namespace {

struct Survey {
    // Makes the type polymorphic, which the dynamic_casts in Fill and in the tests require.
    virtual ~Survey() = default;
    std::string title;
    int order = 0;
};
struct RatingSurvey final : Survey {
    int stars = 0;
};

// Found by argument-dependent lookup, so it has to stay in the namespace of Survey. Absent members
// take the defaults given here.
void from_json(const nlohmann::json& json, Survey& survey) {
    survey.title = json.value("Title", "");
    survey.order = json.value("Order", 0);
}

// Picks the subclass from the names present, as the settings converters do.
class SurveyConverter final : public EnsureValidPropertiesConverter<Survey> {
protected:
    std::shared_ptr<Survey> Create(const nlohmann::json& token) const override {
        if (token.contains("Stars")) return std::make_shared<RatingSurvey>();
        return std::make_shared<Survey>();
    }
    void Fill(const nlohmann::json& token, Survey& value) const override {
        from_json(token, value);
        // The shared fields are read by now; only the extra one of the subclass is left. Create
        // returns a RatingSurvey exactly when "Stars" is present.
        if (auto* rating = dynamic_cast<RatingSurvey*>(&value)) rating->stars = token.value("Stars", 0);
    }
};

class JsonConvertersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The registry outlives a single test, so it is emptied on both sides of each one;
        // otherwise records would pile up.
        JsonReflectionUtils::Reset();
        // "hidden" stands for a member without a JSON name: it is not registered.
        JsonReflectionUtils::Register<Survey>("Survey", {"Title", "Order", ""});
        JsonReflectionUtils::Register<RatingSurvey, Survey>("RatingSurvey", {"Stars"});
    }
    void TearDown() override { JsonReflectionUtils::Reset(); }
    SurveyConverter converter;
};

TEST_F(JsonConvertersTest, DeclaredNamesOfTheTypeAndItsSubclassesRead) {
    auto plain = converter.ReadJson(nlohmann::json::parse(R"({"Title": "Hello", "Order": 2})"));
    EXPECT_EQ(plain->title, "Hello");
    // "Stars" is declared by the subclass only, yet it passes the check made for Survey because
    // the allowed names include those of subclasses.
    auto rating = converter.ReadJson(nlohmann::json::parse(R"({"Title": "Rate", "Stars": 5})"));
    ASSERT_NE(dynamic_cast<RatingSurvey*>(rating.get()), nullptr);
    EXPECT_EQ(dynamic_cast<RatingSurvey&>(*rating).stars, 5);
    EXPECT_EQ(converter.ReadJson(nlohmann::json::object())->order, 0);
    // The nullptr turns into a JSON null, which passes validation as empty and reads as a null
    // pointer.
    EXPECT_EQ(converter.ReadJson(nullptr), nullptr);
    EXPECT_EQ(JsonReflectionUtils::GetAllMembersWithJsonPropertyInType(typeid(Survey)),
              (std::vector<std::string>{"Title", "Order"}));
}

TEST_F(JsonConvertersTest, UndeclaredNamesStopTheReading) {
    auto message = [&](const char* text) {
        try {
            converter.ReadJson(nlohmann::json::parse(text));
        } catch (const EnsureValidPropertiesException& error) {
            return std::string(error.what());
        }
        // Reached only if nothing was thrown, so a name accepted by mistake shows up as a failed
        // comparison with "read".
        return std::string("read");
    };
    EXPECT_EQ(message(R"({"Title": "x", "Colour": 1})"),
              "Property with name: Colour, does not contain in type: Survey");
    // Differs from the declared "Title" in case only.
    EXPECT_EQ(message(R"({"title": "x"})"), "Property with name: title, does not contain in type: Survey");
    EXPECT_EQ(message(R"({"hidden": 1})"), "Property with name: hidden, does not contain in type: Survey");
    // The array is neither empty nor primitive, so it gets as far as the conversion to an object,
    // which throws the library's type error.
    EXPECT_THROW(converter.ReadJson(nlohmann::json::parse("[1]")), nlohmann::json::exception);
}

TEST(ColorJsonConverterTest, RoundTripsFourComponents) {
    auto json = ColorJsonConverter::WriteJson({1, 0, 0, 1});
    // ordered_json keeps the order of insertion; the plain json type would sort the keys and put
    // "A" first.
    EXPECT_EQ(json.dump(), R"({"R":1.0,"G":0.0,"B":0.0,"A":1.0})");
    EXPECT_EQ(ColorJsonConverter::ReadJson(json), glm::vec4(1, 0, 0, 1));
    // The missing "A" fails in at(), while the text in "R" below fails the number check; both
    // errors derive from the library's common exception.
    EXPECT_THROW(ColorJsonConverter::ReadJson(nlohmann::json::parse(R"({"R": 1, "G": 0, "B": 0})")),
                 nlohmann::json::exception);
    EXPECT_THROW(ColorJsonConverter::ReadJson(nlohmann::json::parse(R"({"R": "x", "G": 0, "B": 0, "A": 1})")),
                 nlohmann::json::exception);
}

}  // namespace
}  // namespace foundation
