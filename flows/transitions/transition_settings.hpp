#pragma once
// The remote settings of the transitions, under two keys: "TransitionsFlow" (the candidate flows,
// tried in order) and "TransitionSettings" (for each transition id and setting id, the template to
// show and its view data). Unknown property names and missing required ones refuse the read.

#include "core/conditions/condition.hpp"
#include "engine/data/data_value.hpp"
#include "flows/transitions/localization_key.hpp"
#include "services/remote_configs/config_source.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace flows::transitions {

struct Flow {
    Flow() = default;
    explicit Flow(std::string id) : Id(std::move(id)) {}
    virtual ~Flow() = default;
    std::string Id;
    std::string SettingId;
    // The flow is used only while the condition fits.
    std::shared_ptr<core::conditions::Condition> Condition;
    std::optional<std::string> SplitGroup;
    std::optional<std::string> SplitName;
};

// A flow whose templates are downloadable content, with the setting shown while they are not.
struct DownloadableFlow final : Flow {
    DownloadableFlow() = default;
    explicit DownloadableFlow(std::string id) : Flow(std::move(id)) {}
    std::string FallbackSettingId;
};

struct TransitionsFlow final : ::services::remote_configs::INestedConfig {
    std::vector<std::shared_ptr<Flow>> Flows;
    std::optional<std::string> SplitGroup;
    std::optional<std::string> SplitName;

    // Replaces each flow by the source's flow under its id (a Flow value), when there is one.
    void InitializeNestedValues(::services::remote_configs::IConfigSource& source) override;
};

struct GameSetting {
    GameSetting() = default;
    GameSetting(std::string gameId, std::string localizationKey)
        : GameId(std::move(gameId)), LocalizationKey(std::move(localizationKey)) {}
    std::optional<std::string> GameId;
    std::optional<std::string> LocalizationKey;
};

struct TransitionViewSettings {
    virtual ~TransitionViewSettings() = default;
    std::vector<std::shared_ptr<LocalizationKey>> LocalizationKeys;
};

struct GamesTransitionViewSettings final : TransitionViewSettings {
    GamesTransitionViewSettings() = default;
    explicit GamesTransitionViewSettings(std::vector<GameSetting> gameSettings)
        : GameSettings(std::move(gameSettings)) {}
    std::optional<std::vector<GameSetting>> GameSettings;
};

struct TransitionSettings {
    std::string Id;
    std::string TransitionId;
    std::string PrefabId;
    std::shared_ptr<TransitionViewSettings> ViewSettings;
};

// Readers of the two settings values. Faults are engine::DataError with the place.
class TransitionSettingsReader final {
public:
    // View settings of other features: chosen when `markerKey` is present (after the games' own
    // "GameSettings"), in registration order. `keys` are the names the kind adds to the base's;
    // `read` fills the kind's own fields, and the reader fills the base's. A kind registered
    // again under its marker replaces the earlier one.
    struct ViewSettingsKind {
        std::string markerKey;
        std::vector<std::string> keys;
        std::function<std::shared_ptr<TransitionViewSettings>(const engine::DataValue&)> read;
    };
    static void RegisterViewSettings(ViewSettingsKind kind);
    static void Reset();

    static std::shared_ptr<TransitionsFlow> ReadTransitionsFlow(const engine::DataValue& data);
    static std::shared_ptr<Flow> ReadFlow(const engine::DataValue& data);
    static std::vector<TransitionSettings> ReadTransitionSettings(const engine::DataValue& data);
    static std::shared_ptr<TransitionViewSettings> ReadViewSettings(const engine::DataValue& data);

    // How the configs provider reads the values. "TransitionsFlow" is a std::shared_ptr<TransitionsFlow>
    // (null for a JSON null), "TransitionSettings" a std::vector<TransitionSettings>, a flow
    // override a Flow (of its own subtype).
    static const ::services::remote_configs::ConfigType& TransitionsFlowType();
    static const ::services::remote_configs::ConfigType& TransitionSettingsType();
    static const ::services::remote_configs::ConfigType& FlowType();
};

}  // namespace flows::transitions
