/*
 * Runs the step where a child taps a recipe's ingredients into the multicooker, either as they
 * fall in two lanes or as they stand in rounds. Initialize builds the shared pool, hint hand and
 * Tibo's animation, and has to come before StartTaskAsync. A food's Clicked event leads to
 * OnFoodItemClickedAsync, which checks the food against the recipe and sends it to the multicooker
 * or has it knocked away. Falling food ends when the spawn loop sees enough entries in
 * _correctItems; standing food goes from CorrectTapAsync to the next round until no ingredient is
 * left. Items are passed by handle, since they may be gone after a wait.
 */
#include "games/cooking/meal_creation_tasks.hpp"

#include "engine/runtime/runtime.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tasks/when.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/cooking/cooking_mascot_clips.hpp"
#include "games/cooking/cooking_rules.hpp"
#include "games/framework/input/game_play_input.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace games::cooking {

// --- What the three ways share.

void MealCreationTaskBase::Fields(engine::FieldTable<MealCreationTaskBase>& t) {
    t.Add("tiboSkeletonAnimation", &MealCreationTaskBase::_tiboSkeletonAnimation).Required();
    t.Add("foodItemDataStorage", &MealCreationTaskBase::_foodItemDataStorage).Required();
    t.Add("multiCookerAnimationController", &MealCreationTaskBase::_multiCookerAnimationController).Required();
    t.Add("ingredientTitle", &MealCreationTaskBase::_ingredientTitle).Required();
    t.Add("ingredientTitleHolder", &MealCreationTaskBase::_ingredientTitleHolder).Required();
    t.Add("interactiveFoodItemTemplate", &MealCreationTaskBase::_interactiveFoodItemTemplate).Required();
    // Not required, unlike the fields above, because SetHandHelper can supply the hand before the
    // first Initialize.
    t.Add("handHelper", &MealCreationTaskBase::_handHelper);
}

// Can be called again for another recipe: the hint controller and the pool are made once and kept,
// while Tibo's animation is made anew and the collected foods are cleared.
void MealCreationTaskBase::Initialize(engine::Handle<GamePartHost> host, const RecipeData& recipe,
                                      bool isFirstLevelInSession) {
    BaseCookingTask::Initialize(host, recipe, isFirstLevelInSession);
    if (!_tapCookingHelperController) {
        // Checked only while there is no controller yet, so the hand has to be set in the fields
        // or through SetHandHelper by the first call.
        if (!_handHelper) throw std::logic_error(fmt::format("The cooking task {} has no hint hand", Owner().Name()));
        engine::Handle<MealCreationTaskBase> self(this);
        // The callback holds a handle instead of a bare pointer, so it answers false once the task
        // is gone.
        _tapCookingHelperController =
            engine::New<TapCookingHelperController>(host, _handHelper, [self] { return self && self->HoldsInput(); });
    }
    // Each way of cooking makes its own kind of controller here. It needs Host(), so it comes
    // after the base Initialize.
    MakeTiboAnimation();
    if (!_foodItemFactory) _foodItemFactory.emplace(_interactiveFoodItemTemplate->Owner(), PoolCapacity, Owner());
    _correctItems.clear();
    Host().Camera().GetTransform().SetPosition(CameraPlace);
}

// The first hand wins: one already set by the fields or by an earlier call is kept and the new one
// is dropped.
void MealCreationTaskBase::SetHandHelper(engine::Handle<engine::SceneObject> hand) {
    if (!_handHelper) _handHelper = std::move(hand);
}

// Throws before Initialize, whereas ReturnAllFood and FoodInPlay treat a missing pool as holding
// no food.
FoodItemFactory& MealCreationTaskBase::Factory() {
    if (!_foodItemFactory)
        throw std::logic_error(fmt::format("The cooking task {} was not initialised", Owner().Name()));
    return *_foodItemFactory;
}

void MealCreationTaskBase::ReturnAllFood() {
    if (_foodItemFactory) _foodItemFactory->ReturnAllItems();
}

