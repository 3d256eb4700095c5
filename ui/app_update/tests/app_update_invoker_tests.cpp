/*
 * Runs the invoker against a fake store, dialog and analytics service that record what reaches
 * them. The dialog keeps the completion callback instead of answering, so a test starts a call,
 * looks at what was shown, answers by hand and then awaits the result. Calls go through freshly
 * made invokers, which makes each one act like a new start of the app, with only the stored
 * preferences carried over.
 */
#include "foundation/app_state/app_info.hpp"
#include "foundation/storage/player_prefs.hpp"
#include "integrations/analytics/statistic.hpp"
#include "services/localization/localization_descriptors.hpp"
#include "services/testing/service_test.hpp"
#include "ui/app_update/app_update_invoker.hpp"

#include <gtest/gtest.h>

namespace ui::app_update {
namespace {

namespace loc = services::localization;
using integrations::AnswerType;
using integrations::AppUpdateAvailability;

// Answers a check at once with whatever the test put in result. Starting an update only records
// its flag, so the length of updates is the number of updates started.
class SetUpdater final : public integrations::IAppUpdater {
public:
    integrations::UpdateAvailabilityResult result{AppUpdateAvailability::Available, std::nullopt};
    std::vector<bool> updates;  // the asset-deletion flag of each update started
    void CheckUpdateAvailability(std::function<void(integrations::UpdateAvailabilityResult)> onResult) override {
        onResult(result);
    }
    engine::Task<integrations::UpdateAvailabilityResult> CheckUpdateAsync() override {
        return engine::Task<integrations::UpdateAvailabilityResult>::FromResult(result);
    }
    void Update(std::function<void(std::string)>, bool allowAssetDeletion) override {
        updates.push_back(allowAssetDeletion);
    }
    engine::Task<std::string> UpdateAsync(bool allowAssetDeletion) override {
        updates.push_back(allowAssetDeletion);
        return engine::Task<std::string>::FromResult(std::string());
    }
};

// Writes each dialog as one line, such as "New version|Update now|Yes=Update|No=Later", so a
// single comparison covers the texts, the buttons and their order. answer holds the callback of
// the latest dialog only.
class Dialog final : public integrations::INativePopupController {
public:
    std::vector<std::string> shown;
    integrations::PopupCompletion answer;
    void Show(const integrations::NativePopupData& data, integrations::PopupCompletion onComplete) override {
        std::string line = data.HeaderText + "|" + data.MessageText;
        for (auto& [type, text] : data.ButtonsList) line += "|" + engine::EnumName(type) + "=" + text;
        shown.push_back(line);
        answer = std::move(onComplete);
    }
};

class Events final : public integrations::IAnalyticService {
public:
    std::vector<std::string> lines;
    void SendEvent(const std::string& name, const integrations::EventData& data) override {
        // An event without data is recorded as its bare name. Otherwise the JSON follows, with its
        // keys in alphabetical order, which is why the expected text has "message" before "type".
        lines.push_back(data.is_null() || data.empty() ? name : name + " " + data.dump());
    }
    std::string TypeName() const override { return "Events"; }
};

class AppUpdateInvokerTest : public services::testing::ServiceTest {
protected:
    // Gives the four keys English texts, so the dialog lines show translated words and a key
    // passed on untranslated would fail the comparison. Skippable and RepeatOnCancel keep their
    // false defaults unless a test sets them.
    void SetUp() override {
        ServiceTest::SetUp();
        auto descriptors = std::make_shared<loc::DescriptorList>(
            loc::DescriptorList{{"app_update_title", {{"New version", loc::Language::English}}},
                                {"app_update_message", {{"Update now", loc::Language::English}}},
                                {"app_update_cancel", {{"Later", loc::Language::English}}},
                                {"app_update_update", {{"Update", loc::Language::English}}}});
        auto storage = std::make_shared<loc::LocalizationSettingsStorage>();
        storage->Settings = {{loc::Language::English, {"English"}}};
        texts->Initialize(storage, std::make_shared<loc::LocalizationDescriptorsProvider>(descriptors));
        integrations::NativePopup::SetPopupController(dialog);
        integrations::Statistic::AddAnalyticService(events);
        settings.TitleText = "app_update_title";
        settings.MessageText = "app_update_message";
        settings.CancelButtonText = "app_update_cancel";
        settings.UpdateButtonText = "app_update_update";
    }
    void TearDown() override {
        // The popup controller and the analytics services are registered globally, so without
        // these resets they would carry over into the next test.
        integrations::NativePopup::Reset();
        integrations::Statistic::Reset();
        ServiceTest::TearDown();
    }
    // A new invoker has no memory of earlier calls except the refusal stored in the preferences.
    engine::Ref<AppUpdateInvoker> Invoker() { return engine::New<AppUpdateInvoker>(updater, texts); }

