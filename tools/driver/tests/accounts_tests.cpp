// The parent's account played by touch against the local backend: an account made in sign-up is
// signed out, signs in again after a restart, and is gone after its deletion.
#include "tools/backend/backend_server.hpp"
#include "tools/backend_accounts/account_book.hpp"
#include "tools/driver/tests/later_launch.hpp"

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

}  // namespace
}  // namespace driver
