// Any body posted for a review link: the answer is a 200 with the link or a 400, in JSON either way.
// A link leads to the review page with the very address the body gave, and the page holds that
// address inside its one link, where no address adds markup to the page.

#include "tools/backend/backend_server.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view Host = "127.0.0.1:8080";

std::string DecodeQuery(std::string_view text) {
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            decoded += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            decoded += text[i] == '+' ? ' ' : text[i];
        }
    }
    return decoded;
}

size_t Count(std::string_view text, char c) { return static_cast<size_t>(std::ranges::count(text, c)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using backend::BackendServer;
    const std::string body(reinterpret_cast<const char*>(data), size);
    auto answer = BackendServer::ReviewLink(body, std::string(Host));
    auto json = nlohmann::json::parse(answer.body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) __builtin_trap();
    if (answer.status == 400) return 0;
    if (answer.status != 200 || !json.contains("reviewLink") || !json["reviewLink"].is_string()) __builtin_trap();
    const std::string link = json["reviewLink"].get<std::string>();
    const std::string prefix = "http://" + std::string(Host) + "/review?to=";
    if (!link.starts_with(prefix)) __builtin_trap();
    const std::string query = link.substr(prefix.size());
    // The address travels as one query value.
    if (query.find_first_of("&#? ") != std::string::npos) __builtin_trap();
    const std::string to = DecodeQuery(query);
    if (to != nlohmann::json::parse(body)["redirectUri"].get<std::string>()) __builtin_trap();

    auto page = BackendServer::ReviewPage(to);
    const bool returnable = to.starts_with("http://") || to.starts_with("https://");
    if (page.status != (returnable ? 200 : 400)) __builtin_trap();
    if (!returnable) return 0;
    static const auto plain = BackendServer::ReviewPage("https://pello.test/").body;
    for (char c : {'<', '>', '"'})
        if (Count(page.body, c) != Count(plain, c) + (c == '>' ? Count(to, '>') : 0)) __builtin_trap();
    return 0;
}
