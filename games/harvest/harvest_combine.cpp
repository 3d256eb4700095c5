/*
 * Runs the end of the harvest, from the full basket to the eaten meal. CombineView waits for the
 * button, takes a meal from MealFactory and moves it out on its door; the meal's ConsumeAsync then
 * plays the eating or drinking with Tibo. Meals are pooled, so Initialize and ResetView must undo
 * whatever consuming changed: parents, scales, positions and active flags. The long steps are
 * coroutines, and several check their handles again after a wait because objects can be destroyed
 * meanwhile.
 */
#include "games/harvest/harvest_combine.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tween_system.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/framework/input/game_play_input.hpp"
#include "games/harvest/harvest_walk.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace games::harvest {

// The listener captures this, so the handler has to stay at one address while it is subscribed;
// its owners hold it by unique_ptr.
SpineEventHandler::SpineEventHandler(engine::SkeletonAnimation& skeleton, std::string eventName,
                                     std::function<void()> action)
    : _skeleton(&skeleton), _eventName(std::move(eventName)), _action(std::move(action)) {
    _listener = skeleton.State().EventFired.Add([this](engine::TrackEntry&, const engine::SkeletonEvent& event) {
        if (!event.data || event.data->name != _eventName) return;
        // The action is moved out first because Dispose clears _action. It runs last, from a local
        // variable, so it may even destroy this handler.
        auto action = std::move(_action);
        Dispose();
        if (action) action();
    });
}

SpineEventHandler::~SpineEventHandler() { Dispose(); }

// Can be called repeatedly: once _listener is empty, nothing is left to remove, as when the
// destructor runs after the event has fired.
void SpineEventHandler::Dispose() {
    _action = {};
    if (_listener && _skeleton && _skeleton->HasData()) _skeleton->State().EventFired.Remove(*_listener);
    _listener.reset();
}

void MealView::Initialize(const ItemData& itemData, engine::Transform& itemPivot) {
    _itemData = &itemData;
    _mealType = itemData.Meal;
    _consumed = false;
    Owner().SetParent(&itemPivot.Owner(), false);
    GetTransform().SetLocalPosition(glm::vec3(0));
    Owner().SetActive(true);
}

// The meal is parked inactive under the factory's parent, so it no longer depends on the door or
// on Tibo's hand.
void MealView::ResetView(engine::Transform& mealParent) {
    Owner().SetParent(&mealParent.Owner(), false);
    GetTransform().SetLocalPosition(glm::vec3(0));
    Owner().SetActive(false);
}

void JuiceMealView::Fields(engine::FieldTable<JuiceMealView>& t) {
    t.Add("juice", &JuiceMealView::_juice).Required();
    t.Add("skins", &JuiceMealView::_skins).Required();
}

void JuiceMealView::Initialize(const ItemData& itemData, engine::Transform& itemPivot) {
    MealView::Initialize(itemData, itemPivot);
    const std::string skin = JuiceSkin(itemData.Meal);
    const glm::vec4* colour = _skins.Find(skin);
    if (!colour) throw std::invalid_argument(fmt::format("The juice glass has no skin {}", skin));
    // The authored scale is read once, before any drinking has changed it. Reading it again on a
    // reused glass could pick up a flattened juice.
    if (!_scaleCached) {
        _juiceScale = _juice->GetTransform().LocalScale();
        _scaleCached = true;
    }
    _juice->GetTransform().SetLocalScale(_juiceScale);
    _juice->SetColor(*colour);
    GetTransform().SetLocalScale(glm::vec3(1));
}

// The tweens are killed before the scale is restored, or a running drink tween would go on
// overwriting it. The glass and its juice are separate tween targets. Without a cached scale the
// juice is left alone, as _juiceScale is then only the default of 1.
void JuiceMealView::ResetView(engine::Transform& mealParent) {
    if (engine::TweenSystem::Exists()) {
        engine::TweenSystem::Current().KillTarget(Owner());
        engine::TweenSystem::Current().KillTarget(_juice->Owner());
    }
    MealView::ResetView(mealParent);
    if (_scaleCached) _juice->GetTransform().SetLocalScale(_juiceScale);
}

