#pragma once
// The plain difficulty controller: the difficulty stored per game type changes only when it is
// set. The null controller has no difficulty at all.

#include "engine/core/object.hpp"
#include "foundation/storage/player_prefs_property.hpp"
#include "games/framework/difficulty/difficulty_provider.hpp"

#include <optional>

namespace games {

class DifficultyController : public IDifficultyController {
public:
    static constexpr const char* DifficultyPrefix = "difficulty_";

    DifficultyType CurrentDifficulty() const override;
    void SetCurrentDifficulty(DifficultyType difficulty) override;
    // As for a child who plays at `difficulty`: it is the current one, and what the controller
    // follows from one level to the next is brought to it, so that the next level's difficulty is
    // chosen from there as for that child. The plain controller only sets it.
    virtual void StartAt(DifficultyType difficulty) { SetCurrentDifficulty(difficulty); }
    std::vector<DifficultyType> AvailableDifficulties() const override { return _availableDifficulties; }
    void Initialize(const GameDataRef& gameData) override;
    void SetGame(IGame* game) override;
    void Dispose() override;
    engine::Event<DifficultyType>& DifficultyChanged() override { return _difficultyChanged; }

protected:
    virtual void OnLevelCompleted() {}
    virtual std::string KindName() const { return "DifficultyController"; }
    void Log(const std::string& message) const;

    const GameDataRef& Data() const noexcept { return _gameData; }
    const engine::Handle<engine::Object>& GameObject() const noexcept { return _gameObject; }
    IGame* KeptGame() const;

private:
    GameDataRef _gameData;
    std::vector<DifficultyType> _availableDifficulties;
    std::optional<foundation::PlayerPrefsEnum<DifficultyType>> _savedDifficulty;
    IGame* _game = nullptr;
    engine::Handle<engine::Object> _gameObject;
    engine::ListenerId _levelCompletedListener = 0;
    engine::Event<DifficultyType> _difficultyChanged;
};

class NullDifficultyController final : public IDifficultyController {
public:
    DifficultyType CurrentDifficulty() const override { return _difficulty; }
    void SetCurrentDifficulty(DifficultyType difficulty) override { _difficulty = difficulty; }
    std::vector<DifficultyType> AvailableDifficulties() const override { return {}; }
    void Initialize(const GameDataRef&) override {}
    void SetGame(IGame*) override {}
    void Dispose() override {}
    engine::Event<DifficultyType>& DifficultyChanged() override { return _never; }

private:
    DifficultyType _difficulty = DifficultyType::None;
    engine::Event<DifficultyType> _never;
};

}  // namespace games
