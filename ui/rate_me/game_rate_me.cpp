/*
 * Turns the remote JSON of a rate-me popup into the settings class that fits it, and sends the
 * popup's analytics. Reading declares the JSON names, lets the reader choose and make the class
 * from the names present, and fills it through from_json. The analytics methods all start from the
 * same base parameters; the three that report an answer send one event name and differ in how they
 * write the answer and the chosen points.
 */
#include "ui/rate_me/game_rate_me.hpp"

#include "foundation/json/json_converters.hpp"
#include "integrations/analytics/statistic.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace ui::rate_me::game {
namespace {

// Runs on every read, so it returns at once when ViewSettings already has members. The derived
// classes name ViewSettings as their base, which is why that one is registered first.
void DeclareRateMeNames() {
    using foundation::JsonReflectionUtils;
    if (!JsonReflectionUtils::GetAllMembersWithJsonPropertyInType(typeid(ViewSettings)).empty()) return;
    JsonReflectionUtils::Register<ViewSettings>("ViewSettings", {"ViewId", "RateHeaderKey"});
    JsonReflectionUtils::Register<ViewSettingsHowChallengingWasGame, ViewSettings>("ViewSettingsHowChallengingWasGame",
                                                                                   {"HowChallengingWasGameEnabled"});
    JsonReflectionUtils::Register<ViewSettingsWithPoints, ViewSettings>(
        "ViewSettingsWithPoints", {"PointHeaderKey", "PositivePointsKeys", "NegativePointsKeys"});
    JsonReflectionUtils::Register<ViewSettingsWithCrossAndPoints, ViewSettings>(
        "ViewSettingsWithCrossAndPoints",
        {"PointHeaderKey", "DescriptionHeaderKey", "PositivePointsKeys", "NegativePointsKeys", "CrossEnabled"});
}

// Every property is optional; null reads as absent.
template <class T>
void ReadOptional(const nlohmann::json& json, const char* name, T& value) {
    auto found = json.find(name);
    // An absent or null property keeps the default of the field, but a value of the wrong JSON
    // type makes get throw.
    if (found != json.end() && !found->is_null()) value = found->get<T>();
}

}  // namespace

// Fills the class the converter made.
void from_json(const nlohmann::json& json, ViewSettings& value) {
    ReadOptional(json, "ViewId", value.ViewId);
    ReadOptional(json, "RateHeaderKey", value.RateHeaderKey);
    // The argument is typed as the base, so the casts find out which class Create made. The
    // derived classes are final siblings, so at most one branch fits, and a plain ViewSettings
    // takes none.
    if (auto* challenging = dynamic_cast<ViewSettingsHowChallengingWasGame*>(&value)) {
        auto found = json.find("HowChallengingWasGameEnabled");
        // A marker that is not a text, such as true or 1, is passed over here, where ReadOptional
        // would throw; its presence has already chosen the class.
        if (found != json.end() && found->is_string()) challenging->HowChallengingWasGameEnabled = *found;
    } else if (auto* points = dynamic_cast<ViewSettingsWithPoints*>(&value)) {
        ReadOptional(json, "PointHeaderKey", points->PointHeaderKey);
        ReadOptional(json, "PositivePointsKeys", points->PositivePointsKeys);
        ReadOptional(json, "NegativePointsKeys", points->NegativePointsKeys);
    } else if (auto* stars = dynamic_cast<ViewSettingsWithCrossAndPoints*>(&value)) {
        ReadOptional(json, "PointHeaderKey", stars->PointHeaderKey);
        ReadOptional(json, "DescriptionHeaderKey", stars->DescriptionHeaderKey);
        ReadOptional(json, "PositivePointsKeys", stars->PositivePointsKeys);
        ReadOptional(json, "NegativePointsKeys", stars->NegativePointsKeys);
        ReadOptional(json, "CrossEnabled", stars->CrossEnabled);
    }
}

