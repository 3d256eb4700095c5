#pragma once
// Where a web call goes: address, API key (sent as "x-api-key"), extra headers and time-out. An
// EnvironmentEndpoint holds one endpoint per backend environment and answers, at every read, for
// the environment current at that moment.

#include "foundation/common/string_extensions.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace services::web {

class Endpoint {
public:
    static constexpr uint16_t DefaultTimeoutLimitation = 7000;

    // Every field empty, time-out 7000 ms: authored data fills the rest.
    Endpoint() = default;
    // Throws std::invalid_argument "Endpoint url can`t be empty!" for an empty url.
    explicit Endpoint(std::string url);
    // Also throws "Endpoint key can`t be empty!" for an empty key.
    Endpoint(std::string url, std::string key);
    Endpoint(std::string url, uint16_t timeoutLimitation);
    Endpoint(std::string url, std::string key, uint16_t timeoutLimitation);
    virtual ~Endpoint() = default;
    Endpoint(const Endpoint&) = default;
    Endpoint& operator=(const Endpoint&) = default;
    Endpoint(Endpoint&&) = default;
    Endpoint& operator=(Endpoint&&) = default;

    virtual std::string Url() const { return _url; }
    virtual std::string Key() const { return _key; }
    // Milliseconds.
    virtual uint16_t TimeoutLimitation() const { return _timeoutLimitation; }

    // Extra request headers, in order; absent unless set.
    const std::optional<std::vector<std::pair<std::string, std::string>>>& Headers() const noexcept { return _headers; }
    void SetHeaders(std::optional<std::vector<std::pair<std::string, std::string>>> headers) {
        _headers = std::move(headers);
    }

    // A plain endpoint with the given url, this key and time-out, and no extra headers.
    Endpoint CloneWithNewUrl(std::string url) const;
    // Composite formatting of the url. Throws std::invalid_argument (a format error) for a malformed
    // placeholder or an index without argument, std::logic_error for no arguments.
    Endpoint FormatUrl(const std::vector<foundation::FormatArgument>& arguments) const;
    // The formatted url, or the url unchanged when formatting fails; no arguments throws.
    Endpoint TryFormatUrlOrGetOriginal(const std::vector<foundation::FormatArgument>& arguments) const;
    // The url followed by "?" (or "&" when it has one) and key=value pairs, unescaped, in order.
    Endpoint AddParameters(const std::vector<std::pair<std::string, std::string>>& parameters) const;

    // Reads {"Url","Key","TimeoutLimitation","Headers"}; throws std::invalid_argument on bad JSON.
    static Endpoint FromJson(const std::string& json);

protected:
    std::string _url;
    std::string _key;
    uint16_t _timeoutLimitation = DefaultTimeoutLimitation;
    std::optional<std::vector<std::pair<std::string, std::string>>> _headers;
};

class EnvironmentEndpoint final : public Endpoint {
public:
    EnvironmentEndpoint();
    EnvironmentEndpoint(Endpoint production, Endpoint development, std::optional<Endpoint> odin,
                        std::optional<Endpoint> thor);
    ~EnvironmentEndpoint() override;
    EnvironmentEndpoint(const EnvironmentEndpoint& other);
    EnvironmentEndpoint& operator=(const EnvironmentEndpoint& other);

    std::string Url() const override { return GetCurrentEndpoint().Url(); }
    std::string Key() const override { return GetCurrentEndpoint().Key(); }
    uint16_t TimeoutLimitation() const override { return GetCurrentEndpoint().TimeoutLimitation(); }

    const Endpoint& GetCurrentEndpoint() const;
    // Writes a console error when the new environment has no endpoint of its own.
    void ValidateEndpoints() const;

    // Reads {"Production","Development","Odin","Thor","Local"} (each an endpoint) and "Headers".
    static EnvironmentEndpoint FromJson(const std::string& json);

private:
    void Subscribe();
    Endpoint _production;
    Endpoint _development;
    std::optional<Endpoint> _odin;
    std::optional<Endpoint> _thor;
    std::optional<Endpoint> _local;
    uint64_t _subscription = 0;
};

}  // namespace services::web
