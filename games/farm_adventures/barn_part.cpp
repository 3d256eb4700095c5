/*
 * Runs a barn level, from the chickens' laying to the closing praise. Initialize comes first, as
 * it makes the egg factory; StartLevel then supplies colours, difficulty and input, and
 * GameRoutineAsync plays the level until enough eggs are collected. Beside it SpawnEggsAsync goes
 * through the chickens pass after pass, and LayEgg links each new egg's events to the score.
 * Touches and swipes lead to TiboController::SetNewPosition, which sends Tibo to a hatch.
 * _layingRun ties a laying loop to its level: changing the number ends the loop.
 */
#include "games/farm_adventures/barn_part.hpp"

#include "engine/core/random.hpp"
#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/skeleton/animation_state.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/collections/collection_extensions.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/elements/fun/independent_fun_items.hpp"
#include "games/framework/hints/hints.hpp"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace games::farm_adventures {

namespace {

// The engine's smallest float step, below which two places are one.
constexpr float BarnEpsilon = std::numeric_limits<float>::epsilon();

glm::vec2 Flat(const engine::SceneObject& object) { return glm::vec2(object.GetTransform().Position()); }

}  // namespace

// Laying is not read from the data: it is runtime state kept beside the chicken, so it moves along
// when StartLevel shuffles the list.
void ChickenInfo::Fields(engine::FieldTable<ChickenInfo>& t) {
    t.Add("ChickenSpine", &ChickenInfo::ChickenSpine).Required();
    t.Add("EggSpawnTransform", &ChickenInfo::EggSpawnTransform).Required();
    t.Add("EndChuteTransform", &ChickenInfo::EndChuteTransform).Required();
    t.Add("HayStackUnderChute", &ChickenInfo::HayStackUnderChute).Required();
}

// HatchPosition is the point that taps and swipes are matched against; Tibo himself stops at
// LeftPosition after running right and at RightPosition after running left.
void TiboHatchPositions::Fields(engine::FieldTable<TiboHatchPositions>& t) {
    t.Add("HatchPosition", &TiboHatchPositions::HatchPosition).Required();
    t.Add("LeftPosition", &TiboHatchPositions::LeftPosition).Required();
    t.Add("RightPosition", &TiboHatchPositions::RightPosition).Required();
}

// --- TiboController

void TiboController::Fields(engine::FieldTable<TiboController>& t) {
    t.Add("movementSpeed", &TiboController::_movementSpeed);
    t.Add("skeletonAnimation", &TiboController::_skeletonAnimation).Required();
    t.Add("tiboPositionsToMove", &TiboController::_tiboPositionsToMove);
}

void TiboController::OnStarted() {
    const glm::vec3 scale = GetTransform().LocalScale();
    _startScale = {scale.x, scale.y};
    _startPosition = glm::vec2(GetTransform().Position());
    _hatchStandingPosition = _startPosition;
}

void TiboController::SetNewPosition(cards::Direction direction) {
    const int last = static_cast<int>(_tiboPositionsToMove.size()) - 1;
    // The ends do not wrap: with six places, Right from index 5 gives 6 and is clamped back to 5,
    // while Left gives 4.
    _currentTiboPositionIndex =
        std::clamp(_currentTiboPositionIndex + (direction == cards::Direction::Right ? 1 : -1), 0, last);
    SetNewPosition(Flat(*_tiboPositionsToMove[_currentTiboPositionIndex].HatchPosition));
}

