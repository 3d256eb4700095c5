/*
 * Shows one page of a stack at a time by fading canvas groups, and changes page on drags, taps,
 * timers and video ends. OnCreated collects pages and indicators once, hides every page and shows
 * the starting one; from then on ActiveItemIndex is the shared state. A move asks TargetOf for an
 * index, deactivates the old page, stores the new index and activates the new page. The two
 * derived views override MoveScroll to restart their timer or to wrap around, and run their
 * automatic moves as tasks that hold a handle to the view and look it up again after waiting.
 */
#include "ui/tools/faded_scroll_view.hpp"

#include "engine/data/field_table.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/tween.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "engine/video/video_player.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace ui::tools {

using engine::MoveDirection;
using foundation::DevLog;
using foundation::FrameTaskExtensions;

namespace {

// Idle time is measured on the same unscaled clock as the carousel's delays, so changing the time
// scale affects neither.
double UnscaledNow() { return engine::Scheduler::Current().Time().unscaledTime; }

// The component of each child of the container, in child order; children without one are reported.
template <class T>
std::vector<engine::Handle<T>> Collect(const engine::Handle<engine::SceneObject>& container, std::string_view type) {
    // A child without the component is skipped, so later entries move down and an index here may
    // differ from the child index. The list also keeps its order when Activate reorders the
    // siblings.
    std::vector<engine::Handle<T>> found;
    auto* parent = container.TryGet();
    if (parent == nullptr) {
        DevLog::LogError(fmt::format("Container is null for type {0}", type));
        return found;
    }
    for (auto& child : parent->Children()) {
        if (auto* component = child->GetComponent<T>())
            found.emplace_back(component);
        else
            DevLog::LogError(fmt::format("No component of type {} found in child {}", type, child->Name()));
    }
    return found;
}

engine::Task<> HidePreviewSoon(engine::Handle<engine::UiImage> preview) {
    // The handle is checked only after the wait, since the image may be destroyed during those ten
    // frames.
    co_await engine::Frames(10);
    if (auto* image = preview.TryGet(); image && image->HasOwner()) image->Owner().SetActive(false);
}

}  // namespace

// Pages.

void FadeScrollItem::Initialize(float fadeDuration, engine::Ease fadeEase) {
    _fadeDuration = fadeDuration;
    _fadeEase = fadeEase;
}

// Finds the group once and keeps its handle; a page without a CanvasGroup gets one added on first
// use.
engine::CanvasGroup& FadeScrollItem::Group() {
    if (auto* group = _canvasGroup.TryGet()) return *group;
    auto* group = Owner().GetComponent<engine::CanvasGroup>();
    if (group == nullptr) group = &Owner().AddComponent<engine::CanvasGroup>();
    _canvasGroup = group;
    return *group;
}

// Being const, this neither stores nor adds a group; a page without one counts as fully opaque.
float FadeScrollItem::Opacity() const {
    auto* group = _canvasGroup.TryGet();
    if (group == nullptr && HasOwner()) group = Owner().GetComponent<engine::CanvasGroup>();
    return group != nullptr ? group->alpha : 1.0f;
}

// Finds fades by their target, the canvas group. With complete set they jump to their end value,
// otherwise they stop where they are.
void FadeScrollItem::KillFades(bool complete) {
    if (auto* group = _canvasGroup.TryGet(); group && engine::TweenSystem::Exists())
        engine::TweenSystem::Current().KillTarget(*group, complete);
}

void FadeScrollItem::Activate(bool force) {
    Owner().SetAsFirstSibling();
    auto& group = Group();
    group.blocksRaycasts = true;
    if (force) {
        group.alpha = 1;
        return;
    }
    engine::Handle<engine::CanvasGroup> handle(&group);
    auto tween = engine::Tween::To([handle] { return handle->alpha; }, [handle](float value) { handle->alpha = value; },
                                   1.0f, _fadeDuration);
    tween->SetEase(_fadeEase);
    // Without the target KillFades could not find this fade.
    tween->SetTarget(group);
}

