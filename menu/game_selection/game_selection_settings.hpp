#pragma once
// What the game selection screen shows, under two remote settings. "GameSelectionFlowSettings" holds
// the flows in priority order, each naming a view and a display condition; "GameSelectionViewSettings"
// holds the views: groups of categories, each category's games and video contents, the ordering mode,
// badges, templates and header buttons. Every record refuses property names it does not declare and
// keeps its presence rules; a fault fails the read of the whole setting with engine::DataError.

#include "core/conditions/condition.hpp"
#include "core/milestones/milestones_system.hpp"
#include "engine/data/data_value.hpp"
#include "engine/data/enum_table.hpp"
#include "services/remote_configs/config_source.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace menu::game_selection {

using core::milestones::MilestoneType;

PELLO_ENUM(GamesSortingType, int32_t, None = 0, RandomInSession = 1, RandomLifetime = 2)
PELLO_ENUM(MilestoneSortingType, int32_t, None = 0, IncreaseThenDecrease = 1, IncreaseOnly = 2)
PELLO_ENUM(BadgeType, int32_t, None = 0, Circle = 1, Cloud = 2, Rectangle = 3, Cloud_v2 = 4)

struct GameSelectionContentType {
    static constexpr std::string_view Games = "Games";
    static constexpr std::string_view Video = "Video";
};

struct GameSelectionFlow : services::remote_configs::ISplitTest {
    std::string Id;
    std::string ViewId;
    std::shared_ptr<core::conditions::Condition> Condition;  // none: the flow always fits
    std::optional<std::string> SplitGroupValue;
    std::optional<std::string> SplitNameValue;

    const std::string& SplitGroup() const override;
    const std::string& SplitName() const override;
};

struct GameSelectionFlowSettings : services::remote_configs::ISplitTest, services::remote_configs::INestedConfig {
    std::vector<std::shared_ptr<GameSelectionFlow>> Flows;
    std::optional<std::string> SplitGroupValue;
    std::optional<std::string> SplitNameValue;

    const std::string& SplitGroup() const override;
    const std::string& SplitName() const override;
    // Replaces each flow by the source's GameSelectionFlow stored under the flow's id, in place.
    void InitializeNestedValues(services::remote_configs::IConfigSource& source) override;
};

struct BadgeViewSettings {
    BadgeViewSettings() = default;
    BadgeViewSettings(std::string localizationKey, menu::game_selection::BadgeType type)
        : BadgeLocalizationKey(std::move(localizationKey)), BadgeType(type) {}
    virtual ~BadgeViewSettings() = default;
    std::string BadgeLocalizationKey;
    menu::game_selection::BadgeType BadgeType = BadgeType::None;
};

struct ContentBadgeViewSettings final : BadgeViewSettings {
    std::string ContentId;
};

struct GameViewSettings {
    virtual ~GameViewSettings() = default;
    std::string GameId;
    std::string GameLocalizationKey;
    std::optional<std::string> SelectorsId;
    // "Games" unless the record says otherwise; an explicit null leaves none.
    std::optional<std::string> ContentType = std::string(GameSelectionContentType::Games);

    bool HasSelectorsOverride() const { return SelectorsId && !SelectorsId->empty(); }
    bool IsVideo() const { return ContentType && *ContentType == GameSelectionContentType::Video; }
};

struct DailyGameViewSettings final : GameViewSettings {
    std::optional<std::vector<std::string>> DailyIconIds;

    bool HasDailyIcons() const { return DailyIconIds && !DailyIconIds->empty(); }
    // The icon of the given active day (1 on the first day), cycling through the ids; GameId
    // without ids.
    const std::string& GetDailyIconId(int activeDay) const;
};

using GameViewSettingsPtr = std::shared_ptr<const GameViewSettings>;

struct CategoryViewSettings {
    CategoryViewSettings() = default;
    std::string CategoryType;
    std::string CategoryLocalizationKey;
    std::string CategoryViewKey;
    std::shared_ptr<const BadgeViewSettings> BadgeViewSettings;
    std::string ClickedViewId;  // empty: a tap on the title opens nothing
};

