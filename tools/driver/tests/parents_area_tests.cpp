// The parents' area played by touch past the gate: the profiles add a child that the children's
// panel then switches to, the settings' switches store what they show, and only iOS has the time
// manager and the progress report, whose five tabs fit the bar at every shape.
#include "engine/storage/preference_store.hpp"
#include "foundation/storage/player_prefs.hpp"
#include "tools/driver/layout_check.hpp"
#include "tools/driver/tests/later_launch.hpp"

namespace driver {
namespace {

class ParentsAreaTest : public LaterLaunchTest {
protected:
    void OpenTheZone(Session& session) {
        Run(session,
            "until game_selection_screen\nwait 1\ntap ParentZone\nwait 1\n" + YearTaps(30) +
                "until profiles_manager_screen from=GameSelection\nwait 0.5\ntargets\n",
            "zone");
    }
};

TEST_F(ParentsAreaTest, AChildAddedInTheProfilesIsListedAndTheChildrensPanelSwitchesToIt) {
    app::Application application(options, Offscreen(7));
    Session session(application, out);
    OpenTheZone(session);
    EXPECT_TRUE(Lists("Child1")) << out.str();
    EXPECT_FALSE(Lists("Child2"));
    EXPECT_TRUE(Lists("SignIn")) << "signed out, the account block offers signing in";
    EXPECT_FALSE(Lists("SignOut"));

    // Save is offered only once a name is typed: pressed before, it adds nobody. Age and avatar are
    // the parent's choice.
    Run(session,
        "tap AddChild\nuntil add_child_screen from=ProfilesManager\nwait 0.5\ntap Avatar_Luna\nwait 0.3\ntap Save\n"
        "wait 1\ntargets\n",
        "unnamed");
    EXPECT_EQ(out.str().find("child_adding_completed"), std::string::npos) << out.str();
    EXPECT_TRUE(Lists("NameField")) << "the form stays open";
    Run(session,
        "tap NameField\ntype Sam\n"
        "tap Age/Selector\nwait 0.3\ntap Age5\nwait 0.3\ntap Avatar_Luna\nwait 0.3\ntap Save\n"
        "until child_adding_completed name=Sam age=5 avatar=Luna\nwait 1\ntargets\n",
        "add");
    EXPECT_TRUE(Lists("Child2")) << out.str();

    // An edit changed and changed back leaves nothing to save: closing asks nothing.
    Run(session,
        "tap Child2/Edit\nuntil edit_child_screen from=ProfilesManager\nwait 0.5\ntap Avatar_Tofu\nwait 0.2\n"
        "tap Avatar_Luna\nwait 0.2\ntap ChildForm/Close\nuntil profiles_manager_screen from=EditChildProfile\n",
        "edit");

    Run(session,
        "tap ZonePage/Close\nuntil game_selection_screen from=ProfilesManager\nwait 1\ntap Profile\n"
        "until active_child_overlay from=GameSelection\nwait 1\ntap Child2\n"
        "until active_child_changed child_id=Profile_2 from=active_child_overlay\nwait 1\ntargets\n",
        "switch");
    EXPECT_FALSE(Lists("ManageChildren")) << "the panel closed after the switch";

    // The panel's way to the profiles passes the gate and comes back to game selection.
    Run(session,
        "tap Profile\nuntil active_child_overlay\nwait 1\ntap ManageChildren\nwait 1\n" + YearTaps(30) +
            "until profiles_manager_screen from=active_child_overlay\nwait 0.5\ntap ZonePage/Close\n"
            "until game_selection_screen\n",
        "manage");
}

TEST_F(ParentsAreaTest, TheSettingsSwitchesStoreTheVolumesAndVibrationAtOnce) {
    app::Application application(options, Offscreen(7));
    Session session(application, out);
    OpenTheZone(session);
    Run(session,
        "tap Settings\nuntil settings_screen from=ProfilesManager\nwait 0.5\ntap Sounds/Switch\n"
        "until sound_settings_changed state=false\ntap Music/Switch\nuntil music_settings_changed state=false\n"
        "tap Vibration/Switch\nuntil vibration_settings_changed state=false\nwait 0.5\n",
        "off");
    auto& prefs = foundation::PlayerPrefs::Store();
    EXPECT_EQ(prefs.GetFloat("SoundsVolume", -1), 0);
    EXPECT_EQ(prefs.GetFloat("MusicVolume", -1), 0);
    EXPECT_EQ(prefs.GetInt("VibrationState", -1), 0);

    // Notifications are off on this device: the switch leads to the system's settings.
    Run(session, "tap Sounds/Switch\nuntil sound_settings_changed state=true\ntap Notifications/Switch\nwait 0.5\n",
        "on");
    EXPECT_EQ(prefs.GetFloat("SoundsVolume", -1), 1);
}

TEST_F(ParentsAreaTest, OnlyIOSOffersTheTimeManagerAndTheProgressReport) {
    {
        app::Application application(options, Offscreen(7));
        Session session(application, out);
        OpenTheZone(session);
        EXPECT_FALSE(Lists("TimeLimit"));
        EXPECT_FALSE(Lists("Progress"));
    }
    options.platform = app::Platform::IOS;
    app::Application application(options, Offscreen(7));
    Session session(application, out);
    OpenTheZone(session);
    EXPECT_TRUE(Lists("TimeLimit")) << out.str();
    Run(session,
        "tap TimeLimit\nuntil time_manager_screen from=ProfilesManager\nwait 0.5\ntap GoToSettings\nwait 0.5\n"
        "tap Progress\nuntil progress_manager_screen from=TimeLimit\nwait 0.5\ntap ZonePage/Close\n"
        "until game_selection_screen from=ProgressReport\n",
        "tabs");
}

// With the time manager and the progress report, iOS shows five tabs: at 4:3 they share the bar,
// narrower, clear of the way home and of the edges, in English and in Arabic, and at 21:9 too.
TEST_F(ParentsAreaTest, OnIOSTheFiveTabsFitTheBarAtEveryShapeInEitherReadingDirection) {
    options.platform = app::Platform::IOS;
    for (glm::ivec2 size : {glm::ivec2{1024, 768}, glm::ivec2{2520, 1080}}) {
        options.width = size.x;
        options.height = size.y;
        app::Application application(options, Offscreen(7));
        Session session(application, out);
        Run(session, "until game_selection_screen\n", "open");
        for (const auto* language : {"en", "ar"}) {
            SCOPED_TRACE(fmt::format("{}x{} {}", size.x, size.y, language));
            Run(session,
                fmt::format("language {}\nwait 1\ntap ParentZone\nwait 1\n", language) + YearTaps(30) +
                    "until profiles_manager_screen\nwait 1\n",
                language);
            application.Step(1 / 60.0f, true);  // drawn, so laid out
            auto faults = FindLayoutFaults(engine::EventSystem::Current(),
                                           {.required = {"Profiles", "Feedback", "Settings", "TimeLimit", "Progress"},
                                            .leastTarget = LayoutCheck::GrownUpsTarget,
                                            .draw = [&] { return application.Screenshot(); }});
            EXPECT_TRUE(faults.empty()) << Describe(faults);
            Run(session, "tap ZonePage/Close\nuntil game_selection_screen\n", "home");
        }
    }
}

}  // namespace
}  // namespace driver
