// The flash-cards part played by touch on a carousel of three views: the row as it starts, a turn
// of the carousel each way, the centre card's unwrapping in both modes, and the level's end, raised
// however the last wrap clears.

#include "engine/physics/collider.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/scene_render/text_renderer.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/skeleton/skeleton_data.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/text/font_library.hpp"
#include "foundation/storage/player_prefs.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/elements/decor/decor_item.hpp"
#include "games/elements/effects/hint_hand.hpp"
#include "games/elements/testing/drawn_scene_test.hpp"
#include "games/elements/testing/fake_part_host.hpp"
#include "games/flash_cards/flash_cards_game_part.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <stdexcept>

namespace games::flash_cards {
namespace {

using cards::FlashCard;
using cards::GiftState;

// Tibo's clips, short: the intro raises its voice line.
constexpr const char* TiboRig = R"({
  "bones": [{"name": "root"}], "slots": [], "skins": [{"name": "default"}],
  "events": {"ready_learn_flashcards": {}, "wow_didnt_know_that": {}},
  "animations": {
    "intro": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 5}]}},
              "events": [{"time": 0.5, "name": "ready_learn_flashcards"}]},
    "interrupt": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 0.3, "value": 5}]}}},
    "reaction_2": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 5}]}},
                   "events": [{"time": 0.2, "name": "wow_didnt_know_that"}]},
    "reaction_3": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 5}]}},
                   "events": [{"time": 0.2, "name": "wow_didnt_know_that"}]}
  }
})";

engine::Ref<engine::Sprite> Picture(glm::u8vec4 colour) {
    return engine::Sprite::Whole(engine::Texture::FromImage(engine::Image(8, 8, colour)));
}

