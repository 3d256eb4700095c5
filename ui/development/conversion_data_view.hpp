#pragma once
// The debug console's conversion data panel: the install attribution's conversion data as stored,
// and a custom text to store in its place, which the app then takes as the data received.

#include "integrations/attribution/attribution_endpoints.hpp"
#include "ui/development/development_contracts.hpp"
#include "ui/development/development_view.hpp"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <optional>

namespace engine {
class InputField;
}

namespace ui::development {

class ConversionDataDevelopmentView final : public DevelopmentView, public IInjectedDevelopmentPart {
public:
    static constexpr std::string_view PanelPath = "Development/ConversionData";
    static constexpr std::string_view NotFound =
        "AppsFlyerEndpoints.CallbacksHandler not found\nMaybe AppsFlyer analytics disabled";
    static constexpr std::string_view Empty = "Empty";
    static constexpr std::string_view EmptyData = "\"\"";

    engine::Handle<engine::InputField> input;
    engine::Handle<engine::Button> setButton;

    void Construct(engine::Container& container) override;
    void Construct(std::shared_ptr<integrations::AppsFlyerEndpoints> endpoints) { _endpoints = std::move(endpoints); }
    void Show() override;
    void Hide() override;
    void Refresh();
    void SetValue();

    static void Register(engine::Ref<engine::FontLibrary> fonts, std::function<glm::ivec2()> screenPixels);

private:
    void Unlisten();
    std::shared_ptr<integrations::AppsFlyerEndpoints> _endpoints;
    std::shared_ptr<integrations::AppsFlyerCallbacksHandler> _handler;
    std::optional<engine::ListenerId> _setListener, _dataListener;
};

}  // namespace ui::development
