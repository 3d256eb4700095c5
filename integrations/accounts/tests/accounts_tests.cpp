/*
 * Checks the account services from request bodies and stored records up to sign-in, restore,
 * deletion and password reset. Wire builds storage, persistence and the service on one another,
 * and a queue of scripted answers takes the place of the backend for sign-in. Where real executors
 * are used, the cases end in a local refusal. The secret store and the connection outlive a call
 * of Wire, so calling it twice acts as a restart with the stored data still in place.
 */
#include "accounts_fixture.hpp"
#include "integrations/accounts/account_deletion_service.hpp"
#include "integrations/accounts/authentication_service.hpp"
#include "integrations/accounts/password_services.hpp"
#include "services/web/web_response.hpp"

#include <deque>

namespace integrations::testing {
namespace {

using services::web::TransporterResponse;

// Answers from a queue and records the bodies it was given.
class ScriptedExecutor final : public services::web::IRequestExecutor {
public:
    // Parses each body at once, so one that is not JSON throws here. With the queue empty the
    // answer is status 200 with an empty object, which carries no user.
    engine::Task<WebResponse> RequestAsync(std::shared_ptr<const IRequestData> body) override {
        bodies.push_back(nlohmann::ordered_json::parse(body->Serialize()));
        auto answer = answers.empty() ? Answer(200, "{}") : answers.front();
        if (!answers.empty()) answers.pop_front();
        return engine::Task<WebResponse>::FromResult(answer);
    }
    static WebResponse Answer(int status, std::string text) {
        if (status == 200)
            return std::make_shared<TransporterResponse>("", std::move(text), std::vector<uint8_t>{}, "", 200);
        return TransporterResponse::Failure(std::move(text), status);
    }
    std::deque<WebResponse> answers;
    std::vector<nlohmann::ordered_json> bodies;
};

std::string SignedIn(std::string token) {
    return nlohmann::ordered_json{
        {"user_data", {{"token", token}, {"email", "p@example.org"}, {"user_type", "parent"}}}, {"more", 1}}
        .dump();
}

class AccountsTest : public AccountsFixture {
protected:
    // Creation follows the dependencies. Both sign-in methods share one executor, so a token
    // request draws from the same queue as a password sign-in, while sign-up knows only the email
    // method. A second call replaces the service, so handlers added to the earlier one's
    // UserChanged do not carry over.
    void Wire() {
        storage = std::make_unique<PrefsAuthenticationStorage>(secrets);
        persistence = std::make_unique<AuthenticationPersistenceService>(*storage);
        service = engine::New<AuthenticationService>(connection, *persistence, device);
        service->Initialize({{AuthenticationMethod::EmailAndPassword, signUp}},
                            {{AuthenticationMethod::EmailAndPassword, signIn}, {AuthenticationMethod::Token, signIn}},
                            parser);
    }
    AuthenticationResponse SignIn(std::string email, std::string password) {
        return Run(service->SignInAsync(AuthenticationMethod::EmailAndPassword,
                                        std::make_shared<RequestWithEmailPasswordData>(email, password, device)));
    }
    // Drops the device data so expectations list only the fields under test; ordered_json keeps
    // member order, so the comparisons check that too.
    std::string Body(const services::web::IRequestData& data) {
        auto json = nlohmann::ordered_json::parse(data.Serialize());
        json.erase("device_data");
        return json.dump();
    }

