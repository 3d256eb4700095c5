/*
 * Runs the edit behaviours with drags called on them directly, and checks which items a character
 * wears, which go back to their pool and which sounds that makes. The fixture builds a behaviour
 * over templates that are switched off, and Start takes it through Initialize, CreateCharacter and
 * StartDecoration in that order. Items and character meet through one shared DropTargets: the
 * items are given it, and the character's area is added by hand. A character belongs to its
 * behaviour until FinalizeDecoration lets it go or InterruptDecoration discards it.
 */
#include "games/elements/decor/tests/decor_fixture.hpp"
#include "games/elements/drag/drop_targets.hpp"
#include "games/elements/fun/testing/fake_audio_controller.hpp"
#include "games/halloween_creativity/edit_behaviours.hpp"
#include "games/halloween_creativity/tests/halloween_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace games::halloween_creativity {
namespace {

using decor::testing::Picture;

// A behaviour of each kind over pools of its character and of decor items; the character stands at
// the origin, 2 by 2, and an item dropped at x 5 touches nothing.
class EditBehavioursTest : public games::testing::DrawnSceneTest {
public:
    void SetUp() override {
        testing::RegisterTestTypes();
        DrawnSceneTest::SetUp();
        EnterGame();
        targets = std::make_shared<drag::DropTargets>();

        itemTemplate = &Create("Decor");
        auto& view = itemTemplate->AddComponent<engine::SpriteRenderer>();
        auto& collider = itemTemplate->AddComponent<engine::BoxCollider2D>();
        auto& item = itemTemplate->AddComponent<decor::DecorItem>();
        item.SetCollider(collider);
        item.SetView(view);
        itemTemplate->SetActive(false);
    }

    template <class Character, class Behaviour>
    Behaviour& NewBehaviour(CharacterType type) {
        auto& characterTemplate = Create(engine::EnumName(type) + "Template");
        auto& collider = characterTemplate.AddComponent<engine::BoxCollider2D>();
        auto& character = characterTemplate.AddComponent<Character>();
        character.SetCollider(collider);
        character.SetType(type);
        characterTemplate.SetActive(false);
        auto& behaviour = Create(engine::EnumName(type) + "Behaviour").AddComponent<Behaviour>();
        behaviour.SetTemplates(*itemTemplate, 2, characterTemplate, 1);
        return behaviour;
    }

    // The config knows types 1 to 6 and NewItem numbers its items from 1, so a test can make up to
    // six items that the behaviour can find in it. Config and the item limit are set before Start,
    // which initializes the behaviour and makes its character.
    PumpkinEditBehaviour& Pumpkin(int maxItems = 3) {
        auto& behaviour = NewBehaviour<PumpkinCharacter, PumpkinEditBehaviour>(CharacterType::Pumpkin);
        auto config = std::make_shared<PumpkinConfig>();
        for (int type = 1; type <= 6; ++type)
            config->Items.push_back({static_cast<PumpkinItemType>(type), {}, false, false});
        behaviour.Config = engine::AssetRef<PumpkinConfig>("pumpkin", config);
        behaviour.MaxItemsNumber = maxItems;
        Start(behaviour);
        return behaviour;
    }

    void Start(CharacterEditBehaviourAbstract& behaviour) {
        behaviour.Initialize(audio);
        auto* character = behaviour.CreateCharacter();
        ASSERT_NE(character, nullptr);
        // The drop area is 2 by 2 about the character, which stands at the origin: x runs from -1
        // to 1, so a drop at 0.5 hits and one at 5 misses. A character made later in a test needs
        // its own entry.
        targets->Add(character->Owner(), {2, 2});
        behaviour.StartDecoration();
    }

    decor::DecorItem& NewItem(CharacterEditBehaviourAbstract& behaviour) {
        auto* item = behaviour.CreateItem();
        item->SetSprite(Picture(1, 1));
        // The item is not in the list yet, so the first one gets type 1 and the second 2; no two
        // items of a test share a type.
        item->SetType(static_cast<int>(items.size()) + 1);
        item->SetDropTargets(targets);
        item->Owner().SetActive(true);
        items.push_back(item);
        return *item;
    }

    // A drag of the item from where it is to `to`, let go there.
    static void Drag(CharacterEditBehaviourAbstract& behaviour, decor::DecorItem& item, glm::vec2 to) {
        behaviour.ItemDragStarted(item);
        item.GetTransform().SetPosition(glm::vec3(to, 0));
        behaviour.ItemDragReleased(item);
    }

    size_t Played(std::string_view sound) const {
        return static_cast<size_t>(std::ranges::count(audio.played, "Effects." + std::string(sound)));
    }

