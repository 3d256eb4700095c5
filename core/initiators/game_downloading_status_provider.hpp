#pragma once
// Whether each game's downloadable content is present, for the game selection and the game launch;
// announces each game whose content arrives. A game's content is addressed by its game type's name.

#include "engine/core/event.hpp"
#include "services/assets/assets_types.hpp"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace core::initiators {

// The games structure as the content status sees it: (game id, game type name) in structure order.
// The games framework registers its structure behind this.
class IGamesStructureView {
public:
    virtual ~IGamesStructureView() = default;
    virtual std::vector<std::pair<std::string, std::string>> GameTypes() const = 0;
};

class IGameDownloadingStatusProvider {
public:
    virtual ~IGameDownloadingStatusProvider() = default;
    engine::Event<const std::string&> OnGameLoaded;  // the game id
    virtual bool IsAllGamesLoaded() = 0;
    // Throws std::invalid_argument "There is no available game with ID" for a game not in the structure.
    virtual services::assets::DownloadStatus GetGameLoadingStatus(const std::string& gameId) = 0;
};

class AssetsSystemGameDownloadingStatusProvider final : public engine::Object, public IGameDownloadingStatusProvider {
public:
    explicit AssetsSystemGameDownloadingStatusProvider(std::shared_ptr<const IGamesStructureView> structure)
        : _structure(std::move(structure)) {}
    ~AssetsSystemGameDownloadingStatusProvider() override { Dispose(); }

    void Initialize();
    void Dispose();
    bool IsAllGamesLoaded() override;
    services::assets::DownloadStatus GetGameLoadingStatus(const std::string& gameId) override;

private:
    void OnDownloadStateChanged(const std::string& key, services::assets::DownloadStatus status);

    std::shared_ptr<const IGamesStructureView> _structure;
    std::map<std::string, std::string> _gameTypes;  // game id to its content key
    engine::ListenerId _subscription = 0;
};

}  // namespace core::initiators
