#pragma once
// Page views that do not slide: the pages lie on top of each other, and a change of page
// cross-fades the old one out and the new one in, with a dot per page coloured active or inactive.
// A horizontal drag in either direction moves one page. The automatic view also moves by itself at
// an interval; the carousel adds moving by tap, an endless loop and automatic moves that give way
// to the child's touches in one of three ways. A video page plays while shown and can move the view
// on when its clip ends.

#include "engine/core/event.hpp"
#include "engine/scene/component.hpp"
#include "engine/tasks/cancellation.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/ease.hpp"
#include "engine/ui/pointer_events.hpp"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <optional>
#include <vector>

namespace engine {
template <class T>
class FieldTable;
class CanvasGroup;
class ScrollRect;
class TypeRegistry;
class UiImage;
class UiText;
class VideoPlayer;
}  // namespace engine

namespace ui::tools {

class FadeScrollItem : public engine::Component {
public:
    static void Fields(engine::FieldTable<FadeScrollItem>& t);

    virtual void Initialize(float fadeDuration, engine::Ease fadeEase);
    // Draws the page beneath the others and fades it in (at once when forced); a running fade goes on.
    // Only the page shown takes touches.
    virtual void Activate(bool force);
    // Completes a running fade first, then fades out (at once when forced) and stops taking touches.
    virtual void Deactivate(bool force);

    float Opacity() const;

protected:
    void OnDestroyed() override;
    engine::CanvasGroup& Group();
    void KillFades(bool complete);

    float _fadeDuration = 0;
    engine::Ease _fadeEase = engine::Ease::Linear;

private:
    engine::Handle<engine::CanvasGroup> _canvasGroup;
};

class VideoFadeScrollItem final : public FadeScrollItem {
public:
    static void Fields(engine::FieldTable<VideoFadeScrollItem>& t);

    engine::Handle<engine::VideoPlayer> videoPlayer;
    engine::Handle<engine::UiImage> preview;  // a still over the video until it plays
    engine::MoveDirection moveDirectionOnVideoEnd = engine::MoveDirection::None;

    // Raised when the clip ends, with the direction to move.
    engine::Event<engine::MoveDirection> ForceMoved;

    void Initialize(float fadeDuration, engine::Ease fadeEase) override;
    void Activate(bool force) override;
    void Deactivate(bool force) override;

protected:
    void OnDestroyed() override;

private:
    engine::ListenerId _ended = 0;
};

class FadedScrollView : public engine::Component,
                        public engine::BeginDragHandler,
                        public engine::DragHandler,
                        public engine::EndDragHandler {
public:
    static void Fields(engine::FieldTable<FadedScrollView>& t);

    bool IsInteractable = true;  // off: moves by hand are ignored
    engine::Handle<engine::SceneObject> contentContainer;
    float fadeDuration = 0.3f;
    engine::Ease fadeEase = engine::Ease::Linear;
    engine::Handle<engine::SceneObject> indicatorContainer;
    glm::vec4 activeIndicatorColor{1};
    glm::vec4 inactiveIndicatorColor{1};
    int ActiveItemIndex = 0;

    // After a change of page: the new index and whether the child moved it.
    engine::Event<int, bool> Swiped;

    const std::vector<engine::Handle<FadeScrollItem>>& ContentItems() const noexcept { return _contentItems; }
    int ItemCount() const noexcept { return static_cast<int>(_contentItems.size()); }

    // A move not made by hand.
    void ForceMove(engine::MoveDirection direction, int deltaIndex = 1);

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

    // Right moves forward; every other direction moves back.
    virtual void MoveScroll(engine::MoveDirection direction, bool moveByHand, int deltaIndex);
    // Throw std::out_of_range for an index outside the pages.
    virtual void SetActiveItem(int index, bool force);
    virtual void DeactivateItem(int index, bool force);
    // The checks every move shares: ignored by hand while not interactable, or without pages; a
    // delta below 1 counts as 1. Empty when the move is ignored.
    std::optional<int> TargetOf(engine::MoveDirection direction, bool moveByHand, int deltaIndex) const;

    glm::vec2 _startDragPosition{0};

private:
    std::vector<engine::Handle<FadeScrollItem>> _contentItems;
    std::vector<engine::Handle<engine::UiImage>> _indicators;
    std::vector<std::pair<engine::Handle<VideoFadeScrollItem>, engine::ListenerId>> _videoMoves;
};

// Moves on by itself every `scrollIn` seconds of scaled time while shown; a move by hand restarts
// the wait.
class AutoFadedScrollView final : public FadedScrollView {
public:
    static void Fields(engine::FieldTable<AutoFadedScrollView>& t);