class FlashCardsGamePartTest : public games::testing::DrawnSceneTest {
protected:
    void SetUp() override {
        DrawnSceneTest::SetUp();
        folder = std::filesystem::temp_directory_path() / ("flash-cards-part-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        store = std::make_unique<engine::PreferenceStore>(folder);
        foundation::PlayerPrefs::Use(store.get());
        // Played before: no tutorial.
        foundation::PlayerPrefsBool(FlashCardsGamePart::TutorialStatePrefsKey, false).SetValue(true);
        EnterGame();
        host = engine::New<games::testing::FakePartHost>(engine::Ref<engine::TaskScope>(&game->Tasks()), "flash_cards");

        auto& root = Create("FlashCards");
        part = &root.AddComponent<FlashCardsGamePart>();
        part->_camera = camera;
        auto& label = Create("Label", &root);
        part->_objectNameHolder = &label;
        part->_objectName = &label.AddComponent<engine::TextRenderer>();
        auto fonts = engine::New<engine::FontLibrary>();
        fonts->LoadFamily("Andika", PELLO_FONT_DIR "/andika/Andika-Regular.ttf");
        part->_objectName->SetFontLibrary(fonts);
        part->_skipIntro = &Create("Skip", &root).AddComponent<decor::WorldSpaceButton>();
        auto& hand = Create("Hand", &root);
        hand.AddComponent<engine::SpriteRenderer>();
        part->_helperHand = &hand.AddComponent<effects::HintHand>();
        part->_helperHand->image = hand.GetComponent<engine::SpriteRenderer>();
        part->_tiboSkeleton = &Create("Tibo", &root).AddComponent<engine::SkeletonAnimation>();
        part->_tiboSkeleton->SetData(engine::ReadSkeletonData(TiboRig, "tibo.json"));
        auto& detector = Create("Swipes", &root).AddComponent<cards::TouchSwipeDetector>();
        detector._camera = camera;
        part->_touchSwipeDetector = &detector;
        for (int i = 0; i < 3; ++i) part->_flashCards.push_back(&MakeView("View" + std::to_string(i)));
        part->_giftColors = {cards::GiftWrapColors{}};
        part->_damagedWrappers = {
            engine::AssetRef<engine::Sprite>("torn", engine::ShareObject(Picture({90, 0, 0, 255})))};
        part->_intactWrapper =
            engine::AssetRef<engine::Sprite>("intact", engine::ShareObject(Picture({200, 0, 0, 255})));
        part->AllCardsOpened.Add([this] { ++opened; });
        part->RegisterHints(host->hints);
        Step();
    }
    void TearDown() override {
        LeaveGame();
        DrawnSceneTest::TearDown();
        foundation::PlayerPrefs::Use(nullptr);
        store.reset();
        std::filesystem::remove_all(folder);
    }

    FlashCard& MakeView(const std::string& name) {
        auto& root = Create(name);
        root.AddComponent<engine::BoxCollider2D>().SetSize({3, 3});
        auto& card = root.AddComponent<FlashCard>();
        auto sprite = [&](const std::string& part, engine::SceneObject& parent) -> engine::SpriteRenderer& {
            return Create(name + part, &parent).AddComponent<engine::SpriteRenderer>();
        };
        card._background = &sprite("Background", root);
        card._pictureSprite = &sprite("Picture", root);
        auto& skeleton = Create(name + "Skeleton", &root);
        skeleton.SetActive(false);
        card._skeleton = &skeleton.AddComponent<engine::SkeletonAnimation>();
        card._giftWrap = &sprite("Wrap", root);
        auto& bowRibbons = Create(name + "BowRibbons", &root);
        card._bowRibbonsParent = &bowRibbons;
        card._bow = &sprite("Bow", bowRibbons);
        for (const char* particles : {"Ripped", "Big"}) {
            auto& system = Create(name + particles, &root).AddComponent<engine::ParticleSystem>();
            system.playOnEnable = false;
            (std::string(particles) == "Big" ? card._bigParticles : card._rippedGiftParticles) = &system;
        }
        return card;
    }
    std::vector<std::shared_ptr<BaseFlashCardData>> Cards(int count) {
        std::vector<std::shared_ptr<BaseFlashCardData>> cards;
        for (int i = 0; i < count; ++i) {
            auto card = std::make_shared<SpriteFlashCardData>();
            card->Type = static_cast<CardType>(i);
            card->LocalizationKey = "card_" + std::to_string(i);
            card->CardSprite =
                engine::LazyAssetRef<engine::Sprite>::Held("card", engine::ShareObject(Picture({0, 90, 0, 255})));
            cards.push_back(card);
        }
        return cards;
    }
    // Starts a level and waits for the row to take taps (intro, if any, included).
    void Start(int count, bool breaking) {
        part->_wrapperBreakingAnimation = breaking;
        part->Initialize(engine::Handle<GamePartHost>(host.Raw()), Cards(count));
        for (int frame = 0; frame < 60 * 20 && !part->TakesTaps(); ++frame) Step();
        ASSERT_TRUE(part->TakesTaps()) << "the row never took taps";
    }
    void TapView(const FlashCard& view) { Tap(glm::vec2(view.GetTransform().Position()), 1); }
    FlashCard& ViewAt(glm::vec3 place) const {
        for (const auto& view : part->Views())
            if (glm::length(glm::vec2(view->GetTransform().Position() - place)) < 0.1f &&
                view->GetTransform().LocalScale().x > 0.01f)
                return *view;
        throw std::logic_error("no card there");
    }
    int CenterContent() const { return part->CenterCard()->ContentIndex(); }
    // Lets a carousel turn run out.
    void Settle() {
        for (int frame = 0; frame < 120 && !part->TakesTaps(); ++frame) Step();
        Seconds(0.6f);
    }

    std::filesystem::path folder;
    std::unique_ptr<engine::PreferenceStore> store;
    engine::Ref<games::testing::FakePartHost> host;
    FlashCardsGamePart* part = nullptr;
    int opened = 0;
};

TEST_F(FlashCardsGamePartTest, TheRowRunsRightToLeftAndATapOnASideTurnsItAroundTheContents) {
    Start(3, false);
    EXPECT_EQ(CenterContent(), 1);
    const float size = camera->OrthographicSize(), width = size * 640 / 360;
    const glm::vec3 left{-0.725f * width, -0.725f * size, 0}, right{0.725f * width, -0.725f * size, 0};
    EXPECT_EQ(ViewAt(right).ContentIndex(), 0);
    EXPECT_EQ(ViewAt(left).ContentIndex(), 2);

    // Three taps on the left card bring in 2, 0 and 1; one on the right card goes back to 0.
    std::vector<int> centres;
    for (int turn = 0; turn < 3; ++turn) {
        TapView(ViewAt(left));
        EXPECT_FALSE(part->TakesTaps()) << "taps are off while the cards move";
        Settle();
        centres.push_back(CenterContent());
    }
    TapView(ViewAt(right));
    Settle();
    centres.push_back(CenterContent());
    EXPECT_EQ(centres, (std::vector<int>{2, 0, 1, 0}));
}

TEST_F(FlashCardsGamePartTest, EachModeOpensTheCentreCardWithItsTapsAndTheLastOpeningEndsThePart) {
    struct Case {
        bool breaking;
        int tapsToOpen;
    } cases[] = {{false, 1}, {true, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.breaking ? "breaking sequence" : "single step");
        opened = 0;
        Start(1, c.breaking);
        auto& centre = *part->CenterCard();
        for (int tap = 0; tap < c.tapsToOpen; ++tap) {
            EXPECT_NE(part->WrapOf(centre).State, GiftState::Clear);
            TapView(centre);
            Seconds(2);  // the unwrapping, and a second of the unwrap sound
        }
        EXPECT_EQ(part->WrapOf(centre).State, GiftState::Clear);
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(part->_objectName->Label().Text(), "text card_0");
        part->ResetValues();
        Seconds(5);
    }
}

// A tap on a side card while the last wrap fades stops the unwrapping routine; the level still ends
// as the wrap clears, without another tap on the centre.
TEST_F(FlashCardsGamePartTest, ASideTapDuringTheLastUnwrapStillEndsThePart) {
    Start(3, true);
    const float size = camera->OrthographicSize(), width = size * 640 / 360;
    const glm::vec3 left{-0.725f * width, -0.725f * size, 0};
    for (int content = 0; content < 3; ++content) {
        auto& centre = *part->CenterCard();
        TapView(centre);
        Seconds(1);
        TapView(centre);
        if (content < 2) {
            Seconds(4);
            TapView(ViewAt(left));
            Settle();
        }
    }
    // The last fade runs for 0.3 s: the side tap comes in the middle of it.
    Step(3);
    EXPECT_EQ(opened, 0);
    TapView(ViewAt(left));
    Seconds(1);
    EXPECT_EQ(opened, 1) << "the last wrap cleared under a side tap and the part never said so";
    EXPECT_TRUE(part->AllOpened());
}

// The idle hint's hand presses on the centre card, inside the area that takes its tap, not beside
// it where a child would find nothing to touch.
TEST_F(FlashCardsGamePartTest, TheHintsHandPressesOnTheCentreCard) {
    Start(3, false);
    Seconds(3);  // the row's own hand has shown the swipe and gone
    auto& centre = *part->CenterCard();
    foundation::FrameTaskExtensions::Run(part->ShowHelpAsync());
    Step(2);
    ASSERT_TRUE(part->Hand().ActiveInHierarchy());
    const glm::vec2 finger(part->Hand().GetTransform().Position());
    EXPECT_TRUE(centre.GetComponent<engine::BoxCollider2D>()->OverlapsPoint(finger))
        << "the hand's finger at " << finger.x << ", " << finger.y << " is off the centre card";
}

// Tibo's intro ends with him back in his tunnel: a skeleton whose tracks are cleared stands in its
// setup pose, so he keeps the interruption's last pose (the test rig's root turned by 5 degrees)
// rather than standing up whole over the row.
TEST_F(FlashCardsGamePartTest, AfterTheIntroTiboKeepsThePoseHeWentBackIntoHisTunnelWith) {
    Start(3, false);
    Step(2);
    const auto* root = part->_tiboSkeleton->GetSkeleton().FindBone("root");
    ASSERT_NE(root, nullptr);
    EXPECT_NEAR(root->rotation, 5, 0.01f);
}

TEST_F(FlashCardsGamePartTest, ALevelWithoutCardsOrWithACardTwiceIsRefused) {
    auto cards = Cards(2);
    EXPECT_THROW(part->Initialize(engine::Handle<GamePartHost>(host.Raw()), {}), std::invalid_argument);
    EXPECT_THROW(part->Initialize(engine::Handle<GamePartHost>(host.Raw()), {cards[0], cards[1], cards[0]}),
                 std::invalid_argument);
}

}  // namespace
}  // namespace games::flash_cards
