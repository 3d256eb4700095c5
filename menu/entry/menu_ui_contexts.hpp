#pragma once
// The menu's two UI contexts. The main one holds game selection and every parents' and menu
// screen (default window GameSelection); the authentication one holds the sign-in, sign-up and
// password screens (no default window). Each registers, in the menu's fixed order, the screens
// that modules registered for it (MenuScreens); a screen key is shown only through the context
// that registers it, and a request for a key nobody registered is refused with a log line.
//
// The main context keeps the grown-ups' screens (IsBehindParentalGate) behind the parental gate
// whoever asks: a request for one, or a back to one, from outside them opens the gate first and
// the screen once it passes (over game selection when no window is open), and nothing when it is
// refused or the menu has no gate. Inside them (the current window is one of them) and while a
// gate tells its caller of a pass, they open at once.

#include "engine/core/object.hpp"
#include "menu/entry/menu_screens.hpp"

#include <functional>
#include <memory>

namespace menu::entry {

class MenuContextBase : public engine::Object, public ui::core::UIContext {
public:
    bool HasScreen(ui::core::ScreenType key) const;
    // Whether the screen is one of this context's windows (not a popup).
    bool HasWindow(ui::core::ScreenType key) const;
    // Shows the screen when it is registered here; otherwise logs and refuses.
    void ShowScreen(const engine::EnumKey& screenKey, const ui::core::ScreenDataPtr& screenData) override;

protected:
    // `extra` are controllers made by the menu itself, by key, placed in the fixed order. With
    // `only`, just those of the registered screens.
    void Build(engine::Container& container, MenuContextKind kind,
               std::vector<std::pair<ui::core::ScreenType, ui::core::ScreenControllerPtr>> extra,
               ui::core::ScreenType defaultWindow, engine::Handle<engine::SceneObject> screensRoot,
               const std::vector<ui::core::ScreenType>* only = nullptr);

private:
    std::vector<ui::core::ScreenType> _registered;
    std::vector<ui::core::ScreenType> _windows;
};

class MenuUIContext final : public MenuContextBase {
public:
    // `gameSelection`: the menu's own home screen, always registered first.
    // `screensRoot`: where the registered screens make their views.
    MenuUIContext(engine::Container& container, ui::core::ScreenControllerPtr gameSelection,
                  engine::Handle<engine::SceneObject> screensRoot = {});
    ~MenuUIContext() override { MenuUIContext::Dispose(); }
    void Dispose() override;
    void ShowScreen(const engine::EnumKey& screenKey, const ui::core::ScreenDataPtr& screenData) override;
    void ShowPreviousWindow(const ui::core::ScreenDataPtr& screenData) override;

private:
    bool InsideGrownUpsScreens() const;
    // Whether `screen` must wait for the gate now; a gated screen the menu cannot gate is refused.
    bool NeedsGate(const engine::EnumKey& screen) const;
    void AskGate(const engine::EnumKey& screen, const ui::core::ScreenDataPtr& screenData,
                 std::function<void()> passed);

    // Above zero while a gate tells its caller of a pass; held weakly by the gates' callbacks.
    std::shared_ptr<int> _passing = std::make_shared<int>(0);
};

// A context of the menu's own popups that a tester opens by hand (information, policies, the parental
// gate and surveys) with no window, its views made under `screensRoot`.
class MenuPreviewUIContext final : public MenuContextBase {
public:
    static const std::vector<ui::core::ScreenType>& Screens();
    MenuPreviewUIContext(engine::Container& container, engine::Handle<engine::SceneObject> screensRoot);
};

class AuthenticationUIContext final : public MenuContextBase {
public:
    static constexpr std::string_view ContainerId = "Authentication";
    explicit AuthenticationUIContext(engine::Container& container,
                                     engine::Handle<engine::SceneObject> screensRoot = {});
};

}  // namespace menu::entry
