/*
 * Runs the feeding of the meal and the wiping of the face as coroutines that are pushed along by
 * drag events. Initialize wires the events and builds the hint helper, so it comes before
 * StartTaskAsync, which brings the dragged things into view behind an input lock and then opens
 * play. Raising, dropping, biting and rubbing arrive as events that steer animations and hints,
 * until the last bite or a clean face starts FinishTaskAsync. A task can be initialised again for
 * another recipe, so old subscriptions are dropped before new ones are added. The napkin keeps its
 * own wiping state and reports to its task through events.
 */
#include "games/cooking/eating_tasks.hpp"

#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/property_tweens.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/framework/input/game_play_input.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace games::cooking {

namespace {

// The napkin's cool-down and sound times are seconds on this clock, narrowed from the runtime's
// time to float.
float GameTime() { return static_cast<float>(engine::Runtime::Current().Time().time); }

}  // namespace

// --- What the eating and the face cleaning share.

void DragCookingTask::Fields(engine::FieldTable<DragCookingTask>& t) {
    t.Add("handHelper", &DragCookingTask::_handHelper);
}

// Can run once per recipe, but the helper controller is built only the first time and kept. By
// then a hand must be there, either from the scene field or from SetHandHelper, or the call
// throws.
void DragCookingTask::Initialize(engine::Handle<GamePartHost> host, const RecipeData& recipe,
                                 bool isFirstLevelInSession) {
    BaseCookingTask::Initialize(host, recipe, isFirstLevelInSession);
    if (_dragCookingHelperController) return;
    if (!_handHelper) throw std::logic_error(fmt::format("The cooking task {} has no hint hand", Owner().Name()));
    // The host handle is moved away here, so nothing after this line may use it; the base class
    // was given it before.
    _dragCookingHelperController = engine::New<DragCookingHelperController>(std::move(host), _handHelper);
}

// A hand that is already set wins, so a template's hand never replaces one authored in the scene.
// It has to be called before the first Initialize to be of use.
void DragCookingTask::SetHandHelper(engine::Handle<engine::SceneObject> hand) {
    if (!_handHelper) _handHelper = std::move(hand);
}

// Turns a use before Initialize into a logic_error that names the task, instead of following an
// empty reference. The hint methods of both tasks go through here.
DragCookingHelperController& DragCookingTask::Help() const {
    if (!_dragCookingHelperController)
        throw std::logic_error(fmt::format("The cooking task {} was not initialised", Owner().Name()));
    return *_dragCookingHelperController;
}

// Called from drag events, which cannot await, so the hiding runs on as a task of its own while
// the drag goes ahead.
void DragCookingTask::ResetHelper() {
    Host().Hints().Reset(HintTrigger::Idle);
    foundation::FrameTaskExtensions::Run(Help().HideDragHelperAsync());
}

engine::Task<> DragCookingTask::HideHelperAsync() { co_await Help().HideDragHelperAsync(); }

// --- Eating.

void EatingCookingTask::Fields(engine::FieldTable<EatingCookingTask>& t) {
    // Brings in the base's handHelper field; without it a hand authored in the scene would not
    // reach this task.
    t.Inherit<DragCookingTask>();
    t.Add("tiboSkeletonAnimation", &EatingCookingTask::_tiboSkeletonAnimation).Required();
    t.Add("condimentCollider2D", &EatingCookingTask::_condimentCollider2D).Required();
    t.Add("eatingAreaCollider2D", &EatingCookingTask::_eatingAreaCollider2D).Required();
    // Condiments are not required: with an empty list the loops over them do nothing and the meal
    // can still be eaten.
    t.Add("condiments", &EatingCookingTask::_condiments);
    t.Add("crumbs", &EatingCookingTask::_crumbs).Required();
    t.Add("mouthPosition", &EatingCookingTask::_mouthPosition).Required();
}

