#include "engine/storage/preference_store.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/storage/player_prefs.hpp"
#include "integrations/accounts/account_deletion_service.hpp"
#include "integrations/accounts/authentication_service.hpp"
#include "integrations/accounts/password_services.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>

namespace integrations {
namespace {

// Answers posts from a queue and records them.
class ScriptedTransport final : public IBackendTransport {
public:
    engine::Task<BackendResponse> PostAsync(std::string url, std::string jsonBody) override {
        posts.emplace_back(std::move(url), nlohmann::ordered_json::parse(jsonBody));
        auto answer = answers.empty() ? BackendResponse{200, "{}", {}, {}} : answers.front();
        if (!answers.empty()) answers.pop_front();
        return engine::Task<BackendResponse>::FromResult(answer);
    }
    engine::Task<BackendResponse> GetAsync(std::string url) override { return PostAsync(std::move(url), "{}"); }

    std::deque<BackendResponse> answers;
    std::vector<std::pair<std::string, nlohmann::ordered_json>> posts;
};

// Reachable flag and check outcome can differ, as after a connection lost since the last check.
class FakeConnection final : public IConnectionChecker {
public:
    engine::Task<bool> CheckConnectionAsync() override {
        ++checks;
        return engine::Task<bool>::FromResult(checkResult);
    }
    bool IsConnectionReachable() const override { return reachable; }
    bool checkResult = true;
    bool reachable = true;
    int checks = 0;
};

class FakeDevice final : public IDeviceDataSource {
public:
    nlohmann::ordered_json DeviceDataJson() const override { return {{"udid", "d"}}; }
};

class MemorySecrets final : public ISecretStore {
public:
    std::optional<std::string> Get(const std::string& name) const override {
        auto found = values.find(name);
        return found == values.end() ? std::nullopt : std::optional(found->second);
    }
    void Set(const std::string& name, const std::string& value) override { values[name] = value; }
    void Remove(const std::string& name) override { values.erase(name); }
    std::map<std::string, std::string> values;
};

std::string SignedIn(std::string token, std::string email = "p@example.org") {
    return nlohmann::ordered_json{{"user_data", {{"token", token}, {"email", email}, {"user_type", "parent"}}},
                                  {"more", 1}}
        .dump();
}

class AccountsTest : public ::testing::Test {
protected:
    void SetUp() override {
        preferences = std::make_unique<engine::PreferenceStore>(
            std::filesystem::temp_directory_path() /
            fmt::format("accounts-{}-{}", ::getpid(), ::testing::UnitTest::GetInstance()->current_test_info()->name()));
        foundation::PlayerPrefs::Use(preferences.get());
        foundation::DevLog::Reset();
        foundation::DevLog::AddUnhandledLogReceived(
            [this](const foundation::LoggedMessage& message, const std::string&, foundation::LogType) {
                feed.push_back(message.exception ? foundation::DevLog::ExceptionText(message.exception) : message.text);
            });
        transport = engine::New<ScriptedTransport>();
        connection = engine::New<FakeConnection>();
    }
    void TearDown() override {
        foundation::PlayerPrefs::Use(nullptr);
        foundation::DevLog::Reset();
        auto path = preferences->DatabasePath();
        preferences.reset();
        std::filesystem::remove_all(path);
    }
    void Wire() {
        storage = std::make_unique<PrefsAuthenticationStorage>(secrets);
        persistence = std::make_unique<AuthenticationPersistenceService>(*storage);
        service = engine::New<AuthenticationService>(connection, *persistence, device);
        service->Initialize({{AuthenticationMethod::EmailAndPassword, Executor<RequestWithEmailExecutor>("/up")}},
                            {{AuthenticationMethod::EmailAndPassword, Executor<RequestWithEmailExecutor>("/in")},
                             {AuthenticationMethod::Token, Executor<RequestWithTokenExecutor>("/token")}},
                            parser);
    }
    template <class E>
    engine::Ref<IRequestExecutor> Executor(std::string path) {
        return engine::New<E>(transport, "http://127.0.0.1:1", BackendEndpoint{std::move(path)});
    }
    AuthenticationResponse SignIn(std::string email, std::string password) {
        auto task = service->SignInAsync(AuthenticationMethod::EmailAndPassword,
                                         std::make_shared<RequestWithEmailPasswordData>(email, password, device));
        EXPECT_TRUE(task.IsDone());
        return task.Result();
    }
    bool FeedHas(std::string_view text) const {
        return std::any_of(feed.begin(), feed.end(),
                           [&](const auto& line) { return line.find(text) != std::string::npos; });
    }