// Sends Tibo to the place whose hatch is nearest to the point, not to the point itself. With
// hatches at x = -4, 0 and 4 on the point's height, x = 3 is 7, 3 and 1 away, so the third is
// taken; of equal distances the first wins. A point straight above or below him changes nothing.
void TiboController::SetNewPosition(glm::vec2 point) {
    const glm::vec3 at = GetTransform().Position();
    if (std::abs(point.x - at.x) < BarnEpsilon || _tiboPositionsToMove.empty()) return;
    const float direction = point.x > at.x ? 1.0f : -1.0f;
    size_t nearest = 0;
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i < _tiboPositionsToMove.size(); ++i) {
        const float distance =
            glm::distance(_tiboPositionsToMove[i].HatchPosition->GetTransform().Position(), glm::vec3(point, 0));
        if (distance < best) {
            best = distance;
            nearest = i;
        }
    }
    const auto& place = _tiboPositionsToMove[nearest];
    _currentTiboPositionIndex = static_cast<int>(nearest);
    // Set when the run starts, not when it ends: OnFingerDown compares it with the helper finger
    // straight after this call.
    _hatchStandingPosition = Flat(*place.HatchPosition);
    const glm::vec2 stand = Flat(direction > 0 ? *place.LeftPosition : *place.RightPosition);
    GetTransform().SetLocalScale({_startScale.x * direction, _startScale.y, 0});
    // An unfinished run must end first, or two tweens would write the same transform.
    if (_movementSequence) _movementSequence->Kill();
    const glm::vec3 end{stand.x, _startPosition.y, 0};
    // The time follows from the distance, so the speed stays the same: 6 units at speed 3 take 2
    // seconds.
    const float seconds = glm::distance(at, end) / _movementSpeed;
    // The callbacks hold a handle instead of the controller, and do nothing once the skeleton is
    // gone.
    engine::Handle<engine::SkeletonAnimation> skeleton = _skeletonAnimation;
    _movementSequence = engine::New<engine::Sequence>();
    _movementSequence
        ->AppendCallback([skeleton] {
            if (auto* s = skeleton.TryGet()) s->State().SetAnimation(0, TiboRunAnimation, true);
        })
        .Append(engine::DoMove(GetTransform(), end, seconds))
        .AppendCallback([skeleton] {
            if (auto* s = skeleton.TryGet()) s->State().SetAnimation(0, TiboIdleAnimation, true);
        });
}

void TiboController::ResetValues() {
    GetTransform().SetPosition({_startPosition, 0});
    GetTransform().SetLocalScale({_startScale, 0});
    _currentTiboPositionIndex = 3;
}

// --- CockFunItem

void CockFunItem::Fields(engine::FieldTable<CockFunItem>& t) {
    t.Add("skeletonAnimation", &CockFunItem::_skeletonAnimation).Required();
    t.Add("soundsForSpineEvents", &CockFunItem::_soundsForSpineEvents);
}

void CockFunItem::Initialize(engine::Handle<GamePartHost> host) { _host = host; }

void CockFunItem::OnStarted() {
    _listener = _skeletonAnimation->State().EventFired.Add(this, &CockFunItem::OnSpineEvent);
}

void CockFunItem::OnDestroyed() {
    if (auto* skeleton = _skeletonAnimation.TryGet(); skeleton && _listener)
        skeleton->State().EventFired.Remove(*_listener);
}

// Events without an entry in the table are passed over silently, so the host is needed only once a
// mapped one fires.
void CockFunItem::OnSpineEvent(engine::TrackEntry&, const engine::SkeletonEvent& event) {
    const engine::EnumKey* sound = _soundsForSpineEvents.Find(event.data->name);
    if (!sound) return;
    auto* host = _host.TryGet();
    if (!host) throw std::logic_error("CockFunItem: not initialized with its game");
    host->PlayEffect(*sound);
}

// --- BarnGamePart

void BarnGamePart::Fields(engine::FieldTable<BarnGamePart>& t) {
    t.Add("swipeDetector", &BarnGamePart::_swipeDetector).Required();
    t.Add("chickensInfo", &BarnGamePart::_chickensInfo);
    t.Add("progressBar", &BarnGamePart::_progressBar).Required();
    t.Add("tiboController", &BarnGamePart::_tiboController).Required();
    t.Add("bucket", &BarnGamePart::_bucket).Required();
    t.Add("eggTemplate", &BarnGamePart::_eggTemplate).Required();
    t.Add("eggsParent", &BarnGamePart::_eggsParent).Required();
    t.Add("confettis", &BarnGamePart::_confettis);
    t.Add("helperHand", &BarnGamePart::_helperHand).Required();
    // Not marked as required, but Initialize refuses to go on without it.
    t.Add("audioController", &BarnGamePart::_audioController);
    t.Add("cockFunItems", &BarnGamePart::_cockFunItems);
}