void EatingCookingTask::Initialize(engine::Handle<GamePartHost> host, const RecipeData& recipe,
                                   bool isFirstLevelInSession) {
    DragCookingTask::Initialize(host, recipe, isFirstLevelInSession);
    _tiboAnimation = engine::New<TiboEatingAnimationController>(*_tiboSkeletonAnimation, host);
    // The last recipe's meal goes with its level.
    Unsubscribe();
    if (_mealController) _mealController->Owner().Destroy();
    std::string_view path = recipe.MealTemplate;
    // The scene lookup gets the path without a leading slash: "/Meals/Soup" is looked up as
    // "Meals/Soup". An empty path is tested first because front() on an empty view is undefined.
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    auto* mealTemplate = Owner().GetScene().Find(std::string(path));
    if (!mealTemplate) throw std::invalid_argument(fmt::format("The recipe {} names no meal at {}", recipe.Id, path));
    auto& meal = engine::CloneSceneObject(*mealTemplate, &Owner());
    // The clone is switched on whatever state the template is in, and it is set to the template's
    // world position because it is made under this task's object.
    meal.SetActive(true);
    meal.GetTransform().SetPosition(mealTemplate->GetTransform().Position());
    _mealController = meal.GetComponent<MealController>();
    if (!_mealController) throw std::invalid_argument(fmt::format("The meal at {} is no meal", path));
    _mealController->Initialize(host, *_eatingAreaCollider2D, host->Camera(), _mouthPosition);
    _mealController->FoodRaised().Add(this, &EatingCookingTask::OnFoodRaised);
    _mealController->FoodDropped().Add(this, &EatingCookingTask::OnFoodDropped);
    _mealController->Eaten().Add(this, &EatingCookingTask::OnMealEaten);
    for (const auto& condiment : _condiments) {
        condiment->Initialize(host->Camera(), host, *_condimentCollider2D);
        condiment->DragStarted().Add(this, &EatingCookingTask::ResetHelper);
        condiment->CondimentApplied().Add(this, &EatingCookingTask::OnCondimentApplied);
        condiment->DragEnded().Add(this, &EatingCookingTask::OnCondimentDragEnded);
        // Condiments start at scale zero, out of sight, and StartTaskAsync grows them once the
        // opening voice is over.
        condiment->GetTransform().SetLocalScale(glm::vec3(0));
    }
    for (const auto& crumb : _crumbs) crumb->SetEnabled(false);
    _feeding = false;
    _finishing = false;
    Host().Camera().GetTransform().SetPosition(CameraPlace);
}

void EatingCookingTask::Unsubscribe() {
    // Null checks matter here, as this also runs from OnDestroyed, when the meal or a condiment
    // may already be gone, and from the first Initialize, when there is no meal yet.
    if (_mealController) _mealController->Eaten().RemoveAll(this);
    for (const auto& condiment : _condiments) {
        if (!condiment) continue;
        condiment->DragStarted().RemoveAll(this);
        condiment->CondimentApplied().RemoveAll(this);
        condiment->DragEnded().RemoveAll(this);
    }
}

void EatingCookingTask::OnDestroyed() { Unsubscribe(); }

// Condiments i start growing (or shrinking) at 0.05 i (i + 1) s, each after the one before; the
// meal follows the last by half a second.
engine::Task<> EatingCookingTask::ScaleAllAsync(float to, bool withMeal) {
    auto all = engine::New<engine::Sequence>();
    float start = 0;
    for (size_t i = 0; i < _condiments.size(); ++i) {
        // The gap itself grows with i. With StaggerSeconds 0.1 four condiments start at 0, 0.1,
        // 0.3 and 0.6 s, and start keeps the last value for the meal.
        start += StaggerSeconds * static_cast<float>(i);
        auto step = engine::DoScale(_condiments[i]->GetTransform(), glm::vec3(to), GrowSeconds);
        // OutBack overshoots its target before settling. That gives a small bounce on the way to
        // 1, but on the way to 0 it would push the scale below zero, so shrinking keeps the
        // default ease.
        if (to > 0) step->SetEase(engine::Ease::OutBack);
        all->Insert(start, step);
    }
    if (withMeal && _mealController)
        all->Insert(start + MealHideDelay,
                    engine::DoScale(_mealController->GetTransform(), glm::vec3(to), GrowSeconds));
    all->SetTarget(Owner());
    co_await *all;
}

