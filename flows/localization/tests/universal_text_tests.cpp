/*
 * Exercises the universal text setter, its key resolvers and the key validator without a scene. A
 * fixture holds a recording label, a small text table and an empty container; a test makes a
 * resolver, wraps it in a setter where drawing matters, and then checks the label, the resolved
 * key or the log. Resolvers that depend on services are also asked before injection, to show that
 * they refuse rather than guess. The fakes keep their state in public fields, so a test can change
 * language, key or answers between two calls and see which of them a refresh notices.
 */
#include "core/common/testing/core_test.hpp"
#include "core/profiles/profile.hpp"
#include "core/profiles/profile_data.hpp"
#include "core/profiles/testing/profiles_fakes.hpp"
#include "flows/localization/localization_setter_service.hpp"

#include <gtest/gtest.h>

#include <map>

namespace flows::localization {
namespace {

namespace loc = services::localization;
namespace profiles = ::core::profiles;
using loc::Language;

// Counts drawings and direction updates apart, so a test can tell a refresh that did nothing from
// one that wrote the same text again or adjusted the layout alone.
class Label final : public loc::ILocalizedTextView {
public:
    // Stands for the text placed in the template, and shows whether anything has been drawn yet.
    std::string text = "authored";
    int draws = 0;
    int directionUpdates = 0;
    std::string ObjectName() const override { return "Label"; }
    void SetText(const std::string& value) override {
        text = value;
        ++draws;
    }
    bool IsBold() const override { return false; }
    void SetBold(bool) override {}
    loc::TextViewAlignment Alignment() const override { return loc::TextViewAlignment::MiddleCenter; }
    void SetAlignment(loc::TextViewAlignment) override {}
    void SetRightToLeft(bool) override { ++directionUpdates; }
    void SetFont(const std::string&, const std::string&) override {}
};

// Texts by (language, key); a key missing in the current language falls back to English.
class TableLocalization final : public loc::ILocalizationSystem {
public:
    Language language = Language::English;
    std::map<std::pair<Language, std::string>, std::string> texts;

    Language GetLanguage() const override { return language; }
    void SetLanguage(Language value) override { language = value; }
    std::vector<Language> AvailableLanguages() const override { return {Language::English, Language::German}; }
    const loc::LocalizationSettings* CurrentSettings() const override { return &_settings; }
    engine::Event<>& LanguageChanged() override { return _changed; }
    const loc::LocalizationSettings& GetSettings(Language) const override { return _settings; }
    std::string GetText(const std::string& key) override {
        Language found = Language::None;
        return GetText(key, found);
    }
    std::string GetText(const std::string& key, Language& found) override {
        // The current language is tried before English, and `found` reports which one supplied the
        // text. With German set, "bye" has no German entry, so the result is "Bye" with `found`
        // set to English.
        for (Language in : {language, Language::English})
            if (auto text = texts.find({in, key}); text != texts.end()) {
                found = in;
                return text->second;
            }
        // A key in neither language is returned as its own text, with the current language
        // reported as found.
        found = language;
        return key;
    }
    std::string GetTextIn(const std::string& key, Language in) override { return texts[{in, key}]; }
    bool IsInitialized() const override { return true; }
    void Initialize(std::shared_ptr<const loc::LocalizationSettingsStorage>,
                    std::shared_ptr<loc::ILocalizationDescriptorsProvider>) override {}

private:
    loc::LocalizationSettings _settings;
    engine::Event<> _changed;
};

// A fixed key that counts how often it was injected; the key can be changed between refreshes.
class CountingResolver final : public ILocalizationKeyResolver {
public:
    std::string key;
    int injections = 0;
    explicit CountingResolver(std::string k) : key(std::move(k)) {}
    std::string ResolveKey() const override { return key; }
    void InjectWith(engine::Container&) override { ++injections; }
};

// Supplies "Mia" for {0} and an empty second value, so a text that asks for {3} can't be
// formatted.
class Parameters final : public ::core::formatting::IFormatParametersProvider {
public:
    ::core::formatting::FormatParameters GetParameters() override { return {std::string("Mia"), std::nullopt}; }
};

using profiles::testing::DefaultNamed;
using profiles::testing::OneProfile;

// Quiz answers are the part the tests fill in. The received name returns `flowId` because the
// interface wants a reference, which needs a stored string to point to.
class Answers final : public ::core::web_onboarding::IUserMetaDataProvider {
public:
    std::string flowId;
    std::vector<::core::web_onboarding::QuizAnswerData> answers;
    const std::string& FlowId() const override { return flowId; }
    std::string KidName() const override { return ""; }
    const std::string& ReceivedKidName() const override { return flowId; }
    int32_t KidAge() const override { return 0; }
    const std::vector<::core::web_onboarding::QuizAnswerData>& QuizAnswers() const override { return answers; }
    void Dispose() override {}
};

class UniversalTextTest : public ::core::testing::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // "hello" exists in both languages to show a language switch, "bye" in English alone to
        // show the fallback, and "broken" asks for a fourth value that no test supplies.
        localization.texts[{Language::English, "hello"}] = "Hello {0}!";
        localization.texts[{Language::German, "hello"}] = "Hallo {0}!";
        localization.texts[{Language::English, "bye"}] = "Bye";
        localization.texts[{Language::English, "broken"}] = "Hello {3}";
    }
    // The text comes back neither injected nor drawn. It works on the fixture's own label and
    // localization, so a test reads results from those and sets the language there.
    TextUniversalLocalizationSetter MakeText(std::shared_ptr<ILocalizationKeyResolver> resolver) {
        return TextUniversalLocalizationSetter(label, localization, loc::LocalizedTextPreset{{"Andika", ""}, {}},
                                               std::move(resolver));
    }

