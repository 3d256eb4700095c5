#pragma once
// Pushes typed by a tester: the panel's rows become a notification's data, delivered to the app as
// if the push service had sent it.

#include "engine/text/font_library.hpp"
#include "integrations/notifications/notification_system.hpp"
#include "ui/development/development_view.hpp"

#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ui::development {

class KeyValueListView;

class FakeNotificationsProvider final : public integrations::INotificationsProvider {
public:
    engine::Task<> InitializeAsync() override { return engine::Task<>::Completed(); }
    std::string TypeName() const override { return "FakeNotificationsProvider"; }
    // Raises a received notification with no id and the pairs as its data (values stay text).
    void SimulateNotification(const std::map<std::string, std::string>& data);
};

class FakeNotificationPanel final : public DevelopmentView {
public:
    static constexpr std::string_view PanelPath = "Development/FakeNotification";
    struct Param {
        std::string Key;
        std::string Value;
    };
    std::vector<Param> staticKeyParams;
    engine::Handle<KeyValueListView> listView;
    engine::Handle<engine::Button> invokeButton, addParamButton, removeParamButton;

    // Makes the provider and lists the fixed rows, once, when the panel is made.
    void Bind();
    void Show() override;
    void Hide() override;
    void AddParam();
    void RemoveLastParam();
    void InvokeNotification();
    const std::shared_ptr<FakeNotificationsProvider>& Provider() const noexcept { return _notificationsProvider; }

    static void Register(engine::Ref<engine::FontLibrary> fonts, std::function<glm::ivec2()> screenPixels,
                         std::vector<Param> staticKeyParams);

protected:
    void OnDestroyed() override;

private:
    std::shared_ptr<FakeNotificationsProvider> _notificationsProvider;
    std::vector<std::function<void()>> _unlisten;
    int _addedParamsCount = 0;
    bool _registered = false;
};

}  // namespace ui::development
