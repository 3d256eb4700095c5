#pragma once
// The developer panel of a game scene that skips the level being played: its one button completes
// the level as if the child had finished it, credits the adaptive difficulty with a completed
// level, and starts the next level of the game's sequence (the first after the last). The game
// scenes offer it in the debug console while development mode is on.

#include "engine/tasks/task.hpp"
#include "engine/text/font_library.hpp"
#include "games/framework/difficulty/difficulty_provider.hpp"
#include "ui/development/development_contracts.hpp"
#include "ui/development/development_view.hpp"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <optional>

namespace games {

class GameLauncherFactory;
class IGame;
class IGameDifficultyDataProvider;

class ChangeGameLevelPanel final : public ui::development::DevelopmentView,
                                   public ui::development::IInjectedDevelopmentPart {
public:
    static constexpr std::string_view LogTag = "ChangeGameLevelPanel";
    static constexpr std::string_view PanelPath = "Development/ChangeGameLevel";

    engine::Handle<engine::Button> nextLevelButton;

    // The launcher factory and the difficulty data, from the game scene's container.
    void Construct(engine::Container& container) override;
    void Construct(std::shared_ptr<GameLauncherFactory> gameLauncherFactory,
                   std::shared_ptr<IGameDifficultyDataProvider> gameDifficultyDataProvider);

    // Skips the level of the game in the open scene. Throws std::logic_error when the launcher is
    // not a sequenced one, after the level was completed.
    engine::Task<> OnNextLevelButtonClickedAsync();
    // Calls every handler of the game's rated-event report with `type`, as the game would.
    static void InvokeRatePointReachedEvent(IGame& game, RateType type);

    // Registers the panel's template, drawn with the console's look.
    static void Register(engine::Ref<engine::FontLibrary> fonts, std::function<glm::ivec2()> screenPixels);
    // Makes every game scene offer the panel in the debug console ("Next level", under "Game").
    static void AddToGameScenes();

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    std::shared_ptr<GameLauncherFactory> _gameLauncherFactory;
    std::shared_ptr<IGameDifficultyDataProvider> _gameDifficultyDataProvider;
    std::optional<engine::ListenerId> _clickListener;
};

}  // namespace games
