/*
 * Runs the fish of one level: creates them, decides which can be touched, hands out swim points
 * and calls fish in from outside the screen. Initialize builds the grid before the fish, because
 * each new fish looks for its first point there. Execute then steps the fish, and they call back
 * when they are held, let go, at the castle or out of sight. Places are reserved through the
 * IsEmpty flag of points shared by grid and fish, and the hold is tracked by the active fish, the
 * previous one and a release timer that must change together.
 */
#include "games/color_fish/color_fish_swarm.hpp"

#include "engine/core/random.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/sequence.hpp"
#include "foundation/collections/collection_extensions.hpp"
#include "games/color_fish/color_fish_castle.hpp"
#include "games/color_fish/color_fish_level.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace games::color_fish {

using services::audio::AudioGroupType;

namespace {
// Shuffles the caller's own list and takes the first match, which makes the choice random and
// reorders the grid on each call. Any point that is not OutOfScreen counts as on the screen. An
// empty result means no such point is free.
std::shared_ptr<SwarmPoint> FirstFree(std::vector<std::shared_ptr<SwarmPoint>>& points, bool markAsBusy,
                                      bool outOfScreen) {
    foundation::ListExtensions::Shuffle(points);
    for (auto& point : points)
        if (point->IsEmpty && (point->PointType == SwarmPointType::OutOfScreen) == outOfScreen) {
            // The point is shared with the grid, so other fish see it as taken at once. The fish
            // that gets it sets the flag back when it moves on or flies home.
            if (markAsBusy) point->IsEmpty = false;
            return point;
        }
    return {};
}
}  // namespace

std::shared_ptr<SwarmPoint> SwarmPointsGrid::GetEmptyPoint(bool markAsBusy) {
    return FirstFree(Points, markAsBusy, false);
}

std::shared_ptr<SwarmPoint> SwarmPointsGrid::GetEmptyPointOutOfScreen(bool markAsBusy) {
    return FirstFree(Points, markAsBusy, true);
}

void SwarmManagerBehaviour::Fields(engine::FieldTable<SwarmManagerBehaviour>& t) {
    t.Add("castleBehaviour", &SwarmManagerBehaviour::_castleBehaviour).Required();
}

void SwarmManagerBehaviour::Initialize(std::shared_ptr<MiniGameSettings> settings, std::vector<glm::vec3> castleParts,
                                       engine::Handle<ColorFishGamePlayManager> gamePlayManager, glm::vec3 basePoint,
                                       engine::Handle<core::audio::AudioController> audio,
                                       std::shared_ptr<games::IVibration> vibration) {
    _settings = std::move(settings);
    _castleParts = std::move(castleParts);
    _gamePlayManager = std::move(gamePlayManager);
    _basePoint = basePoint;
    _audioController = std::move(audio);
    _vibration = std::move(vibration);
    _activeFish = {};
    _previousActiveFish = {};
    // Must come before the reset below, because StopTimeout needs the stored id to stop a wait
    // left from an earlier level.
    StopTimeout();
    _releaseTimeout.reset();
    PreprocessGrid();
    PreprocessSwarm(_settings->TargetUnitsCount);
}

void SwarmManagerBehaviour::PreprocessGrid() {
    _swarmPointsGrid.Points.clear();
    if (Owner().ChildCount() == 0) throw std::logic_error("The colour fish swarm has no swim points under it");
    for (const auto& child : Owner().Child(0).Children()) {
        auto point = std::make_shared<SwarmPoint>();
        point->WayPoint = child->GetTransform().Position();
        // The match is case-sensitive and works anywhere in the name: "point_out_2" lies outside
        // the screen, "Out_2" on it.
        point->PointType =
            child->Name().find("out") != std::string::npos ? SwarmPointType::OutOfScreen : SwarmPointType::OnScreen;
        _swarmPointsGrid.Points.push_back(std::move(point));
    }
    foundation::ListExtensions::Shuffle(_swarmPointsGrid.Points);
}

void SwarmManagerBehaviour::PreprocessSwarm(int count) {
    _swarmUnits.clear();
    const auto* unit =
        _settings->UnitsDatabase ? _settings->UnitsDatabase->GetGameUnit(_settings->TargetUnitType) : nullptr;
    if (!unit || !unit->Template)
        throw std::logic_error(
            fmt::format("The colour fish units have no template of {}", engine::EnumName(_settings->TargetUnitType)));
    // A third of the fish, rounded down, get a path on the screen and the rest one outside. A
    // count of 10 gives 3 in the sea, with indexes 0 to 2, and 7 outside.
    const int inSea = count / 3;
    // Each fish starts at its own castle part, so fewer parts than `count` mean fewer fish of the
    // level's colour, while the number of other fish stays at `count`.
    for (int i = 0; i < count && i < static_cast<int>(_castleParts.size()); ++i)
        _swarmUnits.emplace_back(&CreateEntity(*unit, _settings->TargetUnitColor, _castleParts[static_cast<size_t>(i)],
                                               i >= inSea, nullptr, i));
    GenerateIncorrectUnits(count);
}