// Input stays locked through the voice, the growing, the pause and, in the first level of a
// session, the tutorial too. Only then can the child drag and does IsFeeding turn true, so the
// tutorial cannot be disturbed by a drag.
engine::Task<> EatingCookingTask::StartTaskAsync() {
    auto& host = Host();
    host.Input().SetIsLock(true);
    _voice = host.PlayVoice(CookingAudioEnum::I_so_hungry_please_feed_me);
    co_await engine::Delay(_voice.Length());
    _tiboAnimation->PlayIdleAnimation();
    co_await ScaleAllAsync(1, false);
    co_await engine::Delay(ReadySeconds);
    if (IsFirstLevelInSession()) (void)co_await host.Hints().TryAsync(Hints.TutorialTrigger);
    host.Input().SetIsLock(false);
    _feeding = true;
}

void EatingCookingTask::OnFoodRaised() {
    ResetHelper();
    _tiboAnimation->PlayOpenMouthAnimation();
}

// Closes the mouth that OnFoodRaised opened, and reports the early release so that the hints can
// answer it.
void EatingCookingTask::OnFoodDropped() {
    _tiboAnimation->PlayIdleAnimation();
    Host().Hints().Report(Hints.ReleasedEarly);
}

// He chews (or tastes the condiment owed); crumbs show once his chewing is over, and the last bite
// ends the task then, also when a sneeze cut the chewing short. A chewing that ends after the game
// was left starts nothing.
void EatingCookingTask::OnMealEaten(float progress) {
    // The callback runs when the chewing is over, perhaps after this task is destroyed, so it
    // holds a handle it can test instead of a bare this.
    engine::Handle<EatingCookingTask> self(this);
    _tiboAnimation->PlayChewingAnimation([self, progress] {
        if (!self || self->Host().Tasks().IsEnded()) return;
        self->ShowCrumbs(progress);
        // The flag lets the finish start once only, even if a second chewing callback arrives with
        // progress at 1 while the meal is already shrinking.
        if (progress >= 1 && !self->_finishing) {
            self->_finishing = true;
            foundation::FrameTaskExtensions::Run(self->FinishTaskAsync());
        }
    });
}

// Crumbs come in list order and those already shown stay. If one bite shows 2 and the next 3,
// crumb 2 is enabled at alpha 0 and fades in, while crumbs 0 and 1 keep their alpha and are merely
// faded towards 1, without a flicker.
void EatingCookingTask::ShowCrumbs(float progress) {
    const int shown = CrumbsShown(progress, static_cast<int>(_crumbs.size()));
    for (int i = 0; i < shown; ++i) {
        auto& crumb = _crumbs[static_cast<size_t>(i)];
        if (!crumb->Enabled()) {
            glm::vec4 colour = crumb->Color();
            colour.a = 0;
            crumb->SetColor(colour);
            crumb->SetEnabled(true);
        }
        engine::DoFade(*crumb, 1, CrumbSeconds);
    }
}

void EatingCookingTask::OnCondimentApplied(CondimentType condiment) {
    // Apply records the condiment in the taste state and its result decides on the sneeze; when it
    // returns false the running animation goes on.
    if (_tiboAnimation->Taste().Apply(condiment)) _tiboAnimation->PlaySneezingAnimation();
}

void EatingCookingTask::OnCondimentDragEnded(DraggableMealPart* item) {
    // The event hands over the general meal part, so the cast picks out condiments; a null or
    // another kind of part is left alone.
    if (auto* condiment = dynamic_cast<InteractiveCondiment*>(item))
        foundation::FrameTaskExtensions::Run(condiment->ResetViewAsync());
}

