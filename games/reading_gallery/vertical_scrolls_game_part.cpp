/*
 * Runs one level of the gallery at a time, from loading its column set to reporting it complete. A
 * set is either made ahead over several frames by MakeLevelAsync or loaded on the spot by
 * StartLevel, which then starts the opening sequence. That sequence plays the cactus's mischief,
 * lifts the blackout and ends in OpenColumns, where the columns' events are connected. Completion
 * plays the closing animations and raises Completed. ResetData must run before another level is
 * loaded, because StartLevel reuses whatever set is still held.
 */
#include "games/reading_gallery/vertical_scrolls_game_part.hpp"

#include "core/scene_tools/scene_content.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/property_tweens.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/framework/hints/hints.hpp"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace games::reading_gallery {

// The fields without Required may be left out of the scene data. The code allows for that: the
// hand is tested before use, and the prop, lamp and step lists may be empty.
void VerticalScrollsGamePart::Fields(engine::FieldTable<VerticalScrollsGamePart>& t) {
    t.Add("levelsDataStorage", &VerticalScrollsGamePart::_levelsDataStorage).Required();
    t.Add("difficultyStorage", &VerticalScrollsGamePart::_difficultyStorage).Required();
    t.Add("scrollsParent", &VerticalScrollsGamePart::_scrollsParent).Required();
    t.Add("cactus", &VerticalScrollsGamePart::_cactus).Required();
    t.Add("tibo", &VerticalScrollsGamePart::_tibo).Required();
    t.Add("spinesSpawnPosition", &VerticalScrollsGamePart::_spinesSpawnPosition).Required();
    t.Add("tiboStartPosition", &VerticalScrollsGamePart::_tiboStartPosition).Required();
    t.Add("cactusEndPosition", &VerticalScrollsGamePart::_cactusEndPosition).Required();
    t.Add("funItemsToRandomize", &VerticalScrollsGamePart::_funItemsToRandomize);
    t.Add("funItems", &VerticalScrollsGamePart::_funItems);
    t.Add("lampsFunItems", &VerticalScrollsGamePart::_lampsFunItems);
    t.Add("blackoutSpriteRenderer", &VerticalScrollsGamePart::_blackoutSpriteRenderer).Required();
    t.Add("blockingInputPanel", &VerticalScrollsGamePart::_blockingInputPanel).Required();
    t.Add("helperHand", &VerticalScrollsGamePart::_helperHand);
    t.Add("steps", &VerticalScrollsGamePart::_steps);
}

void VerticalScrollsGamePart::Initialize(engine::Handle<GamePartHost> host) {
    // The picker draws indexes rather than props: three props give 0, 1 and 2, which
    // ShowFunElements uses to look up the list.
    std::vector<size_t> props(_funItemsToRandomize.size());
    std::iota(props.begin(), props.end(), size_t{0});
    _randomFunItems.emplace(std::move(props));
    // The returned tokens are kept because Dispose needs them to take the handlers off again.
    _cactusEvents = _cactus->State().EventFired.Add(this, &VerticalScrollsGamePart::OnSpineEvent);
    _tiboEvents = _tibo->State().EventFired.Add(this, &VerticalScrollsGamePart::OnSpineEvent);
    _host = std::move(host);
    _levels.emplace(*_levelsDataStorage, *_difficultyStorage);
}

// Plays on track 0, replacing what was there. A skeleton without data gives an empty reference, so
// callers test the result before reading a duration or changing the mix; the level then goes on
// without the animation.
engine::Ref<engine::TrackEntry> VerticalScrollsGamePart::Play(engine::SkeletonAnimation& skeleton,
                                                              const std::string& name, bool loop) {
    if (!skeleton.HasData()) return {};
    return skeleton.State().SetAnimation(0, name, loop);
}