void FadeScrollItem::Deactivate(bool force) {
    auto& group = Group();
    // Must come before alpha is written: completing a fade-in sets alpha to 1, which would undo a
    // forced 0. A fade-in caught at 0.4 therefore jumps to 1 and fades out from there.
    KillFades(true);
    // A page out of sight, even while it fades, leaves touches to the page shown beneath it.
    group.blocksRaycasts = false;
    if (force) {
        group.alpha = 0;
        return;
    }
    engine::Handle<engine::CanvasGroup> handle(&group);
    auto tween = engine::Tween::To([handle] { return handle->alpha; }, [handle](float value) { handle->alpha = value; },
                                   0.0f, _fadeDuration);
    tween->SetEase(_fadeEase);
    tween->SetTarget(group);
}

void FadeScrollItem::OnDestroyed() {
    // The fade's getter and setter reach the group through its handle at every step, so no fade
    // may outlive the page.
    KillFades(false);
    Component::OnDestroyed();
}

void VideoFadeScrollItem::Initialize(float fadeDuration, engine::Ease fadeEase) {
    FadeScrollItem::Initialize(fadeDuration, fadeEase);
    auto* player = videoPlayer.TryGet();
    // A nonzero id means the listener is already attached; a second Initialize updates the fade
    // settings without subscribing twice.
    if (player == nullptr || _ended != 0) return;
    engine::Handle<VideoFadeScrollItem> self(this);
    _ended = player->Ended.Add([self] {
        if (auto* item = self.TryGet()) item->ForceMoved.Raise(item->moveDirectionOnVideoEnd);
    });
}

void VideoFadeScrollItem::Activate(bool force) {
    FadeScrollItem::Activate(force);
    if (auto* player = videoPlayer.TryGet()) player->Play();
    auto* image = preview.TryGet();
    // Once the still is hidden, later showings skip this task unless something turns the image on
    // again.
    if (image != nullptr && image->HasOwner() && image->Owner().ActiveSelf())
        FrameTaskExtensions::Run(FrameTaskExtensions::AttachAppCancellation(HidePreviewSoon(preview)));
}

void VideoFadeScrollItem::Deactivate(bool force) {
    FadeScrollItem::Deactivate(force);
    if (auto* player = videoPlayer.TryGet()) {
        // The clip stops and rewinds when the fade-out begins, not when it ends, so the next
        // showing plays from the first frame.
        player->Stop();
        player->SetFrame(0);
    }
}

void VideoFadeScrollItem::OnDestroyed() {
    // The player can outlive the page, so the listener is taken off here.
    if (auto* player = videoPlayer.TryGet(); player && _ended != 0) player->Ended.Remove(_ended);
    _ended = 0;
    FadeScrollItem::OnDestroyed();
}

// The view.

void FadedScrollView::OnCreated() {
    _contentItems = Collect<FadeScrollItem>(contentContainer, "FadeScrollItem");
    _indicators = Collect<engine::UiImage>(indicatorContainer, "UiImage");
    // A mismatch is only reported; SetActiveItem and DeactivateItem check the indicator index
    // separately, so pages without a dot still work.
    if (_contentItems.size() != _indicators.size())
        DevLog::LogError("Content items count is different from indicators count");
    for (auto& item : _contentItems) {
        item->Initialize(fadeDuration, fadeEase);
        // Only video pages can ask for a move. The listener ids are kept so that OnDestroyed can
        // detach from pages that outlive the view.
        if (auto* video = dynamic_cast<VideoFadeScrollItem*>(item.TryGet())) {
            engine::Handle<FadedScrollView> self(this);
            auto id = video->ForceMoved.Add([self](MoveDirection direction) {
                if (auto* view = self.TryGet()) view->ForceMove(direction);
            });
            _videoMoves.emplace_back(video, id);
        }
    }
    // Without pages the upper bound of the clamp below would be -1, under its lower bound, which
    // std::clamp does not allow.
    if (_contentItems.empty()) return;
    // Hiding every page at once also gives each dot the inactive colour, so only the starting page
    // needs setting afterwards. With 3 pages, an authored index of 7 becomes 2.
    for (int i = 0; i < ItemCount(); ++i) DeactivateItem(i, true);
    ActiveItemIndex = std::clamp(ActiveItemIndex, 0, ItemCount() - 1);
    SetActiveItem(ActiveItemIndex, true);
}

void FadedScrollView::OnDestroyed() {
    for (auto& [video, id] : _videoMoves)
        if (auto* item = video.TryGet()) item->ForceMoved.Remove(id);
    _videoMoves.clear();
    Component::OnDestroyed();
}

