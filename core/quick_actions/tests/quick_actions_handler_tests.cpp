/*
 * Tests the quick actions handler from configuration text to published titles, performed actions,
 * analytics events and log lines. The fixture joins the real handler, config provider and language
 * update behaviour to small fakes for texts, scenes and analytics, while the local platform plays
 * the home screen. Start builds and initializes a handler from a settings text; tests then switch
 * the language, pick an action or set a launch action and check what follows. Much of the state is
 * static, so SetUp and TearDown must frame each test.
 */
#include "core/conditions/conditions_counter_register.hpp"
#include "core/quick_actions/quick_actions_handler.hpp"
#include "foundation/json/json_converters.hpp"
#include "foundation/platform/platform_values.hpp"
#include "foundation/reflection/reflection.hpp"
#include "integrations/analytics/statistic.hpp"
#include "integrations/quick_actions/local_quick_actions.hpp"
#include "services/remote_configs/default_configs_source.hpp"
#include "services/testing/service_test.hpp"

#include <gmock/gmock.h>

namespace core::quick_actions {
namespace {

using integrations::QuickActions;
using services::localization::Language;
using ::testing::ElementsAre;

// Texts by (language, key); switching the language raises the change.
class Texts final : public services::localization::ILocalizationSystem {
public:
    Language language = Language::English;
    // German has no qa_games_sub, so the key itself comes back as the subtitle there.
    std::map<std::pair<Language, std::string>, std::string> texts{{{Language::English, "qa_games"}, "Games"},
                                                                  {{Language::English, "qa_games_sub"}, "Play now"},
                                                                  {{Language::German, "qa_games"}, "Spiele"}};
    Language GetLanguage() const override { return language; }
    void SetLanguage(Language to) override {
        // The language changes before the event is raised because the handler rebuilds inside
        // Raise and reads its texts in the new language.
        language = to;
        _changed.Raise();
    }
    std::vector<Language> AvailableLanguages() const override { return {Language::English, Language::German}; }
    const services::localization::LocalizationSettings* CurrentSettings() const override { return nullptr; }
    engine::Event<>& LanguageChanged() override { return _changed; }
    const services::localization::LocalizationSettings& GetSettings(Language) const override {
        throw std::logic_error("no settings");
    }
    std::string GetText(const std::string& key) override { return GetTextIn(key, language); }
    std::string GetText(const std::string& key, Language& in) override { return GetTextIn(key, in); }
    std::string GetTextIn(const std::string& key, Language in) override {
        auto found = texts.find({in, key});
        // An unknown key comes back as its own text and so never makes a title blank; a test that
        // needs a blank title must store an empty text.
        return found != texts.end() ? found->second : key;
    }
    bool IsInitialized() const override { return true; }
    void Initialize(std::shared_ptr<const services::localization::LocalizationSettingsStorage>,
                    std::shared_ptr<services::localization::ILocalizationDescriptorsProvider>) override {}

private:
    engine::Event<> _changed;
};

// Accepts the items whose data names a screen, and remembers what it performed.
class ScreenBehaviour final : public ActionBehaviour {
public:
    using ActionBehaviour::ActionBehaviour;
    bool IsPerformAvailable(const QuickActionItem* item) override {
        // Only string members survive GetActionData, so ScreenType must be a text. An action with
        // empty data is refused here, and GetActionData logs it.
        return item && GetActionData(*item).contains("ScreenType");
    }
    engine::Task<> PerformActionAsync(std::optional<QuickActionItem> item) override {
        CompleteOnBoarding();
        // Recorded before the possible throw, so a failing action also appears in performed.
        performed.push_back(item->Id);
        if (fail) throw std::runtime_error("the screen is gone");
        co_return;
    }
    std::vector<std::string> performed;
    bool fail = false;
};

// Exists because ActionBehaviour's constructor needs a scene system; ScreenBehaviour performs
// without loading a scene.
class NoScenes final : public services::scenes::ISceneSystem {
public:
    services::scenes::SceneKey SceneLaunched() const override { return {}; }
    void Initialize() override {}
    void LoadScene(services::scenes::SceneKey, std::shared_ptr<services::scenes::ITransition>,
                   services::scenes::SceneArguments) override {}
    engine::Task<services::scenes::SceneControllerRef> LoadSceneAsync(services::scenes::SceneKey,
                                                                      std::shared_ptr<services::scenes::ITransition>,
                                                                      services::scenes::SceneArguments) override {
        throw std::logic_error("no scenes here");
    }
};

class Recorder final : public integrations::IAnalyticService {
public:
    void SendEvent(const std::string& name, const integrations::EventData& data) override {
        // Name and data become one text, such as quick_action{"type":"games","result":"success"}.
        // Count compares whole texts, so an expected event must match to the character, including
        // the order of its members.
        events.push_back(name + data.dump());
    }
    std::string TypeName() const override { return "Recorder"; }
    int Count(const std::string& text) const {
        return static_cast<int>(std::count(events.begin(), events.end(), text));
    }
    std::vector<std::string> events;
};

class QuickActionsHandlerTest : public services::testing::ServiceTest {
protected:
    // The second action reads without error, but its empty UserInfo names no screen, so
    // ScreenBehaviour refuses it and only "games" is published.
    static constexpr std::string_view TwoActions = R"({"QuickActionsSettings": {"QuickActions": [
        {"Id": "games", "Title": "qa_games", "SubTitle": "qa_games_sub", "IconType": "Play",
         "UserInfo": "{\"ScreenType\": \"GameSelection\"}"},
        {"Id": "nothing", "Title": "qa_games", "IconType": 3, "UserInfo": ""}]}})";

    void SetUp() override {
        ServiceTest::SetUp();
        foundation::PlatformMappingUtils::SetCurrent(foundation::RuntimePlatform::Android);
        integrations::QuickActionsBridge::Describe();
        integrations::Statistic::AddAnalyticService(events);
        // The storage must exist before the behaviour, which keeps a reference to it.
        onboarding.emplace();
        behaviour = engine::New<ScreenBehaviour>(*onboarding, scenes);
    }
    void TearDown() override {
        // The handler is let go and the release queue drained before the static state is reset, so
        // that its Dispose can detach from QuickActions first.
        handler.Reset();
        updates.reset();
        engine::ReleaseQueue::Drain();
        QuickActions::Reset();
        integrations::LocalQuickActionsPlatform::Reset();
        // Analytics services and counters are static; left in place, they could change the counts
        // the next test expects.
        integrations::Statistic::Reset();
        core::conditions::ConditionsCounterRegister::Reset();
        foundation::ReflectionRegistry::Reset();
        foundation::JsonReflectionUtils::Reset();
        foundation::PlatformMappingUtils::SetCurrent(foundation::RuntimePlatform::Android);
        ServiceTest::TearDown();
    }
    // Runs the whole path from settings text to published actions. It may be called again within a
    // test and then replaces the handler and the update behaviour, while texts, recorder and
    // action behaviour stay the same.
    void Start(std::string_view settings = TwoActions) {
        auto configs = std::make_shared<services::remote_configs::ConfigsProvider>();
        configs->RegisterSource(
            std::make_shared<services::remote_configs::DefaultConfigsSource>(
                services::remote_configs::DefaultConfigsSource::ParseObject(std::string(settings)), "Default"),
            1);
        handler = engine::New<QuickActionsHandler>(configs, texts);
        updates = std::make_shared<LocalizationUpdateBehaviour>(texts);
        // Locals are enough, since Initialize copies both lists.
        ActionBehaviours actions{behaviour};
        UpdateBehaviours updating{updates};
        handler->Initialize(&actions, &updating);
    }
    std::vector<std::string> Titles() {
        std::vector<std::string> titles;
        // One text such as "games:Games" lets a single comparison check which actions are
        // published, their order and their language.
        for (const auto& item : QuickActions::GetAll()) titles.push_back(item.Id + ":" + item.Title);
        return titles;
    }

    std::shared_ptr<Texts> texts = std::make_shared<Texts>();
    std::shared_ptr<Recorder> events = std::make_shared<Recorder>();
    // The onboarding storage and the scenes are declared before the behaviour that refers to them,
    // so they are destroyed after it.
    std::optional<core::onboarding::OnBoardingStorage> onboarding;
    NoScenes scenes;
    engine::Ref<ScreenBehaviour> behaviour;
    std::shared_ptr<LocalizationUpdateBehaviour> updates;
    engine::Ref<QuickActionsHandler> handler;
};