engine::Task<> JuiceMealView::ConsumeAsync(engine::Handle<TiboHarvestBehaviour> tibo,
                                           engine::Handle<GamePartHost> host) {
    // Keeping the world position makes the glass start from where it stands; the move to local
    // zero then ends exactly at the glass pivot.
    Owner().SetParent(&tibo->GlassPivot().Owner(), true);
    host->PlayEffect(HarvestAudioEnum::Disposal_garbage_0);
    auto take = engine::DoLocalMove(GetTransform(), glm::vec3(0), TakeSeconds);
    take->SetEase(engine::Ease::InSine);
    co_await *take;
    // Tibo or the host may be gone after the wait. The meal then stops here and never counts as
    // consumed.
    if (!tibo || !host) co_return;
    // Not awaited, so that the animation and the sinking juice run side by side.
    foundation::FrameTaskExtensions::Run(tibo->PlayAnimationAsync(TiboAnimation::Tibo_drink_juice, false));
    host->PlayEffect(HarvestAudioEnum::Drink);
    // The juice goes down as Tibo drinks.
    glm::vec3 empty = _juiceScale;
    // Only the height shrinks: a scale of (0.5, 0.8, 1) goes to (0.5, 0, 1). With TakeSeconds
    // before it, the whole meal lasts about 2.4 seconds.
    empty.y = 0;
    auto drink = engine::DoScale(_juice->GetTransform(), empty, DrinkSeconds);
    drink->SetEase(engine::Ease::InOutSine);
    co_await *drink;
    _consumed = true;
}

void PlateMealView::Fields(engine::FieldTable<PlateMealView>& t) {
    t.Add("parts", &PlateMealView::_parts).Required();
    t.Add("pathOffsets", &PlateMealView::_pathOffsets);
}

// The pieces' authored places and scales are cached on the first call. Later calls put them back,
// because each flight leaves its piece at the mouth, shrunk and inactive.
void PlateMealView::Initialize(const ItemData& itemData, engine::Transform& itemPivot) {
    MealView::Initialize(itemData, itemPivot);
    if (_cachedPartPositions.empty() || _cachedPartScales.empty()) {
        _cachedPartPositions.clear();
        _cachedPartScales.clear();
        for (const auto& part : _parts) {
            _cachedPartPositions.push_back(part->GetTransform().LocalPosition());
            _cachedPartScales.push_back(part->GetTransform().LocalScale());
        }
    }
    for (size_t i = 0; i < _parts.size(); ++i) {
        _parts[i]->SetParent(&Owner(), false);
        _parts[i]->GetTransform().SetLocalPosition(_cachedPartPositions[i]);
        _parts[i]->GetTransform().SetLocalScale(_cachedPartScales[i]);
        _parts[i]->SetActive(true);
    }
}

void PlateMealView::ResetView(engine::Transform& mealParent) {
    if (engine::TweenSystem::Exists())
        for (const auto& part : _parts)
            if (part) engine::TweenSystem::Current().KillTarget(*part);
    MealView::ResetView(mealParent);
    // Dropping the handlers ends their subscriptions. The time scale goes back to 1 in case the
    // reset comes while Tibo is held, and clearing _tibo makes a flight sequence still in its
    // first delay stop.
    _openMouthEvent.reset();
    _tiboFreeze.reset();
    if (_tibo) _tibo->SetAnimationTimeScale(1);
    _tibo = {};
}

engine::Task<> PlateMealView::ConsumeAsync(engine::Handle<TiboHarvestBehaviour> tibo,
                                           engine::Handle<GamePartHost> host) {
    _tibo = tibo;
    _host = host;
    _piecesLanded = false;
    engine::Handle<PlateMealView> self(this);
    // Both handlers subscribe before the eating animation starts, so that its events find them
    // listening. They hold a handle to the view, which turns empty if the plate is destroyed.
    _openMouthEvent = std::make_unique<SpineEventHandler>(tibo->SkeletonComponent(), OpenMouthEvent, [self] {
        if (self) foundation::FrameTaskExtensions::Run(self->PlayFlyPartsAnimationAsync());
    });
    _tiboFreeze = std::make_unique<SpineEventHandler>(tibo->SkeletonComponent(), TiboFrozeEvent, [self] {
        // Tibo holds his mouth open until the last piece is in.
        if (self && self->_tibo && !self->_piecesLanded) self->_tibo->SetAnimationTimeScale(0);
    });
    Owner().SetParent(nullptr, true);
    co_await tibo->PlayAnimationAsync(TiboAnimation::Tibo_eat, false);
    _consumed = true;
}