// Turns a missing record into an exception, so callers can use the result without a null check.
const FoodItemData& MealCreationTaskBase::Record(FoodItemType type) const {
    const auto* record = Foods().GetFoodItemData(type);
    if (!record) throw std::invalid_argument(fmt::format("No food record of {}", engine::EnumName(type)));
    return *record;
}

std::vector<InteractiveFoodItem*> MealCreationTaskBase::FoodInPlay() const {
    return _foodItemFactory ? _foodItemFactory->GetUsedInteractiveFoodItem() : std::vector<InteractiveFoodItem*>{};
}

// Gathers the foods in play that belong to the recipe and picks one at random. Ingredients
// collected earlier are not left out, as only the recipe is asked. The handle is empty when
// nothing fits.
engine::Handle<InteractiveFoodItem> MealCreationTaskBase::GetRandomCorrectProduct(
    std::optional<std::pair<float, float>> band) const {
    std::vector<InteractiveFoodItem*> candidates;
    for (auto* item : FoodInPlay()) {
        if (!Recipe().IsPartOfRecipe(item->Type())) continue;
        const float y = item->GetTransform().LocalPosition().y;
        // Both ends of the band are excluded: with a band of -2 to 3, a food at 2.9 is kept and
        // one at exactly 3 is skipped. The height is local to the item's parent.
        if (band && !(y > band->first && y < band->second)) continue;
        candidates.push_back(item);
    }
    if (candidates.empty()) return {};
    // The index has to stay below the size, and the empty case has already returned, so the range
    // holds at least one index.
    return candidates[static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(candidates.size())))];
}

// Grows the title, holds it for holdSeconds and shrinks it again, so it is on screen for
// holdSeconds plus twice TitleSeconds. Nothing waits for it.
void MealCreationTaskBase::ShowIngredientTitle(FoodItemType type, float holdSeconds) {
    _ingredientTitle->SetText(Host().Text(Record(type).LocalizationKey));
    // The box is laid out at once for the new text, so that it does not grow into view with the
    // size of the previous name.
    if (auto* box = _ingredientTitleHolder->GetComponent<engine::RectTransform>())
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*box);
    // When a second food is tapped while a title still shows, the old sequence is brought to its
    // end first. Otherwise its closing shrink would fight with the new title's growth over the
    // same scale.
    if (_ingredientHolderSequence) _ingredientHolderSequence->Complete();
    auto& holder = _ingredientTitleHolder->GetTransform();
    auto title = engine::New<engine::Sequence>();
    title->Append(engine::DoScale(holder, 1.0f, TitleSeconds))
        .AppendInterval(holdSeconds)
        .Append(engine::DoScale(holder, 0.0f, TitleSeconds));
    title->SetTarget(*_ingredientTitleHolder);
    _ingredientHolderSequence = title;
}

// The previous name is cut off, so quick taps do not make two names sound together.
void MealCreationTaskBase::SayFood(const FoodItemData& data) {
    _ingredientAudioStream.Stop();
    _ingredientAudioStream = Host().PlayVoice(data.Audio);
}

// Hiding the hand is started and not awaited, so the tap's own animation is not held up. The
// controller has to exist, hence Initialize comes first.
void MealCreationTaskBase::ResetHelper() {
    Host().Hints().Reset(HintTrigger::Idle);
    foundation::FrameTaskExtensions::Run(_tapCookingHelperController->HideHandHelperAsync());
}

// Needed at every hand-out, because DisableInteraction clears the event's handlers. The tap runs
// as a task of its own and passes false, so a locked input makes it count for nothing.
void MealCreationTaskBase::Subscribe(InteractiveFoodItem& item) {
    item.Clicked().Add(this, [this](InteractiveFoodItem* food) {
        foundation::FrameTaskExtensions::Run(OnFoodItemClickedAsync(engine::Handle<InteractiveFoodItem>(food), false));
    });
}

engine::Task<> MealCreationTaskBase::ShowTapHelperAsync() {
    co_await _tapCookingHelperController->ShowTapHelperAsync(GetRandomCorrectProduct(std::nullopt), true);
}

