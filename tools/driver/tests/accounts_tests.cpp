// The parent's account played by touch against the local backend: an account made in sign-up is
// signed out, signs in again after a restart, and is gone after its deletion; an account the web
// quiz made signs in to the learning plan made from its answers.
#include "foundation/screen/screen_utils.hpp"
#include "screens/accounts/add_device_screen.hpp"
#include "tools/backend/backend_server.hpp"
#include "tools/backend_accounts/account_book.hpp"
#include "tools/driver/layout_check.hpp"
#include "tools/driver/tests/later_launch.hpp"
#include "ui/tools/testing/qr_reader.hpp"

namespace driver {
namespace {

constexpr const char* Email = "parent@example.org";

class AccountsTest : public LaterLaunchTest {
protected:
    void SetUp() override {
        LaterLaunchTest::SetUp();
        // Quick hashing: the test checks the screens, not the cost of a password.
        server.Accounts().UseBook(std::make_shared<backend::AccountBook>(std::nullopt, 1));
        server.Start();
        options.backendUrl = server.Url();
    }
    void TearDown() override {
        server.Stop();
        LaterLaunchTest::TearDown();
    }
    void OpenTheZone(Session& session) {
        Run(session,
            "until game_selection_screen\nwait 1\ntap ParentZone\nwait 1\n" + YearTaps(30) +
                "until profiles_manager_screen\nwait 0.5\n",
            "zone");
    }
    // Types into the card's fields; a tap on the paper ends the last edit.
    static std::string Fill(const std::string& email, const std::string& password) {
        return "tap Email\ntype " + email + "\ntap Password\ntype " + password + "\ntap 640 30\nwait 0.3\n";
    }

