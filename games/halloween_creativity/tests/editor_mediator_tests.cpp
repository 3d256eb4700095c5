/*
 * Runs the whole character editor for a pumpkin: its opening, the bar that offers items, drags by
 * the item's own touch handlers, the complete button and the hiding. The fixture wires a screen, a
 * mediator and three behaviours, then leaves the editor switched off for ShowAsync to open. A drop
 * on the pumpkin brings the complete button; a tap on that hands the character over through
 * OnCharacterComplete, and HideAsync then returns what is left in the bar. Further tests interrupt
 * the opening and let the tutorial make the first drop.
 */
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_image.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/elements/decor/tests/decor_fixture.hpp"
#include "games/elements/fun/testing/fake_audio_controller.hpp"
#include "games/elements/testing/fake_part_host.hpp"
#include "games/halloween_creativity/editor_mediator.hpp"
#include "games/halloween_creativity/help_controllers.hpp"
#include "games/halloween_creativity/tests/halloween_fixture.hpp"

#include <gtest/gtest.h>

#include <set>

namespace games::halloween_creativity {
namespace {

using decor::testing::Picture;

// A picture as a content's asset.
engine::AssetRef<engine::Sprite> Look() {
    auto picture = Picture(1, 1);
    // The deleter frees nothing: it holds a copy of the picture's reference, which keeps the
    // sprite alive as long as the asset does. An ordinary deleter would free a sprite that the
    // reference still counts.
    return {"look", std::shared_ptr<const engine::Sprite>(picture.Raw(), [picture](const engine::Sprite*) {})};
}

// The editor: a bar of four cells along the bottom, the complete button over the character, and a
// pumpkin, a monster and a cauldron behaviour over their pools. The pumpkin stands 1 above the
// mediator's origin, 2 by 2.
class EditorMediatorTest : public games::testing::DrawnSceneTest {
public:
    void SetUp() override {
        testing::RegisterTestTypes();
        DrawnSceneTest::SetUp();
        EnterGame();
        auto& root = Create("Editor");
        auto& barObject = Create("Bar", &root);
        barObject.GetTransform().SetPosition({0, -3, 0});
        auto& picture = barObject.AddComponent<engine::SpriteRenderer>();
        picture.style.size = glm::vec2(8, 2);
        auto& bar = barObject.AddComponent<HalloweenDecorBar>();
        bar.PanelRenderer = &picture;
        bar.ItemsContainer = &Create("Items", &barObject);
        bar.Horizontal = true;
        bar.MaxItemsOnPanel = 4;
        auto& buttonObject = Create("Complete", &root);
        auto& buttonCollider = buttonObject.AddComponent<engine::BoxCollider2D>();
        auto& button = buttonObject.AddComponent<decor::WorldSpaceButton>();
        button.SetCollider(buttonCollider);
        auto& start = Create("Start", &root);
        start.GetTransform().SetPosition({3, 5, 0});
        auto& final = Create("Final", &root);
        final.GetTransform().SetPosition({3, 2, 0});
        auto& view = root.AddComponent<CharacterEditorScreen>();
        view.SetParts(button, bar, Create("Web", &root), start, final);
        view.SetScreenRightEdge(5);

        auto& itemTemplate = Create("Decor");
        auto& itemView = itemTemplate.AddComponent<engine::SpriteRenderer>();
        auto& itemCollider = itemTemplate.AddComponent<engine::BoxCollider2D>();
        auto& item = itemTemplate.AddComponent<decor::DecorItem>();
        item.SetCollider(itemCollider);
        item.SetView(itemView);
        itemTemplate.SetActive(false);

        auto& pumpkinTemplate = Create("PumpkinTemplate");
        auto& box = pumpkinTemplate.AddComponent<engine::BoxCollider2D>();
        // With the offset (0, 1) set below, this box spans x from -1 to 1 and y from 0 to 2. The
        // tests' drops at (0.2, 1.2), (-0.3, 0.8) and (0.5, 1.5) fall in it, the one at (4, 2)
        // beside it.
        box.SetSize({2, 2});
        auto& character = pumpkinTemplate.AddComponent<PumpkinCharacter>();
        character.SetCollider(box);
        character.SetType(CharacterType::Pumpkin);
        pumpkinTemplate.SetActive(false);

        pumpkin = &Create("Pumpkin").AddComponent<PumpkinEditBehaviour>();
        pumpkin->SetTemplates(itemTemplate, 4, pumpkinTemplate, 1);
        auto config = std::make_shared<PumpkinConfig>();
        // Six looks for four cells: when one is dragged out, a replacement can be found that none
        // of the others in the bar shows.
        for (int type = 1; type <= 6; ++type)
            config->Items.push_back({static_cast<PumpkinItemType>(type), Look(), false, false});
        pumpkin->Config = engine::AssetRef<PumpkinConfig>("pumpkin", config);
        // Neither gets templates or a config here, so the tests open the editor with the pumpkin
        // alone.
        auto& monster = Create("Monster").AddComponent<MonsterEditBehaviour>();
        auto& cauldron = Create("Cauldron").AddComponent<CauldronEditBehaviour>();
        mediator = &root.AddComponent<CharacterEditorScreenMediator>();
        mediator->SetParts(view, monster, *pumpkin, cauldron);
        mediator->PlaceholderDataList = {{CharacterType::Pumpkin, glm::vec2(1), glm::vec2(0, 1)}};
        mediator->CompleteButtonShown.Add([this] { ++buttonShown; });
        mediator->OnCharacterComplete.Add([this](CharacterAbstract& done) { completed = &done; });
        // The root is still active for this step and for Initialize; it is switched off
        // afterwards, so a test starts with a closed editor.
        Step();
        mediator->Initialize(audio);
        root.SetActive(false);
    }

