// The fill-the-gaps location: how many gaps a difficulty opens and which pieces become them, the
// install areas' edges, the flight into a slot and the end of a level, and the items' data.

#include "engine/data/type_registry.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/scene_render_types.hpp"
#include "engine/tween/testing/tween_scene_test.hpp"
#include "games/fill_the_gaps/fill_the_gaps_data.hpp"
#include "games/fill_the_gaps/module.hpp"
#include "games/fill_the_gaps/slots_location.hpp"

#include <set>

namespace games::fill_the_gaps::testing {
namespace {

class SlotsLocationTest : public engine::testing::TweenSceneTest {
protected:
    static constexpr float Step = 1.0f / 60;

    void SetUp() override {
        TweenSceneTest::SetUp();
        // Copies of the location are made by type.
        auto& registry = engine::TypeRegistry::Global();
        if (!registry.Find("FillTheGapsSlotPuzzleLocation")) {
            engine::RegisterSceneRenderTypes(registry);
            engine::RegisterPhysicsTypes(registry);
            RegisterTypes(registry);
        }
        auto& object = Create("Location");
        controller = &Create("Controller").AddComponent<SlotsLocationController>();
        controller->LocationContainer = &Create("Container");
        controller->DifficultySettings = {{DifficultyType::Easy, 3}, {DifficultyType::Hard, 9}};
        location = &object.AddComponent<SlotPuzzleLocation>();
        const PuzzleItemsEnum items[] = {PuzzleItemsEnum::Sun, PuzzleItemsEnum::Tree, PuzzleItemsEnum::Boat,
                                         PuzzleItemsEnum::Hat, PuzzleItemsEnum::Tent};
        float x = -4;
        for (auto item : items) {
            auto& pieceObject = Create(engine::EnumName(item));
            pieceObject.SetParent(&object, false);
            pieceObject.GetTransform().SetLocalPosition({x, 1, 0});
            x += 2;
            auto& collider = pieceObject.AddComponent<engine::BoxCollider2D>();
            collider.SetSize({1, 1});
            auto& renderer = pieceObject.AddComponent<engine::SpriteRenderer>();
            renderer.style.size = glm::vec2(1);
            auto& piece = pieceObject.AddComponent<SlotPuzzlePiece>();
            piece.MainRenderer = &renderer;
            piece.PuzzleType = item;
            location->AvailableSlots.emplace_back(&piece);
        }
        object.SetActive(false);
        controller->Initialize({}, {}, {});
    }
    void Run(float seconds) { RunFor(seconds, Step); }

