// Every grown-ups' screen passes the parental gate first, whichever door it is reached by: a link, a
// push, a quick action, a back button or a close button of a screen that is not one of them. The
// menu's own context with a stand-in for every screen it can have.

#include "core/common/testing/core_test.hpp"
#include "menu/entry/first_screen_launcher.hpp"
#include "menu/entry/menu_screens.hpp"
#include "menu/entry/menu_ui_contexts.hpp"
#include "menu/entry/requested_screen.hpp"
#include "menu/game_selection/menu_screen_data.hpp"
#include "menu/handlers/deep_link_handlers.hpp"
#include "menu/handlers/tests/received_parameter.hpp"
#include "ui/core/screen_controller.hpp"

#include <gtest/gtest.h>

#include <map>

namespace menu::handlers {
namespace {

using ui::core::ScreenType;

// A screen without a view that counts its openings and can ask for another screen, as its own
// buttons would.
class StandIn final : public ui::core::ScreenController<ui::core::IView> {
public:
    explicit StandIn(ScreenType key) : _key(key) {}
    ScreenType ScreenKey() const override { return _key; }
    void Initialize(const ui::core::ScreenDataPtr& screenData) override {
        // As the real one, the screen that edits a child needs to be told which.
        if (_key == ScreenType::EditChildProfile && !std::dynamic_pointer_cast<const ParentZoneScreenData>(screenData))
            throw std::invalid_argument("no child to edit");
        ++opened;
        data = screenData;
    }
    void Complete() override {}
    void Open(ScreenType screen, ui::core::ScreenDataPtr with) { RequestScreen(engine::EnumKey(screen), with); }
    void Back(ui::core::ScreenDataPtr with) { RequestPreviousWindow(with); }

    int opened = 0;
    ui::core::ScreenDataPtr data;

protected:
    void Subscribe() override {}
    void Unsubscribe() override {}

private:
    ScreenType _key;
};

// The gate's stand-in: it keeps the caller's record until the test answers as a parent or a child
// would, and tells the answer as the gate does.
class Gate final : public ui::core::ScreenController<ui::core::IView> {
public:
    ScreenType ScreenKey() const override { return ScreenType::ParentalGate; }
    void Initialize(const ui::core::ScreenDataPtr& screenData) override {
        ++opened;
        waiting = std::dynamic_pointer_cast<const ParentalScreenData>(screenData);
    }
    void Complete() override {}
    void Answer(bool passed) {
        auto data = std::move(waiting);
        if (data && data->ConfirmAction) data->ConfirmAction(passed);
    }

    int opened = 0;
    std::shared_ptr<const ParentalScreenData> waiting;

protected:
    void Subscribe() override {}
    void Unsubscribe() override {}
};

bool IsPopup(ScreenType screen) {
    switch (screen) {
        case ScreenType::Policies:
        case ScreenType::RateMe:
        case ScreenType::Information:
        case ScreenType::ChildrenProfilesOverlay:
        case ScreenType::Survey:
        case ScreenType::GameRateMe:
        case ScreenType::ParentsContentSurvey:
        case ScreenType::WeWillContactYouSoon:
        case ScreenType::InAppSurvey:
        case ScreenType::LocalizationPopup:
        case ScreenType::PrintablesPopupSpeechRedirect:
            return true;
        default:
            return false;
    }
}

bool IsAccountsScreen(ScreenType screen) {
    return screen == ScreenType::SignIn || screen == ScreenType::SignUp || screen == ScreenType::ResetPassword ||
           screen == ScreenType::RestorePassword || screen == ScreenType::SignInSuccess;
}

enum class Door { Link, Push, QuickAction, Back, Close };

std::string DoorName(Door door) {
    static const std::map<Door, std::string> names{{Door::Link, "link"},
                                                   {Door::Push, "push"},
                                                   {Door::QuickAction, "quick action"},
                                                   {Door::Back, "back"},
                                                   {Door::Close, "close"}};
    return names.at(door);
}

struct GrownUpsGateTest : core::testing::CoreTest {
    void SetUp() override {
        CoreTest::SetUp();
        entry::MenuScreens::Reset();
        onboarding.emplace();
        onboarding->SetIsOnBoardingCompleted(true);
        for (const auto& member : engine::TableOfEnum<ScreenType>().Members()) {
            auto screen = static_cast<ScreenType>(member.value);
            if (screen == ScreenType::None || screen == ScreenType::GameSelection || IsAccountsScreen(screen)) continue;
            ui::core::ScreenControllerPtr controller;
            if (screen == ScreenType::ParentalGate)
                controller = gate;
            else
                controller = screens[screen] = engine::New<StandIn>(screen);
            entry::MenuScreens::Register(
                screen,
                IsPopup(screen) || screen == ScreenType::ParentalGate ? entry::MenuScreenKind::Popup
                                                                      : entry::MenuScreenKind::Window,
                entry::MenuContextKind::Main, [controller](entry::MenuScreenSetup&) { return controller; });
        }
        main = engine::New<entry::MenuUIContext>(container, selection);
        authentication = engine::New<entry::AuthenticationUIContext>(container);
        mainShared = std::shared_ptr<ui::core::IUIContext>(main.Raw(), [](ui::core::IUIContext*) {});
        link.RegisterUIContext(
            mainShared, std::shared_ptr<ui::core::IUIContext>(authentication.Raw(), [](ui::core::IUIContext*) {}));
        main->ShowScreen(ScreenType::GameSelection, std::make_shared<ui::core::ScreenData>("test"));
    }
    void TearDown() override {
        link.UnregisterUIContext();
        main->Dispose();
        authentication->Dispose();
        entry::MenuScreens::Reset();
        CoreTest::TearDown();
    }

