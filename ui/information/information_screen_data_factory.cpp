/*
 * Fills a new InformationScreenData for each named popup from text keys, callbacks and a view id.
 * Auto makes the notes, which have no title or buttons; Action makes the questions, with buttons
 * from Button or CreateSureCancelButtons. Nothing is kept between calls. The answer a button is
 * filed under decides which callback FindButton, also defined here, gives back for it, so a change
 * of answer changes behaviour even when the label stays.
 */
#include "ui/information/information_screen_data_factory.hpp"

#include "foundation/platform/platform_utils.hpp"
#include "integrations/analytics/statistic.hpp"

namespace ui::information {

namespace {

using Data = InformationScreenDataFactory::Data;
using Callback = InformationScreenDataFactory::Callback;

// Given only to the difficulty and play-more notes; the other notes leave Auto's default of 0.
constexpr float NoteTimeOnScreen = 1.5f;  // seconds, for the notes of the game rating

// A key alone gives a Success note with time 0, no show event and an empty origin. Defaults can be
// left out only from the right, so a note with its own time must name its type too.
Data Auto(const std::string& messageKey, MessageType type = MessageType::Success, float timeOnScreen = 0,
          Formatters formatters = std::nullopt, std::optional<std::string> showEvent = std::nullopt,
          std::string from = "") {
    // A string as the third argument picks the constructor without title or buttons. The record
    // then has no button list, so FindButton gives null for every answer of a note.
    return std::make_shared<InformationScreenData>(std::string(InformationScreenDataFactory::DefaultCustomAutoViewId),
                                                   ViewType::CustomAuto, messageKey, type, std::move(formatters),
                                                   std::move(showEvent), std::move(from), timeOnScreen);
}

Data Action(const std::string& headerKey, const std::string& messageKey, std::vector<ButtonAction> buttons,
            std::string_view viewId = InformationScreenDataFactory::DefaultCustomActionViewId,
            std::optional<std::string> showEvent = std::nullopt, std::string from = "",
            Formatters formatters = std::nullopt) {
    return std::make_shared<InformationScreenData>(std::string(viewId), ViewType::CustomAction, std::move(buttons),
                                                   headerKey, messageKey, MessageType::None, std::move(formatters),
                                                   std::move(showEvent), std::move(from), 0.0f);
}

ButtonAction Button(const std::string& textKey, AnswerType answer, Callback action) {
    return ButtonAction(answer, std::move(action), textKey, integrations::ButtonStyle::Default);
}

// For answers that need nothing done but the popup closing.
void Nothing() {}

}  // namespace

using F = InformationScreenDataFactory;

Data F::CreateLanguageUpdatedAutoData() { return Auto("language_changed_header"); }
Data F::CreateProfileCreatedAutoData() { return Auto("parent_zone_profile_created"); }
Data F::CreateSignedInAutoData() { return Auto("parent_zone_signed_in"); }
// The only note with a show event and an origin; it shares the event key with the button popup of
// CreateSomethingWentWrongData. CreateSomethingWrongAutoData shows the same text without either.
Data F::CreateSomethingWentWrongAutoData(const std::string& from) {
    return Auto("something_wrong_header", MessageType::Error, 0, std::nullopt, "error_popup_view", from);
}
Data F::CreateChildProfileDeletedAutoData() { return Auto("parent_zone_childs_profile_deleted"); }
// The type is fixed to Success, so an error text sent this way would come with the tick icon.
Data F::CreateInformationAutoData(const std::string& messageKey, Formatters formatters) {
    return Auto(messageKey, MessageType::Success, 0, std::move(formatters));
}
Data F::CreateChildProfileCreatedAutoData() { return Auto("parent_zone_childs_profile_created"); }
Data F::CreateChildProfileUpdatedAutoData() { return Auto("parent_zone_childs_profile_updated"); }
Data F::CreateDeleteAccountSuccessAutoData() { return Auto("account_deleted_popup_text"); }
Data F::CreatePersonalizedLearningIsReadyAutoData() { return Auto("personalized_learning_is_ready"); }
Data F::CreateChildAddedAutoData() { return Auto("child_added_info_message"); }
Data F::CreateAllDoneForTodaySeeSoonAutoData() { return Auto("all_done_for_today_see_soon"); }
Data F::CreateThanksForYourFeedbackAutoData() { return Auto("thanks_for_your_feedback"); }
Data F::CreateGalleryAccessDeniedAutoData() { return Auto("gallery_access_denied", MessageType::Error); }
Data F::CreateSavedToGalleryAutoData() { return Auto("saved_to_gallery"); }
Data F::CreateSomethingWrongAutoData() { return Auto("something_wrong_header", MessageType::Error); }
Data F::CreateReceivedYourOpinionAutoData() { return Auto("received_your_opinion"); }
Data F::CreateDifficultyChangedAutoData() {
    return Auto("information_screen_difficulty_adjusted_header", MessageType::Success, NoteTimeOnScreen);
}
Data F::CreatePlayMoreAutoData() {
    return Auto("information_screen_play_more_header", MessageType::Success, NoteTimeOnScreen);
}
Data F::CreateAppWillAdaptToYourKidScreenData() { return Auto("rate_me_app_will_adapt_to_your_kid"); }
Data F::CreateAllDoneEnjoyYourPersonalizedLearningAutoData() { return Auto("all_done_enjoy_personalized_learning"); }

// Cancel is filed under Skip, as in the other questions apart from the sign-off one, so
// FindButton(AnswerType::No) gives null for this record.
Data F::CreateCrossPromoRedirectionData(Callback sureCallback, Callback cancelCallback) {
    return Action("open_in_app_store", "redirected_to_app_store",
                  {Button("button_ok", AnswerType::Yes, std::move(sureCallback)),
                   Button("button_cancel", AnswerType::Skip, std::move(cancelCallback))});
}

// The cancel callback comes first, unlike in the questions with a sureCallback. Both parameters
// have one type, so swapped arguments still compile.
Data F::CreateReadyToSwitchScreenData(Callback cancelCallback, Callback confirmCallback, Formatters formatters) {
    // The order of this list does not place the buttons: the view builder makes its slots as Skip,
    // No, Yes. The view id, event and origin repeat their defaults only to reach formatters, the
    // last parameter.
    return Action("localization_change_information_header", "localization_change_information_description",
                  {Button("localization_change_information_cancel", AnswerType::Skip, std::move(cancelCallback)),
                   Button("localization_change_information_confirm", AnswerType::Yes, std::move(confirmCallback))},
                  DefaultCustomActionViewId, std::nullopt, "", std::move(formatters));
}

Data F::CreateGalleryPermissionWithOpenSettingsData(const std::string& from) {
    // The callbacks run after this function has returned, so they share ownership of the
    // parameters instead of keeping the from reference, which may be gone by then.
    auto parameters = std::make_shared<const integrations::EventData>(integrations::EventData{{"from", from}});
    // The tap is reported first because opening the settings takes the user out of the app.
    auto open = [parameters] {
        integrations::Statistic::Send("gallery_permission_popup_tap", *parameters);
        foundation::AndroidUtils::OpenAppSettings();
    };
    auto close = [parameters] { integrations::Statistic::Send("gallery_permission_popup_close", *parameters); };
    // Skip has no text key, so it keeps the builder's label, "button_not_now". The builder draws
    // only Skip and Yes for this view; a No button added here would have no slot.
    return Action("popup_gallery_access_header", "popup_gallery_access_description",
                  {Button("popup_gallery_access_button", AnswerType::Yes, open), Button("", AnswerType::Skip, close)},
                  GalleryPermissionViewId, "gallery_permission_popup", from);
}

// The single button is filed under Skip although it confirms, so okCallback is found under Skip
// and a lookup of Yes gives null. The other one-button popups here do the same.
Data F::CreateEBookSavedScreenData(Callback okCallback) {
    return Action("e_book_popup_header", "e_book_popup_description",
                  {Button("e_book_popup_button_continue", AnswerType::Skip, std::move(okCallback))});
}

Data F::CreateBackToSchoolSavedScreenData(Callback okCallback) {
    return Action("back_to_school_saved_header", "back_to_school_saved_description",
                  {Button("back_to_school_saved_got_it", AnswerType::Skip, std::move(okCallback))});
}

Data F::CreateSavedToGalleryWithDownloadNowScreenData(Callback okCallback, Callback downloadCallback) {
    return Action("popup-saved_to_your_library_header", "popup-saved_to_your_library_description",
                  {Button("e_book_popup_button_continue", AnswerType::Skip, std::move(okCallback)),
                   Button("download_now", AnswerType::Yes, std::move(downloadCallback))},
                  SavedToLibraryViewId);
}

// The builder draws one slot for this view, the Skip one, so the button has to stay on that
// answer.
Data F::CreateSavedToGalleryWithoutDownloadScreenData(Callback okCallback) {
    return Action("popup-saved_to_your_library_header", "popup-saved_to_your_library_description",
                  {Button("e_book_popup_button_continue", AnswerType::Skip, std::move(okCallback))},
                  SavedToLibraryWithoutDownloadViewId);
}

Data F::CreateNoInternetScreenData(const std::string& from, Callback okCallback) {
    return Action("check_internet_header", "information_check_internet_message_breakline",
                  {Button("button_ok", AnswerType::Skip, std::move(okCallback))}, DefaultCustomActionViewId,
                  "no_internet_popup_view", from);
}

Data F::CreateNoInternetWithGotItScreenData(Callback okCallback) {
    return Action("check_internet_header", "information_check_internet_message_breakline",
                  {Button("back_to_school_saved_got_it", AnswerType::Skip, std::move(okCallback))});
}

Data F::CreateNoInternetScreenData(Callback okCallback) {
    return Action("check_internet_header", "information_check_internet_message_breakline",
                  {Button("button_ok", AnswerType::Skip, std::move(okCallback))});
}

Data F::CreateSomethingWentWrongData(const std::string& from, Callback okCallback) {
    return Action("information_ooops", "something_went_wrong_popup_text",
                  {Button("button_ok", AnswerType::Skip, std::move(okCallback))}, DefaultCustomActionViewId,
                  "error_popup_view", from);
}

Data F::CreateFireTableNotAvailable(Callback onComplete) {
    return Action("fire_table_header_not_available", "fire_table_message_work_in_progress",
                  {Button("button_ok", AnswerType::Skip, std::move(onComplete))});
}

Data F::CreateDiscardChangesScreenData(Callback sureCallback, Callback cancelCallback) {
    return Action("cancel_discard_changes_header", "cancel_discard_changes_message",
                  {Button("button_i_am_sure", AnswerType::Yes, std::move(sureCallback)),
                   Button("button_cancel", AnswerType::Skip, std::move(cancelCallback))});
}

Data F::CreateChildRemoveScreenData(Callback sureCallback, Callback cancelCallback) {
    return Action("are_you_shure", "remove_child_message",
                  {Button("button_i_am_sure", AnswerType::Yes, std::move(sureCallback)),
                   Button("button_cancel", AnswerType::Skip, std::move(cancelCallback))});
}

// Both callbacks do nothing, so the record does not tell the caller which answer was chosen;
// "try_again" only closes the popup.
Data F::CreateUserNotFoundScreenData() {
    return Action("sign_in_user_not_found_header", "sign_in_user_does_not_exist",
                  {Button("try_again", AnswerType::Yes, Nothing), Button("button_cancel", AnswerType::Skip, Nothing)});
}

Data F::CreateWrongPasswordScreenData() {
    return Action("sign_in_wrong_password_header", "sign_in_wrong_password_message",
                  {Button("button_ok", AnswerType::Skip, Nothing)});
}

Data F::CreateUserExistScreenData(Callback haveAccountCallback, Callback cancelCallback) {
    return Action("sign_in_user_exist_header", "sign_in_user_exist_message",
                  {Button("sign_in_text", AnswerType::Yes, std::move(haveAccountCallback)),
                   Button("button_cancel", AnswerType::Skip, std::move(cancelCallback))});
}

Data F::CreateDiscardFeedbackScreenData(Callback sureCallback, Callback cancelCallback) {
    return Action("are_you_shure", "discard_feedback_message",
                  {Button("button_i_am_sure", AnswerType::Yes, std::move(sureCallback)),
                   Button("button_cancel", AnswerType::Skip, std::move(cancelCallback))});
}

// The empty header key means no title. The null callback makes an empty std::function, which
// throws when called, so whoever runs an Action must test it first; the same holds for
// CreateCannotDeleteAccountScreenData.
Data F::CreatePrintablesNoInternetScreenData() {
    return Action("", "printables_no_internet_connection_message", {Button("button_ok", AnswerType::Skip, nullptr)});
}

// The cancel callback is found under No here, while CreateDiscardFeedbackScreenData, with the same
// header, files it under Skip.
Data F::CreateAreYouSureSignOffScreenData(Callback sureCallback, Callback cancelCallback) {
    return Action("are_you_shure", "you_will_sign_out",
                  CreateSureCancelButtons(std::move(sureCallback), std::move(cancelCallback)));
}

// Nothing is filed under Yes. The No slot brings the coral colour, and "delete_button" replaces
// its "button_no" label. Of the views the builder draws only the default action one has that slot,
// so another view id would lose the button.
Data F::CreateDeleteAccountConfirmationScreenData(Callback requestDeleteCallback, Callback cancelCallback) {
    return Action("parent_zone_delete_profile", "parent_zone_delete_profile_message",
                  {Button("delete_button", AnswerType::No, std::move(requestDeleteCallback)),
                   Button("button_cancel", AnswerType::Skip, std::move(cancelCallback))});
}

Data F::CreateCannotDeleteAccountScreenData() {
    return Action("cannot_delete_popup_header", "cannot_delete_popup_text",
                  {Button("button_ok", AnswerType::Skip, nullptr)});
}

std::vector<ButtonAction> F::CreateSureCancelButtons(Callback sureCallback, Callback cancelCallback) {
    return {Button("button_i_am_sure", AnswerType::Yes, std::move(sureCallback)),
            Button("button_cancel", AnswerType::No, std::move(cancelCallback))};
}

// Searches in list order, so with two buttons on one answer the second is never found. The pointer
// leads into this record's own vector and is good only while the record lives, so keep the shared
// pointer while using it. For the sign-off record Yes and No are found and Skip gives null.
const ButtonAction* InformationScreenData::FindButton(AnswerType answer) const {
    // Notes have no list at all, and reading an empty optional is undefined, so this test must
    // come before the loop.
    if (!_buttonActions) return nullptr;
    for (const auto& button : *_buttonActions)
        if (button.AnswerType == answer) return &button;
    return nullptr;
}

}  // namespace ui::information
