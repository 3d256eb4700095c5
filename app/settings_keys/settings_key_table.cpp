/*
 * Pairs the app's settings keys with descriptions of the record types they are read into, for the
 * configuration checks to use. AppSettingsKeyTable first registers the speech transition's view
 * settings, then builds the rows and returns the table by value. A row gets its type pointer in
 * one of three ways: Typed for a plain config type, Record for one wrapped in SettingsRecord, or a
 * static function of the class that reads the records. The pointers are borrowed, not owned. When
 * a module starts reading a key as another type, its row has to change with it.
 */
#include "app/settings_keys/settings_key_table.hpp"

#include "core/development/development_settings.hpp"
#include "core/initialization/settings_record.hpp"
#include "core/printables/printables_data.hpp"
#include "core/printables/printables_progress.hpp"
#include "core/quick_actions/quick_actions_handler.hpp"
#include "core/rewards/reward_settings.hpp"
#include "flows/speech/speech_transition.hpp"
#include "flows/transitions/transition_settings.hpp"
#include "games/framework/hints/game_helpers_settings.hpp"
#include "integrations/accounts/authentication_settings.hpp"
#include "integrations/analytics_services/analytics_settings.hpp"
#include "integrations/attribution/attribution_data.hpp"
#include "integrations/crash_reporting/crash_reporting.hpp"
#include "integrations/feedback/feedback.hpp"
#include "integrations/messaging/customer_io.hpp"
#include "integrations/messaging/reteno.hpp"
#include "integrations/notifications/notification_token_transporter.hpp"
#include "integrations/policies/policies_provider.hpp"
#include "integrations/split_tests/split_tests_analytics.hpp"
#include "menu/game_selection/game_selection_screen.hpp"
#include "menu/game_selection/game_selection_settings.hpp"
#include "menu/video/video_content_settings.hpp"
#include "screens/accounts/authentication_settings.hpp"
#include "screens/accounts/sign_in_success.hpp"
#include "screens/config_checks/settings_keys.hpp"
#include "screens/onboarding/onboarding_settings.hpp"
#include "screens/parent_zone/parent_zone_tabs.hpp"
#include "screens/printables/printables_settings.hpp"
#include "screens/questions/question_records.hpp"
#include "screens/survey/parents_content_survey.hpp"
#include "screens/survey/review_site.hpp"
#include "services/assets/assets_types.hpp"
#include "services/localization/localization_storages.hpp"
#include "services/web/connection_checker.hpp"
#include "ui/app_update/app_update_invoker.hpp"
#include "ui/rate_me/rate_me_settings.hpp"
#include "ui/survey/survey_settings.hpp"

