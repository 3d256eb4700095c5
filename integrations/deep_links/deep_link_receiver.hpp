#pragma once
// Deep links as URL texts from their sources (the URL the app was opened with, later ones while it
// runs, the attribution service's), and listeners that each wait for one named parameter.
//
// Links carry sign-in, device and reset tokens and hashed addresses, so the log shows a link's
// parameter names only, never their values.

#include "engine/core/event.hpp"

#include <memory>
#include <string>
#include <vector>

namespace integrations {

class IDeepLinkSource {
public:
    virtual ~IDeepLinkSource() = default;
    virtual const std::string& Url() const = 0;
    engine::Event<std::string> DeepLinkReceived;
};

// The app's own links: the launch link (`--link URL`) and those the driver or the system delivers.
class EngineDeepLinkSource final : public IDeepLinkSource {
public:
    static void SetLaunchUrl(std::string url);
    // A link that opens the running app.
    static void Deliver(const std::string& url);

    EngineDeepLinkSource();
    ~EngineDeepLinkSource() override;
    const std::string& Url() const override { return _url; }

private:
    std::string _url;
};

class DeepLinkReceiver final {
public:
    static const std::string& Url();
    static engine::Event<std::string>& Received();
    static void AddDeepLinkSource(std::shared_ptr<IDeepLinkSource> source);
    static void RemoveDeepLinkSource(const std::shared_ptr<IDeepLinkSource>& source);
    static void Reset();

    // The link with each parameter's value replaced by "***".
    static std::string RedactedUrl(const std::string& url);
};

struct ParameterParsingResult {
    bool IsSuccess = false;
    std::string Parameter;
};

class DeepLinkParameterParser final {
public:
    // The parameter of the query, or of a link nested as another parameter's value.
    static ParameterParsingResult ParseParameter(const std::string& url, const std::string& name);
    static bool TryGetParameterFromUrl(const std::string& url, const std::string& name, std::string& value);
};

class IDeeplinkParameterListener {
public:
    virtual ~IDeeplinkParameterListener() = default;
    virtual const std::string& ParameterName() const = 0;
    virtual const std::string& Parameter() const = 0;
    virtual bool IsParameterReceived() const = 0;
    engine::Event<> ParameterReceived;
    virtual void Initialize() = 0;
    virtual void ResetReceived() = 0;
    virtual void Dispose() = 0;
};

class DeepLinkParameterListener : public IDeeplinkParameterListener {
public:
    explicit DeepLinkParameterListener(std::string parameterName);
    ~DeepLinkParameterListener() override;

    const std::string& ParameterName() const override { return _parameterName; }
    const std::string& Parameter() const override { return _parameter; }
    bool IsParameterReceived() const override { return _isParameterReceived; }
    // Examines the latest link at once, then every new one.
    void Initialize() override;
    void ResetReceived() override;
    void Dispose() override;
    virtual ParameterParsingResult ParseParameter(const std::string& url);

private:
    void OnUrl(const std::string& url);

    std::string _parameterName;
    std::string _parameter;
    bool _isParameterReceived = false;
    bool _subscribed = false;
    engine::ListenerId _subscription = 0;
};

// Reads "[key, value]" pairs from the percent-decoded "deep_link_value" parameter.
class DeepLinkValueParameterListener final : public DeepLinkParameterListener {
public:
    static constexpr std::string_view DeeplinkValueParameter = "deep_link_value";
    using DeepLinkParameterListener::DeepLinkParameterListener;
    ParameterParsingResult ParseParameter(const std::string& url) override;

    static std::string PercentDecode(const std::string& text);
};

// Several listeners of one parameter through different channels, acting as one: it reports the
// member that received last (at first, the first that has received, else the first).
class DeepLinkParameterListenerMediator final : public IDeeplinkParameterListener {
public:
    // Throws std::invalid_argument for no members.
    explicit DeepLinkParameterListenerMediator(std::vector<std::shared_ptr<IDeeplinkParameterListener>> listeners);
    ~DeepLinkParameterListenerMediator() override;

    const std::string& ParameterName() const override { return _current->ParameterName(); }
    const std::string& Parameter() const override { return _current->Parameter(); }
    bool IsParameterReceived() const override { return _current->IsParameterReceived(); }
    void Initialize() override;
    void ResetReceived() override;
    void Dispose() override;

private:
    std::vector<std::shared_ptr<IDeeplinkParameterListener>> _listeners;
    std::vector<engine::ListenerId> _forwards;
    IDeeplinkParameterListener* _current = nullptr;
    bool _disposed = false;
};

}  // namespace integrations