    void Show() {
        foundation::FrameTaskExtensions::Run(mediator->ShowAsync(CharacterType::Pumpkin));
        Seconds(1);
    }
    // A copy, so a list taken earlier still names the items of that moment after the bar has
    // refilled or emptied.
    std::vector<decor::DecorItem*> BarItems() const { return mediator->View()->Bar()->Items(); }
    static std::set<int> Types(const std::vector<decor::DecorItem*>& items) {
        std::set<int> types;
        for (auto* item : items) types.insert(item->Type());
        return types;
    }
    // A drag of the item to `to` by the finger, let go there.
    void Drag(decor::DecorItem& item, glm::vec2 to) {
        item.OnStartDragHandler();
        // The handler takes a shift, not a place, hence the difference: an item at (-3, -3) bound
        // for (4, 2) is moved by (7, 5). The two steps after the release let the bar react.
        item.OnDragHandler(glm::vec3(to, 0) - item.GetTransform().Position());
        item.OnEndDragHandler();
        Step(2);
    }

    fun::testing::FakeAudioController audio;
    PumpkinEditBehaviour* pumpkin = nullptr;
    CharacterEditorScreenMediator* mediator = nullptr;
    int buttonShown = 0;
    CharacterAbstract* completed = nullptr;
};

TEST_F(EditorMediatorTest, TheBarOffersFourLooksAndTheFirstItemOnThePumpkinBringsTheCompleteButton) {
    Show();
    ASSERT_NE(pumpkin->Character(), nullptr);
    EXPECT_NEAR(pumpkin->Character()->GetTransform().Position().y, 1, 1e-4f) << "at its type's offset";
    ASSERT_EQ(BarItems().size(), 4u);
    EXPECT_EQ(Types(BarItems()).size(), 4u) << "four different looks";
    EXPECT_FALSE(mediator->View()->CompleteButton()->Owner().ActiveSelf());

    auto* first = BarItems()[0];
    Drag(*first, {4, 2});
    EXPECT_EQ(BarItems().size(), 4u) << "a replacement took the free cell";
    EXPECT_EQ(Types(BarItems()).size(), 4u);
    EXPECT_EQ(buttonShown, 0) << "a drop beside the pumpkin shows no button";
    auto* second = BarItems()[1];
    Drag(*second, {0.2f, 1.2f});
    EXPECT_EQ(buttonShown, 1);
    EXPECT_TRUE(mediator->FirstItemApplied);
    EXPECT_TRUE(pumpkin->Character()->HasItem(*second));
    Drag(*second, {-0.3f, 0.8f});
    EXPECT_EQ(BarItems().size(), 4u) << "an item on the pumpkin brings no replacement";
    // Another item for the same pumpkin: the button has already been shown for this character, so
    // the count stays 1.
    Drag(*BarItems()[2], {0.5f, 1.5f});
    EXPECT_EQ(buttonShown, 1) << "once a character";

    auto* button = mediator->View()->CompleteButton();
    EXPECT_FALSE(button->IsInteractable()) << "not during its drop";
    // The button takes taps once it has come down; the extra 0.1 keeps the check clear of the last
    // frame of the drop.
    Seconds(CharacterEditorScreen::ShowCompleteButtonDuration + 0.1f);
    EXPECT_TRUE(button->IsInteractable());
    // Kept before the tap, because the tap hands the character over and Character() is null from
    // then on.
    auto* character = pumpkin->Character();
    button->OnSingleTapHandler();
    EXPECT_EQ(completed, character);
    EXPECT_EQ(pumpkin->Character(), nullptr) << "handed over";

    const auto inBar = BarItems();
    foundation::FrameTaskExtensions::Run(mediator->HideAsync());
    Seconds(1);
    EXPECT_FALSE(mediator->Owner().ActiveSelf());
    for (auto* item : inBar) EXPECT_FALSE(item->IsOutOfPool()) << "the bar's items went back";
    EXPECT_TRUE(second->IsOutOfPool()) << "the pumpkin's stay on it";
    EXPECT_FALSE(mediator->FirstItemApplied);
}

// The menu button pressed while the editor is still opening: no character appears for nobody.
TEST_F(EditorMediatorTest, AnInterruptionWhileTheEditorOpensEndsTheOpening) {
    foundation::FrameTaskExtensions::Run(mediator->ShowAsync(CharacterType::Pumpkin));
    // Two steps in, the opening is still under way. The second that follows is what Show() gives a
    // full opening, so the missing character and the unfilled cells come from the interruption.
    // Some cells may be filled already, hence fewer than four and not none.
    Step(2);
    mediator->InterruptDecoration();
    Seconds(1);
    EXPECT_EQ(pumpkin->Character(), nullptr);
    EXPECT_LT(BarItems().size(), 4u) << "the bar's filling stopped too";
}

// The editor's tutorial drags a bar item onto the pumpkin for the child and leaves it applied, so
// that the complete button follows it.
TEST_F(EditorMediatorTest, TheTutorialDragsABarItemOntoTheCharacter) {
    auto host = engine::New<games::testing::FakePartHost>(engine::Ref<engine::TaskScope>(&game->Tasks()),
                                                          "halloween_creativity");
    host->input = std::make_shared<GamePlayInput>();
    host->camera = camera;
    auto& canvas = AddOverlayCanvas();
    auto& faderObject = Create("Fader", &canvas.Owner());
    faderObject.AddComponent<engine::RectTransform>();
    auto& image = faderObject.AddComponent<engine::UiImage>();
    auto& circle = Create("Circle", &faderObject).AddComponent<engine::RectTransform>();
    host->fader = &faderObject.AddComponent<TutorialFader>();
    host->fader->SetParts(image, circle);
    auto& hand = Create("Hand");
    Show();
    auto controller = engine::New<CharacterEditorSceneHelpController>(
        *host, &hand, HalloweenCreativityAudioEnum::Halloween__voice_helper_3,
        HalloweenCreativityAudioEnum::Halloween__voice_helper_4, mediator);
    // Listed before the tutorial, since the item it drags leaves the bar and a new one takes the
    // cell.
    const auto before = BarItems();
    foundation::FrameTaskExtensions::Run(controller->ShowTutorialAsync());
    Step();
    EXPECT_TRUE(host->Input().IsLock());
    // Time for the tutorial to run to its end; the input, locked after its first step, must be
    // free again by then.
    Seconds(6);
    EXPECT_FALSE(host->Input().IsLock());
    ASSERT_TRUE(pumpkin->Character()->Items().has_value());
    auto* applied = (*pumpkin->Character()->Items())[0].TryGet();
    EXPECT_NE(std::ranges::find(before, applied), before.end()) << "one of the bar's items";
    EXPECT_EQ(buttonShown, 1);
    EXPECT_EQ(BarItems().size(), 4u) << "the bar was refilled";
    EXPECT_EQ(std::ranges::count(host->audio->played, "Voice.Halloween__voice_helper_3"), 1);
}

}  // namespace
}  // namespace games::halloween_creativity
