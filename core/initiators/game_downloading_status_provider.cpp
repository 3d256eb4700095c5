#include "core/initiators/game_downloading_status_provider.hpp"

#include "services/assets/assets_system.hpp"

#include <stdexcept>

namespace core::initiators {

using services::assets::AssetsSystem;
using services::assets::DownloadStatus;

void AssetsSystemGameDownloadingStatusProvider::Initialize() {
    for (const auto& [id, type] : _structure->GameTypes()) _gameTypes[id] = type;
    if (_subscription == 0)
        _subscription = AssetsSystem::OnAssetDownloadStateChanged().Add(
            this, &AssetsSystemGameDownloadingStatusProvider::OnDownloadStateChanged);
}

void AssetsSystemGameDownloadingStatusProvider::Dispose() {
    if (_subscription == 0) return;
    AssetsSystem::OnAssetDownloadStateChanged().Remove(_subscription);
    _subscription = 0;
}

void AssetsSystemGameDownloadingStatusProvider::OnDownloadStateChanged(const std::string& key, DownloadStatus status) {
    if (status != DownloadStatus::Loaded) return;
    for (const auto& [id, type] : _gameTypes)
        if (type == key) OnGameLoaded.Raise(id);
}

bool AssetsSystemGameDownloadingStatusProvider::IsAllGamesLoaded() {
    for (const auto& [id, type] : _gameTypes)
        if (AssetsSystem::GetAssetDownloadStatus(type) != DownloadStatus::Loaded) return false;
    return true;
}

DownloadStatus AssetsSystemGameDownloadingStatusProvider::GetGameLoadingStatus(const std::string& gameId) {
    auto found = _gameTypes.find(gameId);
    if (found == _gameTypes.end()) throw std::invalid_argument("There is no available game with " + gameId);
    return AssetsSystem::GetAssetDownloadStatus(found->second);
}

}  // namespace core::initiators