// These fish use the Fish template whatever the level's unit type is; their colour alone sets them
// apart.
void SwarmManagerBehaviour::GenerateIncorrectUnits(int count) {
    const auto* unit = _settings->UnitsDatabase ? _settings->UnitsDatabase->GetGameUnit(GameUnitType::Fish) : nullptr;
    if (!unit || !unit->Template) throw std::logic_error("The colour fish units have no template of Fish");
    auto colors = GetAvailableUnitColors(_settings->TargetUnitColor);
    for (int i = 0; i < count; ++i) {
        // Not marked as busy, so several fish can start from the same outside point and a few
        // points serve the whole group.
        auto point = _swarmPointsGrid.GetEmptyPointOutOfScreen(false);
        if (!point) throw std::logic_error("The colour fish swarm has no swim point outside the screen");
        auto color = colors[static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(colors.size())))];
        _swarmUnits.emplace_back(&CreateEntity(*unit, color, point->WayPoint, true, point, 0));
    }
}

// Builds a holder that moves, scales and carries the behaviour, with a copy of the template inside
// it at scale 1. Tweens can then work on the holder without touching the drawn body's own
// transform.
FishBehaviour& SwarmManagerBehaviour::CreateEntity(const GameUnit& unit, GameUnitColor color, glm::vec3 position,
                                                   bool outOfScreenPath, std::shared_ptr<SwarmPoint> target,
                                                   int index) {
    auto& holder = Owner().GetScene().CreateObject(fmt::format("GameUnitHolder{}", index), &Owner());
    holder.GetTransform().SetPosition(position);
    const glm::vec3 templateScale = unit.Template->GetTransform().LocalScale();
    const bool correct = color == _settings->TargetUnitColor;
    // Fish of the level's colour start with no width or height, and DoIntro grows them to the
    // template's scale. The others get no intro and need their full size now.
    holder.GetTransform().SetLocalScale(correct ? glm::vec3(0, 0, 1) : templateScale);
    auto& copy = engine::CloneSceneObject(unit.Template.Get(), &holder);
    copy.GetTransform().SetLocalScale(glm::vec3(1));
    copy.GetTransform().SetPosition(position);
    copy.SetActive(true);

    // Holds one point at most here; later ones are appended to the path as the fish needs them.
    std::vector<std::shared_ptr<SwarmPoint>> points;
    if (std::any_of(_swarmPointsGrid.Points.begin(), _swarmPointsGrid.Points.end(), [](const auto& point) {
            return point->IsEmpty && point->PointType != SwarmPointType::OutOfScreen;
        })) {
        if (!outOfScreenPath) {
            if (auto point = _swarmPointsGrid.GetEmptyPoint(true)) points.push_back(std::move(point));
        } else if (target) {
            points.push_back(std::move(target));
        } else if (auto point = _swarmPointsGrid.GetEmptyPointOutOfScreen(true)) {
            points.push_back(std::move(point));
        }
    }
    auto& fish = holder.AddComponent<FishBehaviour>();
    FishPath path;
    path.WayPoints = std::move(points);
    // The template's scale is handed over separately because the holder's own may be zero at this
    // moment and could not tell the intro how large to grow.
    fish.Initialize(unit.Type, color, _settings, std::move(path), engine::Handle<SwarmManagerBehaviour>(this),
                    templateScale, _vibration, _audioController);
    return fish;
}

// Awaits just the intros of the level's colour, which are joined and play together. The other fish
// start swimming after DistractorStartDelay on tweens of their own, and nothing here waits for
// those.
engine::Task<> SwarmManagerBehaviour::PlayIntroStateAsync() {
    auto sequence = engine::New<engine::Sequence>();
    for (const auto& fish : _swarmUnits) {
        if (!fish) continue;
        if (fish->IsCorrect()) {
            fish->SetAnimation(FishBehaviour::IdleAnimation, true);
            sequence->Join(fish->DoIntro(0));
        } else {
            fish->DoPath(DistractorStartDelay, 0, false, false);
            fish->SetAnimation(FishBehaviour::IdleAnimation, true);
        }
    }
    sequence->SetTarget(Owner());
    co_await *sequence;
}

