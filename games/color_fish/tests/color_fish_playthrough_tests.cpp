// Colour fish played through the framework's playthrough, with the game's own entry of the game
// tables: won by touch from the first-launch tutorial on, and left at random moments; then the
// tutorial, wrong fish, the hints and the colours.

#include "engine/ui/event_system.hpp"
#include "games/color_fish/color_fish_player.hpp"
#include "games/color_fish/color_fish_scene.hpp"
#include "games/color_fish/module.hpp"
#include "games/elements/effects/module.hpp"
#include "games/elements/fun/fun_element.hpp"
#include "games/elements/fun/game_fun_effects.hpp"
#include "games/elements/fun/module.hpp"
#include "games/elements/testing/game_scene_parts.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"

namespace games::color_fish::testing {
namespace {

const auto* Content = games::testing::GameTestContent::AddForGame(
    PELLO_CONTENT_DIR, {&fun::RegisterTypes, &effects::RegisterTypes, &RegisterTypes}, &ColorFishScene::ClipSource,
    {&engine::TableOfEnum<ColorFishAudioEnum>(), &engine::TableOfEnum<core::audio::ColorsAudioEnum>()});

// The app's game scenes carry the tutorials' dimming overlay, which the tutorial dims the sea
// with.
const bool Listening = games::testing::KeepGameSceneParts();

games::testing::GameUnderTest ColorFish() {
    auto game = games::testing::UnderTestFromPack(&Register, GameType::ColorFish, PELLO_CONTENT_DIR);
    // A level brings home a fish of its colour for each part of the castle.
    game.TasksGiven = [](Game& game) {
        return static_cast<int>(dynamic_cast<ColorFishGameController&>(game).Bootstrap().Castle().Parts().size());
    };
    game.TasksDone = [](Game& game) {
        int home = 0;
        for (const auto& fish : dynamic_cast<ColorFishGameController&>(game).Bootstrap().Swarm().SwarmUnits())
            if (fish && fish->GetFishGestaltStatus()) ++home;
        return home;
    };
    return game;
}

using games::testing::GamePlaythroughTest;
using games::testing::GameWrongMovesTest;
INSTANTIATE_TEST_SUITE_P(ColorFish, GamePlaythroughTest, ::testing::Values(ColorFish()));
INSTANTIATE_TEST_SUITE_P(ColorFish, GameWrongMovesTest, ::testing::Values(ColorFish()));

}  // namespace
}  // namespace games::color_fish::testing

