/*
 * Tests both ways feedback leaves the app. Posted messages go to a backend server that the fixture
 * starts, and the stored records are read back from it. E-mails go to a small socket server that
 * speaks just enough SMTP on a thread of its own and records what the client sends. The mail tests
 * also check the composed text and the strictness of the settings readers.
 */
#include "integrations/feedback/feedback.hpp"
#include "services/device_data/default_device_data.hpp"
#include "services/testing/service_test.hpp"
#include "services/web/smtp_mail.hpp"
#include "tools/backend/backend_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <mutex>
#include <thread>

namespace integrations {
namespace {

class FeedbackTest : public services::testing::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        // Started before the endpoint is built, because the endpoint's address comes from the
        // running server.
        server.Start();
        feedback = engine::New<Feedback>(std::make_shared<services::device_data::DefaultDeviceData>(),
                                         std::make_shared<services::web::Endpoint>(server.Url() + "/feedback"));
    }
    void TearDown() override {
        // The base goes first, while the backend is still running.
        ServiceTest::TearDown();
        server.Stop();
    }
    backend::BackendServer server;
    engine::Ref<Feedback> feedback;
};

TEST_F(FeedbackTest, AMessageReachesTheBackendAndABlankOneIsRefused) {
    auto blank = Await(feedback->SendMailAsync("p@example.org", "   "));
    EXPECT_EQ(blank->Error(), "Input massage can`t be empty");
    EXPECT_EQ(blank->StatusCode(), 0);
    EXPECT_TRUE(server.Accounts().Feedback().empty());

    EXPECT_EQ(Await(feedback->SendMailAsync("", "Lovely app"))->StatusCode(), 200);
    EXPECT_EQ(Await(feedback->SendMailAsync(std::nullopt, "Again"))->StatusCode(), 200);
    // The records compared hold the address and the message but not the device data posted with
    // them. An empty address and a missing one stay distinct, as "" and null.
    EXPECT_EQ(server.Accounts().Feedback(),
              (std::vector<nlohmann::json>{{{"email", ""}, {"feedback_message", "Lovely app"}},
                                           {{"email", nullptr}, {"feedback_message", "Again"}}}));
    EXPECT_TRUE(Logged("Feedback sent successfully"));
}

}  // namespace
}  // namespace integrations

