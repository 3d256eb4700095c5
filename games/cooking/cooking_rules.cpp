/*
 * Decides what the kitchen does without touching the scene: which food comes next, how a round is
 * laid out, which sound or clip answers an event, and how eating and dragging advance. The free
 * functions take their randomness from the caller's generator, and a draw from an empty list
 * throws std::invalid_argument. The three small classes at the end carry state between calls, so
 * their order matters: a condiment is applied before the chewing that shows it, and a drag runs
 * from Begin through Contact to End, with BiteEnded before or after the finger lifts.
 */
#include "games/cooking/cooking_rules.hpp"

#include "games/cooking/cooking_mascot_clips.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace games::cooking {

namespace {

// The index relies on Range leaving out its upper bound: three items need 0 to 2. The result
// refers into the list, so a caller passing a temporary must copy the value within the same
// statement.
template <typename T>
const T& PickOne(const std::vector<T>& items, engine::Random& random, const char* what) {
    if (items.empty()) throw std::invalid_argument(fmt::format("There is no {} to draw from", what));
    return items[static_cast<size_t>(random.Range(0, static_cast<int>(items.size())))];
}

}  // namespace

// A 5 second clip with a lead of 1 waits 4 seconds; a clip of 0.5 seconds with the same lead waits
// 0.
float ClipWait(float clipLength, float lead) { return std::max(0.0f, clipLength - lead); }

float CorrectItemsRatio(int ingredients, int collected) {
    // A recipe of one ingredient has no "all but one" to fall towards.
    if (ingredients <= 1) return InitialCorrectItemsRatio;
    // With five ingredients each one collected lowers the ratio by 0.075: 0.8 at none, 0.65 at
    // two, 0.5 at four.
    return (FinalCorrectItemsRatio - InitialCorrectItemsRatio) / static_cast<float>(ingredients - 1) *
               static_cast<float>(collected) +
           InitialCorrectItemsRatio;
}

std::vector<FoodItemType> FoodsOutsideRecipe(const FoodItemDataStorage& foods, const RecipeData& recipe,
                                             const std::vector<FoodItemType>& excluded) {
    std::vector<FoodItemType> types;
    for (const auto& food : foods.Data)
        if (!recipe.IsPartOfRecipe(food.Type) &&
            std::find(excluded.begin(), excluded.end(), food.Type) == excluded.end())
            types.push_back(food.Type);
    return types;
}

FoodItemType DrawFallingFood(const FoodItemDataStorage& foods, const RecipeData& recipe, int collected,
                             engine::Random& random) {
    const float ratio = CorrectItemsRatio(static_cast<int>(recipe.Ingredients.size()), collected);
    if (!DrawsIngredient(random.Value(), ratio))
        return PickOne(FoodsOutsideRecipe(foods, recipe), random, "food outside the recipe");
    // The draw covers the whole recipe, so an ingredient already collected can fall again.
    return PickOne(recipe.Ingredients, random, "ingredient");
}

FoodItemType DrawFallingFoodFixedBalance(const FoodItemDataStorage& foods, const RecipeData& recipe,
                                         const std::vector<FoodItemType>& toCollect, engine::Random& random) {
    if (!DrawsIngredient(random.Value(), InitialCorrectItemsRatio))
        return PickOne(FoodsOutsideRecipe(foods, recipe), random, "food outside the recipe");
    // An empty list throws only when the draw has chosen an ingredient. A type listed twice is
    // twice as likely.
    return PickOne(toCollect, random, "ingredient left to collect");
}

bool TakeCollected(std::vector<FoodItemType>& toCollect, FoodItemType type) {
    auto found = std::find(toCollect.begin(), toCollect.end(), type);
    if (found == toCollect.end()) return false;
    // One entry goes per call, so a type listed twice has to be collected twice.
    toCollect.erase(found);
    return true;
}