namespace app {

namespace {

using services::remote_configs::ConfigType;
using services::remote_configs::ConfigTypeOf;

// A record read through its own text reader or field table, as the services initializer reads it.
template <class T>
const ConfigType* Record() {
    // The address is that of the SettingsRecord wrapper's description, not of T's own.
    // FeedbackSettings, for example, is described as SettingsRecord<FeedbackSettings>. Replacing
    // Record with Typed for such a type would pair the key with a different description from the
    // one used at start-up.
    return &ConfigTypeOf<core::initialization::SettingsRecord<T>>();
}

// For a type that is read directly, without the SettingsRecord wrapper. The choice between this
// and Record has to match how the owning module asks for its configuration.
template <class T>
const ConfigType* Typed() {
    // Whatever T is, the result has the same pointer type, so rows of unrelated records fit in one
    // table.
    return &ConfigTypeOf<T>();
}

}  // namespace

// Each call repeats the registration and builds a new table, as nothing is cached here. The
// registration has to stay above the return, because a caller may use the transition rows as soon
// as it has the table.
screens::config_checks::SettingsKeyTable AppSettingsKeyTable() {
    namespace keys = screens::config_checks::SettingsKeys;
    // The transitions' settings name the view settings of the app's own transitions: they are read
    // as the app reads them wherever the table is used.
    flows::speech::SpeechTransitionViewSettings::Register();
    using menu::game_selection::GameSelectionSettingsReader;
    using ui::survey::SurveySettingsReader;
    // Every row's second part has the same pointer type, so the compiler does not notice a key
    // paired with the wrong record: swapping the types of TransitionsFlowKey and
    // TransitionSettingsKey would still build. Check a new row against the code that reads the
    // key. Where a reader class offers its type through a function, as
    // SurveySettingsReader::FlowsType() does for SurveyFlowSettingsKey, the row asks that function
    // instead of naming the type again, so it follows the reader when the type behind it changes.
    return {
        {keys::OnBoardingSettingsKey, Typed<screens::onboarding::OnBoardingSettings>()},
        {keys::OnBoardingConditionSettingsKey, Typed<screens::onboarding::OnBoardingConditionSettings>()},
        {keys::OnBoardingFlowSettingsKey, Typed<screens::onboarding::OnBoardingFlowSettings>()},
        {keys::OnBoardingViewsSettingsKey, Typed<screens::onboarding::OnBoardingViewsSettings>()},
        {keys::LocalizationKey, Record<services::localization::LocalizationConfig>()},
        {keys::LogsReporterSettingsKey, Typed<integrations::LogsReporterSettings>()},
        {keys::AuthenticationSettingsKey, Typed<integrations::AuthenticationSettings>()},
        {keys::RateMeSettingsKey, &ui::rate_me::RateMeSettings::Type()},
        {keys::GameRateMeSettingsKey,
         &menu::game_selection::CategoryGameSelectionScreenAdapter::GameRateMeSettingsType()},
        {keys::FeedbackSettingsKey, Record<integrations::FeedbackSettings>()},
        {keys::DevelopmentSettingsKey, Typed<core::development::DevelopmentSettings>()},
        {keys::AppUpdateSettingsKey, Record<ui::app_update::AppUpdateSettings>()},
        {keys::PoliciesSettingsKey, Record<integrations::PoliciesSettings>()},
        {keys::MessagingSettingsKey, Typed<integrations::NotificationsSettings>()},
        {keys::SurveyFlowSettingsKey, &SurveySettingsReader::FlowsType()},
        {keys::SurveySettingsKey, &SurveySettingsReader::SettingsType()},
        {keys::SurveyConditionsSettingsKey, &SurveySettingsReader::ConditionsType()},
        {keys::GameSelectionFlowSettingsKey, &GameSelectionSettingsReader::FlowSettingsType()},
        {keys::GameSelectionViewSettingsKey, &GameSelectionSettingsReader::ViewSettingsType()},
        {keys::AuthenticationFlowSettingsKey, Typed<screens::accounts::AuthenticationFlowSettings>()},
        {keys::FirebaseAnalyticsSettingsKey, Typed<integrations::FirebaseAnalyticsSettings>()},
        {keys::CrossPromoSettingsKey, Typed<integrations::SplitTestRecord>()},
        {keys::AssetsSystemSettingsKey, Record<services::assets::AssetsSystemSettings>()},
        {keys::ParentsContentSurveySettingsKey, Typed<screens::survey::ParentsContentSurveySettings>()},
        {keys::AmplitudeAnalyticsSettingsKey, Typed<integrations::AmplitudeAnalyticsSettings>()},
        {keys::QuickActionsSettingsKey, Typed<core::quick_actions::QuickActionSettings>()},
        {keys::RetenoSettingsKey, Typed<integrations::RetenoSettings>()},
        {keys::CustomerIOSettingsKey, Typed<integrations::CustomerIOSettings>()},
        {keys::GamesHelpersSettingsKey, Record<games::GamesHelpersSettings>()},
        {keys::ConnectionCheckerSettingsKey, Record<services::web::ConnectionCheckerSettings>()},
        {keys::AppsFlyerSettingsKey, Typed<integrations::AppsFlyerSettings>()},
        {keys::QuestionInAppSurveySettingsKey, &screens::questions::QuestionSettingsReader::SurveySettingsType()},
        {keys::TrustPilotSettingsKey, &screens::survey::TrustPilotSettings::Type()},
        {keys::PrintablesSettingsKey, Typed<core::printables::PrintablesSettings>()},
        {keys::PrintablesViewSettingsKey, Typed<screens::printables::PrintablesViewSettings>()},
        {keys::PrintablesProgressTabSettingsKey, Typed<core::printables::PrintablesProgressTabSettings>()},
        {keys::PrintablesSheetsTabSettingsKey, Typed<screens::printables::PrintablesSheetsTabSettings>()},
        {keys::PrintablesTestsTabSettingsKey, Typed<screens::printables::PrintablesTestsTabSettings>()},
        {keys::PrintablesPopupSpeechRedirectSettingsKey,
         Typed<screens::printables::PrintablesPopupSpeechRedirectSettings>()},
        {keys::ParentZoneSettingsKey, Typed<screens::parent_zone::ParentZoneSettings>()},
        {keys::SignInSuccessFlowSettingsKey, Typed<screens::accounts::SignInSuccessFlowSettings>()},
        {keys::SignInSuccessViewSettingsKey, Typed<screens::accounts::SignInSuccessViewSettings>()},
        {keys::RewardSettingsKey, Record<core::rewards::RewardSettings>()},
        {keys::RewardFlowSettingsKey, Record<core::rewards::RewardFlowSettings>()},
        {keys::TransitionsFlowKey, &flows::transitions::TransitionSettingsReader::TransitionsFlowType()},
        {keys::TransitionSettingsKey, &flows::transitions::TransitionSettingsReader::TransitionSettingsType()},
        {keys::VideoContentStructureSettingsKey, Typed<menu::video::VideoContentStructureSettings>()},
    };
}

}  // namespace app
