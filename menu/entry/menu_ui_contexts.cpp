/*
 * Builds the menu's UI contexts from the registered screen makers and decides, for each request,
 * whether a screen is shown, refused or put behind the parental gate. In the main context a gated
 * request goes through AskGate, which shows the gate with a callback that repeats the request. The
 * wrapper that ShowScreen puts around a gate's callback raises the shared counter _passing while
 * the caller is told, and that is what lets the repeated request through instead of asking again.
 */
#include "menu/entry/menu_ui_contexts.hpp"

#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "menu/game_selection/menu_screen_data.hpp"

#include <algorithm>

namespace menu::entry {

using ui::core::ScreenType;

bool MenuContextBase::HasScreen(ScreenType key) const {
    return std::find(_registered.begin(), _registered.end(), key) != _registered.end();
}

bool MenuContextBase::HasWindow(ScreenType key) const {
    return std::find(_windows.begin(), _windows.end(), key) != _windows.end();
}

void MenuContextBase::ShowScreen(const engine::EnumKey& screenKey, const ui::core::ScreenDataPtr& screenData) {
    // Keys of another enum type are not checked here and go straight to the base context.
    if (screenKey.Is<ScreenType>() && !HasScreen(screenKey.As<ScreenType>())) {
        foundation::DevLog::LogWarning(foundation::LogTags::UI(),
                                       "The menu has no screen " + screenKey.ToString() + "; the request is refused");
        return;
    }
    UIContext::ShowScreen(screenKey, screenData);
}

// Makes the controllers and hands them to Initialize. Makers receive this context before
// Initialize has run, so they may keep the reference but must not expect its screens to be in
// place.
void MenuContextBase::Build(engine::Container& container, MenuContextKind kind,
                            std::vector<std::pair<ScreenType, ui::core::ScreenControllerPtr>> extra,
                            ScreenType defaultWindow, engine::Handle<engine::SceneObject> screensRoot,
                            const std::vector<ScreenType>* only) {
    std::vector<ui::core::ScreenControllerPtr> windows;
    std::vector<ui::core::ScreenControllerPtr> popups;
    for (auto& [key, controller] : extra) {
        windows.push_back(controller);
        _registered.push_back(key);
        _windows.push_back(key);
    }
    MenuScreenSetup setup{container, *this, screensRoot};
    for (const auto& entry : MenuScreens::For(kind)) {
        // Skips a registration for a key already supplied through `extra`, so a module cannot add
        // a second GameSelection to the main context.
        if (HasScreen(entry.key)) continue;
        if (only && std::find(only->begin(), only->end(), entry.key) == only->end()) continue;
        auto controller = entry.make(setup);
        // A maker may decline by returning null. The key then stays out of _registered, so
        // HasScreen is false and ShowScreen refuses it.
        if (!controller) continue;
        (entry.kind == MenuScreenKind::Window ? windows : popups).push_back(controller);
        _registered.push_back(entry.key);
        if (entry.kind == MenuScreenKind::Window) _windows.push_back(entry.key);
    }
    Initialize(std::move(windows), std::move(popups), engine::EnumKey(defaultWindow));
}

// Only membership counts here; the order of the screens still comes from MenuScreens::For.
const std::vector<ScreenType>& MenuPreviewUIContext::Screens() {
    static const std::vector<ScreenType> screens{ScreenType::Information, ScreenType::Policies,
                                                 ScreenType::ParentalGate, ScreenType::Survey};
    return screens;
}

MenuPreviewUIContext::MenuPreviewUIContext(engine::Container& container,
                                           engine::Handle<engine::SceneObject> screensRoot) {
    Build(container, MenuContextKind::Main, {}, ScreenType::None, screensRoot, &Screens());
}

MenuUIContext::MenuUIContext(engine::Container& container, ui::core::ScreenControllerPtr gameSelection,
                             engine::Handle<engine::SceneObject> screensRoot) {
    Build(container, MenuContextKind::Main, {{ScreenType::GameSelection, std::move(gameSelection)}},
          ScreenType::GameSelection, screensRoot);
}

bool MenuUIContext::InsideGrownUpsScreens() const {
    auto current = CurrentWindowKey();
    return *_passing > 0 || (current && current->Is<ScreenType>() && IsBehindParentalGate(current->As<ScreenType>()));
}

// A screen that is not registered needs no gate: the request goes on to the base ShowScreen, which
// refuses it, and nobody has to pass a gate for nothing.
bool MenuUIContext::NeedsGate(const engine::EnumKey& screen) const {
    return screen.Is<ScreenType>() && IsBehindParentalGate(screen.As<ScreenType>()) &&
           HasScreen(screen.As<ScreenType>()) && !InsideGrownUpsScreens();
}

void MenuUIContext::AskGate(const engine::EnumKey& screen, const ui::core::ScreenDataPtr& screenData,
                            std::function<void()> passed) {
    if (!HasScreen(ScreenType::ParentalGate)) {
        foundation::DevLog::LogWarning(foundation::LogTags::UI(), "The screen " + screen.ToString() +
                                                                      " opens past the parental gate, which the "
                                                                      "menu does not have; the request is refused");
        return;
    }
    // The gate gets the origin of the screen's data, or the screen's own name when there is no
    // data or its origin is empty.
    std::string origin = screenData && !screenData->From().empty() ? screenData->From() : screen.Name();
    // Calls the base version directly, as this only puts a window beneath the gate.
    if (!CurrentWindowKey())
        MenuContextBase::ShowScreen(ScreenType::GameSelection, std::make_shared<ui::core::ScreenData>(origin));
    // The counter doubles as a sign of life. `passed` captures a raw `this`, so it may run only
    // while the context still owns _passing.
    std::weak_ptr<int> alive = _passing;
    ShowScreen(ScreenType::ParentalGate,
               std::make_shared<ParentalScreenData>(origin, [alive, passed = std::move(passed)](bool ok) {
                   if (ok && alive.lock()) passed();
               }));
}

namespace {

// Counts a pass while it lasts.
class PassScope final {
public:
    // Shares ownership of the counter, so the decrement stays valid even if the callback destroys
    // the context. A null counter, used for a refusal, makes the scope do nothing.
    explicit PassScope(std::shared_ptr<int> counter) : _counter(std::move(counter)) {
        if (_counter) ++*_counter;
    }
    ~PassScope() {
        if (_counter) --*_counter;
    }
    // A copy would decrement a second time for one increment.
    PassScope(const PassScope&) = delete;
    PassScope& operator=(const PassScope&) = delete;

private:
    std::shared_ptr<int> _counter;
};

}  // namespace

void MenuUIContext::ShowScreen(const engine::EnumKey& screenKey, const ui::core::ScreenDataPtr& screenData) {
    if (screenKey == engine::EnumKey(ScreenType::ParentalGate)) {
        // The pass is told with the gate still shown: what its caller opens then is past the gate.
        if (auto gate = std::dynamic_pointer_cast<const ParentalScreenData>(screenData)) {
            std::weak_ptr<int> passing = _passing;
            auto told = [passing, confirm = gate->ConfirmAction](bool passed) {
                PassScope scope(passed ? passing.lock() : nullptr);
                if (confirm) confirm(passed);
            };
            MenuContextBase::ShowScreen(
                screenKey, std::make_shared<ParentalScreenData>(gate->From(), told, gate->MaxWrongAnswersCount));
            return;
        }
    }
    if (NeedsGate(screenKey)) {
        // On a pass the counter goes from 0 to 1, this lambda calls ShowScreen again, NeedsGate is
        // now false and the screen opens; then the counter returns to 0.
        AskGate(screenKey, screenData, [this, screenKey, screenData] { ShowScreen(screenKey, screenData); });
        return;
    }
    MenuContextBase::ShowScreen(screenKey, screenData);
}

// Going back is gated by the window it would return to. After a pass the same call is repeated and
// reaches the base, with the counter nested at 2 while it runs.
void MenuUIContext::ShowPreviousWindow(const ui::core::ScreenDataPtr& screenData) {
    if (auto previous = PreviousWindowKey(); previous && NeedsGate(*previous)) {
        AskGate(*previous, screenData, [this, screenData] { ShowPreviousWindow(screenData); });
        return;
    }
    // Judged here, from the window it leaves: the context reopens it once that has gone.
    PassScope scope(_passing);
    MenuContextBase::ShowPreviousWindow(screenData);
}

void MenuUIContext::Dispose() {
    // The destructor calls Dispose too, so a call after an explicit one must do nothing.
    if (IsDisposed()) return;
    UIContext::Dispose();
}

AuthenticationUIContext::AuthenticationUIContext(engine::Container& container,
                                                 engine::Handle<engine::SceneObject> screensRoot) {
    Build(container, MenuContextKind::Authentication, {}, ScreenType::None, screensRoot);
}

}  // namespace menu::entry
