/*
 * Builds a panel on which a tester edits key and value rows and sends them to the app as a
 * notification. Register stores a factory; when it runs, it lays out the panel, fills in its
 * handles and fixed parameters, and calls Bind, which makes the provider and the fixed rows. The
 * first Show adds that provider to the notification system, where it stays through Hide until the
 * panel is destroyed. Delivering reads the rows and raises the provider's event, so the app
 * receives the data through its usual notification path.
 */
#include "ui/development/fake_notifications.hpp"

#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "foundation/log/dev_log.hpp"
#include "ui/development/debug_console.hpp"
#include "ui/development/key_value_list.hpp"
#include "ui/development/panel_invoker.hpp"
#include "ui/tools/kit_drawing.hpp"

namespace ui::development {

void FakeNotificationsProvider::SimulateNotification(const std::map<std::string, std::string>& data) {
    integrations::NotificationEventArgs args;
    for (const auto& [key, value] : data) args.Data[key] = value;
    NotificationReceived.Raise(args);
}

// Needs listView and staticKeyParams to be set already, since it reads both just once. The
// provider is only created here; the notification system learns of it in Show.
void FakeNotificationPanel::Bind() {
    _notificationsProvider = std::make_shared<FakeNotificationsProvider>();
    if (auto* list = listView.TryGet())
        for (const auto& param : staticKeyParams) list->Add(param.Key, param.Value, true, true);
}

void FakeNotificationPanel::Show() {
    DevelopmentView::Show();
    // Listeners left from an earlier Show are dropped first; otherwise a second Show without a
    // Hide would make one tap deliver the notification twice.
    for (auto& unlisten : _unlisten) unlisten();
    _unlisten.clear();
    auto listen = [this](const engine::Handle<engine::Button>& button, std::function<void()> action) {
        auto* held = button.TryGet();
        if (!held) return;
        auto id = held->Clicked.Add(std::move(action));
        // The handle is captured by value and looked up again at removal, because the button may
        // be gone by then.
        _unlisten.push_back([button, id] {
            if (auto* still = button.TryGet()) still->Clicked.Remove(id);
        });
    };
    listen(invokeButton, [this] { InvokeNotification(); });
    listen(addParamButton, [this] { AddParam(); });
    listen(removeParamButton, [this] { RemoveLastParam(); });
    // _registered outlives Hide, so reopening the panel does not add the same provider a second
    // time.
    if (!_registered && _notificationsProvider) {
        integrations::NotificationSystem::AddNotificationsProvider(_notificationsProvider);
        _registered = true;
    }
}

void FakeNotificationPanel::Hide() {
    DevelopmentView::Hide();
    for (auto& unlisten : _unlisten) unlisten();
    _unlisten.clear();
}

void FakeNotificationPanel::OnDestroyed() {
    // Repeats the listener cleanup because a panel can be destroyed while still shown, with no
    // Hide before it. The lambdas capture this and must not outlive it.
    for (auto& unlisten : _unlisten) unlisten();
    _unlisten.clear();
    if (!_registered) return;
    _registered = false;
    try {
        integrations::NotificationSystem::RemoveNotificationsProvider(_notificationsProvider);
    } catch (const std::exception& error) {
        // The notification system went first (the app is ending): nothing is left to take back.
        foundation::DevLog::LogWarning(std::string_view("FakeNotificationPanel"), error.what());
    }
}

// The counter doubles as the new row's key, so added rows are called "0", "1" and so on. Adding
// two, removing one and adding again gives "1" once more, never a second "0".
void FakeNotificationPanel::AddParam() {
    if (auto* list = listView.TryGet()) list->Add(std::to_string(_addedParamsCount), "True", false, false);
    ++_addedParamsCount;
}

void FakeNotificationPanel::RemoveLastParam() {
    // The fixed rows are not counted, so with no added rows left this stops before RemoveLast
    // could reach them.
    if (_addedParamsCount <= 0) return;
    if (auto* list = listView.TryGet()) list->RemoveLast();
    --_addedParamsCount;
}

void FakeNotificationPanel::InvokeNotification() {
    auto* list = listView.TryGet();
    // With no list the notification still goes out, carrying an empty set of pairs. The decltype
    // only names the type and does not evaluate the call, so the null list is not dereferenced
    // there.
    if (_notificationsProvider)
        _notificationsProvider->SimulateNotification(list ? list->Get() : decltype(list->Get()){});
}

// Builds nothing itself. The factory runs later and possibly more than once, so it captures copies
// of the fonts, the size callback and the parameters, and not references to these arguments.
void FakeNotificationPanel::Register(engine::Ref<engine::FontLibrary> fonts, std::function<glm::ivec2()> screenPixels,
                                     std::vector<Param> staticKeyParams) {
    using Kit = tools::KitDrawing;
    DevelopmentPanels::Register(
        std::string(PanelPath),
        [fonts, screenPixels, staticKeyParams](engine::Scene& scene, engine::SceneObject*) -> DevelopmentView& {
            constexpr float Inset = ConsoleLook::PanelInset, RowHeight = DebugConsole::TargetSize, Gap = 8,
                            KeyWidth = 200;
            const float key = DebugConsole::TargetSize;
            auto [root, card, close, cardWidth] =
                ConsoleLook::PanelOn(scene, "FakeNotification", "Push notification", 900, screenPixels(), fonts);
            // Keys are anchored to the middle of the card's bottom edge, with their lower side at
            // Inset. At 200 wide with gaps of 8 the centres are -208, 0 and 208, so the middle key
            // spans -100 to 100 and the right one starts at 108.
            auto keyAt = [&](const char* name, const char* caption, float x, glm::vec4 colour) -> engine::Button& {
                auto& button = ConsoleLook::KeyOn(card, name, caption, colour, fonts);
                Kit::Place(button.Owner(), {0.5f, 0}, {0.5f, 0}, {x, Inset + key / 2}, {KeyWidth, key});
                return button;
            };
            auto& add = keyAt("AddParamButton", "Add", -KeyWidth - Gap, ConsoleLook::Key());
            auto& remove = keyAt("RemoveParamButton", "Remove", 0, ConsoleLook::Key());
            auto& invoke = keyAt("InvokeButton", "Deliver", KeyWidth + Gap, ConsoleLook::Chosen());
            auto& content = Kit::Child(card, "Rows");
            // The negative size shrinks the stretched area equally on opposite sides: Inset + key
            // + Gap stays free at the bottom for the keys, and the same at the top.
            Kit::Place(content, {0, 0}, {1, 1}, {0, 0}, {-2 * Inset, -2 * (Inset + key + Gap)});
            auto& list = root.AddComponent<KeyValueListView>();
            list.content = engine::Handle<engine::SceneObject>(&content);
            // Held through a shared_ptr so that copies of the template share one counter, and so
            // that the lambda can advance it although its captures are const. It is made inside
            // the factory, so each panel counts from 0.
            auto count = std::make_shared<int>(0);
            list.rowTemplate = [fonts, count](engine::SceneObject& parent) -> KeyValueView& {
                int index = (*count)++;
                auto& row = Kit::Child(parent, "Row" + std::to_string(index));
                // Rows hang from the top edge of the content and are placed by their centres: row
                // 0 at -RowHeight / 2, row 1 a further RowHeight + 8 below.
                Kit::Place(row, {0, 1}, {1, 1}, {0, -RowHeight / 2 - index * (RowHeight + Gap)}, {0, RowHeight});
                auto input = [&](const char* name, float from, float to) -> engine::InputField& {
                    auto& object = Kit::Child(row, name);
                    // from and to are fractions of the row's width. Taking Gap off the width trims
                    // 4 from each side, which leaves 8 between the key and value fields where they
                    // meet at 0.4.
                    Kit::Place(object, {from, 0}, {to, 1}, {0, 0}, {-Gap, 0});
                    Kit::Fill(object, Kit::Hex(0xFFFFFF), Kit::RoundedSprite(12));
                    auto& textObject = Kit::Child(object, "Text");
                    Kit::Place(textObject, {0, 0}, {1, 1}, {0, 0}, {-24, -8});
                    auto& text = textObject.AddComponent<engine::UiText>(fonts);
                    engine::TextSettings settings;
                    settings.size = 26;
                    settings.color = Kit::Hex(0x1C1C1E);
                    settings.vertical = engine::VerticalAlignment::Middle;
                    // Typed markup has to appear as the characters entered, since the row's text
                    // is what gets delivered.
                    settings.richText = false;
                    text.SetSettings(settings);
                    // Lets a tap pass through the text to the input field behind it.
                    text.raycastTarget = false;
                    auto& field = object.AddComponent<engine::InputField>();
                    field.textComponent = engine::Handle<engine::UiText>(&text);
                    return field;
                };
                auto& keyField = input("Key", 0, 0.4f);
                auto& valueField = input("Value", 0.4f, 0.8f);
                auto& copy = ConsoleLook::KeyOn(row, "Copy", "Copy", ConsoleLook::Key(), fonts);
                Kit::Place(copy.Owner(), {0.8f, 0}, {1, 1});
                auto& view = row.AddComponent<KeyValueView>();
                view.Bind(keyField, valueField, copy);
                return view;
            };
            auto& panel = root.AddComponent<FakeNotificationPanel>();
            panel.closeButtons = {engine::Handle<engine::Button>(&close)};
            panel.listView = engine::Handle<KeyValueListView>(&list);
            panel.invokeButton = engine::Handle<engine::Button>(&invoke);
            panel.addParamButton = engine::Handle<engine::Button>(&add);
            panel.removeParamButton = engine::Handle<engine::Button>(&remove);
            panel.staticKeyParams.reserve(staticKeyParams.size());
            for (const auto& param : staticKeyParams) panel.staticKeyParams.push_back(param);
            // Comes last because Bind turns the parameters copied just above into rows through
            // listView, using the row template set earlier.
            panel.Bind();
            return panel;
        });
}

}  // namespace ui::development
