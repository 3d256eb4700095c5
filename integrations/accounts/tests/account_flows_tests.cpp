// The account flows against the loopback backend over the web layer: real requests, salted hashes,
// and no secret in the log or in the data folder's plain files afterwards.

#include "accounts_fixture.hpp"
#include "integrations/accounts/account_deletion_service.hpp"
#include "integrations/accounts/authentication_service.hpp"
#include "integrations/accounts/password_services.hpp"
#include "services/web/rest_api.hpp"
#include "tools/backend/backend_server.hpp"

#include <fstream>
#include <sstream>

namespace integrations::testing {
namespace {

using backend::AccountBook;
using backend::AccountRoutes;
using services::web::Endpoint;

// Written trimmed and in lower case, the form in which the sign-in link test expects the backend
// to address its mail.
constexpr auto Email = "parent@example.org";
constexpr auto Password = "correct horse battery";
// Used for the running book and for the one reopened on the same folder.
constexpr int QuickIterations = 1000;

// One start of the app: its stores read from the data folder, its account services wired.
struct AppStart {
    // Wires the services in order of dependence: the storage is built on the secret store, the
    // persistence on the storage, the authentication on the persistence, and the deletion on the
    // authentication. A test that needs a restart builds a second AppStart over the same folder.
    AppStart(const std::filesystem::path& secretsFolder, const std::string& url, engine::Ref<FakeConnection> connection,
             std::shared_ptr<services::device_data::IDeviceData> device)
        : secrets(secretsFolder) {
        storage = std::make_unique<PrefsAuthenticationStorage>(secrets);
        persistence = std::make_unique<AuthenticationPersistenceService>(*storage);
        auto parser = std::make_shared<const CustomResponseErrorParser>();
        // Captures by reference, which is fine as the lambda is used only while this constructor
        // runs.
        auto at = [&](std::string_view path) { return std::make_shared<Endpoint>(url + std::string(path)); };
        authentication = engine::New<AuthenticationService>(connection, *persistence, device);
        // Sign-up is wired for e-mail alone, sign-in also for a token. The token entry is needed
        // by the restart test, where a stored token signs the user in again.
        authentication->Initialize({{AuthenticationMethod::EmailAndPassword,
                                     engine::New<RequestWithEmailExecutor>(at(AccountRoutes::SignUpPath))}},
                                   {{AuthenticationMethod::EmailAndPassword,
                                     engine::New<RequestWithEmailExecutor>(at(AccountRoutes::SignInPath))},
                                    {AuthenticationMethod::Token,
                                     engine::New<RequestWithTokenExecutor>(at(AccountRoutes::SignInByTokenPath))}},
                                   parser);
        reset = engine::New<ResetPasswordService>();
        reset->Initialize({{RestorePasswordMethod::Email,
                            engine::New<RequestWithEmailExecutor>(at(AccountRoutes::SendResetPasswordEmailPath))}},
                          engine::New<ResetPasswordExecutor>(at(AccountRoutes::ResetPasswordPath)), connection, parser);
        validator = engine::New<ResetPasswordTokenValidator>();
        // A plain base executor is enough: the validator refuses an empty token itself, and its
        // body implements no container interface that a checking executor could look for.
        validator->Initialize(
            engine::New<services::web::BaseRequestExecutor>(at(AccountRoutes::ValidateResetPasswordTokenPath)), parser,
            connection, device);
        deletion = engine::New<AccountDeletionService>();
        deletion->Initialize(authentication, connection, parser, at(AccountRoutes::DeleteAccountPath), device);
    }