// Returns before the columns can be played, as the opening runs on as a task of its own. The
// first-session flag is stored because the closing animation reads it too.
void VerticalScrollsGamePart::StartLevel(DifficultyType difficulty, bool firstSession) {
    _firstSession = firstSession;
    // A set already made by MakeLevelAsync is used as it stands; otherwise one is loaded and
    // filled here within the call.
    if (!_currentScrollItemController) {
        auto level = LoadColumnSet(difficulty);
        try {
            _currentScrollItemController->Initialize(_host, level.Target, level.Words, level.GivenColumns);
        } catch (...) {
            // Without this the half-filled set would stay in the handle, and the next StartLevel
            // would take it for a finished one.
            DropColumnSet();
            throw;
        }
    }
    // A set from MakeLevelAsync was switched off while it was being made, so it has to be shown
    // here.
    _instantiatedScrollPrefab->SetActive(true);
    foundation::FrameTaskExtensions::Run(StartLevelSequenceAsync(_givenColumns));
}

// Makes the set over several frames, ahead of StartLevel. The previous set must already have been
// dropped, since the handles to it are overwritten here.
engine::Task<> VerticalScrollsGamePart::MakeLevelAsync(DifficultyType difficulty) {
    engine::Handle<VerticalScrollsGamePart> self(this);
    // What the last level let go is freed at the end of its frame, before the next is read.
    co_await engine::NextFrame();
    // The part may have been destroyed while the frame passed, so no member is touched before this
    // test.
    if (!self) co_return;
    auto level = LoadColumnSet(difficulty);
    // Out of the scene's drawing and updates until the level starts: their strips are sent to the
    // GPU as they are made.
    _instantiatedScrollPrefab->SetActive(false);
    engine::Handle<VerticalGalleryScrollItemsController> columns = _currentScrollItemController;
    // The error is kept until after the handler so that the part can be tested first. If the part
    // is gone there is nothing of it to clean up, but the caller still gets the exception.
    std::exception_ptr failed;
    try {
        co_await columns->InitializeAsync(_host, level.Target, level.Words, level.GivenColumns);
    } catch (...) {
        failed = std::current_exception();
    }
    if (failed) {
        if (self) self->DropColumnSet();
        std::rethrow_exception(failed);
    }
}

// Takes the next level, loads its column set under the scrolls' parent and remembers the target
// word and the number of given columns. The columns themselves are not filled yet: the caller must
// still initialize the controller with the returned level.
GalleryLevel VerticalScrollsGamePart::LoadColumnSet(DifficultyType difficulty) {
    auto level = _levels->Next(difficulty);
    _currentRightWordDataHolder = level.Target;
    _givenColumns = level.GivenColumns;
    auto roots = core::scene_tools::SceneContent::Load(Owner().GetScene(), level.ColumnSet, _scrollsParent.TryGet());
    VerticalGalleryScrollItemsController* controller = nullptr;
    for (auto* root : roots)
        if (auto* found = root->GetComponent<VerticalGalleryScrollItemsController>()) {
            controller = found;
            _instantiatedScrollPrefab = root;
        }
    if (!controller) {
        // All the loaded roots go before the throw, so a set without a controller leaves no
        // objects in the scene. The two handles have not been set by then.
        for (auto* root : roots) root->DestroyImmediate();
        throw std::invalid_argument("The column set " + level.ColumnSet + " has no column controller");
    }
    _instantiatedScrollPrefab->SetAsFirstSibling();
    _currentScrollItemController = controller;
    return level;
}

// Clearing the controller handle is what makes the next StartLevel load a set again. With no set
// held this does nothing.
void VerticalScrollsGamePart::DropColumnSet() {
    if (auto* set = _instantiatedScrollPrefab.TryGet()) set->DestroyImmediate();
    _instantiatedScrollPrefab = {};
    _currentScrollItemController = {};
}

