#include "menu/entry/requested_screen.hpp"

#include "engine/data/enum_table.hpp"
#include "foundation/log/dev_log.hpp"
#include "menu/entry/menu_ui_contexts.hpp"
#include "menu/game_selection/menu_screen_data.hpp"

namespace menu::entry {

using ui::core::ScreenType;

ScreenAvailability OrMenuAvailability(ScreenAvailability available) {
    if (available) return available;
    return [](const ui::core::IUIContext& context, ScreenType screen) {
        const auto* menu = dynamic_cast<const MenuContextBase*>(&context);
        return menu && (menu->HasWindow(screen) || (screen == ScreenType::ParentalGate && menu->HasScreen(screen)));
    };
}

bool OffersRequestedScreen(const ui::core::IUIContext& main, ScreenType screen, const ScreenAvailability& available,
                           const ScreenRequester& requester) {
    std::string asker(requester.name);
    if (OpensOnlyWithCallersData(screen)) {
        foundation::DevLog::LogWarning(requester.logTag, "The " + asker + " names the screen " +
                                                             engine::EnumName(screen) +
                                                             ", which opens only with its caller's own data");
        return false;
    }
    if (!available(main, screen)) {
        foundation::DevLog::LogWarning(
            requester.logTag,
            "The " + asker + " names the screen " + engine::EnumName(screen) + ", which the menu does not offer");
        return false;
    }
    if (IsBehindParentalGate(screen) && !available(main, ScreenType::ParentalGate)) {
        foundation::DevLog::LogWarning(requester.logTag, "The " + asker + "'s screen " + engine::EnumName(screen) +
                                                             " needs the parental gate, which the menu does not offer");
        return false;
    }
    return true;
}

void ShowRequestedScreen(const std::shared_ptr<ui::core::IUIContext>& main, ScreenType screen,
                         ui::core::ScreenDataPtr data) {
    if (!IsBehindParentalGate(screen)) {
        main->ShowScreen(screen, data);
        return;
    }
    std::weak_ptr<ui::core::IUIContext> weak = main;
    std::string origin = data ? data->From() : std::string();
    main->ShowScreen(ScreenType::ParentalGate,
                     std::make_shared<ParentalScreenData>(std::move(origin), [weak, screen, data](bool passed) {
                         auto context = weak.lock();
                         if (passed && context) context->ShowScreen(screen, data);
                     }));
}

}  // namespace menu::entry
