#pragma once
// Analytics seen by the testers: while development mode is on, every analytics event is also
// written to the developer log and kept, numbered, in the text the analytics log panel shows.

#include "engine/text/font_library.hpp"
#include "integrations/analytics/analytic_service.hpp"
#include "ui/development/development_view.hpp"

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class UiText;
}

namespace ui::development {

class EventsLogger final : public integrations::IAnalyticService {
public:
    // The one logger joins the analytics services now when the mode is on, and follows the mode.
    static void Initialize();
    static void SwitchState(bool enabled);
    static void Reset();

    void SendEvent(const std::string& eventName, const integrations::EventData& data) override;
    std::string TypeName() const override { return "EventsLogger"; }
};

class AnalyticsEventReceiver final : public integrations::IAnalyticService {
public:
    static constexpr size_t MaxEventsCharacters = 9000;

    static void Initialize();
    static void SwitchState(bool enabled);
    static void Reset();
    // The one receiver; null before Initialize.
    static AnalyticsEventReceiver* Instance();

    void SendEvent(const std::string& eventName, const integrations::EventData& data) override;
    std::string TypeName() const override { return "AnalyticsEventsView.EventReceiver"; }
    // The newest events' entries, at most MaxEventsCharacters of them.
    const std::string& Events() const noexcept { return _events; }
    engine::Event<> EventReceived;

private:
    std::string _events;
    int _counter = 0;
};

// The log panel: the text of the newest events, collapsible to its show button while the tester
// goes on using the app, and copyable.
class AnalyticsEventsView final : public DevelopmentView {
public:
    static constexpr std::string_view PanelPath = "Development/AnalyticsEvents";
    engine::Handle<engine::UiText> eventsText;
    engine::Handle<engine::Button> showButton, hideButton, copyButton;
    engine::Handle<engine::SceneObject> buttonsRoot;

    // Connects the buttons and the receiver, once, when the panel is made.
    void Bind();
    void Show() override;
    void Hide() override;
    void OnCloseClicked() override;
    void UpdateEvents();
    void UpdateButtonStates();
    void OnCopyClicked();

    static void Register(engine::Ref<engine::FontLibrary> fonts, std::function<glm::ivec2()> screenPixels);

protected:
    void OnDestroyed() override;

private:
    std::vector<std::function<void()>> _unbind;
    bool _isClosed = false;
};

}  // namespace ui::development