TEST_F(QuickActionsHandlerTest, PublishesTheAcceptedActionsInTheCurrentLanguage) {
    Start();
    // ASSERT stops the test here if nothing was published, because the next line dereferences the
    // action found.
    ASSERT_THAT(Titles(), ElementsAre("games:Games"));
    auto games = *QuickActions::Get("games");
    EXPECT_EQ(games.SubTitle, "Play now");
    EXPECT_EQ(games.IconType, integrations::IconType::Play);
    EXPECT_TRUE(Logged("Updated: games"));

    // The change event rebuilds the list within this call, so no frame step is needed before the
    // check.
    texts->SetLanguage(Language::German);
    EXPECT_THAT(Titles(), ElementsAre("games:Spiele"));

    // Without actions configured, whatever an earlier run published goes.
    handler.Reset();
    Start(R"({"QuickActionsSettings": {"QuickActions": []}})");
    EXPECT_TRUE(QuickActions::GetAll().empty());
    EXPECT_TRUE(Logged("Initialization settings is empty, will be removed all quick actions."));
    // Added straight to the platform, past the handler, as an action left by an earlier run. The
    // settings "{}" then lack the key altogether, the other way besides an empty list for
    // Initialize to find nothing to publish.
    integrations::LocalQuickActionsPlatform::AddQuickAction(R"({"id":"old","title":"Old"})");
    Start("{}");
    EXPECT_TRUE(QuickActions::GetAll().empty());
}

