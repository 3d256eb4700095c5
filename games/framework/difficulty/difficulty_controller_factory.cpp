/*
 * Turns the controller kind configured for a game's type into a new controller. Create reads the
 * type's record from the data provider, then hands the point tables to the points kinds and the
 * current language to the repeatable kind. The result still needs Initialize and SetGame from its
 * user.
 */
#include "games/framework/difficulty/difficulty_controller_factory.hpp"

#include "games/framework/difficulty/points_difficulty_controller.hpp"
#include "games/framework/difficulty/repeatable_difficulty_controller.hpp"

#include <stdexcept>

namespace games {

DifficultyControllerFactory::DifficultyControllerFactory(std::shared_ptr<IGameDifficultyDataProvider> dataProvider,
                                                         std::function<Language()> currentLanguage)
    : _dataProvider(std::move(dataProvider)), _currentLanguage(std::move(currentLanguage)) {}

std::shared_ptr<IDifficultyController> DifficultyControllerFactory::Create(const GameDataRef& gameData) {
    if (!gameData) throw std::invalid_argument("gameData");
    auto data = _dataProvider->GetGameDifficultyData(gameData->Type());
    // A record without a kind is refused before the optional is dereferenced.
    if (!data.Controller) throw std::out_of_range("DifficultyController");
    switch (*data.Controller) {
        case DifficultyControllerKind::PointsWithMistakesCoefficient:
            return std::make_shared<PointsDifficultyControllerWithMistakesCoefficient>(data.PointsRanges,
                                                                                       data.PointsRates);
        case DifficultyControllerKind::Points:
            return std::make_shared<PointsDifficultyController>(data.PointsRanges, data.PointsRates);
        case DifficultyControllerKind::Repeatable: {
            auto controller = std::make_shared<RepeatableDifficultyController>();
            // The language is read once, at creation; without a language function it is English.
            controller->SetCurrentLanguage(_currentLanguage ? _currentLanguage() : Language::English);
            return controller;
        }
        case DifficultyControllerKind::Plain:
            return std::make_shared<DifficultyController>();
        case DifficultyControllerKind::Null:
            return std::make_shared<NullDifficultyController>();
    }
    // Reached only by a number outside the enum, since each case returns.
    throw std::out_of_range("DifficultyController");
}

void DifficultyControllerFactory::Dispose() {
    // The provider itself is kept, so Create still works afterwards; GameDifficultyDataProvider
    // then loads its storage again.
    if (_dataProvider) _dataProvider->Dispose();
}

}  // namespace games