    std::unique_ptr<engine::PreferenceStore> preferences;
    std::vector<std::string> feed;
    MemorySecrets secrets;
    FakeDevice device;
    engine::Ref<ScriptedTransport> transport;
    engine::Ref<FakeConnection> connection;
    std::shared_ptr<const CustomResponseErrorParser> parser = std::make_shared<CustomResponseErrorParser>();
    std::unique_ptr<PrefsAuthenticationStorage> storage;
    std::unique_ptr<AuthenticationPersistenceService> persistence;
    engine::Ref<AuthenticationService> service;
};

TEST_F(AccountsTest, ErrorKeysComeFromTheErrorBodyOrTheWholeText) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"error":"USER_EXISTS"})", "USER_EXISTS"},
        {R"({"message":"x"})", R"({"message":"x"})"},
        {R"({"error":""})", R"({"error":""})"},
        {"null", "null"},
        {"Couldn't connect to server", "Couldn't connect to server"},
        {"", "unknown_error"},
    };
    for (const auto& [text, key] : cases)
        EXPECT_EQ(parser->ParseCustomResponseError(BackendResponse::Failed(text, 500)), key) << text;
}

TEST_F(AccountsTest, BodiesStartWithDeviceDataAndRefuseNulls) {
    EXPECT_EQ(RequestWithEmailPasswordData("a@b", "", device).ToJson(),
              R"({"device_data":{"udid":"d"},"email":"a@b"})");
    EXPECT_EQ(ResetPasswordRequestData("t", "", device).ToJson(),
              R"({"device_data":{"udid":"d"},"reset_password_token":"t","password":""})");
    SignUpWithEmailPasswordData signUp("a@b", "pw", {{"receive_emails_with_progress", true}, {"email", "c@d"}}, device);
    EXPECT_EQ(signUp.ToJson(),
              R"({"device_data":{"udid":"d"},"email":"c@d","password":"pw","receive_emails_with_progress":true})");
    EXPECT_EQ(*signUp.Email(), "c@d");
    EXPECT_THROW(RequestWithEmailData(std::nullopt, device), std::invalid_argument);
    EXPECT_THROW(RequestWithUserTokenData(std::nullopt, device), std::invalid_argument);
    EXPECT_THROW(ResetPasswordRequestData("t", std::nullopt, device), std::invalid_argument);
}

TEST_F(AccountsTest, ExecutorsRefuseBadBodiesWithoutSending) {
    struct Case {
        engine::Ref<IRequestExecutor> executor;
        std::shared_ptr<const BaseRequestData> body;
        std::string key;
    };
    const std::vector<Case> cases = {
        {Executor<RequestWithEmailExecutor>("/e"), std::make_shared<RequestWithUserTokenData>("t", device),
         "invalid_request_data"},
        {Executor<RequestWithEmailExecutor>("/e"), std::make_shared<RequestWithEmailData>("", device), "invalid_email"},
        {Executor<RequestWithTokenExecutor>("/t"), std::make_shared<RequestWithEmailData>("a@b", device),
         "invalid_request_data"},
        {Executor<RequestWithTokenExecutor>("/t"), std::make_shared<RequestWithUserTokenData>("", device),
         "invalid_token"},
        {Executor<ResetPasswordExecutor>("/r"), std::make_shared<RequestWithEmailData>("a@b", device),
         "invalid_request_data"},
        {Executor<ResetPasswordExecutor>("/r"), std::make_shared<ResetPasswordRequestData>("", "pw", device),
         "invalid_token"},
        {Executor<ResetPasswordExecutor>("/r"), std::make_shared<ResetPasswordRequestData>("t", "", device),
         "invalid_password"},
    };
    for (const auto& item : cases) {
        auto response = item.executor->RequestAsync(item.body).Result();
        EXPECT_EQ(response.Error, item.key);
        EXPECT_EQ(response.StatusCode, 0);
    }
    EXPECT_TRUE(transport->posts.empty());
    auto hashed = Executor<RequestWithEmailExecutor>("/in")->RequestAsync(
        std::make_shared<RequestWithHashedEmailData>("abc", device));
    EXPECT_TRUE(hashed.Result().IsSuccess());
    EXPECT_EQ(transport->posts.at(0).first, "http://127.0.0.1:1/in");
    EXPECT_EQ(transport->posts.at(0).second["hashed_email"], "abc");
}