    // Members are destroyed in reverse order, so the store outlives the storage built on it, and
    // the storage outlives the persistence. Keep the order of these three.
    FileSecretStore secrets;
    std::unique_ptr<PrefsAuthenticationStorage> storage;
    std::unique_ptr<AuthenticationPersistenceService> persistence;
    engine::Ref<AuthenticationService> authentication;
    engine::Ref<ResetPasswordService> reset;
    engine::Ref<ResetPasswordTokenValidator> validator;
    engine::Ref<AccountDeletionService> deletion;
};

// Runs the app's services against a real server in the same process, with a clock the tests can
// move and the console's lines captured for inspection.
class AccountFlowsTest : public AccountsFixture {
protected:
    void SetUp() override {
        AccountsFixture::SetUp();
        // Development mode: the web layer's request log and the console are watched too.
        foundation::DevLog::SetEnabled(true);
        services::web::RestAPI::SetLogEnabled(true);
        // The sink captures this fixture, so the earlier one is kept and put back in TearDown.
        // Error and exception lines land in both lists, the others in console alone.
        previousSink = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            console.emplace_back(text);
            if (level == engine::LogLevel::Error || level == engine::LogLevel::Exception) errorLines.emplace_back(text);
        });
        // Installed before the server starts, so the first request already meets this book. The
        // clock lambda reads the field anew at each call, which lets a test pass time by changing
        // now.
        server.Accounts().UseBook(
            std::make_shared<AccountBook>(folder / "backend", QuickIterations, [this] { return now; }));
        server.Start();
    }
    void TearDown() override {
        // Done first, so that lines logged by the steps below no longer reach this fixture's
        // lists.
        engine::Log::SetSink(previousSink);
        AccountsFixture::TearDown();
        server.Stop();
    }
    // Builds fresh service objects over the same secrets folder. A user whom a second start knows
    // must therefore come from what an earlier start stored, not from its memory.
    std::unique_ptr<AppStart> Start() {
        ReopenPreferences();
        return std::make_unique<AppStart>(folder / "secrets", server.Url(), connection, device);
    }
    // The extra pair becomes a boolean member after "email" and "password", so each sign-up here
    // also sends an additional parameter. The password can be changed to provoke a refusal for an
    // existing account.
    std::shared_ptr<SignUpWithEmailPasswordData> SignUpBody(std::string password = Password) {
        return std::make_shared<SignUpWithEmailPasswordData>(
            Email, password, nlohmann::ordered_json{{"receive_emails_with_progress", true}}, device);
    }
    std::shared_ptr<RequestWithEmailPasswordData> SignInBody(std::string password) {
        return std::make_shared<RequestWithEmailPasswordData>(Email, password, device);
    }
    // Either road of the log: the console (development mode) or the crash reporter's feed.
    bool Seen(std::string_view text) const {
        return Logged(text) || std::any_of(console.begin(), console.end(),
                                           [&](const auto& line) { return line.find(text) != std::string::npos; });
    }
    // Every file the app wrote but the secret store's, as bytes.
    std::string PlainFiles() const {
        // Joins the files into one string, so a secret can be looked for with a single find.
        std::string all;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            auto relative = std::filesystem::relative(entry.path(), folder).string();
            // The path is taken relative to the data folder so that its first part can be tested.
            // The secret store is where tokens may lie, and the backend's files are not the app's.
            if (!entry.is_regular_file() || relative.starts_with("secrets") || relative.starts_with("backend"))
                continue;
            // Binary mode keeps the bytes as they are on disk, without line-end translation.
            std::ifstream file(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << file.rdbuf();
            all += bytes.str();
        }
        return all;
    }
    // Reads the files once and then looks for each secret in the log and in the files. Call it at
    // the end of a test, when there is something to find.
    void ExpectNoSecretOutside(const std::vector<std::string>& secrets) {
        auto files = PlainFiles();
        for (const auto& secret : secrets) {
            // An empty text is found in every string, so the checks below would fail and say
            // nothing about a leak. The assertion leaves this helper, not the calling test.
            ASSERT_FALSE(secret.empty());
            EXPECT_FALSE(Seen(secret)) << "the log holds a secret";
            EXPECT_EQ(files.find(secret), std::string::npos) << "a plain file holds a secret";
        }
    }

    backend::BackendServer server;
    std::vector<std::string> console;
    std::vector<std::string> errorLines;  // the console's errors and exceptions
    engine::Log::Sink previousSink;
    // Starts 1000 hours after the clock's epoch, independent of the real time, and stands still
    // until a test moves it.
    std::chrono::system_clock::time_point now = std::chrono::system_clock::time_point{} + std::chrono::hours(1000);
};

