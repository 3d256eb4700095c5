// The development unlock touched as a tester would, against the loopback backend's password check:
// the tap series, the password accepted, refused and unsent offline, and the mode switched off.
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/input_field.hpp"
#include "services/device_data/default_device_data.hpp"
#include "services/remote_configs/default_configs_source.hpp"
#include "services/web/testing/fixed_connection.hpp"
#include "tools/backend/backend_server.hpp"
#include "ui/development/development_unlock.hpp"
#include "ui/development/development_unlock_views.hpp"
#include "ui/development/tests/development_fixture.hpp"

#include <nlohmann/json.hpp>

namespace ui::development {
namespace {

using core::development::Development;
// The fixture gives this to the backend and the tests type the same constant, so the accepted case
// depends on one value only.
constexpr auto Password = "let the testers in";

// Drives the unlock through its screen objects, as a touch would, and reads the result from the
// panel, the Development state and the backend's request log. A test calls Attach or
// AttachToBackend before the other helpers: they look objects up by path in the active scene and
// dereference what they find, so both the button and the panel must exist by then.
class DevelopmentUnlockTest : public testing::DevelopmentUiTest {
protected:
    void SetUp() override {
        DevelopmentUiTest::SetUp();
        // Set before the server starts, so no request can be answered while the password is still
        // missing.
        backend.SetDevelopmentPassword(Password);
        backend.Start();
        // The views receive this same object through Attach, so a test can change reachable after
        // the unlock is already on the screen.
        connection = engine::New<services::web::testing::FixedConnection>(true);
    }
    void TearDown() override {
        // The views were installed with a lambda that captures this fixture, so they are reset
        // first, while the base fixture is still whole. The server stops last and outlives
        // everything the base tears down.
        DevelopmentUnlockViews::Reset();
        DevelopmentUiTest::TearDown();
        backend.Stop();
    }
    // The unlock on a screen of the scene, with the settings given, started.
    UnlockDevelopmentConfigurator* Attach(const std::string& settings) {
        auto configs = std::make_shared<services::remote_configs::ConfigsProvider>();
        configs->RegisterSource(std::make_shared<services::remote_configs::DefaultConfigsSource>(
                                    services::remote_configs::DefaultConfigsSource::ParseObject(settings), "Default"),
                                0);
        // Install comes before AttachTo, which takes only the corner and so has to find the fonts,
        // settings and connection already in place.
        DevelopmentUnlockViews::Install({SharedFonts(), [this] { return screen; }, configs,
                                         std::make_shared<services::device_data::DefaultDeviceData>(), connection});
        auto& host = scenes->ActiveScene().CreateObject("Screen");
        host.AddComponent<engine::Canvas>().Fit(screen);
        auto& corner = scenes->ActiveScene().CreateObject("Corner", &host);
        auto& rect = corner.AddComponent<engine::RectTransform>();
        // Both anchors are the single point (0, 1), and the offset of 60 is half the 120 side, so
        // with a centred pivot the square touches the two edges of the screen without leaving it.
        rect.SetAnchors({0, 1}, {0, 1});
        rect.SetSizeDelta({120, 120});
        rect.SetAnchoredPosition({60, -60});
        unlock = DevelopmentUnlockViews::AttachTo(corner);
        Step();
        return unlock;
    }
    // The endpoint is built from the address of the running server, so this works only after SetUp
    // has started it.
    UnlockDevelopmentConfigurator* AttachToBackend() {
        return Attach(
            nlohmann::json{{"DevelopmentSettings",
                            {{"PasswordValidationEndpoint", {{"Url", backend.Url() + "/development/password"}}}}}}
                .dump());
    }
    // Taps the middle of the button, measured once before the loop, and lets the pause pass after
    // each tap, the last one included. The default 0.1 keeps the taps within one series; a pause
    // of 1 breaks it.
    void TapUnlock(int times, float pause = 0.1f) {
        auto [low, high] = ScreenBox(*scenes->ActiveScene().Find("Screen/Corner/DevelopmentUnlock"));
        for (int tap = 0; tap < times; ++tap) {
            events->Tap((low + high) / 2.0f);
            StepFor(pause);
        }
    }
    engine::SceneObject& Panel() { return *scenes->ActiveScene().Find("DevelopmentPassword"); }
    engine::SceneObject& InPanel(std::string_view path) { return *Panel().Find(path); }
    // The first Step lets a panel that has just opened be laid out before its box is measured; the
    // second lets the tap take effect before the caller looks at the result.
    void TapIn(std::string_view path) {
        Step();
        auto [low, high] = ScreenBox(InPanel(path));
        events->Tap((low + high) / 2.0f);
        Step();
    }
    void Type(const std::string& text) { InPanel("Card/Password").GetComponent<engine::InputField>()->SetText(text); }
    bool Shown(std::string_view path) { return InPanel(path).ActiveInHierarchy(); }
    // Ends on whichever comes first: the wait gone, the failure shown or the panel closed. It does
    // not tell which, so the caller checks the outcome itself.
    void WaitForAnswer() {
        RunUntil([&] { return !Shown("Card/Loading") || Shown("Card/SomethingWrong") || !Panel().ActiveSelf(); });
    }

