// The account flows of the app against the loopback backend: real requests, real hashes, and no
// secret in the log or the data folder's plain files afterwards.

#include "engine/core/log.hpp"
#include "engine/storage/preference_store.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/storage/persistent_data.hpp"
#include "foundation/storage/player_prefs.hpp"
#include "integrations/accounts/account_deletion_service.hpp"
#include "integrations/accounts/authentication_service.hpp"
#include "integrations/accounts/password_services.hpp"
#include "tools/backend_accounts/account_routes.hpp"

#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

namespace backend {
namespace {

using namespace integrations;

// Runs the app's account services against an AccountRoutes server on a loopback port of the same
// process. A service passes its JSON to this transport, which sends it to the server's thread and
// blocks until the book's answer is back, so the task it returns is already finished. AppStart
// wires the services over a data folder; ending one and making another plays a restart, while the
// server, connection switch and clock stay in the fixture. Tests check the service's result and
// the book behind it, then search the gathered log and the app's files for secrets.
class HttpTransport final : public IBackendTransport {
public:
    engine::Task<BackendResponse> PostAsync(std::string url, std::string jsonBody) override {
        return engine::Task<BackendResponse>::FromResult(Send(url, &jsonBody));
    }
    engine::Task<BackendResponse> GetAsync(std::string url) override {
        return engine::Task<BackendResponse>::FromResult(Send(url, nullptr));
    }
    int requests = 0;

private:
    // A null body means GET. Post passes a pointer to its own parameter, which is sound because
    // Send returns only after the exchange is over.
    BackendResponse Send(const std::string& url, const std::string* body) {
        ++requests;
        auto slash = url.find('/', url.find("//") + 2);
        httplib::Client client(url.substr(0, slash));
        auto result = body ? client.Post(url.substr(slash), *body, "application/json") : client.Get(url.substr(slash));
        // No HTTP answer at all, such as a refused connection. An answer with an error status goes
        // on below and keeps its status and body.
        if (!result) return BackendResponse::Failed(httplib::to_string(result.error()));
        BackendResponse response{result->status, {}, {}, result->get_header_value("Last-Modified")};
        (result->status == 200 ? response.Data : response.Error) = result->body;
        return response;
    }
};

// Answers both ways of asking from one flag, at once, so that a test can take the app offline by
// setting a field. The server keeps running meanwhile.
class SwitchedConnection final : public IConnectionChecker {
public:
    engine::Task<bool> CheckConnectionAsync() override { return engine::Task<bool>::FromResult(online); }
    bool IsConnectionReachable() const override { return online; }
    bool online = true;
};

// The same device data on every call, so an app started again appears to the backend as the same
// device.
class FixedDevice final : public IDeviceDataSource {
public:
    nlohmann::ordered_json DeviceDataJson() const override { return {{"platform", "Android"}, {"udid", "device-1"}}; }
};

// One start of the app: its stores read from the data folder and its account services wired.
struct AppStart {
    AppStart(const std::filesystem::path& folder, engine::Ref<IBackendTransport> transport, std::string url,
             engine::Ref<SwitchedConnection> connection, const FixedDevice& device)
        : preferences(folder / "prefs"), secrets(folder / "secrets") {
        // Registers this start's own store, by pointer, before any service is built. The
        // destructor takes it back.
        foundation::PlayerPrefs::Use(&preferences);
        storage = std::make_unique<PrefsAuthenticationStorage>(secrets);
        persistence = std::make_unique<AuthenticationPersistenceService>(*storage);
        auto parser = std::make_shared<const CustomResponseErrorParser>();
        // Captures the constructor's parameters by reference, so it must not be kept beyond the
        // constructor; it is only called here, and the path is copied into the endpoint.
        auto executor = [&](std::string_view path) {
            return engine::New<RequestWithEmailExecutor>(transport, url, BackendEndpoint{std::string(path)});
        };
        // Built before the deletion service, which is given it to learn who is signed in.
        authentication = engine::New<AuthenticationService>(connection, *persistence, device);
        // Sign-up goes by email and password alone. Sign-in also takes a token, which is how a
        // stored user is restored when the app starts online.
        authentication->Initialize(
            {{AuthenticationMethod::EmailAndPassword, executor(AccountRoutes::SignUpPath)}},
            {{AuthenticationMethod::EmailAndPassword, executor(AccountRoutes::SignInPath)},
             {AuthenticationMethod::Token,
              engine::New<RequestWithTokenExecutor>(transport, url,
                                                    BackendEndpoint{std::string(AccountRoutes::SignInByTokenPath)})}},
            parser);
        reset = engine::New<ResetPasswordService>();
        reset->Initialize({{RestorePasswordMethod::Email, executor(AccountRoutes::SendResetPasswordEmailPath)}},
                          engine::New<ResetPasswordExecutor>(
                              transport, url, BackendEndpoint{std::string(AccountRoutes::ResetPasswordPath)}),
                          connection, parser);
        validator = engine::New<ResetPasswordTokenValidator>();
        validator->Initialize(
            engine::New<BaseRequestExecutor>(
                transport, url, BackendEndpoint{std::string(AccountRoutes::ValidateResetPasswordTokenPath)}),
            parser, connection, device);
        deletion = engine::New<AccountDeletionService>();
        deletion->Initialize(authentication, connection, parser, transport, url,
                             BackendEndpoint{std::string(AccountRoutes::DeleteAccountPath)}, device);
    }
    // Runs before the members are destroyed, so PlayerPrefs does not keep a pointer to a dead
    // store. Two starts must not overlap: the end of the older one would also detach the store of
    // the newer.
    ~AppStart() { foundation::PlayerPrefs::Use(nullptr); }