void SwarmManagerBehaviour::Execute(float frameSeconds) {
    // Walks a copy because a fish's step can raise events, and a listener that led to Cleanup
    // would clear the list in the middle of the loop.
    auto units = _swarmUnits;
    for (const auto& fish : units)
        if (fish) fish->Execute(frameSeconds);
}

void SwarmManagerBehaviour::Cleanup() {
    StopTimeout();
    _releaseTimeout.reset();
    _activeFish = {};
    _previousActiveFish = {};
    for (const auto& fish : _swarmUnits)
        if (fish) fish->Owner().Destroy();
    _swarmUnits.clear();
}

// Called with true when a hold begins and with false when it ends, be it by letting go or at the
// castle. It opens or closes the other fish to touch, settles a release wait that is still
// running, and then moves the hold to or from `_activeFish`.
void SwarmManagerBehaviour::FishIsUnderFinger(engine::Handle<FishBehaviour> fish, bool isUnderFinger) {
    if (!fish) return;
    if (_gamePlayManager) _gamePlayManager->UnitIsUnderFinger(fish->UnitType, isUnderFinger);
    // While one fish is held the others lose their colliders, and they get them back at its
    // release. Fish at home or flying there stay closed either way.
    for (const auto& other : _swarmUnits)
        if (other && other->UnitId != fish->UnitId)
            other->SetInteractiveStatus(other->GetFishGestaltStatus() || other->IsFlyingHome() ? false
                                                                                               : !isUnderFinger);
    // The fish put down last is touched again within its second: the wait ends and its swim is
    // dropped, so that neither pulls against the finger.
    if (_releaseTimeout && !_timeoutStopped && fish == _previousActiveFish) {
        fish->CancelMovement();
        StopTimeout();
        return;
    }
    // Another fish is taken while the last one still waits. Its wait is cut short and it swims on
    // now, as there is one timer for the whole swarm.
    if (_releaseTimeout && !_timeoutStopped) {
        StopTimeout();
        ResetDrag();
    }
    if (!isUnderFinger) {
        if (_activeFish) {
            _previousActiveFish = _activeFish;
            // OnRelease has already started a new swim through ProcessRelease. Stopping it here
            // makes the fish rest where it was left until the timer lets it go on.
            _previousActiveFish->CancelMovement();
            StopTimeout();
            _releaseTimeout = StartRoutine(ReleaseTimeoutAsync());
            _timeoutStopped = false;
        }
        _activeFish = {};
    } else {
        _activeFish = fish;
    }
}

// The id alone does not tell whether the routine still waits, since it stays set after a stop. A
// wait is running when the id is set and `_timeoutStopped` is false.
void SwarmManagerBehaviour::StopTimeout() {
    if (_releaseTimeout && !_timeoutStopped) StopRoutine(*_releaseTimeout);
    _timeoutStopped = true;
}

engine::Task<> SwarmManagerBehaviour::ReleaseTimeoutAsync() {
    co_await engine::Delay(ReleaseTimeout);
    // Marked as over before ResetDrag, so that nothing called from there takes this routine for
    // one still waiting and stops it from within.
    _timeoutStopped = true;
    ResetDrag();
}

void SwarmManagerBehaviour::ResetDrag() {
    // A fish that is held again at this moment is left to the finger.
    if (_previousActiveFish && !_previousActiveFish->GetUnderFingerStatus()) _previousActiveFish->ProcessRelease();
    _previousActiveFish = {};
    _releaseTimeout.reset();
}

void SwarmManagerBehaviour::OnFishMovedToCastle(engine::Handle<FishBehaviour> fish) {
    _correctFishInCastle.Raise();
    // Ends the hold and blocks further swimming before anyone else is told. The release wait
    // started below therefore cannot send the fish back to sea, as DoPath refuses a disabled fish.
    fish->SetEnabledStatus(false);
    if (_gamePlayManager) _gamePlayManager->OnFishMovedToBase(fish);
    FishIsUnderFinger(fish, false);
    if (_vibration) _vibration->VibrateInteraction();
    if (_audioController)
        _audioController->PlaySound(engine::EnumKey(_correctSounds.Get()), AudioGroupType::Effects, false);
}

void SwarmManagerBehaviour::OnIncorrectFishMovedToCastle(engine::Handle<FishBehaviour> fish) {
    if (_vibration) _vibration->VibrateError();
    if (_audioController)
        _audioController->PlaySound(engine::EnumKey(_negativeSounds.Get()), AudioGroupType::Effects, false);
    FishIsUnderFinger(fish, false);
    _wrongFishInteracted.Raise();
}