// Follows one account through four starts of the app. Each block destroys its AppStart at the end,
// and the secrets met on the way are collected for the check at the close.
TEST_F(AccountFlowsTest, SignUpRestartRestoreSignOutAndDeletion) {
    // The order matters: index 0 is the password and index 1 the token from sign-up, which is used
    // again after the account is deleted.
    std::vector<std::string> secrets{Password};
    {
        auto app = Start();
        int changes = 0;
        app->authentication->UserChanged.Add([&] { ++changes; });
        auto signUp = Run(app->authentication->SignUpAsync(AuthenticationMethod::EmailAndPassword, SignUpBody()));
        ASSERT_TRUE(signUp.User) << signUp.Error;
        EXPECT_EQ(app->authentication->Type(), AuthenticationType::SignUp);
        // Compared before the second sign-up, so the one notification belongs to the successful
        // sign-up.
        EXPECT_EQ(changes, 1);
        secrets.push_back(signUp.User->Token());
        EXPECT_TRUE(server.Accounts().Book()->HasAccount(Email));

        // The same address with another password is refused, and the refusal must leave the
        // signed-in user in place.
        auto again = Run(app->authentication->SignUpAsync(AuthenticationMethod::EmailAndPassword, SignUpBody("other")));
        EXPECT_EQ(again.Error, "USER_EXISTS");
        EXPECT_EQ(app->authentication->CurrentUser(), signUp.User);
    }
    {
        auto app = Start();  // a restart, online: the stored token signs in again
        Run(app->authentication->RestoreUserAsync());
        ASSERT_TRUE(app->authentication->CurrentUser());
        // The first start ended as SignUp; a user restored by token counts as signed in.
        EXPECT_EQ(app->authentication->Type(), AuthenticationType::SignIn);
        EXPECT_EQ(*app->authentication->CurrentUser()->Data()->Email, Email);
        // The token held after the restore is collected too, so the final check covers it whether
        // or not it equals the first.
        secrets.push_back(app->authentication->CurrentUser()->Token());
        EXPECT_TRUE(Seen("User restored via token."));
    }
    {
        // Set before the restore, which asks for the connection. The same connection object is
        // given to every start, so the change reaches this one.
        connection->reachable = false;  // a restart, offline: the stored record is used as it is
        auto app = Start();
        Run(app->authentication->RestoreUserAsync());
        ASSERT_TRUE(app->authentication->CurrentUser());
        EXPECT_TRUE(Seen("User restored from cache."));
        // Signing out works offline as well and empties the stored record, which is why the next
        // start finds nobody.
        Run(app->authentication->SignOutAsync());
        EXPECT_FALSE(app->authentication->CurrentUser());
        EXPECT_EQ(app->storage->LoadUserData(), "");
        // The next block signs in over the network and shares this object.
        connection->reachable = true;
    }
    {
        auto app = Start();
        // With the record cleared there is nothing to restore, even though the backend can be
        // reached again.
        Run(app->authentication->RestoreUserAsync());
        EXPECT_FALSE(app->authentication->CurrentUser());

        // A wrong password comes first, to show that the refusal does not hinder the correct
        // sign-in after it.
        EXPECT_EQ(
            Run(app->authentication->SignInAsync(AuthenticationMethod::EmailAndPassword, SignInBody("wrong"))).Error,
            "UNAUTHORIZED");
        auto signIn =
            Run(app->authentication->SignInAsync(AuthenticationMethod::EmailAndPassword, SignInBody(Password)));
        ASSERT_TRUE(signIn.User) << signIn.Error;
        secrets.push_back(signIn.User->Token());

        // The request needs a signed-in user, here the one from the sign-in just above.
        auto deleted = Run(app->deletion->RequestAccountDeletionAsync());
        EXPECT_TRUE(deleted.IsSuccess()) << deleted.Error;
        EXPECT_TRUE(app->authentication->CurrentUser());  // the caller signs out
        Run(app->authentication->SignOutAsync());
        EXPECT_FALSE(server.Accounts().Book()->HasAccount(Email));

        // The backend does not tell a deleted account from a wrong password.
        EXPECT_EQ(
            Run(app->authentication->SignInAsync(AuthenticationMethod::EmailAndPassword, SignInBody(Password))).Error,
            "UNAUTHORIZED");
        // Index 1 is the token from sign-up. It goes with the account, so a token kept elsewhere
        // does not bring the user back.
        auto byToken = Run(app->authentication->SignInAsync(
            AuthenticationMethod::Token, std::make_shared<RequestWithUserTokenData>(secrets[1], device)));
        EXPECT_EQ(byToken.Error, "UNAUTHORIZED");
        // Nobody is signed in by now, as both attempts after the deletion failed, so the deletion
        // service reports its own authentication key.
        EXPECT_EQ(Run(app->deletion->RequestAccountDeletionAsync()).Error, "USER_NOT_AUTHENTICATED");
    }
    // Runs after the four starts, so it covers what each of them logged and left on disk.
    ExpectNoSecretOutside(secrets);
}

