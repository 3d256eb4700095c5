#pragma once
// One e-mail sent over SMTP on port 587 with STARTTLS required and the server's certificate
// verified, signed in with the account's own address and password. Blocking: run it off the main
// thread.

#include <chrono>
#include <string>

namespace services::web {

struct MailServer {
    std::string host;
    int port = 587;
    std::string account;   // the sender's address, also the sign-in name
    std::string password;  // never logged
    std::chrono::milliseconds timeout{30000};
};

struct MailMessage {
    std::string fromName;
    std::string to;
    std::string subject;
    std::string body;
};

class SmtpMail final {
public:
    // The message as it goes on the wire (headers, a blank line, the body, CRLF line ends), with
    // the subject and display name encoded when they are not plain ASCII.
    static std::string Compose(const std::string& from, const MailMessage& message);
    // Throws std::runtime_error with the transfer's error text; std::invalid_argument for a server
    // without a host or account, or a message without a recipient.
    static void Send(const MailServer& server, const MailMessage& message);
};

}  // namespace services::web