    // The order of the members matters: they are destroyed from last to first, so the services go
    // before the persistence, storage and stores that they were built on.
    engine::PreferenceStore preferences;
    FileSecretStore secrets;
    std::unique_ptr<PrefsAuthenticationStorage> storage;
    std::unique_ptr<AuthenticationPersistenceService> persistence;
    engine::Ref<AuthenticationService> authentication;
    engine::Ref<ResetPasswordService> reset;
    engine::Ref<ResetPasswordTokenValidator> validator;
    engine::Ref<AccountDeletionService> deletion;
};

class AccountFlowsTest : public ::testing::Test {
protected:
    // Keeps password hashing short; a test that opens a second book on the same folder passes the
    // same count.
    static constexpr int QuickIterations = 1000;

    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 fmt::format("account-flows-{}-{}", ::getpid(),
                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        // Sends what the app stores through PersistentData into this test's folder, away from the
        // real one.
        foundation::PersistentData::SetFolder(folder);
        foundation::DevLog::Reset();
        // Both roads of the log are watched: the console (development mode) and the crash reporter's.
        foundation::DevLog::SetEnabled(true);
        // The old sink is kept for TearDown. The text arrives as a view, so it is copied into the
        // feed.
        previousSink =
            engine::Log::SetSink([this](engine::LogLevel, std::string_view text) { feed.emplace_back(text); });
        foundation::DevLog::AddUnhandledLogReceived(
            [this](const foundation::LoggedMessage& message, const std::string&, foundation::LogType) {
                // An exception is recorded by its own text, since a secret could reach the log
                // inside it as easily as in a message.
                feed.push_back(message.exception ? foundation::DevLog::ExceptionText(message.exception) : message.text);
            });
        // The backend's folder lies beside the app's, not in it, so the search through the app's
        // files does not read the account book. The clock reads the fixture's now at each call.
        routes = std::make_unique<AccountRoutes>(
            std::make_shared<AccountBook>(folder / "backend", QuickIterations, [this] { return now; }),
            folder / "backend");
        routes->Install(server);
        // Bound on the test's thread, before the server's thread starts, so the port is known when
        // the URL is made. The system picks a free one, and test runs side by side do not collide.
        int port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        url = fmt::format("http://127.0.0.1:{}", port);
        // listen_after_bind blocks until the server is stopped, hence a thread of its own.
        thread = std::thread([this] { server.listen_after_bind(); });
        transport = engine::New<HttpTransport>();
        connection = engine::New<SwitchedConnection>();
    }
    void TearDown() override {
        // Stopping makes the listening call return, which lets the join finish. After that no
        // request can touch the routes or the folder, and the rest can be taken down.
        server.stop();
        thread.join();
        foundation::PersistentData::SetFolder(std::nullopt);
        foundation::DevLog::Reset();
        // The test's sink captures this fixture, so it has to be gone before the fixture is.
        engine::Log::SetSink(previousSink);
        std::filesystem::remove_all(folder);
    }
    // Each start reads the same app folder again, which is all that one run of the app hands to
    // the next. The transport, the connection and the device are shared, so a switch to offline
    // outlasts a restart.
    std::unique_ptr<AppStart> Start() {
        return std::make_unique<AppStart>(folder / "app", transport, url, connection, device);
    }
    // Nothing here drives a scheduler: the transport and the connection check answer at once, so a
    // task that is not done by now would stay that way. The check comes before the result is read.
    template <class T>
    static T Run(engine::Task<T> task) {
        EXPECT_TRUE(task.IsDone());
        return task.Result();
    }
    static void Run(engine::Task<> task) { EXPECT_TRUE(task.IsDone()); }
    // Looks for the text anywhere in a line. The feed is not emptied between starts, so a match
    // may come from an earlier one.
    bool FeedHas(std::string_view text) const {
        return std::any_of(feed.begin(), feed.end(),
                           [&](const auto& line) { return line.find(text) != std::string::npos; });
    }
    // Every file the app wrote but the secret store, as bytes.
    std::string PlainFiles() const {
        std::string all;
        // Leaves out files that lie directly in a folder named "secrets", where tokens are meant
        // to be. The rest is joined into one string, preferences included.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder / "app"))
            if (entry.is_regular_file() && entry.path().parent_path().filename() != "secrets") {
                std::ifstream file(entry.path(), std::ios::binary);
                std::ostringstream bytes;
                bytes << file.rdbuf();
                all += bytes.str();
            }
        return all;
    }
    // Compares byte for byte, so it finds a secret written as it is, but not one that was encoded
    // first. Call it last, when the log and the files hold all that the test caused.
    void ExpectNoSecretOutside(const std::vector<std::string>& secrets) {
        auto files = PlainFiles();
        for (const auto& secret : secrets) {
            EXPECT_FALSE(FeedHas(secret)) << "the log holds a secret";
            EXPECT_EQ(files.find(secret), std::string::npos) << "a plain file holds a secret";
        }
    }