void SwarmManagerBehaviour::CloseFishGestalt(engine::Handle<FishBehaviour> fish, glm::vec3 castlePosition) {
    // Calls one replacement in for the fish going home, by preference of the level's colour,
    // otherwise of another.
    UnHideFishFromOutOfScreen(false);
    if (fish) fish->DoFinalMove(castlePosition);
}

void SwarmManagerBehaviour::OnFishMovedToWindow(glm::vec3 castlePosition) {
    if (_gamePlayManager) _gamePlayManager->OnFishMovedToWindow(castlePosition);
    if (_castleBehaviour) _castleBehaviour->OnFishEnteredCastle();
}

void SwarmManagerBehaviour::OnFishOutOfScreen(engine::Handle<FishBehaviour> fish) {
    // A fish of the level's colour may wait outside without being replaced; CloseFishGestalt is
    // what calls it in.
    if (!fish || fish->IsCorrect()) return;
    CheckUnHideNeed();
}

bool SwarmManagerBehaviour::GameEnding() const { return _gamePlayManager && _gamePlayManager->GameEndingStatus(); }

// Refills the sea to FishInSea, counting fish of both colours. RemoveFromOutOfScreen marks a fish
// as on the screen at once, so one still swimming in counts already: with 4 in the sea, two calls
// reach 6.
void SwarmManagerBehaviour::CheckUnHideNeed() {
    if (GameEnding()) return;
    int inSea = 0;
    for (const auto& fish : _swarmUnits)
        if (fish && fish->GetPositionType() == SwarmPointType::OnScreen && !fish->GetFishGestaltStatus()) ++inSea;
    while (inSea < FishInSea) {
        const int before = inSea;
        UnHideFishFromOutOfScreen(true);
        inSea = 0;
        for (const auto& fish : _swarmUnits)
            if (fish && fish->GetPositionType() == SwarmPointType::OnScreen && !fish->GetFishGestaltStatus()) ++inSea;
        // Nobody was left outside to bring back.
        if (inSea == before) break;
    }
}

// Brings in one fish per call at most, the first in swarm order that waits outside.
void SwarmManagerBehaviour::UnHideFishFromOutOfScreen(bool onlyIncorrect) {
    if (!onlyIncorrect)
        for (const auto& fish : _swarmUnits)
            if (fish && fish->IsCorrect() && fish->GetPositionType() == SwarmPointType::OutOfScreen) {
                fish->RemoveFromOutOfScreen();
                return;
            }
    for (const auto& fish : _swarmUnits)
        if (fish && !fish->IsCorrect() && fish->GetPositionType() == SwarmPointType::OutOfScreen) {
            fish->RemoveFromOutOfScreen();
            return;
        }
}

std::shared_ptr<SwarmPoint> SwarmManagerBehaviour::GetEmptySwarmPoint(bool markAsBusy, SwarmPointType pointType) {
    return pointType == SwarmPointType::OnScreen ? _swarmPointsGrid.GetEmptyPoint(markAsBusy)
                                                 : _swarmPointsGrid.GetEmptyPointOutOfScreen(markAsBusy);
}

FishBehaviour* SwarmManagerBehaviour::GetCorrectFish() const {
    for (const auto& fish : _swarmUnits)
        if (fish && fish->IsCorrect() && !fish->GetFishGestaltStatus() && !fish->IsFlyingHome() && fish->IsEnabled() &&
            fish->GetPositionType() != SwarmPointType::OutOfScreen)
            return fish.TryGet();
    return nullptr;
}

void SwarmManagerBehaviour::SetActiveInput(bool active) {
    // A fish home in the castle is never taken out again.
    for (const auto& fish : _swarmUnits)
        if (fish) fish->SetInteractiveStatus(active && !fish->GetFishGestaltStatus() && !fish->IsFlyingHome());
}

void SwarmManagerBehaviour::SetSwarmEnabledStatus(bool enabled) {
    for (const auto& fish : _swarmUnits)
        if (fish) fish->SetInteractiveStatus(fish->GetFishGestaltStatus() ? false : enabled);
}

void SwarmManagerBehaviour::OnMiniGameFinish() {
    float delay = 0;
    for (const auto& fish : _swarmUnits) {
        if (!fish || fish->GetFishGestaltStatus() || fish->IsFlyingHome()) continue;
        // The level is won and its input closes: a fish swimming off is no longer one to touch.
        fish->SetInteractiveStatus(false);
        // Just the collider was closed above. The fish has to stay enabled, because DoPath does
        // not move a disabled one.
        fish->RemoveFishOutOfScreen(delay);
        // Grows only for fish that really leave, so they start at 0, 0.1, 0.2 seconds without gaps
        // for those at home.
        delay += LeaveStep;
    }
}

}  // namespace games::color_fish