GamePartHost& BarnGamePart::Host() const {
    if (auto* host = _host.TryGet()) return *host;
    throw std::logic_error("BarnGamePart: not initialized with its game");
}

void BarnGamePart::Initialize(engine::Handle<GamePartHost> host) {
    _host = host;
    if (!_audioController) throw std::invalid_argument("BarnGamePart: the eggs have no audio controller to sound on");
    if (_chickensInfo.empty()) throw std::invalid_argument("BarnGamePart: the barn has no chicken to lay");
    // Read once, before GameRoutineAsync first moves the bar, since this position is both the goal
    // of the slide-in and the base of the mirrored places.
    _startProgressBarPosition = _progressBar->GetComponent<engine::RectTransform>()->AnchoredPosition();
    _eggsFactory = std::make_unique<EggsFactory>(*_eggTemplate, *_eggsParent, _audioController);
    for (auto& cock : _cockFunItems) cock->Initialize(host);
}

void BarnGamePart::OnDestroyed() { StopLaying(); }

// The input listeners added here are taken off again by GameRoutineAsync once enough eggs are
// collected. _colorHolders must be filled before that routine starts laying, as SpawnEggsAsync
// uses it unchecked.
void BarnGamePart::StartLevel(std::vector<const FarmColorHolder*> levelColors, const FarmColorHolder* rightColor,
                              const FarmDifficultyData& difficulty) {
    auto& input = Host().Input();
    _inputListeners.push_back(input.FingerDown().Add(this, &BarnGamePart::OnFingerDown));
    _swipeDetector->Swipe.Add(this, &BarnGamePart::OnSwipe);
    _colorHolders.emplace(std::move(levelColors));
    _rightColor = rightColor;
    _difficultyData = difficulty;
    _bucket->SetColor(*rightColor);
    foundation::ListExtensions::Shuffle(_chickensInfo);
    _swipeDetector->SetActiveInput(true);
}

engine::Task<> BarnGamePart::MoveBarAsync(glm::vec2 to) {
    auto* bar = _progressBar->GetComponent<engine::RectTransform>();
    engine::Handle<engine::RectTransform> handle(bar);
    auto tween = engine::Tween::To([handle] { return handle ? handle->AnchoredPosition() : glm::vec2(0); },
                                   [handle](const glm::vec2& at) {
                                       if (auto* b = handle.TryGet()) b->SetAnchoredPosition(at);
                                   },
                                   to, 1.0f);
    tween->SetTarget(engine::Handle<engine::Object>(bar));
    co_await *tween;
}

engine::Task<> BarnGamePart::GameRoutineAsync() {
    auto& game = Host();
    const glm::vec2 bar = _startProgressBarPosition;
    // The bar starts at its mirrored height: a resting place of (0, -80) puts it at (0, 80), from
    // where it slides back in one second.
    _progressBar->GetComponent<engine::RectTransform>()->SetAnchoredPosition({bar.x, -bar.y});
    foundation::FrameTaskExtensions::Run(MoveBarAsync(bar));
    game.PlayVoice(engine::EnumKey(FarmAdventuresAudioEnum::Catch_eggs_color_bucket));
    co_await engine::Delay(1);
    _laying = true;
    // The raised number belongs to this loop alone; a loop started earlier sees the difference and
    // stops.
    foundation::FrameTaskExtensions::Run(SpawnEggsAsync(++_layingRun));
    // Needs ResetValues between levels, since a count left over from the last one would end this
    // wait at once.
    co_await engine::Until([this] { return _eggsCollected >= CollectEggsToCompleteGame; });

    for (auto id : _inputListeners) game.Input().FingerDown().Remove(id);
    _inputListeners.clear();
    _swipeDetector->Swipe.RemoveAll(this);
    StopLaying();
    foundation::FrameTaskExtensions::Run(MoveBarAsync({-bar.x, -bar.y}));
    // Shrinking takes 0.4 seconds and so is over within the wait below; SetArguments restores the
    // scale when an egg is used again.
    for (auto* egg : _eggsFactory->GetAllEggs()) engine::DoScale(egg->GetTransform(), 0.0f, 0.4f);
    co_await engine::Delay(0.5f);
    auto woo = game.PlayEffect(engine::EnumKey(FarmAdventuresAudioEnum::Woo_hoo));
    co_await engine::Delay(woo ? woo->Length() : 0);
    for (auto& confetti : _confettis) confetti->SetActive(true);
    auto praise = game.PlayVoice(engine::EnumKey(FarmAdventuresAudioEnum::You_are_doing_greate_job_lets_move_on_v2));
    co_await engine::Delay(praise ? praise->Length() : 0);
    co_await engine::Delay(0.5f);
}

