// The kitchen's rules: the falling and standing food, the waits on voice lines, Tibo's
// rejections and sounds, and the eating: shares, crumbs, condiments, chewing and the carrier.

#include "games/cooking/cooking_rules.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>

namespace games::cooking {
namespace {

// Checks the kitchen's rules as plain functions and small state objects, with no scene, clock or
// host. Foods and Recipe build the smallest data a rule needs, and chance comes from an
// engine::Random with a fixed seed, so a run repeats. Random rules are drawn many times and their
// shares compared within a tolerance wide enough for the number of draws. CondimentTaste,
// ChewingTurn and MealDrag keep state between calls, so in their tests the order of the calls is
// itself what is checked.
FoodItemDataStorage Foods(std::vector<FoodItemType> types) {
    FoodItemDataStorage foods;
    for (FoodItemType type : types) foods.Data.push_back(FoodItemData{.Type = type});
    return foods;
}

// The ingredients keep the order given, which matters to the standing rounds: they ask for the
// first three only.
RecipeData Recipe(std::vector<FoodItemType> ingredients) {
    RecipeData recipe;
    recipe.Id = "cake";
    recipe.MealTemplate = "/Meals/Cake";
    recipe.Ingredients = std::move(ingredients);
    return recipe;
}

using enum FoodItemType;

// The wait is the clip's length less the lead, held at zero: 3.0 less 1.75 waits 1.25, while a
// clip of 1.0 is shorter than the lead and waits nothing.
TEST(CookingWaits, AWaitBeforeAClipsEndIsNeverNegative) {
    struct Case {
        float length, lead, wait;
    } cases[] = {
        {3.0f, 1.75f, 1.25f}, {1.0f, 1.75f, 0.0f}, {0.0f, 0.25f, 0.0f}, {0.25f, 0.25f, 0.0f}, {2.0f, 0.0f, 2.0f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(ClipWait(c.length, c.lead), c.wait) << c.length << " less " << c.lead;
}

// The expected shares lie on a line from 0.8 with nothing collected to 0.5 with one ingredient
// left: 0.8 - 0.3 * collected / (ingredients - 1). For 3 of 5 that is 0.8 - 0.225 = 0.575. A
// recipe of one ingredient would divide zero by zero in this form, and its row expects 0.8.
TEST(CookingFallingFood, TheIngredientShareFallsWithWhatIsCollected) {
    struct Case {
        int ingredients, collected;
        float ratio;
    } cases[] = {{2, 0, 0.8f}, {2, 1, 0.5f}, {3, 1, 0.65f}, {4, 1, 0.7f}, {4, 3, 0.5f}, {5, 3, 0.575f}, {1, 0, 0.8f}};
    for (const auto& c : cases)
        EXPECT_NEAR(CorrectItemsRatio(c.ingredients, c.collected), c.ratio, 1e-6f)
            << c.collected << " of " << c.ingredients;
    EXPECT_TRUE(DrawsIngredient(0.8f, 0.8f)) << "a draw equal to the share gives an ingredient";
    EXPECT_FALSE(DrawsIngredient(0.80001f, 0.8f));
}

TEST(CookingFallingFood, DrawsFollowTheShareAndNeverOfferAnIngredientAsWrong) {
    const auto foods = Foods({Egg, Milk, Flour, Kiwi, Honey, Kiwi});
    const auto recipe = Recipe({Egg, Milk, Flour});
    // Repeated records are kept, so Kiwi appears twice; naming a type as excluded removes all its
    // records.
    EXPECT_EQ(FoodsOutsideRecipe(foods, recipe), (std::vector<FoodItemType>{Kiwi, Honey, Kiwi}));
    EXPECT_EQ(FoodsOutsideRecipe(foods, recipe, {Kiwi}), std::vector<FoodItemType>{Honey});

    engine::Random random(7);
    const int draws = 20000;
    for (int collected : {0, 2}) {
        int ingredients = 0;
        for (int i = 0; i < draws; ++i)
            ingredients += recipe.IsPartOfRecipe(DrawFallingFood(foods, recipe, collected, random));
        // With three ingredients the share is 0.8 at none collected and 0.5 at two. Over 20000
        // draws chance moves the measured share by about 0.004, so 0.02 leaves ample room.
        EXPECT_NEAR(ingredients / float(draws), CorrectItemsRatio(3, collected), 0.02f) << collected << " collected";
    }

    // At the fixed share only what is left to collect falls among the ingredients.
    std::vector<FoodItemType> toCollect{Egg, Milk, Flour};
    // The first call removes Egg from the list and says so; the second finds none left and returns
    // false.
    EXPECT_TRUE(TakeCollected(toCollect, Egg));
    EXPECT_FALSE(TakeCollected(toCollect, Egg));
    std::map<FoodItemType, int> seen;
    for (int i = 0; i < draws; ++i) ++seen[DrawFallingFoodFixedBalance(foods, recipe, toCollect, random)];
    EXPECT_EQ(seen.count(Egg), 0u);
    EXPECT_NEAR((seen[Milk] + seen[Flour]) / float(draws), 0.8f, 0.02f);
    // Outside the recipe stand Kiwi, Honey and Kiwi, so two of three wrong foods should be Kiwi.
    EXPECT_NEAR(seen[Kiwi] / float(seen[Kiwi] + seen[Honey]), 2.0f / 3, 0.03f)
        << "a type with two records counts twice";
}

TEST(CookingFallingFood, AStorageWithNothingOutsideTheRecipeIsRefusedNotDrawnForEver) {
    const auto foods = Foods({Egg, Milk});
    const auto recipe = Recipe({Egg, Milk});
    engine::Random random(1);
    // With one of two ingredients collected the share is 0.5, so about half the draws want a wrong
    // food and there is none. Repeating 200 times makes such a draw practically certain, even if a
    // single call could still give an ingredient.
    EXPECT_THROW(for (int i = 0; i < 200; ++i) DrawFallingFood(foods, recipe, 1, random), std::invalid_argument);
}

// Three ingredients have six orders, and 200 shuffles make missing one of them practically
// impossible. Honey, the fourth, must not appear, and a recipe of two gives just two rounds.
TEST(CookingStandingFood, RoundsAskForTheFirstThreeIngredientsShuffled) {
    engine::Random random(3);
    std::set<std::vector<FoodItemType>> orders;
    for (int i = 0; i < 200; ++i) {
        auto rounds = StandingRoundIngredients(Recipe({Egg, Milk, Flour, Honey}), random);
        ASSERT_EQ(rounds.size(), 3u);
        EXPECT_EQ(std::set<FoodItemType>(rounds.begin(), rounds.end()), (std::set<FoodItemType>{Egg, Milk, Flour}));
        orders.insert(rounds);
    }
    EXPECT_EQ(orders.size(), 6u) << "every order of three comes up";
    EXPECT_EQ(StandingRoundIngredients(Recipe({Egg, Milk}), random).size(), 2u);
}

// The round asks for the first entry of the asked list and removes it, so the caller's list
// shrinks by one with each round. Three places need two different foods from Kiwi, Cherry and
// Banana.
TEST(CookingStandingFood, ARoundLaysOneIngredientAmongDifferentFoodsOutsideTheRecipe) {
    const auto foods = Foods({Egg, Milk, Flour, Honey, Kiwi, Cherry, Banana});
    const auto recipe = Recipe({Egg, Milk, Flour, Honey});
    engine::Random random(5);
    std::map<int, int> places;
    for (int i = 0; i < 900; ++i) {
        std::vector<FoodItemType> asked{Milk, Egg};
        const auto round = LayOutStandingRound(foods, recipe, asked, 3, random);
        ASSERT_EQ(round.Foods.size(), 3u);
        EXPECT_EQ(round.Foods[round.CorrectPlace], Milk);
        EXPECT_EQ(asked, std::vector<FoodItemType>{Egg});
        std::set<FoodItemType> wrong;
        for (int place = 0; place < 3; ++place)
            if (place != round.CorrectPlace) {
                EXPECT_FALSE(recipe.IsPartOfRecipe(round.Foods[place])) << "Honey is never asked, nor wrong";
                wrong.insert(round.Foods[place]);
            }
        EXPECT_EQ(wrong.size(), 2u);
        ++places[round.CorrectPlace];
    }
    // An even spread of 900 rounds puts the ingredient 300 times in each place; chance moves that
    // by about 14, well inside the 60 allowed.
    for (int place = 0; place < 3; ++place) EXPECT_NEAR(places[place], 300, 60) << "place " << place;

    std::vector<FoodItemType> asked{Egg};
    // Five places need four wrong foods and only three exist. An empty asked list is refused in
    // the same way, with an exception.
    EXPECT_THROW(LayOutStandingRound(foods, recipe, asked, 5, random), std::invalid_argument) << "three foods outside";
    std::vector<FoodItemType> none;
    EXPECT_THROW(LayOutStandingRound(foods, recipe, none, 3, random), std::invalid_argument);
}

TEST(CookingMascot, RejectionsAndTheSoundsOfHisMoves) {
    // Both lists keep the squat third, with a single target; the direction checks below look at
    // the last target of the first move.
    for (const auto* moves : {&FallingFoodRejections(), &StandingFoodRejections()}) {
        ASSERT_EQ(moves->size(), 3u);
        EXPECT_EQ((*moves)[2].AnimationName, "Tibo_squats");
        EXPECT_EQ((*moves)[2].TargetPositionsAndDelay.size(), 1u);
    }
    // Over falling food Tibo knocks food off to the right, over standing food to the left.
    EXPECT_GT(FallingFoodRejections()[0].TargetPositionsAndDelay.back().first.x, 0);
    EXPECT_LT(StandingFoodRejections()[0].TargetPositionsAndDelay.back().first.x, 0);

    // The second argument is true over standing food. It changes the sound of "step" but not of
    // "kiaaa", and the eating has no sound for "kiaaa".
    EXPECT_EQ(CookingEventSound("kiaaa", false), CookingAudioEnum::Karate_kick);
    EXPECT_EQ(CookingEventSound("kiaaa", true), CookingAudioEnum::Karate_kick);
    EXPECT_EQ(CookingEventSound("step", false), CookingAudioEnum::Punch_02);
    EXPECT_EQ(CookingEventSound("step", true), CookingAudioEnum::None);
    EXPECT_EQ(EatingEventSound("sneezing_1"), CookingAudioEnum::Sneezing_1);
    EXPECT_EQ(EatingEventSound("eructation"), CookingAudioEnum::Eructation_with_fire);
    EXPECT_EQ(EatingEventSound("drinking"), CookingAudioEnum::Drink_short);
    EXPECT_EQ(EatingEventSound("kiaaa"), CookingAudioEnum::None);
}

// The part is counted from zero, so part 1 of 3 gives 2/3. The last part is compared exactly, not
// approximately, and a meal of no parts throws.
TEST(CookingEating, SharesEatenAndCrumbsShown) {
    EXPECT_FLOAT_EQ(MealProgress(0, 1), 1.0f);
    EXPECT_FLOAT_EQ(MealProgress(0, 3), 1.0f / 3);
    EXPECT_FLOAT_EQ(MealProgress(1, 3), 2.0f / 3);
    EXPECT_EQ(MealProgress(2, 3), 1.0f) << "exactly one at the last part";
    EXPECT_THROW(MealProgress(0, 0), std::invalid_argument);

    // The rows fit progress times crumbs, rounded with halves going to the even number, and held
    // one below the crumb count. So 0.5 * 5 = 2.5 shows 2, 0.7 * 5 = 3.5 shows 4, and 1.0 * 5
    // shows 4, not 5. One crumb or none shows zero.
    struct Case {
        float progress;
        int crumbs, shown;
    } cases[] = {{0.25f, 2, 0}, {0.5f, 2, 1}, {0.75f, 2, 1}, {1.0f, 2, 1}, {1.0f, 5, 4},
                 {0.5f, 5, 2},  {0.7f, 5, 4}, {1.0f, 1, 0},  {1.0f, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CrumbsShown(c.progress, c.crumbs), c.shown) << c.progress << " of " << c.crumbs << " crumbs";
}

// The crumbs that must be wiped: more than four fifths of them.
TEST(CookingEating, TheFaceIsCleanOnceMoreThanFourFifthsOfTheCrumbsAreWiped) {
    // Exactly four fifths is not enough: of 5 crumbs, 4 wiped still fails and all 5 are needed,
    // and of 10, 8 fails and 9 passes. Each row checks the least passing count and the one below
    // it.
    struct Case {
        int crumbs, least;
    } cases[] = {{1, 1}, {2, 2}, {4, 4}, {5, 5}, {6, 5}, {7, 6}, {10, 9}, {15, 13}, {20, 17}};
    for (const auto& c : cases) {
        EXPECT_TRUE(IsFaceClean(c.least, c.crumbs)) << c.least << " of " << c.crumbs;
        EXPECT_FALSE(IsFaceClean(c.least - 1, c.crumbs)) << c.least - 1 << " of " << c.crumbs;
    }
}

// Apply returns true only when the reaction must come at once, as for pepper; the other condiments
// tried wait as one pending taste, which TakeChewingAnimation uses up.
TEST(CookingEating, ACondimentIsTastedAtTheNextBitePepperAtOnce) {
    CondimentTaste taste;
    EXPECT_EQ(taste.TakeChewingAnimation(), "Tibo_chew");
    EXPECT_FALSE(taste.Apply(CondimentType::Ketchup));
    EXPECT_EQ(taste.TakeChewingAnimation(), "Tibo_tastes_spicy");
    EXPECT_EQ(taste.TakeChewingAnimation(), "Tibo_chew") << "one reaction for one condiment";

    EXPECT_FALSE(taste.Apply(CondimentType::Lemon));
    EXPECT_FALSE(taste.Apply(CondimentType::Salt));
    EXPECT_EQ(taste.TakeChewingAnimation(), "Tibo_thirst") << "the later condiment replaces the earlier";

    EXPECT_FALSE(taste.Apply(CondimentType::Lemon));
    EXPECT_TRUE(taste.Apply(CondimentType::Pepper)) << "pepper sneezes at once";
    // Pepper also clears the lemon that was waiting, so the next bite is an ordinary chew.
    EXPECT_EQ(taste.Pending(), std::nullopt);
    EXPECT_EQ(taste.TakeChewingAnimation(), "Tibo_chew");
}

TEST(CookingEating, AChewingReplacedByASneezeStillEndsTheBite) {
    // The last bite's follow-up ends the task: it must run when pepper's sneeze replaces the
    // chewing, and only once when the chewing also reaches its end or loops.
    int runs = 0;
    // Completed returns whether Tibo should go back to waiting, separately from running the
    // follow-up. After an interruption it returns false.
    ChewingTurn replaced([&runs] { ++runs; });
    replaced.Interrupted();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(replaced.Completed()) << "the sneeze, not the chewing, goes back to waiting";
    EXPECT_EQ(runs, 1);

    // The second Completed stands for a looping clip reporting its end again: it still answers
    // true, but the follow-up has run once, taking the shared count from 1 to 2.
    ChewingTurn chewed([&runs] { ++runs; });
    EXPECT_TRUE(chewed.Completed());
    EXPECT_TRUE(chewed.Completed());
    chewed.Interrupted();
    EXPECT_EQ(runs, 2);
}

// Begin, Move and End take whether the input is locked, and Contact takes whether the collider is
// the mouth. A true result tells the caller to act on the call. BiteEnded takes whether anything
// is left to carry; with true it opens the next drag without a separate SetInteractable(true).
TEST(CookingEating, TheCarrierBitesOnceADragAndTakesTheNextDragAfterTheBite) {
    MealDrag drag;
    ASSERT_TRUE(drag.Begin(false));
    EXPECT_TRUE(drag.Move(false));
    EXPECT_FALSE(drag.Contact(false)) << "a collider other than the mouth";
    ASSERT_TRUE(drag.Contact(true));
    drag.SetInteractable(false);  // the bite runs
    EXPECT_FALSE(drag.Contact(true)) << "one bite a drag";
    EXPECT_FALSE(drag.Move(false));
    EXPECT_FALSE(drag.End(false)) << "a release during the bite starts no return";
    drag.BiteEnded(true);
    EXPECT_FALSE(drag.IsDragCompleted());
    ASSERT_TRUE(drag.Begin(false)) << "the child's next drag is taken";
    EXPECT_TRUE(drag.Move(false));
    ASSERT_TRUE(drag.Contact(true));
    drag.SetInteractable(false);
    drag.BiteEnded(false);
    EXPECT_FALSE(drag.Begin(false)) << "nothing left to carry";
}

TEST(CookingEating, AReleaseAfterTheBiteSendsNothingBackAndMovesNothing) {
    MealDrag drag;
    ASSERT_TRUE(drag.Begin(false));
    ASSERT_TRUE(drag.Contact(true));
    drag.SetInteractable(false);
    drag.BiteEnded(true);  // the finger is still down
    // BiteEnded makes the carrier ready for a new drag but does not revive the old one, so Move
    // and End are refused until the next Begin.
    EXPECT_FALSE(drag.Move(false)) << "the empty carrier does not follow the finger that bit";
    EXPECT_FALSE(drag.End(false)) << "no return, error vibration or early-release report";
    ASSERT_TRUE(drag.Begin(false));
    EXPECT_TRUE(drag.End(false)) << "a drag that did not bite goes back";
}

TEST(CookingEating, TheLockAndTheReturnStopDragsButNotABite) {
    MealDrag drag;
    EXPECT_FALSE(drag.Begin(true));
    EXPECT_FALSE(drag.Move(true));
    EXPECT_FALSE(drag.End(true));
    // Contact needs no accepted Begin: the one above was refused by the lock, and the mouth still
    // gets its bite.
    EXPECT_TRUE(drag.Contact(true)) << "the tutorial's drag bites under the lock";
    drag.BiteEnded(true);

    // Here interaction is switched off with no bite running, so it takes SetInteractable(true),
    // not BiteEnded, to let the next drag begin.
    drag.SetInteractable(false);  // going back after a release
    EXPECT_FALSE(drag.Begin(false));
    EXPECT_FALSE(drag.End(false));
    drag.SetInteractable(true);
    EXPECT_TRUE(drag.Begin(false));
}

}  // namespace
}  // namespace games::cooking
