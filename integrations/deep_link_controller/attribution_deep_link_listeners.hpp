#pragma once
// Parameter listeners that take their parameter from the attribution service instead of from a URL:
// from the install's conversion data (a deferred deep link, used once per installation) and from the
// unified deep-link result of a link that opened the app.

#include "integrations/attribution/attribution_endpoints.hpp"
#include "integrations/deep_links/deep_link_receiver.hpp"

#include <memory>

namespace foundation {
class PlayerPrefsBool;
}

namespace integrations {

class AppsFlyerDeferredDeeplinkParameterListener final : public IDeeplinkParameterListener {
public:
    explicit AppsFlyerDeferredDeeplinkParameterListener(std::string parameterName);
    ~AppsFlyerDeferredDeeplinkParameterListener() override;

    // Throws std::invalid_argument "appsFlyerEndpoints" for none.
    void SetAppsFlyerEndpoints(std::shared_ptr<IAppsFlyerEndpoints> endpoints);
    const std::string& ParameterName() const override { return _parameterName; }
    const std::string& Parameter() const override { return _parameter; }
    bool IsParameterReceived() const override { return _isParameterReceived; }
    void Initialize() override;
    // Marks the parameter as used for good on this installation.
    void ResetReceived() override;
    void Dispose() override {}

    static std::string ProcessedKey(const std::string& parameterName);

private:
    void Read();
    void Unsubscribe();

    std::string _parameterName;
    std::string _parameter;
    bool _isParameterReceived = false;
    bool _initialized = false;
    std::shared_ptr<IAppsFlyerEndpoints> _endpoints;
    std::unique_ptr<foundation::PlayerPrefsBool> _processed;
    engine::ListenerId _received = 0, _failed = 0;
};

class AppsFlyerUnifiedDeeplinkParameterListener final : public IDeeplinkParameterListener {
public:
    static constexpr std::string_view ClickEventKey = "click_event";

    explicit AppsFlyerUnifiedDeeplinkParameterListener(std::string parameterName);
    ~AppsFlyerUnifiedDeeplinkParameterListener() override;

    // Throws std::invalid_argument "appsFlyerEndpoints" for none.
    void SetAppsFlyerEndpoints(std::shared_ptr<IAppsFlyerEndpoints> endpoints);
    const std::string& ParameterName() const override { return _parameterName; }
    const std::string& Parameter() const override { return _parameter; }
    bool IsParameterReceived() const override { return _isParameterReceived; }
    void Initialize() override;
    void ResetReceived() override;
    void Dispose() override;

private:
    void Extract();

    std::string _parameterName;
    std::string _parameter;
    bool _isParameterReceived = false;
    bool _initialized = false;
    std::shared_ptr<IAppsFlyerEndpoints> _endpoints;
    engine::ListenerId _subscription = 0;
};

}  // namespace integrations
