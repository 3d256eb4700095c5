// The hide-and-seek part played by taps: the items stand in the level's location, a wrong item
// buzzes, a right one flies into the card, the clouds close and a tap or a pause goes on to the next
// picture until all are found; and a child who leaves in the middle leaves nothing running.

#include "engine/particles/particle_system.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/scene_render/text_renderer.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/text/font_library.hpp"
#include "games/elements/effects/hint_hand.hpp"
#include "games/elements/testing/drawn_scene_test.hpp"
#include "games/elements/testing/fake_part_host.hpp"
#include "games/flash_cards/hide_and_seek_game_part.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace games::flash_cards {
namespace {

// The reference already holds its sprite, a plain 8 by 8 image, so the tests need no picture
// assets.
engine::LazyAssetRef<engine::Sprite> Picture(const char* name) {
    return engine::LazyAssetRef<engine::Sprite>::Held(
        name,
        engine::ShareObject(engine::Sprite::Whole(engine::Texture::FromImage(engine::Image(8, 8, {9, 9, 9, 255})))));
}

class HideAndSeekGamePartTest : public games::testing::DrawnSceneTest {
protected:
    void SetUp() override {
        DrawnSceneTest::SetUp();
        EnterGame();
        host = engine::New<games::testing::FakePartHost>(engine::Ref<engine::TaskScope>(&game->Tasks()), "flash_cards");
        host->camera = camera;
        // The fixture keeps the same input object it gives the host, so a press fed in by TapAt is
        // what the part reads.
        input = std::make_shared<AutoTestGamePlayInput>([] { return ScreenSize; });
        input->SetCamera(camera);
        host->input = input;

        auto& root = Create("HideAndSeek");
        part = &root.AddComponent<HideAndSeekGamePart>();
        for (int i = 0; i < 3; ++i) {
            auto& item = Create("Item" + std::to_string(i), &root);
            // Holders start inactive, which lets the tests read an active one as placed by the
            // part.
            item.SetActive(false);
            // Unscaled, the half-unit box is well under the 1.5 units between neighbouring cards,
            // so a tap on one item cannot land on the next.
            item.AddComponent<engine::BoxCollider2D>().SetSize({0.5f, 0.5f});
            auto& holder = item.AddComponent<SpriteItemDataHolder>();
            holder._pictureSprite = &item.AddComponent<engine::SpriteRenderer>();
            part->_spriteItems.push_back(&holder);
        }
        LocationsHolder locations;
        locations.LocationBg = &Create("Background", &root);
        // The ids are the level names the tests pass to Initialize; having two shows that one is
        // switched on and the other off.
        for (const char* id : {"farm", "sea"}) locations.Locations.InsertOrAssign(id, &Create(id, &root));
        part->_locations.push_back(locations);
        auto& card = Create("Card", &root);
        part->_flashCard = &card;
        part->_flashCardSpine = &Create("CardSpine", &card).AddComponent<engine::SkeletonAnimation>();
        part->_flashCardSprite = &Create("CardSprite", &card).AddComponent<engine::SpriteRenderer>();
        part->_flashCardBackground = &Create("CardBackground", &card).AddComponent<engine::SpriteRenderer>();
        part->_flashCardPositionInSky = &Create("Sky", &root);
        // Both places of the card lie above the row of items, which Cards puts at y = -1.
        part->_flashCardPositionInSky->GetTransform().SetPosition({0, 1.5f, 0});
        part->_flashCardPositionOnLocation = &Create("OnLocation", &root);
        part->_flashCardPositionOnLocation->GetTransform().SetPosition({2.5f, 1, 0});
        part->_starsExplosion = &Create("Stars", &root).AddComponent<engine::ParticleSystem>();
        for (int i = 0; i < 3; ++i) part->_clouds.push_back(&Create("Cloud" + std::to_string(i), &root));
        auto& hand = Create("Hand", &root);
        part->_helperHand = &hand.AddComponent<effects::HintHand>();
        part->_helperHand->image = &hand.AddComponent<engine::SpriteRenderer>();
        auto& panel = Create("Panel", &root);
        part->_textPanel = &panel;
        part->_text = &panel.AddComponent<engine::TextRenderer>();
        auto fonts = engine::New<engine::FontLibrary>();
        fonts->LoadFamily("Andika", PELLO_FONT_DIR "/andika/Andika-Regular.ttf");
        part->_text->SetFontLibrary(fonts);
        part->RegisterHints(host->hints);
        part->AllItemsOpened.Add([this] { ++found; });
        Step();
    }
    void TearDown() override {
        // After the leaving test this is a second call, so LeaveGame has to bear being repeated.
        LeaveGame();
        DrawnSceneTest::TearDown();
    }