    backend::BackendServer server;
};

TEST_F(AccountsTest, AnAccountMadeInSignUpSignsInAfterARestartAndIsGoneAfterDeletion) {
    {
        app::Application application(options, Offscreen(7));
        Session session(application, out);
        OpenTheZone(session);
        Run(session,
            "tap SignIn\nuntil sign_in_screen from=ProfilesManager\nwait 0.5\ntap SignUpLink\n"
            "until sign_up_screen from=SignIn\nwait 0.5\n" +
                Fill(Email, "secret12") +
                "tap Authenticate\nuntil sign_up_result result=success from=SignIn\nwait 2\ntargets\n",
            "sign up");
        EXPECT_TRUE(server.Accounts().Book()->HasAccount(Email));
        EXPECT_TRUE(Lists("SignOut")) << "the profiles show the account" << out.str();
        EXPECT_FALSE(Lists("Authenticate")) << "the account screens closed";
        Run(session, "tap SignOut\nwait 0.5\ntap YesButton\nuntil sign_out_completed\nwait 0.5\ntargets\n", "out");
        EXPECT_TRUE(Lists("SignIn"));
    }

    app::Application application(options, Offscreen(7));
    Session session(application, out);
    OpenTheZone(session);
    Run(session,
        "tap SignIn\nuntil sign_in_screen\nwait 0.5\n" + Fill(Email, "secret12") +
            "tap Authenticate\nuntil sign_in_result result=success method=email_and_password\n"
            "wait 1\ntap Confirm\nwait 1\ntargets\n",
        "sign in");
    EXPECT_TRUE(Lists("DeleteAccount")) << out.str();

    Run(session,
        "tap DeleteAccount\nuntil account_delete_popup\nwait 0.5\ntap NoButton\n"
        "until account_delete_result result=true\nwait 1\ntargets\n",
        "delete");
    EXPECT_FALSE(server.Accounts().Book()->HasAccount(Email));
    EXPECT_TRUE(Lists("SignIn")) << "signed out with the account";
}

// Signed in, the profiles' account buttons stand in one row within the screen at 4:3, and at 21:9
// the account's panel keeps a reading width under them instead of running from edge to edge.
TEST_F(AccountsTest, TheSignedInProfilesFitAt4By3AndKeepAReadingWidthAt21By9) {
    ASSERT_EQ(server.Accounts().Book()->SignUp({{"email", Email}, {"password", "secret12"}}).status, 200);
    // The panel's widest share of the screen: all the room there is at 4:3, about a 4:3 screen's
    // at 21:9.
    const std::pair<glm::ivec2, float> shapes[] = {{{1024, 768}, 1.0f}, {{2520, 1080}, 0.6f}};
    for (auto [size, widest] : shapes) {
        SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
        options.width = size.x;
        options.height = size.y;
        app::Application application(options, Offscreen(7));
        Session session(application, out);
        OpenTheZone(session);
        Run(session,
            "tap SignIn\nuntil sign_in_screen\nwait 0.5\n" + Fill(Email, "secret12") +
                "tap Authenticate\nuntil sign_in_result result=success\nwait 1\ntap Confirm\nwait 1\n",
            "sign in");
        application.Step(1 / 60.0f, true);  // drawn, so laid out
        auto faults =
            FindLayoutFaults(engine::EventSystem::Current(), {.required = {"SignOut", "AddDevice", "DeleteAccount"},
                                                              .leastTarget = LayoutCheck::GrownUpsTarget,
                                                              .draw = [&] { return application.Screenshot(); }});
        EXPECT_TRUE(faults.empty()) << Describe(faults);
        auto* email = engine::SceneManager::Current().ActiveScene().Find(
            "Screens/ZonePage/Content/List/Viewport/Content/Signed/Email");
        ASSERT_TRUE(email);
        glm::vec4 panel = ScreenRect(*email, size);
        EXPECT_LT(panel.z - panel.x, static_cast<float>(size.x) * widest) << "a reading width, centred";
        EXPECT_NEAR((panel.x + panel.z) / 2, static_cast<float>(size.x) / 2, 2);
        Run(session, "tap SignOut\nwait 0.5\ntap YesButton\nuntil sign_out_completed\n", "out");
    }
}

// The web quiz signs a parent up with its answers; signing in with that account in the app walks
// the learning plan made from them, in portrait, and ends back on the profiles in landscape.
TEST_F(AccountsTest, AnAccountOfTheWebQuizSignsInToTheLearningPlanOfItsAnswers) {
    nlohmann::json answers{{"flow_id", "speech"},
                           {"kid_name", "Mia"},
                           {"kid_age", "three-four"},
                           {"quiz_answers", {{{"view_name", "main-goal"}, {"answerIds", {"letters", "speech"}}}}}};
    ASSERT_EQ(server.Accounts()
                  .Book()
                  ->SignUp({{"email", Email}, {"password", "secret12"}, {"user_metadata", answers}})
                  .status,
              200);
    app::Application application(options, Offscreen(7));
    Session session(application, out);
    OpenTheZone(session);
    Run(session,
        "tap SignIn\nuntil sign_in_screen\nwait 0.5\n" + Fill(Email, "secret12") +
            "tap Authenticate\nuntil sign_in_success_question page_topic=learning_profile\nwait 4.5\ntap Next\n"
            "until sign_in_success_question_completed page_topic=learning_profile "
            "answer_list=main-goal:letters,speech;learning-setup:mix\n"
            "wait 0.5\ntap Speech\n"
            "until sign_in_success_question_completed page_topic=plan_selection answer_0=speech\n"
            "wait 1\ntargets\n",
        "profile");
    EXPECT_TRUE(foundation::ScreenUtils::Height() > foundation::ScreenUtils::Width()) << "the plan is in portrait";
    EXPECT_TRUE(Lists("Continue")) << out.str();
    // The forecast, then the introduction, whose continue comes after its three sentences.
    Run(session,
        "tap Continue\nuntil sign_in_success_question page_topic=plan_intro\nwait 9.5\ntap Continue\n"
        "until sign_in_success_question page_topic=plan_letters\nwait 2.5\ntap Continue\n"
        "until sign_in_success_question_completed page_topic=plan_letters skipped=true\n"
        "until sign_in_success_question_completed page_topic=plan_numbers skipped=false\n"
        "until sign_in_success_question_completed page_topic=plan_colors skipped=false\n"
        "until sign_in_success_question_completed page_topic=plan_day_1\n"
        "until sign_in_success_question page_topic=plan_start\nwait 2.5\ntap Start\n"
        "until sign_in_success_question_completed page_topic=plan_start\nwait 1\ntargets\n",
        "plan");
    // The start page celebrates over the reopened profiles, their tab bar too, for its six seconds.
    EXPECT_TRUE(Lists("Start")) << out.str();
    EXPECT_FALSE(Lists("Profiles")) << "the zone's tab bar lies under the celebration";
    Run(session, "wait 6\ntargets\n", "celebrated");
    EXPECT_TRUE(Lists("SignOut")) << "back on the profiles, signed in" << out.str();
    EXPECT_FALSE(Lists("Start"));
    EXPECT_TRUE(foundation::ScreenUtils::Width() > foundation::ScreenUtils::Height()) << "turned back";
}

// A setting whose sign-in success flow names the view with a second button shows that
// view after a sign-in, laid out for grown-ups at each shape: its personalization button is only
// told to the analytics and leaves the screen open, and its confirm button closes the account
// screens, each with its answer.
TEST_F(AccountsTest, TheSettingOfAPersonalizingConfirmationShowsItsTwoButtonsAtEachShape) {
    ASSERT_EQ(server.Accounts().Book()->SignUp({{"email", Email}, {"password", "secret12"}}).status, 200);
    nlohmann::json flow{{"Id", "sign_in_success_personalization"},
                        {"Condition", {{"Id", "sign_in_success_personalization"}, {"AllowConditionLoop", true}}},
                        {"ViewId", "sign_in_success_personalization"},
                        {"SplitGroup", ""},
                        {"SplitName", ""}};
    DevelopmentSettings({{"SignInSuccessFlowSettings", {{"Flows", {flow}}, {"SplitGroup", ""}, {"SplitName", ""}}}});
    const char* pictures = std::getenv("PELLO_PICTURES");
    for (glm::ivec2 size : CheckedShapes) {
        const std::string name = fmt::format("sign_in_success_personalization_{}x{}", size.x, size.y);
        SCOPED_TRACE(name);
        options.width = size.x;
        options.height = size.y;
        app::Application application(options, Offscreen(7));
        Session session(application, out);
        OpenTheZone(session);
        const auto path = std::filesystem::path(pictures ? pictures : ::testing::TempDir()) / (name + ".png");
        Run(session,
            "tap SignIn\nuntil sign_in_screen\nwait 0.5\n" + Fill(Email, "secret12") +
                "tap Authenticate\nuntil sign_in_success_screen from=ProfilesManager\nwait 1\nshot " + path.string() +
                "\n",
            "signed in");
        application.Step(1 / 60.0f, true);
        auto faults =
            FindLayoutFaults(engine::EventSystem::Current(), {.required = {"Confirm", "Personalize"},
                                                              .leastTarget = LayoutCheck::GrownUpsTarget,
                                                              .draw = [&] { return application.Screenshot(); }});
        EXPECT_TRUE(faults.empty()) << Describe(faults);
        Run(session,
            "tap Screens/SignInSuccess/Card/Personalize\n"
            "until pop_up_click type=sign_in_success_personalization answer_0=personalized\nwait 1\ntargets\n",
            "personalized");
        EXPECT_TRUE(Lists("Confirm")) << "the confirmation stays" << out.str();
        Run(session,
            "tap Screens/SignInSuccess/Card/Confirm\n"
            "until pop_up_click type=sign_in_success_personalization answer_0=get_started\nwait 1\ntargets\n",
            "confirmed");
        EXPECT_FALSE(Lists("Personalize")) << out.str();
        EXPECT_TRUE(Lists("SignOut")) << "back on the profiles, signed in" << out.str();
        Run(session, "tap SignOut\nwait 0.5\ntap YesButton\nuntil sign_out_completed\n", "out");
    }
}

// A forgotten password: the restore screen has the backend mail a reset link; the link opens the
// reset, whose new password, typed twice, signs in from then on, while the old one is refused.
TEST_F(AccountsTest, AForgottenPasswordIsMailedALinkWhoseResetSetsTheNewOne) {
    ASSERT_EQ(server.Accounts().Book()->SignUp({{"email", Email}, {"password", "secret12"}}).status, 200);
    app::Application application(options, Offscreen(7));
    Session session(application, out);
    OpenTheZone(session);
    Run(session,
        "tap SignIn\nuntil sign_in_screen\nwait 0.5\ntap ForgotPassword\nuntil forgot_password_screen\nwait 0.5\n"
        "tap Email\ntype " +
            std::string(Email) + "\ntap 640 30\nwait 0.3\ntap Authenticate\nuntil send_email_result result=success\n",
        "restore");
    auto mails = server.Accounts().Book()->SentMails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].to, Email);
    ASSERT_FALSE(mails[0].LinkParameter("reset-password-token").empty()) << mails[0].link;