TEST_F(QuickActionsHandlerTest, TheLaunchActionIsPerformedReportedAndCounted) {
    // Only the id is set before Start; the action behind it is looked up when the launch action is
    // performed, after publishing.
    integrations::LocalQuickActionsPlatform::SetLaunchAction("games");
    Start();
    auto launch = handler->PerformLaunchActionAsync();
    EXPECT_TRUE(Await(launch));
    EXPECT_THAT(behaviour->performed, ElementsAre("games"));
    EXPECT_TRUE(onboarding->IsOnBoardingCompleted());
    EXPECT_EQ(events->Count(R"(quick_action{"type":"games","result":"success"})"), 1);
    EXPECT_EQ(core::conditions::ConditionsCounterRegister::GetCounterPerSession("games"), 1);

    // An id no longer published fails and is reported so; the app starts as usual.
    integrations::LocalQuickActionsPlatform::SetLaunchAction("removed");
    EXPECT_FALSE(Await(handler->PerformLaunchActionAsync()));
    EXPECT_EQ(events->Count(R"(quick_action{"type":null,"result":"fail"})"), 1);
    EXPECT_TRUE(Logged("Perform failed: "));

    // With no launch id the result is false as well, but it returns before any failure is
    // reported.
    integrations::LocalQuickActionsPlatform::ResetLastPerformedQuickActionId();
    EXPECT_FALSE(Await(handler->PerformLaunchActionAsync()));
}

TEST_F(QuickActionsHandlerTest, APickWhileRunningIsPerformedAndAFailingOneIsLogged) {
    Start();
    ASSERT_TRUE(integrations::LocalQuickActionsPlatform::Pick("games"));
    // The pick runs as a frame task, so a step comes before its effects are checked.
    Step();
    EXPECT_TRUE(Logged("Click perform detected: games"));
    EXPECT_THAT(behaviour->performed, ElementsAre("games"));

    behaviour->fail = true;
    integrations::LocalQuickActionsPlatform::Pick("games");
    Step();
    EXPECT_TRUE(Logged("the screen is gone"));
    // Still 1 after two picks: the exception leaves PerformActionAsync before the success is sent.
    EXPECT_EQ(events->Count(R"(quick_action{"type":"games","result":"success"})"), 1);

    // Disposed, the handler hears no more picks.
    handler->Dispose();
    integrations::LocalQuickActionsPlatform::Pick("games");
    Step();
    // The two are the first pick and the failing one, which was recorded before it threw; the pick
    // after Dispose adds none.
    EXPECT_EQ(behaviour->performed.size(), 2u);
}

TEST_F(QuickActionsHandlerTest, SettingsAcceptOnlyTheirDeclaredMembers) {
    QuickActionSettings settings;
    // Calls from_json directly so that its exceptions reach the test. Read through the provider,
    // as further below, the same mistake becomes a log line and counts as having no settings.
    auto read = [&](std::string_view json) { from_json(services::remote_configs::ConfigJson::parse(json), settings); };
    EXPECT_THROW(read(R"({"QuickActions": [], "Extra": 1})"), foundation::EnsureValidPropertiesException);
    // The object would be a readable action by itself, but it is not in a list, so the whole read
    // fails instead of one item.
    EXPECT_THROW(read(R"({"QuickActions": {"Id": "a", "Title": "t"}})"), std::invalid_argument);

    // Settings that do not read publish nothing, and leave nothing an earlier run published.
    integrations::LocalQuickActionsPlatform::AddQuickAction(R"({"id":"old","title":"Old"})");
    Start(R"({"QuickActionsSettings": {"QuickActions": [], "Extra": 1}})");
    EXPECT_TRUE(Logged("Parsing config with key :QuickActionsSettings failed"));
    EXPECT_TRUE(QuickActions::GetAll().empty());

    // Built by hand because Start passes both lists. The settings must hold actions, or Initialize
    // would return before it looks at the lists.
    auto configs = std::make_shared<services::remote_configs::ConfigsProvider>();
    configs->RegisterSource(
        std::make_shared<services::remote_configs::DefaultConfigsSource>(
            services::remote_configs::DefaultConfigsSource::ParseObject(std::string(TwoActions)), "Default"),
        1);
    handler = engine::New<QuickActionsHandler>(configs, texts);
    ActionBehaviours none;
    EXPECT_THROW(handler->Initialize(nullptr, nullptr), std::invalid_argument);
    // An empty list is not null, so this call passes the first check and fails on the second.
    EXPECT_THROW(handler->Initialize(&none, nullptr), std::invalid_argument);
    EXPECT_FALSE(Await(NullQuickActionsHandler().PerformLaunchActionAsync()));
}

