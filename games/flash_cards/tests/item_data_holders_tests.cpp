// The hide-and-seek items: placed, turned and scaled from their card, particles restarted, a card
// of the other kind refused, and a skeleton lifted onto its feet, where it returns after a flight.

#include "engine/render/texture.hpp"
#include "engine/scene_render/skeleton_renderer.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/skeleton/animation_state.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "games/elements/testing/drawn_scene_test.hpp"
#include "games/flash_cards/item_data_holders.hpp"

#include <gtest/gtest.h>
#include <glm/gtc/epsilon.hpp>

namespace games::flash_cards {
namespace {

// One region two units tall around the root: its setup pose's lower edge is at y = -1.
constexpr const char* StandingRig = R"({
  "bones": [{"name": "root"}],
  "slots": [{"name": "body", "bone": "root", "attachment": "body"}],
  "skins": [{"name": "default", "attachments": {"body": {"body": {"picture": "body", "width": 1, "height": 2}}}}],
  "animations": {"idle_2": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 3}]}}}}
})";

// Each component may be off by up to 1e-4, since the positions come out of rotations and products
// of floats. A miss prints both vectors and lets the test go on.
void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, 1e-4f)))
        << actual.x << "," << actual.y << "," << actual.z << " is not " << expected.x << "," << expected.y << ","
        << expected.z;
}

class ItemDataHoldersTest : public games::testing::DrawnSceneTest {
protected:
    template <class Holder>
    Holder& MakeHolder(const char* name) {
        auto& object = Create(name);
        // The object is switched off before the holder is added, so the fields are wired on an
        // inactive object. It also gives the later ActiveSelf check its meaning: Initialize has to
        // switch the item on.
        object.SetActive(false);
        auto& holder = object.AddComponent<Holder>();
        auto& particles = Create("Particles", &object);
        holder._flyingParticles.push_back(&particles);
        return holder;
    }
    SpriteItemDataHolder& SpriteHolder() {
        auto& holder = MakeHolder<SpriteItemDataHolder>("Picture");
        holder._pictureSprite = &Create("Sprite", &holder.Owner()).AddComponent<engine::SpriteRenderer>();
        return holder;
    }
    // Unlike the sprite holder, this one is switched on once its skeleton and renderer are in
    // place and is stepped once, because its lift is worked out through the camera it picks up
    // when it starts.
    SpineItemDataHolder& SpineHolder() {
        auto& holder = MakeHolder<SpineItemDataHolder>("Animal");
        auto& skeleton = Create("Skeleton", &holder.Owner());
        holder._skeleton = &skeleton.AddComponent<engine::SkeletonAnimation>();
        skeleton.AddComponent<engine::SkeletonRenderer>();
        holder.Owner().SetActive(true);
        Step();  // started: it has the camera
        return holder;
    }
    // Fills a card of either kind with the same pose. No value is a default, and x is mirrored
    // while y is doubled, so a holder that skipped the position, the turn or the scale would fail
    // the checks.
    template <class Card>
    std::shared_ptr<Card> MakeCard() {
        auto card = std::make_shared<Card>();
        card->Type = CardType::Pear;
        card->ScenePosition = {1, -0.5f, 0};
        card->SceneRotation = {0, 0, 30};
        card->SetSceneScale({-1, 2, 1});
        return card;
    }
};

