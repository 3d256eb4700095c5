/*
 * Checks the call's scripted actions by running each on real scene objects and stepping time to
 * chosen moments. Seconds adds up within a run, so a check's moment is the sum of the steps before
 * it, and changing one duration in an action shifts the checks after it. A Mark set as the next
 * action counts its runs, which shows whether the action handed on or was stopped. The stopped
 * runs wait longer than a full run takes, so a step that still came late would be seen.
 */
#include "games/framework/testing/scenario_test.hpp"
#include "games/talking_buddy/talking_buddy_actions.hpp"

#include <gtest/gtest.h>

namespace games::talking_buddy {
namespace {

using games::testing::Mark;
using TalkingBuddyActionsTest = games::testing::ScenarioActionsTest;

TEST_F(TalkingBuddyActionsTest, AnItemThrownAwayJumpsIntoPlaceUnlessStoppedWhileItShows) {
    auto& scene = scenes->ActiveScene();
    auto make = [&](const char* name, glm::vec3 at) -> engine::SceneObject& {
        auto& object = scene.CreateObject(name);
        object.GetTransform().SetPosition(at);
        return object;
    };
    // Makes new objects on each call, so the stopped run below does not start from items the first
    // run has moved, hidden or shrunk.
    auto throwAway = [&] {
        auto action = engine::New<MoveItemToPlace>();
        action->ItemToHide = &make("Peel", {1, 0, 0});
        action->ItemToMove = &make("Thrown", {0, 0, 0});
        action->ItemToMove->SetActive(false);
        action->PlaceToMove = &make("Bin", {4, 0, 0});
        action->SetInternalCompletion(true);
        action->NextAction = engine::New<Mark>();
        return action;
    };

    auto thrown = throwAway();
    auto task = Run(thrown);
    Seconds(0.15f);
    // The thrown item was made at x = 0; x = 1 is the peel's place, so it has taken over from the
    // peel before it jumps.
    EXPECT_EQ(thrown->ItemToMove->GetTransform().Position().x, 1);
    EXPECT_FALSE(thrown->ItemToHide->ActiveSelf());
    EXPECT_TRUE(thrown->ItemToMove->ActiveSelf());
    // At 2.65 s in all the item has landed in the bin at x = 4 and shrunk away, but the next
    // action still waits.
    Seconds(1.5f + 1.0f);
    EXPECT_NEAR(thrown->ItemToMove->GetTransform().Position().x, 4, 1e-3);
    EXPECT_NEAR(thrown->ItemToMove->GetTransform().LocalScale().x, 0, 1e-3);
    EXPECT_EQ(dynamic_cast<Mark&>(*thrown->NextAction).runs, 0);  // the pause after the jump
    Seconds(0.8f);
    EXPECT_EQ(dynamic_cast<Mark&>(*thrown->NextAction).runs, 1);

    auto stopped = throwAway();
    auto stoppedTask = Run(stopped);
    // Late enough for the item to have taken the peel's place, too early for it to have left: it
    // must stay at x = 1. The 3 s that follow reach 4.0 s, past the 3.45 s by which the first run
    // had handed on.
    Seconds(1.0f);
    stopped->TerminateExecution();
    Seconds(3.0f);
    EXPECT_EQ(stopped->ItemToMove->GetTransform().Position().x, 1);
    EXPECT_EQ(dynamic_cast<Mark&>(*stopped->NextAction).runs, 0);
    EXPECT_TRUE(stoppedTask.IsDone());
}

TEST_F(TalkingBuddyActionsTest, TheBlenderClosesWhirsAndPoursStepByStepAndStopsWhereTerminated) {
    auto& scene = scenes->ActiveScene();
    auto blender = [&] {
        auto action = engine::New<BlenderStartWorkingAction>();
        action->BlenderSprite = &scene.CreateObject("BlenderPicture");
        action->BlenderSpine = spine;
        action->Cap = &scene.CreateObject("Cap");
        action->Glass = &scene.CreateObject("Glass");
        // Cap and glass start at scale 0, so a scale of 1 later shows that their step has run.
        action->Cap->GetTransform().SetLocalScale({0, 0, 0});
        action->Glass->GetTransform().SetLocalScale({0, 0, 0});
        action->NextAction = engine::New<Mark>();
        action->NextAction->SetInternalCompletion(true);
        return action;
    };
    auto working = blender();
    auto task = Run(working);
    // The first step is over: the cap is on, the animation has replaced the still picture, and the
    // glass has not begun to grow.
    Seconds(0.65f);
    EXPECT_NEAR(working->Cap->GetTransform().LocalScale().x, 1, 1e-3);
    EXPECT_FALSE(working->BlenderSprite->ActiveSelf());
    EXPECT_EQ(Playing(), "blender_work");
    EXPECT_EQ(working->Glass->GetTransform().LocalScale().x, 0);
    // Brings the run to 2.3 s, when the glass stands at full size and the pouring plays; 0.55 s
    // more ends it at 2.85 s.
    Seconds(1.0f + 0.65f);
    EXPECT_NEAR(working->Glass->GetTransform().LocalScale().x, 1, 1e-3);
    EXPECT_EQ(Playing(), "blender_pours");
    Seconds(0.55f);
    EXPECT_EQ(task.Status(), engine::TaskStatus::Succeeded);
    EXPECT_EQ(dynamic_cast<Mark&>(*working->NextAction).runs, 1);

    auto stopped = blender();
    auto stoppedTask = Run(stopped);
    // Stops the run while the cap is still growing, so its scale stays below 1 and the still
    // picture is not yet replaced. The 3 s after it are longer than the whole 2.85 s run.
    Seconds(0.3f);
    stopped->TerminateExecution();
    Seconds(3);
    EXPECT_LT(stopped->Cap->GetTransform().LocalScale().x, 1);
    EXPECT_TRUE(stopped->BlenderSprite->ActiveSelf());
    EXPECT_EQ(dynamic_cast<Mark&>(*stopped->NextAction).runs, 0);
    EXPECT_TRUE(stoppedTask.IsDone());
}

TEST_F(TalkingBuddyActionsTest, FruitJumpsIntoTheBlenderAndItsPiecesShowOrNothingHappensWithoutItsParts) {
    auto& scene = scenes->ActiveScene();
    auto action = engine::New<MoveItemToBlenderAction>();
    action->NextAction = engine::New<Mark>();
    // With its parts unset the action finishes at once as succeeded, yet does not run the next
    // action. The same action is then given its parts and run again, so the single run counted at
    // the end belongs to the second time.
    auto nothing = Run(action);  // no holder, hidden item or particles
    EXPECT_EQ(nothing.Status(), engine::TaskStatus::Succeeded);
    EXPECT_EQ(dynamic_cast<Mark&>(*action->NextAction).runs, 0);

    action->ItemToHide = &scene.CreateObject("Basket");
    action->ItemToHide->GetTransform().SetPosition({-2, 0, 0});
    action->ItemsToMoveHolder = &scene.CreateObject("Fruit");
    for (const char* name : {"Apple", "Pear"})
        action->ItemsToMove.emplace_back(&scene.CreateObject(name, action->ItemsToMoveHolder.TryGet()));
    action->Particles = &scene.CreateObject("Puff").AddComponent<engine::ParticleSystem>();
    action->PlaceToMove = &scene.CreateObject("Blender");
    action->PlaceToMove->GetTransform().SetPosition({3, 0, 0});
    auto& piece = scene.CreateObject("Pieces").AddComponent<engine::SpriteRenderer>();
    // The pieces start fully transparent, so an alpha of 1 at the end shows that they were faded
    // in.
    piece.style.tint.a = 0;
    action->ItemsInBlenderToShow.emplace_back(&piece);
    action->SetInternalCompletion(true);

    auto task = Run(action);
    // Checked before time is stepped: the holder is put at the basket's x = -2 as soon as the
    // action starts, with the fruit still hidden.
    EXPECT_EQ(action->ItemsToMoveHolder->GetTransform().Position().x, -2);
    EXPECT_FALSE(action->ItemsToMove[0]->ActiveSelf());
    Seconds(0.15f);
    EXPECT_TRUE(action->ItemsToMove[1]->ActiveSelf());
    EXPECT_FALSE(action->ItemToHide->ActiveSelf());
    // At 3.0 s in all both fruits are in the blender at x = 3 and shrunk to nothing; the pieces
    // are checked later, at 4.3 s.
    Seconds(1.5f + 1.35f);
    for (const auto& item : action->ItemsToMove) {
        EXPECT_NEAR(item->GetTransform().Position().x, 3, 1e-3);
        EXPECT_NEAR(item->GetTransform().LocalScale().x, 0, 1e-3);
    }
    Seconds(0.75f + 0.55f);
    EXPECT_FLOAT_EQ(piece.style.tint.a, 1);
    EXPECT_EQ(task.Status(), engine::TaskStatus::Succeeded);
    EXPECT_EQ(dynamic_cast<Mark&>(*action->NextAction).runs, 1);
}

TEST_F(TalkingBuddyActionsTest, BoughtItemsPopUpInTurnAndVanishAndAnEmptyListOnlyDims) {
    auto& scene = scenes->ActiveScene();
    auto& fader = scene.CreateObject("Fader").AddComponent<engine::SpriteRenderer>();
    fader.style.tint.a = 0;
    struct Case {
        int items;
        float seconds;  // the fader's, the pops, the counts, the pause and the vanishing
    };
    // The expected lengths are 2.7 s for the empty list and 1 + 2 + 2.2 + 0.7 + 0.6 + 1 = 7.5 s
    // for two items. Both cases share one fader, so the second relies on the first having faded it
    // back to 0.
    for (Case c : {Case{0, 1 + 0.7f + 1}, Case{2, 1 + 2 * 1 + 2 * 1.1f + 0.7f + 0.6f + 1}}) {
        SCOPED_TRACE(c.items);
        auto action = engine::New<ShowBoughtItemsAction>();
        action->SpriteFader = &fader;
        action->FadeEndValue = 0.6f;
        action->SetInternalCompletion(true);
        action->NextAction = engine::New<Mark>();
        for (int i = 0; i < c.items; ++i) {
            auto& item = scene.CreateObject("Item").AddComponent<engine::SpriteRenderer>();
            item.Owner().GetTransform().SetLocalScale({0, 0, 0});
            auto& start = scene.CreateObject("Start");
            start.GetTransform().SetPosition({static_cast<float>(i), 1, 0});
            action->BoughtItems.push_back({&item, engine::EnumKey(TalkingBuddyAudioEnum::Disappear_1), &start, 0.5f});
        }
        auto task = Run(action);
        Seconds(1.05f);
        EXPECT_NEAR(fader.style.tint.a, 0.6f, 1e-3);
        if (c.items > 0) {
            // Item 1 already stands at its own start, x = 1, before item 0 has been seen at its
            // size.
            EXPECT_EQ(action->BoughtItems[1].ItemSprite->Owner().GetTransform().Position().x, 1);
            EXPECT_EQ(action->BoughtItems[0].ItemSprite->SortingOrder(), ShowBoughtItemsAction::ItemSortingOrder);
            Seconds(1.0f);
            EXPECT_NEAR(action->BoughtItems[0].ItemSprite->Owner().GetTransform().LocalScale().x, 0.5f, 1e-3);
        }
        // Takes off the time already stepped and stops 0.1 s short of the expected end, so the two
        // checks hold the length between 7.4 and 7.6 s for two items, and between 2.6 and 2.8 s
        // for none.
        Seconds(c.seconds - (c.items > 0 ? 2.05f : 1.05f) - 0.1f);
        EXPECT_FALSE(task.IsDone());
        Seconds(0.2f);
        EXPECT_EQ(task.Status(), engine::TaskStatus::Succeeded);
        EXPECT_NEAR(fader.style.tint.a, 0, 1e-3);
        for (const auto& item : action->BoughtItems)
            EXPECT_NEAR(item.ItemSprite->Owner().GetTransform().LocalScale().x, 0, 1e-3);
    }
}

TEST_F(TalkingBuddyActionsTest, ItemsShownInTheMiddleGrowPulseAndGoBackToTheirOrder) {
    auto& scene = scenes->ActiveScene();
    auto& dim = scene.CreateObject("Dim").AddComponent<engine::SpriteRenderer>();
    dim.style.tint.a = 0;
    auto& mirror = scene.CreateObject("Mirror");
    auto make = [&](const char* name) -> engine::SpriteRenderer& {
        auto& sprite = scene.CreateObject(name).AddComponent<engine::SpriteRenderer>();
        sprite.Owner().GetTransform().SetPosition({2, 1, 0});
        sprite.SetSortingOrder(7);
        return sprite;
    };
    // Gives both actions the same dimming and mirror settings, so what differs below, such as when
    // the mirror flips, comes from the actions themselves.
    auto fill = [&](ShowItemInCentreAction& action) {
        action.SpriteToFade = &dim;
        action.FadeEndValue = 0.6f;
        action.TimeToFade = 0.5f;
        action.ChangeXScale = true;
        action.XScaleValue = -1;
        action.ItemToChangeScale = &mirror;
        action.SetInternalCompletion(true);
        action.NextAction = engine::New<Mark>();
    };

    auto banana = engine::New<MoveItemToCenterOfScreenWithFadeAction>();
    fill(*banana);
    banana->Item = &make("Banana");
    banana->TimeToMove = 1;
    banana->ItemEndScale = 2;
    auto task = Run(banana);
    // The order is raised as soon as the action starts, before the item moves; the 7 it was made
    // with has to be back at the end.
    EXPECT_EQ(banana->Item->SortingOrder(), ShowItemInCentreAction::CentreSortingOrder);
    Seconds(1.0f);  // in the middle, at its size; the pulse begins
    EXPECT_NEAR(glm::length(banana->Item->Owner().GetTransform().Position()), 0, 1e-2);
    EXPECT_NEAR(banana->Item->Owner().GetTransform().LocalScale().x, 2, 0.05);
    EXPECT_NEAR(dim.style.tint.a, 0.6f, 1e-3);
    Seconds(0.05f);
    EXPECT_EQ(mirror.GetTransform().LocalScale().x, -1);
    // Brings the run to 5.05 s, just past its end.
    Seconds(2 * 0.95f + 2 + 0.1f);
    EXPECT_EQ(task.Status(), engine::TaskStatus::Succeeded);
    EXPECT_EQ(banana->Item->SortingOrder(), 7);
    EXPECT_NEAR(dim.style.tint.a, 0, 1e-3);
    EXPECT_EQ(dynamic_cast<Mark&>(*banana->NextAction).runs, 1);

    auto shirt = engine::New<ShowClothesAction>();
    fill(*shirt);
    shirt->Clothes = &make("Shirt");
    shirt->Hanger = &scene.CreateObject("Hanger");
    shirt->PlaceToMoveAfterCenter = &scene.CreateObject("Wardrobe");
    shirt->PlaceToMoveAfterCenter->GetTransform().SetPosition({-3, 0, 0});
    // The first action left the mirror at x = -1, so it is set back; otherwise the second flip
    // could not be seen.
    mirror.GetTransform().SetLocalScale({1, 1, 1});
    auto shown = Run(shirt);
    EXPECT_FALSE(shirt->Hanger->ActiveSelf());
    Seconds(1.05f);
    EXPECT_EQ(mirror.GetTransform().LocalScale().x, 1);  // after the pulse here
    // At 2.95 s the pulse is over and the mirror has flipped, where the banana's had flipped by
    // 1.05 s.
    Seconds(2 * 0.95f);
    EXPECT_EQ(mirror.GetTransform().LocalScale().x, -1);
    // At 6.55 s the shirt has gone on from the middle to the wardrobe at x = -3 and shrunk away
    // there.
    Seconds(2 + 1.6f);
    EXPECT_EQ(shown.Status(), engine::TaskStatus::Succeeded);
    EXPECT_NEAR(shirt->Clothes->Owner().GetTransform().Position().x, -3, 1e-3);
    EXPECT_NEAR(shirt->Clothes->Owner().GetTransform().LocalScale().x, 0, 1e-3);
}

}  // namespace
}  // namespace games::talking_buddy