// A parent's typing mistake and a backend that cannot be reached are ordinary
// outcomes, told to the parent: the log says them without an error line. A backend that fails
// with an error of its own is a fault, and says so.
TEST_F(AccountFlowsTest, RefusalsAndAnUnreachableBackendWriteNoErrorLine) {
    auto app = Start();
    ASSERT_TRUE(Run(app->authentication->SignUpAsync(AuthenticationMethod::EmailAndPassword, SignUpBody())).User);
    Run(app->authentication->SignOutAsync());
    // Drops whatever the preparation logged, so the checks below speak of the refusal alone.
    errorLines.clear();
    EXPECT_EQ(Run(app->authentication->SignInAsync(AuthenticationMethod::EmailAndPassword, SignInBody("wrong"))).Error,
              "UNAUTHORIZED");
    EXPECT_TRUE(Seen("Sign in: request failed with status code 401"));
    EXPECT_EQ(errorLines, std::vector<std::string>{});

    // Built directly, because Start would use the running server's address. The connection still
    // counts as reachable, so the request is really tried and fails on the way.
    AppStart away(folder / "secrets", "http://127.0.0.1:9", connection, device);
    EXPECT_FALSE(
        Run(away.authentication->SignInAsync(AuthenticationMethod::EmailAndPassword, SignInBody(Password))).User);
    // The list was not cleared in between, so this covers the wrong password as well.
    EXPECT_EQ(errorLines, std::vector<std::string>{});

    // Replaces the answer of the sign-in path. The password sent next is the right one, so the
    // failure comes from the 500 and not from a refusal.
    server.SetAnswer("POST", std::string(AccountRoutes::SignInPath), 500, R"({"error":"down"})");
    EXPECT_FALSE(
        Run(app->authentication->SignInAsync(AuthenticationMethod::EmailAndPassword, SignInBody(Password))).User);
    EXPECT_FALSE(errorLines.empty()) << "a failing backend is a fault";
}

// Takes a reset from the request for a mail to the sign-in with the new password, and shows which
// steps use up the token.
TEST_F(AccountFlowsTest, PasswordResetByAMailedToken) {
    auto app = Start();
    ASSERT_TRUE(Run(app->authentication->SignUpAsync(AuthenticationMethod::EmailAndPassword, SignUpBody())).User);
    auto unknown = Run(app->reset->RestorePasswordAsync(
        RestorePasswordMethod::Email, std::make_shared<RequestWithEmailData>("nobody@example.org", device)));
    // Answered as a known address is, with no mail sent.
    EXPECT_EQ(unknown->StatusCode(), 200) << unknown->Error();
    // The equal answer hides whether an address is known; the difference shows only in the
    // backend's list of mails.
    EXPECT_TRUE(server.Accounts().Book()->SentMails().empty());

    auto sent = Run(app->reset->RestorePasswordAsync(RestorePasswordMethod::Email,
                                                     std::make_shared<RequestWithEmailData>(Email, device)));
    ASSERT_EQ(sent->StatusCode(), 200) << sent->Error();
    auto mails = server.Accounts().Book()->SentMails();
    // Guards the index below, and shows that the unknown address added no mail.
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].to, Email);
    // Taken from the link in the mail, the way a parent would receive it; the response to the
    // request is not read for it.
    auto resetToken = mails[0].LinkParameter("reset-password-token");

    // Validating does not use up the token: the reset further down succeeds with the same one.
    EXPECT_EQ(Run(app->validator->ValidateResetPasswordTokenAsync(resetToken))->StatusCode(), 200);
    // Not empty, so it passes the validator's own check and is judged by the backend. The key and
    // the status 400 both arrive unchanged.
    auto bogus = Run(app->validator->ValidateResetPasswordTokenAsync("not-a-token"));
    EXPECT_EQ(bogus->Error(), "RESET_PASSWORD_TOKEN_EXPIRED");
    EXPECT_EQ(bogus->StatusCode(), 400);

    constexpr auto NewPassword = "a new one, longer";
    // Captures the token by reference, so both resets below send the same one and differ in the
    // password alone.
    auto resetBody = [&](std::string password) {
        return std::make_shared<ResetPasswordRequestData>(resetToken, password, device);
    };
    EXPECT_EQ(Run(app->reset->ResetPasswordAsync(resetBody(NewPassword)))->StatusCode(), 200);
    // "x" is not empty and so passes the executor's check; what is refused is the second use of
    // the token.
    EXPECT_EQ(Run(app->reset->ResetPasswordAsync(resetBody("x")))->Error(), "RESET_PASSWORD_TOKEN_EXPIRED");  // used
    // After the reset the old password must stop working, not merely be joined by the new one.
    EXPECT_EQ(Run(app->authentication->SignInAsync(AuthenticationMethod::EmailAndPassword, SignInBody(Password))).Error,
              "UNAUTHORIZED");
    auto signIn =
        Run(app->authentication->SignInAsync(AuthenticationMethod::EmailAndPassword, SignInBody(NewPassword)));
    ASSERT_TRUE(signIn.User);
    // Covers the mailed token, both passwords and the session token, since each of them passed
    // through the app.
    ExpectNoSecretOutside({resetToken, NewPassword, Password, signIn.User->Token()});
}

