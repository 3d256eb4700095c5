/*
 * Checks the numbered placeholder arguments against scripted texts, a fake web quiz and real
 * onboarding and profile stores. A fixture wires one provider to state that the tests then change,
 * and a fresh GetParameters call shows whether the change reaches the slots. The provider is given
 * raw pointers to that state, so the fixture must keep it alive for as long as the provider
 * exists. Expected dates rest on a test clock that starts on 10 March 2026.
 */
#include "cmake/build_tree.hpp"
#include "core/common/testing/core_test.hpp"
#include "core/formatting/format_parameters_provider.hpp"
#include "engine/content/content_pack.hpp"
#include "foundation/app_state/app_state.hpp"

#include <nlohmann/json.hpp>

#include <fstream>

namespace core::formatting {
namespace {

class NoIcons final : public profiles::IChildrenIconsLoader {
public:
    std::shared_ptr<const profiles::ChildrenIconsStorage> Load(std::string_view) override { return {}; }
    void Release(std::string_view) override {}
};

// The web quiz as plain public fields, so that a test sets answers directly. The received name
// shares flowId, which stays empty here, and the age is 0, so the quiz offers no name or age of
// its own.
class FixedMetaData final : public web_onboarding::IUserMetaDataProvider {
public:
    std::string flowId;
    std::vector<web_onboarding::QuizAnswerData> answers;
    const std::string& FlowId() const override { return flowId; }
    std::string KidName() const override { return ""; }
    const std::string& ReceivedKidName() const override { return flowId; }
    int32_t KidAge() const override { return 0; }
    const std::vector<web_onboarding::QuizAnswerData>& QuizAnswers() const override { return answers; }
    void Dispose() override {}
};

class FormatParametersTest : public testing::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        foundation::AppState::Initialize();
        for (auto language : {Language::English, Language::German, Language::Arabic}) {
            // German differs from the other languages in this one text, so a wrong language lookup
            // shows up in the child's fallback name.
            texts.Set("your_kid", language == Language::German ? "dein Kind" : "your kid", language);
            texts.Set("default_child", "little one", language);
            texts.Set("not_set_yet", "not set yet", language);
            texts.Set("reonboarding_not_set_yet", "not set", language);
            texts.Set("reonboarding_not_specified", "not specified", language);
            texts.Set("reonboarding_goals_math_short", "maths", language);
            texts.Set("reonboarding_plan_speech_short", "speech", language);
            texts.Set("onboarding_yes", "yes", language);
            texts.Set("onboarding_no", "no", language);
            texts.Set("basic_math", "basic maths", language);
            texts.Set("reading", "reading", language);
        }
        // Two months are enough: the furthest date checked is two weeks after 10 March, or after
        // 14 March once a test has moved the clock.
        for (const char* month : {"march", "april"}) {
            texts.Set(month, std::string(month) + " full");
            // The first three letters stand for the short form, giving "mar" and "apr", so the
            // short and full names cannot be mistaken for each other in a slot.
            texts.Set(std::string(month) + "_short", std::string(month).substr(0, 3));
            texts.Set(std::string(month) + "_short", "شهر", Language::Arabic);
        }
        profilesStorage = std::make_unique<profiles::ProfilesStorage>("profiles_storage");
        profiles = engine::New<profiles::ProfilesManager>(*profilesStorage, children);
        onBoarding.emplace();
        provider.emplace(&texts, &*onBoarding, profiles.Raw(), &children, &metaData);
    }
    void TearDown() override {
        // Taken down in reverse order of creation: the provider points at the onboarding storage
        // and the manager, and the manager was built on the profiles storage.
        provider.reset();
        onBoarding.reset();
        profiles.Reset();
        profilesStorage.reset();
        foundation::AppState::Unload();
        CoreTest::TearDown();
    }
    std::string Slot(const FormatParameters& parameters, size_t slot) {
        // The marker tells a slot without a value apart from one that holds an empty string.
        return parameters.at(slot).value_or("<empty>");
    }
    engine::Ref<profiles::UserData> Child() { return profiles->CurrentProfile()->GetData<profiles::UserData>(); }

