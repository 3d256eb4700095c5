/*
 * Drives the ghost house's help controller over a small hand-built scene and watches what it does
 * to the hand, the pick panel, the input lock and the sounds. The fixture hands the controller a
 * fake host and three callbacks that take the game's part: one names the place to tap, one opens
 * the panel when a place is clicked, one records the picked character. Tests start a task and then
 * advance the frames themselves, so each check belongs to a moment on that clock.
 */
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_image.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/elements/testing/drawn_scene_test.hpp"
#include "games/elements/testing/fake_part_host.hpp"
#include "games/halloween_creativity/help_controllers.hpp"
#include "games/halloween_creativity/tests/halloween_fixture.hpp"

#include <gtest/gtest.h>

namespace games::halloween_creativity {
namespace {

// The ghost house with two places, the pick panel on the overlay, the hand and the dimming overlay.
class GhostHouseHelpTest : public games::testing::DrawnSceneTest {
public:
    // The scene types are registered before the base fixture sets up, and the host's input, camera
    // and fader are filled in before the controller is built on it.
    void SetUp() override {
        testing::RegisterTestTypes();
        DrawnSceneTest::SetUp();
        EnterGame();
        host = engine::New<games::testing::FakePartHost>(engine::Ref<engine::TaskScope>(&game->Tasks()),
                                                         "halloween_creativity");
        host->input = std::make_shared<GamePlayInput>();
        host->camera = camera;
        auto& canvas = AddOverlayCanvas();
        auto& faderObject = Create("Fader", &canvas.Owner());
        faderObject.AddComponent<engine::RectTransform>();
        auto& image = faderObject.AddComponent<engine::UiImage>();
        auto& circle = Create("Circle", &faderObject).AddComponent<engine::RectTransform>();
        circle.SetSizeDelta({200, 200});
        host->fader = &faderObject.AddComponent<TutorialFader>();
        host->fader->SetParts(image, circle);

        auto& root = Create("PickPanel", &canvas.Owner());
        root.AddComponent<engine::RectTransform>();
        auto& body = Create("Body", &root);
        auto& container = body.AddComponent<engine::RectTransform>();
        auto& group = body.AddComponent<engine::CanvasGroup>();
        panel = &root.AddComponent<CharactersPickPanel>();
        panel->SetParts(Button("Shroud", root), Button("Close", body), container, group);
        // The order matters: the pulse test reads item 0 as the first to pulse, and the cauldron
        // stands last, so a tutorial that simply took the first button would pick the pumpkin and
        // fail.
        for (auto type : {CharacterType::Pumpkin, CharacterType::Monster, CharacterType::Cauldron}) {
            auto& button = Button(engine::EnumName(type), body);
            auto& item = button.Owner().AddComponent<CharacterPickItem>();
            item.SetType(type);
            item.SetButton(button);
            panel->AddItem(item);
        }
        // Two places, so that a tap on the chosen one can be told from a tap on the first.
        for (float x : {-2.0f, 2.0f}) {
            auto& object = Create("Place");
            object.GetTransform().SetPosition({x, 1, 0});
            auto& place = object.AddComponent<CharacterPlaceholder>();
            place.SetCollider(object.AddComponent<engine::BoxCollider2D>());
            places.push_back(&place);
        }
        hand = &Create("Hand");
        Step();
        // The panel goes through one frame while active and is hidden only then, so each test
        // starts with it closed.
        root.SetActive(false);
        // The choice of place is fixed to the second one, which keeps the tutorial free of chance.
        // The click callback has to open the panel, since the tutorial goes on to pick a button
        // there; the pick callback only records the type.
        controller = engine::New<GhostHouseSceneHelpController>(
            *host, hand, HalloweenCreativityAudioEnum::Halloween__voice_helper_2,
            HalloweenCreativityAudioEnum::Halloween__voice_helper_1, panel, [this] { return places[1]; },
            [this](CharacterPlaceholder& place) {
                clicked = &place;
                foundation::FrameTaskExtensions::Run(panel->ShowAsync({0, 0}));
            },
            [this](CharacterType type) { picked = type; });
    }
    engine::Button& Button(const std::string& name, engine::SceneObject& parent) {
        auto& object = Create(name, &parent);
        object.AddComponent<engine::RectTransform>().SetSizeDelta({100, 100});
        return object.AddComponent<engine::Button>();
    }

