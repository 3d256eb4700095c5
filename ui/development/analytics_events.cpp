/*
 * Feeds analytics events to two development outputs, the developer log and a numbered text, and
 * builds the panel that shows that text. Both outputs are services held by the templates below,
 * which add them to Statistic or take them out as development mode changes. The receiver's
 * SendEvent appends an entry to its text and raises EventReceived, on which the panel reads the
 * text again. Initialize has to run before the panel's Bind, or the panel finds no receiver to
 * listen to and does not follow new events.
 */
#include "ui/development/analytics_events.hpp"

#include "core/development/development.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "engine/window/clipboard.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_format.hpp"
#include "foundation/log/log_tags.hpp"
#include "integrations/analytics/statistic.hpp"
#include "ui/development/debug_console.hpp"
#include "ui/development/panel_invoker.hpp"
#include "ui/tools/kit_drawing.hpp"

#include <fmt/format.h>

namespace ui::development {

using ::core::development::Development;

namespace {

using Kit = tools::KitDrawing;
// The panel shows the newest part of the log that its card holds.
constexpr size_t ShownCharacters = 1400;

// One analytics service of development mode: a member of the fan-out exactly while the mode is on.
template <class Service>
struct DevelopmentService {
    std::shared_ptr<Service> service;
    std::optional<engine::ListenerId> listener;
    // Whether Statistic holds the service now; SwitchService compares against it, so asking twice
    // for the same state changes nothing.
    bool added = false;
};

// A function-local static gives each Service type its own state, made at the first call. It is
// returned by reference, so callers change the shared state itself.
template <class Service>
DevelopmentService<Service>& Held() {
    static DevelopmentService<Service> held;
    return held;
}

// Does nothing while a service is already held, so a repeated call neither adds nor subscribes
// twice.
template <class Service>
void InitializeService() {
    auto& held = Held<Service>();
    if (held.service) return;
    // The service has to exist before SwitchState runs, since SwitchService gives up on a null
    // one. That first call takes the mode as it stands; the listener hears the changes after it.
    held.service = std::make_shared<Service>();
    Service::SwitchState(Development::Enabled());
    held.listener = Development::OnEnableChanged().Add([](bool on) { Service::SwitchState(on); });
}

// Returns true just when membership really changed, so that a caller can log the change once.
// Before Initialize and after Reset there is no service, and the result is false.
template <class Service>
bool SwitchService(bool enabled) {
    auto& held = Held<Service>();
    if (!held.service || held.added == enabled) return false;
    held.added = enabled;
    if (enabled)
        integrations::Statistic::AddAnalyticService(held.service);
    else
        integrations::Statistic::RemoveAnalyticService(held.service);
    return true;
}

template <class Service>
void ResetService() {
    auto& held = Held<Service>();
    // Removal comes before the state is emptied, because it needs both the pointer and the added
    // flag.
    if (held.added && held.service) integrations::Statistic::RemoveAnalyticService(held.service);
    held = {};
}

}  // namespace

void EventsLogger::Initialize() { InitializeService<EventsLogger>(); }

void EventsLogger::SwitchState(bool enabled) {
    if (!SwitchService<EventsLogger>(enabled)) return;
    foundation::DevLog::LogMessage(
        foundation::LogTags::Analytics(),
        enabled ? "Added analytics events logger to services" : "Removed analytics events logger from services");
}

void EventsLogger::Reset() { ResetService<EventsLogger>(); }

// Writes one log message per event, with a line for each parameter. Data that is no JSON object
// leaves just the line with the name.
void EventsLogger::SendEvent(const std::string& eventName, const integrations::EventData& data) {
    std::string text =
        "Received event: " + foundation::FormatExtension::Color(eventName, foundation::LogColor::Yellow) + "\n";
    if (data.is_object())
        for (const auto& [key, value] : data.items())
            text += fmt::format("\t{} : {}\n", key, value.is_string() ? value.get<std::string>() : value.dump());
    foundation::DevLog::LogMessage(foundation::LogTags::Analytics(), text);
}

void AnalyticsEventReceiver::Initialize() { InitializeService<AnalyticsEventReceiver>(); }
void AnalyticsEventReceiver::SwitchState(bool enabled) { SwitchService<AnalyticsEventReceiver>(enabled); }
void AnalyticsEventReceiver::Reset() { ResetService<AnalyticsEventReceiver>(); }
AnalyticsEventReceiver* AnalyticsEventReceiver::Instance() { return Held<AnalyticsEventReceiver>().service.get(); }

// Numbers the event and appends it. The counter goes on when old text is cut, so the numbers still
// tell how many events came before.
void AnalyticsEventReceiver::SendEvent(const std::string& eventName, const integrations::EventData& data) {
    ++_counter;
    // Null and empty data give a blank parameter line instead of null or {}.
    std::string parameters = data.is_null() || data.empty() ? std::string() : data.dump();
    _events += fmt::format("[{}]: {}\n        {}\n\n\n", _counter, eventName, parameters);
    // Cuts from the front down to the limit: 8990 characters plus an entry of 50 make 9040, so the
    // first 40 go. The oldest entry left may therefore start in its middle.
    if (_events.size() > MaxEventsCharacters) _events.erase(0, _events.size() - MaxEventsCharacters);
    // Raised after the text is complete, since the panel's listener reads Events during the call.
    EventReceived.Raise();
}

void AnalyticsEventsView::Bind() {
    // Subscribes an action and stores its undoing. The undo keeps the handle and not the pointer,
    // as the button may be gone before the panel; a missing button is skipped.
    auto listen = [this](const engine::Handle<engine::Button>& button, std::function<void()> action) {
        auto* held = button.TryGet();
        if (!held) return;
        auto id = held->Clicked.Add(std::move(action));
        _unbind.push_back([button, id] {
            if (auto* still = button.TryGet()) still->Clicked.Remove(id);
        });
    };
    listen(showButton, [this] { Show(); });
    listen(hideButton, [this] { Hide(); });
    listen(copyButton, [this] { OnCopyClicked(); });
    for (const auto& button : closeButtons) listen(button, [this] { OnCloseClicked(); });
    // Shows the events that arrived before the panel was made; the listener below covers those
    // that follow.
    UpdateEvents();
    if (auto* receiver = AnalyticsEventReceiver::Instance()) {
        auto id = receiver->EventReceived.Add([this] { UpdateEvents(); });
        _unbind.push_back([id] {
            // The receiver is looked up again, because Reset may have dropped it since.
            if (auto* still = AnalyticsEventReceiver::Instance()) still->EventReceived.Remove(id);
        });
    }
}

// The subscribed actions capture this, so they have to be removed before the panel goes.
void AnalyticsEventsView::OnDestroyed() {
    for (auto& unbind : _unbind) unbind();
    _unbind.clear();
}

// Also undoes an earlier close, which brings the button row back. UpdateButtonStates comes last
// because it reads both flags set here.
void AnalyticsEventsView::Show() {
    ViewObject().SetActive(true);
    _isClosed = false;
    SetShown(true);
    UpdateButtonStates();
}

// Folds the log but leaves _isClosed alone, so after a plain fold the button row stays, with Show
// in place of Hide.
void AnalyticsEventsView::Hide() {
    ViewObject().SetActive(false);
    SetShown(false);
    UpdateButtonStates();
}

void AnalyticsEventsView::OnCloseClicked() {
    // Set before the base handler, so that if it calls Hide, UpdateButtonStates already switches
    // the whole row off.
    _isClosed = true;
    DevelopmentView::OnCloseClicked();
}

// Puts the last 1400 characters on the card: from a log of 9000 it takes those from position 7600
// on. Without a receiver the card is blank.
void AnalyticsEventsView::UpdateEvents() {
    auto* text = eventsText.TryGet();
    if (!text) return;
    auto* receiver = AnalyticsEventReceiver::Instance();
    std::string events = receiver ? receiver->Events() : std::string();
    // The end of the log, as a scroll view moved to its bottom shows it.
    if (events.size() > ShownCharacters) events = events.substr(events.size() - ShownCharacters);
    text->SetText(events);
}

// Show and Hide are active in turn, never together, which lets them share one place in the row.
void AnalyticsEventsView::UpdateButtonStates() {
    if (auto* root = buttonsRoot.TryGet()) root->SetActive(!_isClosed);
    if (auto* show = showButton.TryGet()) show->Owner().SetActive(!IsShown());
    if (auto* hide = hideButton.TryGet()) hide->Owner().SetActive(IsShown());
}

void AnalyticsEventsView::OnCopyClicked() {
    auto* receiver = AnalyticsEventReceiver::Instance();
    // Copies all the text the receiver keeps, not just the tail on the card.
    engine::Clipboard::SetText(receiver ? receiver->Events() : std::string());
    foundation::DevLog::LogMessage("All events stack copied to clipboard!");
}

// Stores a maker under PanelPath. Fonts and the screen function are captured by value, since the
// maker runs after this call; the screen size is read at that moment.
void AnalyticsEventsView::Register(engine::Ref<engine::FontLibrary> fonts, std::function<glm::ivec2()> screenPixels) {
    DevelopmentPanels::Register(
        std::string(PanelPath), [fonts, screenPixels](engine::Scene& scene, engine::SceneObject*) -> DevelopmentView& {
            constexpr float Inset = 24, KeyWidth = 160;
            const float key = DebugConsole::TargetSize;
            auto& root = scene.CreateObject("AnalyticsEvents");
            auto& canvas = root.AddComponent<engine::Canvas>();
            canvas.sort.order = DebugConsole::CanvasOrder;
            auto& scaler = root.AddComponent<engine::CanvasScaler>();
            scaler.referenceResolution = Kit::ReferenceResolution;
            scaler.mode = engine::ScaleMode::ScaleWithShorterSide;
            canvas.Fit(screenPixels());
            // The log on the right half, so that the app stays in use beside it.
            auto& view = Kit::Child(root, "Log");
            // The card is shortened by key + 48 and moved down by key / 2 + 12, which leaves key +
            // 36 free above it and 12 below. The buttons end at key + 24 from the top, 12 above
            // the card.
            Kit::Place(view, {0.5f, 0}, {1, 1}, {0, -key / 2 - Inset / 2}, {-Inset, -key - 2 * Inset});
            Kit::Fill(view, glm::vec4(glm::vec3(ConsoleLook::Card()), 0.92f), Kit::RoundedSprite(20));
            view.AddComponent<engine::RectMask>();  // the oldest lines go past the card's top
            auto& textObject = Kit::Child(view, "Text");
            Kit::Place(textObject, {0, 0}, {1, 1}, {0, 0}, {-2 * Inset, -2 * Inset});
            auto& text = textObject.AddComponent<engine::UiText>(fonts);
            engine::TextSettings settings;
            settings.size = 18;
            settings.color = ConsoleLook::Words();
            settings.vertical = engine::VerticalAlignment::Bottom;
            // Event data is shown as written, so anything in it that looks like a markup tag stays
            // visible.
            settings.richText = false;
            text.SetSettings(settings);
            text.raycastTarget = false;
            // The keys stay while the log is folded away.
            auto& keys = Kit::Child(root, "Buttons");
            // A row of no width, 24 + 320 = 344 from the right edge; the buttons are placed around
            // that point at -160, 0 and 160, each 152 wide with 8 between.
            Kit::Place(keys, {1, 1}, {1, 1}, {-Inset - 2 * KeyWidth, -Inset - key / 2}, {0, key});
            auto place = [&](engine::Button& button, float x) {
                Kit::Place(button.Owner(), {0, 0.5f}, {0, 0.5f}, {x, 0}, {KeyWidth - 8, key});
            };
            auto& show = ConsoleLook::KeyOn(keys, "ShowButton", "Events", ConsoleLook::Chosen(), fonts);
            auto& hide = ConsoleLook::KeyOn(keys, "HideButton", "Fold", ConsoleLook::Key(), fonts);
            auto& copy = ConsoleLook::KeyOn(keys, "CopyButton", "Copy", ConsoleLook::Key(), fonts);
            auto& close = ConsoleLook::KeyOn(keys, "CloseButton", "Close", ConsoleLook::Key(), fonts);
            place(show, -KeyWidth);
            place(hide, -KeyWidth);
            place(copy, 0);
            place(close, KeyWidth);
            auto& panel = root.AddComponent<AnalyticsEventsView>();
            // View is the log card and not the root, so hiding the view leaves the buttons in
            // reach.
            panel.View = engine::Handle<engine::SceneObject>(&view);
            panel.eventsText = engine::Handle<engine::UiText>(&text);
            panel.showButton = engine::Handle<engine::Button>(&show);
            panel.hideButton = engine::Handle<engine::Button>(&hide);
            panel.copyButton = engine::Handle<engine::Button>(&copy);
            panel.buttonsRoot = engine::Handle<engine::SceneObject>(&keys);
            panel.closeButtons = {engine::Handle<engine::Button>(&close)};
            // Bind reads the handles set above and skips empty ones, so it has to come after them.
            panel.Bind();
            return panel;
        });
}

}  // namespace ui::development