engine::Task<> MealCreationTaskBase::HideHelperAsync() { co_await _tapCookingHelperController->HideHandHelperAsync(); }

// --- Falling food.

void FallingFoodMealCreationTask::Fields(engine::FieldTable<FallingFoodMealCreationTask>& t) {
    t.Inherit<MealCreationTaskBase>();
    t.Add("progressBoardView", &FallingFoodMealCreationTask::_progressBoardView).Required();
    t.Add("foodItemSpawnPoints", &FallingFoodMealCreationTask::_foodItemSpawnPoints).Required();
    t.Add("foodItemEndPoints", &FallingFoodMealCreationTask::_foodItemEndPoints).Required();
}

void FallingFoodMealCreationTask::MakeTiboAnimation() {
    _tiboAnimation = engine::New<TiboCookingAnimationController>(Tibo(), engine::Handle<GamePartHost>(&Host()));
}

void FallingFoodMealCreationTask::Initialize(engine::Handle<GamePartHost> host, const RecipeData& recipe,
                                             bool isFirstLevelInSession) {
    // Checked before anything is set up. The lanes are picked by index modulo 2, so points after
    // the second are not used for spawning.
    if (_foodItemSpawnPoints.size() < 2 || _foodItemEndPoints.size() < 2)
        throw std::logic_error(fmt::format("The cooking task {} needs two lanes", Owner().Name()));
    MealCreationTaskBase::Initialize(std::move(host), recipe, isFirstLevelInSession);
    _progressBoardView->CreateProductsForRecipe(Foods().GetFoodItemData(recipe.Ingredients));
    // Read while the multicooker is still in its resting place, since FinishTaskAsync puts it back
    // to this position after the opening has moved it.
    _multiCookerInitialPosition = MultiCooker().LocalPosition();
}

// The recipe is introduced on the board and the multicooker opens; the food falls, and taps are
// taken once it has fallen for a moment.
engine::Task<> FallingFoodMealCreationTask::StartTaskAsync() {
    auto& input = Host().Input();
    input.SetIsLock(true);
    co_await engine::Delay(LengthOf(Host().PlayVoice(CookingAudioEnum::Lets_cook_together)));
    // Not awaited, so this line is spoken over the board's introduction.
    Host().PlayVoice(CookingAudioEnum::To_cook_dish_we_need_ingredients);
    co_await _progressBoardView->ShowRecipeIntroductionAnimationAsync(engine::Handle<GamePartHost>(&Host()));
    co_await Cooker().OpenMultiCookerAnimationAsync();
    // Started without waiting: the spawn loop lasts until the meal is finished, and awaiting it
    // would keep the input locked all that time.
    foundation::FrameTaskExtensions::Run(StartFoodItemsFallAsync());
    co_await engine::Delay(LockedFallSeconds);
    input.SetIsLock(false);
    if (IsFirstLevelInSession()) Host().Hints().Report(TutorialTrigger);
}

// Spawns one food every SpawnSeconds until the recipe is complete, then finishes the task from the
// same coroutine.
engine::Task<> FallingFoodMealCreationTask::StartFoodItemsFallAsync() {
    const size_t ingredients = Recipe().Ingredients.size();
    while (true) {
        if (StopsBeforeSpawn()) break;
        PrepareFoodItem();
        // Looked at after the spawn, so unless StopsBeforeSpawn ends the loop first, one more food
        // drops after the last ingredient is in. An ingredient counts when its jump has ended, not
        // when it is tapped.
        if (_correctItems.size() == ingredients) break;
        co_await engine::Delay(SpawnSeconds);
    }
    co_await FinishTaskAsync();
}

