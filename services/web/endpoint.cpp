/*
 * Builds and checks endpoints, derives new ones with a changed url, and picks one of several by
 * the backend environment. The constructors that take a url refuse an empty one, while JSON
 * reading fills the fields directly and lets an empty url through, which the selection later
 * treats as not set up. Deriving methods leave their object untouched and return a clone. An
 * environment endpoint selects afresh on each call, and its subscription to backend changes serves
 * only to report a missing endpoint.
 */
#include "services/web/endpoint.hpp"

#include "engine/core/log.hpp"
#include "foundation/app_state/app_state.hpp"
#include "foundation/app_state/backend_config.hpp"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace services::web {
namespace {

// Fills the fields through references, as a free function cannot reach them itself. Missing names
// fall back to an empty text or the default time-out; a name with a value of the wrong type makes
// the JSON library throw, which the FromJson methods translate.
void ReadEndpoint(const nlohmann::ordered_json& json, Endpoint& endpoint, std::string& url, std::string& key,
                  uint16_t& timeout) {
    if (!json.is_object()) throw std::invalid_argument("an endpoint is a JSON object");
    url = json.value("Url", std::string());
    key = json.value("Key", std::string());
    timeout = json.value("TimeoutLimitation", Endpoint::DefaultTimeoutLimitation);
    // Headers that are not an object are ignored, but inside the object each value must be a
    // string. The ordered JSON type keeps them in the order of the text.
    if (auto headers = json.find("Headers"); headers != json.end() && headers->is_object()) {
        std::vector<std::pair<std::string, std::string>> list;
        for (auto it = headers->begin(); it != headers->end(); ++it)
            list.emplace_back(it.key(), it.value().get<std::string>());
        endpoint.SetHeaders(std::move(list));
    }
}

// Exists to reach the fields of Endpoint from a derived class, past the constructor that refuses
// an empty url.
class AuthoredEndpoint final : public Endpoint {
public:
    static Endpoint Read(const nlohmann::ordered_json& json) {
        AuthoredEndpoint endpoint;
        ReadEndpoint(json, endpoint, endpoint._url, endpoint._key, endpoint._timeoutLimitation);
        // Returned by value as a plain Endpoint. The slicing loses nothing, since this class adds
        // no fields.
        return endpoint;
    }
};

}  // namespace

Endpoint::Endpoint(std::string url) : _url(std::move(url)) {
    // Checks the field, not the parameter, which has already been moved from.
    if (_url.empty()) throw std::invalid_argument("Endpoint url can`t be empty!");
}

// The url is checked first by the delegated constructor, so with both texts empty the error names
// the url.
Endpoint::Endpoint(std::string url, std::string key) : Endpoint(std::move(url)) {
    if (key.empty()) throw std::invalid_argument("Endpoint key can`t be empty!");
    _key = std::move(key);
}

Endpoint::Endpoint(std::string url, uint16_t timeoutLimitation) : Endpoint(std::move(url)) {
    _timeoutLimitation = timeoutLimitation;
}

Endpoint::Endpoint(std::string url, std::string key, uint16_t timeoutLimitation)
    : Endpoint(std::move(url), std::move(key)) {
    _timeoutLimitation = timeoutLimitation;
}

Endpoint Endpoint::CloneWithNewUrl(std::string url) const {
    std::string key = Key();
    // An empty key must take the constructor without a key, as the other one would throw for it.
    // An empty new url throws in either case.
    Endpoint clone = key.empty() ? Endpoint(std::move(url)) : Endpoint(std::move(url), std::move(key));
    clone._timeoutLimitation = TimeoutLimitation();
    return clone;
}

// The strict form: a malformed url throws instead of passing unnoticed. With the argument 5,
// "items/{0}" becomes "items/5"; a url without braces comes back unchanged and is accepted.
Endpoint Endpoint::FormatUrl(const std::vector<foundation::FormatArgument>& arguments) const {
    if (arguments.empty()) throw std::logic_error("FormatUrl needs arguments");
    std::string url = Url();
    std::string formatted = foundation::StringExtensions::FormatOrOriginal(url, arguments);
    // FormatOrOriginal answers the original for a malformed text. A text with braces always changes
    // when it formats (placeholders are replaced, doubled braces halved), so an unchanged one failed.
    if (formatted == url && url.find_first_of("{}") != std::string::npos)
        throw std::invalid_argument("Input string was not in a correct format: " + url);
    return CloneWithNewUrl(std::move(formatted));
}

// The lenient form: a malformed url gives a clone with the original text. An empty argument list
// still throws, as a mistake of the caller.
Endpoint Endpoint::TryFormatUrlOrGetOriginal(const std::vector<foundation::FormatArgument>& arguments) const {
    if (arguments.empty()) throw std::logic_error("TryFormatUrlOrGetOriginal needs arguments");
    return CloneWithNewUrl(foundation::StringExtensions::FormatOrOriginal(Url(), arguments));
}

Endpoint Endpoint::AddParameters(const std::vector<std::pair<std::string, std::string>>& parameters) const {
    if (parameters.empty()) throw std::logic_error("AddParameters needs parameters");
    std::string url = Url();
    std::string query;
    for (size_t i = 0; i < parameters.size(); ++i) {
        // Only the first parameter depends on the url: x=1 and y=2 turn "/a" into "/a?x=1&y=2" and
        // "/a?z=0" into "/a?z=0&x=1&y=2".
        if (i == 0)
            query += url.find('?') == std::string::npos ? "?" : "&";
        else
            query += "&";
        // Names and values are joined as given, so one that contains "&" or "=" must come
        // percent-encoded.
        query += parameters[i].first + "=" + parameters[i].second;
    }
    return CloneWithNewUrl(url + query);
}

