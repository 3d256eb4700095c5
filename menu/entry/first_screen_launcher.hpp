#pragma once
// Which screen the menu opens first on each entry: the onboarding while it is not completed (when
// a module registered it), else the screen some other part of the app stored in the menu storage
// (one asked for from outside the app opens as a link's would), else game selection. When the
// onboarding ends in game selection the device is turned to landscape and the trigger
// "shown_game_selection_after_vertical_flow" is offered.

#include "core/onboarding/onboarding_storage.hpp"
#include "engine/tasks/task.hpp"
#include "menu/entry/menu_ui_contexts.hpp"
#include "menu/game_selection/menu_storage.hpp"
#include "ui/invokers/screen_invokers.hpp"

#include <functional>
#include <memory>

namespace menu::entry {

// The data of the onboarding screen: the screen it opens when all pages are done.
class OnBoardingScreenData final : public ui::core::ScreenData {
public:
    OnBoardingScreenData(std::string from, ui::core::ScreenType transitionScreenKey)
        : ScreenData(std::move(from)), _transitionScreenKey(transitionScreenKey) {}
    ui::core::ScreenType TransitionScreenKey() const noexcept { return _transitionScreenKey; }

private:
    ui::core::ScreenType _transitionScreenKey;
};

// Whether the parent was sent to the store's review page since; clearing forgets it.
struct ReviewRedirect {
    std::function<bool()> ratedByRedirect;
    std::function<void()> resetSave;
};

class FirstScreenLauncher final : public engine::Object {
public:
    static constexpr std::string_view MainSource = "FirstScreenLaunch";
    static constexpr std::string_view AfterOnBoardingTrigger = "shown_game_selection_after_vertical_flow";

    FirstScreenLauncher(MenuStorage& menuStorage, ui::invokers::ITriggerScreenInvoker* triggerScreenInvoker,
                        core::onboarding::OnBoardingStorage& onBoardingStorage, ReviewRedirect reviewRedirect);
    ~FirstScreenLauncher() override;

    void Initialize(MenuContextBase& context, ui::core::IUIContext& authContext,
                    const ui::core::ScreenData& screenData);

private:
    static ui::core::ScreenDataPtr DataFor(const MenuSelectionData& selection, const std::string& origin);
    // A screen asked for from outside the app: opened as a link's would be, over game selection
    // when the gate comes first, and game selection in its place when it is refused.
    void OpenRequested(MenuContextBase& context, const MenuSelectionData& selection, const std::string& asker,
                       const std::string& origin);
    void OnScreenChanged(const ui::core::OptionalScreenKey& previous, const engine::EnumKey& shown);
    engine::Task<> RotateToLandscapeAsync();
    engine::Task<> AfterOnBoardingAsync();

    MenuStorage& _menuStorage;
    ui::invokers::ITriggerScreenInvoker* _triggerScreenInvoker;
    core::onboarding::OnBoardingStorage& _onBoardingStorage;
    ReviewRedirect _reviewRedirect;
    ui::core::ScreenType _mainScreenType = ui::core::ScreenType::GameSelection;
    MenuContextBase* _context = nullptr;
    engine::ListenerId _watch = 0;
    // Held for the launcher's life: a gate it opened shows nothing after the menu has gone.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace menu::entry