namespace {

class RateMeViewSettingsReader final : public foundation::EnsureValidPropertiesConverter<ViewSettings> {
protected:
    // Looks at names and not at values: "PointHeaderKey" with "CrossEnabled": false still gives
    // the class with the cross, which then holds false. "CrossEnabled" without "PointHeaderKey"
    // gives the plain class.
    std::shared_ptr<ViewSettings> Create(const nlohmann::json& json) const override {
        if (json.contains("HowChallengingWasGameEnabled")) return std::make_shared<ViewSettingsHowChallengingWasGame>();
        if (json.contains("PointHeaderKey")) {
            if (json.contains("CrossEnabled")) return std::make_shared<ViewSettingsWithCrossAndPoints>();
            return std::make_shared<ViewSettingsWithPoints>();
        }
        return std::make_shared<ViewSettings>();
    }
};

// The keys do not follow the field names: "from" takes FromGameName and "game_name" takes
// FromGameId.
integrations::EventData BaseParameters(const GameRateMeScreenData& data) {
    return {{"from", data.FromGameName},
            {"from_section", data.FromGameCategory},
            {"game_name", data.FromGameId},
            {"view_count", data.PlayedGamesCount}};
}

// Sorts its own copy, so the caller's list keeps its order, and the same choice gives the same
// event whatever order the points were tapped in.
std::vector<std::string> Sorted(std::vector<std::string> points) {
    std::sort(points.begin(), points.end());
    return points;
}

}  // namespace

// The names have to be declared before the reader runs, because it refuses names that no class of
// the family declares.
std::shared_ptr<const ViewSettings> ViewSettingsConverter::Read(const nlohmann::json& json) {
    DeclareRateMeNames();
    return RateMeViewSettingsReader().ReadJson(json);
}

// The copy loses the order of the keys, which does no harm since the class depends only on which
// names are present.
std::shared_ptr<const ViewSettings> ViewSettingsConverter::Read(const nlohmann::ordered_json& json) {
    return Read(nlohmann::json(json));
}

void GameRateMeAnalytics::SendScreenShownEvent(const GameRateMeScreenData& data) const {
    integrations::Statistic::Send("rate_me_popup", BaseParameters(data));
}

void GameRateMeAnalytics::SendScreenCloseEvent(const GameRateMeScreenData& data) const {
    integrations::Statistic::Send("rate_me_popup_close", BaseParameters(data));
}

// A null pointer leaves "answer_list" out, while an empty list is sent as an empty array. The
// points b, a go out as the array ["a","b"].
void GameRateMeAnalytics::SendRateSubmitEvent(const GameRateMeScreenData& data, const std::string& viewType,
                                              const std::string& rateAnswer,
                                              const std::vector<std::string>* selectedPoints) const {
    auto parameters = BaseParameters(data);
    parameters["type"] = viewType;
    parameters["answer"] = rateAnswer;
    if (selectedPoints) parameters["answer_list"] = Sorted(*selectedPoints);
    integrations::Statistic::Send("rate_me_popup_submit", parameters);
}

// A score of 4 is sent as the text "4", unlike in SentRateSubmitWithValueEvent, so the two are not
// interchangeable for whoever reads the event.
void GameRateMeAnalytics::SendRateStarChoseEvent(const GameRateMeScreenData& data, const std::string& type,
                                                 int rateAnswer) const {
    auto parameters = BaseParameters(data);
    parameters["type"] = type;
    parameters["score"] = std::to_string(rateAnswer);
    integrations::Statistic::Send("rate_me_popup_submit", parameters);
}

void GameRateMeAnalytics::SentRateSubmitWithValueEvent(const GameRateMeScreenData& data, const std::string& type,
                                                       int rateAnswer,
                                                       const std::vector<std::string>* selectedPoints) const {
    auto parameters = BaseParameters(data);
    parameters["type"] = type;
    parameters["score"] = rateAnswer;
    if (selectedPoints) {
        std::string joined;
        // The comma goes before each point but the first: b, a becomes "a,b". An empty list still
        // sends "answer_list", as an empty text.
        for (const auto& point : Sorted(*selectedPoints)) joined += (joined.empty() ? "" : ",") + point;
        parameters["answer_list"] = joined;
    }
    integrations::Statistic::Send("rate_me_popup_submit", parameters);
}

}  // namespace ui::rate_me::game
