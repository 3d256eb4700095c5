// Catch-it played through the framework's playthrough, with the game's own entry of the game
// tables: every environment won by touch at each difficulty from the first-launch tutorial on, and
// left at random moments; then the game's own moments in the same scene, by touch where a child
// would.

#include "core/audio/audio_enums.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/particle_renderer.hpp"
#include "engine/ui/rect_transform.hpp"
#include "games/catch_it/catch_it_game.hpp"
#include "games/catch_it/catch_it_player.hpp"
#include "games/catch_it/catch_it_scene.hpp"
#include "games/catch_it/module.hpp"
#include "games/elements/effects/module.hpp"
#include "games/framework/hints/tutorial_fader.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <vector>

namespace games::catch_it::testing {
namespace {

// The scene's particles and tutorial fader are the effects', which the app registers for all games.
const auto* Content =
    games::testing::GameTestContent::AddForGame(PELLO_CONTENT_DIR, {&effects::RegisterTypes, &RegisterTypes},
                                                &CatchItScene::ClipSource, {&engine::TableOfEnum<CatchItAudioEnum>()});

// Three levels a difficulty: the launcher deals the three environments once each.
constexpr int LevelsPerDifficulty = 3;

games::testing::GameUnderTest CatchIt() {
    auto game = games::testing::UnderTestFromPack(&Register, GameType::CatchIt, PELLO_CONTENT_DIR, LevelsPerDifficulty);
    // A level's stars: the baskets of its difficulty's row, each with a number of places drawn
    // from the row's range; a deal outside the row gives none.
    game.TasksGiven = [](Game& game) {
        auto& catchIt = dynamic_cast<CatchItGameController&>(game);
        const auto& row = catchIt.Levels().GetLevelDifficultyData(game.CurrentDifficulty());
        const auto baskets = catchIt.Baskets().GetActiveBasket();
        if (static_cast<int>(baskets.size()) != row.BasketAmount) return 0;
        int places = 0;
        for (const auto& basket : baskets) {
            if (basket->Capacity() < row._minimalStarsOnBasket || basket->Capacity() > row._maximumStartsOnBasket)
                return 0;
            places += basket->Capacity();
        }
        return places;
    };
    game.TasksDone = [](Game& game) {
        int lit = 0;
        for (const auto& basket : dynamic_cast<CatchItGameController&>(game).Baskets().GetActiveBasket())
            for (const auto& star : basket->Stars())
                if (star && star->IsLit()) ++lit;
        return lit;
    };
    return game;
}

using games::testing::GamePlaythroughTest;
using games::testing::GameWrongMovesTest;
INSTANTIATE_TEST_SUITE_P(CatchIt, GamePlaythroughTest, ::testing::Values(CatchIt()));
INSTANTIATE_TEST_SUITE_P(CatchIt, GameWrongMovesTest, ::testing::Values(CatchIt()));

}  // namespace
}  // namespace games::catch_it::testing

