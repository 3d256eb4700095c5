/*
 * Supplies what the meal creation shows: pooled food items to tap, the factory that hands them
 * out, the multicooker's opening and closing, and the board of ingredients still to be found. A
 * food is taken from the factory, given its data by Initialize, sways until it jumps or hides, and
 * is stripped bare when it goes back to the pool. The board is filled by CreateProductsForRecipe,
 * revealed slot by slot by the introduction, and ticked off by food type. Most movements are
 * tweens awaited in coroutines, so the order of the awaits is the order seen on screen.
 */
#include "games/cooking/meal_creation_items.hpp"

#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tween_system.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/framework/game/game_part_host.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace games::cooking {

// --- The food items.

void InteractiveFoodItem::Fields(engine::FieldTable<InteractiveFoodItem>& t) {
    t.Add("spriteRenderer", &InteractiveFoodItem::_spriteRenderer).Required();
}

// Must run while the item still has its authored size, because jumps and the return to the pool
// both work from this scale.
void InteractiveFoodItem::InitializeItem() { _originalScale = GetTransform().LocalScale(); }

void InteractiveFoodItem::Initialize(const FoodItemData& data) {
    // Only the address is kept, so the data must outlive the item's use, up to ResetPoolItem. A
    // set pointer is also what makes the item answer a press.
    _data = &data;
    _spriteRenderer->sprite = engine::ObjectOf(data.DefaultSprite);
}

void InteractiveFoodItem::OnPressDown() {
    if (_data) _clicked.Raise(this);
}

void InteractiveFoodItem::KillTweens() {
    // Reaches the tweens whose target is this item's object, which is why the jump below sets that
    // target.
    if (engine::TweenSystem::Exists()) engine::TweenSystem::Current().KillTarget(Owner());
}

engine::Task<> InteractiveFoodItem::JumpToTargetAnimationAsync(glm::vec3 target, float duration, float scaleMultiplier,
                                                               float jumpPower) {
    // Older tweens stop first, or a growth still running would pull at the scale together with the
    // jump.
    KillTweens();
    auto& transform = GetTransform();
    auto jump = engine::New<engine::Sequence>();
    jump->Join(engine::DoJump(transform, target, jumpPower, 1, duration))
        .Join(engine::DoScale(transform, _originalScale * scaleMultiplier, duration));
    jump->SetEase(engine::Ease::Linear);
    jump->SetTarget(Owner());
    co_await *jump;
}

// A food back in the pool is put away: nothing of it shows or takes a touch until it is handed out
// again.
void InteractiveFoodItem::ResetPoolItem() {
    // Listeners go too, so whoever takes the item out again has to subscribe to its click anew.
    _clicked.Clear();
    KillTweens();
    GetTransform().SetLocalPosition(glm::vec3(0));
    GetTransform().SetLocalScale(_originalScale);
    _spriteRenderer->sprite = {};
    _data = nullptr;
    Owner().SetActive(false);
}

void StaticInteractiveFoodItem::Fields(engine::FieldTable<StaticInteractiveFoodItem>& t) {
    t.Inherit<InteractiveFoodItem>();
    t.Add("spriteRendererFrameAnimation", &StaticInteractiveFoodItem::_spriteRendererFrameAnimation).Required();
    t.Add("maxAmplitude", &StaticInteractiveFoodItem::_maxAmplitude);
    t.Add("maxAmplitudeSpeed", &StaticInteractiveFoodItem::_maxAmplitudeSpeed);
}

// The scale is taken as the pool makes the item, so that an item made and laid out in one frame
// grows to its own size too.
void StaticInteractiveFoodItem::InitializeItem() {
    InteractiveFoodItem::InitializeItem();
    _startScale = glm::vec2(OriginalScale());
}

