/*
 * Drives the ghost house's characters, the places they are parked in and the stores behind those
 * places through a drawn scene, moved on by Step and Seconds. The fixture redirects persistent
 * data to a temporary folder, then hands out items and characters from pools built on templates
 * that are switched off. Tests dress a character, finish or park it, and check where each object
 * ended: on the character, in its pool or in the store. What was saved is read back through a
 * fresh PlaceStore once the file writer has been flushed.
 */
#include "engine/skeleton/skeleton_data.hpp"
#include "engine/storage/file_writer.hpp"
#include "foundation/storage/persistent_data.hpp"
#include "games/elements/decor/tests/decor_fixture.hpp"
#include "games/halloween_creativity/character_placeholder.hpp"
#include "games/halloween_creativity/characters.hpp"
#include "games/halloween_creativity/tests/halloween_fixture.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace games::halloween_creativity {
namespace {

using decor::testing::Picture;
using decor::testing::Warnings;

// A cauldron's rig: a pot slot whose picture each skin names, a splash and two reactions.
const char* const CauldronRig = R"({
  "name": "cauldron",
  "bones": [{"name": "root"}],
  "slots": [{"name": "pot", "bone": "root", "attachment": "pot"}],
  "skins": [
    {"name": "default", "attachments": {"pot": {"pot": {"picture": "cauldron/pot", "width": 2, "height": 2}}}},
    {"name": "green", "attachments": {"pot": {"pot": {"picture": "cauldron/pot-green", "width": 2, "height": 2}}}},
    {"name": "pink", "attachments": {"pot": {"pot": {"picture": "cauldron/pot-pink", "width": 2, "height": 2}}}}
  ],
  "animations": {
    "idle": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 0}]}}},
    "splash": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 0.4, "value": 5}]}}},
    "laugh": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 0.6, "value": -5}]}}}
  }
})";

