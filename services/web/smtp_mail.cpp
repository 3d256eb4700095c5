/*
 * Composes a plain-text mail and sends it with libcurl in one blocking transfer. Send checks its
 * input, composes the whole message into an Upload, and sets up a curl handle that draws the text
 * through ReadUpload piece by piece. The strings, the buffer and the recipient list that curl
 * points to live in Send until the transfer is over. Failures reach the caller as exceptions.
 */
#include "services/web/smtp_mail.hpp"

#include <curl/curl.h>
#include <openssl/evp.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace services::web {

namespace {

// Accepts 0x20 to 0x7E. The bytes are taken as unsigned so that those of UTF-8 text compare above
// 0x7F and not as negative numbers. An empty text counts as plain.
bool IsPlain(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c >= 0x20 && c < 0x7F; });
}

// An encoded word of RFC 2047 for a header value that is not plain ASCII.
std::string HeaderText(const std::string& text) {
    if (IsPlain(text)) return text;
    // Base64 makes 4 characters of each 3 bytes begun, and EVP_EncodeBlock also writes a closing
    // zero: 5 bytes need 4 * 2 + 1 = 9. The returned length, 8, leaves out the zero, which the
    // resize then cuts off.
    std::string encoded(4 * ((text.size() + 2) / 3) + 1, '\0');
    int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                                 reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    encoded.resize(static_cast<size_t>(length));
    return "=?UTF-8?B?" + encoded + "?=";
}

// Header values keep to one line: a line break in them would start a header of its own.
std::string OneLine(std::string text) {
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return text;
}

// The message text and how much of it curl has already taken; sent does not exceed the text's
// size.
struct Upload {
    std::string text;
    size_t sent = 0;
};

// Curl calls this until it returns 0, which ends the message. With 10 bytes of text and room for
// 4, the calls return 4, 4, 2 and 0.
size_t ReadUpload(char* buffer, size_t size, size_t count, void* data) {
    auto& upload = *static_cast<Upload*>(data);
    size_t length = std::min(size * count, upload.text.size() - upload.sent);
    std::copy_n(upload.text.data() + upload.sent, length, buffer);
    upload.sent += length;
    return length;
}

}  // namespace

std::string SmtpMail::Compose(const std::string& from, const MailMessage& message) {
    std::string body;
    // The body's lines end in CRLF, and a line starting with a dot is doubled as SMTP wants.
    std::string line;
    auto flush = [&] {
        if (!line.empty() && line[0] == '.') body += '.';
        body += line + "\r\n";
        line.clear();
    };
    for (char c : message.body) {
        // Dropping '\r' makes "a\r\nb" and "a\nb" give the same lines.
        if (c == '\r') continue;
        if (c == '\n')
            flush();
        else
            line += c;
    }
    // Sends a last line that has no line break; a body that ends in one gets no extra empty line.
    if (!line.empty()) flush();
    // OneLine runs before HeaderText, since a line break would otherwise make a plain ASCII value
    // count as not plain and be encoded.
    return "From: " + HeaderText(OneLine(message.fromName)) + " <" + OneLine(from) + ">\r\n" + "To: <" +
           OneLine(message.to) + ">\r\n" + "Subject: " + HeaderText(OneLine(message.subject)) + "\r\n" +
           "MIME-Version: 1.0\r\n" + "Content-Type: text/plain; charset=UTF-8\r\n" +
           "Content-Transfer-Encoding: 8bit\r\n" + "\r\n" + body;
}

void SmtpMail::Send(const MailServer& server, const MailMessage& message) {
    if (server.host.empty() || server.account.empty()) throw std::invalid_argument("the mail server is not set up");
    if (message.to.empty()) throw std::invalid_argument("the mail has no recipient");
    // The deleter frees the handle on each way out, including the throws below.
    std::unique_ptr<CURL, void (*)(CURL*)> handle(curl_easy_init(), curl_easy_cleanup);
    if (!handle) throw std::runtime_error("cannot start a mail transfer");
    Upload upload{Compose(server.account, message)};
    char errorText[CURL_ERROR_SIZE] = {};
    auto url = "smtp://" + server.host + ":" + std::to_string(server.port);
    auto from = "<" + server.account + ">";
    curl_slist* recipients = curl_slist_append(nullptr, ("<" + message.to + ">").c_str());
    CURL* curl = handle.get();
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp");
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_USERNAME, server.account.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, server.password.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, &ReadUpload);
    // Curl keeps just the pointer, so upload must outlive curl_easy_perform.
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(server.timeout.count()));
    CURLcode result = curl_easy_perform(curl);
    // The handle does not own the list, and needs it until the transfer is over.
    curl_slist_free_all(recipients);
    if (result != CURLE_OK)
        throw std::runtime_error(errorText[0] != '\0' ? std::string(errorText) : curl_easy_strerror(result));
}

}  // namespace services::web
