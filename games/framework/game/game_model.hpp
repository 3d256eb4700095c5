/*
 * Bundles what one launch of a game needs: analytics, a difficulty provider, a language, game data
 * and optional hint settings. Readers depend on the abstract interface, while the implementation
 * takes everything through its constructor and offers no setters, so which objects it refers to
 * stays fixed after construction.
 */
#pragma once
// The record a launcher hands to its game once per launch.

#include "games/framework/analytics/game_analytics.hpp"
#include "games/framework/difficulty/difficulty_provider.hpp"
#include "games/framework/hints/game_helpers_settings.hpp"

#include <memory>
#include <optional>

namespace games {

class IGameModel {
public:
    virtual ~IGameModel() = default;
    // Returned by reference into the model: a caller that may outlive the model must copy the
    // shared pointer, not keep the reference.
    virtual const std::shared_ptr<IGameAnalytics>& GameAnalytics() const = 0;
    virtual const std::shared_ptr<IDifficultyProvider>& DifficultyProvider() const = 0;
    virtual Language GameLanguage() const = 0;
    // Absent when no hint settings exist for this game.
    virtual const std::optional<GameHelpersSettings>& HelpersSettings() const = 0;
    virtual const GameDataRef& GameData() const = 0;
};

class GameModel final : public IGameModel {
public:
    // Takes its arguments by value and moves them in, sharing ownership of both services with
    // whoever else holds them. Pointers are stored as given, null included.
    GameModel(std::shared_ptr<IGameAnalytics> gameAnalytics, std::shared_ptr<IDifficultyProvider> difficultyProvider,
              Language language, GameDataRef gameData, std::optional<GameHelpersSettings> helpersSettings)
        : _analytics(std::move(gameAnalytics)),
          _difficulty(std::move(difficultyProvider)),
          _language(language),
          _gameData(std::move(gameData)),
          _helpers(std::move(helpersSettings)) {}

    const std::shared_ptr<IGameAnalytics>& GameAnalytics() const override { return _analytics; }
    const std::shared_ptr<IDifficultyProvider>& DifficultyProvider() const override { return _difficulty; }
    Language GameLanguage() const override { return _language; }
    const std::optional<GameHelpersSettings>& HelpersSettings() const override { return _helpers; }
    const GameDataRef& GameData() const override { return _gameData; }

private:
    std::shared_ptr<IGameAnalytics> _analytics;
    std::shared_ptr<IDifficultyProvider> _difficulty;
    Language _language;
    GameDataRef _gameData;
    std::optional<GameHelpersSettings> _helpers;
};

}  // namespace games
