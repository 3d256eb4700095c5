/*
 * Pins what the information record factory produces, in two ways. The first test compares records
 * field by field with a table of expected values, without running any button. The second presses
 * buttons through their actions and watches the effects, using recorders put in place of the
 * process-wide analytics and platform services. Those services are reset at its end, so the order
 * of setup, presses and reset matters.
 */
#include "foundation/platform/platform_utils.hpp"
#include "integrations/analytics/statistic.hpp"
#include "ui/information/information_screen_data_factory.hpp"

#include <gtest/gtest.h>

namespace ui::information {
namespace {

using F = InformationScreenDataFactory;

// "Yes:key" per button, in array order.
std::vector<std::string> Buttons(const InformationScreenData& data) {
    // A record without button actions and one with an empty list both give an empty result, so the
    // table does not tell them apart. A button with an empty text key still gives an entry, such
    // as "Skip:".
    std::vector<std::string> names;
    if (data.ButtonActions())
        for (auto& button : *data.ButtonActions())
            names.push_back(engine::EnumName(button.AnswerType) + ":" + button.TextKey);
    return names;
}

// One row: a finished record and the values it should carry. The fields are filled by position, so
// their order here must match every row of the table. A showEvent of nullopt means that the record
// names no event, which is different from an empty name.
struct Entry {
    const char* name;
    F::Data data;
    std::string viewId;
    ViewType viewType;
    std::string header, message;
    MessageType messageType;
    std::vector<std::string> buttons;
    std::optional<std::string> showEvent;
    std::string from;
    float timeOnScreen;
};

TEST(InformationCatalogueTest, RecordsCarryTheirViewTextsButtonsAndEvents) {
    // Stands in for every callback the factory asks for; this test looks only at the records and
    // does not press their buttons.
    auto none = [] {};
    const std::string autoId(F::DefaultCustomAutoViewId), actionId(F::DefaultCustomActionViewId);
    // All records are created while the table is built, before the first comparison. The keys are
    // compared letter for letter, so their unusual spellings belong to the expectation and cannot
    // be tidied here alone. Two pairs show what an argument changes: "no internet from" has an
    // event and an origin, while "no internet" is the same popup with neither.
    const Entry entries[] = {
        {"signed in",
         F::CreateSignedInAutoData(),
         autoId,
         ViewType::CustomAuto,
         "",
         "parent_zone_signed_in",
         MessageType::Success,
         {},
         std::nullopt,
         "",
         0},
        {"went wrong note",
         F::CreateSomethingWentWrongAutoData("SignIn"),
         autoId,
         ViewType::CustomAuto,
         "",
         "something_wrong_header",
         MessageType::Error,
         {},
         "error_popup_view",
         "SignIn",
         0},
        {"difficulty",
         F::CreateDifficultyChangedAutoData(),
         autoId,
         ViewType::CustomAuto,
         "",
         "information_screen_difficulty_adjusted_header",
         MessageType::Success,
         {},
         std::nullopt,
         "",
         1.5f},
        {"gallery denied",
         F::CreateGalleryAccessDeniedAutoData(),
         autoId,
         ViewType::CustomAuto,
         "",
         "gallery_access_denied",
         MessageType::Error,
         {},
         std::nullopt,
         "",
         0},
        {"no internet from",
         F::CreateNoInternetScreenData("Feedback", none),
         actionId,
         ViewType::CustomAction,
         "check_internet_header",
         "information_check_internet_message_breakline",
         MessageType::None,
         {"Skip:button_ok"},
         "no_internet_popup_view",
         "Feedback",
         0},
        {"no internet",
         F::CreateNoInternetScreenData(none),
         actionId,
         ViewType::CustomAction,
         "check_internet_header",
         "information_check_internet_message_breakline",
         MessageType::None,
         {"Skip:button_ok"},
         std::nullopt,
         "",
         0},
        {"delete account",
         F::CreateDeleteAccountConfirmationScreenData(none, none),
         actionId,
         ViewType::CustomAction,
         "parent_zone_delete_profile",
         "parent_zone_delete_profile_message",
         MessageType::None,
         {"No:delete_button", "Skip:button_cancel"},
         std::nullopt,
         "",
         0},
        {"sign off",
         F::CreateAreYouSureSignOffScreenData(none, none),
         actionId,
         ViewType::CustomAction,
         "are_you_shure",
         "you_will_sign_out",
         MessageType::None,
         {"Yes:button_i_am_sure", "No:button_cancel"},
         std::nullopt,
         "",
         0},
        {"gallery permission",
         F::CreateGalleryPermissionWithOpenSettingsData("Printables"),
         std::string(F::GalleryPermissionViewId),
         ViewType::CustomAction,
         "popup_gallery_access_header",
         "popup_gallery_access_description",
         MessageType::None,
         {"Yes:popup_gallery_access_button", "Skip:"},
         "gallery_permission_popup",
         "Printables",
         0},
        {"saved with download",
         F::CreateSavedToGalleryWithDownloadNowScreenData(none, none),
         std::string(F::SavedToLibraryViewId),
         ViewType::CustomAction,
         "popup-saved_to_your_library_header",
         "popup-saved_to_your_library_description",
         MessageType::None,
         {"Skip:e_book_popup_button_continue", "Yes:download_now"},
         std::nullopt,
         "",
         0},
        {"printables offline",
         F::CreatePrintablesNoInternetScreenData(),
         actionId,
         ViewType::CustomAction,
         "",
         "printables_no_internet_connection_message",
         MessageType::None,
         {"Skip:button_ok"},
         std::nullopt,
         "",
         0},
    };
    for (const auto& entry : entries) {
        // Adds the row's name to each failure message, as the checks below are shared by all rows.
        SCOPED_TRACE(entry.name);
        // The checks are EXPECT and not ASSERT, so one run lists every differing field of every
        // row.
        const auto& data = *entry.data;
        EXPECT_EQ(data.ViewId(), entry.viewId);
        EXPECT_EQ(data.ViewType(), entry.viewType);
        EXPECT_EQ(data.HeaderTextKey(), entry.header);
        EXPECT_EQ(data.MessageTextKey(), entry.message);
        EXPECT_EQ(data.MessageType(), entry.messageType);
        // Order counts as well as content: "saved with download" has Skip before Yes, while "sign
        // off" has Yes first. A factory that swapped two buttons would fail here even with the
        // right keys.
        EXPECT_EQ(Buttons(data), entry.buttons);
        EXPECT_EQ(data.ShowEventKey(), entry.showEvent);
        EXPECT_EQ(data.From(), entry.from);
        // Exact comparison works for these floats, because 0 and 1.5 are both represented exactly.
        EXPECT_EQ(data.TimeOnScreen(), entry.timeOnScreen);
    }
    EXPECT_NE(F::CreateSignedInAutoData(), F::CreateSignedInAutoData());  // a new record each call
}

TEST(InformationCatalogueTest, CallbacksReachTheirAnswerAndTheGalleryAnswersAreReported) {
    // Filled by the callbacks through a reference, so it has to outlive the presses below.
    std::vector<std::string> ran;
    auto data = F::CreateUserExistScreenData([&] { ran.push_back("sign in"); }, [&] { ran.push_back("cancel"); });
    // Skip is pressed first although its callback is the second argument. The expected order
    // "cancel", "sign in" therefore shows that each callback belongs to its own answer; exchanged
    // callbacks would record the reverse.
    data->FindButton(AnswerType::Skip)->Action();
    data->FindButton(AnswerType::Yes)->Action();
    EXPECT_EQ(ran, (std::vector<std::string>{"cancel", "sign in"}));
    // An answer that the record does not offer is reported as null, so callers have to check
    // before using the result.
    EXPECT_EQ(data->FindButton(AnswerType::No), nullptr);

    // Keeps each event as its name, a space and the data as compact JSON, which lets the name, the
    // payload and the order be checked in one comparison.
    class Recorder final : public integrations::IAnalyticService {
    public:
        std::vector<std::string> lines;
        void SendEvent(const std::string& name, const integrations::EventData& data) override {
            lines.push_back(name + " " + data.dump());
        }
        std::string TypeName() const override { return "Recorder"; }
    };
    auto recorder = std::make_shared<Recorder>();
    // Registered before the record is created, so an event sent during creation would also show up
    // in the lines compared below.
    integrations::Statistic::AddAnalyticService(recorder);
    auto bridge = std::make_shared<foundation::RecordingPlatformUtilsBridge>();
    // Takes the place of the platform calls, so that opening the settings is only noted by name.
    foundation::AndroidUtils::SetBridge(bridge);
    // This factory method takes no callbacks: the actions pressed below are its own, which is why
    // their effects are seen only through the two recorders.
    auto gallery = F::CreateGalleryPermissionWithOpenSettingsData("Printables");
    gallery->FindButton(AnswerType::Skip)->Action();
    // Checked between the two presses, because after the second one it would no longer be clear
    // which button had opened the settings.
    EXPECT_TRUE(bridge->calls.empty());
    gallery->FindButton(AnswerType::Yes)->Action();
    EXPECT_EQ(bridge->calls, (std::vector<std::string>{"OpenAppSettings"}));
    // The lines follow the presses: the close event comes from Skip and the tap event from Yes,
    // both with the origin given at creation. As these are the only two lines, creating the record
    // sent nothing, not even its show event.
    EXPECT_EQ(recorder->lines, (std::vector<std::string>{R"(gallery_permission_popup_close {"from":"Printables"})",
                                                         R"(gallery_permission_popup_tap {"from":"Printables"})"}));
    // Both services are static and outlive this test, so without the resets later tests in the
    // same process would still reach these recorders.
    integrations::Statistic::Reset();
    foundation::AndroidUtils::Reset();
}

}  // namespace
}  // namespace ui::information
