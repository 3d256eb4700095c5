#pragma once
// The catalogue of ready-made information popups: notes that fade away by themselves and
// questions with answer buttons. Every call returns a new record; callbacks are run after the
// popup closed on their answer.

#include "ui/information/information_screen_data.hpp"

#include <functional>
#include <memory>
#include <string>

namespace ui::information {

class InformationScreenDataFactory final {
public:
    using Data = std::shared_ptr<InformationScreenData>;
    using Callback = std::function<void()>;

    static constexpr std::string_view DefaultCustomActionViewId = "popup-default_action";
    static constexpr std::string_view DefaultCustomAutoViewId = "popup-default_auto";
    static constexpr std::string_view GalleryPermissionViewId = "popup-gallery_permission";
    static constexpr std::string_view SavedToLibraryViewId = "popup-saved_to_library";
    static constexpr std::string_view SavedToLibraryWithoutDownloadViewId = "popup-saved_to_library_withoud_download";

    // Notes that fade in and out.
    static Data CreateLanguageUpdatedAutoData();
    static Data CreateProfileCreatedAutoData();
    static Data CreateSignedInAutoData();
    static Data CreateSomethingWentWrongAutoData(const std::string& from);
    static Data CreateChildProfileDeletedAutoData();
    static Data CreateInformationAutoData(const std::string& messageKey, Formatters formatters);
    static Data CreateChildProfileCreatedAutoData();
    static Data CreateChildProfileUpdatedAutoData();
    static Data CreateDeleteAccountSuccessAutoData();
    static Data CreatePersonalizedLearningIsReadyAutoData();
    static Data CreateChildAddedAutoData();
    static Data CreateAllDoneForTodaySeeSoonAutoData();
    static Data CreateThanksForYourFeedbackAutoData();
    static Data CreateGalleryAccessDeniedAutoData();
    static Data CreateSavedToGalleryAutoData();
    static Data CreateSomethingWrongAutoData();
    static Data CreateReceivedYourOpinionAutoData();
    static Data CreateDifficultyChangedAutoData();
    static Data CreatePlayMoreAutoData();
    static Data CreateAppWillAdaptToYourKidScreenData();
    static Data CreateAllDoneEnjoyYourPersonalizedLearningAutoData();

    // Questions with answer buttons.
    static Data CreateCrossPromoRedirectionData(Callback sureCallback, Callback cancelCallback);
    static Data CreateReadyToSwitchScreenData(Callback cancelCallback, Callback confirmCallback, Formatters formatters);
    // Yes opens the app's page of the system settings; both answers are reported with the origin.
    static Data CreateGalleryPermissionWithOpenSettingsData(const std::string& from);
    static Data CreateEBookSavedScreenData(Callback okCallback);
    static Data CreateBackToSchoolSavedScreenData(Callback okCallback);
    static Data CreateSavedToGalleryWithDownloadNowScreenData(Callback okCallback, Callback downloadCallback);
    static Data CreateSavedToGalleryWithoutDownloadScreenData(Callback okCallback);
    static Data CreateNoInternetScreenData(const std::string& from, Callback okCallback);
    static Data CreateNoInternetWithGotItScreenData(Callback okCallback);
    static Data CreateNoInternetScreenData(Callback okCallback);
    static Data CreateSomethingWentWrongData(const std::string& from, Callback okCallback);
    static Data CreateFireTableNotAvailable(Callback onComplete);
    static Data CreateDiscardChangesScreenData(Callback sureCallback, Callback cancelCallback);
    static Data CreateChildRemoveScreenData(Callback sureCallback, Callback cancelCallback);
    static Data CreateUserNotFoundScreenData();
    static Data CreateWrongPasswordScreenData();
    static Data CreateUserExistScreenData(Callback haveAccountCallback, Callback cancelCallback);
    static Data CreateDiscardFeedbackScreenData(Callback sureCallback, Callback cancelCallback);
    static Data CreatePrintablesNoInternetScreenData();
    static Data CreateAreYouSureSignOffScreenData(Callback sureCallback, Callback cancelCallback);
    // The destructive choice takes the No slot, the cancel Skip.
    static Data CreateDeleteAccountConfirmationScreenData(Callback requestDeleteCallback, Callback cancelCallback);
    static Data CreateCannotDeleteAccountScreenData();

    // "I am sure" on Yes and the cancel on No (not Skip).
    static std::vector<ButtonAction> CreateSureCancelButtons(Callback sureCallback, Callback cancelCallback);
};

}  // namespace ui::information
