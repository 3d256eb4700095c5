#pragma once
// The app's menu: the child profiles, onboarding answers, milestones, play counters and the game
// selection provider it reads, composed once for the process, the display-condition checker over
// them, the onboarding questionnaire, and the builder of the menu scene.

#include "app/app_conditions.hpp"
#include "app/content_scenes.hpp"
#include "core/conditions/condition_checker.hpp"
#include "core/initiators/game_downloading_status_provider.hpp"
#include "core/profiles/children_data_provider.hpp"
#include "core/quick_actions/quick_actions_handler.hpp"
#include "core/startup/startup_contracts.hpp"
#include "integrations/accounts/authentication_service.hpp"
#include "menu/game_selection/game_selectors.hpp"
#include "menu/game_selection/menu_storage.hpp"
#include "services/localization/localization_system.hpp"
#include "services/remote_configs/configs_provider.hpp"
#include "services/scenes/scene_system.hpp"
#include "services/web/connection_checker.hpp"

#include <memory>

namespace engine {
class Container;
class ContentPack;
class FontLibrary;
class Scene;
}  // namespace engine

namespace app {

class MenuComposition final {
public:
    MenuComposition(std::shared_ptr<services::remote_configs::IConfigsProvider> configs,
                    std::shared_ptr<services::localization::LocalizationSystem> localization,
                    engine::Ref<services::web::IConnectionChecker> connection, engine::Container& container);
    ~MenuComposition();
    MenuComposition(const MenuComposition&) = delete;
    MenuComposition& operator=(const MenuComposition&) = delete;

    // The start-up's games-structure step initializes it.
    std::shared_ptr<core::startup::IStartupInitializable> GameSelection();
    // Answers once the games-structure step composed the menu; std::logic_error before.
    std::shared_ptr<core::conditions::IConditionChecker> Conditions();
    // The children's avatars and default name, once the games-structure step made them; else null.
    core::profiles::IChildrenDataProvider* ChildrenData() const;
    // The current child's name, once the games-structure step made the profiles; else empty.
    std::string ChildName() const;
    // Whether each game's content is on the device: the start-up's games-structure step
    // initializes it; game selection and the push handler read it.
    engine::Ref<core::initiators::AssetsSystemGameDownloadingStatusProvider> Downloads();
    // The record of the screen the next menu entry opens; it lives as long as the composition.
    std::shared_ptr<menu::MenuStorage> Storage();
    std::shared_ptr<core::condition_checker::IConditionChecker> ConditionChecker();
    // The start-up's services the conditions read; given before the start-up runs.
    void UseConditionServices(ConditionServices services);
    // Registers the flows the menu builds in code (the adjust-games flow) over the pack's pictures.
    void RegisterFlows(engine::Ref<engine::FontLibrary> fonts, engine::ContentPack& pack);
    // The menu's home-screen action, which opens the screen an action names. Throws
    // std::logic_error before the games-structure step composed the menu.
    engine::Ref<core::quick_actions::IActionBehaviour> ScreenOpening(services::scenes::ISceneSystem& scenes);
    // The accounts, for the flows that offer signing in.
    void SetAuthentication(engine::Ref<integrations::IAuthenticationService> authentication);
    // The video contents game selection offers; none offers none.
    void UseVideoSelectors(menu::game_selection::IVideoContentSelectorModels* selectors);
    // Fills the menu scene with its views made from the pack's templates.
    void BuildScene(engine::Scene& scene, ContentScenes& content);

private:
    struct Parts;
    static void RegisterOnboarding(Parts& parts);
    std::unique_ptr<Parts> _parts;
};

}  // namespace app