// Each random prop is activated and given its audio before its object is switched off. One drawn
// prop is then switched back on, while the fixed props all stay as they are.
void VerticalScrollsGamePart::ShowFunElements() {
    auto* audio = _host->SceneAudio().get();
    for (auto& item : _funItemsToRandomize) {
        item->Activate();
        item->SetAudioController(audio);
        item->Owner().SetActive(false);
    }
    for (auto& item : _funItems) {
        item->Activate();
        item->SetAudioController(audio);
    }
    if (!_funItemsToRandomize.empty()) _funItemsToRandomize.at(_randomFunItems->Get())->Owner().SetActive(true);
}

// The order matters: the canvas is laid out before the cactus moves, because MessPoint reads where
// the first column stands, and the columns open only after every animation has ended.
engine::Task<> VerticalScrollsGamePart::StartLevelSequenceAsync(int givenColumns) {
    ShowFunElements();
    FitColumnsCanvas();
    if (_firstSession) {
        co_await StartIntroCactusAnimationAsync(givenColumns);
        // These fades are started without waiting, so the steps appear while the blackout lifts.
        for (auto& step : _steps) engine::DoFade(step.Get(), 1, StepsFadeSeconds);
    } else {
        co_await StartCactusAnimationAsync(givenColumns);
    }
    co_await *engine::DoFade(_blackoutSpriteRenderer.Get(), 0, BlackoutFadeSeconds);
    if (_firstSession) co_await StartTiboAnimationAsync();
    OpenColumns();
}

// The columns' canvas is laid out when a frame is drawn; where the columns stand in the world is
// asked between frames too (the cactus's walk, the hints' hand), so it is laid out here as well.
void VerticalScrollsGamePart::FitColumnsCanvas() {
    // Without an event system there is no screen size to fit to. A canvas that is not in camera
    // mode, or has no camera, is left alone, as is a screen with a zero side.
    if (!engine::EventSystem::Exists()) return;
    auto* canvas = _scrollsParent->GetComponentInParent<engine::Canvas>();
    if (!canvas || canvas->mode != engine::CanvasMode::Camera || !canvas->camera) return;
    const glm::ivec2 screen = engine::EventSystem::Current().ScreenSize();
    if (screen.x <= 0 || screen.y <= 0) return;
    canvas->Fit(screen);
    canvas->UpdateLayout();
}

// Repeated each frame so that the layout follows a change of screen size.
void VerticalScrollsGamePart::LateUpdate(const engine::FrameTime&) { FitColumnsCanvas(); }

// The place beside the columns where the cactus makes its mess. With the columns' left edge at -4
// and a reach of 2, x would be -6; the height is the cactus's own. Needs a loaded set and a canvas
// that has been laid out.
glm::vec3 VerticalScrollsGamePart::MessPoint() const {
    return {_currentScrollItemController->FirstColumnLeft() - CactusReach, _cactus->GetTransform().Position().y, 0};
}

// Keeps the waiting place from lying too far left on a narrow screen. With an authored x of -12, a
// left screen edge at -9 and a clearance of 2, the larger of -12 and -7 is taken, so x is -7.
// Without a camera or a usable screen size the authored place stands.
glm::vec3 VerticalScrollsGamePart::TiboWaitPlace(glm::vec3 authored) const {
    auto* camera = engine::SceneCamera::Main();
    if (!camera || !engine::EventSystem::Exists()) return authored;
    const glm::ivec2 screen = engine::EventSystem::Current().ScreenSize();
    if (screen.x <= 0 || screen.y <= 0) return authored;
    const float left = camera->ScreenToWorld({0, 0}, screen).x;
    return {std::max(authored.x, left + TiboEdgeClearance), authored.y, authored.z};
}

// The voice line is not waited for and plays over the walk, while the looping steps have to be
// stopped by hand once the cactus arrives.
engine::Task<> VerticalScrollsGamePart::StartIntroCactusAnimationAsync(int givenColumns) {
    auto steps = _host->PlayLoopingEffect(ReadingGalleryAudioEnum::Cactus_steps);
    Play(_cactus.Get(), "walk", true);
    _host->PlayVoice(ReadingGalleryAudioEnum::Whoa_looks_like_cactus_mixed_things_up);
    co_await *engine::DoMove(_cactus->GetTransform(), MessPoint(), CactusWalkSeconds);
    StopSound(steps);
    co_await engine::Delay(CactusPauseSeconds);
    Play(_cactus.Get(), "cactus_mess", false);
    co_await engine::Delay(MessSeconds);
    // The cactus stays until the columns have finished mixing, and only then runs off.
    co_await _currentScrollItemController->RandomizeScrollItemsAsync(givenColumns);
    co_await CactusRunOffAsync();
}

