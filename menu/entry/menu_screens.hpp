#pragma once
// The menu's screens beyond game selection arrive by registration: a module that builds a screen
// registers how to make its controller, as a window or a popup of the main context or of the
// authentication context. The contexts register them in the menu's fixed order; a screen that no
// module registered is not offered (its buttons stay hidden, requests for it are refused with a log
// line). Process-wide; Reset forgets every registration.

#include "engine/container/container.hpp"
#include "engine/scene/scene_object.hpp"
#include "ui/core/ui_context.hpp"

#include <functional>
#include <vector>

namespace menu::entry {

enum class MenuScreenKind { Window, Popup };
enum class MenuContextKind { Main, Authentication };

// What a screen maker is given: the menu scene's container (the menu's services, the contexts'
// shared parts), the context the screen is registered in and the object the menu's screens are
// made under (unset where the context has none).
struct MenuScreenSetup {
    engine::Container& container;
    ui::core::IUIContext& context;
    engine::Handle<engine::SceneObject> screensRoot;
};

class MenuScreens final {
public:
    using Maker = std::function<ui::core::ScreenControllerPtr(MenuScreenSetup& setup)>;
    struct Entry {
        ui::core::ScreenType key;
        MenuScreenKind kind;
        MenuContextKind context;
        Maker make;
    };

    // A later registration of the same key in the same context replaces the earlier one.
    static void Register(ui::core::ScreenType key, MenuScreenKind kind, MenuContextKind context, Maker make);
    static bool Has(ui::core::ScreenType key, MenuContextKind context);
    // In the menu's order of screens: the windows first, then the popups, each by the order of
    // the menu's table; keys outside it after, in registration order.
    static std::vector<Entry> For(MenuContextKind context);
    static void Reset();

    // The order in which the main context registers its screens.
    static const std::vector<ui::core::ScreenType>& MainOrder();
    static const std::vector<ui::core::ScreenType>& AuthenticationOrder();
};

}  // namespace menu::entry
