// The backend over its sockets: bounded bodies and records, no secret kept, slow clients that do
// not hold others up, and accounts that survive a restart.

#include "tools/backend/backend_server.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <fstream>

namespace backend {
namespace {

using namespace std::chrono_literals;

// Stands for the one parent of these tests: the account tests sign up and sign in with this
// address and the password below.
constexpr auto Email = "parent@example.org";
// The tests search the recorded requests for this text or for its "horse", so it has to stay a
// phrase that no path or field name contains.
constexpr auto Password = "correct horse battery";

// A connection to the server that sends the start of a request and nothing more, holding a worker.
int SlowClient(int port) {
    int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The port goes into the address in network byte order, hence htons.
    address.sin_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET, std::string(BackendServer::Host).c_str(), &address.sin_addr);
    // The blank line that would end the headers is missing, so the server has to go on waiting for
    // the rest of the request.
    const char start[] = "GET /ping HTTP/1.1\r\nHost: x\r\n";
    // The size is sent less one, to leave out the literal's closing NUL. Any step that fails gives
    // -1, which the tests count to be sure that every slow client really got through.
    if (socket < 0 || ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::send(socket, start, sizeof start - 1, 0) <= 0) {
        if (socket >= 0) ::close(socket);
        return -1;
    }
    return socket;
}

// Gives each test a running server of its own, on a port read back through Port(), and the name of
// a folder that is absent until the test or the server makes it.
class BackendServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name together keep tests that run at the same time in
        // separate processes out of each other's folders.
        folder =
            std::filesystem::temp_directory_path() / ("pello-backend-server-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process id may have left.
        std::filesystem::remove_all(folder);
        // Without a folder the book lives in memory, and 1000 rounds keep the password hashing
        // short. It is put in place before the server starts to answer.
        server.Accounts().UseBook(std::make_shared<AccountBook>(std::nullopt, 1000));
        server.Start();
    }
    void TearDown() override {
        // The server stops before its folder goes. AccountsSurviveARestart has stopped it already,
        // so Stop must bear a second call.
        server.Stop();
        std::filesystem::remove_all(folder);
    }
    // Makes a new client, and so a new connection, for each call. The timeouts turn a server that
    // does not answer into a failed result instead of a test that hangs.
    httplib::Client Client() const {
        httplib::Client client(std::string(BackendServer::Host), server.Port());
        client.set_connection_timeout(3s);
        client.set_read_timeout(3s);
        return client;
    }
    // Returns the HTTP status, or -1 when no answer came, so that a lost connection fails a
    // comparison with the expected status instead of dereferencing an empty result.
    int Post(std::string_view path, const std::string& body) {
        auto answer = Client().Post(std::string(path), body, "application/json");
        return answer ? answer->status : -1;
    }

    std::filesystem::path folder;
    BackendServer server;
};

TEST_F(BackendServerTest, BodiesAndWhatIsKeptAreBoundedAndNoSecretIsRecorded) {
    // The message alone is as long as the limit and the JSON around it adds 14 bytes, so the body
    // is just past what is accepted.
    EXPECT_EQ(
        Post(AccountRoutes::FeedbackPath, R"({"message":")" + std::string(BackendServer::MaxBodyBytes, 'x') + R"("})"),
        413);
    EXPECT_TRUE(server.Accounts().Feedback().empty());

    EXPECT_EQ(Post(AccountRoutes::SignUpPath, nlohmann::json{{"email", Email}, {"password", Password}}.dump()), 200);
    EXPECT_EQ(Post(AccountRoutes::SignInPath, nlohmann::json{{"email", Email}, {"password", Password}}.dump()), 200);
    // The sign-up and the sign-in above both carried the password, so the record must have dropped
    // or masked it.
    for (const auto& request : server.Requests()) {
        EXPECT_EQ(request.body.find(Password), std::string::npos) << request.path;
        EXPECT_EQ(request.body.find("token"), std::string::npos) << request.path;
    }

    const std::string message(20 * 1024, 'm');  // all of them are past KeptBytes
    // Posts one entry more than KeptEntries. The number in front tells the messages apart, so the
    // last one can be recognised below.
    for (size_t i = 0; i <= AccountRoutes::KeptEntries; ++i)
        ASSERT_EQ(Post(AccountRoutes::FeedbackPath, nlohmann::json{{"message", std::to_string(i) + message}}.dump()),
                  200);
    auto feedback = server.Accounts().Feedback();
    size_t bytes = 0;
    // The bound is measured on the entries as JSON text, not on the messages alone.
    for (const auto& entry : feedback) bytes += entry.dump().size();
    EXPECT_LE(bytes, AccountRoutes::KeptBytes);
    ASSERT_FALSE(feedback.empty());
    // Shows which end gives way: the newest entry is still there, so room was made by dropping
    // older ones.
    EXPECT_EQ(feedback.back()["message"], std::to_string(AccountRoutes::KeptEntries) + message);
    for (const auto& request : server.Requests()) EXPECT_LE(request.body.size(), BackendServer::KeptBodyBytes);

    auto client = Client();
    // The posts above are in the record already, so this many more requests would take it past its
    // limit if old ones were not dropped.
    for (size_t i = 0; i < BackendServer::KeptRequests; ++i) ASSERT_TRUE(client.Get("/ping"));
    EXPECT_EQ(server.Requests().size(), BackendServer::KeptRequests);
}