// Sends the pieces off one PieceGap apart and waits only for the last. With three pieces they
// start at 0.3, 0.6 and 0.9 seconds, and the last lands at 1.7. All flights take equally long, so
// the last to start is also the last to land.
engine::Task<> PlateMealView::PlayFlyPartsAnimationAsync() {
    co_await engine::Delay(PieceGap);
    if (!_tibo || !_host) co_return;
    _host->PlayEffect(HarvestAudioEnum::Disposal_garbage_0);
    const glm::vec3 mouth = _tibo->Mouth().Position();
    for (size_t i = 0; i < _parts.size(); ++i) {
        const glm::vec3 start = _parts[i]->GetTransform().Position();
        // The offset is relative to the piece's start: from (5, 0, 0) the first default offset
        // leads through (3, 2, 0). The modulo reuses offsets when there are more pieces, so with
        // three offsets the fourth piece takes the first again.
        std::vector<glm::vec3> path{start + _pathOffsets[i % _pathOffsets.size()], mouth};
        if (i + 1 < _parts.size()) {
            foundation::FrameTaskExtensions::Run(PartAnimationAsync(path, _parts[i]));
            co_await engine::Delay(PieceGap);
        } else {
            co_await PartAnimationAsync(path, _parts[i]);
        }
    }
    _piecesLanded = true;
    if (_tibo) _tibo->SetAnimationTimeScale(1);
    if (_host) _host->PlayEffect(HarvestAudioEnum::Eat);
}

// Path and handle are taken by value because the coroutine may run on unawaited, after the
// caller's loop has moved on.
engine::Task<> PlateMealView::PartAnimationAsync(std::vector<glm::vec3> path,
                                                 engine::Handle<engine::SceneObject> part) {
    if (!part) co_return;
    auto& transform = part->GetTransform();
    engine::DoScale(transform, transform.LocalScale() * PieceScale, PieceFlightSeconds);
    auto flight = engine::DoPath(transform, std::move(path), PieceFlightSeconds, engine::PathType::CatmullRom);
    flight->SetEase(engine::Ease::InCubic);
    flight->OnComplete([part] {
        if (part) part->SetActive(false);
    });
    co_await *flight;
}

MealFactory::MealFactory(const MealStorage& mealStorage, engine::SceneObject& parent)
    : _mealStorage(&mealStorage), _mealParent(&parent.GetScene().CreateObject("MealParent", &parent)) {}

MealFactory::~MealFactory() = default;

MealView& MealFactory::CreateMeal(const ItemData& itemData, engine::Transform& itemPivot) {
    // The record is looked up before the pool map is touched, so a meal without a record throws
    // without leaving an empty pool entry. The cast below throws std::bad_cast if the pooled
    // object is no MealView.
    const auto& record = _mealStorage->GetMealData(itemData.Meal);
    auto& pool = _pools[itemData.Meal];
    if (!pool) pool = std::make_unique<foundation::PoolFactory>(record.View.Get(), 0, *_mealParent);
    auto& meal = dynamic_cast<MealView&>(pool->GetFreeObject());
    meal.Initialize(itemData, itemPivot);
    meal.Owner().SetActive(true);
    return meal;
}

// Null is accepted, so callers need not check whether they hold a meal. The pool is found by the
// type that the meal's Initialize stored.
void MealFactory::Release(MealView* meal) {
    if (!meal) return;
    meal->ResetView(_mealParent->GetTransform());
    auto found = _pools.find(meal->Type());
    if (found != _pools.end()) found->second->ReturnObject(*meal);
}

void CombineView::Fields(engine::FieldTable<CombineView>& t) {
    t.Add("animator", &CombineView::_animator).Required();
    t.Add("combineButton", &CombineView::_combineButton).Required();
    t.Add("bubblesParticle", &CombineView::_bubblesParticle).Required();
    t.Add("placementDoor", &CombineView::_placementDoor).Required();
    t.Add("juiceDoorPosition", &CombineView::_juiceDoorPosition).Required();
    t.Add("plateDoorPosition", &CombineView::_plateDoorPosition).Required();
    t.Add("itemPivot", &CombineView::_itemPivot).Required();
}

// The button's size and the door's place are read anew on each call, so call this while both are
// at rest; SetUp restores these values. The listeners are added only once, however often it is
// called.
void CombineView::Initialize(MealFactory& factory, GamePartHost& host) {
    _factory = &factory;
    _host = &host;
    // The handle tells whether the host still exists; the raw pointer beside it is what the calls
    // go through.
    _hostObject = &host;
    _cachedButtonSize = _combineButton->GetTransform().LocalScale();
    _doorStart = _placementDoor->GetTransform().LocalPosition();
    if (!_input) {
        _input = host.SharedInput();
        _clickListener = _input->Click().Add(
            this, [this](GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray) { OnClick(hit, hit2D, ray); });
    }
    if (!_bellListener)
        _bellListener =
            _animator->State().EventFired.Add(this, [this](engine::TrackEntry&, const engine::SkeletonEvent& event) {
                if (event.data && event.data->name == BellEvent && _hostObject)
                    _host->PlayEffect(HarvestAudioEnum::Bell_done_4);
            });
}