namespace games::testing {
namespace {

using color_fish::ColorFishGameController;
using color_fish::FishBehaviour;
using color_fish::GameUnitColor;
using color_fish::SwarmPointType;

class ColorFishTest : public GamePlaythroughTest {
protected:
    ColorFishGameController& Fish() { return CurrentGameAs<ColorFishGameController>(); }
    color_fish::SwarmManagerBehaviour& Swarm() { return Fish().Bootstrap().Swarm(); }
    // Waits until the intro and, on the first launch, the tutorial are over and the fish take touches.
    void WaitForPlay() {
        ASSERT_TRUE(RunUntil(
            [&] {
                auto& bootstrap = Fish().Bootstrap();
                return bootstrap.IsInitialized() && bootstrap.GamePlay().IsIntroDone() &&
                       bootstrap.Settings()->InputEnabled;
            },
            40))
            << "the fish never took touches";
    }
    int Home() {
        int home = 0;
        for (const auto& fish : Swarm().SwarmUnits())
            if (fish && fish->GetFishGestaltStatus()) ++home;
        return home;
    }
    // A fish on the screen that no other covers, of the level's colour or of another, at least
    // `reach` from the castle.
    FishBehaviour* FishInSea(bool correct, float reach = 0) {
        for (const auto& fish : Swarm().SwarmUnits()) {
            if (!fish || fish->IsCorrect() != correct || fish->GetFishGestaltStatus() || fish->IsFlyingHome() ||
                !fish->Collider() || !fish->Collider()->Enabled())
                continue;
            if (glm::distance(glm::vec2(fish->GetTransform().Position()), glm::vec2(Swarm().BasePoint())) < reach)
                continue;
            glm::vec2 at = touches->ToScreen(fish->GetTransform().Position());
            if (at.x < 40 || at.y < 40 || at.x > ScreenSize.x - 40 || at.y > ScreenSize.y - 40) continue;
            auto hit = engine::EventSystem::Current().Raycast(at);
            for (auto* object = hit.object.TryGet(); object; object = object->Parent())
                if (object == &fish->Owner()) return fish.TryGet();
        }
        return nullptr;
    }
    // Whether a fish lies within a unit and a half of a point, where a press would take it.
    bool FishNear(glm::vec3 point) {
        for (const auto& fish : Swarm().SwarmUnits())
            if (fish && glm::distance(glm::vec2(fish->GetTransform().Position()), glm::vec2(point)) < 1.5f) return true;
        return false;
    }
    void PassTutorial() {
        Open(DifficultyType::Easy);
        WaitForPlay();
    }
};

TEST_P(ColorFishTest, TheFirstLaunchsTutorialTakesAFishHomeAndHandsEveryOtherFishBackToTheChild) {
    Open(DifficultyType::Easy);
    auto& game = Fish();
    EXPECT_EQ(game.CurrentColor().UnitColor, GameUnitColor::Blue) << "a fresh install starts with the first colour";
    EXPECT_EQ(game.ColorLabelHolder().GetTransform().LocalScale(), glm::vec3(0)) << "the colour is named at the end";
    WaitForPlay();
    EXPECT_EQ(Home(), 1);
    EXPECT_EQ(game.Bootstrap().Castle().ActivePartIndex(), 1) << "the fish brought home paints one part";
    for (const auto& fish : Swarm().SwarmUnits())
        if (!fish->GetFishGestaltStatus()) EXPECT_TRUE(fish->Collider()->Enabled()) << fish->Owner().Name();
    ASSERT_NE(game.Bootstrap().HandHelper().Hand(), nullptr);
    EXPECT_FALSE(game.Bootstrap().HandHelper().Hand()->ActiveSelf());
    EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_P(ColorFishTest, AFishOfAnotherColourAtTheCastleIsSentAwayAndPaintsNothing) {
    PassTutorial();
    auto& game = Fish();
    FishBehaviour* wrong = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (wrong = FishInSea(false)) != nullptr; }, 20)) << "no other fish came by";
    engine::Handle<FishBehaviour> fish(wrong);
    const int painted = game.Bootstrap().Castle().ActivePartIndex();
    auto drag = touches->DragAsync(fish->GetTransform().Position(), Swarm().BasePoint(), 0.6f);
    ASSERT_TRUE(RunUntil([&] { return drag.IsDone(); }, 2));
    Frames(10);
    EXPECT_FALSE(fish->GetFishGestaltStatus());
    EXPECT_FALSE(fish->GetUnderFingerStatus());
    ASSERT_FALSE(fish->Path().WayPoints.empty());
    EXPECT_EQ(fish->Path().WayPoints.back()->PointType, SwarmPointType::OutOfScreen) << "it swims out of the sea";
    // Out of the widest screen, from where the sea may call it back.
    ASSERT_TRUE(RunUntil([&] { return std::abs(fish->GetTransform().Position().x) > 12; }, 10));
    EXPECT_EQ(game.Bootstrap().Castle().ActivePartIndex(), painted);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_P(ColorFishTest, AFishLetGoInTheSeaWaitsASecondAndSwimsOn) {
    PassTutorial();
    FishBehaviour* found = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (found = FishInSea(true, FishBehaviour::CastleReach + 1.5f)) != nullptr; }, 20));
    engine::Handle<FishBehaviour> fish(found);
    glm::vec3 at = fish->GetTransform().Position();
    // Away from the castle, so that it is not taken home.
    glm::vec3 away = at + glm::vec3(0.6f, 0, 0);
    auto press = touches->PressAsync(at);
    Frames(3);
    ASSERT_TRUE(fish->GetUnderFingerStatus());
    auto move = touches->MoveAsync(away);
    Frames(20);
    auto release = touches->ReleaseAsync(away);
    Frames(3);
    ASSERT_FALSE(fish->GetUnderFingerStatus());
    glm::vec3 put = fish->GetTransform().Position();
    Frames(45);
    EXPECT_NEAR(glm::distance(fish->GetTransform().Position(), put), 0, 0.01f) << "it stays where it was put";
    Frames(40);
    EXPECT_GT(glm::distance(glm::vec2(fish->GetTransform().Position()), glm::vec2(put)), 0.05f) << "it swims on";
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Both hints take a fish of the colour that is in the sea; with none (every one on its way home,
// or disabled) the hint ends at once instead of failing.
TEST_P(ColorFishTest, TheHandHintEndsAtOnceWhenNoFishOfTheColourIsInTheSea) {
    PassTutorial();
    auto& helper = Fish().Bootstrap().HandHelper();
    // A fish on its way home is no longer the hints' to point at.
    FishBehaviour* found = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (found = FishInSea(true, FishBehaviour::CastleReach + 1.5f)) != nullptr; }, 20));
    engine::Handle<FishBehaviour> taken(found);
    auto drag = touches->DragAsync(taken->GetTransform().Position(), Swarm().BasePoint(), 0.6f);
    ASSERT_TRUE(RunUntil([&] { return taken->IsFlyingHome(); }, 2));
    EXPECT_NE(Swarm().GetCorrectFish(), taken.TryGet());
    ASSERT_TRUE(RunUntil([&] { return drag.IsDone(); }, 2));
    for (const auto& fish : Swarm().SwarmUnits())
        if (fish->IsCorrect()) fish->SetEnabledStatus(false);
    EXPECT_EQ(Swarm().GetCorrectFish(), nullptr);
    auto hint = helper.PlayHelpHandAsync();
    EXPECT_TRUE(hint.IsDone());
    EXPECT_FALSE(helper.Hand()->ActiveSelf());
    auto tutorial = helper.PlayTutorialAsync();
    EXPECT_TRUE(tutorial.IsDone());
    EXPECT_FALSE(helper.IsTutorialRunning());
    EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_P(ColorFishTest, TheColourMovesOnOnlyWithAWonLevel) {
    PassTutorial();
    EXPECT_EQ(Fish().CurrentColor().UnitColor, GameUnitColor::Blue);
    Leave();
    Open(DifficultyType::Easy);
    EXPECT_EQ(Fish().CurrentColor().UnitColor, GameUnitColor::Blue) << "a level left keeps its colour";
    Play(1);
    ASSERT_TRUE(RunUntil([&] { return CurrentGame() && CurrentGame()->IsLevelStarted(); }, 20));
    EXPECT_EQ(Fish().CurrentColor().UnitColor, GameUnitColor::Red);
    EXPECT_EQ(Fish().LevelId(), "Red");
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The finale: the whole castle in front of the dimmed sea, the colour's name in the castle's colour.
TEST_P(ColorFishTest, TheFinaleNamesTheColourInFrontOfTheDimmedSea) {
    PassTutorial();
    auto& game = Fish();
    const glm::vec3 castleScale = game.Bootstrap().Castle().CastleHolder().GetTransform().LocalScale();
    EXPECT_EQ(game.Bootstrap().Castle().OverlayCastleHolder().GetTransform().LocalScale(), glm::vec3(0));
    auto player = GetParam().MakePlayer();
    auto playing = player->WinLevelAsync(touches, sceneSystem->CurrentGame());
    ASSERT_TRUE(RunUntil([&] { return game.ColorLabelHolder().GetTransform().LocalScale().x >= 1; }, 120));
    auto* puffer = game.Bootstrap().FunUnits().Units().front().TryGet();
    puffer->TurnOffUnitMovement();
    puffer->TurnOnUnitMovement();
    const glm::vec3 resting = puffer->GetTransform().Position();
    Frames(30);
    EXPECT_EQ(puffer->GetTransform().Position(), resting) << "a show that ends in the finale leaves it resting";
    EXPECT_EQ(game.Bootstrap().Castle().OverlayCastleHolder().GetTransform().LocalScale(), castleScale);
    EXPECT_FALSE(game.Bootstrap().Castle().CastleHolder().ActiveSelf());
    auto* fader = game.Bootstrap().Castle().Owner().GetScene().Find("Fader");
    ASSERT_NE(fader, nullptr);
    EXPECT_TRUE(fader->ActiveSelf());
    EXPECT_NEAR(fader->GetComponent<engine::SpriteRenderer>()->Color().a, ColorFishGameController::FaderAlpha, 0.01f);
    ASSERT_NE(game.ColorLabel(), nullptr);
    EXPECT_EQ(game.ColorLabel()->Settings().color, game.CurrentColor().Castle.MediumColor);
    for (const auto& part : game.Bootstrap().Castle().OverlayParts())
        EXPECT_EQ(part.LightParts.front()->Color(), game.CurrentColor().Castle.LightColor);
    ASSERT_TRUE(RunUntil([&] { return counters->completedLevels == 1; }, 30));
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The sea makes only the puffer fish, but an octopus can join it: touched, it squirts its ink and
// the fish cannot be taken meanwhile; let go, the cloud fades where it is and the octopus goes on.
TEST_P(ColorFishTest, AnOctopusSquirtsInkWhileHeldAndGoesOnWhenLetGo) {
    PassTutorial();
    auto& funUnits = Fish().Bootstrap().FunUnits();
    funUnits.GenerateFunUnits({color_fish::GameUnitType::Octopus});
    auto* octopus = dynamic_cast<color_fish::OctopusFunUnit*>(funUnits.Units().back().TryGet());
    ASSERT_NE(octopus, nullptr);
    const glm::vec3 from{1.5f, -1, -5};
    const glm::vec3 to{4, -1, -5};
    octopus->DoMove(from, to, 10);
    Frames(2);
    const glm::vec3 at = octopus->GetTransform().Position() + glm::vec3(0, 0.75f, 0);
    auto press = touches->PressAsync(at);
    Frames(3);
    ASSERT_TRUE(octopus->IsUnderFinger);
    ASSERT_NE(octopus->Cloud(), nullptr);
    for (const auto& fish : Swarm().SwarmUnits()) EXPECT_FALSE(fish->Collider()->Enabled()) << fish->Owner().Name();
    Frames(50);
    EXPECT_NEAR(octopus->Cloud()->CloudParts().front()->Color().a, 1, 0.01f) << "the ink shows";
    auto release = touches->ReleaseAsync(at);
    Frames(3);
    EXPECT_FALSE(octopus->IsUnderFinger);
    EXPECT_TRUE(octopus->IsReleased());
    for (const auto& fish : Swarm().SwarmUnits())
        if (!fish->GetFishGestaltStatus()) EXPECT_TRUE(fish->Collider()->Enabled()) << fish->Owner().Name();
    Frames(40);
    EXPECT_FALSE(octopus->IsReleased());
    EXPECT_EQ(octopus->GetTransform().Position(), to) << "it is back on its way's end";
    EXPECT_FALSE(octopus->IsBusy());
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// A touched puffer fish stops its crossing and flies its show: out through the authored points and
// home to the middle of the sea, facing each leg's way, while the spot it left takes no touch; the
// fun units take touches again once it is let go, and after the show it swims on to where it was
// heading and the crossings go on.
TEST_P(ColorFishTest, ATouchedPufferFishFliesItsShowAndThenSwimsOnToWhereItWasHeading) {
    PassTutorial();
    auto& funUnits = Fish().Bootstrap().FunUnits();
    ASSERT_EQ(funUnits.Units().size(), 1u);
    auto* puffer = funUnits.Units().front().TryGet();
    auto* show = puffer->Owner().GetComponentInChildren<fun::FunElement>();
    ASSERT_NE(show, nullptr) << "the puffer fish's template carries its show";
    ASSERT_EQ(show->LaunchSettings().size(), 1u);
    auto* flight =
        dynamic_cast<fun::PufferFishFlyingEffect*>(show->LaunchSettings()[0].FunEffectSettings.at(1).FunEffect.get());
    ASSERT_NE(flight, nullptr);
    ASSERT_EQ(flight->PufferFish.TryGet(), &show->Owner()) << "the copy flies, not the template";
    auto& body = show->Owner().GetTransform();
    auto onScreen = [&] {
        glm::vec2 at = touches->ToScreen(puffer->GetTransform().Position());
        return puffer->IsBusy() && at.x > 200 && at.x < ScreenSize.x - 200 && at.y > 80 && at.y < ScreenSize.y - 80;
    };
    ASSERT_TRUE(RunUntil([&] { return onScreen() && !FishNear(puffer->GetTransform().Position()); }, 40))
        << "the puffer fish never came by";
    const glm::vec3 at = puffer->GetTransform().Position();
    const glm::vec3 heading = puffer->TargetPosition();
    auto press = touches->PressAsync(at);
    Frames(3);
    ASSERT_TRUE(puffer->IsUnderFinger);
    EXPECT_TRUE(puffer->IsMovementStopped());
    EXPECT_FALSE(puffer->Collider()->Enabled()) << "no fun unit takes a touch while one is held";
    auto release = touches->ReleaseAsync(at);
    Frames(3);
    EXPECT_FALSE(puffer->IsUnderFinger);
    EXPECT_TRUE(puffer->Collider()->Enabled());
    EXPECT_NEAR(glm::distance(puffer->GetTransform().Position(), at), 0, 0.01f) << "its crossing stopped";

    auto again = touches->TapAsync(at);
    Frames(3);
    EXPECT_FALSE(puffer->IsUnderFinger) << "the spot it flew from takes no touch during the show";

    float nearest[2] = {1e9f, 1e9f};
    bool facedItsWay = true;
    const auto* skeleton = puffer->SpineController.TryGet();
    ASSERT_NE(skeleton, nullptr);
    glm::vec3 was = body.Position();
    ASSERT_TRUE(RunUntil(
        [&] {
            const glm::vec3 now = body.Position();
            for (int i = 0; i < 2; ++i)
                nearest[i] = std::min(nearest[i], glm::distance(glm::vec2(now), i == 0 ? flight->PointsToMove.front()
                                                                                       : flight->PointsToMove.back()));
            // Drawn facing left, the fish is turned half round about y while it flies right.
            const float step = now.x - was.x;
            const float facing = std::cos(glm::radians(body.EulerAngles().y)) *
                                 (skeleton->GetTransform().LocalScale().x < 0 ? -1.0f : 1.0f);
            if (std::abs(step) > 0.05f && (step > 0) != (facing < 0)) facedItsWay = false;
            was = now;
            return !puffer->IsMovementStopped();
        },
        6))
        << "the show never ended";
    EXPECT_LT(nearest[0], 0.1f) << "it flies through the first point";
    EXPECT_LT(nearest[1], 0.1f) << "and the last";
    EXPECT_TRUE(facedItsWay);
    EXPECT_NEAR(glm::length(glm::vec2(puffer->GetTransform().Position())), 0, 0.01f) << "home in the middle";
    EXPECT_NEAR(glm::length(body.LocalPosition()), 0, 0.01f);
    EXPECT_EQ(body.Rotation(), glm::quat(1, 0, 0, 0));
    EXPECT_TRUE(puffer->IsBusy());
    EXPECT_EQ(puffer->TargetPosition(), heading);
    ASSERT_TRUE(RunUntil([&] { return !puffer->IsBusy(); }, color_fish::FunUnitBehaviour::ResetSeconds + 1));
    EXPECT_NEAR(glm::distance(puffer->GetTransform().Position(), heading), 0, 0.01f);
    Frames(2);
    EXPECT_TRUE(puffer->IsBusy()) << "the next crossing starts";
    EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_P(ColorFishTest, ALevelThatNamesNoKindOfFishFailsAtItsStartWithAMessage) {
    Open(DifficultyType::Easy);
    for (const auto& [id, message] : std::vector<std::pair<std::string, std::string>>{
             {"", "The colour fish level has no id"},
             {"Shark", "The colour fish level Shark names no unit type"},
             {"Castle", "The colour fish level Castle names no kind of fish"}}) {
        auto task = Fish().StartLevelAsync(std::make_shared<LevelData>(id));
        ASSERT_TRUE(RunUntil([&] { return task.IsDone(); }, 1));
        ASSERT_EQ(task.Status(), engine::TaskStatus::Failed) << id;
        try {
            task.Result();
        } catch (const std::exception& error) {
            EXPECT_EQ(error.what(), message);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ColorFish, ColorFishTest, ::testing::Values(color_fish::testing::ColorFish()));

}  // namespace
}  // namespace games::testing