TEST_F(AccountFlowsTest, AResetTokenExpiresAfterItsLifetime) {
    auto app = Start();
    Run(app->authentication->SignUpAsync(AuthenticationMethod::EmailAndPassword, SignUpBody()));
    Run(app->reset->RestorePasswordAsync(RestorePasswordMethod::Email,
                                         std::make_shared<RequestWithEmailData>(Email, device)));
    // Ends the test here if no mail was sent, as the first entry is read below.
    ASSERT_EQ(server.Accounts().Book()->SentMails().size(), 1u);
    // The clock stood still since the mail, so the token's age is now exactly its lifetime. That
    // already counts as expired.
    now += AccountBook::ResetTokenLifetime;
    auto late = Run(app->validator->ValidateResetPasswordTokenAsync(
        server.Accounts().Book()->SentMails()[0].LinkParameter("reset-password-token")));
    EXPECT_EQ(late->Error(), "RESET_PASSWORD_TOKEN_EXPIRED");
}

// Shows that the hash of an address does not sign anybody in, while the value from a mailed link
// does so once.
TEST_F(AccountFlowsTest, HashedEmailSignInOnlyByALinkTheBackendMailedOnce) {
    auto app = Start();
    auto signUp = Run(app->authentication->SignUpAsync(AuthenticationMethod::EmailAndPassword, SignUpBody()));
    ASSERT_TRUE(signUp.User);
    // The hashed value goes out as "hashed_email" under the ordinary e-mail method, because its
    // body is an IEmailContainer and passes that executor's check.
    auto byHash = [&](const std::string& hashed) {
        return Run(app->authentication->SignInAsync(AuthenticationMethod::EmailAndPassword,
                                                    std::make_shared<RequestWithHashedEmailData>(hashed, device)));
    };
    // Knowing the address is not enough.
    EXPECT_EQ(byHash(AccountBook::HashEmail(Email)).Error, "UNAUTHORIZED");

    // Posted as raw JSON with capitals and surrounding spaces. The mail to the plain address below
    // shows that the backend trims it and folds its case.
    auto asked = Await(services::web::RestAPI::PostAsync(
        std::make_shared<Endpoint>(server.Url() + std::string(AccountRoutes::SignInLinkPath)),
        R"({"email":" Parent@Example.org "})"));
    ASSERT_EQ(asked->StatusCode(), 200);
    auto mails = server.Accounts().Book()->SentMails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].to, Email);
    auto hashed = mails[0].LinkParameter("hashed_email");
    EXPECT_NE(hashed, AccountBook::HashEmail(Email)) << "the link carries a secret, not the address's hash";
    // Tried again now that a link is outstanding: asking for one must not make the address's hash
    // valid.
    EXPECT_EQ(byHash(AccountBook::HashEmail(Email)).Error, "UNAUTHORIZED");
    auto signIn = byHash(hashed);
    ASSERT_TRUE(signIn.User) << signIn.Error;
    EXPECT_EQ(*signIn.User->Data()->Email, Email);
    EXPECT_EQ(byHash(hashed).Error, "UNAUTHORIZED");  // used

    // The accounts are a database in the backend's folder that holds no password or token as it
    // was sent, and survives a restart.
    std::string book;
    // Reads the backend's files while the server still runs, and joins them into one text for the
    // searches below.
    for (const auto& entry : std::filesystem::directory_iterator(folder / "backend")) {
        std::ifstream file(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        book += bytes.str();
    }
    // Finding the address proves that the right files were read. Without it, the three searches
    // after it would also pass on an empty text.
    EXPECT_NE(book.find(Email), std::string::npos);
    EXPECT_EQ(book.find(Password), std::string::npos);
    EXPECT_EQ(book.find(signUp.User->Token()), std::string::npos);
    EXPECT_EQ(book.find(signIn.User->Token()), std::string::npos);
    // The server is stopped and gives up its book before a second one opens the same folder, as in
    // a real restart.
    server.Stop();
    server.Accounts().UseBook(nullptr);
    AccountBook reopened(folder / "backend", QuickIterations, [this] { return now; });  // the backend restarted
    // The reopened book is called directly, without a server. Password and token are both
    // accepted, so the account and its session were read back from the folder.
    EXPECT_EQ(reopened.SignIn({{"email", Email}, {"password", Password}}).status, 200);
    EXPECT_EQ(reopened.SignInByToken({{"token", signIn.User->Token()}}).status, 200);
}

