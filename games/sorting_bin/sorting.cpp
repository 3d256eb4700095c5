/*
 * Plays the sorting scene one piece at a time. The controller's PlayAsync asks the field for a
 * piece and waits until the field flags it as sorted; the field tosses the piece out of the pack,
 * listens to its drag and, on release, compares its category with that of the bin whose trigger
 * holds it. The outcome travels back as events, which the controller turns into sounds, voices,
 * hints and Tibo's reactions. The current piece is the state they share, so it has to stay set
 * until the last event about it has been raised. Bins come from a pool that must exist before the
 * items are initialised, and they go back to it on deactivation.
 */
#include "games/sorting_bin/sorting.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/framework/hints/tutorial_fader.hpp"

#include <fmt/format.h>

namespace games::sorting_bin {

// --- Tibo beside the bins.

void SortingTiboController::Fields(engine::FieldTable<SortingTiboController>& t) {
    t.Add("skeletonAnimationObject", &SortingTiboController::_skeletonAnimationObject).Required();
    t.Add("idleAnimationKey", &SortingTiboController::_idleAnimationKey);
    t.Add("headNoAnimationKey", &SortingTiboController::_headNoAnimationKey);
    t.Add("headYesAnimationKey", &SortingTiboController::_headYesAnimationKey);
}

engine::Ref<engine::TrackEntry> SortingTiboController::PlayAnimation(const std::string& name, bool loop) {
    // Without skeleton data the result is an empty entry, so Update has no reaction to wait for.
    if (!_skeletonAnimationObject->HasData()) return {};
    _current = name;
    return _skeletonAnimationObject->State().SetAnimation(0, name, loop);
}

void SortingTiboController::PlayIdleAnimation() {
    // Forgetting the reaction keeps Update from restarting the idle loop on each frame.
    _reaction = {};
    PlayAnimation(_idleAnimationKey, true);
}

// The track entry is kept so that Update can see the reaction finish and go back to idle.
void SortingTiboController::PlayOnce(const std::string& name) { _reaction = PlayAnimation(name, false); }

void SortingTiboController::Update(const engine::FrameTime&) {
    if (_reaction && _reaction->IsComplete()) PlayIdleAnimation();
}

// --- A bin.

void GarbageBin::Fields(engine::FieldTable<GarbageBin>& t) {
    t.Add("garbagePlaceholder", &GarbageBin::_garbagePlaceholder).Required();
    t.Add("binView", &GarbageBin::_binView).Required();
    t.Add("binCoverView", &GarbageBin::_binCoverView).Required();
    t.Add("binTopItemView", &GarbageBin::_binTopItemView).Required();
    t.Add("garbageFlightPoint", &GarbageBin::_garbageFlightPoint).Required();
    t.Add("trigger", &GarbageBin::_trigger).Required();
}

void GarbageBin::OnStarted() {
    // A bin that is started again keeps its first subscriptions instead of counting each piece
    // twice.
    if (_entered) return;
    _entered = _trigger->TriggerEntered.Add(this, &GarbageBin::OnEntered);
    _left = _trigger->TriggerExited.Add(this, &GarbageBin::OnLeft);
}

void GarbageBin::OnDestroyed() {
    if (_trigger && _entered) {
        _trigger->TriggerEntered.Remove(_entered);
        _trigger->TriggerExited.Remove(_left);
    }
    _entered = _left = 0;
}

void GarbageBin::OnEntered(engine::Collider& other) {
    // Other colliders are ignored; a piece entering later replaces the one noted before.
    if (auto* item = other.Owner().GetComponent<BaseGarbageItem>()) _targetItem = item;
}

void GarbageBin::OnLeft(engine::Collider& other) {
    // The field plays one piece at a time, so a piece that leaves is taken to be the noted one
    // without comparing.
    if (other.Owner().GetComponent<BaseGarbageItem>()) _targetItem = {};
}

void GarbageBin::ApplyConfig(const BinConfig& config) {
    _category = config.Category;
    // A pooled bin may still carry the decoration of an earlier category, which must go even if
    // the new config brings none.
    if (_garbage) _garbage->Destroy();
    _garbage = {};
    if (config.GarbagePrefab) {
        auto& copy = engine::CloneSceneObject(config.GarbagePrefab.Get(), _garbagePlaceholder.TryGet());
        copy.GetTransform().SetLocalPosition(glm::vec3(0));
        // The copy is switched on whatever the state of the object it was cloned from.
        copy.SetActive(true);
        _garbage = &copy;
    }
    _binView->sprite = engine::ObjectOf(config.GarbageSprite);
    _binCoverView->style.tint = config.Color;
    _binTopItemView->style.tint = config.Color;
}

void GarbageBin::ResetPoolItem() {
    Owner().SetActive(false);
    if (_garbage) _garbage->Destroy();
    _garbage = {};
    // A reused bin must not start out claiming a piece from its previous round.
    _targetItem = {};
}

// --- The field.

void SortingGameField::Fields(engine::FieldTable<SortingGameField>& t) {
    t.Inherit<BaseGameField>();
    t.Add("startItemScale", &SortingGameField::_startItemScale);
    t.Add("binTemplate", &SortingGameField::_binTemplate).Required();
    t.Add("binCapacity", &SortingGameField::_binCapacity);
    t.Add("pack", &SortingGameField::_pack).Required();
    t.Add("itemSpawnPosition", &SortingGameField::_itemSpawnPosition).Required();
    t.Add("itemDestinationPlaceholder", &SortingGameField::_itemDestinationPlaceholder).Required();
    t.Add("binsConfigs", &SortingGameField::_binsConfigs).Required();
    t.Add("placeholdersList", &SortingGameField::_placeholdersList).Required();
    t.Add("winParticles", &SortingGameField::_winParticles);
    t.Add("winCelebration", &SortingGameField::_winCelebration);
    t.Add("tibo", &SortingGameField::_tibo).Required();
    t.Add("winAudio", &SortingGameField::_winAudio);
}

void SortingGameField::Kill(engine::Ref<engine::Tween>& tween) {
    if (tween) tween->Kill(false);
    tween = {};
}

void SortingGameField::InitializeParticleSystem() {
    if (_winParticles) _winParticles->Owner().SetActive(false);
}

void SortingGameField::InitializeFactories() {
    // Calling this again keeps the existing pool and the bins in it. InitializeItems uses the pool
    // unchecked, so this has to run first.
    if (!_binFactory)
        _binFactory = std::make_unique<foundation::PoolFactory>(_binTemplate->Owner(), _binCapacity, Owner());
}

// Gives each category one bin, in the order the categories first appear. Items of categories A, B,
// A make two bins, A then B, which are set on the first layout with exactly two placeholders.
void SortingGameField::InitializeItems(std::vector<ItemConfig> items) {
    _items = std::move(items);
    _itemIndex = 0;
    // This drops the handles alone; it is Deactivate that hands bins back to the pool.
    _bins.clear();
    for (const auto& item : _items) {
        if (std::ranges::any_of(_bins, [&item](const auto& bin) { return bin->Category() == item.Category; })) continue;
        const BinConfig* config = nullptr;
        for (const auto& bin : _binsConfigs)
            if (bin.Category == item.Category) {
                config = &bin;
                break;
            }
        if (!config) {
            // The category goes without a bin, but its items stay in the list, and the layout is
            // chosen by the bins that were really made.
            engine::Log::Error("There is no bin config for category [{}]", engine::EnumName(item.Category));
            continue;
        }
        auto* bin = dynamic_cast<GarbageBin*>(&_binFactory->GetFreeObject());
        if (!bin) {
            engine::Log::Error("Wrong bin in pool task of SortingGameField");
            continue;
        }
        bin->Owner().SetActive(true);
        bin->ApplyConfig(*config);
        _bins.emplace_back(bin);
    }
    for (const auto& layout : _placeholdersList)
        if (layout.Placeholders.size() == _bins.size()) {
            for (size_t i = 0; i < _bins.size(); ++i)
                _bins[i]->GetTransform().SetPosition(layout.Placeholders[i]->GetTransform().Position());
            return;
        }
    // With no layout of the right size the bins stay where they were.
    engine::Log::Error("There is no placeholders for bins number [{}]", _bins.size());
}

// The offset listed for the piece's kind shifts the spot in x and y; kinds without an entry rest
// on the placeholder itself.
glm::vec3 SortingGameField::RestingSpot(const BaseGarbageItem& item) const {
    glm::vec3 spot = _itemDestinationPlaceholder->GetTransform().Position();
    if (const auto* data = _itemDestinationPlaceholder->GetDataByItemType(item.Type()))
        spot += glm::vec3(data->PositionOffset, 0);
    return spot;
}

// Squashes the pack, lets the piece pop up out of it, then spins it over to its resting spot. The
// piece can be taken once both it and the pack have finished. The callback runs between the pop
// and the flight.
engine::Task<> SortingGameField::ShowNextItemAsync(std::function<void()> startOfFlight) {
    // Still true from the previous piece, this flag would let WaitUntilItemSortAsync return at
    // once.
    _itemSorted = false;
    _itemReady = false;
    auto& pack = _pack->GetTransform();
    Kill(_packTween);
    auto squash = engine::DoScale(pack, glm::vec3(1.3f, 0.7f, 1), PackSquashSeconds);
    squash->SetTarget(Owner());
    _packTween = squash;
    co_await *squash;
    // The checked access throws once the index has run past the last item.
    const auto& config = _items.at(static_cast<size_t>(_itemIndex));
    auto* created = _itemsFactory->Create(config);
    if (!created) throw std::logic_error("The litter pool gave no piece to sort");
    engine::Handle<BaseGarbageItem> item(created);
    item->Owner().SetActive(true);
    item->Owner().SetParent(&Owner(), true);
    item->GetTransform().SetPosition(_itemSpawnPosition->GetTransform().Position());
    item->GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
    // The piece can't be grabbed in flight, where a drag would fight the tweens below.
    item->SetInteractable(false);
    _currentItem = item;
    auto release = engine::New<engine::Sequence>();
    release->Append(engine::DoScale(pack, glm::vec3(0.7f, 1.3f, 1), PackReleaseSeconds));
    release->Append(engine::DoScale(pack, glm::vec3(1), PackReleaseSeconds));
    release->SetTarget(Owner());
    // The pack springs back while the piece is already on its way, and is awaited after the
    // flight.
    _packTween = release;
    const glm::vec3 spot = RestingSpot(item.Get());
    item->SetOverlaySortingOrder();
    Kill(_appearingTween);
    auto& transform = item->GetTransform();
    const glm::vec3 spawn = _itemSpawnPosition->GetTransform().Position();
    transform.SetLocalScale(glm::vec3(_startItemScale, 0));
    auto appear = engine::New<engine::Sequence>();
    // Growing and rising share the first step, and the move overshoots a little before settling.
    // The full turn and the glide to the resting spot share the second.
    appear->Append(engine::DoScale(transform, glm::vec3(1), AppearingStepDuration));
    appear->Join(engine::DoMove(transform, spawn + glm::vec3(0, AppearingYOffset, 0), AppearingStepDuration)
                     ->SetEase(engine::Ease::OutBack, 1.2f));
    appear->AppendCallback(std::move(startOfFlight));
    appear->Append(
        engine::DoRotate(transform, glm::vec3(0, 0, -360), FlightStepDuration, engine::RotateMode::Beyond360));
    appear->Join(engine::DoMove(transform, spot, FlightStepDuration)->SetEase(engine::Ease::InOutQuad));
    appear->SetTarget(item->Owner());
    _appearingTween = appear;
    co_await *appear;
    co_await *release;
    // The piece may have been destroyed during the waits.
    if (!item) co_return;
    // The full turn should end upright; setting it outright removes any remainder.
    item->GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
    item->SetInteractable(true);
    item->AllowDrag();
    // Both ids are kept for StopListening.
    _startListener = item->DragStarted().Add(this, &SortingGameField::OnDragStarted);
    _releaseListener = item->DragReleased().Add(this, &SortingGameField::OnDragReleased);
    _itemReady = true;
    // The index moves on once the piece is playable, so a flight that ends early doesn't count the
    // item as shown.
    ++_itemIndex;
}

engine::Task<> SortingGameField::WaitUntilItemSortAsync() {
    engine::Handle<SortingGameField> self(this);
    // The handle also ends the wait when the field itself is gone.
    co_await engine::Until([self] { return !self || self->_itemSorted; });
}

void SortingGameField::OnDragStarted(BaseGarbageItem*) {
    _itemDragStarted.Raise();
    // Grabbing the piece again within the waiting time calls off its flight back, which would
    // otherwise pull it from under the finger.
    if (_dragTimeOutRoutine.IsValid() && !_dragTimeOutRoutine.IsDone()) _dragTimeOutRoutine.Cancel();
    _dragTimeOutRoutine = {};
}

void SortingGameField::OnDragReleased() {
    if (_currentItem) foundation::FrameTaskExtensions::Run(ProcessItemReleaseAsync(_currentItem));
}

// Judges a piece where it was let go. The tutorial calls this too, since its carried piece raises
// no drag event.
engine::Task<> SortingGameField::ProcessItemReleaseAsync(engine::Handle<BaseGarbageItem> item) {
    GarbageBin* holder = nullptr;
    for (const auto& bin : _bins)
        if (bin && bin->TargetItem() == item.TryGet()) {
            holder = bin.TryGet();
            break;
        }
    if (holder && holder->Category() == item->Category()) {
        // Raised before the throw, so the praise comes at the moment of release and not on
        // landing.
        _sortCorrect.Raise();
        co_await ThrowIntoBinAsync(item, holder->GarbageFlightPoint());
        _garbageInBin.Raise();
        // Cleared after GarbageInBin, whose listener still reads the current piece's category. The
        // piece is back in the pool by then, but keeps its category until it is next initialised.
        _currentItem = {};
        co_return;
    }
    _sortIncorrect.Raise();
    // A flight back that is still pending or under way serves this release too, so wrong drops in
    // quick succession don't stack up.
    if (!_dragTimeOutRoutine.IsValid() || _dragTimeOutRoutine.IsDone()) {
        _dragTimeOutRoutine = FlyBackAsync();
        // It runs unawaited, while the stored task lets OnDragStarted cancel it.
        _dragTimeOutRoutine.Forget();
    }
}

// Pieces are pooled, so a listener left on one would fire again, twice over, when the same piece
// is handed out later. The piece must still be the current one when this is called.
void SortingGameField::StopListening() {
    if (!_currentItem) return;
    if (_startListener) _currentItem->DragStarted().Remove(_startListener);
    if (_releaseListener) _currentItem->DragReleased().Remove(_releaseListener);
    _startListener = _releaseListener = 0;
}

engine::Task<> SortingGameField::ThrowIntoBinAsync(engine::Handle<BaseGarbageItem> item, glm::vec3 landing) {
    StopListening();
    // An unfinished chase would keep writing the position against the jump.
    item->StopMove();
    item->SetInteractable(false);
    Kill(_moveToBinTween);
    auto& transform = item->GetTransform();
    glm::vec3 angles = transform.LocalEulerAngles();
    // A piece lying at 0 degrees lands turned to 200.
    angles.z += 200;
    auto jump = engine::New<engine::Sequence>();
    jump->Append(engine::DoJump(transform, landing, JumpPower, 1, JumpDuration));
    jump->Join(engine::DoLocalRotate(transform, angles, JumpDuration));
    jump->Join(engine::DoScale(transform, glm::vec3(0.8f, 0.8f, 0), JumpDuration));
    jump->SetTarget(item->Owner());
    _moveToBinTween = jump;
    co_await *jump;
    // The piece may be gone by the time the jump ends; the flag is set either way, so the waiting
    // loop can go on.
    if (item) _itemsFactory->ReturnItem(item.Get());
    _itemSorted = true;
}

engine::Task<> SortingGameField::FlyBackAsync() {
    co_await engine::Delay(EndDragTimeOut);
    // Looked up after the delay, because the piece may have been put away in the meantime.
    engine::Handle<BaseGarbageItem> item = _currentItem;
    if (!item) co_return;
    // With a chase still running, the move below would merely shift its goal and return at once,
    // making the piece playable before it is back.
    item->StopMove();
    item->SetInteractable(false);
    // A duration of 0 selects the chase, so the piece speeds up on its way and counts as home
    // within MinDistance of the spot.
    co_await item->MoveToPointAsync(RestingSpot(item.Get()), 0);
    if (!item) co_return;
    item->SetInteractable(true);
    // Needed because StopMove above took the permission away.
    item->AllowDrag();
}

glm::vec3 SortingGameField::GetBinPosition(GarbageCategory category) const {
    for (const auto& bin : _bins)
        if (bin && bin->Category() == category) return bin->GetTransform().Position();
    engine::Log::Error("There is no bin with category [{}]", engine::EnumName(category));
    // A category without a bin yields the world's origin, so a hint for it would point there.
    return glm::vec3(0);
}

void SortingGameField::Deactivate() {
    for (const auto& bin : _bins)
        if (bin && _binFactory) _binFactory->ReturnObject(bin.Get());
    _bins.clear();
    if (_currentItem) {
        // Has to come before the handle is cleared, as it reaches the piece through it.
        StopListening();
        // Harmless for a piece whose throw has already returned it, since the factory skips free
        // ones.
        _itemsFactory->ReturnItem(_currentItem.Get());
        _currentItem = {};
    }
}

void SortingGameField::OnDestroyed() {
    Kill(_moveToBinTween);
    Kill(_appearingTween);
    Kill(_packTween);
    StopListening();
    _currentItem = {};
    _binFactory.reset();
}

// --- The controller.

SortingGameFieldController::SortingGameFieldController(engine::Ref<engine::TaskScope> scope, SortingGameField& field,
                                                       engine::Handle<GamePartHost> game,
                                                       engine::Handle<effects::HintHand> finger,
                                                       engine::Ref<ITouchController> touch, bool firstLevelInSession)
    : BaseGameFieldController(std::move(scope), std::move(game), std::move(finger), std::move(touch),
                              firstLevelInSession),
      _gameField(&field) {
    _tiboController = &field.Tibo();
    // The order counts: Dispose removes these by their index.
    _listeners = {field.SortCorrect().Add(this, &SortingGameFieldController::OnSortCorrect),
                  field.SortIncorrect().Add(this, &SortingGameFieldController::OnSortIncorrect),
                  field.GarbageInBin().Add(this, &SortingGameFieldController::OnGarbageInBin),
                  field.ItemDragStarted().Add(this, &SortingGameFieldController::OnItemDragStarted)};
    field.InitializeParticleSystem();
    field.InitializeFactories();
    // The member is passed because the parameter of the same purpose was moved into the base
    // above.
    field.Initialize(_game);
}

// Relies on the bin pool made in the constructor.
void SortingGameFieldController::Activate(const std::vector<ItemConfig>& items, bool) {
    _gameField->Owner().SetActive(true);
    _gameField->InitializeItems(items);
    _tiboController->Owner().SetActive(true);
    _tiboController->PlayIdleAnimation();
}

engine::Task<> SortingGameFieldController::ShowNextItemAsync() {
    _game->PlayEffect(engine::EnumKey(SortingBinAudioEnum::Disposal_garbage_1));
    // The callback runs later, in mid-toss, so it holds a handle it can test instead of this
    // controller.
    engine::Handle<GamePartHost> game = _game;
    co_await _gameField->ShowNextItemAsync([game] {
        if (game) game->PlayEffect(engine::EnumKey(SortingBinAudioEnum::Disposal_garbage_0));
    });
}

engine::Task<> SortingGameFieldController::PlayAsync() {
    auto& field = _gameField.Get();
    while (field.HasItems()) {
        co_await ShowNextItemAsync();
        // The first hint is offered after the piece has landed, because it needs a current piece
        // to point at. Later pieces, and later calls, skip it.
        if (!_firstItemShown) co_await ShowTutorialHelpAsync();
        _firstItemShown = true;
        co_await field.WaitUntilItemSortAsync();
    }
    // None stands for no choice made on the field, and Win_16 is played then.
    const auto win = field.WinAudio() == SortingBinAudioEnum::None ? SortingBinAudioEnum::Win_16 : field.WinAudio();
    _game->PlayEffect(engine::EnumKey(win));
    if (auto* particles = field.WinParticles()) {
        particles->Owner().SetActive(true);
        particles->Play();
    }
    // The sorting field is the level's last: its win is the level's, celebrated over the sparkles.
    if (auto* celebration = field.Celebration())
        celebration->Begin(_game.Get());
    else
        _game->CelebrateWin();
    // Gives the sparkles time to be seen; without particles the task ends straight away.
    if (field.WinParticles()) co_await engine::Delay(WinParticlesSeconds);
}

void SortingGameFieldController::OnSortCorrect() {
    _game->Hints().ResetAll();
    _game->Vibrate();
    _game->PlayVoice(engine::EnumKey(_correctSortVoices.Get()));
    _tiboController->PlayYesAnimation();
}

void SortingGameFieldController::OnSortIncorrect() {
    _game->Hints().Report(MissTap);
    _game->Hints().Reset(HintTrigger::Idle);
    // Cuts off the sound of the previous mistake, so that quick misses don't overlap.
    _wrongSound.Stop();
    _game->VibrateError();
    _game->ReportMistake();
    _wrongSound = _game->PlayEffect(engine::EnumKey(SortingBinAudioEnum::Sorting_wrong));
    _game->PlayVoice(engine::EnumKey(_incorrectSortVoices.Get()));
    _tiboController->PlayNoAnimation();
}

void SortingGameFieldController::OnGarbageInBin() {
    if (auto* item = _gameField->CurrentItem())
        if (auto found = _categoriesAudioEnums.find(item->Category()); found != _categoriesAudioEnums.end())
            _game->PlayEffect(engine::EnumKey(found->second));
    _garbageItemSorted.Raise();
}

void SortingGameFieldController::OnItemDragStarted() {
    _game->Hints().Reset(HintTrigger::Idle);
    foundation::FrameTaskExtensions::Run(HideHelperAsync());
}

engine::Task<> SortingGameFieldController::ShowTutorialHelpAsync() {
    co_await OfferIntroAsync(IntroTrigger, AfterTutorialTrigger);
}

// Shows the move with the finger, then has the field judge the piece as if the player had let it
// go.
engine::Task<> SortingGameFieldController::ShowTutorialAsync() {
    engine::Handle<SortingGameField> field = _gameField;
    const bool carried =
        co_await GuideAsync([field] { return field ? field->CurrentItem() : nullptr; },
                            [field] { return field->GetBinPosition(field->CurrentItem()->Category()); },
                            SortingBinAudioEnum::Helper_3_Sorting, TutorialCarrySeconds, 0);
    // The piece lies in its bin's trigger by now, a frame after it arrived.
    co_await engine::NextFrame();
    // Nothing is judged when the guide found no piece to carry or the piece has since gone.
    if (engine::Handle<BaseGarbageItem> item = _gameField->CurrentItem(); carried && item)
        co_await _gameField->ProcessItemReleaseAsync(item);
    // GuideAsync leaves touch off. It comes back after the throw has been awaited, so the player
    // can't grab a piece that is still being sorted.
    _touch->SetEnabled(true);
}

engine::Task<> SortingGameFieldController::ShowFingerImitationHelperAsync() {
    auto* item = _gameField->CurrentItem();
    if (!item) co_return;
    co_await FingerMoveAsync(item->GetTransform().Position(), _gameField->GetBinPosition(item->Category()),
                             ImitationSeconds, SortingBinAudioEnum::Helper_3_Sorting);
}

engine::Task<> SortingGameFieldController::ShowErrorHelpAsync() {
    co_await engine::Delay(ErrorHelpDelay);
    // The piece is looked up after the delay, so the finger starts from where it lies by then, and
    // nothing shows if it has been sorted.
    co_await ShowFingerImitationHelperAsync();
}

engine::Task<> SortingGameFieldController::ShowItemPulsationHelpAsync() {
    co_await PulseItemAsync(_gameField->CurrentItem(), PulseSeconds);
}

// Does all its work without waiting; it is a task to match the base's interface.
engine::Task<> SortingGameFieldController::HideHelperAsync() {
    StopHelperVoice();
    KillHelperSequence(true);
    _finger->Hide();
    co_return;
}

void SortingGameFieldController::Deactivate() {
    // Winding down undoes what PlayAsync started, whether or not the win was reached, before the
    // field gives its bins and piece back.
    if (auto* celebration = _gameField->Celebration()) celebration->End();
    if (auto* particles = _gameField->WinParticles()) {
        particles->Stop(true);
        particles->Owner().SetActive(false);
    }
    _tiboController->Owner().SetActive(false);
    _gameField->Owner().SetActive(false);
    _gameField->Deactivate();
}

void SortingGameFieldController::Dispose() {
    // Emptying the list below makes a second call skip the removal. The indexes follow the order
    // in which the constructor subscribed.
    if (_gameField && _listeners.size() == 4) {
        _gameField->SortCorrect().Remove(_listeners[0]);
        _gameField->SortIncorrect().Remove(_listeners[1]);
        _gameField->GarbageInBin().Remove(_listeners[2]);
        _gameField->ItemDragStarted().Remove(_listeners[3]);
    }
    _listeners.clear();
    BaseGameFieldController::Dispose();
}

}  // namespace games::sorting_bin