TEST_F(ItemDataHoldersTest, APictureItemStandsAsItsCardSaysAndComesBackThere) {
    auto& holder = SpriteHolder();
    auto card = MakeCard<SpriteFlashCardData>();
    auto picture = engine::ShareObject(engine::Sprite::Whole(engine::Texture::FromImage(engine::Image(4, 4))));
    card->SceneSprite = engine::LazyAssetRef<engine::Sprite>::Held("pear", picture);
    holder.Initialize(card);

    auto& transform = holder.GetTransform();
    EXPECT_TRUE(holder.Owner().ActiveSelf());
    EXPECT_EQ(holder.CardType(), CardType::Pear);
    // Compares pointers, so the renderer must show the very sprite the card holds and not an equal
    // one.
    EXPECT_EQ(holder._pictureSprite->sprite.Raw(), picture.get());
    ExpectNear(transform.Position(), {1, -0.5f, 0});
    ExpectNear(transform.LocalScale(), {-1, 2, 1});
    EXPECT_NEAR(transform.EulerAngles().z, 30, 1e-3);
    EXPECT_TRUE(holder._flyingParticles.front()->ActiveSelf());

    // It flew into the card, turned and shrank on the way.
    transform.SetPosition({4, 3, 0});
    transform.SetEulerAngles({0, 0, 0});
    transform.SetLocalScale(glm::vec3(0));
    // Switched off by hand, so that finding them on after ResetItem proves that the reset
    // restarted them.
    holder._flyingParticles.front()->SetActive(false);
    holder.ResetItem();
    ExpectNear(transform.Position(), {1, -0.5f, 0});
    ExpectNear(transform.LocalScale(), {-1, 2, 1});
    EXPECT_NEAR(transform.EulerAngles().z, 30, 1e-3);
    EXPECT_TRUE(holder._flyingParticles.front()->ActiveSelf());

    holder.SetLayerOrder(60);
    EXPECT_EQ(holder._pictureSprite->SortingOrder(), 60);
}

TEST_F(ItemDataHoldersTest, ACardOfTheOtherKindIsRefusedWithItsMessage) {
    auto& picture = SpriteHolder();
    auto& animal = SpineHolder();
    // Each holder gets the card type the other one takes. The exact message is compared, which
    // tells the two refusals apart.
    struct Case {
        BaseItemDataHolder* holder;
        std::shared_ptr<BaseFlashCardData> card;
        const char* message;
    } cases[] = {
        {&picture, MakeCard<SpineFlashCardData>(), "Passed not valid flash card data in sprite item data holder"},
        {&animal, MakeCard<SpriteFlashCardData>(), "Passed not valid flash card data in spine item data holder"},
    };
    for (const auto& c : cases) {
        try {
            c.holder->Initialize(c.card);
            // Reached only when Initialize returns without throwing. The failure is recorded and
            // the loop still tries the next case.
            ADD_FAILURE() << "took " << c.message;
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST_F(ItemDataHoldersTest, ASkeletonIsLiftedOntoItsFeetAndRestsThereAfterAFlight) {
    auto& holder = SpineHolder();
    auto card = MakeCard<SpineFlashCardData>();
    card->SkeletonDataAsset = engine::LazyAssetRef<engine::SkeletonData>::Held(
        "pear", engine::ShareObject(engine::ReadSkeletonData(StandingRig, "pear.json")));
    holder.Initialize(card);

    EXPECT_FLOAT_EQ(holder.GetScreenHeight(), -1);
    EXPECT_EQ(holder._skeleton->State().Current(0)->Animation()->name, "idle_2");
    // The screen row -1 is 1.81 units below the middle of the screen (100 pixels a unit, 180 to the
    // middle); at the card's y scale of 2 the lift is -3.62: the skeleton sinks by half of it in
    // the holder, and the holder rises by as much.
    const float lift = -1.81f * 2;
    // In numbers: lift / 2 is -1.81, so the holder rests at y = -0.5 + 1.81 = 1.31, with x and z
    // as on the card.
    const glm::vec3 rest{1, -0.5f - lift / 2, 0};
    ExpectNear(holder.GetTransform().Position(), rest);
    // StartPosition must hold the lifted place and not the card's own. ResetItem brings the holder
    // back to rest, and a return to the card's y of -0.5 would leave it 1.81 too low.
    ExpectNear(holder.StartPosition, rest);
    // The holder rises along the world's y, but the skeleton sinks along its own up axis, which
    // the card's 30 degrees tilt. The two moves therefore don't cancel out in x.
    ExpectNear(holder._skeleton->GetTransform().Position(), rest + holder._skeleton->GetTransform().Up() * (lift / 2));

    holder.GetTransform().SetPosition({-3, 2, 0});
    holder.ResetItem();
    ExpectNear(holder.GetTransform().Position(), rest);

    // The order has to reach the renderer, which sits on the same object as the skeleton
    // animation.
    holder.SetLayerOrder(30);
    EXPECT_EQ(holder._skeleton->Owner().GetComponent<engine::SkeletonRenderer>()->SortingOrder(), 30);
}

}  // namespace
}  // namespace games::flash_cards
