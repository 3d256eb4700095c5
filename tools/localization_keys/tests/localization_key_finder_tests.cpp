// The key search: its adding rule, the settings it walks, the content and text components it
// reads, and the shipped pack, in which every offered language has a text for every key in use.
#include "cmake/build_tree.hpp"
#include "engine/data/yaml_data.hpp"
#include "flows/localization/localization_key_resolvers.hpp"
#include "services/remote_configs/default_configs_source.hpp"
#include "tools/localization_keys/key_report.hpp"
#include "tools/localization_keys/localization_key_finder.hpp"

#include <gtest/gtest.h>

namespace localization_keys {
namespace {

using services::remote_configs::DefaultConfigsSource;

// Feeds the key search small settings and content written into the tests, then runs the whole
// report once over the baked pack. Source turns JSON into a settings source and EmptyContent
// stands in for the games' content, of which a test replaces just the callbacks it is about. A
// full search puts the fixed keys first and the hand-kept ones last, so a test of what lies
// between skips the first Fixed() entries. Key lists are compared in order, so a changed walk
// order breaks them even when the set of keys stays the same.
std::shared_ptr<DefaultConfigsSource> Source(const std::string& json, const char* name = "Test") {
    return std::make_shared<DefaultConfigsSource>(DefaultConfigsSource::ParseObject(json), name);
}

// Content without game assets or views of its own: every game asset is an empty storage.
KeyFinderContent EmptyContent(Keys untraceable = {}) {
    KeyFinderContent content;
    content.dataAsset = [](std::string_view key) {
        static const std::map<std::string_view, std::string> empty{
            {"fill_the_gaps_items", "Storage: { puzzleItemsData: [] }"},
            {"memory_cards_levels", "Storage: { cardsData: {} }"},
            {"spell_the_word_words", "Storage: { wordsData: {} }"},
            {"short_stories_levels", "Storage: { storyData: [] }"},
            {"trace_word_words", "Storage: { words: [] }"}};
        // at() throws std::out_of_range for a key not listed above, so a search that begins to
        // read a further game asset fails here until an empty storage for it is added.
        return engine::YamlData::Parse(empty.at(key), std::string(key));
    };
    // Every prefab gets the same page without view components, so views add no key unless a test
    // sets its own callback.
    content.view = [](const std::string&) { return engine::ObjectDocument::ParseYaml("- name: Page\n", "page.yaml"); };
    // The list is captured by copy, because the parameter is gone by the time the search calls
    // this.
    content.untraceableKeys = [untraceable] { return untraceable; };
    content.projectSetters = [] { return std::vector<const services::localization::TextLocalizationSetter*>{}; };
    return content;
}

// Counts what a search gives without settings and with empty content: 107 keys, as the order test
// below pins. The settings test uses it as the offset at which its own keys begin, which holds
// only while the fixed keys come first.
size_t Fixed() { return LocalizationKeyFinder::GetUsedLocalizationKeys({}, EmptyContent()).size(); }

TEST(LocalizationKeyFinderTest, AKeyIsListedOnceAtItsFirstFindingAndBlankOnesNever) {
    Keys keys;
    // The three blank texts are skipped, Title stays because the comparison heeds case, and the
    // second title is dropped, so seven calls leave three keys.
    for (const char* key : {"title", "", "   ", "\t\n", "Title", "title", "message"})
        LocalizationKeyFinder::AddIfUniqueAndNotEmptyOrWhiteSpace(key, keys);
    EXPECT_EQ(keys, (Keys{"title", "Title", "message"}));
}

// The hand-kept list is appended last and keeps the list's promise: each key once, none blank.
TEST(LocalizationKeyFinderTest, TheHandKeptKeysAddNoRepeatedOrBlankKey) {
    // button_ok is already a fixed key and kept_by_hand comes twice, so of these six entries just
    // kept_by_hand and also_by_hand are appended.
    auto keys = LocalizationKeyFinder::GetUsedLocalizationKeys(
        {}, EmptyContent({"button_ok", "kept_by_hand", "", " ", "kept_by_hand", "also_by_hand"}));
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "button_ok"), 1);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "kept_by_hand"), 1);
    // find_first_not_of also gives npos for an empty key, so this counts empty keys as well as
    // those made of spaces.
    EXPECT_EQ(std::count_if(keys.begin(), keys.end(),
                            [](const auto& key) { return key.find_first_not_of(' ') == std::string::npos; }),
              0);
    // Must stop the test when it fails, since end() - 2 below is valid only with two keys or more.
    ASSERT_GE(keys.size(), 2u);
    EXPECT_EQ((Keys{keys.end() - 2, keys.end()}), (Keys{"kept_by_hand", "also_by_hand"}));
}

TEST(LocalizationKeyFinderTest, WithoutSourcesTheFixedKeysComeFirstInTheirOrder) {
    auto keys = LocalizationKeyFinder::GetUsedLocalizationKeys({}, EmptyContent());
    // 102 + 6 - 1 makes 107. A failure ends the test here, before the index below could run past
    // the end.
    ASSERT_EQ(keys.size(), 102u + 6u - 1u) << "one fixed key is named twice";
    EXPECT_EQ(keys.front(), "button_ok");
    // Pins the 101st key, so that one moved across this point shows even while the count stays the
    // same.
    EXPECT_EQ(keys[101 - 1], "onboarding_yes");
    EXPECT_EQ(keys.back(), "printables_hours_formatter");
}