Endpoint Endpoint::FromJson(const std::string& json) {
    try {
        return AuthoredEndpoint::Read(nlohmann::ordered_json::parse(json));
    } catch (const nlohmann::json::exception& error) {
        // Callers need to handle one exception type only. The std::invalid_argument thrown for a
        // text that is not an object passes this handler unchanged.
        throw std::invalid_argument(std::string("endpoint: ") + error.what());
    }
}

EnvironmentEndpoint::EnvironmentEndpoint() { Subscribe(); }

EnvironmentEndpoint::EnvironmentEndpoint(Endpoint production, Endpoint development, std::optional<Endpoint> odin,
                                         std::optional<Endpoint> thor)
    : _production(std::move(production)),
      _development(std::move(development)),
      _odin(std::move(odin)),
      _thor(std::move(thor)) {
    Subscribe();
}

// Copies the endpoints but not the subscription. The registered handler holds the address of its
// object, so each object needs its own registration and removes only that one.
EnvironmentEndpoint::EnvironmentEndpoint(const EnvironmentEndpoint& other)
    : Endpoint(other),
      _production(other._production),
      _development(other._development),
      _odin(other._odin),
      _thor(other._thor),
      _local(other._local) {
    Subscribe();
}

// Keeps the present subscription, which is bound to this object's address and stays right whatever
// endpoints are assigned.
EnvironmentEndpoint& EnvironmentEndpoint::operator=(const EnvironmentEndpoint& other) {
    if (this == &other) return *this;
    Endpoint::operator=(other);
    _production = other._production;
    _development = other._development;
    _odin = other._odin;
    _thor = other._thor;
    _local = other._local;
    return *this;
}

// The handler holds a raw this, so it must be gone before the object is.
EnvironmentEndpoint::~EnvironmentEndpoint() { foundation::BackendConfig::RemoveEnvironmentChanged(_subscription); }

void EnvironmentEndpoint::Subscribe() {
    _subscription = foundation::BackendConfig::AddEnvironmentChanged([this] { ValidateEndpoints(); });
}

// Returns a reference to one of the members, valid while this object lives; assigning to this
// object changes what it refers to.
const Endpoint& EnvironmentEndpoint::GetCurrentEndpoint() const {
    using foundation::BackendEnvironmentType;
    const Endpoint& fallback =
        foundation::AppState::Environment() == foundation::EnvironmentType::Production ? _production : _development;
    // An endpoint that is absent or has an empty url yields to the fallback. With Thor chosen, no
    // Thor endpoint and the app in Production, the answer is the production endpoint.
    auto own = [&](const std::optional<Endpoint>& endpoint) -> const Endpoint& {
        return endpoint && !endpoint->Url().empty() ? *endpoint : fallback;
    };
    switch (foundation::BackendConfig::Environment()) {
        // An explicit Production or Development choice ignores the app environment, which counts
        // only for the fallback.
        case BackendEnvironmentType::Production:
            return _production;
        case BackendEnvironmentType::Development:
            return _development;
        case BackendEnvironmentType::Thor:
            return own(_thor);
        case BackendEnvironmentType::Odin:
            return own(_odin);
        case BackendEnvironmentType::Local:
            return own(_local);
        default:
            return fallback;
    }
}

// Runs on each backend change and only logs; the selection has its own fallback and does not rely
// on this check.
void EnvironmentEndpoint::ValidateEndpoints() const {
    using foundation::BackendEnvironmentType;
    auto environment = foundation::BackendConfig::Environment();
    const std::optional<Endpoint>* own = nullptr;
    if (environment == BackendEnvironmentType::Thor) own = &_thor;
    if (environment == BackendEnvironmentType::Odin) own = &_odin;
    if (environment == BackendEnvironmentType::Local) own = &_local;
    // Production, Development and None leave the pointer null and need no report. The other test
    // matches the one in the selection, so a report appears exactly when the fallback is used.
    if (!own || (*own && !(*own)->Url().empty())) return;
    engine::Log::Error("Endpoint for backend environment: {} is not set up! Will be use default: {}",
                       foundation::EnumToString(environment), Url());
}

EnvironmentEndpoint EnvironmentEndpoint::FromJson(const std::string& text) {
    try {
        auto json = nlohmann::ordered_json::parse(text);
        if (!json.is_object()) throw std::invalid_argument("an environment endpoint is a JSON object");
        // An absent name and an explicit null both mean not set up; any other value must be an
        // object, or reading throws.
        auto read = [&](const char* name) -> std::optional<Endpoint> {
            auto found = json.find(name);
            if (found == json.end() || found->is_null()) return std::nullopt;
            return AuthoredEndpoint::Read(*found);
        };
        // Production and Development are plain members, so a missing one becomes a default
        // Endpoint, while Odin and Thor stay empty optionals.
        EnvironmentEndpoint endpoint(read("Production").value_or(Endpoint()), read("Development").value_or(Endpoint()),
                                     read("Odin"), read("Thor"));
        // The constructor has no parameter for Local, so it is set afterwards.
        endpoint._local = read("Local");
        // These headers belong to the environment endpoint itself, apart from those read inside
        // each nested endpoint.
        if (auto headers = json.find("Headers"); headers != json.end() && headers->is_object()) {
            std::vector<std::pair<std::string, std::string>> list;
            for (auto it = headers->begin(); it != headers->end(); ++it)
                list.emplace_back(it.key(), it.value().get<std::string>());
            endpoint.SetHeaders(std::move(list));
        }
        return endpoint;
    } catch (const nlohmann::json::exception& error) {
        throw std::invalid_argument(std::string("environment endpoint: ") + error.what());
    }
}

}  // namespace services::web