void FallingFoodMealCreationTask::PrepareFoodItem() {
    auto* item = Factory().GetFreeInteractiveFoodItem();
    if (!item) throw std::logic_error(fmt::format("The food template of {} is no food item", Owner().Name()));
    // Foods 0, 1, 2, 3 take lanes 0, 1, 0, 1; the spawn and end points of a lane share its index.
    const size_t lane = static_cast<size_t>(_currentFoodItemIndex % 2);
    item->GetTransform().SetPosition(_foodItemSpawnPoints[lane]);
    item->Initialize(Record(DrawFood()));
    Subscribe(*item);
    engine::Handle<InteractiveFoodItem> fallen(item);
    engine::Handle<FallingFoodMealCreationTask> self(this);
    engine::DoMove(item->GetTransform(), _foodItemEndPoints[lane], FallSpeed)->OnComplete([self, fallen] {
        // An item that reaches the bottom goes back by itself. The IsShown check keeps one that
        // was already returned, and so shows no food, from being returned twice.
        if (self && fallen && fallen->IsShown()) self->Factory().ReturnInteractiveFoodItem(*fallen);
    });
    ++_currentFoodItemIndex;
}

// Handles a tap from the child or from the tutorial; the tutorial's helper decides through
// ignoreInputBlock whether the lock applies. An empty handle or a locked input ends it before
// anything changes.
engine::Task<> FallingFoodMealCreationTask::OnFoodItemClickedAsync(engine::Handle<InteractiveFoodItem> foodItem,
                                                                   bool ignoreInputBlock) {
    if (!foodItem || (!ignoreInputBlock && Host().Input().IsLock())) co_return;
    // Done before the first wait, so a second tap on the same food cannot count while it is
    // flying.
    foodItem->DisableInteraction();
    // Kept in a local because the item may be gone or reset by the time the jump is over.
    const FoodItemType type = foodItem->Type();
    ShowIngredientTitle(type, TitleHoldSeconds);
    SayFood(*foodItem->Data());
    ResetHelper();
    if (Recipe().IsPartOfRecipe(type)) {
        // Called at the tap, ahead of the jump, so a food drawn during the flight already takes
        // this ingredient into account. _correctItems follows only after the landing.
        OnCorrectTap(type);
        Host().Vibrate();
        Host().Hints().Reset(WrongProduct);
        // The sound is for a new ingredient. Two foods of one type tapped before the first lands
        // both play it, since neither is in _correctItems yet.
        if (!_correctItems.contains(type)) Host().PlayEffect(CookingAudioEnum::Correct_1);
        _tiboAnimation->PlayTiboCorrectProductAnimation();
        co_await foodItem->JumpToTargetAnimationAsync(MultiCooker().Position(), JumpSeconds, JumpScale, JumpPower);
        if (!foodItem) co_return;
        foodItem->GetTransform().SetLocalPosition(glm::vec3(0));
        _progressBoardView->SetProductCompleted(type);
        _correctItems.insert(type);
        Factory().ReturnInteractiveFoodItem(*foodItem);
        co_return;
    }
    Host().VibrateError();
    Host().Hints().Report(WrongProduct);
    // The reaction is kept by reference across the waits below, so what it refers to has to last
    // until the last knock is done.
    const auto& reaction = _tiboAnimation->PlayTiboWrongProductAnimation(engine::Random::Shared());
    for (const auto& [point, seconds] : reaction.TargetPositionsAndDelay) {
        if (!foodItem) co_return;
        // Each point is one leg of the knock, flown at depth 0 with the food's own size (scale 1).
        // The handle is checked again before each leg.
        co_await foodItem->JumpToTargetAnimationAsync({point.x, point.y, 0}, seconds, 1, KnockPower);
    }
}

// Shrinks all food in play at once. The items stay handed out afterwards; Reset returns them to
// the pool.
engine::Task<> FallingFoodMealCreationTask::HideProductsAsync() {
    auto hide = engine::New<engine::Sequence>();
    hide->AppendInterval(HideSeconds);
    for (auto* item : FoodInPlay()) {
        // Stops a fall or jump still running, which would otherwise go on moving the food while it
        // shrinks.
        engine::TweenSystem::Current().KillTarget(item->Owner());
        // Joined instead of appended, so the foods vanish together and not one after another. The
        // intervals around them give the sequence a length even when no food is in play.
        hide->Join(engine::DoScale(item->GetTransform(), glm::vec3(0), HideSeconds));
    }
    hide->AppendInterval(HideSeconds);
    hide->SetTarget(Owner());
    co_await *hide;
}

