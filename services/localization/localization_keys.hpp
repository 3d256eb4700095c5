/*
 * Turns one macro table of name and string pairs into compile-time constants and into a list of
 * those same constants, so an entry added to the table appears in both without further edits. The
 * table takes another macro as its argument; the class expands it twice, first with a macro that
 * declares a constant, then inside All() with one that names that constant as a list element. The
 * strings are keys, not texts: turning one into a text is the localization system's work. The
 * class holds no per-object state, and the list is built once, on the first call of All().
 */
#pragma once
// The fixed localization keys of the app's screens and popups, named once: each is a constant of
// LocalizationKeys, and All() lists them in the order they are declared here.

#include <string_view>
#include <vector>

namespace services::localization {

// Each row hands a constant's name and its key string to the macro given as KEY. The rows have no
// separators, so that macro must bring its own semicolon or comma. Every row but the last ends in
// a backslash; a row without one in the middle would end the table there. A line comment can't
// stand between rows, since lines are joined before comments are removed and it would swallow the
// rest. Names must be unique, as they become members of one class, but strings may repeat:
// SomethingWentWrongShortTextKey and SomethingWrongHeaderKey both hold "something_wrong_header".
#define PELLO_LOCALIZATION_KEYS(KEY)                                                                                 \
    KEY(OkButtonKey, "button_ok")                                                                                    \
    KEY(SureButtonKey, "button_i_am_sure")                                                                           \
    KEY(CancelButtonKey, "button_cancel")                                                                            \
    KEY(AreYouSureHeaderKey, "are_you_shure")                                                                        \
    KEY(DeleteButtonKey, "delete_button")                                                                            \
    KEY(TryAgainButtonKey, "try_again")                                                                              \
    KEY(CurrentLanguageKey, "current_language")                                                                      \
    KEY(ThankYouKey, "thank_you")                                                                                    \
    KEY(DaysShortFormatKey, "days_short_format")                                                                     \
    KEY(HoursShortFormatKey, "hours_short_format")                                                                   \
    KEY(MinutesShortFormatKey, "minutes_short_format")                                                               \
    KEY(SecondsShortFormatKey, "seconds_short_format")                                                               \
    KEY(DiscardFeedbackMessage, "discard_feedback_message")                                                          \
    KEY(CheckInternetConnectionHeaderKey, "check_internet_header")                                                   \
    KEY(CheckInternetConnectionMessageKey, "information_check_internet_message_breakline")                           \
    KEY(SignOutMessageKey, "you_will_sign_out")                                                                      \
    KEY(SignedInMessageKey, "parent_zone_signed_in")                                                                 \
    KEY(ProfileCreatedMessageKey, "parent_zone_profile_created")                                                     \
    KEY(ChildAddedMessageKey, "child_added_info_message")                                                            \
    KEY(DiscardChangesHeaderKey, "cancel_discard_changes_header")                                                    \
    KEY(DiscardChangesMessageKey, "cancel_discard_changes_message")                                                  \
    KEY(RemoveChildMessageKey, "remove_child_message")                                                               \
    KEY(ChildProfileDeletedMessageKey, "parent_zone_childs_profile_deleted")                                         \
    KEY(ChildProfileCreatedMessageKey, "parent_zone_childs_profile_created")                                         \
    KEY(ChildProfileUpdatedMessageKey, "parent_zone_childs_profile_updated")                                         \
    KEY(DefaultChildKey, "default_child")                                                                            \
    KEY(OopsHeaderKey, "information_ooops")                                                                          \
    KEY(SomethingWentWrongLongTexKey, "something_went_wrong_popup_text")                                             \
    KEY(SomethingWentWrongShortTextKey, "something_wrong_header")                                                    \
    KEY(DeleteAccountConfirmPopupHeaderKey, "parent_zone_delete_profile")                                            \
    KEY(DeleteAccountConfirmPopupTextKey, "parent_zone_delete_profile_message")                                      \
    KEY(DeleteAccountSuccessPopupTextKey, "account_deleted_popup_text")                                              \
    KEY(DeleteAccountCannotDeleteHeaderKey, "cannot_delete_popup_header")                                            \
    KEY(DeleteAccountCannotDeleteTextKey, "cannot_delete_popup_text")                                                \
    KEY(RedirectToAppStoreHeaderKey, "open_in_app_store")                                                            \
    KEY(RedirectToAppStoreTextKey, "redirected_to_app_store")                                                        \
    KEY(LocalizationUpdatedHeader, "language_changed_header")                                                        \
    KEY(SomethingWrongHeaderKey, "something_wrong_header")                                                           \
    KEY(SomethingWrongMessageKey, "something_wrong_message")                                                         \
    KEY(PleaseTryAgain, "information_please_try_again")                                                              \
    KEY(LinkExpiredHeader, "sign_in_link_expired_header")                                                            \
    KEY(LinkExpiredMessage, "sign_in_link_expired_message")                                                          \
    KEY(ResendKey, "sign_in_resend")                                                                                 \
    KEY(ResendTimerKey, "sign_in_resend_timer")                                                                      \
    KEY(CheckYourEmailHeader, "sign_in_check_email_header")                                                          \
    KEY(CheckYourEmailMessage, "sign_in_check_email_message")                                                        \
    KEY(UserDoesNotExistHeader, "sign_in_user_not_found_header")                                                     \
    KEY(UserDoesNotExistMessage, "sign_in_user_does_not_exist")                                                      \
    KEY(UserCouldntFindMessage, "sign_in_user_couldnt_find")                                                         \
    KEY(WrongPasswordHeader, "sign_in_wrong_password_header")                                                        \
    KEY(WrongPasswordMessage, "sign_in_wrong_password_message")                                                      \
    KEY(UserExistHeader, "sign_in_user_exist_header")                                                                \
    KEY(UserExistMessage, "sign_in_user_exist_message")                                                              \
    KEY(SignInTextKey, "sign_in_text")                                                                               \
    KEY(PrintablesNoInternetConnectionKey, "printables_no_internet_connection_message")                              \
    KEY(ReceivedYourOpinionKey, "received_your_opinion")                                                             \
    KEY(SavedToGalleryKey, "saved_to_gallery")                                                                       \
    KEY(GalleryAccessDeniedKey, "gallery_access_denied")                                                             \
    KEY(ThanksForYourFeedbackKey, "thanks_for_your_feedback")                                                        \
    KEY(AllDoneForTodaySeeSoonKey, "all_done_for_today_see_soon")                                                    \
    KEY(AllDoneEnjoyYourPersonalizedLearning, "all_done_enjoy_personalized_learning")                                \
    KEY(PopupGalleryAccessHeaderKey, "popup_gallery_access_header")                                                  \
    KEY(PopupGalleryAccessDescriptionKey, "popup_gallery_access_description")                                        \
    KEY(PopupGalleryAccessButtonKey, "popup_gallery_access_button")                                                  \
    KEY(LocalizationChangeInformationHeaderKey, "localization_change_information_header")                            \
    KEY(LocalizationChangeInformationDescriptionKey, "localization_change_information_description")                  \
    KEY(LocalizationChangeInformationConfirmKey, "localization_change_information_confirm")                          \
    KEY(LocalizationChangeInformationCancelKey, "localization_change_information_cancel")                            \
    KEY(RateMeAppWillUpdateToYourKid, "rate_me_app_will_adapt_to_your_kid")                                          \
    KEY(DifficultyChangedHeaderKey, "information_screen_difficulty_adjusted_header")                                 \
    KEY(PlayMoreHeaderKey, "information_screen_play_more_header")                                                    \
    KEY(VorendoUserTypeKey, "vorendo_user_type")                                                                     \
    KEY(YourKidKey, "your_kid")                                                                                      \
    KEY(ForYearsOldKey, "for_years_old")                                                                             \
    KEY(PersonalizedLearningIsReady, "personalized_learning_is_ready")                                               \
    KEY(ParentZoneProgressHeaderWithName, "parent_zone_progress_title_with_name")                                    \
    KEY(ParentZoneProgressHeaderWithoutName, "parent_zone_progress_title_without_name")                              \
    KEY(TypeYourQuestionBeforeProceedingPopupHeade, "type_your_question_before_proceeding")                          \
    KEY(ActivityReportSkillBalanceDescription0Activities, "progress_view-skill_balance_description_0_activities")    \
    KEY(ActivityReportSkillBalanceDescriptionNActivity, "progress_view-skill_balance_description_number_activities") \
    KEY(Activity, "activity")                                                                                        \
    KEY(Activities, "activities")                                                                                    \
    KEY(NumberWithDay, "progress_view-kids_progress_day")                                                            \
    KEY(OnboardingGoalAbc, "reonboarding_goals_abc_short")                                                           \
    KEY(OnboardingGoalMath, "reonboarding_goals_math_short")                                                         \
    KEY(OnboardingGoalSpeech, "reonboarding_goals_speech_short")                                                     \
    KEY(OnboardingGoalFocus, "reonboarding_goals_focus_short")                                                       \
    KEY(OnboardingGoalLogic, "reonboarding_goals_logic_short")                                                       \
    KEY(OnboardingGoalSchool, "reonboarding_goals_school_short")                                                     \
    KEY(OnboardingGoalLanguage, "reonboarding_goals_language_short")                                                 \
    KEY(OnboardingGoalMotor, "reonboarding_goals_motor_short")                                                       \
    KEY(OnboardingGoalHabit, "reonboarding_goals_habit_short")                                                       \
    KEY(OnboardingGoalVocabulary, "reonboarding_goals_vocabular_short")                                              \
    KEY(OnboardingChallengeAttention, "reonboarding_plan_attention_short")                                           \
    KEY(OnboardingChallengeTantrums, "reonboarding_plan_tantrums_short")                                             \
    KEY(OnboardingChallengeSpeech, "reonboarding_plan_speech_short")                                                 \
    KEY(OnboardingChallengeSleep, "reonboarding_plan_sleep_short")                                                   \
    KEY(OnboardingChallengeNoChallenges, "reonboarding_plan_nothing_short")                                          \
    KEY(OnboardingNoAnswer, "reonboarding_not_set_yet")                                                              \
    KEY(OnboardingNotSpecified, "reonboarding_not_specified")                                                        \
    KEY(OnboardingNo, "onboarding_no")                                                                               \
    KEY(OnboardingYes, "onboarding_yes")

// Every member is static, so callers write LocalizationKeys::OkButtonKey and need no object. The
// class also gives the constants a scope: short names such as Activity don't reach the surrounding
// namespace. The table macro is not bound by that scope and, unlike the two helper macros below,
// stays defined after the header, so its name is taken in every file that includes it. A row can't
// be named All, as it would clash with the member function. GetText of the localization system
// takes a std::string, to which a string_view doesn't convert implicitly, so callers write
// std::string(LocalizationKeys::OkButtonKey).
class LocalizationKeys final {
public:
// For the row KEY(OkButtonKey, "button_ok") this gives static constexpr std::string_view
// OkButtonKey = "button_ok"; and the semicolon has to be here because the table has none. A static
// constexpr data member is implicitly inline, so many source files can include the header without
// a separate definition of each constant. The view points at a string literal, which lives as long
// as the program. The constants are fixed at compile time, so the initializers of other static
// objects may read them whatever order those run in.
#define PELLO_LOCALIZATION_KEY_CONSTANT(name, key) static constexpr std::string_view name = key;
    // The helper's name is passed without parentheses, so it isn't expanded as an argument; it
    // expands only once the table has put it in front of a row's parentheses. It must be defined
    // before this line and can be undefined right after, because the declarations are already
    // produced here. A constant name used twice stops the compilation at this line as a redeclared
    // member, whereas a changed string compiles without complaint and simply asks for another key,
    // so it must be changed together with the descriptors.
    PELLO_LOCALIZATION_KEYS(PELLO_LOCALIZATION_KEY_CONSTANT)
#undef PELLO_LOCALIZATION_KEY_CONSTANT