    engine::Ref<SetUpdater> updater = engine::New<SetUpdater>();
    std::shared_ptr<loc::LocalizationSystem> texts = std::make_shared<loc::LocalizationSystem>("English");
    std::shared_ptr<Dialog> dialog = std::make_shared<Dialog>();
    std::shared_ptr<Events> events = std::make_shared<Events>();
    AppUpdateSettings settings;
};

TEST_F(AppUpdateInvokerTest, AcceptingReportsThenStartsTheUpdateAndTheProposalComesBack) {
    settings.AllowAssetDeletion = true;
    auto call = Invoker()->InvokeAsync(settings);
    ASSERT_EQ(dialog->shown, (std::vector<std::string>{"New version|Update now|Yes=Update"}));  // not skippable
    // The call must stay pending until the dialog is answered.
    EXPECT_FALSE(call.IsDone());
    dialog->answer(AnswerType::Yes);
    EXPECT_TRUE(Await(call));
    // The single true shows both that one update was started and that AllowAssetDeletion was
    // passed on.
    EXPECT_EQ(updater->updates, (std::vector<bool>{true}));
    EXPECT_EQ(events->lines,
              (std::vector<std::string>{R"(information_pop_up {"message":"new_app_version_available","type":"native"})",
                                        "version_popup_update"}));
    auto again = Invoker()->InvokeAsync(settings);
    EXPECT_EQ(dialog->shown.size(), 2u);  // accepting remembers nothing
    dialog->answer(AnswerType::Yes);
    EXPECT_TRUE(Await(again));
}

TEST_F(AppUpdateInvokerTest, ARefusalIsRememberedForThisVersionUnlessAskedToRepeat) {
    settings.Skippable = true;
    auto call = Invoker()->InvokeAsync(settings);
    ASSERT_EQ(dialog->shown, (std::vector<std::string>{"New version|Update now|Yes=Update|No=Later"}));
    dialog->answer(AnswerType::No);
    EXPECT_FALSE(Await(call));
    EXPECT_EQ(events->lines.back(), "version_popup_cancel");
    // Checks the stored form directly: the key is the prefix plus the running version, and true is
    // kept as the integer 1.
    EXPECT_TRUE(foundation::PlayerPrefs::Store().GetInt("update_" + foundation::AppInfo::Version()) == 1);

    EXPECT_FALSE(Await(Invoker()->InvokeAsync(settings)));  // a new start: no dialog
    EXPECT_EQ(dialog->shown.size(), 1u);
    EXPECT_TRUE(Logged("NotAvailable"));

    // Removes the refusal stored above; otherwise the next call would end without a dialog,
    // whatever RepeatOnCancel says.
    foundation::PlayerPrefs::Store().DeleteKey("update_" + foundation::AppInfo::Version());
    settings.RepeatOnCancel = true;
    auto repeat = Invoker()->InvokeAsync(settings);
    // Skip is neither Yes nor No, and has to count as a cancel too.
    dialog->answer(AnswerType::Skip);
    EXPECT_FALSE(Await(repeat));
    auto later = Invoker()->InvokeAsync(settings);
    // The three are the first dialog, the repeat and this one; the call made after the stored
    // refusal added none.
    EXPECT_EQ(dialog->shown.size(), 3u);  // the refusal was not kept
    dialog->answer(AnswerType::No);
    EXPECT_TRUE(updater->updates.empty());
}

TEST_F(AppUpdateInvokerTest, NoSettingsNoUpdateOrAStaleVersionShowNothing) {
    EXPECT_FALSE(Await(Invoker()->InvokeAsync(std::nullopt)));
    EXPECT_TRUE(Logged("AppUpdateSettings is empty for invoke app update"));
    // shown is also the expected result of the call, because a dialog that appears is answered
    // with Yes.
    struct Case {
        AppUpdateAvailability availability;
        std::optional<int32_t> storeStaleness, allowedStaleness;
        bool shown;
    };
    // A store staleness of 10 exceeds the limit of 7 and blocks the dialog, while 5 does not. The
    // last two cases leave out one number each, and then there is nothing to compare.
    for (auto [availability, storeStaleness, allowedStaleness, shown] :
         {Case{AppUpdateAvailability::NotAvailable, std::nullopt, std::nullopt, false},
          Case{AppUpdateAvailability::NoInternetConnection, std::nullopt, std::nullopt, false},
          Case{AppUpdateAvailability::Available, 10, 7, false}, Case{AppUpdateAvailability::Available, 5, 7, true},
          Case{AppUpdateAvailability::Available, 10, std::nullopt, true},
          Case{AppUpdateAvailability::Available, std::nullopt, 7, true}}) {
        updater->result = {availability, storeStaleness};
        settings.VersionStalenessDays = allowedStaleness;
        // The dialog list grows across the cases, so each one compares against the count before
        // its own call.
        auto before = dialog->shown.size();
        auto call = Invoker()->InvokeAsync(settings);
        EXPECT_EQ(dialog->shown.size() > before, shown);
        // Without a new dialog, answer is still unset or belongs to an earlier case. Yes matters
        // as well: a No would store a refusal and suppress the dialogs of the later cases.
        if (shown) dialog->answer(AnswerType::Yes);
        EXPECT_EQ(Await(call), shown);
    }
}

// Covers a partial object with an unknown property, which is ignored, while absent properties keep
// their defaults.
TEST_F(AppUpdateInvokerTest, SettingsAreReadByPropertyName) {
    auto read = AppUpdateSettings::FromJson(
        R"({"Skippable":true,"TitleText":"t","UpdateButtonText":"u","VersionStalenessDays":7,"Unknown":1})");
    EXPECT_TRUE(read.Skippable);
    EXPECT_FALSE(read.RepeatOnCancel);
    EXPECT_EQ(read.TitleText, "t");
    EXPECT_EQ(read.VersionStalenessDays, 7);
    // An absent limit must stay empty and not become 0, which would be the strictest limit.
    EXPECT_FALSE(AppUpdateSettings::FromJson("{}").VersionStalenessDays.has_value());
    // Text is not converted to a bool, and a valid JSON array is still refused because the
    // settings must be an object.
    EXPECT_THROW(AppUpdateSettings::FromJson(R"({"Skippable":"yes"})"), std::invalid_argument);
    EXPECT_THROW(AppUpdateSettings::FromJson("[1]"), std::invalid_argument);
}

}  // namespace
}  // namespace ui::app_update