namespace integrations {
namespace {

// A mail server on 127.0.0.1 that offers no encryption: it records the lines it is sent.
class PlainMailServer {
public:
    PlainMailServer() {
        // The zeroed address leaves the port at 0, so the system picks a free one; getsockname
        // then reads it back, and ntohs turns it into the host's byte order.
        _socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(_socket, 1);
        socklen_t length = sizeof address;
        ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        // Started last, when the socket is listening and all members exist, including the mutex
        // and text declared after the thread.
        _thread = std::thread([this] { Serve(); });
    }
    // On Linux the shutdown wakes a blocked accept, so Serve can return even if no client ever
    // came. The join must follow, since destroying a joinable thread ends the program.
    ~PlainMailServer() {
        ::shutdown(_socket, SHUT_RDWR);
        ::close(_socket);
        _thread.join();
    }
    // Returns a copy made under the lock, because the serving thread may still be appending.
    std::string Received() {
        std::lock_guard lock(_mutex);
        return _received;
    }
    // Written before the thread starts and not changed afterwards, so it is read without the lock.
    int port = 0;

private:
    // Serves a single client until it closes the connection or reading fails. Each chunk read gets
    // one reply, which suits a client that waits for an answer before its next command.
    void Serve() {
        int client = ::accept(_socket, nullptr, nullptr);
        if (client < 0) return;
        // MSG_NOSIGNAL makes a send to a closed connection return an error; without it SIGPIPE
        // could kill the test process.
        auto say = [client](const char* text) { ::send(client, text, std::strlen(text), MSG_NOSIGNAL); };
        say("220 mail.test ready\r\n");
        char buffer[512];
        ssize_t got = 0;
        while ((got = ::recv(client, buffer, sizeof buffer, 0)) > 0) {
            std::string line(buffer, static_cast<size_t>(got));
            {
                std::lock_guard lock(_mutex);
                _received += line;
            }
            // The greeting's reply offers AUTH but no STARTTLS, so a client that insists on
            // encryption has to give up at this point.
            if (line.starts_with("EHLO"))
                say("250-mail.test\r\n250 AUTH PLAIN LOGIN\r\n");
            else if (line.starts_with("QUIT"))
                say("221 bye\r\n");
            else
                say("250 ok\r\n");
        }
        ::close(client);
    }
    int _socket = -1;
    std::thread _thread;
    std::mutex _mutex;
    std::string _received;
};

using FeedbackMailTest = services::testing::ServiceTest;

TEST_F(FeedbackMailTest, AMailIsComposedWithTheParentsAddressInItsSubject) {
    services::web::MailMessage message{"Player", "help@pello.test", "Feedback Mail (p@example.org)",
                                       "First line\n.hidden dot\r\nLast"};
    // A bare line feed becomes CR LF and an existing CR LF is not doubled. A line starting with a
    // dot gets a second one, because in SMTP a dot alone on a line ends the message.
    EXPECT_EQ(services::web::SmtpMail::Compose("app@pello.test", message),
              "From: Player <app@pello.test>\r\nTo: <help@pello.test>\r\nSubject: Feedback Mail (p@example.org)\r\n"
              "MIME-Version: 1.0\r\nContent-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: 8bit\r\n"
              "\r\nFirst line\r\n..hidden dot\r\nLast\r\n");
    // A typed address cannot add a header of its own; words beyond ASCII are encoded.
    message.subject = "Feedback Mail (x@y\r\nBcc: z@w)";
    // The CR and the LF each become a space, hence two spaces before "Bcc", which stays inside the
    // subject line.
    EXPECT_NE(services::web::SmtpMail::Compose("a@b", message).find("Subject: Feedback Mail (x@y  Bcc: z@w)\r\n"),
              std::string::npos);
    // The accented letter takes two bytes in UTF-8, so the subject is 9 bytes and encodes to 12
    // Base64 characters.
    message.subject = "Fe\u00e9dback";
    EXPECT_NE(services::web::SmtpMail::Compose("a@b", message).find("Subject: =?UTF-8?B?RmXDqWRiYWNr?=\r\n"),
              std::string::npos);
}

TEST_F(FeedbackMailTest, ASendEndsOnTheMainThreadAndNeverSignsInWithoutEncryption) {
    auto& controller = EmailSendController::Instance();
    int completed = 0;
    // No settings shipped: the send fails and still completes.
    controller.Send({"p@example.org", "Hello"}, [&] { ++completed; });
    // Runs frames until the completion has been called; the task that waits for the sending thread
    // advances only with them.
    RunUntil([&] { return completed == 1; });
    EXPECT_FALSE(controller.IsSending());
    EXPECT_TRUE(Logged("Feedback mail not sent: the mail server is not set up"));

    PlainMailServer server;
    controller.Configure(FeedbackMailSettings::FromJson(
        fmt::format(R"({{"Host":"127.0.0.1","Port":{},"Account":"app@pello.test","Password":"s3cret-word",)"
                    R"("SupportMailbox":"help@pello.test"}})",
                    server.port)));
    controller.Send({"p@example.org", "Hello"}, [&] { ++completed; });
    RunUntil([&] { return completed == 2; });
    EXPECT_TRUE(Logged("Feedback mail not sent: "));
    auto received = server.Received();
    EXPECT_NE(received.find("EHLO"), std::string::npos);
    // The server records only what it receives, so its own offer of AUTH cannot match here.
    // Finding "AUTH" would mean the client had begun to sign in over the open connection.
    EXPECT_EQ(received.find("AUTH"), std::string::npos) << received;
    EXPECT_EQ(received.find("Hello"), std::string::npos) << received;
    // Drops the configured account, so that a later use of the shared controller starts without
    // settings.
    EmailSendController::Reset();

    // Password is the member missing here; leaving out Port is allowed and would not throw.
    EXPECT_THROW(FeedbackMailSettings::FromJson(R"({"Host":"h","Account":"a","SupportMailbox":"m"})"),
                 std::invalid_argument);
    EXPECT_THROW(FeedbackSettings::FromJson(R"({"Endpoint":{"Url":"http://x"},"Other":1})"), std::invalid_argument);
    EXPECT_EQ(FeedbackSettings::FromJson(R"({"Endpoint":{"Url":"http://x/feedback"}})").Endpoint->Url(),
              "http://x/feedback");
}

}  // namespace
}  // namespace integrations