// One mistaken action is left out with a line naming it and why; the actions around it still read
// and are published.
TEST_F(QuickActionsHandlerTest, AnActionThatDoesNotReadIsLeftOutAndTheOthersArePublished) {
    struct Case {
        const char* item;
        const char* logged;
    };
    // Each item is placed second of three, hence "quick action 2" in the expected lines. The id
    // appears as JSON: quoted when it is a text, 7 when it is a number, "no id" when there is none
    // or the item is no object.
    const std::vector<Case> cases{
        {R"({"Id": "a", "UserInfo": "{\"ScreenType\": \"Settings\"}"})",
         R"(The quick action 2 ("a") of QuickActionsSettings is left out: title can`t be empty)"},
        {R"({"Title": "qa_games"})",
         "The quick action 2 (no id) of QuickActionsSettings is left out: id can`t be empty"},
        {R"({"Id": 7, "Title": "qa_games"})",
         "The quick action 2 (7) of QuickActionsSettings is left out: its Id is not a text"},
        {R"({"Id": "a", "Title": "qa_games", "IconType": "Sparkles"})", R"(its IconType "Sparkles" names no icon)"},
        {R"({"Id": "a", "Title": "qa_games", "UserInfo": {"ScreenType": "Settings"}})", "its UserInfo is not a text"},
        {R"({"Id": "a", "Title": "qa_games", "UserInfo": "{ScreenType: Settings"})",
         "its UserInfo is not a text holding a JSON object"},
        {R"("a")", "The quick action 2 (no id) of QuickActionsSettings is left out: it is not a JSON object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        handler.Reset();
        // In the format text doubled braces stand for single ones; the lone {} takes the mistaken
        // item.
        Start(fmt::format(R"({{"QuickActionsSettings": {{"QuickActions": [
            {{"Id": "games", "Title": "qa_games", "UserInfo": "{{\"ScreenType\": \"GameSelection\"}}"}},
            {},
            {{"Id": "later", "Title": "qa_games", "UserInfo": "{{\"ScreenType\": \"Printables\"}}"}}]}}}})",
                          c.item));
        // "later" follows the mistaken item, so its presence shows that reading went on past the
        // error.
        EXPECT_THAT(Titles(), ElementsAre("games:Games", "later:Games"));
        EXPECT_TRUE(Logged(c.logged));
    }
}

// A title key whose text is empty in the language shown leaves its action out, in that language
// only; the others are published.
TEST_F(QuickActionsHandlerTest, AnActionWhoseTitleHasNoTextIsLeftOut) {
    // The empty text must be stored, since a key without an entry would be shown as its own name.
    texts->texts[{Language::English, "qa_blank"}] = "";
    texts->texts[{Language::German, "qa_blank"}] = "Leer";
    // Initialize publishes within this call, so the blank title must be passed over before an item
    // is built from it; an item refuses an empty title by throwing.
    ASSERT_NO_THROW(Start(R"({"QuickActionsSettings": {"QuickActions": [
        {"Id": "blank", "Title": "qa_blank", "UserInfo": "{\"ScreenType\": \"Settings\"}"},
        {"Id": "games", "Title": "qa_games", "UserInfo": "{\"ScreenType\": \"GameSelection\"}"}]}})"));
    EXPECT_THAT(Titles(), ElementsAre("games:Games"));
    EXPECT_TRUE(Logged("The quick action blank is left out: its title qa_blank has no text in English"));
    texts->SetLanguage(Language::German);
    // The action returns in its configured place, before "games", because the rebuild walks the
    // settings from the start.
    EXPECT_THAT(Titles(), ElementsAre("blank:Leer", "games:Spiele"));
}

}  // namespace
}  // namespace core::quick_actions