// The rest of the food shrinks away and the multicooker closes as Tibo cheers; the task ends as he
// finishes, and the multicooker goes back in a moment later.
engine::Task<> FallingFoodMealCreationTask::FinishTaskAsync() {
    HeldSound cheer = Host().PlayVoice(CookingAudioEnum::Yay_now_we_can_cook_dish);
    // The length is taken up front, but the wait based on it starts only after the food is hidden
    // and the lid is closed.
    const float cheerSeconds = cheer.Length();
    co_await HideProductsAsync();
    co_await Cooker().CloseMultiCookerAnimationAsync();
    co_await engine::Delay(ClipWait(cheerSeconds, FinishVoiceLead));
    co_await MealCreationTaskBase::FinishTaskAsync();
    co_await engine::Delay(CookerBackDelay);
    MultiCooker().SetLocalPosition(_multiCookerInitialPosition);
}

// Clears what is on screen only; the collected foods are cleared by the next Initialize.
void FallingFoodMealCreationTask::Reset() {
    ReturnAllFood();
    _progressBoardView->Reset();
}

engine::Task<> FallingFoodMealCreationTask::ShowTutorialAsync() {
    // Measured on the first lane and used for a food from either one, so both lanes should span
    // the same height. A spawn at 6 and an end at -4 give 10.
    const float fallHeight = _foodItemSpawnPoints[0].y - _foodItemEndPoints[0].y;
    engine::Handle<FallingFoodMealCreationTask> self(this);
    co_await Help().ShowTutorialAsync(
        GetRandomCorrectProduct(std::make_pair(HintBandLow, HintBandHigh)), fallHeight, FallSpeed,
        [self](engine::Handle<InteractiveFoodItem> item, bool ignoreLock) -> engine::Task<> {
            // A task that is gone still has to hand back something to await, hence the completed
            // task.
            return self ? self->OnFoodItemClickedAsync(std::move(item), ignoreLock) : engine::Task<>::Completed();
        });
}

FoodItemType MealCreationCookingTask::DrawFood() {
    return DrawFallingFood(Foods(), Recipe(), static_cast<int>(_correctItems.size()), engine::Random::Shared());
}

void MealCreationCookingTaskWithNewBalance::Initialize(engine::Handle<GamePartHost> host, const RecipeData& recipe,
                                                       bool isFirstLevelInSession) {
    // A working copy, because collected foods are taken out of it while the recipe has to stay
    // whole for IsPartOfRecipe.
    _ingredientsToCollect = recipe.Ingredients;
    FallingFoodMealCreationTask::Initialize(std::move(host), recipe, isFirstLevelInSession);
}

FoodItemType MealCreationCookingTaskWithNewBalance::DrawFood() {
    return DrawFallingFoodFixedBalance(Foods(), Recipe(), _ingredientsToCollect, engine::Random::Shared());
}

// Runs before the food's jump, so the next DrawFood works with the updated list even while the
// food is in the air.
void MealCreationCookingTaskWithNewBalance::OnCorrectTap(FoodItemType type) {
    TakeCollected(_ingredientsToCollect, type);
}

// --- Standing food.

void MealCreationCookingTaskWithStaticFood::Fields(engine::FieldTable<MealCreationCookingTaskWithStaticFood>& t) {
    t.Inherit<MealCreationTaskBase>();
    t.Add("foodItemSpawnPoints", &MealCreationCookingTaskWithStaticFood::_foodItemSpawnPoints).Required();
}

void MealCreationCookingTaskWithStaticFood::MakeTiboAnimation() {
    _tiboAnimation =
        engine::New<TiboCookingAnimationControllerVariation>(Tibo(), engine::Handle<GamePartHost>(&Host()));
}