void StaticInteractiveFoodItem::Initialize(const FoodItemData& data) {
    InteractiveFoodItem::Initialize(data);
    auto& transform = GetTransform();
    _sideMovement = true;
    // The sway swings about this point, so the item must be laid out in its place before
    // Initialize is called.
    _startPosition = transform.Position();
    transform.SetLocalScale(glm::vec3(0));
    engine::DoScale(transform, glm::vec3(_startScale, 0), GrowSeconds)->SetEase(engine::Ease::OutBack);
    // Each item draws its own width and speed, so that neighbours do not sway in step.
    _amplitude = foundation::PelloRandom::Range(MinAmplitude, _maxAmplitude);
    _amplitudeSpeed = foundation::PelloRandom::Range(MinAmplitudeSpeed, _maxAmplitudeSpeed);
    _spriteRendererFrameAnimation->Reset();
}

void StaticInteractiveFoodItem::Update(const engine::FrameTime& time) {
    if (!_sideMovement) return;
    const float t = static_cast<float>(time.time);
    // Computed from the fixed start and not from the last position, so no drift builds up. With
    // amplitude 0.1 and speed 2, the item is 0.1 to the right at t = 0.785 s, where the sine is
    // about 1.
    GetTransform().SetPosition(_startPosition + glm::vec3(_amplitude * std::sin(t * _amplitudeSpeed), 0, 0));
}

engine::Task<> StaticInteractiveFoodItem::JumpToTargetAnimationAsync(glm::vec3 target, float duration,
                                                                     float scaleMultiplier, float jumpPower) {
    // The sway must stop before the jump, since Update would otherwise write the old place back in
    // each frame.
    _sideMovement = false;
    // The frame animation plays before the first jump only; later jumps start at once, until
    // ResetPoolItem clears the flag.
    if (!_spriteAnimationPlayed) co_await _spriteRendererFrameAnimation->PlayAnimationAsync();
    _spriteAnimationPlayed = true;
    co_await InteractiveFoodItem::JumpToTargetAnimationAsync(target, duration, scaleMultiplier, jumpPower);
}

engine::Task<> StaticInteractiveFoodItem::HideAsync() {
    engine::Handle<StaticInteractiveFoodItem> self(this);
    // Runs alongside the shrinking instead of before it. The item goes back to the pool only when
    // it has shrunk, and only if it still exists then.
    foundation::FrameTaskExtensions::Run(_spriteRendererFrameAnimation->PlayAnimationAsync());
    auto shrink = engine::DoScale(GetTransform(), glm::vec3(0), HideSeconds);
    co_await *shrink;
    if (self) self->ReturnToPool();
}

void StaticInteractiveFoodItem::ResetPoolItem() {
    InteractiveFoodItem::ResetPoolItem();
    _spriteAnimationPlayed = false;
    // Keeps Update from moving the item away from the pool position it was just given.
    _sideMovement = false;
}

// --- The pool.

FoodItemFactory::FoodItemFactory(engine::SceneObject& itemTemplate, int defaultPoolCapacity,
                                 engine::SceneObject& parent)
    : _pool(itemTemplate, defaultPoolCapacity, parent) {}

// Undoes the switching off done by ResetPoolItem. The result is null when the pooled component is
// not an InteractiveFoodItem, so callers must test it.
InteractiveFoodItem* FoodItemFactory::GetFreeInteractiveFoodItem() {
    auto* item = dynamic_cast<InteractiveFoodItem*>(&_pool.GetFreeObject());
    if (item) item->Owner().SetActive(true);
    return item;
}

std::vector<InteractiveFoodItem*> FoodItemFactory::GetUsedInteractiveFoodItem() const {
    std::vector<InteractiveFoodItem*> used;
    const auto& free = _pool.NotInUseObjects();
    for (auto* item : _pool.AllObjects())
        if (std::find(free.begin(), free.end(), item) == free.end())
            if (auto* food = dynamic_cast<InteractiveFoodItem*>(item)) used.push_back(food);
    return used;
}