// The characters, pools of them and of decor items, and the ghost house's stores in a data folder of
// the test's own.
class HalloweenCharactersTest : public games::testing::DrawnSceneTest {
public:
    void SetUp() override {
        testing::RegisterTestTypes();
        // The process id keeps test processes running side by side out of each other's files. Ids
        // are reused, so whatever an earlier process left under the same name is removed first;
        // otherwise a place could start with a character from that run.
        folder = std::filesystem::temp_directory_path() / ("pello-ghost-house-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // Redirected before the base class builds the scene, so that nothing set up from here on
        // reads or writes stores in the default folder.
        foundation::PersistentData::SetFolder(folder);
        DrawnSceneTest::SetUp();
        EnterGame();

        auto& itemTemplate = Create("Decor");
        auto& view = itemTemplate.AddComponent<engine::SpriteRenderer>();
        auto& collider = itemTemplate.AddComponent<engine::BoxCollider2D>();
        auto& item = itemTemplate.AddComponent<decor::DecorItem>();
        item.SetCollider(collider);
        item.SetView(view);
        itemTemplate.SetActive(false);
        items.emplace(itemTemplate, 2, Create("Items"));
    }
    void TearDown() override {
        DrawnSceneTest::TearDown();
        // Order matters here: the scene goes first, then writes still queued are flushed while the
        // folder exists, and after that the redirection is lifted and the folder removed. A write
        // finishing after the removal would fail or leave files behind.
        engine::FileWriter::Shared().Flush();
        foundation::PersistentData::SetFolder(std::nullopt);
        std::filesystem::remove_all(folder);
    }

    decor::DecorItem& NewItem(int type, glm::vec3 at = glm::vec3(0)) {
        auto& item = items->Take();
        item.SetType(type);
        item.SetSprite(Picture(1, 1));
        item.Owner().SetActive(true);
        item.GetTransform().SetPosition(at);
        return item;
    }

    // A character of its own pool, taken out and active at the origin.
    template <class Character>
    Character& NewCharacter(CharacterType type, const std::function<void(Character&)>& author = {}) {
        auto& object = Create(engine::EnumName(type));
        auto& collider = object.AddComponent<engine::BoxCollider2D>();
        auto& character = object.AddComponent<Character>();
        character.SetCollider(collider);
        character.SetType(type);
        // `author` works on the template before the pool copies it, so that its settings can reach
        // the character the test gets. Pointers it captures are to the template's children,
        // though; the monster test looks its layers up again for that reason.
        if (author) author(character);
        object.SetActive(false);
        // The factory is kept behind a unique_ptr, so this reference stays good when a later call
        // makes the vector grow, and the pool is still there when a character is sent back to it.
        auto& factory = *pools.emplace_back(std::make_unique<foundation::PoolFactory>(object, 1, Create("Pool")));
        auto& taken = dynamic_cast<Character&>(factory.GetFreeObject());
        taken.TakenFromPool();
        taken.Owner().SetActive(true);
        return taken;
    }

    CharacterPlaceholder& NewPlace(int index, glm::vec3 at) {
        auto& object = Create(fmt::format("Place{}", index));
        object.GetTransform().SetPosition(at);
        auto& collider = object.AddComponent<engine::BoxCollider2D>();
        auto& mover = object.AddComponent<decor::MoveController>();
        mover.SetSpeed(0.1f);
        auto& cover = Create("Cover", &object);
        auto& place = object.AddComponent<CharacterPlaceholder>();
        place.SetCollider(collider);
        place.SetMover(mover);
        place.SetCoverView(cover);
        // Two types have a record and Monster has none, which the store test relies on for its
        // warning. By its record a parked pumpkin ends at scale 0.5, 1 above the place.
        place.Data = {{CharacterType::Pumpkin, glm::vec2(0.5f), glm::vec2(0, 1)},
                      {CharacterType::Cauldron, glm::vec2(0.8f), glm::vec2(0, -1)}};
        place.UseStore(index);
        Step();
        return place;
    }

    std::filesystem::path folder;
    std::optional<decor::DecorItemPool> items;
    std::vector<std::unique_ptr<foundation::PoolFactory>> pools;
};

TEST_F(HalloweenCharactersTest, APumpkinWearsItsItemsUntilItGoesBackToItsPoolWithThem) {
    auto& pumpkin = NewCharacter<PumpkinCharacter>(CharacterType::Pumpkin);
    // The pumpkin stands at the origin, so (0.5, 0.5) means the same in the world and on it; the
    // position check below shows that taking a new parent did not shift the item.
    auto& eyes = NewItem(static_cast<int>(PumpkinItemType::Eyes2), {0.5f, 0.5f, 0});
    EXPECT_FALSE(pumpkin.HasItem(eyes)) << "no item before the first";
    EXPECT_FALSE(pumpkin.Items().has_value());

    pumpkin.PlaceCurrentItem(eyes);
    EXPECT_EQ(eyes.Owner().Parent(), &pumpkin.Owner());
    EXPECT_FLOAT_EQ(eyes.GetTransform().Position().x, 0.5f) << "placed where it was";
    pumpkin.ApplyItem(eyes);
    EXPECT_TRUE(pumpkin.HasItem(eyes));

    pumpkin.FinalizeDecoration();
    EXPECT_FALSE(eyes.Collider().Enabled()) << "a finished pumpkin's items take no more touches";

    pumpkin.ReturnToPool();
    EXPECT_FALSE(pumpkin.Owner().ActiveSelf());
    EXPECT_FALSE(pumpkin.Items().has_value()) << "it comes back with no item list";
    EXPECT_FALSE(eyes.IsOutOfPool()) << "its items went back to theirs";
    EXPECT_FALSE(eyes.Owner().ActiveSelf());
}

TEST_F(HalloweenCharactersTest, AMonsterPutsAnItemUnderOrOverItsBodyAndTakesOneOfItsColours) {
    engine::SceneObject* below = nullptr;
    engine::SceneObject* above = nullptr;
    auto& monster = NewCharacter<MonsterCharacter>(CharacterType::Monster, [&](MonsterCharacter& author) {
        below = &Create("Below", &author.Owner());
        auto& body = Create("Body", &author.Owner()).AddComponent<engine::SpriteRenderer>();
        above = &Create("Above", &author.Owner());
        author.SetView(body);
        author.SetLayers(*below, *above);
        author.Colors = {glm::vec4(0.2f, 0.8f, 0.3f, 1)};
    });
    // The clone's own layers.
    below = monster.Owner().Find("Below");
    above = monster.Owner().Find("Above");
    // Leg1L is the sole type listed for the lower layer, so the leg must land in Below and the
    // hair, being unlisted, in Above.
    monster.SetUnderLayerTypes({static_cast<int>(MonsterItemType::Leg1L)});
    monster.StartDecoration();
    EXPECT_EQ(monster.BodyColor(), glm::vec4(0.2f, 0.8f, 0.3f, 1));

    auto& leg = NewItem(static_cast<int>(MonsterItemType::Leg1L));
    auto& hair = NewItem(static_cast<int>(MonsterItemType::HairPink));
    monster.PlaceCurrentItem(leg);
    monster.PlaceCurrentItem(hair);
    EXPECT_EQ(leg.Owner().Parent(), below);
    EXPECT_EQ(hair.Owner().Parent(), above);
    monster.ApplyItem(leg);
    monster.ApplyItem(hair);
    monster.RemoveItem(leg);
    EXPECT_FALSE(monster.HasItem(leg));
    // The colour is written as hex digits, each channel times 255 and rounded: 0.2 gives 51 or 33,
    // 0.8 gives 204 or cc, 0.3 gives 76.5, rounded up to 4d, and alpha 1 gives ff. Removing the
    // leg does not touch it.
    EXPECT_EQ(monster.Creation().Look, "#33cc4dff") << "its colour is kept with it";
    EXPECT_EQ(MonsterColorOfLook("#33cc4dff").value_or(glm::vec4(0)).g, 0.8f);
    EXPECT_FALSE(MonsterColorOfLook("green").has_value());
}

// The place drifts while empty, parks a character by its type's record, and keeps what it holds in
// its store across runs; a newer character replaces the stored one only once it is set.
TEST_F(HalloweenCharactersTest, APlaceParksItsCharacterAndItsStoreKeepsItAcrossRuns) {
    auto& place = NewPlace(1, {3, 2, 0});
    int taps = 0;
    place.OnClick.Add([&](CharacterPlaceholder&) { ++taps; });
    EXPECT_FALSE(place.HasCharacter());
    EXPECT_TRUE(place.IsDrifting());
    Seconds(2);
    EXPECT_LE(glm::distance(glm::vec2(place.GetTransform().Position()), glm::vec2(3, 2)),
              CharacterPlaceholder::DiameterFactor + 1e-4f);
    place.OnSingleTapHandler();
    place.SetInteractable(false);
    place.OnSingleTapHandler();
    EXPECT_EQ(taps, 1) << "a place switched off takes no tap";

    auto& pumpkin = NewCharacter<PumpkinCharacter>(CharacterType::Pumpkin);
    auto& crown = NewItem(static_cast<int>(PumpkinItemType::Crown), {0.25f, 0.75f, 0});
    pumpkin.PlaceCurrentItem(crown);
    pumpkin.ApplyItem(crown);
    crown.SetSortingOrder(4);
    pumpkin.FinalizeDecoration();
    place.SetCharacter(pumpkin);
    EXPECT_TRUE(place.HasCharacter());
    EXPECT_FALSE(place.IsDrifting()) << "a place holding a character drifts no more";
    EXPECT_FALSE(pumpkin.IsInteractable());
    Seconds(0.5f);
    EXPECT_EQ(pumpkin.Owner().Parent(), &place.Owner());
    EXPECT_NEAR(pumpkin.GetTransform().LocalPosition().y, 1, 1e-4f);
    EXPECT_NEAR(pumpkin.GetTransform().LocalScale().x, 0.5f, 1e-4f);

    // The save may still be queued, so it is flushed before a second PlaceStore of the same name
    // and index reads it, as a new run would. The position it finds is the crown's on the pumpkin,
    // (0.25, 0.75), whatever the place's drift and the 0.5 scale make of it in the world.
    engine::FileWriter::Shared().Flush();
    const auto stored = decor::PlaceStore(PlaceStoreName, 1).Load(IsKnownCreation);
    ASSERT_TRUE(stored.has_value()) << "a new run finds the pumpkin";
    EXPECT_EQ(stored->Kind, static_cast<int>(CharacterType::Pumpkin));
    ASSERT_EQ(stored->Items.size(), 1u);
    EXPECT_EQ(stored->Items[0].Type, static_cast<int>(PumpkinItemType::Crown));
    EXPECT_NEAR(stored->Items[0].Position.x, 0.25f, 1e-4f) << "where it sat on the pumpkin";
    EXPECT_NEAR(stored->Items[0].Position.y, 0.75f, 1e-4f);
    EXPECT_EQ(stored->Items[0].Order, 4);

    // Clearing gives back the pumpkin together with its crown but leaves the store alone, so a run
    // that ends before the replacement is set still has the old pumpkin to show next time.
    place.ClearCharacter();
    EXPECT_FALSE(place.HasCharacter());
    EXPECT_FALSE(pumpkin.IsOutOfPool()) << "the old character went back to its pool";
    EXPECT_FALSE(crown.IsOutOfPool());
    EXPECT_TRUE(place.StoredCreation().has_value()) << "kept until the newer one is set";
    auto& monster = NewCharacter<MonsterCharacter>(CharacterType::Monster);
    Warnings warnings;
    place.SetCharacter(monster);
    EXPECT_EQ(warnings.Count("Place1 has no placeholder data for type Monster"), 1u);
    EXPECT_TRUE(place.HasCharacter()) << "held all the same, where it stands";
    engine::FileWriter::Shared().Flush();
    EXPECT_EQ(decor::PlaceStore(PlaceStoreName, 1).Load()->Kind, static_cast<int>(CharacterType::Monster));
}

TEST_F(HalloweenCharactersTest, ADamagedStoreIsSetAsideAndThePlaceStartsEmpty) {
    // A file cut off in the middle of its JSON, written before the place is made. The temporary
    // stream is destroyed at the end of this statement, which closes the file, so the whole
    // fragment is on disk when it is read.
    std::ofstream(folder / fmt::format("{}Place0", PlaceStoreName)) << "{\"creation\": {\"kind\": ";
    auto& place = NewPlace(0, {0, 0, 0});
    Warnings warnings;
    EXPECT_FALSE(place.StoredCreation().has_value());
    EXPECT_FALSE(warnings.lines.empty()) << "with a line in the log";
}

// The item jumps into the pot, the cauldron splashes and reacts, takes the item's skin and sends the
// item back to its pool; a second item hurries the first run through its splash and reaction.
TEST_F(HalloweenCharactersTest, TheCauldronSwallowsEachItemAndTakesItsSkin) {
    auto& cauldron = NewCharacter<CauldronCharacter>(CharacterType::Cauldron, [&](CauldronCharacter& author) {
        auto& animation = author.Owner().AddComponent<engine::SkeletonAnimation>();
        animation.SetData(engine::ReadSkeletonData(CauldronRig, "cauldron.json"));
        author.SetAnimation(animation);
        author.SkinData = {{{CauldronItemType::Frog, CauldronItemType::Eye}, "green"},
                           {{CauldronItemType::Flowers}, "pink"}};
        author.ReactionSounds = {{"laugh", HalloweenCreativityAudioEnum::Bubbles_0}};
        author.SplashAnimation = "splash";
    });
    // The pooled copy may have come without the rig's data, which is then read again. Its own
    // animation component is set in either case, so that it does not play on the template's.
    if (!cauldron.Owner().GetComponent<engine::SkeletonAnimation>()->HasData())
        cauldron.Owner().GetComponent<engine::SkeletonAnimation>()->SetData(
            engine::ReadSkeletonData(CauldronRig, "cauldron.json"));
    cauldron.SetAnimation(*cauldron.Owner().GetComponent<engine::SkeletonAnimation>());
    int splashes = 0, reactions = 0;
    cauldron.OnSplash.Add([&] { ++splashes; });
    cauldron.OnReaction.Add([&] { ++reactions; });
    cauldron.StartDecoration();

    auto& frog = NewItem(static_cast<int>(CauldronItemType::Frog), {2, 0, 0});
    cauldron.PlaceCurrentItem(frog);
    cauldron.ApplyItem(frog);
    EXPECT_EQ(cauldron.GetReactionAudioKey(), HalloweenCreativityAudioEnum::Bubbles_0);
    // Half a second in, the frog is still on its jump. Applying the flowers now makes the frog's
    // run raise its splash and reaction within two steps, though the frog itself lands later and
    // gives its skin only then.
    Seconds(0.5f);
    EXPECT_FALSE(frog.Collider().Enabled()) << "flying into the pot it takes no touch";
    auto& flowers = NewItem(static_cast<int>(CauldronItemType::Flowers), {-2, 0, 0});
    cauldron.ApplyItem(flowers);
    Step(2);
    EXPECT_EQ(splashes, 1) << "the first run hurried to its splash";
    EXPECT_EQ(reactions, 1);
    EXPECT_TRUE(frog.IsOutOfPool()) << "its jump still runs";
    Seconds(0.6f);
    EXPECT_FALSE(frog.IsOutOfPool()) << "swallowed, back in its pool";
    EXPECT_EQ(cauldron.Skin(), "green");
    // Time for the flowers' jump, the 0.4 second splash and the 0.6 second laugh to end. Each item
    // must have counted once, hurried or not, with no run left over.
    Seconds(2);
    EXPECT_FALSE(flowers.IsOutOfPool());
    EXPECT_EQ(cauldron.Skin(), "pink") << "the skin of the item whose jump ended last";
    EXPECT_EQ(splashes, 2);
    EXPECT_EQ(reactions, 2);
    EXPECT_EQ(cauldron.RunsInProgress(), 0u);
    // A swallowed item is back in its pool, so the cauldron is kept by its skin alone.
    EXPECT_EQ(cauldron.Creation().Look, "pink");
    EXPECT_TRUE(cauldron.Creation().Items.empty());
}

}  // namespace
}  // namespace games::halloween_creativity