    testing::TableTexts texts;
    NoIcons icons;
    // Must stay below texts and icons: members are initialized in declaration order, and this one
    // is built from both.
    profiles::DefaultChildrenDataProvider children{texts, icons};
    std::unique_ptr<profiles::ProfilesStorage> profilesStorage;
    engine::Ref<profiles::ProfilesManager> profiles;
    std::optional<onboarding::OnBoardingStorage> onBoarding;
    FixedMetaData metaData;
    std::optional<PelloFormatParametersProvider> provider;
};

TEST_F(FormatParametersTest, NamesFallBackToTheLocalizedChildAndTakeAPossessiveInEnglish) {
    auto p = provider->GetParameters();  // the default profile holds the default name
    EXPECT_EQ(p.size(), 401u);
    EXPECT_EQ(Slot(p, 200), "your kid");
    EXPECT_EQ(Slot(p, 201), "Your kid");
    EXPECT_EQ(Slot(p, 202), "0");
    EXPECT_EQ(Slot(p, 203), "your kid");
    EXPECT_EQ(Slot(p, 204), "Your kid");
    EXPECT_EQ(Slot(p, 205), "your kid\u2019s");
    EXPECT_EQ(Slot(p, 206), "your kid");
    EXPECT_EQ(Slot(p, 210), " ");

    // Onboarding and profile get different names and ages, so the slots show which source they
    // read: 200 and 210 follow the onboarding ("anna", 5), 202 and 205 the profile (4, "Leo").
    onBoarding->SetPlayerName("anna");
    onBoarding->SetPlayerAge(5);
    Child()->SetName("leo");
    Child()->SetAge(4);
    texts.language = Language::German;
    p = provider->GetParameters();
    EXPECT_EQ(Slot(p, 200), "anna");
    EXPECT_EQ(Slot(p, 201), "Anna");
    EXPECT_EQ(Slot(p, 202), "4");
    // The English possessive ending is not added in German; the name is merely capitalized.
    EXPECT_EQ(Slot(p, 205), "Leo");
    EXPECT_EQ(Slot(p, 206), "Leo");
    EXPECT_EQ(Slot(p, 210), "5");
}

TEST_F(FormatParametersTest, DatesCountsAndLinksFillTheirSlotsAndTheRestStaysEmpty) {
    auto p = provider->GetParameters();
    EXPECT_EQ(Slot(p, 101), "</link>");
    EXPECT_EQ(Slot(p, 102), "<link=\"PrivacyPolicy\">");
    // Tomorrow, the 11th; the next two slots lie 7 and 14 days after today, the 17th and the 24th.
    EXPECT_EQ(Slot(p, 109), "mar 11");
    EXPECT_EQ(Slot(p, 110), "march full 17");
    EXPECT_EQ(Slot(p, 111), "mar 24");
    EXPECT_EQ(Slot(p, 112), "2026");
    int32_t active = foundation::AppState::ActiveDays();
    EXPECT_EQ(Slot(p, 113), std::to_string(active));
    // Integer division, so whole weeks less one: 15 active days give 15 / 7 - 1 = 1, and fewer
    // than 7 give -1.
    EXPECT_EQ(Slot(p, 119), std::to_string(active / 7 - 1));
    // Tests for a missing value, so an empty string would fail too. Slot 400 is the last index of
    // the 401.
    for (size_t slot : {0, 100, 104, 120, 199, 207, 209, 214, 219, 229, 400}) EXPECT_FALSE(p[slot]) << slot;

    // Writing into a returned array must not leak into the next one.
    p[200] = "changed";
    EXPECT_NE(Slot(provider->GetParameters(), 200), "changed");
}

TEST_F(FormatParametersTest, ArabicKeepsTheYearAndTheDayInReadingOrder) {
    // The text layout orders a right-to-left line; a number reversed here would be read backwards.
    texts.language = Language::Arabic;
    // The 11th reads the same in both directions and would hide a reversal; 15 would turn into 51.
    clock->Advance(4 * 24 * 3600);  // tomorrow is the 15th
    auto p = provider->GetParameters();
    EXPECT_EQ(Slot(p, 112), "2026");
    EXPECT_EQ(Slot(p, 109), "شهر 15");
}