void FoodItemFactory::ReturnInteractiveFoodItem(InteractiveFoodItem& item) { _pool.ReturnObject(item); }

void FoodItemFactory::ReturnAllItems() { _pool.ReturnAllItemsToPool(); }

// --- The multicooker.

void MultiCookerAnimationController::Fields(engine::FieldTable<MultiCookerAnimationController>& t) {
    t.Add("multiCooker", &MultiCookerAnimationController::_multiCooker).Required();
    t.Add("lid", &MultiCookerAnimationController::_lid).Required();
    t.Add("multiCookerOpenedPosition", &MultiCookerAnimationController::_multiCookerOpenedPosition);
    t.Add("lidOpenedPosition", &MultiCookerAnimationController::_lidOpenedPosition);
    t.Add("lidOpenedAngle", &MultiCookerAnimationController::_lidOpenedAngle);
}

void MultiCookerAnimationController::OnCreated() {
    // Notes the closed place before an opening moves the lid; closing brings the lid back to it.
    if (_lid) _originalLidPosition = _lid->GetTransform().LocalPosition();
}

engine::Task<> MultiCookerAnimationController::OpenMultiCookerAnimationAsync() {
    // The body arrives first and only then does the lid lift and turn, both of these together.
    co_await *engine::DoLocalMove(_multiCooker->GetTransform(), _multiCookerOpenedPosition, BodySeconds);
    auto& lid = _lid->GetTransform();
    auto open = engine::New<engine::Sequence>();
    open->Join(engine::DoLocalMove(lid, _lidOpenedPosition, LidSeconds))
        .Join(engine::DoLocalRotate(lid, glm::vec3(0, 0, _lidOpenedAngle), LidSeconds));
    open->SetTarget(*_lid);
    co_await *open;
}

// Moves the lid only, back to its noted place and to angle 0; the body stays where the opening put
// it.
engine::Task<> MultiCookerAnimationController::CloseMultiCookerAnimationAsync() {
    auto& lid = _lid->GetTransform();
    auto close = engine::New<engine::Sequence>();
    close->Join(engine::DoLocalMove(lid, _originalLidPosition, LidSeconds))
        .Join(engine::DoLocalRotate(lid, glm::vec3(0), LidSeconds));
    close->SetTarget(*_lid);
    co_await *close;
}

// --- The progress board.

void ProgressBoardViewItem::Fields(engine::FieldTable<ProgressBoardViewItem>& t) {
    t.Add("greenCheckmark", &ProgressBoardViewItem::_greenCheckmark).Required();
    t.Add("foodIcon", &ProgressBoardViewItem::_foodIcon).Required();
}

// Fills the slot without switching its object on; the introduction does that for slots marked as
// initialised here.
void ProgressBoardViewItem::SetItemView(const FoodItemData& data) {
    _greenCheckmark->SetActive(false);
    _foodType = data.Type;
    _foodIcon->sprite = engine::ObjectOf(data.DrawnSprite);
    _isInitialized = true;
}

// The tick's own active state is the record of completion, so there is no second flag to keep in
// step.
bool ProgressBoardViewItem::IsCompleted() const { return _greenCheckmark->ActiveSelf(); }

void ProgressBoardViewItem::SetCompleted() {
    // A second call for the same food leaves the tick alone instead of growing it again from
    // nothing.
    if (IsCompleted()) return;
    auto& tick = _greenCheckmark->GetTransform();
    tick.SetLocalScale(glm::vec3(0));
    _greenCheckmark->SetActive(true);
    engine::DoScale(tick, glm::vec3(1), TickSeconds)->SetEase(engine::Ease::OutBack);
}

void ProgressBoardViewItem::Reset() {
    Owner().SetActive(false);
    _greenCheckmark->SetActive(false);
    _foodIcon->sprite = {};
    _foodType = FoodItemType::None;
    _isInitialized = false;
}

