// The review-site link from the backend: the parent's address, the connection and the backend's
// answer decide it; the review-site question opens it and completes on the return address.
#include "core/conditions/survey_register.hpp"
#include "core/initiators/testing/settable_authentication.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/canvas.hpp"
#include "integrations/analytics/statistic.hpp"
#include "menu/video/testing/json_configs.hpp"
#include "screens/questions/testing/question_fakes.hpp"
#include "screens/survey/review_site.hpp"
#include "services/testing/service_test.hpp"
#include "services/web/testing/fixed_connection.hpp"
#include "tools/backend/backend_server.hpp"
#include "ui/localization/testing/localization_fakes.hpp"
#include "ui/web_view/web_view.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace screens::survey {
namespace {

// A page that loads nothing and tells the controller of each address it is told to finish.
class TellingPage final : public ui::web_view::IWebViewPage {
public:
    // The list is shared with the test, which can go on adding addresses after the page itself has
    // passed to its controller.
    explicit TellingPage(std::shared_ptr<std::vector<std::string>> finished) : _finished(std::move(finished)) {}
    void Load(const std::string& url) override { _loaded.push_back(url); }
    void Reload() override {}
    void Show() override {}
    void Hide() override {}
    void SetFrame(const ui::web_view::WebViewFrame&) override {}
    void CleanCache() override {}
    // Emptying the list doubles as a signal: once the test sees it empty, the addresses have been
    // delivered. The list is walked in place, so nothing called from pageFinished may add to it.
    void Poll(const ui::web_view::WebViewPageEvents& events) override {
        for (auto& url : *_finished) events.pageFinished(200, url);
        _finished->clear();
    }

private:
    std::shared_ptr<std::vector<std::string>> _finished;
    std::vector<std::string> _loaded;
};

// A page that reports what the test queues.
class QueuedPage final : public ui::web_view::IWebViewPage {
public:
    using Events = std::vector<std::function<void(const ui::web_view::WebViewPageEvents&)>>;
    explicit QueuedPage(std::shared_ptr<Events> queued) : _queued(std::move(queued)) {}
    void Load(const std::string&) override {}
    void Reload() override {}
    void Show() override {}
    void Hide() override {}
    void SetFrame(const ui::web_view::WebViewFrame&) override {}
    void CleanCache() override {}
    // The queue is moved to a local list before it is walked, so an event that queues another one
    // leaves it for the next poll. The clear makes the moved-from list certain to be empty.
    void Poll(const ui::web_view::WebViewPageEvents& events) override {
        auto queued = std::move(*_queued);
        _queued->clear();
        for (auto& event : queued) event(events);
    }

private:
    std::shared_ptr<Events> _queued;
};

// Runs the link request against a real local server, while sign-in, connection, texts and settings
// are fakes the test changes directly. A test sets these first, builds a Model from them, and then
// either awaits the link or lets a question ask for it.
class ReviewSiteTest : public services::testing::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        core::conditions::SurveyRegister::Unload();  // read again from this test's preferences
        // The scene manager needs the runtime that the base SetUp prepares. It is optional so that
        // TearDown can end it before the base takes the runtime down.
        scenes.emplace(*runtime);
        server.Start();
        // Production and Development point to the same address, so the tests hold whichever of the
        // two the model picks. RedirectUrl is the address whose loading counts as the return from
        // the review.
        configs.values["TrustPilotSettings"] =
            services::remote_configs::ConfigJson{{"ReviewEndpoint",
                                                  {{"Production", {{"Url", server.Url() + "/review-link"}}},
                                                   {"Development", {{"Url", server.Url() + "/review-link"}}}}},
                                                 {"RedirectUrl", server.Url() + "/review-done"}};
        integrations::Statistic::AddAnalyticService(events);
    }
    // Undoes SetUp from the scenes outwards: the objects go before the runtime they live in, and
    // the server stops last, when nothing that might still talk to it is running.
    void TearDown() override {
        integrations::Statistic::RemoveAnalyticService(events);
        scenes.reset();
        ServiceTest::TearDown();
        server.Stop();
    }
    // The settings are checked while the model is constructed, so configs must be filled before
    // this call. Accounts and connection are looked at on each request, so they may change
    // afterwards.
    engine::Ref<TrustPilotRedirectModel> Model() {
        return engine::New<TrustPilotRedirectModel>(texts, accounts, configs, connection);
    }
    void SignIn(const std::string& email) {
        auto data = std::make_shared<integrations::UserData>();
        data->Email = email;
        accounts->user = std::make_shared<integrations::User>(data);
    }

    std::optional<engine::SceneManager> scenes;
    backend::BackendServer server;
    menu::video::testing::JsonConfigs configs;
    std::shared_ptr<ui::localization::testing::BracketTexts> texts =
        std::make_shared<ui::localization::testing::BracketTexts>();
    engine::Ref<core::initiators::testing::SettableAuthentication> accounts =
        engine::New<core::initiators::testing::SettableAuthentication>();
    engine::Ref<services::web::testing::FixedConnection> connection =
        engine::New<services::web::testing::FixedConnection>();
    std::shared_ptr<questions::testing::SentEvents> events = std::make_shared<questions::testing::SentEvents>();
};