// Tibo thanks the child while the condiments and the meal shrink away.
engine::Task<> EatingCookingTask::FinishTaskAsync() {
    // Feeding counts as over from the first moment, not when the shrinking ends. The handlers go
    // before the base class finishes the task.
    _feeding = false;
    _voice = Host().PlayVoice(CookingAudioEnum::Mmm_that_was_tasty_thank_you);
    co_await ScaleAllAsync(0, true);
    Unsubscribe();
    co_await BaseCookingTask::FinishTaskAsync();
}

engine::Task<> EatingCookingTask::ShowTutorialAsync() {
    co_await Help().ShowTutorialEatingAsync(_mouthPosition, _mealController, true);
}

engine::Task<> EatingCookingTask::ShowDragHelperAsync() {
    // Before Initialize has made a meal there is no start point to glide from, so the hint ends at
    // once.
    if (!_mealController) co_return;
    co_await Help().ShowDragHelperAsync(_mealController->DragStartPosition(), _mouthPosition, true);
}

// --- The napkin.

void DraggableNapkin::Fields(engine::FieldTable<DraggableNapkin>& t) {
    t.Add("foldedSprite", &DraggableNapkin::_foldedSprite).Required();
    t.Add("unfoldedSprite", &DraggableNapkin::_unfoldedSprite).Required();
    t.Add("dragItem", &DraggableNapkin::_dragItem).Required();
    t.Add("itemSpriteRenderer", &DraggableNapkin::_itemSpriteRenderer).Required();
    t.Add("collider", &DraggableNapkin::_collider).Required();
}

// The napkin's present position becomes the home it flies back to, so it must stand in its resting
// place when this is called. Wiped crumbs are forgotten and the full count is taken anew for the
// clean-face test.
void DraggableNapkin::Initialize(const std::vector<engine::Handle<engine::SpriteRenderer>>& crumbs,
                                 engine::Collider& collidingZone, engine::SceneCamera& camera,
                                 engine::Handle<GamePartHost> host) {
    _crumbs = crumbs;
    _crumbsToRemove.clear();
    _collidingArea = &collidingZone;
    _dragItem->Initialize(*_itemSpriteRenderer, camera, host->SharedInput());
    _host = std::move(host);
    _originalPosition = GetTransform().Position();
    _crumbsMaxCount = static_cast<int>(_crumbs.size());
    _napkinSoundPlayTime = 0;
    _lastCrumbCleanTime = 0;
    _itemSpriteRenderer->sprite = engine::ObjectOf(_foldedSprite);
    // Covers a napkin that was enabled before it could listen; if it already listens, the flag
    // keeps the handlers from being added a second time.
    if (!_listening && Owner().ActiveInHierarchy() && Enabled()) Listen(true);
}

void DraggableNapkin::OnEnabled() { Listen(true); }
void DraggableNapkin::OnDisabled() { Listen(false); }
void DraggableNapkin::OnDestroyed() { Listen(false); }

void DraggableNapkin::Listen(bool listen) {
    // Repeated calls with the same value do nothing, so enabling, disabling and destroying may
    // come in any order. While the drag item or the collider is missing, the flag stays as it was
    // and a later call can still succeed.
    if (listen == _listening || !_dragItem || !_collider) return;
    _listening = listen;
    if (!listen) {
        _dragItem->DragStarted().RemoveAll(this);
        _dragItem->Dragged().RemoveAll(this);
        _dragItem->DragEnded().RemoveAll(this);
        _collider->TriggerEntered.RemoveAll(this);
        _collider->TriggerExited.RemoveAll(this);
        return;
    }
    _dragItem->DragStarted().Add(this, &DraggableNapkin::OnDragStarted);
    _dragItem->Dragged().Add(this, &DraggableNapkin::OnDragged);
    _dragItem->DragEnded().Add(this, &DraggableNapkin::OnDragEnded);
    _collider->TriggerEntered.Add(this, [this](engine::Collider& other) {
        // Only the face's own collider counts; entering or leaving other triggers does not change
        // the flag.
        if (&other == _collidingArea.TryGet()) _isNapkinOverFace = true;
    });
    _collider->TriggerExited.Add(this, [this](engine::Collider& other) {
        if (&other == _collidingArea.TryGet()) _isNapkinOverFace = false;
    });
}