TEST_F(BackendServerTest, TheDevelopmentPasswordIsAcceptedOnlyWhenSetAndNeverRecorded) {
    // Takes JSON rather than a string so that a case can send a password of the wrong type, such
    // as 42.
    auto body = [](const nlohmann::json& password) {
        return nlohmann::json{{"device_data", {{"uid", "u-1"}}}, {"secretString", password}}.dump();
    };
    auto path = BackendServer::DevelopmentPasswordPath;
    EXPECT_EQ(Post(path, body(Password)), 403);  // no password set: none passes
    // An empty password must not match the state in which none has been set.
    EXPECT_EQ(Post(path, body("")), 403);
    server.SetDevelopmentPassword(Password);
    struct Case {
        std::string body;
        int status;
    };
    // A well-formed body with a wrong password gets 403, while a password that is no string, a
    // missing one or a body that is not JSON gets 400. "correct horse" is the start of the right
    // password and the "!" makes it one character too long, so a comparison of prefixes would fail
    // here.
    for (const auto& [sent, status] :
         {Case{body(Password), 200}, Case{body("correct horse"), 403}, Case{body(std::string(Password) + "!"), 403},
          Case{body(""), 403}, Case{body(42), 400}, Case{R"({"device_data":{}})", 400}, Case{"rubbish", 400}})
        EXPECT_EQ(Post(path, sent), status) << sent;
    // "horse" is in the right password and in the near misses, so this catches a rejected attempt
    // that was recorded as well as an accepted one.
    for (const auto& request : server.Requests()) EXPECT_EQ(request.body.find("horse"), std::string::npos);
}

TEST_F(BackendServerTest, DeeplyNestedBodiesAreRefused) {
    // The brackets match, so the text is valid JSON of 200,000 characters and its depth of 100,000
    // is what sets it apart. A parser or a destructor that recursed once per level could run out
    // of stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_EQ(Post(AccountRoutes::FeedbackPath, R"({"message":)" + deep + "}"), 400);
    EXPECT_EQ(Post(AccountRoutes::SignInPath, R"({"email":)" + deep + "}"), 400);
    EXPECT_TRUE(server.Accounts().Feedback().empty());
    // Three levels are fine, which shows that the limit is on depth and not on a message being an
    // array.
    EXPECT_EQ(Post(AccountRoutes::FeedbackPath, R"({"message":[[["fine"]]]})"), 200);
}

TEST_F(BackendServerTest, SlowClientsDoNotHoldOthersUp) {
    std::vector<int> slow;
    for (int i = 0; i < 32; ++i) slow.push_back(SlowClient(server.Port()));
    std::this_thread::sleep_for(100ms);  // every slow connection has been taken by a worker
    auto answer = Client().Get("/ping");
    // The sockets are closed before anything is checked, because a failed ASSERT leaves the test
    // at once and would leave them open.
    for (int socket : slow) ::close(socket);
    EXPECT_EQ(std::count(slow.begin(), slow.end(), -1), 0);
    ASSERT_TRUE(answer) << "the server did not answer beside slow clients";
    EXPECT_EQ(answer->body, "pong");
}

