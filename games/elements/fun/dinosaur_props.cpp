/*
 * Runs three props that answer taps by playing skeleton animations and switching their colliders
 * off meanwhile. The egg and the mother count their stages down in Update, while the child waits
 * for its animation to complete. The egg announces its breaking through EggBroken; the mother
 * learns of it through SetEggState, which changes what she plays at the end of her walk and how
 * she takes a tap.
 */
#include "games/elements/fun/dinosaur_props.hpp"

#include "engine/core/log.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tasks/scheduler.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/collections/collection_extensions.hpp"
#include "foundation/collections/pello_random.hpp"
#include "games/elements/fun/scene_prop_tools.hpp"
#include "games/elements/fun/spawn_zone.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace games::fun {

using namespace props;

void DinoEggFunItem::Fields(engine::FieldTable<DinoEggFunItem>& t) {
    t.Inherit<ScenePropBase>();
    t.Add("crackSound", &DinoEggFunItem::_crackSound);
}

void DinoEggFunItem::Act() {
    if (_clicksCount >= ClickToBreakCount) return;
    ++_clicksCount;
    Sound(_crackSound);
    // The count is raised first, so the taps play egg_transform_1 to egg_transform_4 in turn. The
    // stage's own length then sets how long the collider stays off.
    auto entry = Play(fmt::format("egg_transform_{}", _clicksCount), false);
    SetInteractable(false);
    _stageLeft = entry->Duration();
    // Raised as the last stage begins to play, not when it ends.
    if (_clicksCount == ClickToBreakCount) EggBroken.Raise();
}

void DinoEggFunItem::Update(const engine::FrameTime& time) {
    // A negative time means that no stage is running; it is set back to -1 below so that the
    // collider is switched on once per stage.
    if (_stageLeft < 0) return;
    _stageLeft -= time.deltaTime;
    if (_stageLeft > 0) return;
    _stageLeft = -1;
    // A broken egg takes no more taps.
    if (_clicksCount <= ClickToBreakCount - 1) SetInteractable(true);
}

void DinoChildFunItem::Fields(engine::FieldTable<DinoChildFunItem>& t) { t.Inherit<ScenePropBase>(); }

void DinoChildFunItem::Act() {
    SetInteractable(false);
    auto entry = Play("dino_kid_interaction", false);
    entry->Completed.Add(this, [this](engine::TrackEntry&) {
        SetInteractable(true);
        Play("dino_kid_idle", true);
    });
}

void DinoChildFunItem::SetActive(bool active) {
    SetInteractable(active);
    if (active) Play("dino_kid_idle", true);
}

void DinoMomFunItem::Fields(engine::FieldTable<DinoMomFunItem>& t) {
    t.Inherit<ScenePropBase>();
    t.Add("leftStartPosition", &DinoMomFunItem::_leftStartPosition).Required();
    t.Add("leftEndPosition", &DinoMomFunItem::_leftEndPosition).Required();
}

void DinoMomFunItem::Activate() {
    SetInteractable(false);
    StartCycle();
}

void DinoMomFunItem::StartCycle() { Enter(Stage::Waiting, 10); }

void DinoMomFunItem::StopCycle() {
    _stage = Stage::Stopped;
    _move = nullptr;
}

void DinoMomFunItem::Enter(Stage stage, float seconds) {
    _stage = stage;
    _stageLeft = seconds;
}

// Callers stop the cycle first, so Update leaves her alone on the way home. With `restart` the end
// of the move begins the next wait, in place of the GoingBack stage.
void DinoMomFunItem::GoBack(bool restart) {
    SetInteractable(false);
    auto move = engine::DoMove(GetTransform(), At(_leftStartPosition), 1);
    _move = move;
    if (restart) move->OnComplete([this] { StartCycle(); });
}

// One untapped round with the egg whole: 10 seconds of waiting, 1 of walking out, one pass of the
// idle with the collider off, 5 seconds open to taps, 1 of walking back. Once the egg has broken
// she smiles and can be tapped at once, for 3.5 seconds.
void DinoMomFunItem::Update(const engine::FrameTime& time) {
    if (_stage == Stage::Stopped || _stage == Stage::Swallowing) return;
    _stageLeft -= time.deltaTime;
    if (_stageLeft > 0) return;
    switch (_stage) {
        case Stage::Waiting:
            _move = engine::DoMove(GetTransform(), At(_leftEndPosition), 1);
            Enter(Stage::GoingOut, 1);
            break;
        case Stage::GoingOut:
            if (_eggBroken) {
                SetInteractable(true);
                _currentTrackEntry = Play(std::string(SmileAnimation), true);
                _waitingToOpen = false;
                Enter(Stage::AtTheEnd, 3.5f);
            } else {
                auto entry = Play(std::string(IdleAnimation), true);
                _currentTrackEntry = entry;
                _waitingToOpen = true;
                Enter(Stage::AtTheEnd, entry->Duration());
            }
            break;
        case Stage::AtTheEnd:
            if (_waitingToOpen) {
                _waitingToOpen = false;
                SetInteractable(true);
                // Enters the same stage a second time with the flag cleared, so that the next time
                // it runs out she walks home.
                Enter(Stage::AtTheEnd, 5);
                break;
            }
            SetInteractable(false);
            _move = engine::DoMove(GetTransform(), At(_leftStartPosition), 1);
            Enter(Stage::GoingBack, 1);
            break;
        case Stage::GoingBack:
            StartCycle();
            break;
        case Stage::Stopped:
        case Stage::Swallowing:
            break;
    }
}

void DinoMomFunItem::Act() {
    // The animation playing decides whether a tap counts, which limits taps to the end of her
    // walk.
    const std::string current = CurrentAnimation();
    if (_eggBroken) {
        if (current != SmileAnimation) return;
        StopCycle();
        GoBack(true);
    } else {
        if (current != IdleAnimation) return;
        StopCycle();
        // Set after StopCycle, which leaves the stage at Stopped. Update skips this stage, so no
        // timer can send her home before the swallowing is over; its completion does that.
        _stage = Stage::Swallowing;
        SetInteractable(false);
        auto entry = Play("dino_mom_swallow", false);
        _currentTrackEntry = entry;
        entry->Completed.Add(this, [this](engine::TrackEntry&) {
            _stage = Stage::Stopped;
            GoBack(true);
        });
    }
}

void DinoMomFunItem::OnDestroyed() {
    StopCycle();
    ScenePropBase::OnDestroyed();
}

}  // namespace games::fun