    Run(session,
        "link " + mails[0].link +
            "\nuntil forgot_password_screen page_name=create_password_screen link_status=success\nwait 0.5\n"
            "tap Password\ntype newpass12\ntap Confirmation\ntype newpass12\ntap 640 30\nwait 0.3\n"
            "tap Authenticate\nuntil reset_password_result result=success\nwait 1\n" +
            Fill(Email, "newpass12") + "tap Authenticate\nuntil sign_in_result result=success\n",
        "reset");
    EXPECT_EQ(server.Accounts().Book()->SignIn({{"email", Email}, {"password", "secret12"}}).status, 401);
}

// The add-a-device screen shows the code of the signed-in account and closes back to the profiles;
// its contact link opens the feedback form, whose close comes back to the profiles too.
TEST_F(AccountsTest, AddADeviceShowsTheAccountsCodeAndItsContactLinkOpensTheFeedbackForm) {
    ASSERT_EQ(server.Accounts().Book()->SignUp({{"email", Email}, {"password", "secret12"}}).status, 200);
    app::Application application(options, Offscreen(7));
    Session session(application, out);
    OpenTheZone(session);
    Run(session,
        "tap SignIn\nuntil sign_in_screen\nwait 0.5\n" + Fill(Email, "secret12") +
            "tap Authenticate\nuntil sign_in_result result=success\nwait 1\ntap Confirm\nwait 1\n"
            "tap AddDevice\nwait 1\ntargets\n",
        "device");
    EXPECT_TRUE(Lists("ContactUs")) << out.str();
    EXPECT_FALSE(Lists("SignOut")) << "the profiles are behind it";
    Run(session, "tap ContactUs\nuntil feedback_screen from=AddDeviceGuide\nwait 0.5\ntargets\n", "contact");
    EXPECT_TRUE(Lists("Message"));
    Run(session, "tap Close\nwait 1\ntap AddDevice\nwait 1\ntap Close\nwait 1\ntargets\n", "back");
    EXPECT_TRUE(Lists("SignOut")) << "back on the profiles" << out.str();
}