TEST_F(BackendServerTest, ConnectionsPastTheQueueWaitInTheBacklogAndAreServedLater) {
    // Every worker busy, the queue full and one more taken: the accepting thread waits.
    std::vector<int> slow;
    // Workers connections occupy the workers, QueuedConnections fill the queue, and the last one
    // is in the hands of the accepting thread, which finds no room for it.
    for (size_t i = 0; i < BackendServer::Workers + BackendServer::QueuedConnections + 1; ++i)
        slow.push_back(SlowClient(server.Port()));
    ASSERT_EQ(std::count(slow.begin(), slow.end(), -1), 0);
    // Gives the server time to reach that state before more connections arrive.
    std::this_thread::sleep_for(200ms);
    // Further connections are still made by the kernel, not dropped.
    std::vector<pollfd> waiting;
    for (int i = 0; i < 100; ++i) {
        // Non-blocking, so that connect returns at once and all 100 attempts are under way
        // together. A socket becomes writable, which poll reports as POLLOUT, when its connection
        // is made.
        int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(server.Port()));
        ::inet_pton(AF_INET, std::string(BackendServer::Host).c_str(), &address.sin_addr);
        ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        waiting.push_back({socket, POLLOUT, 0});
    }
    // The attempts share two seconds in all. Each poll waits 100 ms at most and fills in revents
    // anew, so the count is taken from the start every round.
    auto deadline = std::chrono::steady_clock::now() + 2s;
    size_t connected = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        ::poll(waiting.data(), waiting.size(), 100);
        connected = static_cast<size_t>(
            std::count_if(waiting.begin(), waiting.end(), [](const pollfd& entry) { return entry.revents & POLLOUT; }));
        if (connected == waiting.size()) break;
    }
    // Closing the slow clients frees the workers, so the ping below can be answered once the queue
    // has drained.
    for (int socket : slow) ::close(socket);
    for (const auto& entry : waiting) ::close(entry.fd);
    EXPECT_EQ(connected, waiting.size());
    auto answer = Client().Get("/ping");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, "pong");
}

// Connections that start a request and say no more are dropped once idle, so that hundreds of them
// do not keep the others waiting.
TEST_F(BackendServerTest, IdleConnectionsAreDroppedSoThatOthersAreAnswered) {
    std::vector<int> slow;
    for (int i = 0; i < 400; ++i) slow.push_back(SlowClient(server.Port()));
    auto client = Client();
    // The ping has to wait until idle connections ahead of it have been dropped, which may take
    // longer than the fixture's three seconds.
    client.set_read_timeout(15s);
    auto answer = client.Get("/ping");
    for (int socket : slow)
        if (socket >= 0) ::close(socket);
    EXPECT_EQ(std::count(slow.begin(), slow.end(), -1), 0);
    ASSERT_TRUE(answer) << "the server did not answer beside idle connections";
    EXPECT_EQ(answer->body, "pong");
}

TEST_F(BackendServerTest, AccountsSurviveARestart) {
    // The fixture's server, with its book in memory, plays no part here: the test runs two servers
    // of its own, one after the other, on the same folder.
    server.Stop();
    {
        // The inner scope destroys this server before the second one opens the folder, so whatever
        // the second one knows has come from the disk.
        BackendServer first;
        // The folder is set before Start, so that the first request already finds the lasting
        // book.
        first.KeepAccountsIn(folder);
        first.Start();
        httplib::Client client(std::string(BackendServer::Host), first.Port());
        auto signUp = client.Post(std::string(AccountRoutes::SignUpPath),
                                  nlohmann::json{{"email", Email}, {"password", Password}}.dump(), "application/json");
        ASSERT_TRUE(signUp);
        ASSERT_EQ(signUp->status, 200);
        ASSERT_EQ(
            client.Post(std::string(AccountRoutes::FeedbackPath), R"({"message":"hello"})", "application/json")->status,
            200);
        ASSERT_EQ(client
                      .Post(std::string(AccountRoutes::PushTokenPath),
                            R"({"device_data":{},"device_notify_token":"t"})", "application/json")
                      ->status,
                  200);
    }
    // What parents wrote and their devices' tokens are the backend's user's alone.
    for (auto file : {"feedback.jsonl", "push_tokens.jsonl"})
        EXPECT_EQ(std::filesystem::status(folder / file).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
            << file;
    BackendServer second;
    second.KeepAccountsIn(folder);
    second.Start();
    httplib::Client client(std::string(BackendServer::Host), second.Port());
    // The second server has seen no sign-up, so a 200 means that the account and its password hash
    // were read back from the folder.
    auto signIn = client.Post(std::string(AccountRoutes::SignInPath),
                              nlohmann::json{{"email", Email}, {"password", Password}}.dump(), "application/json");
    ASSERT_TRUE(signIn);
    EXPECT_EQ(signIn->status, 200);
    EXPECT_TRUE(std::filesystem::exists(folder / "feedback.jsonl"));
}

}  // namespace
}  // namespace backend

