/*
 * Checks the setters that choose a text key when they are shown, and the view that switches scene
 * objects by language. Each setter test builds a setter over the fixture's label and fake text
 * system, hands it its sources through Construct, fills its public key fields and reads the
 * outcome from label.text. A key with no entry in the fake texts comes out in brackets, so an
 * expected "[age_five]" proves which key was picked without needing a translation. Log
 * expectations go through the shared feed, which is cleared before the step whose message matters.
 */
#include "core/common/testing/core_test.hpp"
#include "engine/data/json_data.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "ui/localization/localized_game_object_view.hpp"
#include "ui/localization/testing/localization_fakes.hpp"
#include "ui/localization/text_dynamic_localization_setter.hpp"

#include <gtest/gtest.h>

namespace ui::localization {
namespace {

using namespace ui::localization::testing;
using ::core::onboarding::OnboardingChoiceKey;
using ::core::onboarding::OnBoardingStorage;

// Hands out a copy of slots on each call, so a test sets the format values by assigning that
// field. Position in slots is the placeholder number: the first value fills {0}.
class Parameters final : public ::core::formatting::IFormatParametersProvider {
public:
    ::core::formatting::FormatParameters slots;
    ::core::formatting::FormatParameters GetParameters() override { return slots; }
};

// Builds a choice key with manual input on, through the same JSON reading that authored data would
// use. The value is pasted in unescaped, so it must not hold quotes or backslashes; an empty value
// gives a key that IsValid rejects.
OnboardingChoiceKey Choice(const std::string& value) {
    return engine::ReadJson<OnboardingChoiceKey>(R"({"useManualInput": true, "manualChoice": ")" + value + R"("})");
}

class LocalizationSettersTest : public ::core::testing::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        store.emplace();
    }
    // Reverse of the set-up: the store goes before the base fixture takes down what the store was
    // built on.
    void TearDown() override {
        store.reset();
        CoreTest::TearDown();
    }
    // A profile whose only data is one user record, so the tests vary nothing but the name.
    engine::Ref<::core::profiles::Profile> Named(const std::string& name) {
        auto user = engine::New<::core::profiles::UserData>(name, "bear", 4, ::core::Language::English);
        return engine::New<::core::profiles::Profile>("p1",
                                                      std::vector<engine::Ref<::core::profiles::ProfileData>>{user});
    }

    loc::LocalizedTextPreset preset{{"Andika", ""}, {}};
    BracketTexts texts;
    Label label;
    std::optional<OnBoardingStorage> store;  // reads the preferences bound by the set-up
    OnBoardingStorage& onboarding = *store;
    OneProfile profiles;
    DefaultNamed defaults;
};

TEST_F(LocalizationSettersTest, TheAgeKeyIsTheExactAgeEntryElseTheDefault) {
    ChildAgeTextDynamicLocalizationSetter setter(label, texts, preset);
    setter.Construct(&onboarding);
    setter.defaultLocalizationKey = "any_age";
    setter.localizationMap = {{3, "age_three"}, {5, "age_five"}};
    struct Case {
        int32_t age;
        const char* shown;
    };
    // Age 4 lies between the listed ages 3 and 5 and still gets the default, which shows that
    // there is no nearest-age match. Age -1 stands for no age and skips the map altogether.
    for (auto [age, shown] : {Case{-1, "[any_age]"}, Case{4, "[any_age]"}, Case{5, "[age_five]"}}) {
        onboarding.SetPlayerAge(age);
        setter.UpdateLocalization();
        EXPECT_EQ(label.text, shown) << age;
    }
    EXPECT_TRUE(setter.IsDefaultKeyValid());
    // With no age and no default the determined key is empty, and UpdateLocalization must throw
    // rather than ask the text system for an empty key. The message names the view's object, here
    // Label.
    setter.defaultLocalizationKey.clear();
    onboarding.SetPlayerAge(-1);
    try {
        setter.UpdateLocalization();
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Determined localization key not set, object: Label");
    }
}

TEST_F(LocalizationSettersTest, TextsAreFormattedOnlyWithAProviderAndABadTextIsShownAsItStands) {
    texts.texts = {{"hello", "Hi {0}!"}, {"broken", "Hi {0"}};
    ProfileNameTextDynamicLocalizationSetter setter(label, texts, preset);
    setter.Construct(&profiles, &defaults);
    setter.profileNameExistKey = "hello";
    setter.profileNameNonExistKey = "broken";
    profiles.profile = Named("Tibo");

    setter.Start();  // no provider: the placeholders stay
    EXPECT_TRUE(setter.IsConstructed());
    EXPECT_EQ(label.text, "Hi {0}!");

    Parameters parameters;
    parameters.slots = {std::string("Mia")};
    // This overload sets only the format provider; the profile sources given earlier stay in
    // place, so the key is still "hello" and slot 0 turns "Hi {0}!" into "Hi Mia!".
    setter.Construct(&parameters);
    // OnShown redraws only because Start has already run; before that it would leave the label
    // untouched.
    setter.OnShown();
    EXPECT_EQ(label.text, "Hi Mia!");

    // Emptied so that the check for "broken" below can match only what the failed formatting logs.
    feed.clear();
    profiles.profile = Named("LITTLE one");  // the default name in other letters: no name of its own
    setter.OnShown();
    EXPECT_EQ(label.text, "Hi {0");
    EXPECT_TRUE(FeedHas("broken"));
}