namespace games::testing {
namespace {

using catch_it::BasketBehaviour;
using catch_it::CatchItGameController;
using catch_it::PlayableCharacterBehaviour;
using catch_it::StateID;

class CatchItMoments : public GamePlaythroughTest {
protected:
    CatchItGameController& CatchIt() { return CurrentGameAs<CatchItGameController>(); }
    // Runs until the field takes touches, the tutorial over.
    void UntilPlayable() {
        ASSERT_TRUE(RunUntil(
            [&] {
                return CatchIt().TakesTouches() && !CatchIt().IsInputLocked() &&
                       catch_it::CatchItPlayer::NextCatch(CatchIt()).Character;
            },
            60))
            << "the field never took touches";
    }
    void Tap(glm::vec3 world) {
        foundation::FrameTaskExtensions::Run(touches->TapAsync(world));
        Frames(GameTouches::TapFrames + 1);
    }
    // Carries a creature to `to` by touch and lets go there.
    void Carry(PlayableCharacterBehaviour& character, glm::vec3 to) {
        engine::Handle<PlayableCharacterBehaviour> held(&character);
        foundation::FrameTaskExtensions::Run(touches->PressAsync(held->CharacterTransform().Position()));
        Frames(2);
        // The creature ran on under the press: the finger follows it there before it carries it.
        glm::vec3 from = held->CharacterTransform().Position();
        foundation::FrameTaskExtensions::Run(touches->MoveAsync(from));
        Frames(1);
        for (int step = 1; step <= 8; ++step) {
            foundation::FrameTaskExtensions::Run(touches->MoveAsync(glm::mix(from, to, step / 8.0f)));
            Frames(1);
        }
        foundation::FrameTaskExtensions::Run(touches->ReleaseAsync(to));
        Frames(2);
    }
    std::string AnimationOf(const engine::SkeletonAnimation& skeleton) {
        auto* entry = skeleton.State().Current(0);
        return entry ? entry->AnimationName() : std::string();
    }
    // Where a touch finds the creature and nothing else.
    static glm::vec3 TouchPoint(const PlayableCharacterBehaviour& character) {
        return character.CharacterTransform().Position() + glm::vec3(0, 0.4f, 0);
    }
    // A running creature that no basket of the level wants, on the screen, alone under a touch.
    PlayableCharacterBehaviour* Stranger() {
        for (const auto& character : CatchIt().Characters().NotCatchingCharacters()) {
            if (!character || !character->IsChoosableToHelpers() || !character->Owner().ActiveInHierarchy() ||
                std::abs(character->CharacterTransform().Position().x) > 3.5f)
                continue;
            auto under = engine::PhysicsWorld::Current().OverlapPoint(glm::vec2(TouchPoint(*character)));
            if (under.size() == 1 && &under.front()->Owner() == &character->Owner()) return character.TryGet();
        }
        return nullptr;
    }
};

TEST_P(CatchItMoments, TheFirstLaunchTutorialCarriesACreatureIntoItsBasketWhileTouchesWait) {
    Open(DifficultyType::Easy);
    auto& game = CatchIt();
    ASSERT_TRUE(RunUntil([&] { return game.IsInputLocked(); }, 20)) << "the tutorial never locked the input";
    ASSERT_TRUE(RunUntil(
        [&] {
            for (const auto& basket : game.Baskets().GetActiveBasket())
                for (const auto& star : basket->Stars())
                    if (star && star->IsLit()) return true;
            return false;
        },
        20))
        << "the tutorial caught nothing";
    ASSERT_TRUE(RunUntil([&] { return !game.IsInputLocked() && game.TakesTouches(); }, 10))
        << "the input stayed locked after the tutorial";
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The tutorial's light opens whole on the screen, on a creature well inside it: here every
// creature in sight is held at the screen's right side while the tutorial looks for one, and the
// tutorial waits for one to run in.
TEST_P(CatchItMoments, TheTutorialsLightOpensOnACreatureWellInsideTheScreen) {
    // Longer than the creatures' coming out and the tutorial's start after it.
    constexpr float SideSeconds = 2.5f;
    Open(DifficultyType::Easy);
    auto& game = CatchIt();
    const auto& creatures = game.Characters().Characters();
    auto inSight = [&] {
        std::vector<PlayableCharacterBehaviour*> found;
        for (const auto& creature : creatures)
            if (creature && creature->Owner().ActiveInHierarchy()) found.push_back(creature.TryGet());
        return found;
    };
    ASSERT_TRUE(RunUntil([&] { return !inSight().empty(); }, 20)) << "no creature came out";
    RunUntil(
        [&] {
            for (auto* creature : inSight()) {
                glm::vec3 at = creature->CharacterTransform().Position();
                creature->CharacterTransform().SetPosition({creature->CameraBounds().Right() - 0.2f, at.y, at.z});
            }
            return false;
        },
        SideSeconds);
    auto& fader = game.Fader();
    auto& hole = fader.FaderCircle();
    ASSERT_TRUE(RunUntil(
        [&] { return hole.Owner().ActiveInHierarchy() && hole.SizeDelta() == fader.FaderCircleSizeDelta(); }, 30))
        << "the tutorial's light never opened";
    auto corners = hole.WorldCorners();
    const float centre = (corners[0].x + corners[2].x) / 2;
    const float radius = std::min(glm::length(corners[1] - corners[0]), glm::length(corners[3] - corners[0])) / 2;
    const auto& bounds = creatures.front()->CameraBounds();
    EXPECT_GE(centre - radius, bounds.Left());
    EXPECT_LE(centre + radius, bounds.Right());
    EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_P(CatchItMoments, ATappedBasketAnswersAndATappedCreatureAnswersAsTheTapEnds) {
    Open(DifficultyType::Easy);
    UntilPlayable();
    auto& game = CatchIt();
    auto basket = game.Baskets().GetActiveBasket().front();
    ASSERT_TRUE(basket->IsOpenForTaps());
    Tap(basket->GetTransform().Position() + glm::vec3(0, 0.6f, 0));
    EXPECT_EQ(AnimationOf(basket->SpineControl().Skeleton()), "tap") << "the press stopped at the basket";

    ASSERT_TRUE(RunUntil([&] { return Stranger() != nullptr; }, 10));
    engine::Handle<PlayableCharacterBehaviour> creature(Stranger());
    float speed = creature->Speed;
    Tap(TouchPoint(*creature));
    EXPECT_EQ(creature->FsmSystem()->CurrentStateID(), StateID::Tap) << "the tap waited for the next press";
    EXPECT_NE(creature->Speed, speed);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_P(CatchItMoments, ACreatureLetGoBesideTheBasketsWaitsASecondAndAWrongBasketSendsItBack) {
    Open(DifficultyType::Easy);
    UntilPlayable();
    auto& game = CatchIt();
    auto next = catch_it::CatchItPlayer::NextCatch(game);
    ASSERT_TRUE(next.Character);
    Carry(*next.Character, glm::vec3(0, -2.2f, 0));
    EXPECT_EQ(next.Character->FsmSystem()->CurrentStateID(), StateID::Drag);
    Frames(40);
    EXPECT_EQ(next.Character->FsmSystem()->CurrentStateID(), StateID::Drag) << "the drag ended before its second";
    ASSERT_TRUE(RunUntil([&] { return next.Character->FsmSystem()->CurrentStateID() != StateID::Drag; }, 2));
    EXPECT_EQ(next.Character->DragResult, catch_it::DragResult::Default);

    ASSERT_TRUE(RunUntil([&] { return Stranger() != nullptr; }, 10));
    engine::Handle<PlayableCharacterBehaviour> stranger(Stranger());
    int capacity = next.Basket->Capacity();
    Carry(*stranger, next.Basket->GetTransform().Position());
    EXPECT_EQ(stranger->DragResult, catch_it::DragResult::InCorrect);
    EXPECT_FALSE(next.Basket->IsBlockDrag());
    EXPECT_EQ(next.Basket->Capacity(), capacity);
    ASSERT_TRUE(RunUntil([&] { return stranger->FsmSystem()->CurrentStateID() == StateID::PingPongMove; }, 10))
        << "the creature did not go back to running";
    EXPECT_TRUE(stranger->Owner().ActiveSelf());
    EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_P(CatchItMoments, AFullBasketClosesAndNamesItsColour) {
    Open(DifficultyType::Easy);
    UntilPlayable();
    auto& game = CatchIt();
    auto player = GetParam().MakePlayer();
    auto play = player->WinLevelAsync(touches, sceneSystem->CurrentGame());
    ASSERT_TRUE(RunUntil(
        [&] {
            for (const auto& basket : game.Baskets().GetActiveBasket())
                if (basket->IsFull()) return true;
            return false;
        },
        60));
    ASSERT_TRUE(RunUntil([&] { return game.ColorTitleHolder().GetTransform().LocalScale().x > 0.9f; }, 3))
        << "no colour name showed";
    // The English names are the colours' own.
    std::set<std::string> full;
    for (const auto& basket : game.Baskets().GetActiveBasket())
        if (basket->IsFull()) full.insert(engine::EnumName(basket->Color()));
    EXPECT_TRUE(full.contains(game.ColorTitleText().Text())) << game.ColorTitleText().Text();
    ASSERT_TRUE(RunUntil([&] { return counters->completedLevels == 1; }, 60));
    EXPECT_EQ(game.ColorTitleHolder().GetTransform().LocalScale().x, 0) << "the name stayed";
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The level's filled baskets and their stars are drawn in front of the win's confetti, so that the
// win is seen as it is celebrated.
TEST_P(CatchItMoments, TheFilledBasketsAreDrawnInFrontOfTheWinsConfetti) {
    Open(DifficultyType::Easy);
    UntilPlayable();
    auto& game = CatchIt();
    auto* confetti = game.Owner().GetScene().Find("Confetti");
    ASSERT_NE(confetti, nullptr);
    std::vector<std::string> covered;
    int basketsSeen = 0;
    auto listener = game.WinCelebrated().Add([&] {
        int rainOrder = INT_MIN;
        for (auto* rain : confetti->GetComponentsInChildren<engine::ParticleRenderer>())
            rainOrder = std::max(rainOrder, rain->SortingOrder());
        for (const auto& basket : game.Baskets().GetActiveBasket()) {
            ++basketsSeen;
            for (auto* drawn : basket->Owner().GetComponentsInChildren<engine::Drawable>())
                if (drawn->SortingOrder() <= rainOrder) covered.push_back(drawn->Owner().Name());
        }
    });
    auto player = GetParam().MakePlayer();
    auto play = player->WinLevelAsync(touches, sceneSystem->CurrentGame());
    ASSERT_TRUE(RunUntil([&] { return counters->completedLevels == 1; }, 90));
    game.WinCelebrated().Remove(listener);
    EXPECT_GT(basketsSeen, 0) << "the win was not celebrated over its baskets";
    EXPECT_EQ(covered, std::vector<std::string>{}) << "drawn under the confetti";
    EXPECT_EQ(errors, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(CatchIt, CatchItMoments, ::testing::Values(catch_it::testing::CatchIt()));

}  // namespace
}  // namespace games::testing