engine::Task<> VerticalScrollsGamePart::CactusRunOffAsync() {
    auto run = _host->PlayLoopingEffect(ReadingGalleryAudioEnum::Cactus_run);
    Play(_cactus.Get(), "run", true);
    co_await *engine::DoMove(_cactus->GetTransform(), _cactusEndPosition->GetTransform().Position(), CactusRunSeconds);
    StopSound(run);
}

engine::Task<> VerticalScrollsGamePart::StartCactusAnimationAsync(int givenColumns) {
    // Put there at once from where it ran off: its arms start to whirl from where they rest, not
    // from the stride of its run.
    _cactus->GetTransform().SetPosition(MessPoint());
    // The entry is empty when the skeleton has no data, hence the test before the mix is cut.
    if (auto mess = Play(_cactus.Get(), "cactus_mess", false)) mess->mixDuration = 0;
    co_await engine::Delay(MessSeconds);
    co_await _currentScrollItemController->RandomizeScrollItemsAsync(givenColumns);
    co_await CactusRunOffAsync();
    // The two lines play while the count is 0 or 1 and are dropped from 2 on. Each is waited out,
    // so they do not overlap and the columns open after the second.
    if (_completedLevelsAmount <= 1) {
        co_await engine::Delay(LengthOf(_host->PlayVoice(ReadingGalleryAudioEnum::Uh_oh_cactus_mixed_it_up)));
        co_await engine::Delay(LengthOf(_host->PlayVoice(ReadingGalleryAudioEnum::Lets_piece_it_together)));
    }
}

engine::Task<> VerticalScrollsGamePart::StartTiboAnimationAsync() {
    // Tibo waits out of sight until he walks in.
    _tibo->Owner().SetActive(true);
    Play(_tibo.Get(), "tibo_walk", true);
    co_await *engine::DoMove(_tibo->GetTransform(), _tiboStartPosition->GetTransform().Position(), TiboWalkSeconds);
    auto surprised = Play(_tibo.Get(), "tibo_surprised", false);
    _host->PlayEffect(ReadingGalleryAudioEnum::Surprise_0);
    // With no animation the wait is zero, so a missing skeleton cannot hold up the opening.
    co_await engine::Delay(surprised ? surprised->Duration() : 0);
    Play(_tibo.Get(), "tibo_idle", true);
    co_await engine::Delay(
        LengthOf(_host->PlayVoice(ReadingGalleryAudioEnum::Somethings_not_right_here_lets_piece_it_together)));
}

// Hands the columns to the child. Opened is raised last, so its listeners find the panel gone, the
// events connected and the hints enabled.
void VerticalScrollsGamePart::OpenColumns() {
    auto& columns = *_currentScrollItemController;
    columns.StartGameplay();
    _blockingInputPanel->SetActive(false);
    for (auto& lamp : _lampsFunItems) lamp->ChangeState(false);
    // Drops earlier subscriptions first, so that one event is not handled twice.
    UnsubscribeColumns();
    _mistake = columns.Mistake.Add(this, &VerticalScrollsGamePart::OnMistakeDone);
    _complete = columns.Complete.Add(this, &VerticalScrollsGamePart::OnGalleryComplete);
    // These two are passed on as the part's own events, so listeners need not connect again to
    // each level's new set.
    _correct = columns.Correct.Add(this, [this] { Correct.Raise(); });
    _drag = columns.Drag.Add(this, [this] { DragStarted.Raise(); });
    _open = true;
    _host->Hints().SetEnabled(true);
    Opened.Raise();
}

