#pragma once
// The ordered list of every game's data, held in a data asset loaded on demand by its key.

#include "games/framework/data/game_data.hpp"
#include "services/assets/asset_handles.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace games {

// A data asset holding one game's data, of either kind.
class GameDataStorage final : public engine::Object {
public:
    explicit GameDataStorage(GameDataRef gameData) : _gameData(std::move(gameData)) {}
    const GameDataRef& GameData() const noexcept { return _gameData; }

private:
    GameDataRef _gameData;
};

class IGameStructure {
public:
    virtual ~IGameStructure() = default;
    // Every game's data in authored order.
    virtual const std::vector<GameDataRef>& GamesData() const = 0;
};

class GamesStructureStorage final : public engine::Object, public IGameStructure {
public:
    explicit GamesStructureStorage(std::vector<engine::Ref<GameDataStorage>> gameDataStorages)
        : _gameDataStorages(std::move(gameDataStorages)) {}
    // Built on the first read; the same list afterwards.
    const std::vector<GameDataRef>& GamesData() const override;

private:
    std::vector<engine::Ref<GameDataStorage>> _gameDataStorages;
    mutable std::optional<std::vector<GameDataRef>> _gamesData;
};

class IGamesStructureProvider {
public:
    virtual ~IGamesStructureProvider() = default;
    virtual const IGameStructure& Structure() = 0;
    virtual void Dispose() = 0;
};

class GamesStructureProvider final : public IGamesStructureProvider {
public:
    static constexpr std::string_view DefaultKey = "GamesStructure";

    explicit GamesStructureProvider(std::string structureKey) : _structureKey(std::move(structureKey)) {}
    ~GamesStructureProvider() override { Dispose(); }
    GamesStructureProvider(const GamesStructureProvider&) = delete;
    GamesStructureProvider& operator=(const GamesStructureProvider&) = delete;

    // Loads the structure on the first read and again whenever the held handle is missing or no
    // longer valid. Throws std::runtime_error when the key holds no structure.
    const IGameStructure& Structure() override;
    // Releases the held handle, if any.
    void Dispose() override;

private:
    std::string _structureKey;
    std::shared_ptr<services::assets::BaseAsset> _structure;
};

}  // namespace games
