/*
 * Keeps one process-wide list of screen makers and hands it out in the menu's order. Register puts
 * an entry into the list; For copies out the entries of one context and sorts them by kind, then
 * by place in that context's table. Registration must come before a context is built, because
 * building reads the list once through For and a later entry does not reach that context.
 */
#include "menu/entry/menu_screens.hpp"

#include "engine/data/sequence.hpp"

#include <algorithm>

namespace menu::entry {
namespace {

using ui::core::ScreenType;

// The static inside the function is made on first use, so a module that registers during static
// initialization of another source file still finds a live list.
std::vector<MenuScreens::Entry>& Entries() {
    static std::vector<MenuScreens::Entry> entries;
    return entries;
}

}  // namespace

// Position here is the sort rank used by For: GameSelection is 0, Settings 1, Policies 26.
const std::vector<ScreenType>& MenuScreens::MainOrder() {
    static const std::vector<ScreenType> order{ScreenType::GameSelection,
                                               ScreenType::Settings,
                                               ScreenType::AddChildProfile,
                                               ScreenType::EditChildProfile,
                                               ScreenType::ProfilesManager,
                                               ScreenType::MoreActivities,
                                               ScreenType::Feedback,
                                               ScreenType::ContactSupport,
                                               ScreenType::DeleteFeedback,
                                               ScreenType::TimeLimit,
                                               ScreenType::Localization,
                                               ScreenType::OnBoarding,
                                               ScreenType::ReviewCollection,
                                               ScreenType::ProgressReport,
                                               ScreenType::Printables,
                                               ScreenType::ParentalGate,
                                               ScreenType::Survey,
                                               ScreenType::Information,
                                               ScreenType::RateMe,
                                               ScreenType::ChildrenProfilesOverlay,
                                               ScreenType::GameRateMe,
                                               ScreenType::ParentsContentSurvey,
                                               ScreenType::WeWillContactYouSoon,
                                               ScreenType::LocalizationPopup,
                                               ScreenType::InAppSurvey,
                                               ScreenType::PrintablesPopupSpeechRedirect,
                                               ScreenType::Policies};
    return order;
}

const std::vector<ScreenType>& MenuScreens::AuthenticationOrder() {
    static const std::vector<ScreenType> order{ScreenType::RestorePassword, ScreenType::SignIn,
                                               ScreenType::SignUp,          ScreenType::SignInSuccess,
                                               ScreenType::Information,     ScreenType::ResetPassword};
    return order;
}

void MenuScreens::Register(ScreenType key, MenuScreenKind kind, MenuContextKind context, Maker make) {
    auto& entries = Entries();
    // Key and context must both match, so Information can be registered for Main and for
    // Authentication side by side.
    std::erase_if(entries, [&](const Entry& entry) { return entry.key == key && entry.context == context; });
    entries.push_back({key, kind, context, std::move(make)});
}

bool MenuScreens::Has(ScreenType key, MenuContextKind context) {
    const auto& entries = Entries();
    return std::any_of(entries.begin(), entries.end(),
                       [&](const Entry& entry) { return entry.key == key && entry.context == context; });
}

// Returns copies, so a maker that registers or resets while a context walks the result does not
// disturb the walk.
std::vector<MenuScreens::Entry> MenuScreens::For(MenuContextKind context) {
    const auto& order = context == MenuContextKind::Main ? MainOrder() : AuthenticationOrder();
    auto rank = [&](ScreenType key) {
        auto at = std::find(order.begin(), order.end(), key);
        // A key outside the table gives the table's size, 27 for Main or 6 for Authentication,
        // which ranks it behind every listed key.
        return static_cast<size_t>(at - order.begin());
    };
    std::vector<Entry> chosen;
    for (const auto& entry : Entries())
        if (entry.context == context) chosen.push_back(entry);
    // Kind is compared before rank, so a popup of rank 0 still follows a window of rank 26.
    // Unlisted keys of one kind tie, and only a stable sort leaves them in registration order.
    engine::StableSort(chosen, [&](const Entry& a, const Entry& b) {
        if (a.kind != b.kind) return a.kind == MenuScreenKind::Window;
        return rank(a.key) < rank(b.key);
    });
    return chosen;
}

void MenuScreens::Reset() { Entries().clear(); }

}  // namespace menu::entry
