/*
 * Collects the games' data from a loaded asset and manages that asset's handle. The provider loads
 * on demand and returns a reference into the asset, so the reference must not be used after
 * Dispose().
 */
#include "games/framework/data/games_structure.hpp"

#include "services/assets/assets_system.hpp"

#include <stdexcept>

namespace games {

const std::vector<GameDataRef>& GamesStructureStorage::GamesData() const {
    if (!_gamesData) {
        std::vector<GameDataRef> gamesData;
        gamesData.reserve(_gameDataStorages.size());
        // An empty storage reference becomes a null entry, so positions still match the authored
        // order; readers must expect nulls.
        for (const auto& storage : _gameDataStorages) gamesData.push_back(storage ? storage->GameData() : nullptr);
        _gamesData = std::move(gamesData);
    }
    return *_gamesData;
}

const IGameStructure& GamesStructureProvider::Structure() {
    if (services::assets::IsNullOrInvalid(_structure)) {
        _structure = services::assets::AssetsSystem::LoadAsset(_structureKey, typeid(GamesStructureStorage));
        if (services::assets::IsNullOrInvalid(_structure) || !_structure->Source<GamesStructureStorage>()) {
            // Drops the unusable handle before throwing, so the next call tries to load again.
            Dispose();
            throw std::runtime_error("No games structure under the key " + _structureKey);
        }
    }
    return *_structure->Source<GamesStructureStorage>();
}

void GamesStructureProvider::Dispose() {
    if (!_structure) return;
    auto structure = std::move(_structure);
    _structure.reset();
    if (!structure->IsReleased()) structure->Release();
}

}  // namespace games