void BarnGamePart::StopLaying() {
    ++_layingRun;
    _laying = false;
}

// One pass offers the chickens a turn each. The run number is checked again after a wait and
// before the next egg, so a stopped loop lays nothing more, though it may still sleep through its
// current wait.
engine::Task<> BarnGamePart::SpawnEggsAsync(int run) {
    bool lastWasRight = false;
    co_await engine::Delay(PassPause);
    while (run == _layingRun) {
        for (size_t i = 0; i < _chickensInfo.size() && run == _layingRun; ++i) {
            // This reference lives across the wait below, so _chickensInfo must not be resized
            // while a loop is running.
            auto& chicken = _chickensInfo[i];
            if (!chicken.Laying.IsReady(_difficultyData.ChickenIntervalBetweenEggs)) continue;
            const bool isLast = i + 1 == _chickensInfo.size();
            const FarmColorHolder* color =
                ChooseEggColor(isLast, lastWasRight, _isTutorialShown, _rightColor, *_colorHolders);
            // Pointers are compared, not colours: a dealt colour counts as right only if the
            // dealer's list holds the same object.
            lastWasRight = color == _rightColor;
            LayEgg(chicken, color, lastWasRight);
            co_await engine::Delay(engine::Random::Shared().Range(
                _difficultyData.MinimalIntervalBetweenEggs,
                std::nextafter(_difficultyData.MaximumIntervalBetweenEggs, std::numeric_limits<float>::max())));
            if (auto* spine = chicken.ChickenSpine.TryGet()) spine->State().SetAnimation(0, "idle", true);
        }
        // Also needed when no chicken was ready: without this wait such a pass would repeat
        // without ever letting a frame go by.
        co_await engine::Delay(PassPause);
    }
}

// The chute's two ends give the egg its direction and speed cap. From (0, 0) to (3, -4) is 5
// units, going right, so an OverallTimeToMove of 2 gives direction 1 and a cap of 2.5.
void BarnGamePart::LayEgg(ChickenInfo& chicken, const FarmColorHolder* color, bool isRight) {
    const glm::vec2 spawn = Flat(*chicken.EggSpawnTransform), end = Flat(*chicken.EndChuteTransform);
    auto& egg = _eggsFactory->Create(spawn.x, spawn.y, color, isRight, _difficultyData.OverallTimeToMove,
                                     glm::distance(spawn, end), end.x > spawn.x ? 1 : -1);
    // Set before the help starts, because ShowHelpAsync points at it. While the tutorial flag is
    // set, ChooseEggColor returns the right colour, so the finger shows this egg's haystack.
    if (isRight) _currentHayStackWithRightEgg = chicken.HayStackUnderChute;
    if (_isTutorialShown) {
        _isTutorialShown = false;
        foundation::FrameTaskExtensions::Run(ShowHelpAsync());
    }
    egg.EggCollected.Add(this, &BarnGamePart::OnEggCollected);
    egg.WrongEggCollected.Add(this, &BarnGamePart::OnMistake);
    egg.EggBroke.Add(this, &BarnGamePart::OnMistake);
    // Eggs are reused and LayEgg subscribes anew each time, so handlers left on a returned egg
    // would count its next catch twice.
    egg.EggReset.Add(this, [this](DynamicEgg* done) {
        done->EggCollected.RemoveAll(this);
        done->WrongEggCollected.RemoveAll(this);
        done->EggBroke.RemoveAll(this);
        done->EggReset.RemoveAll(this);
    });
    chicken.Laying.SetEggSpawnTime();
    chicken.ChickenSpine->State().SetAnimation(0, "animation", false);
    Host().PlayEffect(engine::EnumKey(_chickenSounds.Get()));
}