    // Pictures of the given types, standing apart along the bottom of the screen.
    std::shared_ptr<std::vector<std::shared_ptr<BaseFlashCardData>>> Cards(std::vector<CardType> types) {
        // The list is shared with the part, which takes its targets out of it; a test that keeps
        // the pointer can watch it shrink.
        auto cards = std::make_shared<std::vector<std::shared_ptr<BaseFlashCardData>>>();
        float x = -2.5f;
        for (CardType type : types) {
            auto card = std::make_shared<SpriteFlashCardData>();
            card->Type = type;
            card->LocalizationKey = engine::EnumName(type);
            card->ScenePosition = {x, -1, 0};
            card->CardSprite = Picture("card");
            card->SceneSprite = Picture("scene");
            cards->push_back(card);
            // Three cards would stand at x = -2.5, -1 and 0.5.
            x += 1.5f;
        }
        return cards;
    }
    // Press and release fall in separate frames, so the part sees a whole tap and not both halves
    // at once.
    void TapAt(glm::vec2 world) {
        input->GetMouseButtonDown(Pixel(world));
        Step();
        input->GetMouseButtonUp(Pixel(world));
        Step();
    }
    void TapItem(CardType type) {
        // Looks the item up among the holders in use, because the card's type, not the holder's
        // index, says which item is meant.
        for (const auto& holder : part->ItemsInUse())
            if (holder->CardType() == type) return TapAt(glm::vec2(holder->GetTransform().Position()));
        // FAIL leaves this helper alone; the calling test runs on, marked as failed.
        FAIL() << "no item " << engine::EnumName(type);
    }
    // Time is counted in frames, 60 to the second, so the default limit is 600 steps whatever the
    // machine's speed. The condition is asked once more after the loop, so one that comes true in
    // the last frame still counts, and it must have no side effects.
    bool WaitUntil(const std::function<bool()>& condition, float seconds = 10) {
        for (int frame = 0; frame < int(seconds * 60) && !condition(); ++frame) Step();
        return condition();
    }
    bool Searching() {
        return WaitUntil([this] { return part->Searching(); });
    }
    int Played(const std::string& sound) const { return int(std::ranges::count(host->audio->played, sound)); }

    engine::Ref<games::testing::FakePartHost> host;
    std::shared_ptr<AutoTestGamePlayInput> input;
    HideAndSeekGamePart* part = nullptr;
    // Counts how often the part raised AllItemsOpened, not how many items were found: a level of
    // two pictures ends with 1.
    int found = 0;
};

TEST_F(HideAndSeekGamePartTest, EveryPictureIsFoundByATapOnItsItemAndTheCardGoesOnByTapOrByItself) {
    auto cards = Cards({CardType::Apple, CardType::Pear});
    part->Initialize(engine::Handle<GamePartHost>(host.Raw()), "sea", cards, false);
    EXPECT_TRUE(part->_locations[0].Locations.At("sea")->ActiveSelf());
    EXPECT_FALSE(part->_locations[0].Locations.At("farm")->ActiveSelf());
    ASSERT_TRUE(Searching());
    EXPECT_EQ(part->ItemsInUse().size(), 2u);
    EXPECT_FALSE(part->_spriteItems[2]->Owner().ActiveSelf()) << "a holder beyond the level's cards";
    // The test reads the target from the part instead of assuming the list's order, and derives
    // the wrong item from it.
    const CardType first = part->TypeToLook();
    const CardType other = first == CardType::Apple ? CardType::Pear : CardType::Apple;
    // Two cards less the current target leave one.
    EXPECT_EQ(cards->size(), 1u) << "the target is taken from the level's list";

    // Wrong item, then a tap on nothing: neither moves the search on.
    const int vibrations = host->errorVibrations;
    TapItem(other);
    EXPECT_EQ(Played("Effects.Mistake_10"), 1);
    EXPECT_EQ(host->errorVibrations, vibrations + 1);
    // Well above the items' boxes, which unscaled reach from y = -1.25 to -0.75, so the tap hits
    // none of them.
    TapAt({0, 1.7f});
    EXPECT_TRUE(part->Searching());
    EXPECT_EQ(part->TypeToLook(), first);

    // The right one: it flies into the card, the clouds close and a tap goes on at once.
    TapItem(first);
    // Cloud mode alone is not enough: the search must have stopped too, or the later wait for
    // Searching could pass at once on the old target.
    ASSERT_TRUE(WaitUntil([this] { return part->InCloudMode() && part->Searching() == false; }));
    // The first cloud near full scale stands for closed clouds; the tap that goes on is given some
    // frames after that.
    ASSERT_TRUE(WaitUntil([this] { return part->_clouds[0]->GetTransform().LocalScale().x > 0.99f; }));
    Step(10);
    TapAt({0, 0});
    ASSERT_TRUE(Searching());
    EXPECT_EQ(part->TypeToLook(), other);
    // The panel still carries the word of the picture just found while the next one is being
    // looked for. The key is the type's name, as Cards sets it.
    EXPECT_EQ(part->_text->Label().Text(), "text " + engine::EnumName(first));

    // The last one, left to go on by itself after the clouds close.
    TapItem(other);
    // No tap is given here, so the limit is 15 seconds instead of 10 to let the flight, the clouds
    // and the part's own pause run out.
    EXPECT_TRUE(WaitUntil([this] { return found == 1; }, 15));
    EXPECT_TRUE(cards->empty());
}

// Leaving the game while the items are being placed or while a found item flies ends the part's
// work there: nothing is placed, raised or moved afterwards.
TEST_F(HideAndSeekGamePartTest, LeavingTheGameEndsWhatThePartWasDoing) {
    part->Initialize(engine::Handle<GamePartHost>(host.Raw()), "farm", Cards({CardType::Cat}), false);
    // Half a second in, the item is not yet placed; leaving now catches the part in the middle of
    // its start.
    Seconds(0.5f);
    LeaveGame();
    // Time enough for work that outlived the game to show itself in the checks below.
    Seconds(3);
    EXPECT_FALSE(part->_spriteItems[0]->Owner().ActiveSelf()) << "an item was placed after the child left";
    EXPECT_EQ(found, 0);
}

}  // namespace
}  // namespace games::flash_cards