    Label label;
    TableLocalization localization;
    engine::Ref<engine::Container> container = engine::New<engine::Container>("Text");
};

TEST_F(UniversalTextTest, ConstructInjectsAndShowsAndUnforcedRefreshesRedrawOnlyOnAChange) {
    auto resolver = std::make_shared<CountingResolver>("hello");
    auto text = MakeText(resolver);
    // Making the setter leaves the label alone; the first drawing belongs to `Construct`.
    EXPECT_EQ(label.text, "authored");
    text.Construct(container.Raw(), std::make_shared<Parameters>());
    EXPECT_EQ(resolver->injections, 1);
    EXPECT_EQ(label.text, "Hello Mia!");
    EXPECT_TRUE(text.IsConstructed());

    // Language and key are the same as at the last drawing, so the count stays at the one draw
    // `Construct` made.
    text.OnEnabled();
    EXPECT_EQ(label.draws, 1);
    // The language is changed directly in the fake and no event is raised, so the refresh has to
    // notice the difference by itself.
    localization.language = Language::German;
    text.OnEnabled();
    EXPECT_EQ(label.text, "Hallo Mia!");
    resolver->key = "bye";  // missing in German: the English text
    text.UpdateLocalization(false);
    EXPECT_EQ(label.text, "Bye");
    EXPECT_EQ(text.CurrentKey(), "bye");

    // An empty key keeps the text and only re-applies the language's alignment.
    resolver->key = "";
    int directions = label.directionUpdates;
    // Forced, and still no text is written: the empty key outweighs the force flag.
    text.UpdateLocalization(true);
    EXPECT_EQ(label.text, "Bye");
    EXPECT_EQ(label.directionUpdates, directions + 1);
}

TEST_F(UniversalTextTest, SetKeyInjectsOnlyANewResolverAndGivenValuesStay) {
    auto resolver = std::make_shared<CountingResolver>("hello");
    auto text = MakeText(resolver);
    text.Construct(container.Raw(), nullptr);
    EXPECT_EQ(label.text, "Hello {0}!");  // no values: unformatted

    // The same resolver again: it is not injected a second time, but the new value redraws the
    // text. The two draws are one from `Construct` and one from this call.
    text.SetKey(resolver, {std::string("Tibo")});
    EXPECT_EQ(resolver->injections, 1);
    EXPECT_EQ(label.text, "Hello Tibo!");
    EXPECT_EQ(label.draws, 2);

    // A different object with an equal key still counts as new and is injected, because it may
    // have dependencies of its own.
    auto other = std::make_shared<CountingResolver>("hello");
    text.SetKey(other, {});  // empty values keep the stored ones
    EXPECT_EQ(other->injections, 1);
    // Switching language gives the unforced refresh a reason to redraw; "Hallo {0}!" then shows
    // that "Tibo" outlived the call with empty values.
    localization.language = Language::German;
    text.UpdateLocalization(false);
    EXPECT_EQ(label.text, "Hallo Tibo!");

    // Passing no resolver to `SetKey` is refused at once. A setter may be made without one, as the
    // preview test below does, but it can't be refreshed.
    EXPECT_THROW(text.SetKey(nullptr), std::invalid_argument);
    EXPECT_THROW(MakeText(nullptr).UpdateLocalization(true), std::logic_error);
}