// Each walker adds what its record names, source by source; a record a source lacks is passed
// over, and a key found again keeps its first place.
TEST(LocalizationKeyFinderTest, TheSettingsWalkersTakeTheirKeysSourceBySource) {
    // The blank CancelButtonText gives no key, and UpdateButtonText names button_ok, which the
    // fixed keys already hold, so the update record adds just its title and message.
    auto first = Source(R"({
        "AppUpdateSettings": {"TitleText": "update_title", "MessageText": "update_message", "CancelButtonText": " ",
                              "UpdateButtonText": "button_ok"},
        "OnBoardingViewsSettings": {"Engine": [
            {"Id": "a", "PrefabId": "greeting", "PageType": "Greeting", "TextLocalizationKeys": {"start": "onb_start"}},
            {"Id": "b", "PrefabId": "loading", "PageType": "PersonalLoadingWithQuestion",
             "TextLocalizationKeys": {}, "Data": {"LoadingLineSettings": [{"QuestionKey": "onb_question"}]}}]},
        "QuickActionsSettings": {"QuickActions": [{"Id": "play", "Title": "quick_title", "SubTitle": "quick_sub",
                                                   "IconType": "Play"}]},
        "TransitionSettings": [{"Id": "base", "TransitionId": "games_in", "PrefabId": "transitions/game",
                                "ViewSettings": {"GameSettings": [{"GameId": "memory", "LocalizationKey": "memory_name"}]}}]
    })");
    // Repeats update_title and names good in both point lists, so five keys are new:
    // second_message, rate_header, points_header, good and bad. The records it lacks must not stop
    // the walk.
    auto second = Source(R"({
        "AppUpdateSettings": {"TitleText": "update_title", "MessageText": "second_message", "CancelButtonText": "",
                              "UpdateButtonText": ""},
        "GameRateMeSettings": {"ViewSettings": {"RateHeaderKey": "rate_header", "PointHeaderKey": "points_header",
                               "PositivePointsKeys": ["good"], "NegativePointsKeys": ["bad", "good"]}}
    })");
    auto content = EmptyContent();
    std::vector<std::string> views;
    // Notes each prefab the search asks for, and gives only the greeting page components that name
    // keys.
    content.view = [&](const std::string& prefabId) {
        views.push_back(prefabId);
        return engine::ObjectDocument::ParseYaml(prefabId == "greeting" ? R"(
- name: Page
  GreetingPageView: { policiesLocalizationKey: onb_policies }
  AgeSpecificPageView: { ageSpecificData: [{ playersNumbersLocalizationkey: age_players, learningWithPelloLocalizationkey: age_learning }] }
)"
                                                                        : "- name: Page\n",
                                                 "view.yaml");
    };
    auto keys = LocalizationKeyFinder::GetUsedLocalizationKeys({first, second}, content);
    Keys walked(keys.begin() + static_cast<std::ptrdiff_t>(Fixed()), keys.end());
    // The walk takes one kind of record through both sources before the next kind: second_message,
    // from the second source, precedes quick_title, from the first. Within the greeting view the
    // age page's keys come before the policies key, though the YAML lists them the other way
    // round.
    EXPECT_EQ(walked, (Keys{"onb_start", "age_players", "age_learning", "onb_policies", "onb_question", "update_title",
                            "update_message", "second_message", "rate_header", "points_header", "good", "bad",
                            "quick_title", "quick_sub", "memory_name"}));
    // One view is asked for per onboarding page, in page order; the transition's PrefabId asks for
    // none.
    EXPECT_EQ(views, (std::vector<std::string>{"greeting", "loading"}));
}

// A view that cannot be made or a game list that is not there stops the search: no partial list.
TEST(LocalizationKeyFinderTest, AFailureOfTheContentStopsTheSearch) {
    auto page = Source(R"({"OnBoardingViewsSettings": {"Engine": [
        {"Id": "a", "PrefabId": "nowhere", "PageType": "Greeting", "TextLocalizationKeys": {}}]}})");
    auto content = EmptyContent();
    // The return type has to be written out: a body that only throws would deduce void, which does
    // not fit a callback that returns a document.
    content.view = [](const std::string& prefabId) -> engine::ObjectDocument {
        throw std::runtime_error("there is no template " + prefabId);
    };
    EXPECT_THROW(LocalizationKeyFinder::GetUsedLocalizationKeys({page}, content), std::runtime_error);

    // Starts from fresh content, so that the throwing view cannot be what makes the second search
    // fail.
    content = EmptyContent();
    content.dataAsset = [](std::string_view key) { return engine::YamlData::Parse("Storage: {}", std::string(key)); };
    EXPECT_THROW(LocalizationKeyFinder::GetUsedLocalizationKeys({}, content), std::runtime_error);
}