void ProgressBoardView::Fields(engine::FieldTable<ProgressBoardView>& t) {
    t.Add("boardViewTransform", &ProgressBoardView::_boardViewTransform).Required();
    t.Add("foodItems", &ProgressBoardView::_foodItems).Required();
}

void ProgressBoardView::CreateProductsForRecipe(const std::vector<const FoodItemData*>& ingredients) {
    const size_t n = ingredients.size();
    // Two slots are needed even for one ingredient, because the centring below reads slots 0 and
    // 1. The test comes before any slot is changed.
    if (n > _foodItems.size() || _foodItems.size() < 2)
        throw std::invalid_argument("The progress board has too few slots for the recipe");
    for (size_t i = 0; i < n; ++i) _foodItems[i]->SetItemView(*ingredients[i]);
    // Stops here for an empty recipe, as n - 1 on an unsigned zero would wrap round to a huge
    // index.
    if (n == 0) return;
    auto& first = _foodItems[0]->GetTransform();
    auto& second = _foodItems[1]->GetTransform();
    if (n % 2 == 1) {
        // Midway between the first two, wherever the board stands.
        auto& last = _foodItems[n - 1]->GetTransform();
        // With an odd count the last item has no partner, so it is centred: with the first two at
        // x = 1 and x = 3 it goes to 2, at its own height.
        last.SetPosition({(first.Position().x + second.Position().x) / 2, last.Position().y, CentredSlotZ});
        return;
    }
    auto underneath = [](engine::Transform& slot, const engine::Transform& above) {
        const glm::vec3 at = above.Position();
        slot.SetPosition({at.x, slot.Position().y, at.z});
    };
    // With four items, slot 3 takes x and z from slot 1, and slot 2 from slot 0, each keeping its
    // own height. With two, both stay where they are.
    underneath(_foodItems[n - 1]->GetTransform(), second);
    underneath(_foodItems[n - 2]->GetTransform(), first);
}

engine::Task<> ProgressBoardView::SlotSoundAsync(engine::Handle<GamePartHost> host) {
    co_await engine::Delay(SlotSoundDelay);
    // The host may be gone after the delay, so the handle is tested before the sound is played.
    if (host) host->PlayEffect(CookingAudioEnum::Tap_13);
}

engine::Task<> ProgressBoardView::ShowRecipeIntroductionAnimationAsync(engine::Handle<GamePartHost> host) {
    auto& board = _boardViewTransform->GetTransform();
    // Read before the board moves, so that it can return to this place at the end.
    const glm::vec3 place = board.Position();
    engine::DoScale(board, glm::vec3(IntroductionScale), ComeSeconds);
    co_await *engine::DoMove(board, IntroductionPoint, ComeSeconds);
    // Works on a copy because the loop awaits between slots; a change to _foodItems meanwhile
    // cannot upset the iteration.
    auto slots = _foodItems;
    for (const auto& slot : slots) {
        if (!slot || !slot->IsInitialized()) continue;
        slot->GetTransform().SetLocalScale(glm::vec3(0));
        slot->Owner().SetActive(true);
        foundation::FrameTaskExtensions::Run(SlotSoundAsync(host));
        auto grow = engine::DoScale(slot->GetTransform(), glm::vec3(1), SlotSeconds);
        grow->SetEase(engine::Ease::OutBack);
        // Awaiting each growth makes the slots appear one after another, while the sound runs as
        // its own task and does not hold up the next slot.
        co_await *grow;
    }
    co_await engine::Delay(HoldSeconds);
    engine::DoMove(board, place, GoSeconds);
    co_await *engine::DoScale(board, glm::vec3(1), GoSeconds);
}

void ProgressBoardView::SetProductCompleted(FoodItemType type) {
    for (const auto& slot : _foodItems)
        if (slot && slot->FoodType() == type) return slot->SetCompleted();
}

void ProgressBoardView::Reset() {
    for (const auto& slot : _foodItems)
        if (slot) slot->Reset();
}

}  // namespace games::cooking