void FadedScrollView::SetActiveItem(int index, bool force) {
    if (index < 0 || index >= ItemCount())
        throw std::out_of_range(
            fmt::format("Index {0} is out of range for content items count {1}", index, ItemCount()));
    if (auto* item = _contentItems[static_cast<size_t>(index)].TryGet()) item->Activate(force);
    if (index < static_cast<int>(_indicators.size()))
        if (auto* dot = _indicators[static_cast<size_t>(index)].TryGet()) dot->color = activeIndicatorColor;
}

void FadedScrollView::DeactivateItem(int index, bool force) {
    if (index < 0 || index >= ItemCount())
        throw std::out_of_range(
            fmt::format("Index {0} is out of range for content items count {1}", index, ItemCount()));
    if (auto* item = _contentItems[static_cast<size_t>(index)].TryGet()) item->Deactivate(force);
    if (index < static_cast<int>(_indicators.size()))
        if (auto* dot = _indicators[static_cast<size_t>(index)].TryGet()) dot->color = inactiveIndicatorColor;
}

// The result is not checked against the page count: from page 2 of 3, counting from 0, a move
// right by 1 gives 3. Each MoveScroll decides whether to drop or wrap it.
std::optional<int> FadedScrollView::TargetOf(MoveDirection direction, bool moveByHand, int deltaIndex) const {
    if ((moveByHand && !IsInteractable) || _contentItems.empty()) return std::nullopt;
    if (deltaIndex < 1) {
        DevLog::LogWarning(fmt::format("DeltaIndex {0} is less than 1. Set to 1 by default", deltaIndex));
        deltaIndex = 1;
    }
    return direction == MoveDirection::Right ? ActiveItemIndex + deltaIndex : ActiveItemIndex - deltaIndex;
}

void FadedScrollView::MoveScroll(MoveDirection direction, bool moveByHand, int deltaIndex) {
    auto target = TargetOf(direction, moveByHand, deltaIndex);
    // A target past either end is dropped before anything changes, so there is no fade and no
    // event.
    if (!target || *target < 0 || *target >= ItemCount()) return;
    DeactivateItem(ActiveItemIndex, false);
    // The old page must be deactivated before the index changes, and Swiped comes last so that
    // listeners already see the new page.
    ActiveItemIndex = *target;
    SetActiveItem(ActiveItemIndex, false);
    Swiped.Raise(ActiveItemIndex, moveByHand);
}

// Passing false for moveByHand lets the move through even while IsInteractable is off. The call is
// virtual, so a carousel still wraps it.
void FadedScrollView::ForceMove(MoveDirection direction, int deltaIndex) { MoveScroll(direction, false, deltaIndex); }

void FadedScrollView::OnBeginDrag(engine::PointerEventData& data) { _startDragPosition = data.position; }

void FadedScrollView::OnDrag(engine::PointerEventData&) {}

void FadedScrollView::OnEndDrag(engine::PointerEventData& data) {
    // A finger that ended left of where it began brings the next page.
    MoveScroll(data.position.x < _startDragPosition.x ? MoveDirection::Right : MoveDirection::Left, true, 1);
}

// Moving by itself.

void AutoFadedScrollView::OnEnabled() {
    if (autoStart) Play();
}

void AutoFadedScrollView::OnDisabled() { Stop(); }

void AutoFadedScrollView::OnDestroyed() {
    Stop();
    FadedScrollView::OnDestroyed();
}

void AutoFadedScrollView::Play() {
    // Allows one loop at a time; to restart the wait, Stop has to be called first.
    if (IsRunning()) return;
    _cts.emplace();
    FrameTaskExtensions::Run(
        FrameTaskExtensions::AttachAppCancellation(AutoLoop(engine::Handle<AutoFadedScrollView>(this), _cts->Token())));
}

void AutoFadedScrollView::Stop() {
    if (_cts) _cts->Cancel();
    _cts.reset();
}