// At 4:3, 16:9 and 21:9 the add-a-device screen's code, as a screenshot shows it, reads back as the
// signed-in account's link: dark on light, and light for four modules all round.
TEST_F(AccountsTest, TheAddADeviceCodeReadsFromTheScreenAtEachShape) {
    ASSERT_EQ(server.Accounts().Book()->SignUp({{"email", Email}, {"password", "secret12"}}).status, 200);
    const std::string link =
        std::string(screens::accounts::AddDeviceScreenController::LinkBase) + "&second_device_token=";
    const char* pictures = std::getenv("PELLO_PICTURES");
    for (glm::ivec2 size : {glm::ivec2(1024, 768), glm::ivec2(1280, 720), glm::ivec2(2520, 1080)}) {
        const std::string name = fmt::format("add_device_{}x{}", size.x, size.y);
        SCOPED_TRACE(name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        FinishOnboarding();
        app::testing::SetSurveyStatus(folder, ParentsContentSurveyId, core::conditions::SurveyStatus::Closed);
        options.width = size.x;
        options.height = size.y;
        app::Application application(options, Offscreen(7));
        Session session(application, out);
        OpenTheZone(session);
        const auto path = std::filesystem::path(pictures ? pictures : ::testing::TempDir()) / (name + ".png");
        Run(session,
            "tap SignIn\nuntil sign_in_screen\nwait 0.5\n" + Fill(Email, "secret12") +
                "tap Authenticate\nuntil sign_in_result result=success\nwait 1\ntap Confirm\nwait 1\n"
                "tap AddDevice\nuntil add_device_screen\nwait 1\nshot " +
                path.string() + "\n",
            "device");
        const auto shot = engine::Image::Load(path);
        const auto reads = ui::tools::testing::LocateQrCodes(shot);
        ASSERT_EQ(reads.size(), 1u) << "no code a camera reads";
        EXPECT_TRUE(reads[0].text.starts_with(link)) << reads[0].text;
        EXPECT_GT(reads[0].text.size(), link.size()) << "the account's token";
        // Pixels from the top left; the shot counts rows from the bottom.
        auto at = [&](int x, int y) { return shot.At(x, shot.Height() - 1 - y); };
        const glm::u8vec4 white{255, 255, 255, 255};
        auto dark = [&](int x, int y) { return ui::tools::testing::ContrastRatio(at(x, y), white) > 3; };
        // The code's own dark modules, around where the decoder found it.
        const glm::ivec2 slack = (reads[0].max - reads[0].min) / 8;
        glm::ivec2 low = reads[0].max, high = reads[0].min;
        for (int y = reads[0].min.y - slack.y; y <= reads[0].max.y + slack.y; ++y)
            for (int x = reads[0].min.x - slack.x; x <= reads[0].max.x + slack.x; ++x)
                if (dark(x, y)) low = glm::min(low, glm::ivec2(x, y)), high = glm::max(high, glm::ivec2(x, y));
        const glm::u8vec4 ink = at(low.x + 1, low.y + 1);  // inside the top left finder pattern
        int run = 0;
        while (dark(low.x + run, low.y + 1)) ++run;  // its top edge: seven modules
        const int quiet = 4 * run / 7;
        ASSERT_GT(quiet, 0) << "no module is dark against white";
        int faults = 0;
        for (int y = low.y - quiet; y <= high.y + quiet; ++y)
            for (int x = low.x - quiet; x <= high.x + quiet; ++x) {
                bool ring = x < low.x || x > high.x || y < low.y || y > high.y;
                if (ring && ui::tools::testing::ContrastRatio(at(x, y), ink) < 7) ++faults;
            }
        EXPECT_EQ(faults, 0) << "the quiet zone is not light enough around the dark modules";
        EXPECT_GE(ui::tools::testing::ContrastRatio(ink, at(low.x - quiet / 2, low.y - quiet / 2)), 7);
    }
}

}  // namespace
}  // namespace driver
