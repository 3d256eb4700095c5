#pragma once
// Makes the difficulty controller of the kind configured for a game's type.

#include "games/framework/difficulty/difficulty_data.hpp"

#include <functional>

namespace games {

class DifficultyControllerFactory final : public IDifficultyControllerFactory {
public:
    // `currentLanguage` gives the app's language when a repeatable controller is made.
    DifficultyControllerFactory(std::shared_ptr<IGameDifficultyDataProvider> dataProvider,
                                std::function<Language()> currentLanguage);
    std::shared_ptr<IDifficultyController> Create(const GameDataRef& gameData) override;
    void Dispose();

private:
    std::shared_ptr<IGameDifficultyDataProvider> _dataProvider;
    std::function<Language()> _currentLanguage;
};

}  // namespace games
