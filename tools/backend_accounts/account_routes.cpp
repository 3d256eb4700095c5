/*
 * Passes each POSTed JSON body either to the account book or into a bounded record, and serves
 * legal texts over GET. Install routes posts to Handle, which parses the body, then calls an
 * AccountBook method or Keep; Keep stores the entry in memory and has Append write it to disk. One
 * non-recursive mutex guards the book pointer, folder, legal texts and kept entries, and it is
 * released before a book call runs and before Append locks it again.
 */
#include "tools/backend_accounts/account_routes.hpp"

#include <fcntl.h>
#include <httplib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace backend {

namespace {

void Answer(httplib::Response& response, const AccountOutcome& outcome) {
    response.status = outcome.status;
    response.set_content(outcome.body.dump(), "application/json");
}

AccountOutcome InvalidRequest() { return AccountOutcome::Error(400, AccountErrors::InvalidRequest); }

// Reads a text as JSON without building it, and stops at the first level past the limit.
class DepthCheck final : public nlohmann::json::json_sax_t {
public:
    explicit DepthCheck(int limit) : _limit(limit) {}
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    // Objects and arrays share one counter, raised before the comparison: with a limit of 32 the
    // 32nd nested level passes and the 33rd returns false, which ends the parse.
    bool start_object(std::size_t) override { return ++_depth <= _limit; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return --_depth, true; }
    bool start_array(std::size_t) override { return ++_depth <= _limit; }
    bool end_array() override { return --_depth, true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    int _limit;
    int _depth = 0;
};

}  // namespace

AccountRoutes::AccountRoutes(std::shared_ptr<AccountBook> book, std::optional<std::filesystem::path> folder)
    : _book(std::move(book)), _folder(std::move(folder)) {}

std::optional<nlohmann::json> AccountRoutes::ParseBody(const std::string& text) {
    DepthCheck check(MaxDepth);
    if (!nlohmann::json::sax_parse(text, &check)) return std::nullopt;
    // With exceptions off, a failed parse yields a discarded value, which is_object() rejects
    // along with arrays, strings and a bare null.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    return json;
}

std::optional<AccountOutcome> AccountRoutes::Handle(std::string_view path, const std::string& text,
                                                    std::string_view client) {
    using Call = AccountOutcome (AccountBook::*)(const nlohmann::json&, std::string_view);
    static const std::map<std::string_view, Call> Calls{
        {SignUpPath, &AccountBook::SignUp},
        {SignInPath, &AccountBook::SignIn},
        {SignInByTokenPath, &AccountBook::SignInByToken},
        {SignInLinkPath, &AccountBook::SendSignInLink},
        {SendResetPasswordEmailPath, &AccountBook::SendResetPasswordEmail},
        {ValidateResetPasswordTokenPath, &AccountBook::ValidateResetPasswordToken},
        {ResetPasswordPath, &AccountBook::ResetPassword},
        {DeleteAccountPath, &AccountBook::DeleteAccount},
    };
    auto call = Calls.find(path);
    // An unknown path gives nullopt before the body is looked at, which keeps it distinct from the
    // 400 for a bad body.
    if (call == Calls.end() && path != PushTokenPath && path != FeedbackPath) return std::nullopt;
    auto body = ParseBody(text);
    if (!body) return InvalidRequest();
    // Book() returns a shared_ptr copy that lives until the call ends, so UseBook can swap the
    // book meanwhile without destroying the one in use, and slow password hashing does not hold
    // _mutex.
    if (call != Calls.end()) return ((*Book()).*(call->second))(*body, client);
    if (path == PushTokenPath) {
        // A registration body: the device, then its permission flag, then its token, each optional
        // after the device but well-formed when present.
        auto permission = body->find("device_notify_permission");
        auto token = body->find("device_notify_token");
        // contains() has to come first, as operator[] on this non-const object would insert a null
        // for a missing key. An explicit null permission or token is refused.
        bool valid = body->contains("device_data") && (*body)["device_data"].is_object() &&
                     (permission == body->end() || permission->is_boolean()) &&
                     (token == body->end() || (token->is_string() && !token->get<std::string>().empty()));
        if (!valid) return InvalidRequest();
        body->erase("device_data");
        return Keep(_pushTokens, "push_tokens.jsonl", std::move(*body));
    }
    body->erase("device_data");
    return Keep(_feedback, "feedback.jsonl", std::move(*body));
}

AccountOutcome AccountRoutes::Keep(Kept& kept, const char* file, nlohmann::json entry) {
    auto text = entry.dump();
    {
        std::lock_guard lock(_mutex);
        kept.entries.emplace_back(std::move(entry), text.size());
        kept.bytes += text.size();
        // Drops the oldest until both limits hold, but never the entry just added, even if it
        // alone exceeds KeptBytes. With 600,000 bytes kept, a new entry of 500,000 makes
        // 1,100,000, over 1,048,576, so the older one goes and 500,000 remain.
        while (kept.entries.size() > KeptEntries || (kept.bytes > KeptBytes && kept.entries.size() > 1)) {
            kept.bytes -= kept.entries.front().second;
            kept.entries.pop_front();
        }
    }
    Append(file, text);
    return {};
}

void AccountRoutes::Install(httplib::Server& server, Ahead ahead) {
    auto post = [this, &server, ahead](std::string_view path) {
        // The handler holds `this` and its own copy of `ahead`, so this object must outlive the
        // server's handling of requests.
        server.Post(std::string(path), [this, ahead](const httplib::Request& request, httplib::Response& response) {
            if (ahead && ahead(request, response)) return;
            Answer(response, Handle(request.path, request.body, request.remote_addr).value_or(InvalidRequest()));
        });
    };
    for (auto path :
         {SignUpPath, SignInPath, SignInByTokenPath, SignInLinkPath, SendResetPasswordEmailPath,
          ValidateResetPasswordTokenPath, ResetPasswordPath, DeleteAccountPath, PushTokenPath, FeedbackPath})
        post(path);
    // The captured letters are looked up as the type given to SetLegalText, so a type with a digit
    // or hyphen is not reachable here.
    server.Get(std::string(LegalPathPrefix) + "([A-Za-z]+)",
               [this](const httplib::Request& request, httplib::Response& response) {
                   std::lock_guard lock(_mutex);
                   auto found = _legal.find(request.matches[1]);
                   if (found == _legal.end()) {
                       Answer(response, AccountOutcome::Error(404, AccountErrors::NotFound));
                       return;
                   }
                   response.set_header("Last-Modified", found->second.second);
                   response.set_content(found->second.first, "text/plain; charset=utf-8");
               });
}

std::shared_ptr<AccountBook> AccountRoutes::Book() const {
    std::lock_guard lock(_mutex);
    return _book;
}

void AccountRoutes::UseBook(std::shared_ptr<AccountBook> book) {
    std::lock_guard lock(_mutex);
    _book = std::move(book);
}

void AccountRoutes::UseFolder(std::filesystem::path folder) {
    std::lock_guard lock(_mutex);
    _folder = std::move(folder);
}

void AccountRoutes::SetLegalText(const std::string& type, std::string text, std::string lastModified) {
    std::lock_guard lock(_mutex);
    _legal[type] = {std::move(text), std::move(lastModified)};
}

std::vector<nlohmann::json> AccountRoutes::PushTokens() const {
    std::lock_guard lock(_mutex);
    std::vector<nlohmann::json> entries;
    for (const auto& entry : _pushTokens.entries) entries.push_back(entry.first);
    return entries;
}

std::vector<nlohmann::json> AccountRoutes::Feedback() const {
    std::lock_guard lock(_mutex);
    std::vector<nlohmann::json> entries;
    for (const auto& entry : _feedback.entries) entries.push_back(entry.first);
    return entries;
}

void AccountRoutes::Append(const char* file, const std::string& line) const {
    std::lock_guard lock(_mutex);
    if (!_folder) return;
    // True only when the folder was just created, so an existing folder keeps its permissions.
    if (std::filesystem::create_directories(*_folder))
        std::filesystem::permissions(*_folder, std::filesystem::perms::owner_all);
    auto path = *_folder / file;
    std::error_code error;
    // A failed file_size returns the largest uintmax_t, so without the error check a missing file
    // would look full and the rename would throw. The size is tested before appending: a file of
    // 1,048,575 bytes still takes a whole line and moves at the next append.
    if (std::filesystem::file_size(path, error) >= MaxFileBytes && !error) {
        auto older = path;
        older.replace_extension(".1.jsonl");
        // Replaces an earlier feedback.1.jsonl, so one older file per kind remains.
        std::filesystem::rename(path, older);
    }
    // What parents wrote and their devices' tokens are for this backend's user alone, also in a
    // file an earlier version made readable to others.
    // The entry stays kept in memory when the file cannot take it.
    int descriptor = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0) return;
    // dump() escapes line breaks inside strings, so each entry stays on one line.
    std::string text = line + '\n';
    // The mode passed to open applies only to a new file; if fchmod fails on an existing one,
    // nothing is written to it.
    bool writing = ::fchmod(descriptor, S_IRUSR | S_IWUSR) == 0;
    // A write may take only part of the text: if 6 of 10 bytes go out, the next round sends the
    // last 4. An interrupted call is retried, and any other failure ends the loop.
    for (size_t done = 0; writing && done < text.size();) {
        auto count = ::write(descriptor, text.data() + done, text.size() - done);
        if (count < 0 && errno == EINTR) continue;
        writing = count > 0;
        if (writing) done += static_cast<size_t>(count);
    }
    ::close(descriptor);
}

}  // namespace backend