std::vector<FoodItemType> StandingRoundIngredients(const RecipeData& recipe, engine::Random& random) {
    // Ingredients after the third are never asked for, because the cut comes before the shuffle.
    const auto count = std::min<size_t>(StandingRoundsAtMost, recipe.Ingredients.size());
    std::vector<FoodItemType> rounds(recipe.Ingredients.begin(), recipe.Ingredients.begin() + count);
    // Shuffles from the back: with three rounds, slot 2 swaps with one of slots 0 to 2, then slot
    // 1 with slot 0 or itself.
    for (size_t i = rounds.size(); i > 1; --i)
        std::swap(rounds[i - 1], rounds[static_cast<size_t>(random.Range(0, static_cast<int>(i)))]);
    return rounds;
}

StandingRound LayOutStandingRound(const FoodItemDataStorage& foods, const RecipeData& recipe,
                                  std::vector<FoodItemType>& ingredients, int places, engine::Random& random) {
    if (ingredients.empty())
        throw std::invalid_argument(fmt::format("Recipe {} has no ingredient left to ask for", recipe.Id));
    if (places < 1) throw std::invalid_argument(fmt::format("Recipe {}: a round needs a place", recipe.Id));
    StandingRound round;
    round.CorrectPlace = random.Range(0, places);
    std::vector<FoodItemType> wrong;
    for (int place = 0; place < places; ++place) {
        if (place == round.CorrectPlace) {
            round.Foods.push_back(ingredients.front());
            ingredients.erase(ingredients.begin());
            continue;
        }
        // The wrong foods already placed are left out of each new draw, so none stands twice.
        // Three places therefore need at least two different types outside the recipe.
        const auto candidates = FoodsOutsideRecipe(foods, recipe, wrong);
        if (candidates.empty())
            throw std::invalid_argument(
                fmt::format("Recipe {}: too few foods outside it for {} places", recipe.Id, places));
        wrong.push_back(PickOne(candidates, random, "food outside the recipe"));
        round.Foods.push_back(wrong.back());
    }
    return round;
}

const std::vector<TiboCookingAnimation>& FallingFoodRejections() {
    // Built once, on the first call, and alive until the program ends, so references to a move
    // stay valid. Each entry pairs a point with the seconds of the jump to it: the head move sends
    // the food to x -3.55 in about 0.7 seconds, then out to x 17.5 in 0.7.
    static const std::vector<TiboCookingAnimation> moves{
        {CookingAnimationTypes::BeatsHead,
         std::string(clips::BeatsHead),
         {{{-3.55f, 0.85f}, 0.6965904f}, {{17.5f, 0.85f}, 0.7f}}},
        {CookingAnimationTypes::BeatsSpoon,
         std::string(clips::BeatsSpoon),
         {{{-2.15f, 2.0f}, 1.563983f}, {{17.5f, 2.9f}, 0.7f}}},
        {CookingAnimationTypes::Squats, std::string(clips::Squats), {{{-15.0f, -1.75f}, 1.4f}}},
    };
    return moves;
}

const std::vector<TiboCookingAnimation>& StandingFoodRejections() {
    // The head and spoon moves throw the food out to the left here, to x -17.5, while over falling
    // food they throw it to the right. The squat is the same in both.
    static const std::vector<TiboCookingAnimation> moves{
        {CookingAnimationTypes::BeatsHead,
         std::string(clips::BeatsHead),
         {{{-2.25f, 1.0f}, 0.6965904f}, {{-17.5f, 0.85f}, 0.7f}}},
        {CookingAnimationTypes::BeatsSpoon,
         std::string(clips::BeatsSpoon),
         {{{-5.57f, 2.0f}, 1.563983f}, {{-17.5f, 2.9f}, 0.7f}}},
        {CookingAnimationTypes::Squats, std::string(clips::Squats), {{{-15.0f, -1.75f}, 1.4f}}},
    };
    return moves;
}

CookingAudioEnum CookingEventSound(std::string_view event, bool standingFood) {
    if (event == clips::KickEvent) return CookingAudioEnum::Karate_kick;
    return standingFood ? CookingAudioEnum::None : CookingAudioEnum::Punch_02;
}

CookingAudioEnum EatingEventSound(std::string_view event) {
    if (event == clips::SneezeEvent) return CookingAudioEnum::Sneezing_1;
    if (event == clips::BurpEvent) return CookingAudioEnum::Eructation_with_fire;
    if (event == clips::DrinkEvent) return CookingAudioEnum::Drink_short;
    return CookingAudioEnum::None;
}