namespace backend {
namespace {

// The parents' content survey's form: opened with the app's form data, it asks the app to close it
// once sent; without the data there is no form.
TEST_F(BackendServerTest, TheContentSurveysFormNeedsItsDataAndClosesThroughTheApp) {
    // The data parameter is percent-encoded JSON: %7B, %22 and %7D are a brace, a quote and the
    // closing brace, giving {"form_ids":["parents_content"]}.
    auto form = Client().Get("/parents-content-survey?data=%7B%22form_ids%22:[%22parents_content%22]%7D");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->status, 200);
    EXPECT_NE(form->body.find("postMessage('pello://parents-content-survey?on_close_click')"), std::string::npos);
    auto bare = Client().Get("/parents-content-survey");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->status, 400);
}

}  // namespace
}  // namespace backend

namespace backend {
namespace {

TEST_F(BackendServerTest, WorksheetsAreServedByLanguagePackAndIdAndListedInTheirCatalogue) {
    std::filesystem::create_directories(folder / "printables" / "English" / "numbers");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before LoadFolder reads it.
    std::ofstream(folder / "printables" / "English" / "numbers" / "numbers_01.png", std::ios::binary) << "PNG one";
    server.LoadFolder(folder);
    // The second sheet is given from memory, without a file, and has to appear in the same
    // catalogue.
    server.SetPrintable("Spanish/numbers/numbers_01.png", "PNG uno");

    auto sheet = Client().Get("/printables/English/numbers/numbers_01.png");
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->status, 200);
    EXPECT_EQ(sheet->body, "PNG one");
    EXPECT_EQ(sheet->get_header_value("Content-Type"), "image/png");
    auto missing = Client().Get("/printables/English/numbers/numbers_02.png");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);

    auto catalogue = Client().Get("/printables/catalog.json");
    ASSERT_TRUE(catalogue);
    auto listed = nlohmann::json::parse(catalogue->body)["sheets"];
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0]["path"], "English/numbers/numbers_01.png");
    // "PNG one" is seven bytes long; size and hash describe the bytes served, not the file's name.
    EXPECT_EQ(listed[0]["size"], 7);
    EXPECT_EQ(listed[0]["sha256"], BackendServer::Sha256Hex("PNG one"));
    EXPECT_EQ(listed[1]["path"], "Spanish/numbers/numbers_01.png");

    // A path needs exactly three proper parts: these have a parent folder as a part, only two
    // parts, an empty part and four parts.
    for (const char* path : {"../numbers/numbers_01.png", "English/numbers", "English//a.png", "a/b/c/d.png"})
        EXPECT_THROW(server.SetPrintable(path, "x"), std::invalid_argument) << path;
}

}  // namespace
}  // namespace backend

namespace backend {
namespace {

// The printables tests' forms: each opened with the app's form data that names it, and closed
// through the app once sent; a form the data does not name, or a name that is no form, is refused.
TEST_F(BackendServerTest, TheTestsFormsOpenWithTheirOwnDataAndCloseThroughTheApp) {
    struct Case {
        std::string target;
        // The two refusals differ: data that is absent, unreadable or names another form gives
        // 400, while a form that does not exist gives 404 even when the data names it.
        int status;
    } cases[] = {{"/forms/reading?data=%7B%22form_ids%22:[%22reading_readiness%22],%22hidden%22:%7B%7D%7D", 200},
                 {"/forms/counting?data=%7B%22form_ids%22:[%22counting_check%22]%7D", 200},
                 {"/forms/speech?data=%7B%22form_ids%22:[%22speech_check%22]%7D", 200},
                 {"/forms/speech?data=%7B%22form_ids%22:[%22counting_check%22]%7D", 400},
                 {"/forms/speech?data=not%20json", 400},
                 {"/forms/speech", 400},
                 {"/forms/drawing?data=%7B%22form_ids%22:[%22drawing%22]%7D", 404}};
    for (const auto& c : cases) {
        auto answer = Client().Get(c.target);
        ASSERT_TRUE(answer) << c.target;
        EXPECT_EQ(answer->status, c.status) << c.target;
    }
    auto form = Client().Get(cases[0].target);
    EXPECT_NE(form->body.find("postMessage('pello://forms/reading?on_close_click')"), std::string::npos);
    EXPECT_NE(form->body.find("Is my child ready to read?"), std::string::npos);
}

}  // namespace
}  // namespace backend
