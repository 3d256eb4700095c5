#pragma once
// What the popups that ask a parent how a game went share: the shape and texts of the popup as
// remote settings describe them (the class read tells the shape), the answers of the
// how-challenging popup, the data the game selection opens the popup with, and its analytics.

#include "engine/data/enum_table.hpp"
#include "ui/core/screen_data.hpp"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui::rate_me::game {

// The short popup: yes, no or not sure.
struct ViewSettings {
    virtual ~ViewSettings() = default;
    std::string ViewId;
    std::string RateHeaderKey;
};

// The how-challenging popup; the marker's value is never read.
struct ViewSettingsHowChallengingWasGame final : ViewSettings {
    std::optional<std::string> HowChallengingWasGameEnabled;
};

// The long popup: yes or no, then the answer points that fit the answer.
struct ViewSettingsWithPoints final : ViewSettings {
    std::string PointHeaderKey;
    std::vector<std::string> PositivePointsKeys;
    std::vector<std::string> NegativePointsKeys;
};

// The full-screen popup: one to five stars, then the answer points.
struct ViewSettingsWithCrossAndPoints final : ViewSettings {
    std::string PointHeaderKey;
    std::string DescriptionHeaderKey;
    std::vector<std::string> PositivePointsKeys;
    std::vector<std::string> NegativePointsKeys;
    bool CrossEnabled = false;
};

// The class is chosen by the names present, whatever their values: "HowChallengingWasGameEnabled"
// the how-challenging popup; else "PointHeaderKey" the full-screen one with "CrossEnabled" and the
// long one without; else the short one. A name no class of the family declares throws
// foundation::EnsureValidPropertiesException; JSON null reads as none.
void from_json(const nlohmann::json& json, ViewSettings& value);

class ViewSettingsConverter final {
public:
    static std::shared_ptr<const ViewSettings> Read(const nlohmann::json& json);
    static std::shared_ptr<const ViewSettings> Read(const nlohmann::ordered_json& json);
};

PELLO_ENUM(DifficultyType, int32_t, None = 0, TooEasy = 1, Easy = 2, JustRight = 3, Hard = 4, TooHard = 5)

// The popup about the game just played.
class GameRateMeScreenData final : public core::ScreenData {
public:
    GameRateMeScreenData(std::string from, std::string fromGameId, std::string fromGameName,
                         std::string fromGameCategory, int playedGamesCount,
                         std::shared_ptr<const game::ViewSettings> viewSettings)
        : ScreenData(std::move(from)),
          FromGameId(std::move(fromGameId)),
          FromGameName(std::move(fromGameName)),
          FromGameCategory(std::move(fromGameCategory)),
          PlayedGamesCount(playedGamesCount),
          ViewSettings(std::move(viewSettings)) {}
    const std::string FromGameId;
    const std::string FromGameName;
    const std::string FromGameCategory;
    const int PlayedGamesCount;
    // None: the short popup with its own texts.
    const std::shared_ptr<const game::ViewSettings> ViewSettings;
};

// Every event starts with "from" (the game selection's origin), "from_section" (the category),
// "game_name" (the game's id) and "view_count" (the games played).
class GameRateMeAnalytics final {
public:
    void SendScreenShownEvent(const GameRateMeScreenData& data) const;
    void SendScreenCloseEvent(const GameRateMeScreenData& data) const;
    // "answer_list" only with points, sorted.
    void SendRateSubmitEvent(const GameRateMeScreenData& data, const std::string& viewType,
                             const std::string& rateAnswer, const std::vector<std::string>* selectedPoints) const;
    // "score" as text.
    void SendRateStarChoseEvent(const GameRateMeScreenData& data, const std::string& type, int rateAnswer) const;
    // "score" as a number; "answer_list" only with points, sorted and joined with ",".
    void SentRateSubmitWithValueEvent(const GameRateMeScreenData& data, const std::string& type, int rateAnswer,
                                      const std::vector<std::string>* selectedPoints) const;
};

}  // namespace ui::rate_me::game