void BarnGamePart::OnEggCollected() {
    auto& game = Host();
    game.Vibrate();
    game.ReportRatePoint(RateType::DoCorrect);
    // The bar's goal below is a fraction of this count: if 10 eggs were needed, the third would
    // move it to 0.3.
    ++_eggsCollected;
    engine::Handle<engine::Slider> bar = _progressBar;
    auto tween = engine::Tween::To([bar] { return bar ? bar->Value() : 0.0f; },
                                   [bar](float value) {
                                       if (auto* b = bar.TryGet()) b->SetValue(value);
                                   },
                                   static_cast<float>(_eggsCollected) / CollectEggsToCompleteGame, 0.4f);
    tween->SetTarget(engine::Handle<engine::Object>(bar.TryGet()));
}

// Serves both a wrong egg in the bucket and a right one on the floor; the count of collected eggs
// is not lowered.
void BarnGamePart::OnMistake() {
    auto& game = Host();
    game.VibrateError();
    game.ReportMistake();
}

void BarnGamePart::OnSwipe(cards::Direction direction) {
    Host().Hints().Touched();
    _tiboController->SetNewPosition(direction);
}

void BarnGamePart::OnFingerDown(GameRaycastHit, GameRaycastHit2D hit2D, engine::Ray3) {
    Host().Hints().Touched();
    auto* object = hit2D.Object.TryGet();
    if (!object) return;
    if (auto* effect = object->GetComponent<fun::items::BaseFunEffect>()) {
        effect->Play();
        return;
    }
    _tiboController->SetNewPosition(glm::vec2(object->GetTransform().Position()));
    // SetNewPosition has just updated the standing position, so the help closes as soon as Tibo is
    // sent to the hatch at the finger's place, not when he arrives.
    if (_helperHand->IsOpen() &&
        glm::distance(Flat(_helperHand->Finger()), _tiboController->HatchStandingPosition()) < BarnEpsilon)
        foundation::FrameTaskExtensions::Run(HideHelpAsync());
}

engine::Task<> BarnGamePart::ShowHelpAsync() {
    auto* target = _currentHayStackWithRightEgg.TryGet();
    if (!target) co_return;
    auto& hand = *_helperHand;
    auto& finger = hand.Finger().GetTransform();
    finger.SetPosition(target->GetTransform().Position());
    finger.SetLocalScale(glm::vec3(1));
    co_await hand.ShowAsync(false);
    for (int pulse = 0; pulse < 4; ++pulse) co_await hand.PulseAsync();
    co_await hand.HideAsync(false);
}

engine::Task<> BarnGamePart::HideHelpAsync() { co_await _helperHand->HideAsync(true); }

void BarnGamePart::ResetValues() {
    _isTutorialShown = false;
    _eggsCollected = 0;
    for (auto& confetti : _confettis) confetti->SetActive(false);
    _progressBar->SetValue(0);
    _tiboController->ResetValues();
    for (auto* egg : _eggsFactory->GetAllEggs()) egg->ResetPoolItem();
}

void BarnGamePart::HideEggsOnExit() {
    StopLaying();
    // Scaled to nothing rather than switched off; SetArguments brings the scale back to 1.
    for (auto* egg : _eggsFactory->GetAllEggs()) egg->GetTransform().SetLocalScale(glm::vec3(0));
}

}  // namespace games::farm_adventures