    SlotsLocationController* controller = nullptr;
    SlotPuzzleLocation* location = nullptr;
};

// The difficulty's number of gaps, chosen afresh on each build; a number above the candidates
// turns every one into a gap. The others stay in the picture, untouchable.
TEST_F(SlotsLocationTest, ADifficultyOpensItsNumberOfGapsAndTheRestCannotBeTouched) {
    std::set<std::vector<PuzzleItemsEnum>> seen;
    for (int build = 0; build < 12; ++build) {
        controller->CreateLocation(*location, DifficultyType::Easy);
        auto gaps = controller->GetAllPuzzleItems();
        EXPECT_EQ(gaps.size(), 3u);
        seen.insert(gaps);
        int touchable = 0;
        for (const auto& piece : controller->GameLocation()->AvailableSlots) touchable += piece->Interactive() ? 1 : 0;
        EXPECT_EQ(touchable, 3);
        controller->ResetData();
        EXPECT_TRUE(controller->SlotsMap().empty());
    }
    EXPECT_GT(seen.size(), 1u) << "the same gaps every time";
    controller->CreateLocation(*location, DifficultyType::Hard);
    EXPECT_EQ(controller->GetAllPuzzleItems().size(), 5u);
    EXPECT_THROW(controller->CreateLocation(*location, DifficultyType::Medium), std::invalid_argument);
}

// A piece counts as over a slot by its pivot: the left and bottom edges are inside, the right and
// top ones outside, and a piece over another gap is near a slot but not its own.
TEST_F(SlotsLocationTest, APieceIsOverASlotByItsPivotWithinTheLeftAndBottomEdges) {
    controller->CreateLocation(*location, DifficultyType::Easy);
    auto [piece, slot] = controller->SlotsMap().front();
    auto [other, otherSlot] = controller->SlotsMap().back();
    glm::vec3 centre = slot->GetTransform().Position();
    struct Case {
        glm::vec3 at;
        bool inside;
    };
    const Case cases[] = {{centre, true},
                          {centre + glm::vec3(-0.5f, -0.5f, 0), true},
                          {centre + glm::vec3(0.5f, 0, 0), false},
                          {centre + glm::vec3(0, 0.5f, 0), false},
                          {centre + glm::vec3(0.49f, 0.49f, 3), true}};
    for (const auto& c : cases) {
        piece->GetTransform().SetPosition(c.at);
        EXPECT_EQ(controller->IsPieceNearRightSlot(piece.TryGet()), c.inside) << c.at.x << "," << c.at.y;
    }
    piece->GetTransform().SetPosition(otherSlot->GetTransform().Position());
    EXPECT_FALSE(controller->IsPieceNearRightSlot(piece.TryGet()));
    EXPECT_TRUE(controller->IsPieceNearAnySlot(piece.TryGet()));
    EXPECT_FALSE(controller->IsPieceNearRightSlot(nullptr));
}

// A piece flies at 15 units a second into its slot; every placement but the last says which, the
// last ends the level once, and a piece without an open gap is ignored.
TEST_F(SlotsLocationTest, PiecesFlyIntoTheirSlotsAndTheLastOneCompletesTheLevel) {
    controller->CreateLocation(*location, DifficultyType::Easy);
    std::vector<PuzzleItemsEnum> installed, completed;
    controller->PieceInstalled().Add([&](PuzzleItemsEnum item) { installed.push_back(item); });
    controller->Completed().Add([&](PuzzleItemsEnum item) { completed.push_back(item); });
    auto gaps = controller->GetAllPuzzleItems();
    auto [piece, slot] = controller->SlotsMap().front();
    glm::vec3 target = slot->GetTransform().Position();
    piece->GetTransform().SetPosition(target + glm::vec3(15, 0, 0));
    controller->InstallSlot(piece.TryGet());
    Run(0.9f);
    EXPECT_TRUE(installed.empty()) << "landed before its second";
    Run(0.2f);
    ASSERT_EQ(installed, std::vector<PuzzleItemsEnum>{gaps[0]});
    EXPECT_LT(glm::distance(piece->GetTransform().Position(), target), 1e-3f);
    EXPECT_FALSE(slot->Owner().ActiveSelf());
    controller->InstallSlot(piece.TryGet());
    for (size_t i = 1; i < gaps.size(); ++i) controller->InstallSlot(controller->SlotsMap().front().first.TryGet());
    Run(1);
    EXPECT_EQ(installed.size(), gaps.size() - 1);
    EXPECT_EQ(completed, std::vector<PuzzleItemsEnum>{gaps.back()});
}

// A level left before its gaps are filled (a change of difficulty) leaves none of its pieces: those
// still waiting on the panel, which no longer hangs them under the location, go with it.
TEST_F(SlotsLocationTest, ResettingALevelLeftEarlyTakesThePiecesStillWaitingOnThePanel) {
    auto& panel = Create("Panel");
    controller->CreateLocation(*location, DifficultyType::Easy);
    std::vector<engine::Handle<SlotPuzzlePiece>> waiting;
    for (const auto& [piece, slot] : controller->SlotsMap()) {
        piece->Owner().SetParent(&panel, true);
        waiting.push_back(piece);
    }
    auto placed = waiting.front();
    placed->Owner().SetParent(location->Owner().Parent(), true);
    controller->InstallSlot(placed.TryGet());
    Run(1);
    ASSERT_EQ(controller->SlotsMap().size(), 2u);
    controller->ResetData();
    Frames(1);
    for (const auto& piece : waiting) EXPECT_FALSE(piece.IsAlive()) << "a piece of the last level is left";
    EXPECT_TRUE(panel.Children().empty());
}

// On the panel a scene's piece is fitted by its scale, so that back in the picture it has its drawn
// size again.
TEST_F(SlotsLocationTest, APieceIsFittedByItsScaleAndKeepsItsDrawnSize) {
    auto& piece = location->AvailableSlots.front().Get();
    piece.MainSprite().style.size = glm::vec2(2, 1);
    puzzle::BasePuzzlePiece& base = piece;
    base.SetSize({1, 3});
    EXPECT_EQ(piece.MainSprite().style.size, glm::vec2(2, 1));
    EXPECT_NEAR(piece.GetTransform().LocalScale().x, 0.5f, 1e-5f);
    EXPECT_NEAR(base.Size().x, 1, 1e-5f);
}

TEST(FillTheGapsData, ItemsAreFoundByTypeAndListedByName) {
    PuzzleItemsDataStorage storage{{{PuzzleItemsEnum::Sun, {}, "item_sun"}, {PuzzleItemsEnum::Sun, {}, "item_sun_2"}}};
    ASSERT_TRUE(storage.GetPuzzleItemData(PuzzleItemsEnum::Sun));
    EXPECT_EQ(storage.GetPuzzleItemData(PuzzleItemsEnum::Sun)->LocalizationId, "item_sun");
    EXPECT_EQ(storage.GetPuzzleItemData(PuzzleItemsEnum::Carpet), nullptr);
    EXPECT_EQ(ItemsList({}), "");
    EXPECT_EQ(ItemsList({PuzzleItemsEnum::Sun, PuzzleItemsEnum::PartyHat}), "Sun, PartyHat");
    EXPECT_EQ(static_cast<int>(PuzzleItemsEnum::Hammer), 80);
    EXPECT_EQ(static_cast<int>(PuzzleItemsEnum::Carpet), 155);
}

}  // namespace
}  // namespace games::fill_the_gaps::testing
