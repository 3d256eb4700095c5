/*
 * Ties together three lists that must agree: the key constants, the span returned by All(), and
 * the table of key and type rows built by the app. DeserializeTests walks All() to find keys the
 * table leaves untyped, then walks the table to try each typed record against its source. It keeps
 * no results of its own; findings go to the shared report, in the order the checks run. A new
 * record therefore needs a constant here, an entry in All() and a row in the table.
 */
#pragma once
// Every settings record key of the app, and the group of checks that reads each one as the record
// type the app reads it as: a key without a type in the table, or a record its source holds that
// does not read as its type, is a failed check. The table is handed in by the app, which sees every
// module that reads a record.

#include "screens/config_checks/config_checks.hpp"

#include <span>
#include <string_view>
#include <vector>

namespace screens::config_checks {

namespace SettingsKeys {
// The text is the name the record is looked up by, so changing it makes the checks look for a
// different record, while renaming the constant has no such effect. The views point at string
// literals, which live as long as the program, so they can be stored and copied freely. A constant
// added here but not to the array behind All() is not looked for in the table.
inline constexpr std::string_view OnBoardingSettingsKey = "OnBoardingSettings";
inline constexpr std::string_view OnBoardingConditionSettingsKey = "OnBoardingConditionSettings";
inline constexpr std::string_view OnBoardingFlowSettingsKey = "OnBoardingFlowSettings";
inline constexpr std::string_view OnBoardingViewsSettingsKey = "OnBoardingViewsSettings";
// The record name does not follow the constant's name here, so it cannot be derived by dropping
// "Key" from the identifier.
inline constexpr std::string_view LocalizationKey = "LocalizationProvider";
inline constexpr std::string_view LogsReporterSettingsKey = "LogsReporterSettings";
inline constexpr std::string_view AuthenticationSettingsKey = "AuthenticationSettings";
inline constexpr std::string_view RateMeSettingsKey = "RateMeSettings";
inline constexpr std::string_view GameRateMeSettingsKey = "GameRateMeSettings";
inline constexpr std::string_view FeedbackSettingsKey = "FeedbackSettings";
inline constexpr std::string_view DevelopmentSettingsKey = "DevelopmentSettings";
inline constexpr std::string_view AppUpdateSettingsKey = "AppUpdateSettings";
inline constexpr std::string_view PoliciesSettingsKey = "PoliciesSettings";
inline constexpr std::string_view MessagingSettingsKey = "MessagingSettings";
inline constexpr std::string_view SurveyFlowSettingsKey = "SurveyFlowSettings";
inline constexpr std::string_view SurveySettingsKey = "SurveySettings";
inline constexpr std::string_view SurveyConditionsSettingsKey = "SurveyConditionsSettings";
inline constexpr std::string_view GameSelectionFlowSettingsKey = "GameSelectionFlowSettings";
inline constexpr std::string_view GameSelectionViewSettingsKey = "GameSelectionViewSettings";
inline constexpr std::string_view AuthenticationFlowSettingsKey = "AuthenticationFlowSettings";
inline constexpr std::string_view FirebaseAnalyticsSettingsKey = "FirebaseAnalyticsSettings";
inline constexpr std::string_view CrossPromoSettingsKey = "CrossPromoSettings";
inline constexpr std::string_view AssetsSystemSettingsKey = "AssetsSystemSettings";
inline constexpr std::string_view ParentsContentSurveySettingsKey = "ParentsContentSurveySettings";
inline constexpr std::string_view AmplitudeAnalyticsSettingsKey = "AmplitudeAnalyticsSettings";
inline constexpr std::string_view QuickActionsSettingsKey = "QuickActionsSettings";
inline constexpr std::string_view RetenoSettingsKey = "RetenoSettings";
inline constexpr std::string_view CustomerIOSettingsKey = "CustomerIOSettings";
inline constexpr std::string_view GamesHelpersSettingsKey = "GamesHelpersSettings";
inline constexpr std::string_view ConnectionCheckerSettingsKey = "ConnectionCheckerSettings";
inline constexpr std::string_view AppsFlyerSettingsKey = "AppsFlyerSettings";
inline constexpr std::string_view QuestionInAppSurveySettingsKey = "QuestionInAppSurveySettings";
inline constexpr std::string_view TrustPilotSettingsKey = "TrustPilotSettings";
inline constexpr std::string_view PrintablesSettingsKey = "PrintablesSettings";
inline constexpr std::string_view PrintablesViewSettingsKey = "PrintablesViewSettings";
inline constexpr std::string_view PrintablesProgressTabSettingsKey = "PrintablesProgressTabSettings";
inline constexpr std::string_view PrintablesSheetsTabSettingsKey = "PrintablesSheetsTabSettings";
inline constexpr std::string_view PrintablesTestsTabSettingsKey = "PrintablesTestsTabSettings";
inline constexpr std::string_view PrintablesPopupSpeechRedirectSettingsKey = "PrintablesPopupSpeechRedirectSettings";
inline constexpr std::string_view ParentZoneSettingsKey = "ParentZoneSettings";
inline constexpr std::string_view SignInSuccessFlowSettingsKey = "SignInSuccessFlowSettings";
inline constexpr std::string_view SignInSuccessViewSettingsKey = "SignInSuccessViewSettings";
inline constexpr std::string_view RewardSettingsKey = "RewardSettings";
inline constexpr std::string_view RewardFlowSettingsKey = "RewardFlowSettings";
inline constexpr std::string_view TransitionsFlowKey = "TransitionsFlow";
inline constexpr std::string_view TransitionSettingsKey = "TransitionSettings";
inline constexpr std::string_view VideoContentStructureSettingsKey = "VideoContentStructureSettings";

// Every key above, in that order.
std::span<const std::string_view> All();
}  // namespace SettingsKeys

// Bound to one source, one report and one table for its whole life. All three are held by
// reference, so the caller must keep them alive until CallAllTests has returned; a table passed as
// a temporary would be gone before the checks read it.
class DeserializeTests final {
public:
    // Stores the references and reads nothing; no record is touched until CallAllTests runs.
    DeserializeTests(IConfigSource& source, CheckReport& report, const SettingsKeyTable& table)
        : _source(source), _report(report), _table(table) {}
    // "All_configs_added_for_deserialization", then "All_configs_deserialized_without_log_error".
    void CallAllTests();

private:
    // Not const, unlike the table: the typed read goes through this source, and a record that does
    // not read is logged there.
    IConfigSource& _source;
    // Receives both lists of keys; an empty list leaves no failure behind.
    CheckReport& _report;
    // Rows with a null type are allowed: the first check treats them as missing and the second
    // skips them.
    const SettingsKeyTable& _table;
};

}  // namespace screens::config_checks