// One model serves all the steps, each of which changes a single condition, so the error that
// follows belongs to that change.
TEST_F(ReviewSiteTest, TheLinkNeedsTheParentsAddressAConnectionAndAWellFormedAnswer) {
    auto model = Model();
    EXPECT_EQ(Await(model->GetRedirectLinkAsync()).Error, "User email is null or empty");
    SignIn("parent@example.org");
    connection->reachable = false;
    EXPECT_EQ(Await(model->GetRedirectLinkAsync()).Error, "No internet connection");
    connection->reachable = true;

    auto given = Await(model->GetRedirectLinkAsync());
    ASSERT_TRUE(given.IsSuccess()) << given.Error;
    // Finding the text at position 0 is a test for a prefix; what follows "to=" is left open.
    EXPECT_EQ(given.RedirectLink.rfind(server.Url() + "/review?to=", 0), 0u) << given.RedirectLink;

    // Valid JSON without the link and text that is not JSON get different errors, so a report
    // tells which of the two the backend sent.
    server.SetAnswer("POST", "/review-link", 200, "{}");
    EXPECT_EQ(Await(model->GetRedirectLinkAsync()).Error, "Trustpilot response missing reviewLink");
    server.SetAnswer("POST", "/review-link", 200, "not json");
    EXPECT_EQ(Await(model->GetRedirectLinkAsync()).Error.rfind("Malformed Trustpilot response: ", 0), 0u);
    // This answer has balanced brackets and a usable reviewLink, yet it must be refused: 200000
    // nested arrays are too deep, and the depth counts even in a field nobody reads.
    server.SetAnswer(
        "POST", "/review-link", 200,
        R"({"reviewLink":"https://example.org","more":)" + std::string(200000, '[') + std::string(200000, ']') + "}");
    EXPECT_EQ(Await(model->GetRedirectLinkAsync()).Error.rfind("Malformed Trustpilot response: ", 0), 0u);
    // The status decides before the body does: the error names the 404 as NotFound.
    server.SetAnswer("POST", "/review-link", 404, R"({"error":"gone"})");
    auto refused = Await(model->GetRedirectLinkAsync()).Error;
    EXPECT_NE(refused.find("NotFound"), std::string::npos) << refused;
}

TEST_F(ReviewSiteTest, AMissingRecordIsRefusedAndAStrictOneRefusesUnknownNames) {
    // An absent record and one that cannot be accepted throw different types, which lets a caller
    // tell them apart.
    configs.values.clear();
    EXPECT_THROW(Model(), std::invalid_argument);
    configs.values["TrustPilotSettings"] =
        services::remote_configs::ConfigJson{{"RedirectUrl", "https://x.test"}, {"Extra", 1}};
    EXPECT_THROW(Model(), std::runtime_error);
}

TEST_F(ReviewSiteTest, TheQuestionOpensTheLinkAndCompletesOnceOnTheReturnAddress) {
    SignIn("parent@example.org");
    auto& root = engine::SceneManager::Current().ActiveScene().CreateObject("Review");
    root.AddComponent<engine::Canvas>();
    auto& view = root.AddComponent<questions::QuestionView>();
    auto finished = std::make_shared<std::vector<std::string>>();
    // Two factories are nested: the adapter calls the outer one once it has the link, and the view
    // controller calls the inner one for its page. Both carry the shared list along.
    auto question =
        engine::New<TrustPilotAdapter>(&view, Model(), "parents_checkin", [finished](const std::string& url) {
            return engine::New<WebTrustPilotViewController>(
                url, [finished] { return std::make_unique<TellingPage>(finished); });
        });
    int completed = 0;
    question->CompleteRequested().Add([&] { ++completed; });
    question->Initialize(nullptr);
    // The link takes a round trip to the server, so the view appears some frames after Initialize.
    // RunUntil also ends at its limit, hence the check after it.
    RunUntil([&] { return question->WebView() != nullptr; }, 100000);
    ASSERT_TRUE(question->WebView());
    // This address is on the same server as RedirectUrl but has another path. Waiting for the list
    // to empty shows that it was delivered, so a count of 0 means ignored and not merely unseen.
    finished->push_back(server.Url() + "/review?to=x");
    RunUntil([&] { return finished->empty(); }, 1000);
    EXPECT_EQ(completed, 0) << "the site's own pages change nothing";
    finished->push_back(server.Url() + "/review-done");
    RunUntil([&] { return completed > 0; }, 1000);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(core::conditions::SurveyRegister::TrustPilotSurveyState());
    EXPECT_EQ(events->Of("web_view_open").at(0)["result"], "success");
    EXPECT_EQ(events->Of("web_view_close").at(0)["flow_id"], "parents_checkin");
    // The view controller outlives the completion request and is let go by Complete. The question
    // ends without answers, yet not as skipped.
    question->Complete();
    EXPECT_FALSE(question->WebView());
    EXPECT_TRUE(question->Answers().empty());
    EXPECT_FALSE(question->IsSkipped());
}

// The page's own close control, or the end of its process, before the site came back to the
// after-review address: the page goes, the question completes once, and no review is counted.
TEST_F(ReviewSiteTest, APageClosedOrEndedBeforeTheReturnCompletesTheQuestionUncounted) {
    SignIn("parent@example.org");
    auto& root = engine::SceneManager::Current().ActiveScene().CreateObject("Review");
    root.AddComponent<engine::Canvas>();
    auto& view = root.AddComponent<questions::QuestionView>();
    const std::vector<std::pair<const char*, QueuedPage::Events::value_type>> endings = {
        {"closed", [](const auto& events) { events.message("pello://page?on_close_click"); }},
        {"ended", [](const auto& events) { events.terminated(); }},
    };
    // The two endings share the register and the event log, so a review counted or a close event
    // sent in the first pass would still be noticed in the second.
    for (const auto& [name, ending] : endings) {
        SCOPED_TRACE(name);
        auto queued = std::make_shared<QueuedPage::Events>();
        auto question =
            engine::New<TrustPilotAdapter>(&view, Model(), "parents_checkin", [queued](const std::string& url) {
                return engine::New<WebTrustPilotViewController>(
                    url, [queued] { return std::make_unique<QueuedPage>(queued); });
            });
        int completed = 0;
        question->CompleteRequested().Add([&] { ++completed; });
        question->Initialize(nullptr);
        RunUntil([&] { return question->WebView() != nullptr; }, 100000);
        ASSERT_TRUE(question->WebView());
        queued->push_back(ending);
        // A close click right behind the ending, delivered in the same poll, must not complete the
        // question a second time.
        queued->push_back([&](const auto& events) { events.message("pello://page?on_close_click"); });
        RunUntil([&] { return completed > 0; }, 1000);
        // Half a second more gives a late second completion the chance to show up before the count
        // is checked.
        StepFor(0.5f);
        EXPECT_EQ(completed, 1);
        // Passes when the web view is already gone as well as when it is still held but hidden.
        EXPECT_FALSE(question->WebView()->CurrentWebView() && question->WebView()->CurrentWebView()->IsShown());
        EXPECT_FALSE(core::conditions::SurveyRegister::TrustPilotSurveyState());
        EXPECT_TRUE(events->Of("web_view_close").empty());
        question->Complete();
        EXPECT_FALSE(question->WebView());
    }
}

TEST_F(ReviewSiteTest, WithoutALinkTheQuestionReportsTheFailureAndMovesOnAtOnce) {
    auto& root = engine::SceneManager::Current().ActiveScene().CreateObject("Review");
    root.AddComponent<engine::Canvas>();
    auto& view = root.AddComponent<questions::QuestionView>();
    // Nobody is signed in, so the request ends on the missing address before the network matters.
    // No page factory is passed because no page is reached.
    auto question = engine::New<TrustPilotAdapter>(&view, Model(), "parents_checkin");
    int completed = 0;
    question->CompleteRequested().Add([&] { ++completed; });
    question->Initialize(nullptr);
    RunUntil([&] { return completed > 0; }, 1000);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(question->WebView());
    EXPECT_EQ(events->Of("web_view_open").at(0)["result"], "fail");
}

}  // namespace
}  // namespace screens::survey
