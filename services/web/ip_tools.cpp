/*
 * Asks a web service about the device's public address and picks single members out of its JSON
 * answer. The getters all go through Lookup, which calls the address held by Current and turns a
 * non-200 status or unreadable JSON into nothing. Each getter then decides how that nothing, or a
 * missing member, looks to its caller. SetService and Reset replace the shared address without any
 * lock.
 */
#include "services/web/ip_tools.hpp"

#include "foundation/common/outside_json.hpp"
#include "foundation/log/dev_log.hpp"
#include "services/web/rest_api.hpp"

#include <nlohmann/json.hpp>

namespace services::web {
namespace {

// Null until SetService or the first Endpoint() call, and again after Reset. Returned by reference
// so that those methods can replace it.
std::shared_ptr<const services::web::Endpoint>& Current() {
    static std::shared_ptr<const services::web::Endpoint> endpoint;
    return endpoint;
}

// The JSON value's own text: a string without quotes, other values in JSON notation.
std::optional<std::string> MemberText(const nlohmann::json& json, const char* name) {
    auto found = json.find(name);
    if (found == json.end()) return std::nullopt;
    // A member "DE" gives DE, and a number 7 gives the text 7.
    return found->is_string() ? found->get<std::string>() : found->dump();
}

// The answer's members, or nothing when the call or the reading failed.
engine::Task<std::optional<nlohmann::json>> Lookup() {
    auto response = co_await RestAPI::GetAsync(IpTools::Endpoint());
    if (response->StatusCode() != 200) co_return std::nullopt;
    try {
        auto json = foundation::ParseOutsideJson<nlohmann::json>(response->Data());
        // Valid JSON that is no object, such as [1,2], is thrown into the handler below, so it is
        // logged and ends like unreadable text.
        if (!json.is_object()) throw std::invalid_argument("the IP lookup answered no JSON object");
        co_return json;
    } catch (const std::exception&) {
        foundation::DevLog::LogException(std::current_exception());
        co_return std::nullopt;
    }
}

}  // namespace

const IpData& IpData::Empty() {
    static const IpData empty("", "");
    return empty;
}

std::shared_ptr<const Endpoint> IpTools::Endpoint() {
    auto& endpoint = Current();
    // Offline until a service is set: the address of the stand-in that is never running.
    if (!endpoint) endpoint = std::make_shared<services::web::Endpoint>("http://127.0.0.1:9/json?key=000000000000000");
    return endpoint;
}

void IpTools::SetService(const std::string& baseUrl, const std::string& apiKey) {
    // A new object replaces the old one, so a caller still holding the earlier pointer keeps its
    // address. The parts are joined unescaped: a root ending in "/api" with key "k1" gives
    // "/api/json?key=k1". The class name is written in full because inside IpTools plain Endpoint
    // is the method.
    Current() = std::make_shared<services::web::Endpoint>(baseUrl + "/json?key=" + apiKey);
}

void IpTools::Reset() { Current().reset(); }

engine::Task<IpData> IpTools::GetIpDataAsync() {
    auto json = co_await Lookup();
    if (!json) co_return IpData::Empty();
    // A missing member becomes an empty string, so callers cannot tell it from a failed lookup.
    co_return IpData(MemberText(*json, "countryCode").value_or(""), MemberText(*json, "timezone").value_or(""));
}

engine::Task<std::string> IpTools::GetCountryCodeAsync() {
    auto json = co_await Lookup();
    co_return json ? MemberText(*json, "countryCode").value_or("") : std::string();
}

engine::Task<std::optional<std::string>> IpTools::GetTimezoneAsync() {
    auto json = co_await Lookup();
    // Three outcomes: the member's text, nothing when the answer lacks it, and an empty string
    // when the lookup failed. GetCountryAsync does the same.
    co_return json ? MemberText(*json, "timezone") : std::optional<std::string>("");
}

engine::Task<std::optional<std::string>> IpTools::GetCountryAsync() {
    auto json = co_await Lookup();
    co_return json ? MemberText(*json, "country") : std::optional<std::string>("");
}

}  // namespace services::web