    // Knocks at `door` for `screen`, starting on game selection; what opens is counted from the
    // door's own request on.
    void Knock(Door door, ScreenType screen) {
        main->ShowScreen(ScreenType::GameSelection, std::make_shared<ui::core::ScreenData>("test"));
        // A window that is not a grown-ups' one.
        auto& child = *screens.at(ScreenType::OnBoarding);
        switch (door) {
            case Door::Link: {
                Mark();
                testing::ReceivedParameter parameter{"screen_type", std::string(engine::EnumName(screen))};
                link.TryUseLogic(parameter);
                break;
            }
            case Door::Push:
            case Door::QuickAction:
                storage.SetSelectionData(std::make_shared<MenuSelectionData>(
                    screen,
                    MenuSelectionData::Parameters{{std::string(MenuSelectionData::FromKey), "outside"},
                                                  {std::string(MenuSelectionData::RequestedByKey), DoorName(door)}}));
                launcher =
                    engine::New<entry::FirstScreenLauncher>(storage, nullptr, *onboarding, entry::ReviewRedirect{});
                Mark();
                launcher->Initialize(*main, *authentication, ui::core::ScreenData("outside"));
                storage.SetSelectionData(nullptr);
                break;
            case Door::Back:
                // The parent passed on the way in and went on to a child's screen; the child goes back.
                main->ShowScreen(ScreenType::ParentalGate,
                                 std::make_shared<ParentalScreenData>("test", [&](bool passed) {
                                     if (passed) main->ShowScreen(screen, Data(screen));
                                 }));
                gate->Answer(true);
                main->ShowScreen(ScreenType::OnBoarding, std::make_shared<ui::core::ScreenData>("test"));
                Mark();
                child.Back(Data(screen));
                break;
            case Door::Close:
                main->ShowScreen(ScreenType::OnBoarding, std::make_shared<ui::core::ScreenData>("test"));
                Mark();
                child.Open(screen, Data(screen));
                break;
        }
    }
    static ui::core::ScreenDataPtr Data(ScreenType screen) {
        if (screen == ScreenType::EditChildProfile)
            return std::make_shared<ParentZoneScreenData>("test", ScreenType::ProfilesManager);
        return std::make_shared<ui::core::ScreenData>("test");
    }
    int Opened(ScreenType screen) { return screens.at(screen)->opened - opened[screen]; }
    void Mark() {
        for (const auto& [screen, controller] : screens) opened[screen] = controller->opened;
    }