// Separates two cases that look alike: a profile with no user record is an error and throws, while
// a record with an empty name is ordinary and selects the non-exist key.
TEST_F(LocalizationSettersTest, AProfileWithoutItsUserDataFailsTheNameTest) {
    ProfileNameTextDynamicLocalizationSetter setter(label, texts, preset);
    setter.Construct(&profiles, &defaults);
    setter.profileNameExistKey = "named";
    setter.profileNameNonExistKey = "unnamed";
    profiles.profile =
        engine::New<::core::profiles::Profile>("p1", std::vector<engine::Ref<::core::profiles::ProfileData>>{});
    EXPECT_ANY_THROW(setter.UpdateLocalization());
    profiles.profile = Named("");
    setter.UpdateLocalization();
    EXPECT_EQ(label.text, "[unnamed]");
}

TEST_F(LocalizationSettersTest, TheAnswerChosenLastPicksTheKeyAndTheOrderFollowsTheStoredAnswers) {
    OnBoardingChoiceTextDynamicLocalizationSetter setter(label, texts, preset);
    setter.ProfileNameTextDynamicLocalizationSetter::Construct(&profiles, &defaults);
    setter.Construct(&onboarding);
    setter.saveKey = "Interests";
    setter.profileNameExistKey = "named";
    setter.profileNameNonExistKey = "unnamed";
    setter.localizationMap = {{Choice("a"), "key_a"}, {Choice("b"), "key_b"}};
    profiles.profile = Named("Tibo");

    using Answers = std::vector<std::string>;
    struct Step {
        Answers stored;
        const char* key;
        Answers order;
    };
    // The steps share one setter, so each row depends on the answers left by the row before.
    // Adding b to {a} makes b the latest; taking it away makes a the latest again; no answers
    // clears the order. {b, a} then arrives as two new answers, taken in stored order, so a wins.
    // Finally c is ordered like the others but matches no map entry, which leads to the
    // profile-name key.
    for (const auto& [stored, key, order] :
         {Step{{"a"}, "[key_a]", {"a"}}, Step{{"a", "b"}, "[key_b]", {"a", "b"}}, Step{{"a"}, "[key_a]", {"a"}},
          Step{{}, "[named]", {}}, Step{{"b", "a"}, "[key_a]", {"b", "a"}}, Step{{"c"}, "[named]", {"c"}}}) {
        onboarding.SetParameter("Interests", stored);
        setter.UpdateLocalization();
        EXPECT_EQ(label.text, key) << stored.size();
        EXPECT_EQ(setter.SelectionOrder(), order);
    }

    // The stored answer is still c, so the setter gets past its check for no answers and reaches
    // the empty map, which is the branch that logs the warning.
    setter.localizationMap.clear();
    feed.clear();
    setter.UpdateLocalization();
    EXPECT_EQ(label.text, "[named]");
    EXPECT_TRUE(FeedHas("_localizationMap is null or empty"));

    EXPECT_TRUE(setter.IsSaveKeyValid());
    EXPECT_TRUE((OnBoardingChoiceTextDynamicLocalizationSetter::LocalizationMap{Choice("a"), "k"}.IsValid()));
    EXPECT_FALSE((OnBoardingChoiceTextDynamicLocalizationSetter::LocalizationMap{Choice(""), "k"}.IsValid()));
}

// Puts one object in two language lists and gives two languages nothing to show, so that both the
// overlap and the fallback are covered.
TEST_F(LocalizationSettersTest, TheObjectsOfTheCurrentLanguageShowAndTheDefaultStandsInForAnEmptyList) {
    engine::Runtime runtime(engine::New<engine::SteppedClock>());
    engine::SceneManager scenes(runtime);
    auto& scene = scenes.ActiveScene();
    auto& root = scene.CreateObject("Root");
    auto& fallback = scene.CreateObject("Default", &root);
    auto& english = scene.CreateObject("English", &root);
    auto& both = scene.CreateObject("Both", &root);
    auto& arabic = scene.CreateObject("Arabic", &root);
    auto& view = root.AddComponent<LocalizedGameObjectView>();
    view.defaultObject = &fallback;
    // Both is listed for English and Arabic and must stay active across that switch, although
    // English's other object is hidden. French has an entry with an empty list and German has no
    // entry; the loop at the end expects the default object for each of them.
    view.localizedObjects = {
        {Language::English, {&english, &both}}, {Language::Arabic, {&arabic, &both}}, {Language::French, {}}};
    auto system = std::make_shared<BracketTexts>();
    view.Construct(system);
    EXPECT_FALSE(fallback.ActiveSelf());
    EXPECT_TRUE(english.ActiveSelf() && both.ActiveSelf());
    EXPECT_FALSE(arabic.ActiveSelf());

    system->language = Language::Arabic;  // followed when shown, not at once
    EXPECT_TRUE(english.ActiveSelf());
    // Switching the root off and on is what makes the view read the language again; changing the
    // language alone left the English objects showing.
    root.SetActive(false);
    root.SetActive(true);
    EXPECT_TRUE(arabic.ActiveSelf() && both.ActiveSelf());
    EXPECT_FALSE(english.ActiveSelf());

    for (auto language : {Language::French, Language::German}) {
        system->language = language;
        // Called directly here, so the new language is picked up without hiding and showing the
        // root.
        view.UpdateView();
        EXPECT_TRUE(fallback.ActiveSelf());
        EXPECT_FALSE(english.ActiveSelf() || both.ActiveSelf() || arabic.ActiveSelf());
    }
}

}  // namespace
}  // namespace ui::localization