    std::filesystem::path folder;
    // Lines from the engine's sink and from DevLog's handler together, in order of arrival.
    std::vector<std::string> feed;
    engine::Log::Sink previousSink;
    httplib::Server server;
    std::thread thread;
    std::string url;
    std::unique_ptr<AccountRoutes> routes;
    engine::Ref<HttpTransport> transport;
    engine::Ref<SwitchedConnection> connection;
    FixedDevice device;
    // The backend's time only: moving it ages the book's tokens without the app noticing.
    std::chrono::system_clock::time_point now = std::chrono::system_clock::time_point{} + std::chrono::hours(1000);
};

constexpr auto Email = "parent@example.org";
constexpr auto Password = "correct horse battery";

TEST_F(AccountFlowsTest, SignUpRestartRestoreSignOutAndDeletion) {
    // Collects the token of each start, so that the search at the end covers those that have since
    // been replaced or signed out.
    std::vector<std::string> tokens;
    {
        // Each block is one run of the app. Its AppStart ends with the block, before the next run
        // registers its own store.
        auto app = Start();
        int changes = 0;
        app->authentication->UserChanged.Add([&] { ++changes; });
        auto signUp = Run(app->authentication->SignUpAsync(
            AuthenticationMethod::EmailAndPassword,
            std::make_shared<SignUpWithEmailPasswordData>(
                Email, Password, nlohmann::ordered_json{{"receive_emails_with_progress", true}}, device)));
        ASSERT_TRUE(signUp.User) << signUp.Error;
        EXPECT_EQ(app->authentication->Type(), AuthenticationType::SignUp);
        EXPECT_EQ(changes, 1);
        tokens.push_back(signUp.User->Token());
        EXPECT_TRUE(routes->Book().HasAccount(Email));

        // The same address with another password: the refusal must leave the signed-in user alone,
        // so the very same user object is expected afterwards.
        auto again = Run(app->authentication->SignUpAsync(
            AuthenticationMethod::EmailAndPassword,
            std::make_shared<SignUpWithEmailPasswordData>(Email, "other", nlohmann::ordered_json::object(), device)));
        EXPECT_EQ(again.Error, "USER_EXISTS");
        EXPECT_EQ(app->authentication->CurrentUser(), signUp.User);
    }
    {
        auto app = Start();  // restart, online: the stored token signs in again
        Run(app->authentication->RestoreUserAsync());
        ASSERT_TRUE(app->authentication->CurrentUser());
        EXPECT_EQ(app->authentication->Type(), AuthenticationType::SignIn);
        EXPECT_EQ(*app->authentication->CurrentUser()->Data()->Email, Email);
        // A sign-in by token hands out a token too, so this one is watched along with the first.
        tokens.push_back(app->authentication->CurrentUser()->Token());
        EXPECT_TRUE(FeedHas("User restored via token."));
    }
    {
        connection->online = false;  // restart, offline: the stored record is used as it is
        auto app = Start();
        Run(app->authentication->RestoreUserAsync());
        ASSERT_TRUE(app->authentication->CurrentUser());
        EXPECT_TRUE(FeedHas("User restored from cache."));
        // Signing out works with no connection: the user is dropped and the stored record emptied
        // on the device itself.
        Run(app->authentication->SignOutAsync());
        EXPECT_FALSE(app->authentication->CurrentUser());
        EXPECT_EQ(app->storage->LoadUserData(), "");
        // The switch belongs to the fixture, and the next start would be offline as well if it
        // were left off.
        connection->online = true;
    }
    {
        auto app = Start();
        // Online again, but with the record emptied there is nothing to restore, which shows that
        // the sign-out reached the disk.
        Run(app->authentication->RestoreUserAsync());
        EXPECT_FALSE(app->authentication->CurrentUser());

        // A failed sign-in comes back as a result with an Error and no User, not as an exception.
        auto wrong = Run(
            app->authentication->SignInAsync(AuthenticationMethod::EmailAndPassword,
                                             std::make_shared<RequestWithEmailPasswordData>(Email, "wrong", device)));
        EXPECT_EQ(wrong.Error, "UNAUTHORIZED");
        auto signIn = Run(
            app->authentication->SignInAsync(AuthenticationMethod::EmailAndPassword,
                                             std::make_shared<RequestWithEmailPasswordData>(Email, Password, device)));
        ASSERT_TRUE(signIn.User) << signIn.Error;
        tokens.push_back(signIn.User->Token());

        auto deleted = Run(app->deletion->RequestAccountDeletionAsync());
        EXPECT_TRUE(deleted.IsSuccess()) << deleted.Error;
        EXPECT_TRUE(app->authentication->CurrentUser());  // the caller signs out
        Run(app->authentication->SignOutAsync());
        EXPECT_FALSE(routes->Book().HasAccount(Email));

        auto gone = Run(
            app->authentication->SignInAsync(AuthenticationMethod::EmailAndPassword,
                                             std::make_shared<RequestWithEmailPasswordData>(Email, Password, device)));
        EXPECT_EQ(gone.Error, "USER_NOT_FOUND");
        // The sign-up's token. The clock has not moved in this test, so it is refused because its
        // account is gone and not because of its age.
        auto byToken = Run(app->authentication->SignInAsync(
            AuthenticationMethod::Token, std::make_shared<RequestWithUserTokenData>(tokens[0], device)));
        EXPECT_EQ(byToken.Error, "UNAUTHORIZED");
        // With nobody signed in, the deletion service has no account to ask about and reports that
        // instead.
        EXPECT_EQ(Run(app->deletion->RequestAccountDeletionAsync()).Error, "USER_NOT_AUTHENTICATED");
    }
    tokens.push_back(Password);
    // Runs after the last start has been destroyed, so files written while it closed are searched
    // too.
    ExpectNoSecretOutside(tokens);
}

TEST_F(AccountFlowsTest, PasswordResetByMailedToken) {
    auto app = Start();
    ASSERT_TRUE(Run(app->authentication->SignUpAsync(AuthenticationMethod::EmailAndPassword,
                                                     std::make_shared<SignUpWithEmailPasswordData>(
                                                         Email, Password, nlohmann::ordered_json::object(), device)))
                    .User);
    auto unknown = Run(app->reset->RestorePasswordAsync(
        RestorePasswordMethod::Email, std::make_shared<RequestWithEmailData>("nobody@example.org", device)));
    EXPECT_EQ(unknown.Error, "USER_NOT_FOUND");
    EXPECT_EQ(unknown.StatusCode, 404);

    auto sent = Run(app->reset->RestorePasswordAsync(RestorePasswordMethod::Email,
                                                     std::make_shared<RequestWithEmailData>(Email, device)));
    ASSERT_TRUE(sent.IsSuccess()) << sent.Error;
    auto mails = routes->Book().SentMails();
    // Exactly one mail: the request for the unknown address before it sent none.
    ASSERT_EQ(mails.size(), 1u);
    auto resetToken = mails[0].resetToken;

    // Validating does not use the token up, for the reset below succeeds with the same one.
    EXPECT_TRUE(Run(app->validator->ValidateResetPasswordTokenAsync(resetToken)).IsSuccess());
    // A token that was never issued gets the code of an expired one, so the app has a single case
    // to handle.
    auto bogus = Run(app->validator->ValidateResetPasswordTokenAsync("not-a-token"));
    EXPECT_EQ(bogus.Error, "RESET_PASSWORD_TOKEN_EXPIRED");
    EXPECT_EQ(bogus.StatusCode, 400);

    constexpr auto NewPassword = "a new one, longer";
    EXPECT_TRUE(
        Run(app->reset->ResetPasswordAsync(std::make_shared<ResetPasswordRequestData>(resetToken, NewPassword, device)))
            .IsSuccess());
    // Tries to set "x" with the used token. The sign-in with NewPassword further down also proves
    // that this second attempt changed nothing.
    EXPECT_EQ(
        Run(app->reset->ResetPasswordAsync(std::make_shared<ResetPasswordRequestData>(resetToken, "x", device))).Error,
        "RESET_PASSWORD_TOKEN_EXPIRED");  // used once
    // The reset replaces the old password and does not merely add a second one.
    EXPECT_EQ(
        Run(app->authentication->SignInAsync(AuthenticationMethod::EmailAndPassword,
                                             std::make_shared<RequestWithEmailPasswordData>(Email, Password, device)))
            .Error,
        "UNAUTHORIZED");
    auto signIn = Run(
        app->authentication->SignInAsync(AuthenticationMethod::EmailAndPassword,
                                         std::make_shared<RequestWithEmailPasswordData>(Email, NewPassword, device)));
    ASSERT_TRUE(signIn.User);
    // Covers the reset token, both passwords and the token of the last sign-in, after all of them
    // have passed through the app.
    ExpectNoSecretOutside({resetToken, NewPassword, Password, signIn.User->Token()});
}

TEST_F(AccountFlowsTest, AResetTokenExpiresAfterItsLifetime) {
    auto app = Start();
    Run(app->authentication->SignUpAsync(
        AuthenticationMethod::EmailAndPassword,
        std::make_shared<SignUpWithEmailPasswordData>(Email, Password, nlohmann::ordered_json::object(), device)));
    ASSERT_TRUE(Run(app->reset->RestorePasswordAsync(RestorePasswordMethod::Email,
                                                     std::make_shared<RequestWithEmailData>(Email, device)))
                    .IsSuccess());
    // Exactly the lifetime, which already counts as too late, as it does for sign-in links and
    // tokens.
    now += AccountBook::ResetTokenLifetime;
    auto late = Run(app->validator->ValidateResetPasswordTokenAsync(routes->Book().SentMails()[0].resetToken));
    EXPECT_EQ(late.Error, "RESET_PASSWORD_TOKEN_EXPIRED");
}

TEST_F(AccountFlowsTest, HashedEmailSignInAndTheBackendKeepsOnlyHashes) {
    auto app = Start();
    auto signUp = Run(app->authentication->SignUpAsync(
        AuthenticationMethod::EmailAndPassword,
        std::make_shared<SignUpWithEmailPasswordData>(Email, Password, nlohmann::ordered_json::object(), device)));
    ASSERT_TRUE(signUp.User);
    auto hashed = Run(app->authentication->SignInAsync(
        AuthenticationMethod::EmailAndPassword,
        std::make_shared<RequestWithHashedEmailData>(AccountBook::HashEmail(" Parent@Example.org "), device)));
    ASSERT_TRUE(hashed.User) << hashed.Error;

    std::ifstream file(folder / "backend" / "accounts.json");
    std::ostringstream book;
    book << file.rdbuf();
    EXPECT_EQ(book.str().find(Password), std::string::npos);
    EXPECT_EQ(book.str().find(signUp.User->Token()), std::string::npos);
    // Opened without the fixture's clock, which does no harm here: signing in by password depends
    // on the stored hash and not on the age of a token.
    AccountBook reopened(folder / "backend", QuickIterations);  // the backend restarted
    EXPECT_EQ(reopened.SignIn({{"email", Email}, {"password", Password}}).status, 200);
}

TEST_F(AccountFlowsTest, PushTokensFeedbackAndLegalTexts) {
    // Goes round the app's services and posts the text as it is, so that incomplete and malformed
    // bodies can be sent.
    auto post = [&](std::string_view path, std::string body) {
        return Run(transport->PostAsync(url + std::string(path), body));
    };
    EXPECT_EQ(post(AccountRoutes::PushTokenPath, R"({"device_data":{},"token":"push-1"})").StatusCode, 200);
    EXPECT_EQ(post(AccountRoutes::PushTokenPath, R"({"device_data":{}})").StatusCode, 400);
    EXPECT_EQ(post(AccountRoutes::FeedbackPath, R"({"device_data":{},"message":"lovely"})").StatusCode, 200);
    EXPECT_EQ(post(AccountRoutes::FeedbackPath, "no json").StatusCode, 400);
    // One entry, although two were posted: the refused one is not kept, and device_data is dropped
    // from the other, so {"device_data":{},"token":"push-1"} is stored as {"token":"push-1"}.
    EXPECT_EQ(routes->PushTokens(), (std::vector<nlohmann::json>{{{"token", "push-1"}}}));
    EXPECT_EQ(routes->Feedback(), (std::vector<nlohmann::json>{{{"message", "lovely"}}}));

    // The date is plain text that comes back unchanged in the Last-Modified header, from which the
    // transport copies it into its response.
    routes->SetLegalText("PrivacyPolicy", "We keep nothing.", "Mon, 28 Dec 2026 10:00:00 GMT");
    auto policy = Run(transport->GetAsync(url + "/legal/PrivacyPolicy"));
    EXPECT_EQ(policy.Data, "We keep nothing.");
    EXPECT_EQ(policy.LastModified, "Mon, 28 Dec 2026 10:00:00 GMT");
    // No text was set under this name, so the route answers 404 and not an empty page.
    EXPECT_EQ(Run(transport->GetAsync(url + "/legal/TermsOfService")).StatusCode, 404);
}

}  // namespace
}  // namespace backend