void MealCreationCookingTaskWithStaticFood::Initialize(engine::Handle<GamePartHost> host, const RecipeData& recipe,
                                                       bool isFirstLevelInSession) {
    if (_foodItemSpawnPoints.empty())
        throw std::logic_error(fmt::format("The cooking task {} has no place for its food", Owner().Name()));
    MealCreationTaskBase::Initialize(std::move(host), recipe, isFirstLevelInSession);
    // The ingredients the rounds will ask for. ShowProductsAsync takes an empty list as the end of
    // the meal.
    _correctIngredients = StandingRoundIngredients(recipe, engine::Random::Shared());
    // Stays null until the first round is laid out, which WrongTapAsync checks before it names the
    // food.
    _correctFoodItemData = nullptr;
    _roundLocked = false;
    _roundAsked = false;
}

// Tibo greets the child and names the dish, the multicooker opens and the first round is asked
// for; no help shows and no tap counts meanwhile.
engine::Task<> MealCreationCookingTaskWithStaticFood::StartTaskAsync() {
    auto& host = Host();
    host.Hints().SetEnabled(false);
    host.Input().SetIsLock(true);
    _tiboAnimation->Play(clips::CookIntro, false);
    co_await engine::Delay(LengthOf(host.PlayVoice(CookingAudioEnum::Hi_im_tibo_welcome_to_my_kitchen)));
    _tiboAnimation->Play(clips::CookIntro2, false);
    co_await engine::Delay(LengthOf(host.PlayVoice(CookingAudioEnum::I_will_show_you_my_favorite_dish)));
    co_await engine::Delay(LengthOf(host.PlayVoice(CookingAudioEnum::To_cook_this_dish_we_need_some_ingredients)));
    co_await Cooker().OpenMultiCookerAnimationAsync();
    co_await ShowProductsAsync();
    // The input and the hints are given back before the tutorial is reported, so the child can act
    // on it at once.
    host.Input().SetIsLock(false);
    host.Hints().SetEnabled(true);
    if (IsFirstLevelInSession()) host.Hints().Report(TutorialTrigger);
}

// Shows one round and asks for its food, or finishes the meal when no ingredient is left. The
// caller keeps the input locked throughout, and _roundAsked turns true only after the request has
// been spoken.
engine::Task<> MealCreationCookingTaskWithStaticFood::ShowProductsAsync() {
    _roundAsked = false;
    if (_correctIngredients.empty()) co_return co_await FinishTaskAsync();
    co_await PrepareFoodItemsAsync();
    auto& host = Host();
    host.Hints().ResetAll();
    _tiboAnimation->Play(clips::CookAsk, false);
    co_await engine::Delay(ClipWait(LengthOf(host.PlayVoice(CookingAudioEnum::Can_you_find_the)), RequestLead));
    // Relies on PrepareFoodItemsAsync having set the round's correct record just before.
    co_await engine::Delay(LengthOf(host.PlayVoice(_correctFoodItemData->Audio)));
    _tiboAnimation->Play(clips::CookingIdle, true);
    _roundAsked = true;
}

// Fills every place with one food, PlaceSeconds apart, with a pause after the last one too: three
// places take three pauses. The round has to hold a food for each place.
engine::Task<> MealCreationCookingTaskWithStaticFood::PrepareFoodItemsAsync() {
    const int places = static_cast<int>(_foodItemSpawnPoints.size());
    const auto round = LayOutStandingRound(Foods(), Recipe(), _correctIngredients, places, engine::Random::Shared());
    for (int place = 0; place < places; ++place) {
        auto* item = Factory().GetFreeInteractiveFoodItem();
        if (!item) throw std::logic_error(fmt::format("The food template of {} is no food item", Owner().Name()));
        item->GetTransform().SetPosition(_foodItemSpawnPoints[static_cast<size_t>(place)]);
        const auto& record = Record(round.Foods[static_cast<size_t>(place)]);
        // Points at the record itself, so the storage has to keep it alive for the round.
        // CorrectPlace has to be one of the places, or the previous round's food would still be
        // asked for.
        if (place == round.CorrectPlace) _correctFoodItemData = &record;
        item->Initialize(record);
        Subscribe(*item);
        Host().PlayEffect(CookingAudioEnum::Tap_13);
        co_await engine::Delay(PlaceSeconds);
    }
}