struct CategorySettings {
    virtual ~CategorySettings() = default;
    std::shared_ptr<const menu::game_selection::CategoryViewSettings> CategoryViewSettings;
    std::shared_ptr<core::conditions::Condition> Condition;
};

struct SequencedCategorySettings final : CategorySettings {
    std::vector<GameViewSettingsPtr> GameViewSettings;
};

struct MilestoneSettings {
    MilestoneSettings() = default;
    MilestoneSettings(core::milestones::MilestoneType type, std::map<int32_t, std::vector<GameViewSettingsPtr>> map);

    core::milestones::MilestoneType MilestoneType = core::milestones::MilestoneType::None;
    // As read: decimal integer keys as text, in the order written.
    std::vector<std::pair<std::string, std::vector<GameViewSettingsPtr>>> RawMilestoneMap;

    // Built from the raw map at the first use and kept. Throws std::invalid_argument for a key that
    // is not a decimal 32-bit integer, or for two keys of one value.
    const std::map<int32_t, std::vector<GameViewSettingsPtr>>& MilestoneMap() const;

private:
    mutable std::optional<std::map<int32_t, std::vector<GameViewSettingsPtr>>> _milestoneMap;
};

struct MilestoneCategorySettings final : CategorySettings {
    std::vector<std::shared_ptr<const menu::game_selection::MilestoneSettings>> MilestoneSettings;
    menu::game_selection::MilestoneSortingType MilestoneSortingType = MilestoneSortingType::None;
};

using CategorySettingsPtr = std::shared_ptr<const CategorySettings>;

struct CategoriesSettings {
    std::vector<CategorySettingsPtr> CategorySettings;
    std::shared_ptr<core::conditions::Condition> Condition;
};

struct HeaderViewSettings {
    std::string ViewId;
    bool IsWorksheetsEnabled = false;
    bool IsParentZoneEnabled = false;
    bool IsProfileEnabled = false;
    bool IsLanguageEnabled = false;
    bool IsAdjustGamesEnabled = false;
    std::string AdjustGamesViewId;
    bool IsLanguageEnableLinkedToFirstEntry = false;
};

struct GameSelectionViewSettings {
    std::string Id;
    std::vector<std::shared_ptr<const menu::game_selection::CategoriesSettings>> CategoriesSettings;
    std::vector<std::shared_ptr<const ContentBadgeViewSettings>> GamesBadgesSettings;
    menu::game_selection::GamesSortingType GamesSortingType = GamesSortingType::None;
    std::string ViewId;
    std::string SelectorsId;
    std::shared_ptr<const menu::game_selection::HeaderViewSettings> HeaderViewSettings;
};

using GameSelectionViewSettingsList = std::vector<std::shared_ptr<const GameSelectionViewSettings>>;

class GameSelectionSettingsReader final {
public:
    static constexpr std::string_view FlowSettingsKey = "GameSelectionFlowSettings";
    static constexpr std::string_view ViewSettingsKey = "GameSelectionViewSettings";

    static std::shared_ptr<GameSelectionFlowSettings> ReadFlowSettings(const engine::DataValue& data);
    static std::shared_ptr<GameSelectionFlow> ReadFlow(const engine::DataValue& data);
    static GameSelectionViewSettingsList ReadViewSettings(const engine::DataValue& data);
    // A milestone category when "MilestoneSettings" or "MilestoneSortingType" is present (the name
    // decides), else a sequenced one; null for a JSON null.
    static std::shared_ptr<CategorySettings> ReadCategory(const engine::DataValue& data);
    // A daily entry when "DailyIconIds" is present; null for a JSON null.
    static std::shared_ptr<GameViewSettings> ReadGameView(const engine::DataValue& data);

    // How the configs provider reads the keys: "GameSelectionFlowSettings" is a
    // std::shared_ptr<GameSelectionFlowSettings>, a flow override a GameSelectionFlow (by value),
    // "GameSelectionViewSettings" a GameSelectionViewSettingsList.
    static const services::remote_configs::ConfigType& FlowSettingsType();
    static const services::remote_configs::ConfigType& FlowType();
    static const services::remote_configs::ConfigType& ViewSettingsType();
};

}  // namespace menu::game_selection
