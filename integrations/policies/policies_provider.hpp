#pragma once
// The privacy policy and terms of service. The shipped texts are always there; with download paths
// in the settings, newer texts are fetched at start-up, kept in the "policies_cache" store and
// shown instead, also in later runs without a network.

#include "engine/core/event.hpp"
#include "engine/data/enum_table.hpp"
#include "engine/tasks/task.hpp"
#include "services/web/endpoint.hpp"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace foundation {
class SavableBase;
}

namespace integrations {

PELLO_ENUM(PolicyType, int32_t, None = 0, PrivacyPolicy = 1, SubscriptionTerms = 2, TermsOfService = 3)

class Policy final {
public:
    Policy(PolicyType type, std::string text) : _type(type), _text(std::move(text)) {}
    PolicyType Type() const noexcept { return _type; }
    const std::string& Text() const noexcept { return _text; }
    void SetText(std::string text) { _text = std::move(text); }

private:
    PolicyType _type;
    std::string _text;
};

using Policies = std::vector<std::shared_ptr<Policy>>;

struct PolicyPath {
    PolicyType Type = PolicyType::None;
    std::shared_ptr<services::web::Endpoint> Endpoint;
};

// "PoliciesPaths" (required) and "WebViewUrl".
struct PoliciesSettings {
    std::vector<PolicyPath> PoliciesPaths;
    std::string WebViewUrl;
    // Throws std::invalid_argument for a missing required member or an unknown one.
    static PoliciesSettings FromJson(const std::string& json);
};

class IPoliciesProvider : public engine::Object {
public:
    virtual const Policies& GetPolicies() const = 0;
    engine::Event<> PoliciesUpdated;
};

class DefaultPoliciesProvider final : public IPoliciesProvider {
public:
    // The texts of the shipped storage. Throws std::runtime_error "PoliciesStorage not found" when
    // the storage is missing, and std::invalid_argument "Invalid policy found" for a storage without
    // a list, a missing entry or an empty text: the app is packaged with both documents.
    DefaultPoliciesProvider();
    // Over texts read already, checked in the same way.
    explicit DefaultPoliciesProvider(Policies shipped);
    const Policies& GetPolicies() const override { return _policies; }

private:
    Policies _policies;
};

class RemotePoliciesProvider final : public IPoliciesProvider {
public:
    static constexpr std::string_view CacheName = "policies_cache";
    static constexpr std::string_view FetchTimeKey = "policies_last_fetch_time";

    RemotePoliciesProvider(engine::Ref<DefaultPoliciesProvider> defaultProvider,
                           std::optional<PoliciesSettings> settings);
    ~RemotePoliciesProvider() override;
    const Policies& GetPolicies() const override { return _policies; }

    // Fetches each shipped document in turn and applies the cached texts; raises PoliciesUpdated
    // at the end of a complete run.
    engine::Task<> LoadPoliciesAsync();

    // Dates as HTTP writes them: "Mon, 28 Dec 2026 10:00:00 GMT".
    static std::string FormatHttpDate(std::chrono::system_clock::time_point time);
    static std::optional<std::chrono::system_clock::time_point> ParseHttpDate(const std::string& text);

private:
    engine::Ref<DefaultPoliciesProvider> _defaultProvider;
    std::optional<PoliciesSettings> _settings;
    Policies _policies;
    std::unique_ptr<foundation::SavableBase> _cache;
};

}  // namespace integrations