void DraggableNapkin::OnDragStarted() { _dragItem->SetSprite(engine::ObjectOf(_unfoldedSprite)); }

// A rub over the face wipes one crumb not yet wiped, at most one each cool-down, with one wiping
// sound at a time.
void DraggableNapkin::OnDragged() {
    // Raised before the tests below, so the hint goes away with any drag, also one that is not
    // over the face.
    _drag.Raise();
    const float now = GameTime();
    // With a wipe at 10.00 s, a drag at 10.03 s is too early for the 0.05 s cool-down, and one at
    // 10.06 s wipes again.
    if (now - _lastCrumbCleanTime < CrumbCleanCooldown || !_isNapkinOverFace || _crumbs.empty()) return;
    std::vector<engine::SpriteRenderer*> left;
    for (const auto& crumb : _crumbs)
        if (crumb && std::find(_crumbsToRemove.begin(), _crumbsToRemove.end(), crumb.TryGet()) == _crumbsToRemove.end())
            left.push_back(crumb.TryGet());
    if (!left.empty()) {
        auto* wiped = left[static_cast<size_t>(foundation::PelloRandom::Range(0, static_cast<int>(left.size())))];
        _crumbsToRemove.push_back(wiped);
        engine::DoFade(*wiped, 0, WipeSeconds);
    }
    _lastCrumbCleanTime = now;
    if (now > _napkinSoundPlayTime && _host)
        _napkinSoundPlayTime = now + services::audio::LengthOf(_host->PlayEffect(CookingAudioEnum::Napkin));
}

// Let go: it flies back folding, and then says whether enough of the face is clean; a game left
// meanwhile hears nothing of it.
void DraggableNapkin::OnDragEnded(engine::Transform&) {
    // No new drag may begin during the flight home, since it would fight the tween over the
    // position; ReturnAsync allows dragging again.
    _dragItem->SetInteractable(false);
    foundation::FrameTaskExtensions::Run(ReturnAsync());
}

engine::Task<> DraggableNapkin::ReturnAsync() {
    engine::Handle<DraggableNapkin> self(this);
    auto& transform = GetTransform();
    auto back = engine::New<engine::Sequence>();
    // Flight, folding and unfolding add up to 0.25 + 0.15 + 0.15 = 0.55 s. The sprite is swapped
    // at scale 0, where the change cannot be seen.
    back->Append(engine::DoMove(transform, _originalPosition, BackSeconds))
        .Append(engine::DoScale(transform, glm::vec3(0), FoldSeconds))
        .AppendCallback([self] {
            if (self) self->_dragItem->SetSprite(engine::ObjectOf(self->_foldedSprite));
        })
        .Append(engine::DoScale(transform, glm::vec3(1), FoldSeconds));
    back->SetTarget(Owner());
    co_await *back;
    if (!self) co_return;
    _dragItem->SetInteractable(true);
    // Judged on each release, not during the rub, so a face wiped clean is reported only once the
    // napkin is home.
    if (IsFaceClean(static_cast<int>(_crumbsToRemove.size()), _crumbsMaxCount))
        _faceCleaned.Raise();
    else
        _earlyReleased.Raise();
}

// --- Face cleaning.

void FaceCleaningCookingTask::Fields(engine::FieldTable<FaceCleaningCookingTask>& t) {
    t.Inherit<DragCookingTask>();
    t.Add("napkin", &FaceCleaningCookingTask::_napkin).Required();
    t.Add("napkinCollidingArea", &FaceCleaningCookingTask::_napkinCollidingArea).Required();
    t.Add("crumbs", &FaceCleaningCookingTask::_crumbs).Required();
}