TEST_F(FormatParametersTest, OnboardingAndWebQuizAnswersBecomeLocalizedLists) {
    auto p = provider->GetParameters();
    EXPECT_EQ(Slot(p, 211), "not set");
    EXPECT_EQ(Slot(p, 213), "not specified");
    EXPECT_EQ(Slot(p, 227), "not set yet");

    // "Juggling" has no text of its own and is dropped from the list instead of showing up raw or
    // emptying the slot.
    onBoarding->SetParameter("LearningExpectation", std::vector<std::string>{"PracticeBasicMath", "Juggling"});
    // Both answers map to the same text, and the list keeps the repetition.
    onBoarding->SetParameter("ParentStruggles", std::vector<std::string>{"SpeechDelay", "SpeechAndCommunication"});
    // The match is case-sensitive: lowercase "yes" counts as no, while "Yes" and the boolean true
    // below count as yes.
    onBoarding->SetParameter("onboarding_does_child_have_adhd", std::vector<std::string>{"yes"});
    metaData.answers = {{"academic-skills", {"math", "reading", "dance"}}};
    p = provider->GetParameters();
    EXPECT_EQ(Slot(p, 211), "maths");
    EXPECT_EQ(Slot(p, 212), "speech, speech");
    EXPECT_EQ(Slot(p, 213), "no");
    EXPECT_EQ(Slot(p, 227), "basic maths, reading");
    onBoarding->SetParameter("onboarding_does_child_have_adhd", std::vector<std::string>{"Yes"});
    EXPECT_EQ(Slot(provider->GetParameters(), 213), "yes");
    onBoarding->SetParameter("onboarding_does_child_have_adhd", true);
    EXPECT_EQ(Slot(provider->GetParameters(), 213), "yes");
}

// Each language the app is written in, with its own texts as baked and nothing of English behind them.
TEST_F(FormatParametersTest, TheWebQuizGenderAnswerReadsInEveryShippedLanguage) {
    // 220 + 8 = slot 228.
    const size_t genderSlot = PelloFormatParametersProvider::WebQuizAnswersStartIndex + 8;
    auto pack = engine::ContentPack::Open(PELLO_CONTENT_DIR);
    for (auto [code, language] :
         {std::pair{"en", Language::English}, std::pair{"es", Language::Spanish}, std::pair{"ar", Language::Arabic}}) {
        SCOPED_TRACE(code);
        std::ifstream file(pack->Folder() / "texts" / (std::string(code) + ".json"));
        ASSERT_TRUE(file) << "no texts";
        auto baked = nlohmann::json::parse(file);
        // Drops the fixture's texts, so that a key absent from the baked file cannot be covered by
        // one of them.
        texts.texts.clear();
        texts.language = language;
        for (const auto& [key, text] : baked.at("texts").items()) texts.Set(key, text.get<std::string>(), language);
        for (const char* answer : {"boy", "girl"}) {
            metaData.answers = {{"child-gender", {answer}}};
            // Copied out of the array, which is a temporary and gone after this statement.
            auto slot = provider->GetParameters().at(genderSlot);
            // Stops the test here, since the checks below dereference the slot.
            ASSERT_TRUE(slot.has_value()) << answer;
            EXPECT_FALSE(slot->empty()) << answer;
            // The question's id inside the text would mean that a key was shown in place of its
            // translation.
            EXPECT_EQ(slot->find("child-gender"), std::string::npos) << *slot;
        }
    }
}

TEST_F(FormatParametersTest, ATextKeyWithoutTextEmptiesItsSlotOnly) {
    // Removes the short month name alone; slot 110 uses the full name and has to survive.
    texts.texts.erase({Language::English, "march_short"});
    auto p = provider->GetParameters();
    EXPECT_FALSE(p[109]);
    EXPECT_EQ(Slot(p, 110), "march full 17");
    EXPECT_EQ(Slot(p, 200), "your kid");
    // The log has to name the missing key, as the empty slot by itself does not tell which text is
    // absent.
    EXPECT_TRUE(FeedHas("march_short"));
    EXPECT_THROW(PelloFormatParametersProvider(&texts, nullptr, profiles.Raw(), &children, &metaData),
                 std::invalid_argument);
}

}  // namespace
}  // namespace core::formatting