engine::Task<> AutoFadedScrollView::AutoLoop(engine::Handle<AutoFadedScrollView> self,
                                             engine::CancellationToken token) {
    while (true) {
        auto* view = self.TryGet();
        if (view == nullptr) co_return;
        // The interval is read anew each round, so a changed scrollIn applies from the next wait.
        // The wait itself does not take the token; a stopped loop wakes once more, sees the
        // cancellation and ends without moving.
        co_await engine::Delay(view->scrollIn);
        view = self.TryGet();
        if (token.IsCancelled() || view == nullptr) co_return;
        int count = view->ItemCount();
        // Looping goes back to the first page in one move: with 4 pages, index 3 moves left by 3
        // to 0. The max keeps the delta at 1 for a single page, whose target of -1 is then
        // dropped. Without looping, a move right from the last page is dropped while the loop
        // keeps waiting.
        if (view->isLooped && view->ActiveItemIndex >= count - 1)
            view->FadedScrollView::MoveScroll(MoveDirection::Left, false, std::max(count - 1, 1));
        else
            view->FadedScrollView::MoveScroll(MoveDirection::Right, false, 1);
    }
}

void AutoFadedScrollView::MoveScroll(MoveDirection direction, bool moveByHand, int deltaIndex) {
    FadedScrollView::MoveScroll(direction, moveByHand, deltaIndex);
    // The wait restarts even if the move was dropped at an end. The last check keeps a drag that
    // ends on a disabled view from starting the loop.
    if (moveByHand && IsInteractable && IsActiveAndEnabled()) {
        Stop();
        Play();
    }
}

// The carousel.

void FadedCarouselScrollView::OnEnabled() {
    _ignoreClickUntilNextDown = false;
    _moveSource = MoveSource::None;
    if (resetToFirstOnEnable) ResetToFirstItem(true);
    // Showing the view counts as the start of an idle spell. In ResumeAfterIdle with the default
    // delays, the start delay ends after 2 seconds but the first move waits until about 3.
    _lastUserInteractionTime = UnscaledNow();
    TryStartAuto();
}

void FadedCarouselScrollView::OnDisabled() {
    StopAuto();
    _ignoreClickUntilNextDown = false;
    _moveSource = MoveSource::None;
}

void FadedCarouselScrollView::OnDestroyed() {
    StopAuto();
    FadedScrollView::OnDestroyed();
}

void FadedCarouselScrollView::TryStartAuto() {
    if (!autoSwipeEnabled || ItemCount() < 2) return;
    // Enabling the view again does not clear _hasUserInteracted, so in this mode a touched
    // carousel stays still.
    if (autoSwipeMode == AutoSwipeMode::UntilFirstInteraction && _hasUserInteracted) return;
    StopAuto();
    _autoRoutine = StartRoutine(AutoRoutine(engine::Handle<FadedCarouselScrollView>(this)));
}

void FadedCarouselScrollView::StopAuto() {
    // The id is set to 0 before StopRoutine is called, so a repeated StopAuto does nothing.
    if (_autoRoutine != 0) StopRoutine(std::exchange(_autoRoutine, 0));
}

engine::Task<> FadedCarouselScrollView::AutoRoutine(engine::Handle<FadedCarouselScrollView> self) {
    if (auto* view = self.TryGet(); view && view->autoSwipeStartDelay > 0)
        co_await engine::DelayUnscaled(view->autoSwipeStartDelay);
    while (true) {
        auto* view = self.TryGet();
        if (view == nullptr) co_return;
        if (!view->autoSwipeEnabled || !view->Owner().ActiveInHierarchy()) {
            // A routine that ends by itself must clear its id, or IsAutoRunning would go on
            // reporting true.
            view->_autoRoutine = 0;
            co_return;
        }
        if (view->autoSwipeMode == AutoSwipeMode::ResumeAfterIdle &&
            UnscaledNow() - view->_lastUserInteractionTime < view->autoSwipeResumeAfterIdleDelay) {
            // Checks again each frame, because every new touch pushes the end of the idle time
            // further out.
            co_await engine::NextFrame();
            continue;
        }
        if (view->autoSwipeMode == AutoSwipeMode::UntilFirstInteraction && view->_hasUserInteracted) {
            view->_autoRoutine = 0;
            co_return;
        }
        view->_moveSource = MoveSource::Auto;
        view->MoveScroll(view->autoSwipeDirection, false, view->autoSwipeDeltaIndex);
        view->_moveSource = MoveSource::None;
        // With an interval of 0 or less the routine still waits a frame; otherwise this loop would
        // never yield.
        if (view->autoSwipeInterval > 0)
            co_await engine::DelayUnscaled(view->autoSwipeInterval);
        else
            co_await engine::NextFrame();
    }
}

