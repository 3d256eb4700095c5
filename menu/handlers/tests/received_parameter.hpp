#pragma once
// A link parameter that has already arrived, as the link listener holds one when a link opened the
// app, for handing to the deep link handlers.

#include "integrations/deep_links/deep_link_receiver.hpp"

#include <string>

namespace menu::handlers::testing {

class ReceivedParameter final : public integrations::IDeeplinkParameterListener {
public:
    ReceivedParameter(std::string name, std::string parameter)
        : _name(std::move(name)), _parameter(std::move(parameter)) {}
    const std::string& ParameterName() const override { return _name; }
    const std::string& Parameter() const override { return _parameter; }
    bool IsParameterReceived() const override { return _received; }
    void Initialize() override {}
    void ResetReceived() override { _received = false; }
    void Dispose() override {}

private:
    std::string _name, _parameter;
    bool _received = true;
};

}  // namespace menu::handlers::testing
