#include "tools/backend_accounts/account_routes.hpp"

#include <httplib.h>

#include <fstream>

namespace backend {

namespace {

void Answer(httplib::Response& response, const AccountOutcome& outcome) {
    response.status = outcome.status;
    response.set_content(outcome.body.dump(), "application/json");
}

// The body as JSON, or an answer of 400 when it is none.
std::optional<nlohmann::json> ReadBody(const httplib::Request& request, httplib::Response& response) {
    auto json = nlohmann::json::parse(request.body, nullptr, false);
    if (json.is_object()) return json;
    Answer(response, AccountOutcome::Error(400, AccountErrors::InvalidRequest));
    return std::nullopt;
}

}  // namespace

AccountRoutes::AccountRoutes(std::shared_ptr<AccountBook> book, std::optional<std::filesystem::path> folder)
    : _book(std::move(book)), _folder(std::move(folder)) {}

void AccountRoutes::Install(httplib::Server& server, Ahead ahead) {
    auto post = [&server, ahead](std::string_view path, httplib::Server::Handler handler) {
        server.Post(std::string(path), [ahead, handler](const httplib::Request& request, httplib::Response& response) {
            if (ahead && ahead(request, response)) return;
            handler(request, response);
        });
    };
    auto route = [this, post](std::string_view path, AccountOutcome (AccountBook::*call)(const nlohmann::json&)) {
        post(path, [this, call](const httplib::Request& request, httplib::Response& response) {
            if (auto body = ReadBody(request, response)) Answer(response, ((*Book()).*call)(*body));
        });
    };
    route(SignUpPath, &AccountBook::SignUp);
    route(SignInPath, &AccountBook::SignIn);
    route(SignInByTokenPath, &AccountBook::SignInByToken);
    route(SendResetPasswordEmailPath, &AccountBook::SendResetPasswordEmail);
    route(ValidateResetPasswordTokenPath, &AccountBook::ValidateResetPasswordToken);
    route(ResetPasswordPath, &AccountBook::ResetPassword);
    route(DeleteAccountPath, &AccountBook::DeleteAccount);

    post(PushTokenPath, [this](const httplib::Request& request, httplib::Response& response) {
        auto body = ReadBody(request, response);
        if (!body) return;
        // A registration body: the device, then its permission flag, then its token, each optional
        // after the device but well-formed when present.
        auto permission = body->find("device_notify_permission");
        auto token = body->find("device_notify_token");
        bool valid = body->contains("device_data") && (*body)["device_data"].is_object() &&
                     (permission == body->end() || permission->is_boolean()) &&
                     (token == body->end() || (token->is_string() && !token->get<std::string>().empty()));
        if (!valid) {
            Answer(response, AccountOutcome::Error(400, AccountErrors::InvalidRequest));
            return;
        }
        body->erase("device_data");
        {
            std::lock_guard lock(_mutex);
            _pushTokens.push_back(*body);
        }
        Append("push_tokens.jsonl", *body);
        Answer(response, {});
    });
    post(FeedbackPath, [this](const httplib::Request& request, httplib::Response& response) {
        auto body = ReadBody(request, response);
        if (!body) return;
        body->erase("device_data");
        {
            std::lock_guard lock(_mutex);
            _feedback.push_back(*body);
        }
        Append("feedback.jsonl", *body);
        Answer(response, {});
    });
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

void AccountRoutes::SetLegalText(const std::string& type, std::string text, std::string lastModified) {
    std::lock_guard lock(_mutex);
    _legal[type] = {std::move(text), std::move(lastModified)};
}

std::vector<nlohmann::json> AccountRoutes::PushTokens() const {
    std::lock_guard lock(_mutex);
    return _pushTokens;
}

std::vector<nlohmann::json> AccountRoutes::Feedback() const {
    std::lock_guard lock(_mutex);
    return _feedback;
}

void AccountRoutes::Append(const char* file, const nlohmann::json& entry) const {
    if (!_folder) return;
    std::lock_guard lock(_mutex);
    std::filesystem::create_directories(*_folder);
    std::ofstream(*_folder / file, std::ios::app) << entry.dump() << '\n';
}

}  // namespace backend