void FaceCleaningCookingTask::Initialize(engine::Handle<GamePartHost> host, const RecipeData& recipe,
                                         bool isFirstLevelInSession) {
    DragCookingTask::Initialize(host, recipe, isFirstLevelInSession);
    // Without crumbs the napkin would have nothing to wipe, so an empty list is refused at the
    // start.
    if (_crumbs.empty()) throw std::logic_error(fmt::format("The cooking task {} has no crumbs", Owner().Name()));
    _napkin->Initialize(_crumbs, *_napkinCollidingArea, host->Camera(), host);
    Unsubscribe();
    engine::Handle<FaceCleaningCookingTask> self(this);
    _napkin->FaceCleaned().Add(this, &FaceCleaningCookingTask::OnFaceCleaned);
    _napkin->Drag().Add(this, [self] {
        if (self) self->ResetHelper();
    });
    _napkin->EarlyReleased().Add(this, [self] {
        if (self) self->Host().Hints().Report(Hints.ReleasedEarly);
    });
    // Scaled to zero only after the napkin has noted its position; StartTaskAsync lets it grow
    // into view.
    _napkin->GetTransform().SetLocalScale(glm::vec3(0));
    _wiping = false;
    Host().Camera().GetTransform().SetPosition(CameraPlace);
}

void FaceCleaningCookingTask::Unsubscribe() {
    if (!_napkin) return;
    _napkin->FaceCleaned().RemoveAll(this);
    _napkin->Drag().RemoveAll(this);
    _napkin->EarlyReleased().RemoveAll(this);
}

engine::Task<> FaceCleaningCookingTask::StartTaskAsync() {
    auto& host = Host();
    host.Input().SetIsLock(true);
    _napkin->GetTransform().SetLocalScale(glm::vec3(0));
    host.PlayEffect(CookingAudioEnum::Disappear_1);
    co_await *engine::DoScale(_napkin->GetTransform(), glm::vec3(1), GrowSeconds);
    host.Input().SetIsLock(false);
    _wiping = true;
    // Unlike in the eating task, input is already open while the tutorial runs, so the child may
    // take the napkin during it.
    if (IsFirstLevelInSession()) (void)co_await host.Hints().TryAsync(Hints.TutorialTrigger);
}

void FaceCleaningCookingTask::OnFaceCleaned() {
    // With the handlers gone first, another release during the finish can neither start a second
    // one nor report an early release.
    Unsubscribe();
    _wiping = false;
    foundation::FrameTaskExtensions::Run(FinishTaskAsync());
}

engine::Task<> FaceCleaningCookingTask::FinishTaskAsync() {
    // The napkin starts to shrink 0.5 s after the face is clean and is gone 0.5 s later; the win
    // sound waits until the base class has finished the task.
    co_await engine::Delay(FinishDelay);
    Host().PlayEffect(CookingAudioEnum::Disappear_3);
    co_await *engine::DoScale(_napkin->GetTransform(), glm::vec3(0), GrowSeconds);
    co_await BaseCookingTask::FinishTaskAsync();
    Host().PlayEffect(CookingAudioEnum::Win_7);
}

engine::Task<> FaceCleaningCookingTask::ShowTutorialAsync() {
    co_await Help().ShowTutorialFaceCleaningAsync(_napkin->GetTransform().Position(),
                                                  _napkinCollidingArea->GetTransform().Position(), false);
}

engine::Task<> FaceCleaningCookingTask::ShowDragHelperAsync() {
    // Both places are read at the time of the call, so the hint starts from where the napkin is
    // now.
    co_await Help().ShowDragHelperAsync(_napkin->GetTransform().Position(),
                                        _napkinCollidingArea->GetTransform().Position(), false);
}

}  // namespace games::cooking
