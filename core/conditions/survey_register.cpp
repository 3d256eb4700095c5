/*
 * Serves survey results from preference properties that are built on first use and cached, next to
 * an availability flag held only in memory. Status reads and writes pass through Initialize, so
 * their property exists by the time it is used.
 */
#include "core/conditions/survey_register.hpp"

#include "foundation/storage/player_prefs_property.hpp"

#include <map>
#include <memory>

namespace core::conditions {

namespace {

struct SurveysState {
    std::map<std::string, std::unique_ptr<foundation::PlayerPrefsEnum<SurveyStatus>>, std::less<>> statuses;
    std::unique_ptr<foundation::PlayerPrefsBool> trustPilot;
    // Never stored, so it is false at each launch and after Unload until it is set.
    bool available = false;
};

SurveysState& Surveys() {
    static SurveysState state;
    return state;
}

foundation::PlayerPrefsEnum<SurveyStatus>& Status(std::string_view surveyId) {
    // Guarantees the entry; without it the find below could return end() and be dereferenced.
    SurveyRegister::Initialize(surveyId);
    return *Surveys().statuses.find(surveyId)->second;
}

foundation::PlayerPrefsBool& TrustPilot() {
    auto& state = Surveys();
    // Built on demand, so the first use after Unload makes a new property.
    if (!state.trustPilot)
        state.trustPilot =
            std::make_unique<foundation::PlayerPrefsBool>(std::string(SurveyRegister::TrustPilotKey), false);
    return *state.trustPilot;
}

}  // namespace

void SurveyRegister::Initialize(std::string_view surveyId) {
    auto& statuses = Surveys().statuses;
    // A repeated call keeps the property already cached for the id.
    if (statuses.contains(surveyId)) return;
    // The id "spring" is kept under "spring_survey_status".
    statuses.emplace(std::string(surveyId), std::make_unique<foundation::PlayerPrefsEnum<SurveyStatus>>(
                                                fmt::format("{}_survey_status", surveyId), SurveyStatus::None));
}

SurveyStatus SurveyRegister::GetSurveyStatus(std::string_view surveyId) { return Status(surveyId).Value(); }
void SurveyRegister::SetSurveyStatus(std::string_view surveyId, SurveyStatus status) {
    Status(surveyId).SetValue(status);
}
bool SurveyRegister::SurveyAvailable() { return Surveys().available; }
void SurveyRegister::SetSurveyAvailable(bool available) { Surveys().available = available; }
bool SurveyRegister::TrustPilotSurveyState() { return TrustPilot().Value(); }
void SurveyRegister::SetTrustPilotSurveyState(bool state) { TrustPilot().SetValue(state); }

void SurveyRegister::Unload() {
    Surveys().statuses.clear();
    Surveys().trustPilot.reset();
    Surveys().available = false;
}

}  // namespace core::conditions