void FadedCarouselScrollView::RegisterInteraction() {
    // The time is stored before the early return, so every touch restarts the idle delay, not just
    // the first.
    _lastUserInteractionTime = UnscaledNow();
    if (_hasUserInteracted) return;
    _hasUserInteracted = true;
    if (autoSwipeMode == AutoSwipeMode::UntilFirstInteraction) StopAuto();
}

void FadedCarouselScrollView::OnPointerDown(engine::PointerEventData&) {
    _ignoreClickUntilNextDown = false;
    RegisterInteraction();
}

void FadedCarouselScrollView::OnBeginDrag(engine::PointerEventData& data) {
    // Keeps a click that follows the drag from also counting as a tap; the next pointer down lifts
    // the block.
    _ignoreClickUntilNextDown = true;
    RegisterInteraction();
    _moveSource = MoveSource::Drag;
    FadedScrollView::OnBeginDrag(data);
}

void FadedCarouselScrollView::OnEndDrag(engine::PointerEventData& data) {
    _ignoreClickUntilNextDown = true;
    // Set again because an automatic move during the drag puts the source back to None, and
    // MoveScroll would then not raise Swiped.
    _moveSource = MoveSource::Drag;
    FadedScrollView::OnEndDrag(data);
    _moveSource = MoveSource::None;
}

void FadedCarouselScrollView::OnPointerClick(engine::PointerEventData&) {
    if (_ignoreClickUntilNextDown || !tapSwipeEnabled || !IsInteractable) return;
    RegisterInteraction();
    // Raised before the move, so it carries the page that was tapped, and it is raised even if the
    // move is then dropped.
    Tapped.Raise(ActiveItemIndex, true);
    _moveSource = MoveSource::Tap;
    MoveScroll(tapSwipeDirection, true, tapSwipeDeltaIndex);
    _moveSource = MoveSource::None;
}

void FadedCarouselScrollView::MoveScroll(MoveDirection direction, bool moveByHand, int deltaIndex) {
    auto target = TargetOf(direction, moveByHand, deltaIndex);
    // TargetOf gives nothing when there are no pages, so count is never 0 in the remainder below.
    if (!target) return;
    int count = ItemCount();
    int index = *target;
    // The remainder of a negative number is negative or zero in C++, hence the added count: with 4
    // pages, -1 becomes 3 and 5 becomes 1. The second remainder turns -4, which gives 4 after the
    // addition, into 0.
    if (loop)
        index = ((index % count) + count) % count;
    else if (index < 0 || index >= count)
        return;
    // A wrapped move can land on the page already shown, as with a single page or a delta equal to
    // the count; fading it out and in is skipped.
    if (index == ActiveItemIndex) return;
    DeactivateItem(ActiveItemIndex, false);
    ActiveItemIndex = index;
    SetActiveItem(ActiveItemIndex, false);
    // Unlike the base view, only drags raise Swiped here; taps have Tapped, and automatic or
    // forced moves outside a drag raise neither.
    if (_moveSource == MoveSource::Drag) Swiped.Raise(ActiveItemIndex, moveByHand);
}

void FadedCarouselScrollView::ResetToFirstItem(bool force) {
    if (ItemCount() == 0) return;
    // Page 0 is not faded out when it is already the active one, though it is still activated
    // again. No Swiped is raised.
    if (ActiveItemIndex != 0) DeactivateItem(ActiveItemIndex, force);
    ActiveItemIndex = 0;
    SetActiveItem(0, force);
}

// Texts that fade as the list scrolls.

void ScrollingTextFader::LateUpdate(const engine::FrameTime&) {
    auto* scroll = scrollRect.TryGet();
    if (scroll == nullptr) return;
    float span = 1 - fadeDistance;
    float position = scroll->NormalizedPosition().y;
    // With fadeDistance 0.5, position 0.75 gives alpha 0.5. A fadeDistance of 1 or more leaves no
    // span to divide by, so the texts show only at the very top.
    float fade = span > 0 ? std::clamp((position - fadeDistance) / span, 0.0f, 1.0f) : (position >= 1 ? 1.0f : 0.0f);
    for (auto& text : texts)
        if (auto* label = text.TryGet()) label->color.a = fade;
}

