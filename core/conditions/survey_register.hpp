#pragma once
// What happened to each parents' survey, whether the review-site survey was passed, and whether a
// survey can be offered in this session.

#include "engine/data/enum_table.hpp"

#include <string_view>

namespace core::conditions {

PELLO_ENUM(SurveyStatus, int32_t, None = 0, Closed = 1, Started = 2, Completed = 3)

class SurveyRegister final {
public:
    static constexpr std::string_view StatusKeyPattern = "{}_survey_status";
    static constexpr std::string_view TrustPilotKey = "trust_pilot_survey_state";

    // A survey never seen reads None and stores that.
    static SurveyStatus GetSurveyStatus(std::string_view surveyId);
    static void SetSurveyStatus(std::string_view surveyId, SurveyStatus status);
    static void Initialize(std::string_view surveyId);
    static bool SurveyAvailable();
    static void SetSurveyAvailable(bool available);
    static bool TrustPilotSurveyState();
    static void SetTrustPilotSurveyState(bool state);
    // Forgets the session flag and the cached properties; the preferences stay.
    static void Unload();
};

}  // namespace core::conditions