    // Every constant above, in declaration order.
    static const std::vector<std::string_view>& All() {
// For the same row this gives just OkButtonKey and a comma. The key parameter goes unused: the
// element takes its value from the constant, so the list and the constants can't differ. The comma
// left after the last row, OnboardingYes, is allowed in a braced list. The names need no
// LocalizationKeys:: in front because the expansion stands inside a member function of that class.
#define PELLO_LOCALIZATION_KEY_ENTRY(name, key) name,
        // The list has one element per row, so OkButtonKey is at index 0, SureButtonKey at 1 and
        // CancelButtonKey at 2; a row inserted higher up shifts those below it, which makes an
        // index unfit for saving. Repeated strings aren't merged: "something_wrong_header" occurs
        // twice, so a set filled from the list is smaller than the list. As a local static the
        // vector is built on the first call, and the language guarantees a single initialization
        // even when several threads make that first call together.
        static const std::vector<std::string_view> all{PELLO_LOCALIZATION_KEYS(PELLO_LOCALIZATION_KEY_ENTRY)};
#undef PELLO_LOCALIZATION_KEY_ENTRY
        // The caller gets a const reference to the one shared vector, not a copy. It stays valid
        // until static objects are destroyed at program end, so destructors of other static
        // objects shouldn't rely on it. Views copied out of the vector remain usable even then,
        // because they point at literals and not into the vector.
        return all;
    }
};

}  // namespace services::localization