    float scrollIn = 3;
    bool isLooped = true;
    bool autoStart = true;

    void Play();
    void Stop();
    bool IsRunning() const noexcept { return _cts.has_value() && !_cts->IsCancelled(); }

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void MoveScroll(engine::MoveDirection direction, bool moveByHand, int deltaIndex) override;

private:
    static engine::Task<> AutoLoop(engine::Handle<AutoFadedScrollView> self, engine::CancellationToken token);

    std::optional<engine::CancellationSource> _cts;
};

// What moves the carousel now.
PELLO_ENUM(MoveSource, int, None = 0, Tap = 1, Drag = 2, Auto = 3)
// None: every interval whatever the child does; UntilFirstInteraction: stops for good at the first
// touch; ResumeAfterIdle: waits while the child touched less than the idle delay ago.
PELLO_ENUM(AutoSwipeMode, int, None = 0, UntilFirstInteraction = 1, ResumeAfterIdle = 2)

class FadedCarouselScrollView final : public FadedScrollView,
                                      public engine::PointerDownHandler,
                                      public engine::PointerClickHandler {
public:
    using MoveSource = ui::tools::MoveSource;
    using AutoSwipeMode = ui::tools::AutoSwipeMode;

    static void Fields(engine::FieldTable<FadedCarouselScrollView>& t);

    bool tapSwipeEnabled = true;
    engine::MoveDirection tapSwipeDirection = engine::MoveDirection::Right;
    int tapSwipeDeltaIndex = 1;
    bool autoSwipeEnabled = false;
    AutoSwipeMode autoSwipeMode = AutoSwipeMode::UntilFirstInteraction;
    float autoSwipeStartDelay = 2;
    float autoSwipeInterval = 2.5f;
    float autoSwipeResumeAfterIdleDelay = 3;
    engine::MoveDirection autoSwipeDirection = engine::MoveDirection::Right;
    int autoSwipeDeltaIndex = 1;
    bool loop = false;
    bool resetToFirstOnEnable = false;

    // A tap, with the page before the move.
    engine::Event<int, bool> Tapped;

    bool HasUserInteracted() const noexcept { return _hasUserInteracted; }
    bool IsAutoRunning() const noexcept { return _autoRoutine != 0; }
    void ResetToFirstItem(bool force);

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerClick(engine::PointerEventData& data) override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void MoveScroll(engine::MoveDirection direction, bool moveByHand, int deltaIndex) override;

private:
    void TryStartAuto();
    void StopAuto();
    void RegisterInteraction();
    static engine::Task<> AutoRoutine(engine::Handle<FadedCarouselScrollView> self);

    bool _hasUserInteracted = false;
    double _lastUserInteractionTime = 0;
    engine::RoutineId _autoRoutine = 0;
    bool _ignoreClickUntilNextDown = false;
    MoveSource _moveSource = MoveSource::None;
};

// Fades texts out as a vertical scroll view is scrolled down: fully seen at the top, gone at or
// below `fadeDistance` of its normalized position.
class ScrollingTextFader final : public engine::Component {
public:
    static void Fields(engine::FieldTable<ScrollingTextFader>& t);

    engine::Handle<engine::ScrollRect> scrollRect;
    std::vector<engine::Handle<engine::UiText>> texts;
    float fadeDistance = 0.5f;

protected:
    void LateUpdate(const engine::FrameTime& time) override;
};

void RegisterFadedScrollTypes(engine::TypeRegistry& registry);

}  // namespace ui::tools