    engine::Container container;
    MenuStorage storage;
    std::optional<core::onboarding::OnBoardingStorage> onboarding;
    engine::Ref<Gate> gate = engine::New<Gate>();
    engine::Ref<StandIn> selection = engine::New<StandIn>(ScreenType::GameSelection);
    std::map<ScreenType, engine::Ref<StandIn>> screens;
    std::map<ScreenType, int> opened;
    engine::Ref<entry::FirstScreenLauncher> launcher;
    engine::Ref<entry::MenuUIContext> main;
    engine::Ref<entry::AuthenticationUIContext> authentication;
    std::shared_ptr<ui::core::IUIContext> mainShared;
    ScreenOpenDeepLinkHandler link{"screen_type"};
};

TEST_F(GrownUpsGateTest, EveryGrownUpsScreenPassesTheGateFirstThroughEveryDoor) {
    int walked = 0;
    for (auto screen : GrownUpsScreens) {
        if (!screens.contains(screen)) continue;
        for (auto door : {Door::Link, Door::Push, Door::QuickAction, Door::Back, Door::Close}) {
            // A popup is on no back stack, and opens from outside only as a window would.
            if (door == Door::Back && IsPopup(screen)) continue;
            SCOPED_TRACE(std::string(engine::EnumName(screen)) + " by " + DoorName(door));
            bool outside = door == Door::Link || door == Door::Push || door == Door::QuickAction;
            // The child to edit comes only with the profiles' own record; no door from outside has one.
            bool refused = outside && (screen == ScreenType::EditChildProfile || IsPopup(screen));
            for (bool passed : {false, true}) {
                gate->waiting.reset();
                Knock(door, screen);
                if (refused) {
                    EXPECT_FALSE(gate->waiting) << "the gate opened for a screen the door may not open";
                    EXPECT_EQ(Opened(screen), 0);
                    continue;
                }
                ASSERT_TRUE(gate->waiting) << "the screen did not ask the gate";
                EXPECT_EQ(Opened(screen), 0) << "the screen opened before the gate was answered";
                gate->Answer(passed);
                EXPECT_EQ(Opened(screen), passed ? 1 : 0);
                EXPECT_FALSE(gate->waiting) << "the gate asked again";
                ++walked;
            }
        }
    }
    EXPECT_GE(walked, 2 * 4 * 14);
}

// Past the gate the grown-ups' screens lead to one another, back and forth, without asking again;
// leaving them for a child's screen ends that.
TEST_F(GrownUpsGateTest, InsideTheGrownUpsScreensTheGateIsNotAskedAgain) {
    main->ShowScreen(ScreenType::ParentalGate, std::make_shared<ParentalScreenData>("test", [&](bool passed) {
                         if (passed) main->ShowScreen(ScreenType::ProfilesManager, Data(ScreenType::ProfilesManager));
                     }));
    gate->Answer(true);
    auto& profiles = *screens.at(ScreenType::ProfilesManager);
    ASSERT_EQ(profiles.opened, 1);
    int gates = gate->opened;
    profiles.Open(ScreenType::AddDeviceGuide, Data(ScreenType::AddDeviceGuide));
    screens.at(ScreenType::AddDeviceGuide)->Back(Data(ScreenType::ProfilesManager));  // right above game selection
    profiles.Open(ScreenType::Settings, Data(ScreenType::Settings));
    screens.at(ScreenType::Settings)->Open(ScreenType::Localization, Data(ScreenType::Localization));
    screens.at(ScreenType::Localization)->Open(ScreenType::Settings, Data(ScreenType::Settings));  // its close
    EXPECT_EQ(gate->opened, gates);
    EXPECT_EQ(profiles.opened, 2);
    EXPECT_EQ(screens.at(ScreenType::AddDeviceGuide)->opened, 1);
    EXPECT_EQ(screens.at(ScreenType::Localization)->opened, 1);
    EXPECT_EQ(screens.at(ScreenType::Settings)->opened, 2);
    EXPECT_EQ(main->CurrentWindowKey(), engine::EnumKey(ScreenType::Settings));

    int settings = screens.at(ScreenType::Settings)->opened;
    screens.at(ScreenType::Settings)->Open(ScreenType::GameSelection, Data(ScreenType::GameSelection));
    selection->Open(ScreenType::Settings, Data(ScreenType::Settings));
    EXPECT_EQ(gate->opened, gates + 1);
    EXPECT_EQ(screens.at(ScreenType::Settings)->opened, settings);
}

// The next launch may go back to a grown-ups' screen (after the store's review page): game
// selection opens under the gate, and stays when the gate is refused.
TEST_F(GrownUpsGateTest, ALaunchIntoAGrownUpsScreenOpensGameSelectionUnderTheGate) {
    for (bool passed : {false, true}) {
        main->HideContext();
        int games = selection->opened;
        int profilesBefore = screens.at(ScreenType::ProfilesManager)->opened;
        storage.SetSelectionData(std::make_shared<MenuSelectionData>(ScreenType::ProfilesManager));
        launcher = engine::New<entry::FirstScreenLauncher>(storage, nullptr, *onboarding, entry::ReviewRedirect{});
        launcher->Initialize(*main, *authentication, ui::core::ScreenData("test"));
        ASSERT_TRUE(gate->waiting);
        EXPECT_EQ(selection->opened, games + 1);
        EXPECT_EQ(screens.at(ScreenType::ProfilesManager)->opened, profilesBefore);
        int profiles = screens.at(ScreenType::ProfilesManager)->opened;
        gate->Answer(passed);
        EXPECT_EQ(screens.at(ScreenType::ProfilesManager)->opened, profiles + (passed ? 1 : 0));
        EXPECT_EQ(main->CurrentWindowKey(),
                  engine::EnumKey(passed ? ScreenType::ProfilesManager : ScreenType::GameSelection));
    }
}

}  // namespace
}  // namespace menu::handlers