// Authoring.

void FadeScrollItem::Fields(engine::FieldTable<FadeScrollItem>&) {}

void VideoFadeScrollItem::Fields(engine::FieldTable<VideoFadeScrollItem>& t) {
    t.Add("videoPlayer", &VideoFadeScrollItem::videoPlayer);
    t.Add("preview", &VideoFadeScrollItem::preview);
    t.Add("moveDirectionOnVideoEnd", &VideoFadeScrollItem::moveDirectionOnVideoEnd);
}

void FadedScrollView::Fields(engine::FieldTable<FadedScrollView>& t) {
    t.Add("IsInteractable", &FadedScrollView::IsInteractable);
    t.Add("contentContainer", &FadedScrollView::contentContainer);
    t.Add("fadeDuration", &FadedScrollView::fadeDuration);
    t.Add("fadeEase", &FadedScrollView::fadeEase);
    t.Add("indicatorContainer", &FadedScrollView::indicatorContainer);
    t.Add("activeIndicatorColor", &FadedScrollView::activeIndicatorColor);
    t.Add("inactiveIndicatorColor", &FadedScrollView::inactiveIndicatorColor);
    // This is also the live index: the authored value picks the starting page and is overwritten
    // by each move.
    t.Add("ActiveItemIndex", &FadedScrollView::ActiveItemIndex);
}

void AutoFadedScrollView::Fields(engine::FieldTable<AutoFadedScrollView>& t) {
    t.Inherit<FadedScrollView>();
    t.Add("scrollIn", &AutoFadedScrollView::scrollIn);
    t.Add("isLooped", &AutoFadedScrollView::isLooped);
    t.Add("autoStart", &AutoFadedScrollView::autoStart);
}

void FadedCarouselScrollView::Fields(engine::FieldTable<FadedCarouselScrollView>& t) {
    t.Inherit<FadedScrollView>();
    t.Add("tapSwipeEnabled", &FadedCarouselScrollView::tapSwipeEnabled);
    t.Add("tapSwipeDirection", &FadedCarouselScrollView::tapSwipeDirection);
    t.Add("tapSwipeDeltaIndex", &FadedCarouselScrollView::tapSwipeDeltaIndex);
    t.Add("autoSwipeEnabled", &FadedCarouselScrollView::autoSwipeEnabled);
    t.Add("autoSwipeMode", &FadedCarouselScrollView::autoSwipeMode);
    t.Add("autoSwipeStartDelay", &FadedCarouselScrollView::autoSwipeStartDelay);
    t.Add("autoSwipeInterval", &FadedCarouselScrollView::autoSwipeInterval);
    t.Add("autoSwipeResumeAfterIdleDelay", &FadedCarouselScrollView::autoSwipeResumeAfterIdleDelay);
    t.Add("autoSwipeDirection", &FadedCarouselScrollView::autoSwipeDirection);
    t.Add("autoSwipeDeltaIndex", &FadedCarouselScrollView::autoSwipeDeltaIndex);
    t.Add("loop", &FadedCarouselScrollView::loop);
    t.Add("resetToFirstOnEnable", &FadedCarouselScrollView::resetToFirstOnEnable);
}

void ScrollingTextFader::Fields(engine::FieldTable<ScrollingTextFader>& t) {
    t.Add("scrollRect", &ScrollingTextFader::scrollRect);
    t.Add("texts", &ScrollingTextFader::texts);
    t.Add("fadeDistance", &ScrollingTextFader::fadeDistance);
}

void RegisterFadedScrollTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<MoveSource>();
    registry.AddEnum<AutoSwipeMode>();
    registry.Add<FadeScrollItem>("FadeScrollItem");
    registry.Add<VideoFadeScrollItem>("VideoFadeScrollItem");
    registry.Add<FadedScrollView>("FadedScrollView");
    registry.Add<AutoFadedScrollView>("AutoFadedScrollView");
    registry.Add<FadedCarouselScrollView>("FadedCarouselScrollView");
    registry.Add<ScrollingTextFader>("ScrollingTextFader");
}

}  // namespace ui::tools
