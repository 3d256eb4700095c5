#pragma once
// The one rule for a screen that something outside the menu's own taps asks for (a link, a
// home-screen quick action): it opens only when the main context has it as a window and, when it is
// one of the grown-ups' screens, only once the gate has passed. A screen that opens only with its
// caller's own record (the gate itself, the policies, an information popup) is never opened this
// way. The parents' questionnaire is a parents' screen when asked for from outside: it
// renames the profile and changes every answer. While the gate waits for another caller's answer,
// the gate itself refuses a gated request, so that the waiting caller keeps it. A refusal is
// logged as a warning naming who asked.

#include "menu/game_selection/menu_screen_data.hpp"
#include "ui/core/screen_data.hpp"
#include "ui/core/screen_type.hpp"
#include "ui/core/ui_context.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace menu::entry {

// Whether a context may show a screen; the gate is asked about as well before a gated screen.
using ScreenAvailability = std::function<bool(const ui::core::IUIContext&, ui::core::ScreenType)>;

// The given rule, or when empty the menu's own: one of its windows, or its parental gate.
ScreenAvailability OrMenuAvailability(ScreenAvailability available);

// Screens whose controllers need the record their caller makes (the child to edit, for one).
constexpr bool OpensOnlyWithCallersData(ui::core::ScreenType screen) noexcept {
    using ui::core::ScreenType;
    return screen == ScreenType::ParentalGate || screen == ScreenType::Policies || screen == ScreenType::Information ||
           screen == ScreenType::WeWillContactYouSoon || screen == ScreenType::EditChildProfile;
}

// Whether a screen asked for from outside opens only past the parental gate: the grown-ups'
// screens, and the questionnaire.
constexpr bool RequestedScreenNeedsGate(ui::core::ScreenType screen) noexcept {
    return IsBehindParentalGate(screen) || screen == ui::core::ScreenType::OnBoarding;
}

// Who asks for the screen, as log lines name it ("link", "quick action"), and its log tag.
struct ScreenRequester {
    std::string_view name;
    std::string_view logTag;
};

// Whether the screen may be opened in `main` at the requester's wish, and the gate before it when
// it needs one; a refusal is logged.
bool OffersRequestedScreen(const ui::core::IUIContext& main, ui::core::ScreenType screen,
                           const ScreenAvailability& available, const ScreenRequester& requester);

// Shows an offered screen with `data`; one that game selection gates only once the gate has
// passed (the gate opens with the data's origin), and not at all when the context is gone by then.
void ShowRequestedScreen(const std::shared_ptr<ui::core::IUIContext>& main, ui::core::ScreenType screen,
                         ui::core::ScreenDataPtr data);

}  // namespace menu::entry