TEST_F(UniversalTextTest, AFailedFormatIsLoggedWithLanguageAndKeyAndShowsTheRawText) {
    auto text = MakeText(std::make_shared<FixedLocalizationKeyResolver>("broken"));
    text.Construct(container.Raw(), std::make_shared<Parameters>());
    // The player sees the unformatted text rather than nothing, and the log names language and key
    // so the faulty entry can be located.
    EXPECT_EQ(label.text, "Hello {3}");
    EXPECT_TRUE(FeedHas("English - broken"));
}

TEST_F(UniversalTextTest, ProfileNameResolverComparesWithTheDefaultNameIgnoringCase) {
    auto profilesManager = std::make_shared<OneProfile>();
    auto resolver = std::make_shared<ProfileNameLocalizationKeyResolver>("named", "unnamed");
    // The constructor accepts the keys, but choosing between them needs the profile services, so
    // asking before injection is an error.
    EXPECT_THROW(resolver->ResolveKey(), std::logic_error);
    // Both services must be in the container before `InjectWith`, which takes them from there.
    container->Bind<std::shared_ptr<profiles::IProfilesManager>>().FromInstance(profilesManager);
    container->Bind<std::shared_ptr<profiles::IChildrenDataProvider>>().FromInstance(std::make_shared<DefaultNamed>());
    resolver->InjectWith(*container);

    auto child = engine::New<profiles::UserData>("LITTLE ONE", "Tibo", 4, ::core::Language::English);
    // Set after injection on purpose: the resolver has to look at the current profile on each call
    // instead of keeping what it saw when injected.
    profilesManager->profile =
        engine::New<profiles::Profile>("Profile_1", std::vector<engine::Ref<profiles::ProfileData>>{child});
    // "LITTLE ONE" equals the default name apart from case, so the child counts as unnamed.
    // Renaming the same child to "Mia" changes the answer with no further injection.
    EXPECT_EQ(resolver->ResolveKey(), "unnamed");
    child->SetName("Mia");
    EXPECT_EQ(resolver->ResolveKey(), "named");

    EXPECT_THROW(ProfileNameLocalizationKeyResolver("", "x"), std::invalid_argument);
    EXPECT_THROW(ProfileNameLocalizationKeyResolver("x", ""), std::invalid_argument);
    // A fixed resolver may be made without a key and fails when resolved, whereas the profile name
    // resolver refuses an empty key in its constructor.
    EXPECT_THROW(FixedLocalizationKeyResolver().ResolveKey(), std::logic_error);
}

TEST_F(UniversalTextTest, OnboardingResolverNeedsOneNonEmptyStoredAnswer) {
    auto storage = std::make_shared<::core::onboarding::OnBoardingStorage>();
    // The empty storage key at the front must neither fail nor count as an answer.
    OnboardingSaveLocalizationKeyResolver resolver({"", "goals", "plan"}, "answered", "unanswered");
    EXPECT_THROW(resolver.ResolveKey(), std::logic_error);
    resolver.Construct(storage);
    EXPECT_EQ(resolver.ResolveKey(), "unanswered");
    // A stored list with no entries is treated like no answer at all, so the presence of "goals"
    // is not enough.
    storage->SetParameter("goals", std::vector<std::string>{});
    EXPECT_EQ(resolver.ResolveKey(), "unanswered");
    // One filled answer decides it, even though "goals" before it is still empty.
    storage->SetParameter("plan", std::vector<std::string>{"speech"});
    EXPECT_EQ(resolver.ResolveKey(), "answered");
    // Having no storage keys is allowed at construction and reported by `IsKeyNotNull`; an empty
    // result key is refused right away.
    EXPECT_FALSE(OnboardingSaveLocalizationKeyResolver({}, "a", "b").IsKeyNotNull());
    EXPECT_THROW(OnboardingSaveLocalizationKeyResolver({}, "", "b"), std::invalid_argument);
}