TEST_F(AccountsTest, LegacyValuesMoveIntoTheSecretStoreAndBecomeARecord) {
    foundation::PlayerPrefs::Store().SetString(PrefsAuthenticationStorage::TokenSavingKey, "legacy-token");
    Wire();
    EXPECT_FALSE(foundation::PlayerPrefs::Store().HasKey(PrefsAuthenticationStorage::TokenSavingKey));
    EXPECT_EQ(storage->LoadUserData(),
              R"({"token":"legacy-token","email":null,"user_type":null,"user_metadata":null})");
    EXPECT_EQ(secrets.values[std::string(PrefsAuthenticationStorage::TokenSavingKey)], "");
    EXPECT_TRUE(FeedHas("Migrated legacy token to UserData"));

    auto before = secrets.values;
    Wire();
    EXPECT_EQ(secrets.values, before);

    // Offline, a record made from a legacy token is no usable account.
    connection->reachable = false;
    EXPECT_TRUE(service->RestoreUserAsync().IsDone());
    EXPECT_FALSE(service->CurrentUser());
    EXPECT_TRUE(FeedHas("User is migrated from legacy. Restoring user from cache skipped."));
}

TEST_F(AccountsTest, ALegacyTokenBesideARecordIsLeftAlone) {
    secrets.values[std::string(PrefsAuthenticationStorage::UserDataSavingKey)] = R"({"token":"t"})";
    secrets.values[std::string(PrefsAuthenticationStorage::TokenSavingKey)] = "old";
    Wire();
    EXPECT_EQ(secrets.values[std::string(PrefsAuthenticationStorage::TokenSavingKey)], "old");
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

    Wire();
    secrets.values[std::string(PrefsAuthenticationStorage::UserDataSavingKey)] = "{not json, token=abc123";
    Wire();
    EXPECT_FALSE(persistence->LoadUser());
    EXPECT_TRUE(FeedHas("stored user data does not read"));
    EXPECT_FALSE(FeedHas("abc123"));
    persistence->SaveUser(std::make_shared<User>(nullptr));
    EXPECT_EQ(storage->LoadUserData(), "");
}

TEST_F(AccountsTest, SignInOutcomes) {
    Wire();
    transport->answers = {{200, SignedIn("first"), {}, {}}};
    int changes = 0;
    service->UserChanged.Add([&] {
        ++changes;
        EXPECT_EQ(service->Type(),
                  service->CurrentUser() ? AuthenticationType::SignIn : AuthenticationType::NotAuthenticated);
    });
    auto first = SignIn("p@example.org", "pw");
    ASSERT_TRUE(first.User);

    struct Case {
        BackendResponse answer;
        std::string key;
    };
    const std::vector<Case> failures = {
        {{200, "not json", {}, {}}, "invalid_response_data"},
        {{200, R"({"user_data":{"token":""}})", {}, {}}, "invalid_token"},
        {{200, R"({"other":1})", {}, {}}, "invalid_token"},
        {{401, {}, R"({"error":"UNAUTHORIZED"})", {}}, "UNAUTHORIZED"},
        {{404, {}, R"({"error":"USER_NOT_FOUND"})", {}}, "USER_NOT_FOUND"},
    };
    for (const auto& failure : failures) {
        transport->answers = {failure.answer};
        EXPECT_EQ(SignIn("p@example.org", "pw").Error, failure.key);
        EXPECT_EQ(service->CurrentUser(), first.User);
    }
    connection->checkResult = false;
    EXPECT_EQ(SignIn("p@example.org", "pw").Error, "no_internet_connection");
    connection->checkResult = true;
    auto unsupported =
        service->SignUpAsync(AuthenticationMethod::Token, std::make_shared<RequestWithUserTokenData>("t", device));
    EXPECT_EQ(unsupported.Result().Error, "authentication_method_not_supported");
    EXPECT_TRUE(FeedHas("Available keys: EmailAndPassword"));

    transport->answers = {{200, SignedIn("second"), {}, {}}};
    auto second = SignIn("p@example.org", "pw");
    EXPECT_EQ(second.User->Token(), "second");
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(service->SignOutAsync().IsDone());
    EXPECT_TRUE(service->SignOutAsync().IsDone());
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(storage->LoadUserData(), "");
    EXPECT_FALSE(FeedHas("first"));
    EXPECT_FALSE(FeedHas("second"));
}