    MemorySecrets secrets;
    engine::Ref<ScriptedExecutor> signUp = engine::New<ScriptedExecutor>();
    engine::Ref<ScriptedExecutor> signIn = engine::New<ScriptedExecutor>();
    std::shared_ptr<const CustomResponseErrorParser> parser = std::make_shared<CustomResponseErrorParser>();
    std::unique_ptr<PrefsAuthenticationStorage> storage;
    std::unique_ptr<AuthenticationPersistenceService> persistence;
    engine::Ref<AuthenticationService> service;
};

TEST_F(AccountsTest, ErrorKeysComeFromTheErrorBodyOrTheWholeText) {
    // Only a non-empty "error" member supplies the key. Any other text is its own key, including
    // JSON without that member and the literal null, and an empty text falls back to
    // "unknown_error".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"error":"USER_EXISTS"})", "USER_EXISTS"},
        {R"({"message":"x"})", R"({"message":"x"})"},
        {R"({"error":""})", R"({"error":""})"},
        {"null", "null"},
        {"Couldn't connect to server", "Couldn't connect to server"},
        {"", "unknown_error"},
    };
    for (const auto& [text, key] : cases)
        EXPECT_EQ(parser->ParseCustomResponseError(*TransporterResponse::Failure(text, 500)), key) << text;
}

TEST_F(AccountsTest, BodiesStartWithDeviceDataAndRefuseNulls) {
    RequestWithEmailPasswordData noPassword("a@b", "", device);
    EXPECT_TRUE(noPassword.Serialize().starts_with(R"({"device_data":{)"));
    EXPECT_EQ(Body(noPassword), R"({"email":"a@b"})");
    EXPECT_EQ(Body(ResetPasswordRequestData("t", "", device)), R"({"reset_password_token":"t","password":""})");
    // Extra fields are merged over the basic ones: "c@d" replaces "a@b" in place, so email stays
    // first, and Email() reports the new value as well.
    SignUpWithEmailPasswordData signUpBody("a@b", "pw", {{"receive_emails_with_progress", true}, {"email", "c@d"}},
                                           device);
    EXPECT_EQ(Body(signUpBody), R"({"email":"c@d","password":"pw","receive_emails_with_progress":true})");
    EXPECT_EQ(signUpBody.Email(), "c@d");
    // A nullopt is refused at construction, whereas an empty text gets through and is refused
    // later by the executors.
    EXPECT_THROW(RequestWithEmailData(std::nullopt, device), std::invalid_argument);
    EXPECT_THROW(RequestWithUserTokenData(std::nullopt, device), std::invalid_argument);
    EXPECT_THROW(ResetPasswordRequestData("t", std::nullopt, device), std::invalid_argument);
}

TEST_F(AccountsTest, ExecutorsRefuseBadBodiesWithoutSending) {
    // An address nothing listens on: a body that got through would fail with a transport error.
    auto endpoint = std::make_shared<services::web::Endpoint>("http://127.0.0.1:9/never");
    engine::Ref<services::web::IRequestExecutor> email = engine::New<RequestWithEmailExecutor>(endpoint);
    engine::Ref<services::web::IRequestExecutor> token = engine::New<RequestWithTokenExecutor>(endpoint);
    engine::Ref<services::web::IRequestExecutor> reset = engine::New<ResetPasswordExecutor>(endpoint);
    struct Case {
        engine::Ref<services::web::IRequestExecutor> executor;
        std::shared_ptr<const IRequestData> body;
        std::string key;
    };
    // Each executor needs its own kind of body: a non-empty token given to the email executor is
    // "invalid_request_data", while the right kind with an empty value gets a key that names the
    // value.
    const std::vector<Case> cases = {
        {email, std::make_shared<RequestWithUserTokenData>("t", device), "invalid_request_data"},
        {email, std::make_shared<RequestWithEmailData>("", device), "invalid_email"},
        {email, std::make_shared<RequestWithHashedEmailData>("", device), "invalid_email"},
        {token, std::make_shared<RequestWithEmailData>("a@b", device), "invalid_request_data"},
        {token, std::make_shared<RequestWithUserTokenData>("", device), "invalid_token"},
        {reset, std::make_shared<RequestWithEmailData>("a@b", device), "invalid_request_data"},
        {reset, std::make_shared<ResetPasswordRequestData>("", "pw", device), "invalid_token"},
        {reset, std::make_shared<ResetPasswordRequestData>("t", "", device), "invalid_password"},
    };
    for (const auto& item : cases) {
        auto response = Run(item.executor->RequestAsync(item.body));
        EXPECT_EQ(response->Error(), item.key);
        EXPECT_EQ(response->StatusCode(), 0);
    }
}

TEST_F(AccountsTest, LegacyValuesMoveIntoTheSecretStoreAndBecomeARecord) {
    // The old value must be in place before Wire, since the migration runs while the objects are
    // built.
    foundation::PlayerPrefs::Store().SetString(PrefsAuthenticationStorage::TokenSavingKey, "legacy-token");
    Wire();
    EXPECT_FALSE(foundation::PlayerPrefs::Store().HasKey(PrefsAuthenticationStorage::TokenSavingKey));
    EXPECT_EQ(storage->LoadUserData(),
              R"({"token":"legacy-token","email":null,"user_type":null,"user_metadata":null})");
    // operator[] inserts an empty text for a missing key, so this accepts a removed entry as well
    // as an emptied one. The copy below is taken afterwards and therefore includes the entry.
    EXPECT_EQ(secrets.values[std::string(PrefsAuthenticationStorage::TokenSavingKey)], "");
    EXPECT_TRUE(Logged("Migrated legacy token to UserData"));

    auto before = secrets.values;
    // A second start finds a record and no legacy value, so the migration must leave the store
    // exactly as it was.
    Wire();
    EXPECT_EQ(secrets.values, before);

    // Offline, a record made from a legacy token is no usable account.
    connection->reachable = false;
    Run(service->RestoreUserAsync());
    EXPECT_FALSE(service->CurrentUser());
    EXPECT_TRUE(Logged("User is migrated from legacy. Restoring user from cache skipped."));
}

TEST_F(AccountsTest, ALegacyTokenBesideARecordIsLeftAlone) {
    secrets.values[std::string(PrefsAuthenticationStorage::UserDataSavingKey)] = R"({"token":"t"})";
    secrets.values[std::string(PrefsAuthenticationStorage::TokenSavingKey)] = "old";
    Wire();
    EXPECT_EQ(secrets.values[std::string(PrefsAuthenticationStorage::TokenSavingKey)], "old");
    // The text comes back without null members, so the record was neither rebuilt from the old
    // token nor written anew.
    EXPECT_EQ(storage->LoadUserData(), R"({"token":"t"})");
}

TEST_F(AccountsTest, RecordsReadMissingMembersAsAbsentAndKeepCamelCaseAnswerIds) {
    auto record =
        nlohmann::ordered_json::parse(
            R"({"token":"t","user_metadata":{"kid_age":"5","quiz_answers":[{"view_name":"v","answerIds":["a"]}]},"x":1})")
            .get<UserData>();
    EXPECT_FALSE(record.Email);
    EXPECT_EQ(record.MetaData->KidAge, "5");
    nlohmann::ordered_json written = record;
    EXPECT_EQ(written["user_metadata"]["quiz_answers"][0].dump(), R"({"view_name":"v","answerIds":["a"]})");
    EXPECT_TRUE(written["email"].is_null());

    // The broken text contains something like a token, to check that the log reports the failure
    // without quoting what was stored.
    secrets.values[std::string(PrefsAuthenticationStorage::UserDataSavingKey)] = "{not json, token=abc123";
    Wire();
    EXPECT_FALSE(persistence->LoadUser());
    EXPECT_TRUE(Logged("stored user data does not read"));
    EXPECT_FALSE(Logged("abc123"));
    persistence->SaveUser(std::make_shared<User>(nullptr));
    EXPECT_EQ(storage->LoadUserData(), "");
}

TEST_F(AccountsTest, SignInOutcomes) {
    Wire();
    signIn->answers = {ScriptedExecutor::Answer(200, SignedIn("first-token"))};
    int changes = 0;
    // The handler looks at the service while the event is raised, so the user and the type must
    // both be updated before it. It captures a local by reference and must not run after the test
    // body ends.
    service->UserChanged.Add([&] {
        ++changes;
        EXPECT_EQ(service->Type(),
                  service->CurrentUser() ? AuthenticationType::SignIn : AuthenticationType::NotAuthenticated);
    });
    auto first = SignIn("p@example.org", "pw");
    ASSERT_TRUE(first.User);

    // A 200 is not enough for success: the text must be JSON and user_data must hold a non-empty
    // token. For failed responses the key follows the parser's rules, so the last case, with no
    // status given, passes its text through.
    const std::vector<std::pair<WebResponse, std::string>> failures = {
        {ScriptedExecutor::Answer(200, "not json"), "invalid_response_data"},
        {ScriptedExecutor::Answer(200, R"({"user_data":{"token":""}})"), "invalid_token"},
        {ScriptedExecutor::Answer(200, R"({"other":1})"), "invalid_token"},
        {ScriptedExecutor::Answer(401, R"({"error":"UNAUTHORIZED"})"), "UNAUTHORIZED"},
        {ScriptedExecutor::Answer(404, R"({"error":"USER_NOT_FOUND"})"), "USER_NOT_FOUND"},
        {TransporterResponse::Failure("invalid_email"), "invalid_email"},
    };
    for (const auto& [answer, key] : failures) {
        signIn->answers = {answer};
        EXPECT_EQ(SignIn("p@example.org", "pw").Error, key);
        EXPECT_EQ(service->CurrentUser(), first.User);
    }
    connection->checkResult = false;
    EXPECT_EQ(SignIn("p@example.org", "pw").Error, "no_internet_connection");
    connection->checkResult = true;
    auto unsupported =
        Run(service->SignUpAsync(AuthenticationMethod::Token, std::make_shared<RequestWithUserTokenData>("t", device)));
    EXPECT_EQ(unsupported.Error, "authentication_method_not_supported");
    EXPECT_TRUE(Logged("Available keys: EmailAndPassword"));

    signIn->answers = {ScriptedExecutor::Answer(200, SignedIn("second-token"))};
    EXPECT_EQ(SignIn("p@example.org", "pw").User->Token(), "second-token");
    // Two successful sign-ins make two changes; the six failed answers, the failed check and the
    // unsupported method add none.
    EXPECT_EQ(changes, 2);
    Run(service->SignOutAsync());
    Run(service->SignOutAsync());
    // Signing out raises one change, and repeating it without a user raises none, hence 3 and not
    // 4.
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(storage->LoadUserData(), "");
    EXPECT_FALSE(Logged("first-token"));
    EXPECT_FALSE(Logged("second-token"));
}

TEST_F(AccountsTest, RestoreOnlineWithAFailingCheckEndsWithoutUserButKeepsTheRecord) {
    Wire();
    signIn->answers = {ScriptedExecutor::Answer(200, SignedIn("tok"))};
    SignIn("p@example.org", "pw");
    auto stored = storage->LoadUserData();
    // Acts as a restart: the new service has no current user, but the record is still in the
    // secret store.
    Wire();
    // The connection still counts as reachable, so the restore takes the online path and fails at
    // the new check. The record must survive that, or a brief outage would sign the user out for
    // good.
    connection->checkResult = false;
    Run(service->RestoreUserAsync());
    EXPECT_FALSE(service->CurrentUser());
    EXPECT_TRUE(Logged("Failed to restore user via token: no_internet_connection"));
    EXPECT_EQ(storage->LoadUserData(), stored);

    connection->reachable = false;  // offline: the stored record is the user
    int changes = 0;
    service->UserChanged.Add([&] {
        ++changes;
        EXPECT_EQ(service->Type(), AuthenticationType::SignIn);
    });
    Run(service->RestoreUserAsync());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(service->CurrentUser()->Token(), "tok");
}

TEST_F(AccountsTest, DeletionAndPasswordServicesReportLocalFailuresWithStatusZero) {
    Wire();
    auto nowhere = std::make_shared<services::web::Endpoint>("http://127.0.0.1:9/never");
    auto deletion = engine::New<AccountDeletionService>();
    deletion->Initialize(service, connection, parser, nowhere, device);
    EXPECT_EQ(Run(deletion->RequestAccountDeletionAsync()).Error, "USER_NOT_AUTHENTICATED");
    // The missing user is noticed before any awaited connection check, which is why the counter is
    // still 0 here.
    EXPECT_EQ(connection->checks, 0);
    signIn->answers = {ScriptedExecutor::Answer(200, SignedIn("tok"))};
    SignIn("p@example.org", "pw");
    connection->checkResult = false;
    EXPECT_EQ(Run(deletion->RequestAccountDeletionAsync()).Error, "NO_CONNECTION");
    connection->checkResult = true;

    auto reset = engine::New<ResetPasswordService>();
    reset->Initialize({{RestorePasswordMethod::Email, engine::New<RequestWithEmailExecutor>(nowhere)}},
                      engine::New<ResetPasswordExecutor>(nowhere), connection, parser);
    auto none = Run(reset->RestorePasswordAsync(RestorePasswordMethod::None,
                                                std::make_shared<RequestWithEmailData>("a@b", device)));
    EXPECT_EQ(none->Error(), "restore_password_method_not_supported");
    auto empty = Run(
        reset->RestorePasswordAsync(RestorePasswordMethod::Email, std::make_shared<RequestWithEmailData>("", device)));
    EXPECT_EQ(empty->Error(), "invalid_email");
    EXPECT_EQ(empty->StatusCode(), 0);

    auto validator = engine::New<ResetPasswordTokenValidator>();
    validator->Initialize(engine::New<services::web::BaseRequestExecutor>(nowhere), parser, connection, device);
    auto noToken = Run(validator->ValidateResetPasswordTokenAsync(""));
    EXPECT_EQ(noToken->Error(), "invalid_token");
    EXPECT_EQ(noToken->StatusCode(), 0);
    // With a non-empty token the connection decides the outcome, so this shows the validator's own
    // check.
    connection->checkResult = false;
    EXPECT_EQ(Run(validator->ValidateResetPasswordTokenAsync("t"))->Error(), "no_internet_connection");
}

}  // namespace
}  // namespace integrations::testing