// Waits until the time is up, a newer tap arrives or the task is gone, and returns true only if
// this tap is still the latest. If tap 3 waits 2 seconds and tap 4 comes after 1.2, the wait ends
// then with false.
engine::Task<bool> MealCreationCookingTaskWithStaticFood::WaitForTapAsync(float seconds, int tap) {
    const double end = engine::Runtime::Current().Time().time + seconds;
    engine::Handle<MealCreationCookingTaskWithStaticFood> self(this);
    co_await engine::Until(
        [self, tap, end] { return !self || self->_tapNumber != tap || engine::Runtime::Current().Time().time >= end; });
    co_return self && self->_tapNumber == tap;
}

engine::Task<> MealCreationCookingTaskWithStaticFood::OnFoodItemClickedAsync(
    engine::Handle<InteractiveFoodItem> foodItem, bool ignoreInputBlock) {
    if (!foodItem || (!ignoreInputBlock && Host().Input().IsLock())) co_return;
    // Every accepted tap, right or wrong, takes a new number. A WrongTapAsync still under way
    // compares its own number with the latest and gives up when they differ.
    const int tap = ++_tapNumber;
    // Cuts off the reply or request left over from an earlier wrong tap before the new food's name
    // is spoken.
    _localizedAudioStream.Stop();
    foodItem->DisableInteraction();
    ShowIngredientTitle(foodItem->Type(), TitleHoldSeconds);
    SayFood(*foodItem->Data());
    ResetHelper();
    if (Recipe().IsPartOfRecipe(foodItem->Type()))
        co_await CorrectTapAsync(std::move(foodItem));
    else
        co_await WrongTapAsync(std::move(foodItem), tap);
}

// Tibo knocks the food away, says no and asks again; a newer tap silences what is left of it.
engine::Task<> MealCreationCookingTaskWithStaticFood::WrongTapAsync(engine::Handle<InteractiveFoodItem> foodItem,
                                                                    int tap) {
    auto& host = Host();
    host.VibrateError();
    host.Hints().Report(WrongProduct);
    const auto& reaction = _tiboAnimation->PlayTiboWrongProductAnimation(engine::Random::Shared());
    for (const auto& [point, seconds] : reaction.TargetPositionsAndDelay) {
        if (!foodItem) co_return;
        co_await foodItem->JumpToTargetAnimationAsync({point.x, point.y, 0}, seconds, 1,
                                                      FallingFoodMealCreationTask::KnockPower);
    }
    // The knock itself is played to its end even after a newer tap; only the talking and Tibo's
    // following clips are dropped.
    if (_tapNumber != tap) co_return;
    _tiboAnimation->Play(clips::CookNo, false);
    _localizedAudioStream = host.PlayVoice(CookingAudioEnum::Nope_lets_try_another_one);
    if (!co_await WaitForTapAsync(_localizedAudioStream.Length(), tap)) co_return;
    _tiboAnimation->Play(clips::CookAsk, false);
    _localizedAudioStream = host.PlayVoice(CookingAudioEnum::Can_you_find_the);
    if (!co_await WaitForTapAsync(ClipWait(_localizedAudioStream.Length(), RequestLead), tap)) co_return;
    if (!_correctFoodItemData) co_return;
    _localizedAudioStream = host.PlayVoice(_correctFoodItemData->Audio);
    ShowIngredientTitle(_correctFoodItemData->Type, TitleHoldSeconds);
    _tiboAnimation->Play(clips::CookingIdle, true);
}