TEST_F(AccountsTest, RestoreOnlineWithAFailingCheckEndsWithoutUserButKeepsTheRecord) {
    Wire();
    transport->answers = {{200, SignedIn("tok"), {}, {}}};
    SignIn("p@example.org", "pw");
    auto stored = storage->LoadUserData();
    Wire();
    connection->checkResult = false;
    EXPECT_TRUE(service->RestoreUserAsync().IsDone());
    EXPECT_FALSE(service->CurrentUser());
    EXPECT_TRUE(FeedHas("Failed to restore user via token: no_internet_connection"));
    EXPECT_EQ(storage->LoadUserData(), stored);

    connection->reachable = false;  // offline: the stored record is the user
    int changes = 0;
    service->UserChanged.Add([&] {
        ++changes;
        EXPECT_EQ(service->Type(), AuthenticationType::SignIn);
    });
    EXPECT_TRUE(service->RestoreUserAsync().IsDone());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(service->CurrentUser()->Token(), "tok");
}

TEST_F(AccountsTest, DeletionAndPasswordServicesReportKeys) {
    Wire();
    auto deletion = engine::New<AccountDeletionService>();
    deletion->Initialize(service, connection, parser, transport, "http://127.0.0.1:1", BackendEndpoint{"/delete"},
                         device);
    EXPECT_EQ(deletion->RequestAccountDeletionAsync().Result().Error, "USER_NOT_AUTHENTICATED");
    EXPECT_EQ(connection->checks, 0);

    transport->answers = {{200, SignedIn("tok"), {}, {}}, {500, {}, R"({"error":"BROKEN"})", {}}, {200, "{}", {}, {}}};
    SignIn("p@example.org", "pw");
    EXPECT_EQ(deletion->RequestAccountDeletionAsync().Result().Error, "BROKEN");
    EXPECT_TRUE(deletion->RequestAccountDeletionAsync().Result().IsSuccess());
    EXPECT_EQ(transport->posts.back().second["token"], "tok");
    EXPECT_TRUE(service->CurrentUser());
    connection->checkResult = false;
    EXPECT_EQ(deletion->RequestAccountDeletionAsync().Result().Error, "NO_CONNECTION");
    connection->checkResult = true;

    auto reset = engine::New<ResetPasswordService>();
    reset->Initialize({{RestorePasswordMethod::Email, Executor<RequestWithEmailExecutor>("/send")}},
                      Executor<ResetPasswordExecutor>("/reset"), connection, parser);
    auto none =
        reset->RestorePasswordAsync(RestorePasswordMethod::None, std::make_shared<RequestWithEmailData>("a@b", device));
    EXPECT_EQ(none.Result().Error, "restore_password_method_not_supported");
    auto empty =
        reset->RestorePasswordAsync(RestorePasswordMethod::Email, std::make_shared<RequestWithEmailData>("", device));
    EXPECT_EQ(empty.Result().Error, "invalid_email");
    EXPECT_EQ(empty.Result().StatusCode, 0);

    auto validator = engine::New<ResetPasswordTokenValidator>();
    validator->Initialize(Executor<BaseRequestExecutor>("/validate"), parser, connection, device);
    auto posts = transport->posts.size();
    EXPECT_EQ(validator->ValidateResetPasswordTokenAsync("").Result().Error, "invalid_token");
    EXPECT_EQ(transport->posts.size(), posts);
    transport->answers = {{400, {}, R"({"error":"RESET_PASSWORD_TOKEN_EXPIRED"})", {}}};
    auto expired = validator->ValidateResetPasswordTokenAsync("t").Result();
    EXPECT_EQ(expired.Error, "RESET_PASSWORD_TOKEN_EXPIRED");
    EXPECT_EQ(expired.StatusCode, 400);
}

}  // namespace
}  // namespace integrations