// Talks to the backend's remaining routes without the app's services, so the bodies are written by
// hand.
TEST_F(AccountFlowsTest, PushTokensFeedbackAndLegalTexts) {
    auto post = [&](std::string_view path, std::string body) {
        return Await(
            services::web::RestAPI::PostAsync(std::make_shared<Endpoint>(server.Url() + std::string(path)), body));
    };
    // A body without a token is accepted; it appears in the list below as an empty object.
    EXPECT_EQ(post(AccountRoutes::PushTokenPath, R"({"device_data":{}})")->StatusCode(), 200);
    EXPECT_EQ(post(AccountRoutes::PushTokenPath,
                   R"({"device_data":{},"device_notify_permission":true,"device_notify_token":"push-1"})")
                  ->StatusCode(),
              200);
    // The first lacks "device_data", the second has an empty token, and the third gives the
    // permission as text instead of a boolean.
    for (auto bad : {R"({"device_notify_token":"push-1"})", R"({"device_data":{},"device_notify_token":""})",
                     R"({"device_data":{},"device_notify_permission":"yes"})"})
        EXPECT_EQ(post(AccountRoutes::PushTokenPath, bad)->StatusCode(), 400) << bad;
    EXPECT_EQ(post(AccountRoutes::FeedbackPath, R"({"device_data":{},"message":"lovely"})")->StatusCode(), 200);
    EXPECT_EQ(post(AccountRoutes::FeedbackPath, "no json")->StatusCode(), 400);
    // Holds the two accepted bodies in order of arrival, without their "device_data"; the three
    // refused ones left no trace.
    EXPECT_EQ(server.Accounts().PushTokens(),
              (std::vector<nlohmann::json>{nlohmann::json::object(),
                                           {{"device_notify_permission", true}, {"device_notify_token", "push-1"}}}));
    // One entry, so the body that was no JSON was not recorded.
    EXPECT_EQ(server.Accounts().Feedback(), (std::vector<nlohmann::json>{{{"message", "lovely"}}}));

    server.Accounts().SetLegalText("PrivacyPolicy", "We keep nothing.", "Mon, 28 Dec 2026 10:00:00 GMT");
    auto get = [&](std::string path) {
        return Await(services::web::RestAPI::GetAsync(std::make_shared<Endpoint>(server.Url() + path)));
    };
    // The name given to SetLegalText is the last part of the path.
    auto policy = get("/legal/PrivacyPolicy");
    EXPECT_EQ(policy->Data(), "We keep nothing.");
    // No text was set under this name, so the route answers 404 and not an empty page.
    EXPECT_EQ(get("/legal/TermsOfService")->StatusCode(), 404);
}

}  // namespace
}  // namespace integrations::testing