// The ingredient jumps into the multicooker, the rest vanishes and the next round is asked for
// (or, after the last, the meal is done); the input is held until then.
engine::Task<> MealCreationCookingTaskWithStaticFood::CorrectTapAsync(engine::Handle<InteractiveFoodItem> foodItem) {
    auto& host = Host();
    const FoodItemType type = foodItem->Type();
    // Locked before the first wait, so no other food can be tapped during the jump, the clearing
    // and the next round's set-up.
    host.Input().SetIsLock(true);
    _roundLocked = true;
    _roundAsked = false;
    host.Vibrate();
    host.Hints().Reset(WrongProduct);
    if (!_correctItems.contains(type)) host.PlayEffect(CookingAudioEnum::Correct_1);
    _tiboAnimation->PlayTiboCorrectProductAnimation();
    co_await foodItem->JumpToTargetAnimationAsync(MultiCooker().Position(), FallingFoodMealCreationTask::JumpSeconds,
                                                  FallingFoodMealCreationTask::JumpScale,
                                                  FallingFoodMealCreationTask::JumpPower);
    // If the item vanished during its flight there is nothing to return, but the ingredient below
    // still counts as collected.
    if (foodItem) {
        foodItem->GetTransform().SetLocalPosition(glm::vec3(0));
        Factory().ReturnInteractiveFoodItem(*foodItem);
    }
    _correctItems.insert(type);
    // The tapped food was returned above, so it is no longer in this list and does not play the
    // hiding animation. The list is a copy, so items going back to the pool do not disturb the
    // loop.
    for (auto* item : FoodInPlay())
        if (auto* standing = dynamic_cast<StaticInteractiveFoodItem*>(item))
            foundation::FrameTaskExtensions::Run(standing->HideAsync());
    co_await engine::Delay(NextRoundDelay);
    // After the last ingredient this runs the whole finish as well, so the input stays locked
    // until the closing words are over.
    co_await ShowProductsAsync();
    _roundLocked = false;
    host.Input().SetIsLock(false);
    _tiboAnimation->Play(clips::CookingIdle, true);
}

engine::Task<> MealCreationCookingTaskWithStaticFood::HideProductsAsync() {
    auto hide = engine::New<engine::Sequence>();
    hide->AppendInterval(FallingFoodMealCreationTask::HideSeconds);
    // Some foods may still be shrinking from the last correct tap. Their tweens are stopped and
    // replaced by this one, while those already back in the pool are not listed.
    for (auto* item : FoodInPlay()) {
        engine::TweenSystem::Current().KillTarget(item->Owner());
        hide->Join(engine::DoScale(item->GetTransform(), glm::vec3(0), FallingFoodMealCreationTask::HideSeconds));
    }
    hide->AppendInterval(FallingFoodMealCreationTask::HideSeconds);
    hide->SetTarget(Owner());
    co_await *hide;
}

engine::Task<> MealCreationCookingTaskWithStaticFood::FinishTaskAsync() {
    co_await HideProductsAsync();
    co_await Cooker().CloseMultiCookerAnimationAsync();
    co_await engine::Delay(FinishDelay);
    _tiboAnimation->Play(clips::CookFinish, false);
    co_await engine::Delay(
        LengthOf(Host().PlayVoice(CookingAudioEnum::This_is_going_to_be_delicious_thanks_for_helping_lets_taste_it)));
    // Comes last, so the task is not reported as finished until Tibo's closing line has been heard
    // in full.
    co_await MealCreationTaskBase::FinishTaskAsync();
}

// The round's flags and remaining ingredients are left as they are; Initialize sets them again.
void MealCreationCookingTaskWithStaticFood::Reset() { ReturnAllFood(); }

// Standing food needs no height band or fall speed, so any recipe food in play will do. The tap
// goes through the same handler as the child's own.
engine::Task<> MealCreationCookingTaskWithStaticFood::ShowTutorialAsync() {
    engine::Handle<MealCreationCookingTaskWithStaticFood> self(this);
    co_await Help().ShowTutorialWithoutMovingCircleAsync(
        GetRandomCorrectProduct(std::nullopt),
        [self](engine::Handle<InteractiveFoodItem> item, bool ignoreLock) -> engine::Task<> {
            return self ? self->OnFoodItemClickedAsync(std::move(item), ignoreLock) : engine::Task<>::Completed();
        });
}

// After a wrong tap Tibo asks for the ingredient himself: the hand shows it in silence.
engine::Task<> MealCreationCookingTaskWithStaticFood::ShowTapHelperOnErrorAsync() {
    co_await Help().ShowTapHelperAsync(GetRandomCorrectProduct(std::nullopt), false);
}

}  // namespace games::cooking
