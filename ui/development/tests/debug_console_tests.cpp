// The debug console touched as a tester would: its button, its categories, its pages, a value
// option and the bug report, at the three screen shapes. Pictures go to $PELLO_PICTURES when set.
#include "engine/ui/ui_text.hpp"
#include "ui/development/tests/development_fixture.hpp"

namespace ui::development {
namespace {

// The fixture installs a console but does not initialise it, so a test can add options first and
// choose when drawing starts. Paths are relative to the console's root, and an option's number is
// its place on the page shown, not the order of adding.
class DebugConsoleTest : public testing::DevelopmentUiTest {};

TEST_F(DebugConsoleTest, NothingIsDrawnUntilTheConsoleIsInitialised) {
    // Options are accepted before Initialize, but Open has no effect then: no root is made and the
    // console does not count as open.
    console->AddOption(ConsoleOption::Action("Skip", "Default", 0, [] {}));
    console->Open();
    EXPECT_EQ(console->Root(), nullptr);
    EXPECT_FALSE(console->IsOpen());
    console->Initialize();
    ASSERT_NE(console->Root(), nullptr);
    EXPECT_NE(console->Root()->Find("OpenButton"), nullptr);
}

TEST_F(DebugConsoleTest, EveryTargetIsLargeEnoughAndInsideTheScreenAtEveryShape) {
    // Eleven options in one category spill over a page, and five more categories make six in all,
    // so that the paging button and the button for more categories are there to measure. The
    // handler set below brings the bug report button.
    for (int index = 0; index < 11; ++index)
        console->AddOption(ConsoleOption::Action("Option " + std::to_string(index), "Tools", index, [] {}));
    for (auto category : {"Backend", "Configs", "Levels", "Popups", "Data"})
        console->AddOption(ConsoleOption::Action("One", category, 0, [] {}));
    console->SetBugReportHandler([] {});
    for (glm::ivec2 size : {glm::ivec2{1024, 768}, glm::ivec2{1280, 720}, glm::ivec2{2520, 1080}}) {
        SCOPED_TRACE(size.x);
        Turn(size);
        console->Destroy();
        console->Initialize();
        // Sizes are given in units of a screen 720 high, and only the height scales them: 1024x768
        // gives 768 / 720, about 1.07 pixels per unit, and 2520x1080 gives 1.5. The half pixel
        // taken off below allows for rounding.
        float pixelsPerUnit = static_cast<float>(size.y) / 720;
        auto checkTarget = [&](std::string_view path) {
            auto [low, high] = ScreenBox(Find(path));
            EXPECT_GE(high.x - low.x, DebugConsole::TargetSize * pixelsPerUnit - 0.5f) << path;
            EXPECT_GE(high.y - low.y, DebugConsole::TargetSize * pixelsPerUnit - 0.5f) << path;
            EXPECT_GE(low.x, 0) << path;
            EXPECT_GE(low.y, 0) << path;
            EXPECT_LE(high.x, size.x) << path;
            EXPECT_LE(high.y, size.y) << path;
        };
        Step();
        checkTarget("OpenButton");
        TapOn("OpenButton");
        ASSERT_TRUE(console->IsOpen());
        // The category with eleven options has to be the one shown, or Option7 and NextPage would
        // not both be found.
        TapOn("Panel/Card/Category0");
        for (auto path :
             {"Panel/Card/CloseButton", "Panel/Card/BugReportButton", "Panel/Card/Category0",
              "Panel/Card/MoreCategories", "Panel/Card/Option0", "Panel/Card/Option7", "Panel/Card/NextPage"})
            checkTarget(path);
        Shot(fmt::format("debug_console_{}x{}", size.x, size.y));
    }
}

TEST_F(DebugConsoleTest, TouchesChooseOptionsByCategoryAndPage) {
    std::vector<std::string> ran;
    // The priorities run against the order of adding: tool 0 gets 10 and tool 9 gets 1, and the
    // lowest number is drawn first.
    for (int index = 0; index < 10; ++index)
        console->AddOption(ConsoleOption::Action("Tool " + std::to_string(index), "Tools", 10 - index,
                                                 [&ran, index] { ran.push_back("tool " + std::to_string(index)); }));
    console->AddOption(ConsoleOption::Action("Reset", "Data", 0, [&] { ran.push_back("reset"); }));
    size_t environment = 0;
    // The option reads and writes the local variable through its two lambdas, so the variable
    // tells directly what a tap has chosen.
    console->AddOption(ConsoleOption::Value(
        "Environment", {"None", "Production", "Local"}, [&] { return environment; },
        [&](size_t chosen) { environment = chosen; }, "Data", 1));
    console->Initialize();
    TapOn("OpenButton");
    // Sorted by priority inside the category: the last added comes first.
    TapOn("Panel/Card/Option0");
    TapOn("Panel/Card/NextPage");
    // A page holds eight options, so the second page starts with tool 1 at Option0 and has tool 0
    // at Option1.
    TapOn("Panel/Card/Option1");
    EXPECT_EQ(ran, (std::vector<std::string>{"tool 9", "tool 0"}));

    TapOn("Panel/Card/Category1");
    TapOn("Panel/Card/Option0");
    EXPECT_EQ(ran.back(), "reset");
    // A tap moves one value on from the current one: 0 to 1, 1 to 2, and from the last back to 0.
    // The label read afterwards must therefore be back at "None".
    for (size_t expected : {1u, 2u, 0u}) {
        TapOn("Panel/Card/Option1");
        EXPECT_EQ(environment, expected);
    }
    EXPECT_EQ(Find("Panel/Card/Option1/Label").GetComponent<engine::UiText>()->Text(), "Environment: None");
    TapOn("Panel/Card/CloseButton");
    EXPECT_FALSE(console->IsOpen());
    EXPECT_NE(console->Root()->Find("OpenButton"), nullptr);
}

TEST_F(DebugConsoleTest, TheBugReportClosesThePanelAndCallsItsHandler) {
    int reports = 0;
    console->AddOption(ConsoleOption::Action("Tool", "Tools", 0, [] {}));
    console->Initialize();
    TapOn("OpenButton");
    EXPECT_EQ(console->Root()->Find("Panel/Card/BugReportButton"), nullptr);
    // The button is missing until a handler is set; setting one while the panel is open must add
    // it without reopening.
    console->SetBugReportHandler([&] { ++reports; });
    TapOn("Panel/Card/BugReportButton");
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(console->IsOpen());
}

TEST_F(DebugConsoleTest, HidingStepsAsideAndShowingBringsThePanelBackAsItWas) {
    console->AddOption(ConsoleOption::Action("Tool", "Tools", 0, [] {}));
    console->Initialize();
    TapOn("OpenButton");
    console->HidePanel();
    // Hiding only deactivates the root. The panel's objects stay, which is why it can come back as
    // it was.
    EXPECT_FALSE(console->Root()->ActiveSelf());
    console->ShowPanel();
    EXPECT_TRUE(console->Root()->ActiveSelf());
    EXPECT_NE(console->Root()->Find("Panel"), nullptr);
}

TEST_F(DebugConsoleTest, DestroyingKeepsAConsoleThatOthersStillFill) {
    auto mine = ConsoleOption::Action("Mine", "Tools", 0, [] {});
    auto theirs = ConsoleOption::Action("Theirs", "Tools", 0, [] {});
    console->AddOption(mine);
    // Adding the same option object twice counts once, so one RemoveOption is enough to take it
    // away.
    console->AddOption(mine);
    console->AddOption(theirs);
    EXPECT_EQ(console->Options().size(), 2u);
    console->Initialize();
    console->RemoveOption(mine);
    // Destroy does nothing while an option is left. Only after the last owner has removed its own
    // does the same call take the drawing down.
    console->Destroy();
    EXPECT_TRUE(console->IsInitialized());
    EXPECT_NE(console->Root(), nullptr);
    console->RemoveOption(theirs);
    console->Destroy();
    EXPECT_FALSE(console->IsInitialized());
    EXPECT_EQ(console->Root(), nullptr);
}

// A scene's own options go while that scene unloads, the console open: it draws the others again
// where objects outlive scenes.
TEST_F(DebugConsoleTest, OptionsTakenAwayWhileTheirSceneUnloadsLeaveTheOthersDrawn) {
    auto kept = ConsoleOption::Action("Kept", "App", 0, [] {});
    auto gameOption = ConsoleOption::Action("Next level", "Game", 0, [] {});
    console->AddOption(kept);
    console->AddOption(gameOption);
    console->Initialize();
    TapOn("OpenButton");
    // Takes its option away from OnDestroyed, so the console has to redraw in the middle of the
    // scene's unloading, when new objects put into that scene would be lost with it.
    struct Remover final : engine::Component {
        DebugConsole* console = nullptr;
        ConsoleOptionPtr option;
        void OnDestroyed() override { console->RemoveOption(option); }
    };
    auto& remover = scenes->ActiveScene().CreateObject("GameTools").AddComponent<Remover>();
    remover.console = console.get();
    remover.option = gameOption;
    // The next scene is left empty, so the panel found afterwards can only come from the console.
    scenes->SetLoader([](engine::Scene&, const std::string&) {});
    // An exception becomes a failure with its text, and the checks below still run.
    try {
        scenes->LoadScene("Next");
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
    }
    Step();
    ASSERT_NE(console->Root(), nullptr);
    EXPECT_NE(console->Root()->Find("Panel"), nullptr);
    EXPECT_EQ(console->Options(), std::vector<ConsoleOptionPtr>{kept});
}

}  // namespace
}  // namespace ui::development
