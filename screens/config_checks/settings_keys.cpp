/*
 * Checks the handed-in key table in two directions: first from the full key list to the table, to
 * find keys with no type, then from the table to the source, to find held records that do not read
 * as their type. Both passes gather key names first and hand them to the report as one list, so
 * one run names every offending key.
 */
#include "screens/config_checks/settings_keys.hpp"

#include <algorithm>
#include <array>
#include <string>

namespace screens::config_checks {

std::span<const std::string_view> SettingsKeys::All() {
    // Static storage is what keeps the returned span valid after the call; a plain local array
    // would leave it dangling. The order here is also the order in which missing keys are
    // reported.
    static constexpr std::array keys{
        OnBoardingSettingsKey,
        OnBoardingConditionSettingsKey,
        OnBoardingFlowSettingsKey,
        OnBoardingViewsSettingsKey,
        LocalizationKey,
        LogsReporterSettingsKey,
        AuthenticationSettingsKey,
        RateMeSettingsKey,
        GameRateMeSettingsKey,
        FeedbackSettingsKey,
        DevelopmentSettingsKey,
        AppUpdateSettingsKey,
        PoliciesSettingsKey,
        MessagingSettingsKey,
        SurveyFlowSettingsKey,
        SurveySettingsKey,
        SurveyConditionsSettingsKey,
        GameSelectionFlowSettingsKey,
        GameSelectionViewSettingsKey,
        AuthenticationFlowSettingsKey,
        FirebaseAnalyticsSettingsKey,
        CrossPromoSettingsKey,
        AssetsSystemSettingsKey,
        ParentsContentSurveySettingsKey,
        AmplitudeAnalyticsSettingsKey,
        QuickActionsSettingsKey,
        RetenoSettingsKey,
        CustomerIOSettingsKey,
        GamesHelpersSettingsKey,
        ConnectionCheckerSettingsKey,
        AppsFlyerSettingsKey,
        QuestionInAppSurveySettingsKey,
        TrustPilotSettingsKey,
        PrintablesSettingsKey,
        PrintablesViewSettingsKey,
        PrintablesProgressTabSettingsKey,
        PrintablesSheetsTabSettingsKey,
        PrintablesTestsTabSettingsKey,
        PrintablesPopupSpeechRedirectSettingsKey,
        ParentZoneSettingsKey,
        SignInSuccessFlowSettingsKey,
        SignInSuccessViewSettingsKey,
        RewardSettingsKey,
        RewardFlowSettingsKey,
        TransitionsFlowKey,
        TransitionSettingsKey,
        VideoContentStructureSettingsKey,
    };
    return keys;
}

void DeserializeTests::CallAllTests() {
    std::vector<std::string> missing;
    // A row whose type is null counts as no row, so a key listed without a type is still reported
    // as missing.
    for (auto key : SettingsKeys::All())
        if (std::ranges::none_of(_table, [&](const SettingsKeyRow& row) { return row.key == key && row.type; }))
            missing.emplace_back(key);
    _report.FailList("All_configs_added_for_deserialization", missing);

    // A record the source holds reads as its type, or the source has logged why it does not.
    std::vector<std::string> unreadable;
    for (const auto& row : _table) {
        if (!row.type) continue;
        const std::string key(row.key);
        // Must come before the typed read: a key the source does not hold is passed over, not
        // counted as unreadable.
        if (ReadRecord(_source, key).is_null()) continue;
        if (!_source.TryGetConfigValue(key, *row.type)) unreadable.push_back(key);
    }
    _report.FailList("All_configs_deserialized_without_log_error", unreadable);
}

}  // namespace screens::config_checks