// The input is shared with the host and can outlive this view, so its listener is removed here.
// The pulse loops endlessly and would not stop by itself.
void CombineView::OnDestroyed() {
    if (_input && _clickListener) _input->Click().Remove(*_clickListener);
    if (_pulsation) _pulsation->Kill();
}

void CombineView::OnClick(GameRaycastHit, GameRaycastHit2D hit2D, engine::Ray3) {
    if (_buttonInteractable && hit2D.Object && hit2D.Object == _combineButton) ProcessMeal();
}

void CombineView::ProcessMeal() {
    if (!_buttonInteractable || !_hostObject) return;
    _host->PlayEffect(HarvestAudioEnum::Tap_7);
    _host->Vibrate();
    // Only raises a flag. TransformItemToMealAsync polls it and does the actual work.
    _processMealInProgress = true;
}

void CombineView::SetUp(engine::Transform& parent) {
    Owner().SetActive(true);
    Owner().SetParent(&parent.Owner(), false);
    GetTransform().SetLocalPosition(glm::vec3(0));
    _animator->State().SetAnimation(0, IdleAnimation, true);
    _processMealInProgress = false;
    _buttonInteractable = false;
    _placementDoor->GetTransform().SetLocalPosition(_doorStart);
    _combineButton->GetTransform().SetLocalScale(_cachedButtonSize);
    // Release moves the old meal off the door and back to its pool. Emptying _meal afterwards
    // keeps a following SetUp or Reset from returning the same meal twice.
    if (_factory) _factory->Release(_meal.TryGet());
    _meal = {};
}

// Leaves the combine inactive and without a parent. A pulse cut short here can leave the button at
// an odd size, which the next SetUp corrects.
void CombineView::Reset() {
    if (_pulsation) _pulsation->Kill();
    _buttonInteractable = false;
    _bubblesParticle->Stop(true);
    Owner().SetActive(false);
    Owner().SetParent(nullptr, false);
    if (_factory) _factory->Release(_meal.TryGet());
    _meal = {};
}

engine::Task<> CombineView::PlayAndWaitAsync(std::string animation) {
    auto entry = _animator->State().SetAnimation(0, animation, false);
    co_await engine::Until([entry] { return entry->IsComplete(); });
}

glm::vec3 CombineView::GetFinalPlacementDoorPosition(harvest::MealType mealType) const {
    return (ServedAsJuice(mealType) ? _juiceDoorPosition : _plateDoorPosition)->GetTransform().Position();
}

// The item and the callbacks are taken by value, so they live in the coroutine through all its
// waits. The button counts only between the end of the accept animation and the press.
engine::Task<engine::Handle<MealView>> CombineView::TransformItemToMealAsync(ItemData itemData,
                                                                             std::function<void()> hideBasket,
                                                                             std::function<void()> buttonPressed) {
    _buttonInteractable = false;
    co_await PlayAndWaitAsync(AcceptAnimation);
    if (hideBasket) hideBasket();
    auto& button = _combineButton->GetTransform();
    _pulsation = engine::DoScale(button, _cachedButtonSize * PulseScale, PulseSeconds);
    _pulsation->SetEase(engine::Ease::InOutSine);
    // Yoyo runs the scale up and back without end: a button of size 2 swings between 2 and 2.2,
    // 0.8 seconds each way.
    _pulsation->SetLoops(engine::Tween::EndlessLoops, engine::LoopType::Yoyo);
    _buttonInteractable = true;
    // Cleared before the wait, so that a press left over from an earlier meal cannot start the
    // machine.
    _processMealInProgress = false;
    engine::Handle<CombineView> self(this);
    co_await engine::Until([self] { return !self || self->_processMealInProgress; });
    _buttonInteractable = false;
    _bubblesParticle->Play();
    if (buttonPressed) buttonPressed();
    // The pulse has to end before the next tween, or both would write the button's scale.
    _pulsation->Kill();
    engine::DoScale(button, _cachedButtonSize, ButtonBackSeconds)->SetEase(engine::Ease::InOutSine);
    // The meal becomes a child of the door, so the door's move below carries it out.
    auto& meal = _factory->CreateMeal(itemData, _placementDoor->GetTransform());
    _meal = &meal;
    _host->PlayEffect(HarvestAudioEnum::Bubbles_2);
    co_await PlayAndWaitAsync(TransformAnimation);
    auto door =
        engine::DoMove(_placementDoor->GetTransform(), GetFinalPlacementDoorPosition(itemData.Meal), DoorSeconds);
    door->SetEase(engine::Ease::InOutSine);
    co_await *door;
    _bubblesParticle->Stop();
    // _meal is kept so that SetUp or Reset can release it later. If a Reset came during the waits,
    // it is empty and so is the returned handle.
    co_return _meal;
}

}  // namespace games::harvest
