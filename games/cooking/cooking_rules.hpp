#pragma once
// The cooking game's rules, apart from its scene: which food falls or stands in the kitchen, the
// waits measured on a voice line, Tibo's rejections and the sounds of his moves, and the eating:
// the share of the meal eaten, the crumbs on his face, the condiment he tastes, the end of his
// chewing and the carrier the child drags to his mouth.

#include "engine/core/random.hpp"
#include "games/cooking/cooking_data.hpp"
#include "games/cooking/cooking_enums.hpp"

#include <glm/vec2.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace games::cooking {

// The wait that ends `lead` seconds before a clip does; never below zero, so that a short or
// missing clip (length 0) lets the step go on at once.
float ClipWait(float clipLength, float lead);

// Falling food. The chance that the next item is an ingredient falls from the initial ratio with
// nothing collected to the final one with all but one collected.
inline constexpr float InitialCorrectItemsRatio = 0.8f;
inline constexpr float FinalCorrectItemsRatio = 0.5f;
// Seconds an item takes to fall its lane.
inline constexpr float FallSpeed = 6.9f;
float CorrectItemsRatio(int ingredients, int collected);
// Whether a draw in [0, 1) gives an ingredient under the ratio: a draw equal to it does.
inline bool DrawsIngredient(float draw, float ratio) { return !(draw > ratio); }
// The food types of the storage the recipe does not use and `excluded` does not list, in storage
// order; a type with two records counts twice.
std::vector<FoodItemType> FoodsOutsideRecipe(const FoodItemDataStorage& foods, const RecipeData& recipe,
                                             const std::vector<FoodItemType>& excluded = {});
// The next falling food, its ingredient share falling with the distinct types collected.
FoodItemType DrawFallingFood(const FoodItemDataStorage& foods, const RecipeData& recipe, int collected,
                             engine::Random& random);
// The next falling food at a fixed share, its ingredients drawn from those still to collect.
FoodItemType DrawFallingFoodFixedBalance(const FoodItemDataStorage& foods, const RecipeData& recipe,
                                         const std::vector<FoodItemType>& toCollect, engine::Random& random);
// Takes the first entry of the type off the list; false when there was none.
bool TakeCollected(std::vector<FoodItemType>& toCollect, FoodItemType type);

// Standing food: at most three rounds, each asking for one ingredient at one of the places.
inline constexpr int StandingRoundsAtMost = 3;
// The ingredients asked for, round by round: the recipe's first three, shuffled.
std::vector<FoodItemType> StandingRoundIngredients(const RecipeData& recipe, engine::Random& random);
struct StandingRound {
    std::vector<FoodItemType> Foods;  // one a place
    int CorrectPlace = 0;
};
// Lays out a round of `places` foods: the next of `ingredients` (taken off the list) at a random
// place, different foods from outside the recipe at the others. Throws std::invalid_argument when
// no ingredient is left or the storage has too few foods outside the recipe.
StandingRound LayOutStandingRound(const FoodItemDataStorage& foods, const RecipeData& recipe,
                                  std::vector<FoodItemType>& ingredients, int places, engine::Random& random);

// Tibo knocking away a food that is not in the recipe: his move, and the points (world units) the
// food jumps to in turn with each jump's duration.
enum class CookingAnimationTypes { BeatsHead = 0, BeatsSpoon = 1, Squats = 2 };
struct TiboCookingAnimation {
    CookingAnimationTypes AnimationType = CookingAnimationTypes::BeatsHead;
    std::string AnimationName;
    std::vector<std::pair<glm::vec2, float>> TargetPositionsAndDelay;
};
// The moves over falling food, and over standing food, whose paths start nearer him.
const std::vector<TiboCookingAnimation>& FallingFoodRejections();
const std::vector<TiboCookingAnimation>& StandingFoodRejections();
// Seconds into a squat at which the garbage sound plays.
inline constexpr float SquatSoundDelay = 0.5f;
// The sound of an event of his cooking moves: the kick's shout, and over falling food a punch for
// every other event; None where nothing plays.
CookingAudioEnum CookingEventSound(std::string_view event, bool standingFood);
// The sound of an event of his eating: the sneeze, the burp and the drink.
CookingAudioEnum EatingEventSound(std::string_view event);

// Eating. The share of the meal eaten once the part at `partIndex` is: exactly 1 at the last.
float MealProgress(int partIndex, int parts);
// Crumbs on Tibo's face at a share eaten: the nearest whole share of them, halves to even, and
// never the last crumb, which only the face cleaning's story leaves.
int CrumbsShown(float progress, int crumbs);

// Wiping Tibo's face: clean once more than the share of his crumbs is wiped (strictly more, so
// four of five is not enough). No crumbs at all is a clean face.
inline constexpr float RequiredCleanPercentage = 0.8f;
bool IsFaceClean(int wiped, int crumbs);

// The condiment Tibo will taste at his next bite. Pepper makes him sneeze at once and leaves
// nothing owed; the others are owed to the next chewing, a later one replacing an earlier.
class CondimentTaste final {
public:
    // True when he sneezes now.
    bool Apply(CondimentType condiment);
    // The animation of the next chewing, the owed reaction's or the plain chew; nothing is owed
    // after it.
    std::string TakeChewingAnimation();
    std::optional<CondimentType> Pending() const { return _pending; }

private:
    std::optional<CondimentType> _pending;
};

// One chewing's end. The bite's follow-up (crumbs, and after the last part the task's end) runs
// once, when the chewing completes or when another animation (a sneeze at pepper) replaces it,
// so a meal always ends.
class ChewingTurn final {
public:
    explicit ChewingTurn(std::function<void()> onComplete) : _onComplete(std::move(onComplete)) {}
    // The chewing reached its end: runs the follow-up if it has not run; true when Tibo goes back
    // to waiting (this turn was not replaced).
    bool Completed();
    // Another animation replaced the chewing: runs the follow-up if it has not run.
    void Interrupted();
    bool HasRun() const { return _ran; }

private:
    void RunOnce();
    std::function<void()> _onComplete;
    bool _ran = false;
    bool _interrupted = false;
};

// The carrier of the meal the child drags to Tibo's mouth (and a condiment, which never bites).
// A touch of the mouth area bites; the bite's drag starts no return when its finger lifts and
// moves nothing after the bite, and the next drag is taken as soon as the bite ends.
class MealDrag final {
public:
    // Drag begun: true when taken (not while the input is locked, the carrier is not
    // interactable or a bite runs).
    bool Begin(bool inputLocked);
    // A move of the finger: true when the carrier follows it.
    bool Move(bool inputLocked) const;
    // A touch of a collider: true when it starts a bite (the mouth area, no bite running). The
    // input lock does not stop it, so the tutorial's drag bites too.
    bool Contact(bool isTargetArea);
    // The finger lifted: true when the carrier's return (after its grace time) starts.
    bool End(bool inputLocked);
    // The bite is over: a next drag is taken while parts are left.
    void BiteEnded(bool partsLeft);
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool IsInteractable() const { return _interactable; }
    bool IsDragCompleted() const { return _isDragCompleted; }

private:
    bool _interactable = true;
    bool _isDragCompleted = false;  // a bite runs
    bool _dragBit = false;          // the drag under the finger has bitten
};

}  // namespace games::cooking