TEST_F(UniversalTextTest, WebQuizResolverMatchesTrimmedCaseSensitiveAnswersInOrderElseFallsBack) {
    auto answers = std::make_shared<Answers>();
    container->Bind<std::shared_ptr<::core::web_onboarding::IUserMetaDataProvider>>().FromInstance(
        std::static_pointer_cast<::core::web_onboarding::IUserMetaDataProvider>(answers));
    auto mapResolver = std::make_shared<CountingResolver>("goal_math");
    // Both entries ask about "goals" and differ in the expected answer. The one for "math" counts
    // injections, to show that `InjectWith` is passed on to the nested resolvers.
    WebQuizAnswerKeyResolver resolver(
        {{"goals", "reading", std::make_shared<FixedLocalizationKeyResolver>("goal_reading")},
         {"goals", "math", mapResolver}},
        std::make_shared<FixedLocalizationKeyResolver>("goal_any"));
    resolver.InjectWith(*container);
    EXPECT_EQ(mapResolver->injections, 1);

    // Trimming gives "Goals", which differs from "goals" in case, so nothing matches and the
    // fallback key is used and logged.
    answers->answers = {{" Goals ", {"math"}}};
    EXPECT_EQ(resolver.ResolveKey(), "goal_any");
    EXPECT_TRUE(FeedHas("No suitable meta data keys found, using fallback"));

    // "other" fits no entry. " goals " is trimmed to "goals" and its " math " to "math", which
    // gives "goal_math". The later answer "reading" would fit the first entry, so the order of the
    // answers outranks the order of the entries.
    answers->answers = {{"other", {"math"}}, {" goals ", {"x", " math "}}, {"goals", {"reading"}}};
    EXPECT_EQ(resolver.ResolveKey(), "goal_math");
}

// A preview has no container, so the setter reads a key from the resolver's settings without
// injection: the first of a pair, or the key of the fallback.
TEST_F(UniversalTextTest, KeyFromResolverForPreviews) {
    struct Row {
        std::shared_ptr<ILocalizationKeyResolver> resolver;
        std::string key;
    };
    std::vector<Row> rows{
        {nullptr, ""},
        {std::make_shared<EmptyLocalizationKeyResolver>(), ""},
        {std::make_shared<FixedLocalizationKeyResolver>("fixed"), "fixed"},
        {std::make_shared<FixedLocalizationKeyResolver>(), ""},
        {std::make_shared<ProfileNameLocalizationKeyResolver>("named", "unnamed"), "named"},
        {std::make_shared<OnboardingSaveLocalizationKeyResolver>(std::vector<std::string>{}, "yes", "no"), "yes"},
        {std::make_shared<WebQuizAnswerKeyResolver>(std::vector<WebQuizAnswerKeyResolver::MetaDataKeyMap>{},
                                                    std::make_shared<FixedLocalizationKeyResolver>("fallback")),
         "fallback"},
        {std::make_shared<WebQuizAnswerKeyResolver>(), ""},
    };
    for (const auto& row : rows) EXPECT_EQ(MakeText(row.resolver).GetKeyFromResolver(), row.key);
    // A resolver type the preview doesn't know yields an empty key and a log entry, though its
    // `ResolveKey` would return "x". A new resolver type therefore needs its own preview support.
    EXPECT_EQ(MakeText(std::make_shared<CountingResolver>("x")).GetKeyFromResolver(), "");
    EXPECT_TRUE(FeedHas("not implemented"));
}

TEST(LocalizationKeyValidatorTest, SnakeCaseKeysOfTheShippedLocalization) {
    using Severity = LocalizationKeyValidator::Severity;
    loc::DescriptorList shipped;
    // "Menu" is among the shipped keys, so its refusal below can only come from its form and not
    // from being unknown.
    for (const char* key : {"menu_title", "level.2-start", "Menu"})
        shipped.emplace_back(key,
                             std::vector<loc::LocalizationMember>{loc::LocalizationMember("x", Language::English)});
    struct Row {
        std::string key;
        bool valid;
        Severity severity;
    };
    // Malformed keys are errors: a capital, a doubled underscore, a blank or no characters at all.
    // "unknown_key" is well formed but not shipped, which is just a warning, yet it is reported as
    // not valid too, so a caller has to read the severity to tell the two apart.
    for (const auto& row : std::vector<Row>{{"menu_title", true, Severity::None},
                                            {"level.2-start", true, Severity::None},
                                            {"Menu", false, Severity::Error},
                                            {"menu__title", false, Severity::Error},
                                            {"menu title", false, Severity::Error},
                                            {"", false, Severity::Error},
                                            {"unknown_key", false, Severity::Warning}}) {
        std::string message;
        Severity severity = Severity::None;
        EXPECT_EQ(LocalizationKeyValidator::IsKeyValid(row.key, shipped, message, severity), row.valid) << row.key;
        EXPECT_EQ(severity, row.severity) << row.key;
    }
}

}  // namespace
}  // namespace flows::localization