void VerticalScrollsGamePart::OnMistakeDone() {
    auto no = Play(_tibo.Get(), "tibo_no", false);
    // Queued behind the head shake on the same track, so that he returns to idling by himself. It
    // is skipped when the shake could not be played.
    if (no) _tibo->State().AddAnimation(0, "tibo_idle", true, 0);
}

void VerticalScrollsGamePart::OnGalleryComplete() {
    // The level counts as closed as soon as the picture is whole, before the closing animation has
    // run.
    _open = false;
    foundation::FrameTaskExtensions::Run(PlayCompletedAnimationSequenceAsync());
    UnsubscribeColumns();
}

// Only the first session has Tibo follow the cactus; otherwise Completed comes straight after the
// columns' own animation.
engine::Task<> VerticalScrollsGamePart::PlayCompletedAnimationSequenceAsync() {
    _host->Hints().SetEnabled(false);
    engine::Handle<VerticalGalleryScrollItemsController> columns = _currentScrollItemController;
    co_await columns->PlayCompleteScrollItemsAnimationAsync();
    if (_firstSession) {
        auto yes = Play(_tibo.Get(), "tibo_yes", false);
        co_await engine::Delay(yes ? yes->Duration() : 0);
        auto trail = Play(_tibo.Get(), "tibo_saw_trail", false);
        _host->PlayEffect(ReadingGalleryAudioEnum::Ygu);
        co_await engine::Delay(trail ? trail->Duration() : 0);
        Play(_tibo.Get(), "tibo_walk_2", true);
        co_await *engine::DoMove(_tibo->GetTransform(), _cactusEndPosition->GetTransform().Position(),
                                 TiboTrailSeconds);
        // Gone after the cactus, out of sight until the next level puts him back.
        _tibo->Owner().SetActive(false);
    }
    // Raised before the count goes up, so a listener that reads the count during the event still
    // sees the number without this level.
    Completed.Raise();
    ++_completedLevelsAmount;
}

// Reached several times in a level, from opening, completion, reset and disposal. The tokens are
// zeroed even when the set is already gone, so that none is later used on the next set's events.
void VerticalScrollsGamePart::UnsubscribeColumns() {
    if (auto* columns = _currentScrollItemController.TryGet()) {
        columns->Mistake.Remove(_mistake);
        columns->Complete.Remove(_complete);
        columns->Correct.Remove(_correct);
        columns->Drag.Remove(_drag);
    }
    _mistake = _complete = _correct = _drag = 0;
}

// Serves both skeletons, so it goes by the event's name alone; events other than the laugh are
// ignored.
void VerticalScrollsGamePart::OnSpineEvent(engine::TrackEntry&, const engine::SkeletonEvent& event) {
    if (event.data && event.data->name == "laugh")
        _spineEventAudioStream = _host->PlayEffect(ReadingGalleryAudioEnum::Cactus_laugh_0);
}

engine::Task<> VerticalScrollsGamePart::ShowTutorialHelpAsync() {
    // Local handles are used across the wait: the hand may be destroyed meanwhile, so it is tested
    // again before it is hidden.
    engine::Handle<engine::SceneObject> hand = _helperHand;
    engine::Handle<VerticalGalleryScrollItemsController> columns = _currentScrollItemController;
    if (!hand || !columns) co_return;
    hand->SetActive(true);
    // The hand starts at full scale, whatever scale it was left with.
    hand->GetTransform().SetLocalScale(glm::vec3(1));
    co_await columns->ShowTutorialHelpAsync(hand);
    if (hand) hand->SetActive(false);
}

engine::Task<> VerticalScrollsGamePart::ShowSwipeHelpAsync() {
    engine::Handle<engine::SceneObject> hand = _helperHand;
    engine::Handle<VerticalGalleryScrollItemsController> columns = _currentScrollItemController;
    if (!hand || !columns) co_return;
    hand->SetActive(true);
    hand->GetTransform().SetLocalScale(glm::vec3(1));
    co_await columns->ShowSwipeHelpAsync(hand);
    if (hand) hand->SetActive(false);
}