float MealProgress(int partIndex, int parts) {
    if (parts < 1) throw std::invalid_argument("A meal needs at least one part");
    // The last part returns 1 without dividing, and so does an index past the end. Of four parts,
    // index 0 gives 0.25 and index 2 gives 0.75.
    if (partIndex + 1 >= parts) return 1.0f;
    return static_cast<float>(partIndex + 1) / static_cast<float>(parts);
}

int CrumbsShown(float progress, int crumbs) {
    if (crumbs < 1) return 0;
    // With five crumbs, half a meal gives 2.5, which rounds to 2 in the default rounding mode; a
    // whole meal gives 5, which the clamp lowers to 4. A single crumb is never shown.
    const int nearest = static_cast<int>(std::nearbyint(progress * static_cast<float>(crumbs)));
    return std::clamp(nearest, 0, crumbs - 1);
}

bool IsFaceClean(int wiped, int crumbs) {
    if (crumbs < 1) return true;
    // Four of five divides to exactly the float value of the limit, so it fails the strict
    // comparison; nine of ten passes.
    return static_cast<float>(wiped) / static_cast<float>(crumbs) > RequiredCleanPercentage;
}

bool CondimentTaste::Apply(CondimentType condiment) {
    if (condiment == CondimentType::Pepper) {
        _pending.reset();
        return true;
    }
    _pending = condiment;
    return false;
}

std::string CondimentTaste::TakeChewingAnimation() {
    // The pending condiment is cleared as it is read, so the chewing after this one is plain
    // unless another is applied.
    const auto pending = std::exchange(_pending, std::nullopt);
    if (!pending) return std::string(clips::Chew);
    switch (*pending) {
        case CondimentType::Salt:
            return std::string(clips::Thirst);
        case CondimentType::Ketchup:
            return std::string(clips::TastesSpicy);
        case CondimentType::Lemon:
            return std::string(clips::TastesSour);
        case CondimentType::Pepper:
            break;
    }
    // Apply never leaves pepper pending, so this return only closes the switch.
    return std::string(clips::Sneezes);
}

void ChewingTurn::RunOnce() {
    // The mark is set before the callback runs, so a callback that ends this same turn again does
    // not run a second time.
    if (std::exchange(_ran, true)) return;
    if (_onComplete) _onComplete();
}

bool ChewingTurn::Completed() {
    // The follow-up runs before the flag is read: if it starts an animation that interrupts this
    // turn, the result is already false and he is not sent back to waiting.
    RunOnce();
    return !_interrupted;
}

void ChewingTurn::Interrupted() {
    _interrupted = true;
    RunOnce();
}

bool MealDrag::Begin(bool inputLocked) {
    if (inputLocked || !_interactable || _isDragCompleted) return false;
    // Clears the mark of an earlier drag; a refused drag leaves the state untouched.
    _dragBit = false;
    return true;
}

// The bite mark is tested as well as the running bite, because the bite can end while the finger
// is still down, and the carrier must not jump back to that finger.
bool MealDrag::Move(bool inputLocked) const { return !inputLocked && _interactable && !_isDragCompleted && !_dragBit; }

// A second touch during a bite returns false, so one bite cannot start twice.
bool MealDrag::Contact(bool isTargetArea) {
    if (!isTargetArea || _isDragCompleted) return false;
    _isDragCompleted = true;
    _dragBit = true;
    return true;
}

bool MealDrag::End(bool inputLocked) {
    // The drag that bit has done its work: its finger lifting sends nothing back.
    if (std::exchange(_dragBit, false)) return false;
    // A drag without a bite sends the carrier back, unless the input was locked or the carrier
    // made non-interactable meanwhile.
    return !inputLocked && _interactable;
}

// The bite mark stays as it is, since the finger may not have lifted yet. With no parts left,
// Begin refuses every drag until SetInteractable allows them again.
void MealDrag::BiteEnded(bool partsLeft) {
    _isDragCompleted = false;
    _interactable = partsLeft;
}

}  // namespace games::cooking