    fun::testing::FakeAudioController audio;
    std::shared_ptr<drag::DropTargets> targets;
    engine::SceneObject* itemTemplate = nullptr;
    std::vector<decor::DecorItem*> items;
};

TEST_F(EditBehavioursTest, AnItemLetGoBesideShrinksAwayUnlessItIsTakenAgain) {
    auto& behaviour = Pumpkin();
    auto& first = NewItem(behaviour);
    auto& second = NewItem(behaviour);
    Drag(behaviour, first, {5, 0});
    // Half of the one second that an item let go beside is given. Taking it again within that time
    // calls off its shrinking.
    Seconds(0.5f);
    Drag(behaviour, first, {0.5f, 0});
    EXPECT_TRUE(behaviour.Character()->HasItem(first)) << "taken again in time and dropped on the pumpkin";
    Drag(behaviour, second, {5, 0});
    Seconds(0.5f);
    EXPECT_TRUE(first.IsOutOfPool()) << "the next drag leaves the applied item alone";
    EXPECT_TRUE(second.IsOutOfPool()) << "still waiting";
    Seconds(1);
    EXPECT_FALSE(second.IsOutOfPool()) << "shrunk away after its second, back to its pool";
    // Two items were dropped beside, yet the sound came once: it goes with the shrinking, which
    // the first item escaped.
    EXPECT_EQ(Played("Tap_8"), 1u);
    EXPECT_EQ(Played("Reaction_0"), 1u) << "only the drop on the pumpkin";
}

TEST_F(EditBehavioursTest, TheOldestItemLeavesWhenThePumpkinWearsTooMany) {
    auto& behaviour = Pumpkin(2);
    auto& first = NewItem(behaviour);
    auto& second = NewItem(behaviour);
    auto& third = NewItem(behaviour);
    // With a limit of 2 the third drop pushes out the first item, the oldest, leaving the second
    // and third.
    for (auto* item : {&first, &second, &third}) Drag(behaviour, *item, {0.2f, 0.2f});
    EXPECT_FALSE(first.IsOutOfPool()) << "at once, without a shrink";
    EXPECT_FALSE(behaviour.Character()->HasItem(first));
    EXPECT_EQ(behaviour.DecoratedItems().size(), 2u);
    Drag(behaviour, second, {-0.5f, 0});
    EXPECT_EQ(behaviour.DecoratedItems().size(), 2u) << "moving an item on the pumpkin changes nothing else";
    EXPECT_GT(second.SortingOrder(), third.SortingOrder()) << "the item taken last draws over the others";

    // Dragged off the pumpkin, it leaves it after the time-out.
    Drag(behaviour, third, {5, 0});
    Seconds(1.5f);
    EXPECT_FALSE(behaviour.Character()->HasItem(third));
    EXPECT_EQ(behaviour.DecoratedItems().size(), 1u);
}

// A finished character is parked in the ghost house: a menu button pressed before the next one is
// made must not send it back to its pool.
TEST_F(EditBehavioursTest, AFinishedCharacterIsNoLongerTheBehavioursToDiscard) {
    auto& behaviour = Pumpkin();
    auto& item = NewItem(behaviour);
    Drag(behaviour, item, {0, 0});
    auto* parked = behaviour.Character();
    // After this the behaviour holds no character, so the InterruptDecoration below finds nothing
    // to give back and the pumpkin stays out of its pool with its item.
    behaviour.FinalizeDecoration();
    EXPECT_EQ(behaviour.Character(), nullptr);
    behaviour.InterruptDecoration();
    EXPECT_TRUE(parked->IsOutOfPool());
    EXPECT_TRUE(item.IsOutOfPool());

    auto* next = behaviour.CreateCharacter();
    ASSERT_NE(next, parked) << "the pool makes another";
    auto& worn = NewItem(behaviour);
    // Start registered the first pumpkin only; without an entry of its own this one would be
    // missed by the drop, and the item would not be worn.
    targets->Add(next->Owner(), {2, 2});
    Drag(behaviour, worn, {0, 0});
    behaviour.InterruptDecoration();
    EXPECT_FALSE(next->IsOutOfPool()) << "a discarded character goes back with its items";
    EXPECT_FALSE(worn.IsOutOfPool());
    EXPECT_TRUE(parked->IsOutOfPool());
}

// What a place kept, made again in a new run: the pumpkin wears its items where they sat, finished.
TEST_F(EditBehavioursTest, AKeptPumpkinIsMadeAgainWithItsItemsWhereTheySat) {
    auto& behaviour = Pumpkin();
    auto& eyes = NewItem(behaviour);
    Drag(behaviour, eyes, {0.25f, 0.5f});
    const auto kept = behaviour.Character()->Creation();
    behaviour.FinalizeDecoration();

    auto creation = kept;
    // Type 99 lies outside the config's 1 to 6: restoring warns once, leaves it out and still
    // makes the rest, so the result equals `kept` and not the list with the extra entry.
    creation.Items.push_back({99, {0, 0}, 7});
    decor::testing::Warnings warnings;
    auto* again = behaviour.RestoreCharacter(creation);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(behaviour.Character(), nullptr) << "finished: no longer the behaviour's";
    ASSERT_TRUE(again->Items().has_value());
    ASSERT_EQ(again->Items()->size(), 1u) << "a type the config lacks is left out";
    EXPECT_EQ(warnings.lines.size(), 1u);
    auto* worn = (*again->Items())[0].TryGet();
    EXPECT_EQ(worn->Type(), eyes.Type());
    // Measured from the pumpkin, so the check holds wherever the restored one stands: 0.25 and 0.5
    // are the offsets of the drop on a pumpkin at the origin.
    EXPECT_NEAR(worn->GetTransform().Position().x - again->GetTransform().Position().x, 0.25f, 1e-4f);
    EXPECT_NEAR(worn->GetTransform().Position().y - again->GetTransform().Position().y, 0.5f, 1e-4f);
    EXPECT_FALSE(worn->Collider().Enabled());
    EXPECT_EQ(again->Creation(), kept) << "kept again as it was";
}

class CauldronBehaviourTest : public EditBehavioursTest {
public:
    CauldronEditBehaviour& Cauldron() {
        auto& behaviour = NewBehaviour<CauldronCharacter, CauldronEditBehaviour>(CharacterType::Cauldron);
        auto config = std::make_shared<CauldronConfig>();
        for (int type = 1; type <= 6; ++type)
            config->Items.push_back({static_cast<CauldronItemType>(type), {}, false, false});
        behaviour.Config = engine::AssetRef<CauldronConfig>("cauldron", config);
        Start(behaviour);
        auto* cauldron = dynamic_cast<CauldronCharacter*>(behaviour.Character());
        cauldron->ReactionSounds = {{"laugh", HalloweenCreativityAudioEnum::Rainbow}};
        return behaviour;
    }
};

TEST_F(CauldronBehaviourTest, ItBoilsWhileEditedAndSoundsEachSplashAndReactionOnce) {
    // Set before Cauldron(), because that call already starts the decoration and with it the
    // boiling.
    audio.holdSounds = true;
    auto& behaviour = Cauldron();
    EXPECT_TRUE(behaviour.IsBoiling());
    auto& frog = NewItem(behaviour);
    Drag(behaviour, frog, {0, 0});
    Seconds(1.5f);
    EXPECT_FALSE(frog.IsOutOfPool()) << "swallowed";
    behaviour.InterruptDecoration();
    EXPECT_FALSE(behaviour.IsBoiling());

    // Edited again: the first cauldron's events reach it no more.
    behaviour.CreateCharacter();
    targets->Add(behaviour.Character()->Owner(), {2, 2});
    dynamic_cast<CauldronCharacter*>(behaviour.Character())->ReactionSounds = {
        {"laugh", HalloweenCreativityAudioEnum::Rainbow}};
    behaviour.StartDecoration();
    // The list is emptied so that the counts below cover the second cauldron alone. The pool may
    // hand out the same object again, and a listener left from the first edit would then double
    // each of them.
    audio.played.clear();
    auto& shoe = NewItem(behaviour);
    Drag(behaviour, shoe, {0, 0});
    Seconds(1.5f);
    EXPECT_EQ(Played("Reaction_0"), 1u);
    EXPECT_EQ(Played("Plop"), 1u);
    EXPECT_EQ(Played("Rainbow"), 1u);
    behaviour.FinalizeDecoration();
    EXPECT_FALSE(behaviour.IsBoiling());
}

TEST_F(CauldronBehaviourTest, AnItemLetGoBesideTheCauldronGoesBackToItsPool) {
    auto& behaviour = Cauldron();
    auto& sock = NewItem(behaviour);
    auto& shoe = NewItem(behaviour);
    Drag(behaviour, sock, {5, 0});
    Seconds(1.5f);
    EXPECT_FALSE(sock.IsOutOfPool()) << "shrunk away, not piled up unseen";
    Drag(behaviour, shoe, {5, 0});
    // A third item is taken and not let go. The 0.3 seconds after it are shorter than the one
    // second of waiting, so the shoe can be back in its pool only because this drag cut its wait
    // short.
    behaviour.ItemDragStarted(NewItem(behaviour));
    Seconds(0.3f);
    EXPECT_FALSE(shoe.IsOutOfPool()) << "starting another drag shrinks it at once";
    EXPECT_EQ(Played("Tap_8"), 2u);
}

}  // namespace
}  // namespace games::halloween_creativity
