/*
 * Gives both stations their shared input switch and hint handling. Initialize supplies the drag
 * controller and the host; EnableInput then subscribes the station to the controller's events,
 * which the header's private forwarders pass to the virtual handlers. A hint is built by placing
 * the hand, starting a fresh HelpSequence and adding moves from MoveWithHand to it, with a voice
 * held in HelpAudioStream. Hiding the hint or destroying the station ends both the sequence and
 * the voice.
 */
#include "games/reading_train/station_base.hpp"

#include "engine/core/stable_sort.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/runtime/resource_wait.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/engine_extensions/engine_extensions.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/elements/effects/hint_hand.hpp"
#include "games/elements/fun/fun_items.hpp"
#include "games/framework/hints/tutorial_fader.hpp"
#include "games/framework/learning/symbols_audio.hpp"
#include "games/reading_train/station_helpers.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace games::reading_train {
void BaseStation::Fields(engine::FieldTable<BaseStation>& t) {
    // The hand and the chunk are required, as PlaceHand, MoveWithHand and HorizontalSize
    // dereference them unchecked; a station may have no fun items.
    t.Add("helpHand", &BaseStation::_helpHand).Required();
    t.Add("chunk", &BaseStation::_chunk).Required();
    t.Add("funItems", &BaseStation::_funItems);
}

// Only stores its arguments. Until it has run, EnableInput does nothing for want of a controller,
// and PlayHelpVoice has no Host to play through.
void BaseStation::Initialize(engine::Handle<drag::DragController> dragController, engine::Handle<GamePartHost> host,
                             bool firstLevelInSession) {
    DragControllerRef = std::move(dragController);
    Host = std::move(host);
    FirstLevelInSession = firstLevelInSession;
}

float BaseStation::HorizontalSize() const { return _chunk->HorizontalSize(); }

void BaseStation::EnableInput() {
    // A repeated call must not subscribe twice, or each drag event would reach the station's
    // handlers twice.
    if (_inputEnabled || !DragControllerRef) return;
    auto& drag = *DragControllerRef;
    drag.SetEnabled(true);
    drag.Clicked().Add(this, &BaseStation::OnClickedEvent);
    drag.PlaceablePicked().Add(this, &BaseStation::OnPickedEvent);
    drag.PlaceableReleased().Add(this, &BaseStation::OnReleasedEvent);
    drag.Draged().Add(this, &BaseStation::OnDraggedEvent);
    drag.PlaceableResetDrag().Add(this, &BaseStation::OnResetEvent);
    _inputEnabled = true;
}

void BaseStation::DisableInput() {
    // The controller is shared, so a station that doesn't hold the input must not switch it off
    // for the other one; this matters when OnDestroyed calls in here.
    if (!_inputEnabled || !DragControllerRef) return;
    auto& drag = *DragControllerRef;
    // Handlers go before the controller is disabled, so nothing it raises while switching off
    // reaches this station.
    drag.Clicked().RemoveAll(this);
    drag.PlaceablePicked().RemoveAll(this);
    drag.PlaceableReleased().RemoveAll(this);
    drag.Draged().RemoveAll(this);
    drag.PlaceableResetDrag().RemoveAll(this);
    drag.SetEnabled(false);
    _inputEnabled = false;
}

void BaseStation::ResetFunItems() {
    for (auto& item : _funItems)
        if (item) item->Reset();
}

void BaseStation::OnDestroyed() {
    DisableInput();
    // Killed without completing, unlike in HideHelpAsync, so the hint's end state isn't applied to
    // a scene being torn down.
    KillSequence(HelpSequence, false);
    HelpAudioStream = nullptr;
}

engine::Task<> BaseStation::HideHelpAsync() {
    HelpAudioStream.Stop();
    // Completing the sequence can still move or scale the hand, so the hand is hidden and shrunk
    // only afterwards.
    KillSequence(HelpSequence, true);
    if (_helpHand) {
        _helpHand->SetActive(false);
        _helpHand->GetTransform().SetLocalScale({0, 0, 0});
    }
    co_return;
}

void BaseStation::HideHelpNow() { foundation::FrameTaskExtensions::Run(HideHelpAsync()); }

engine::Sequence& BaseStation::NewHelpSequence() {
    KillSequence(HelpSequence, false);
    HelpSequence = engine::New<engine::Sequence>();
    return *HelpSequence;
}

// Leaves the hand active but at zero scale: it stays invisible until the hint's animation scales
// it up.
void BaseStation::PlaceHand(glm::vec2 position) {
    auto& hand = _helpHand->GetTransform();
    hand.SetPosition(Flat(position));
    hand.SetLocalScale({0, 0, 0});
    _helpHand->SetActive(true);
}

engine::Ref<services::audio::IAudioStream> BaseStation::PlayHelpVoice(ReadingTrainAudioEnum voice) {
    HelpAudioStream.Stop();
    HelpAudioStream = Host->PlayVoice(voice);
    return HelpAudioStream;
}

// Positions are taken when this is called, not when the tween plays, so the hand must already be
// at its start. Each object keeps its offset from the hand: with the hand going from (1,0,0) to
// (5,0,0), an object at (1,2,0) has offset (0,2,0) and stands at (3,2,0) when t is 0.5.
engine::Ref<engine::Tween> BaseStation::MoveWithHand(std::vector<engine::Handle<engine::SceneObject>> objects,
                                                     glm::vec3 to, float duration, bool circle,
                                                     std::shared_ptr<bool> released) {
    const glm::vec3 from = _helpHand->GetTransform().Position();
    std::vector<glm::vec3> offsets;
    // A missing object still gets an entry, keeping offsets and objects aligned by index.
    for (auto& object : objects) offsets.push_back(object ? object->GetTransform().Position() - from : glm::vec3(0));
    engine::Handle<GamePartHost> host = Host;
    auto progress = std::make_shared<float>(0.0f);
    // Once released, the moved objects belong to whoever took them over (a crate, a word's
    // place): completing the hint later must not move them again.
    if (!released) released = std::make_shared<bool>(false);
    // Tweens a plain fraction from 0 to 1. The callbacks capture copies and shared pointers rather
    // than the station, and both use the same progress value.
    auto carried = engine::Tween::To([progress] { return *progress; },
                                     [progress, released, objects, offsets, from, to, circle, host](float t) {
                                         // Checked on every update, so setting the flag midway
                                         // stops the objects and the fader's circle at once, while
                                         // the hand's own move goes on.
                                         if (*released) return;
                                         *progress = t;
                                         const glm::vec3 at = from + (to - from) * t;
                                         for (size_t i = 0; i < objects.size(); ++i)
                                             if (objects[i]) objects[i]->GetTransform().SetPosition(at + offsets[i]);
                                         if (circle && host) host->Fader().PlaceCircleAtWorldPoint(at, host->Camera());
                                     },
                                     1.0f, duration);
    auto sequence = engine::New<engine::Sequence>();
    effects::HintHand::AppendMove(*sequence, _helpHand->GetTransform(), to, duration);
    // Joined rather than appended, so the objects travel during the hand's move and not after it.
    sequence->Join(carried);
    sequence->SetTarget(engine::Handle<engine::Object>(&Owner()));
    return sequence;
}

}  // namespace games::reading_train
