/*
 * Decides whether a screen asked for from outside the menu may open, and opens it.
 * OffersRequestedScreen only checks and logs, while ShowRequestedScreen does not repeat those
 * checks, so a caller must ask the first before calling the second. Callbacks that wait for the
 * gate or for a rotation hold the context weakly and do nothing once it is gone.
 */
#include "menu/entry/requested_screen.hpp"

#include "engine/data/enum_table.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/screen/screen_utils.hpp"
#include "menu/entry/menu_ui_contexts.hpp"
#include "menu/game_selection/menu_screen_data.hpp"

namespace menu::entry {

using ui::core::ScreenType;

ScreenAvailability OrMenuAvailability(ScreenAvailability available) {
    if (available) return available;
    return [](const ui::core::IUIContext& context, ScreenType screen) {
        const auto* menu = dynamic_cast<const MenuContextBase*>(&context);
        // Popups do not count as available, except the gate, which has to be found whether it is
        // registered as a window or a popup.
        return menu && (menu->HasWindow(screen) || (screen == ScreenType::ParentalGate && menu->HasScreen(screen)));
    };
}

// `available` is called without a check for empty, so an optional rule has to go through
// OrMenuAvailability first.
bool OffersRequestedScreen(const ui::core::IUIContext& main, ScreenType screen, const ScreenAvailability& available,
                           const ScreenRequester& requester) {
    std::string asker(requester.name);
    // Tested first, so a request for ParentalGate itself is refused here even though the
    // availability rule would accept it.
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
    if (!RequestedScreenNeedsGate(screen)) return true;
    if (!available(main, ScreenType::ParentalGate)) {
        foundation::DevLog::LogWarning(requester.logTag, "The " + asker + "'s screen " + engine::EnumName(screen) +
                                                             " needs the parental gate, which the menu does not offer");
        return false;
    }
    return true;
}

namespace {

// The questionnaire is drawn for portrait, as at the first launch; once it hands over to another
// window (game selection), the menu turns back to landscape.
void ShowQuestionnaire(const std::shared_ptr<ui::core::IUIContext>& main, ui::core::ScreenDataPtr data) {
    std::weak_ptr<ui::core::IUIContext> weak = main;
    foundation::ScreenUtils::SetOrientation(foundation::ScreenOrientation::Portrait, [weak, data] {
        auto context = weak.lock();
        if (!context) return;
        // The listener needs its own id to remove itself, but the id exists only once Add has
        // returned; the shared slot is filled then and read later.
        auto watch = std::make_shared<engine::ListenerId>(0);
        *watch = context->ScreenChanged().Add(
            [weak, watch](const ui::core::OptionalScreenKey&, const engine::EnumKey& shown) {
                // Showing the questionnaire raises this event too, as the listener is added before
                // ShowScreen. That change is ignored; the next one to another key removes the
                // listener and turns the screen back.
                if (shown == engine::EnumKey(ScreenType::OnBoarding)) return;
                if (auto live = weak.lock()) live->ScreenChanged().Remove(*watch);
                foundation::ScreenUtils::SetOrientation(foundation::ScreenOrientation::LandscapeLeft);
            });
        context->ShowScreen(ScreenType::OnBoarding, data);
    });
}

void Show(const std::shared_ptr<ui::core::IUIContext>& main, ScreenType screen, const ui::core::ScreenDataPtr& data) {
    if (screen == ScreenType::OnBoarding)
        ShowQuestionnaire(main, data);
    else
        main->ShowScreen(screen, data);
}

}  // namespace

void ShowRequestedScreen(const std::shared_ptr<ui::core::IUIContext>& main, ScreenType screen,
                         ui::core::ScreenDataPtr data) {
    if (!RequestedScreenNeedsGate(screen)) {
        Show(main, screen, data);
        return;
    }
    std::weak_ptr<ui::core::IUIContext> weak = main;
    std::string origin = data ? data->From() : std::string();
    main->ShowScreen(ScreenType::ParentalGate,
                     std::make_shared<ParentalScreenData>(std::move(origin), [weak, screen, data](bool passed) {
                         auto context = weak.lock();
                         if (passed && context) Show(context, screen, data);
                     }));
}

}  // namespace menu::entry
