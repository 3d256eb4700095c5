/*
 * Builds a character pick panel by hand and checks when it reacts to presses, which events it
 * raises and how it behaves when reopened during its fade-out. The three panel events are written
 * to one list of strings, so a single comparison covers both their kind and their order. ShowAsync
 * and HideAsync are started without being awaited, and Seconds then moves the scene to the moment
 * under test.
 */
#include "engine/ui/canvas.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/elements/testing/drawn_scene_test.hpp"
#include "games/halloween_creativity/pick_panel.hpp"
#include "games/halloween_creativity/tests/halloween_fixture.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace games::halloween_creativity {
namespace {

// The panel on an overlay: a shroud, a close button and a button for each character.
class PickPanelTest : public games::testing::DrawnSceneTest {
public:
    void SetUp() override {
        testing::RegisterTestTypes();
        DrawnSceneTest::SetUp();
        EnterGame();
        auto& canvas = AddOverlayCanvas();
        auto& root = Create("PickPanel", &canvas.Owner());
        root.AddComponent<engine::RectTransform>();
        auto& shroud = Button("Shroud", root);
        auto& body = Create("Body", &root);
        auto& container = body.AddComponent<engine::RectTransform>();
        auto& group = body.AddComponent<engine::CanvasGroup>();
        auto& close = Button("Close", body);
        panel = &root.AddComponent<CharactersPickPanel>();
        panel->SetParts(shroud, close, container, group);
        closers = {&shroud, &close};
        // The order of this list sets the index that Pick takes: 0 is Pumpkin, 1 Monster, 2
        // Cauldron.
        for (auto type : {CharacterType::Pumpkin, CharacterType::Monster, CharacterType::Cauldron}) {
            auto& button = Button(engine::EnumName(type), body);
            auto& item = button.Owner().AddComponent<CharacterPickItem>();
            item.SetType(type);
            item.SetButton(button);
            panel->AddItem(item);
        }
        panel->PanelOpened.Add([this] { events.push_back("opened"); });
        panel->PanelClosed.Add([this] { events.push_back("closed"); });
        panel->CharacterPicked.Add([this](CharacterType type) { events.push_back(engine::EnumName(type)); });
        // The panel gets one step while active and is switched off only afterwards, so each test
        // begins with a hidden panel that has already been through a frame.
        Step();
        root.SetActive(false);
    }
    engine::Button& Button(const std::string& name, engine::SceneObject& parent) {
        auto& object = Create(name, &parent);
        object.AddComponent<engine::RectTransform>().SetSizeDelta({100, 100});
        return object.AddComponent<engine::Button>();
    }
    engine::Button& Pick(size_t index) const { return *panel->GetItems()[index]->Button(); }

    CharactersPickPanel* panel = nullptr;
    std::vector<std::string> events;
    std::vector<engine::Button*> closers;
};

TEST_F(PickPanelTest, ItsButtonsTakeClicksOnlyOnceThePopInHasEnded) {
    // Run returns while the pop-in is still going, which lets the next checks see the state before
    // any time has passed.
    foundation::FrameTaskExtensions::Run(panel->ShowAsync({40, 30}));
    EXPECT_EQ(events, std::vector<std::string>{"opened"}) << "before any animation";
    EXPECT_EQ(panel->Container()->AnchoredPosition(), glm::vec2(40, 30));
    Seconds(panel->ShowDuration / 2);
    Pick(0).Press();
    EXPECT_EQ(events.size(), 1u) << "ignored during the pop-in";
    // Together with the half above this makes one and a half show durations, well past the end of
    // the pop-in.
    Seconds(panel->ShowDuration);
    EXPECT_FLOAT_EQ(panel->Group()->alpha, 1);
    Pick(0).Press();
    EXPECT_EQ(events.back(), "Pumpkin");
    EXPECT_TRUE(panel->Owner().ActiveSelf()) << "a pick leaves the panel open for the game to hide";
    EXPECT_EQ(std::ranges::count(events, "closed"), 0);
}

TEST_F(PickPanelTest, TheShroudAndTheCloseButtonBothCloseItAndAReopeningStartsAfresh) {
    for (auto* closer : closers) {
        SCOPED_TRACE(closer->Owner().Name());
        // The reopening at the end of the previous round has added events of its own, so the list
        // must start empty for the exact comparison below.
        events.clear();
        foundation::FrameTaskExtensions::Run(panel->ShowAsync({0, 0}));
        Seconds(panel->ShowDuration + 0.1f);
        closer->Press();
        // No time passes between the press and this check, so the closed event must come at the
        // press and not after the fade-out.
        EXPECT_EQ(events, (std::vector<std::string>{"opened", "closed"}));
        // Half the hide duration leaves the fade-out unfinished, so the reopening has to interrupt
        // it.
        Seconds(panel->HideDuration / 2);
        foundation::FrameTaskExtensions::Run(panel->ShowAsync({10, 0}));
        EXPECT_FLOAT_EQ(panel->Group()->alpha, 0) << "the fade-out gives way to a pop-in from the start";
        EXPECT_FLOAT_EQ(panel->Container()->GetTransform().LocalScale().x, CharactersPickPanel::StartScale);
        Seconds(panel->ShowDuration + 0.1f);
        // Closes the panel from code this time, and leaves it inactive for the next closer's
        // round.
        foundation::FrameTaskExtensions::Run(panel->HideAsync());
        Seconds(panel->HideDuration + 0.1f);
        EXPECT_FALSE(panel->Owner().ActiveSelf());
    }
}

}  // namespace
}  // namespace games::halloween_creativity
