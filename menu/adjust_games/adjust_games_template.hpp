#pragma once
// The adjust-games flow as the app builds it: a card over the dimmed menu with three screens. The
// parent picks among the games the child played, tells how they feel for the child, and is
// thanked; a close button leaves at any screen. Every answer goes out as analytics only.

#include "engine/text/font_library.hpp"
#include "menu/adjust_games/played_games_selection.hpp"
#include "services/localization/localization_system.hpp"

#include <functional>
#include <memory>
#include <string>

namespace menu::adjust_games {

// Binds the flow's sources in the template's container.
class PlayedGamesSourcesInstaller final : public flows::BridgeInstaller {
public:
    std::function<PlayedGamesSources()> _sources;

protected:
    void InstallBindings() override;
};

// Ends the template when its flow completes or is closed.
class AdjustGamesCloseInstaller final : public flows::BridgeInstaller {
protected:
    void InstallBindings() override;
};

class AdjustGamesTemplate final {
public:
    static constexpr const char* Key = "adjust_games";
    static constexpr const char* PageTopic = "AdjustGames";
    // Drawn above the menu's screens, below its popups.
    static constexpr int CanvasOrder = 50;

    // `sources` is asked each time the flow opens, so that it lists the games as they are then.
    AdjustGamesTemplate(engine::Ref<engine::FontLibrary> fonts,
                        std::shared_ptr<services::localization::ILocalizationSystem> texts,
                        std::function<PlayedGamesSources()> sources);

    engine::SceneObject& Build(engine::SceneObject& parent) const;

private:
    engine::Ref<engine::FontLibrary> _fonts;
    std::shared_ptr<services::localization::ILocalizationSystem> _texts;
    std::function<PlayedGamesSources()> _sources;
};

// Makes the menu build the flow under its key.
void RegisterAdjustGamesTemplate(std::shared_ptr<const AdjustGamesTemplate> flowTemplate);

}  // namespace menu::adjust_games