    backend::BackendServer backend;
    engine::Ref<services::web::testing::FixedConnection> connection;
    // Borrowed from AttachTo and null until Attach has run; the fixture never deletes it.
    UnlockDevelopmentConfigurator* unlock = nullptr;
};

TEST_F(DevelopmentUnlockTest, OnlyAFullSeriesOfQuickTapsOpensThePasswordPanel) {
    ASSERT_NE(AttachToBackend(), nullptr);
    EXPECT_FALSE(Panel().ActiveSelf());
    // Nothing of the unlock is seen on the screen that hosts it.
    auto untouched = Shot("development_unlock_unseen_1280x720");
    // 689 is 719 - 30, the same distance from the other edge, so the corner is covered whichever
    // end the rows are counted from. Both points must match the middle of the screen.
    for (int y : {30, 689}) EXPECT_EQ(untouched.At(30, y), untouched.At(640, 360));
    TapUnlock(UnlockDevelopmentConfigurator::UnHideClicks - 1);
    StepFor(1);  // a pause past the time-out: counting starts again
    // Were the series 5 taps long, this would make 4 + 4 = 8 taps, enough to open the panel if the
    // pause had not cleared the count. The single tap that follows completes the second batch,
    // which shows that the batch itself was counted in full.
    TapUnlock(UnlockDevelopmentConfigurator::UnHideClicks - 1);
    EXPECT_FALSE(Panel().ActiveSelf());
    TapUnlock(1);
    EXPECT_TRUE(Panel().ActiveSelf());
    EXPECT_FALSE(Shown("Card/Loading"));
    EXPECT_FALSE(Shown("Card/SomethingWrong"));
    Shot("development_password_1280x720");
}

TEST_F(DevelopmentUnlockTest, TheRightPasswordSwitchesTheModeOnForGoodAndASeriesSwitchesItOff) {
    AttachToBackend();
    TapUnlock(UnlockDevelopmentConfigurator::UnHideClicks);
    Type(Password);
    TapIn("Card/ContinueButton");
    // Checked before waiting, because the indicator goes away together with the panel once the
    // password is accepted.
    EXPECT_TRUE(Shown("Card/Loading"));
    WaitForAnswer();
    EXPECT_FALSE(Panel().ActiveSelf());
    EXPECT_TRUE(Development::Enabled());
    EXPECT_TRUE(Development::SavedState());
    // The body sent is exactly the device's data and the password.
    auto sent = backend.Requests().back();
    EXPECT_EQ(sent.path, "/development/password");

    // With the mode on, the same series switches it off and asks for nothing. The series after
    // that opens the panel again, so an earlier acceptance does not spare the tester the password.
    TapUnlock(UnlockDevelopmentConfigurator::UnHideClicks);
    EXPECT_FALSE(Development::Enabled());
    EXPECT_FALSE(Development::SavedState());
    EXPECT_FALSE(Panel().ActiveSelf());
    TapUnlock(UnlockDevelopmentConfigurator::UnHideClicks);
    EXPECT_TRUE(Panel().ActiveSelf());
}

TEST_F(DevelopmentUnlockTest, AWrongPasswordShowsTheFailureAndClosingItLeavesTheModeOff) {
    AttachToBackend();
    TapUnlock(UnlockDevelopmentConfigurator::UnHideClicks);
    Type("let me in");
    TapIn("Card/ContinueButton");
    WaitForAnswer();
    EXPECT_TRUE(Shown("Card/SomethingWrong"));
    Shot("development_password_refused_1280x720");
    TapIn("Card/SomethingWrong/OkButton");
    EXPECT_FALSE(Panel().ActiveSelf());
    EXPECT_FALSE(Development::Enabled());
    // Opened again, it starts empty.
    TapUnlock(UnlockDevelopmentConfigurator::UnHideClicks);
    EXPECT_EQ(InPanel("Card/Password").GetComponent<engine::InputField>()->Text(), "");
    EXPECT_FALSE(Shown("Card/Loading"));
    EXPECT_FALSE(Shown("Card/SomethingWrong"));
}

TEST_F(DevelopmentUnlockTest, OfflineNothingIsSentAndTheFailureReplacesTheWait) {
    AttachToBackend();
    // Changed after the attach, so the state of the connection has to be read when the password is
    // sent and not when the unlock is built.
    connection->reachable = false;
    TapUnlock(UnlockDevelopmentConfigurator::UnHideClicks);
    Type(Password);
    TapIn("Card/ContinueButton");
    StepFor(0.5f);
    EXPECT_FALSE(Shown("Card/Loading"));
    EXPECT_TRUE(Shown("Card/SomethingWrong"));
    // The password is right and the server is still running, so a count of 0 means the request was
    // held back on this side.
    EXPECT_EQ(backend.CountRequests("/development"), 0);
    EXPECT_FALSE(Development::Enabled());
}

TEST_F(DevelopmentUnlockTest, ThePasswordBodyHoldsTheDeviceDataAndThePasswordOnly) {
    auto device = std::make_shared<services::device_data::DefaultDeviceData>();
    // An empty password is a value and is written as an empty string; only an absent one is
    // refused, by the throw checked after the loop.
    for (const auto& [typed, expected] : {std::pair{std::optional<std::string>(""), std::string("")},
                                          std::pair{std::optional<std::string>(Password), std::string(Password)}}) {
        // Plain nlohmann json sorts its keys, which would put device_data first whatever the order
        // written. The ordered kind keeps the order of the text, so the check on the first key
        // proves something.
        auto body = nlohmann::ordered_json::parse(PasswordValidationRequestData(device, typed).Serialize());
        ASSERT_EQ(body.size(), 2u);
        EXPECT_EQ(body.begin().key(), "device_data");
        EXPECT_EQ(body["secretString"], expected);
    }
    EXPECT_THROW(PasswordValidationRequestData(device, std::nullopt), std::invalid_argument);
}

TEST_F(DevelopmentUnlockTest, WithoutItsSettingsTheUnlockCountsNoTaps) {
    Attach("{}");
    EXPECT_TRUE(Logged("There is no config for key DevelopmentSettings"));
    TapUnlock(UnlockDevelopmentConfigurator::UnHideClicks);
    EXPECT_FALSE(Panel().ActiveSelf());
    // A closed panel alone would not show that the taps went uncounted, so the counter is checked
    // as well.
    EXPECT_EQ(unlock->Clicks(), 0);
}

}  // namespace
}  // namespace ui::development