    // The controller is built on the host and is declared after it: members are destroyed in
    // reverse order, so the controller's reference is released first.
    engine::Ref<games::testing::FakePartHost> host;
    CharactersPickPanel* panel = nullptr;
    std::vector<CharacterPlaceholder*> places;
    engine::SceneObject* hand = nullptr;
    engine::Ref<GhostHouseSceneHelpController> controller;
    CharacterPlaceholder* clicked = nullptr;
    CharacterType picked = CharacterType::None;
};

// Whichever place it taps, the tutorial ends in the editor with the cauldron, the input and the
// panel given back to the child.
TEST_F(GhostHouseHelpTest, TheTutorialTapsAPlaceAndPicksTheCauldron) {
    foundation::FrameTaskExtensions::Run(controller->ShowTutorialAsync());
    Step();
    EXPECT_TRUE(host->Input().IsLock());
    // Four seconds in, the place has been tapped and the panel opened, yet it takes no clicks; the
    // pick and the return of the input come within the next six.
    Seconds(4);
    EXPECT_EQ(clicked, places[1]);
    EXPECT_FALSE(panel->IsInteractable()) << "frozen while the hand points at it";
    Seconds(6);
    EXPECT_EQ(picked, CharacterType::Cauldron);
    EXPECT_FALSE(host->Input().IsLock());
    // Counted once the tutorial is over: the first of the two voice keys given to the controller
    // is heard twice in the whole run.
    EXPECT_EQ(std::ranges::count(host->audio->played, "Voice.Halloween__voice_helper_2"), 2);
}

TEST_F(GhostHouseHelpTest, HidingTheTapImitationEndsItAtOnceAndSilencesIt) {
    // The fake audio keeps the sound held, so the line is still there to be stopped when the
    // helper is hidden.
    host->audio->holdSounds = true;
    bool ended = false;
    foundation::FrameTaskExtensions::Run(controller->ShowTapImitationHelperAsync(), [&] { ended = true; });
    Seconds(0.6f);
    // The hand shows by its scale: past half size here, and exactly 0 after hiding.
    EXPECT_GT(hand->GetTransform().LocalScale().x, 0.5f);
    foundation::FrameTaskExtensions::Run(controller->HideTapHelperAsync());
    // Two frames are all that hiding gets, so the imitation must be cut short rather than left to
    // run out; its completion callback sets the flag.
    Step(2);
    EXPECT_TRUE(ended);
    EXPECT_FLOAT_EQ(hand->GetTransform().LocalScale().x, 0);
    ASSERT_EQ(host->audio->held.size(), 1u);
    EXPECT_TRUE(host->audio->held[0]->stopped) << "its voice line stops";
}

TEST_F(GhostHouseHelpTest, ThePanelsButtonsPulseInTurnSilently) {
    // SetUp leaves the panel hidden, so it is opened first and given a second to settle before the
    // pulses are timed.
    foundation::FrameTaskExtensions::Run(panel->ShowAsync({0, 0}));
    Seconds(1);
    foundation::FrameTaskExtensions::Run(controller->ShowSceneSpecificHelperAsync());
    // Timed from the controller's own delay: 0.15 seconds into the first pulse, item 0 has grown
    // past 1.05 while item 1 is still at exactly 1.
    Seconds(GhostHouseSceneHelpController::PanelPulseDelay + 0.15f);
    EXPECT_GT(panel->GetItems()[0]->GetTransform().LocalScale().x, 1.05f);
    EXPECT_FLOAT_EQ(panel->GetItems()[1]->GetTransform().LocalScale().x, 1);
    foundation::FrameTaskExtensions::Run(controller->HideSceneSpecificHelperAsync());
    Step();
    // Hiding in mid-pulse must put the scale back to 1 within a frame, or a button would stay
    // enlarged.
    for (const auto& item : panel->GetItems()) EXPECT_FLOAT_EQ(item->GetTransform().LocalScale().x, 1);
    EXPECT_TRUE(host->audio->played.empty());
}

}  // namespace
}  // namespace games::halloween_creativity