TEST(LocalizationKeyFinderTest, GameContentGivesItsTextKeysStoryByStory) {
    auto content = EmptyContent();
    content.dataAsset = [](std::string_view key) {
        if (key == "short_stories_levels")
            return engine::YamlData::Parse(R"(
ShortStoriesLevelsDataStorage:
  storyData:
    - StoryLevelId: kite
      SlidesData:
        - IntroSlideData: { BookNameLocalizationKey: Kite_title }
        - StorySlideData: { MessagesData: [{ LocalizationKey: Kite_look }, { LocalizationKey: Kite_high }] }
        - ThreeChoicesSlideData: { StorySprite: tree }
        - ChoiceWithConsequenceSlideData:
            PositiveChoiceData: { MessagesData: [{ LocalizationKey: Kite_yes }] }
            NegativeChoiceData: { MessagesData: [{ LocalizationKey: Kite_no }, { LocalizationKey: Kite_look }] }
        - ChoseRightLetterSlideData: { TextLocalizationKey: Kite_letter }
)",
                                           "stories.yaml");
        if (key == "memory_cards_levels")
            return engine::YamlData::Parse(
                "Cards: { cardsData: { animals: { itemData: [{ SpriteCardData: { localizationKey: Word_dog } }] } } }",
                "cards.yaml");
        // The remaining game assets stay empty, so every key found comes from the two above.
        return EmptyContent().dataAsset(key);
    };
    Keys keys;
    LocalizationKeyFinder::AddKeysFromGames(keys, content);
    // AddKeysFromGames is called directly, so no fixed keys precede these. Cards are read before
    // stories, the choice slide gives its positive messages before its negative ones, Kite_look
    // keeps its first place, and the slide with only a sprite adds nothing.
    EXPECT_EQ(keys, (Keys{"Word_dog", "Kite_title", "Kite_look", "Kite_high", "Kite_yes", "Kite_no", "Kite_letter"}));
}

TEST(LocalizationKeyFinderTest, ResolversGiveTheKeysOfEveryLevelDepthFirstTheFallbackLast) {
    using namespace flows::localization;
    auto fixed = [](const char* key) { return std::make_shared<FixedLocalizationKeyResolver>(key); };
    auto inner = std::make_shared<WebQuizAnswerKeyResolver>(
        std::vector<WebQuizAnswerKeyResolver::MetaDataKeyMap>{{"view", "a", fixed("inner_a")}},
        fixed("inner_fallback"));
    auto outer = std::make_shared<WebQuizAnswerKeyResolver>(
        std::vector<WebQuizAnswerKeyResolver::MetaDataKeyMap>{
            {"view", "1", inner},
            {"view", "2", std::make_shared<ProfileNameLocalizationKeyResolver>("named", "unnamed")}},
        fixed("outer_fallback"));
    // The first entry of outer leads into inner, whose own fallback follows inner_a at once; then
    // come both profile name keys, and outer's fallback closes the list.
    std::vector<std::optional<std::string>> expected{"inner_a", "inner_fallback", "named", "unnamed", "outer_fallback"};
    EXPECT_EQ(LocalizationKeyFinder::GetKeysFromResolver(outer), expected);
    EXPECT_TRUE(
        LocalizationKeyFinder::GetKeysFromResolver(std::make_shared<ui::localization::EmptyLocalizationKeyResolver>())
            .empty());
    EXPECT_THROW(LocalizationKeyFinder::GetKeysFromResolver(nullptr), std::invalid_argument);

    // A resolver type the finder has no case for; it must be refused with an error, not passed
    // over as if it had no keys.
    struct OddResolver final : ui::localization::ILocalizationKeyResolver {
        std::string ResolveKey() const override { return {}; }
    };
    // Caught by hand rather than with EXPECT_THROW, because the message is checked too:
    // std::invalid_argument, as thrown for null, is also a logic_error.
    try {
        LocalizationKeyFinder::GetKeysFromResolver(std::make_shared<OddResolver>());
        ADD_FAILURE() << "an unknown resolver gave keys";
    } catch (const std::logic_error& error) {
        EXPECT_NE(std::string(error.what()).find("not implemented"), std::string::npos) << error.what();
    }
}

// The shipped pack: every key the app's settings, content and code use has a text of its own in
// each language the app offers.
TEST(LocalizationKeyFinderTest, EveryOfferedLanguageHasATextForEveryKeyInUse) {
    // Reads the content folder of the build tree, so the pack must be baked before this test runs.
    auto report = ReportOnPack(pello::build_tree::Root() / "content");
    // More keys than the fixed ones proves that the walk over the pack found some of its own.
    EXPECT_GT(report.used.size(), Fixed());
    EXPECT_FALSE(report.languages.empty());
    EXPECT_FALSE(report.AnyMissing()) << report.Text(false);
    // The english list is checked for en alone; what it holds for another language does not fail
    // the test.
    for (const auto& language : report.languages)
        if (language.code == "en") EXPECT_TRUE(language.english.empty());
}

}  // namespace
}  // namespace localization_keys