engine::Task<> VerticalScrollsGamePart::ShowSlotPulsationAsync() {
    engine::Handle<VerticalGalleryScrollItemsController> columns = _currentScrollItemController;
    // Needs no hand, so it works in a scene that has none.
    if (columns) co_await columns->ShowSlotPulsationAsync();
}

// Switches the hand off at once and finishes without waiting. The columns are not told, unlike in
// the two methods that follow.
engine::Task<> VerticalScrollsGamePart::HideTutorialHelp() {
    if (auto* hand = _helperHand.TryGet()) hand->SetActive(false);
    co_return;
}

engine::Task<> VerticalScrollsGamePart::HideSwipeHelp() {
    if (auto* hand = _helperHand.TryGet()) hand->SetActive(false);
    if (auto* columns = _currentScrollItemController.TryGet()) columns->HideSwipeHelp();
    co_return;
}

engine::Task<> VerticalScrollsGamePart::HideSlotPulsation() {
    if (auto* columns = _currentScrollItemController.TryGet()) columns->HideSlotPulsation();
    co_return;
}

// Puts the scene back under its cover and drops the old set. The count of completed levels is
// kept, as it decides whether the cactus's voice lines play.
void VerticalScrollsGamePart::ResetData() {
    _open = false;
    _blockingInputPanel->SetActive(true);
    auto colour = _blackoutSpriteRenderer->Color();
    // Only the alpha changes, so the authored tint stays. The steps go to 0 in the same way, ready
    // for the fade to 1 in a first session.
    _blackoutSpriteRenderer->SetColor({colour.r, colour.g, colour.b, BlackoutAlpha});
    for (auto& step : _steps) {
        auto stepColour = step->Color();
        step->SetColor({stepColour.r, stepColour.g, stepColour.b, 0});
    }
    // The handlers come off and the controller is disposed while it still exists; only then is its
    // object destroyed.
    UnsubscribeColumns();
    if (auto* columns = _currentScrollItemController.TryGet()) columns->Dispose();
    if (auto* set = _instantiatedScrollPrefab.TryGet()) set->DestroyImmediate();
    _instantiatedScrollPrefab = {};
    _currentScrollItemController = {};
    const glm::vec3 spawn = _spinesSpawnPosition->GetTransform().Position();
    // Only Tibo is held to the screen's edge. The cactus takes the authored spot, whose height
    // MessPoint reuses when it places him by the columns.
    _tibo->GetTransform().SetPosition(TiboWaitPlace(spawn));
    // Undoes the hiding at the end of a first session's closing walk.
    _tibo->Owner().SetActive(true);
    _cactus->GetTransform().SetPosition(spawn);
    // At rest at once, under the cover, rather than still cheering as the next level shows.
    if (auto idle = Play(_tibo.Get(), "tibo_idle", true)) idle->mixDuration = 0;
    for (auto& item : _funItemsToRandomize) item->Reset();
    for (auto& item : _funItems) item->Reset();
}

void VerticalScrollsGamePart::Dispose() {
    // The skeletons may be gone before the part is, so each is looked up first. The tokens are
    // zeroed below, so a second call, such as the one from OnDestroyed, skips these removals.
    if (auto* cactus = _cactus.TryGet(); cactus && _cactusEvents) cactus->State().EventFired.Remove(_cactusEvents);
    if (auto* tibo = _tibo.TryGet(); tibo && _tiboEvents) tibo->State().EventFired.Remove(_tiboEvents);
    _cactusEvents = _tiboEvents = 0;
    UnsubscribeColumns();
    if (auto* columns = _currentScrollItemController.TryGet()) columns->Dispose();
}

void VerticalScrollsGamePart::OnDestroyed() {
    // The part goes with its scene: nothing of the column set may call back into it.
    Dispose();
    engine::Component::OnDestroyed();
}

}  // namespace games::reading_gallery
