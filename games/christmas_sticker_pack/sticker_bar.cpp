/*
 * Lays out a bounded horizontal strip of sticker slots, slides its panel in and out, and turns bar
 * stickers into requests for board stickers. The scroll view keeps one offset, which drags and
 * flings change; each LateUpdate lays the slots out from it and then lets the track work out
 * scales, sound and edge markers from their world positions. The controller creates the stickers,
 * listens to their events and hands them to the panel, which passes them on to the scroll view. A
 * pulled or tapped sticker leaves the bar first, and then CreateGameSticker is raised with its
 * reward and a position.
 */
#include "games/christmas_sticker_pack/sticker_bar.hpp"

#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tween_await.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/christmas_sticker_pack/sticker_pack_rules.hpp"

#include <algorithm>
#include <cmath>

namespace games::christmas_sticker_pack {

// --- BoundedScrollView

void BoundedScrollView::Fields(engine::FieldTable<BoundedScrollView>& t) {
    t.Add("content", &BoundedScrollView::_content).Required();
    t.Add("openedStickersContainer", &BoundedScrollView::_openedStickersContainer).Required();
    t.Add("cloedStickersContainer", &BoundedScrollView::_cloedStickersContainer).Required();
    t.Add("leftBound", &BoundedScrollView::_leftBound).Required();
    t.Add("rightBound", &BoundedScrollView::_rightBound).Required();
    t.Add("soundKey", &BoundedScrollView::_soundKey);
    t.Add("targetScalar", &BoundedScrollView::_targetScalar);
    t.Add("distToApplyScalar", &BoundedScrollView::_distToApplyScalar);
    t.Add("padding", &BoundedScrollView::_padding);
}

glm::vec2 BoundedScrollView::InitialPosition() const {
    const auto& opened = *_openedStickersContainer;
    for (const auto& child : opened.Children())
        if (child->ActiveSelf()) return glm::vec2(child->GetTransform().Position());
    return glm::vec2(opened.GetTransform().Position());
}

float BoundedScrollView::LeftX() const { return _leftBound->GetTransform().LocalPosition().x; }
float BoundedScrollView::RightX() const { return _rightBound->GetTransform().LocalPosition().x; }

// Padding counts at both ends: three slots of width 1 with a padding of 0.2 make 3.4. The children
// skipped here must be the ones Layout skips, or the scroll would stop short of the last slot or
// run past it.
float BoundedScrollView::ContentWidth() const {
    float width = _padding;
    for (const auto* container : {_openedStickersContainer.TryGet(), _cloedStickersContainer.TryGet()})
        for (const auto& child : container->Children())
            if (child->ActiveSelf())
                if (auto* item = child->GetComponent<BarItem>()) width += item->SlotWidth();
    return width + _padding;
}

// The content may move left by as much as it overflows the strip: content of 3.4 in a strip of 3
// gives -0.4. Content that fits gives 0, which keeps the lower limit of Clamp from rising above
// its upper one.
float BoundedScrollView::MinOffset() const { return std::min(0.0f, (RightX() - LeftX()) - ContentWidth()); }

void BoundedScrollView::Clamp() { _offset = std::clamp(_offset, MinOffset(), 0.0f); }

void BoundedScrollView::Layout() {
    Clamp();
    auto& content = _content->GetTransform();
    auto at = content.LocalPosition();
    content.SetLocalPosition({LeftX() + _offset, at.y, at.z});
    float cursor = _padding;
    for (auto* container : {_openedStickersContainer.TryGet(), _cloedStickersContainer.TryGet()}) {
        // Both containers sit at the content's origin, so one cursor can run through them and the
        // locked slots follow straight after the open ones.
        container->GetTransform().SetLocalPosition(glm::vec3(0));
        for (const auto& child : container->Children()) {
            if (!child->ActiveSelf()) continue;
            auto* item = child->GetComponent<BarItem>();
            if (!item) continue;
            // Widths are read afresh at every layout, so the slots behind one that opens or
            // collapses move along with it. With a padding of 0.2 and widths of 1, the first two
            // centres lie at 0.7 and 1.7.
            const float width = item->SlotWidth();
            child->GetTransform().SetLocalPosition({cursor + width / 2, 0, 0});
            cursor += width;
        }
    }
}

void BoundedScrollView::AddItems(const std::vector<BarItem*>& items, bool opened) {
    // The track is built on the first call, from the scalar fields as they are then; later changes
    // to those fields do not reach it.
    if (!_trackMade) {
        _track = BoundedScrollTrack(_targetScalar, _distToApplyScalar);
        _trackMade = true;
    }
    auto& container = opened ? *_openedStickersContainer : *_cloedStickersContainer;
    for (auto* item : items) item->Owner().SetParent(&container, false);
    // The new items must stand in their slots before the track is given their world positions
    // below, since whether they count as inside depends on them.
    Layout();
    const float left = _leftBound->GetTransform().Position().x;
    const float right = _rightBound->GetTransform().Position().x;
    for (auto* item : items) {
        // Ids only count up and are not reused after a removal, so an id cannot come to mean a
        // different item.
        const int id = _nextId++;
        _items[id] = engine::Handle<BarItem>(item);
        _ids[item] = id;
        _track.Add(id, item->GetTransform().Position().x, left, right);
    }
    if (!opened && !items.empty()) _track.MarkLastLockedSlot();
}

// Only the tracking ends here. The item stays a child of its container, so while it is active its
// slot still takes up width in Layout. An item that was not added, or was already removed, is
// ignored.
void BoundedScrollView::RemoveItem(BarItem& item) {
    auto found = _ids.find(&item);
    if (found == _ids.end()) return;
    _track.Remove(found->second);
    _items.erase(found->second);
    _ids.erase(found);
}

bool BoundedScrollView::IsInside(const BarItem& item) const {
    auto found = _ids.find(&item);
    return found != _ids.end() && _track.IsInside(found->second);
}

void BoundedScrollView::Lock() {
    _velocity = 0;
    // Ending the drag here means that OnDrag stays without effect after Unlock until a new drag
    // begins.
    _dragging = false;
    _locked = true;
}

void BoundedScrollView::OnBeginDrag() {
    if (_locked) return;
    _dragging = true;
    _velocity = 0;
    _lastDelta = 0;
}

void BoundedScrollView::OnDrag(glm::vec3 delta) {
    if (_locked || !_dragging) return;
    _offset += delta.x;
    _lastDelta = delta.x;
    Clamp();
}

void BoundedScrollView::OnEndDrag() {
    if (!_dragging) return;
    _dragging = false;
    // A fling goes on at the speed of the last step, a frame's.
    _velocity = _locked ? 0 : _lastDelta * 60;
}

void BoundedScrollView::LateUpdate(const engine::FrameTime& time) {
    if (!_dragging && std::abs(_velocity) > 0.01f) {
        _offset += _velocity * time.deltaTime;
        // Raising the rate to the frame's time makes the slowdown independent of frame rate. At 60
        // frames a second each frame keeps about 0.967 of the speed, so 3 units a second fall to
        // about 0.4 after one second.
        _velocity *= std::pow(DecelerationRate, time.deltaTime);
        // The fling ends at either limit; the offset may have overshot it in this step, and Layout
        // clamps it back.
        if (_offset <= MinOffset() || _offset >= 0) _velocity = 0;
    }
    Layout();
    if (!_trackMade) return;
    const float left = _leftBound->GetTransform().Position().x;
    const float right = _rightBound->GetTransform().Position().x;
    // The track reads world positions, so it has to run after Layout has placed the slots for this
    // frame.
    auto frame = _track.Update(
        [this](int id) {
            auto found = _items.find(id);
            auto* item = found == _items.end() ? nullptr : found->second.TryGet();
            return item ? item->GetTransform().Position().x : 0.0f;
        },
        left, right, CanPlaySound);
    for (const auto& [id, scale] : frame.Scales) {
        auto found = _items.find(id);
        auto* item = found == _items.end() ? nullptr : found->second.TryGet();
        if (!item) continue;
        // A slot opening or collapsing grows or shrinks its sticker with it.
        const float slot =
            item->SpacingSize() > 0 ? std::clamp(item->SlotWidth() / item->SpacingSize(), 0.0f, 1.0f) : 1;
        // The two factors multiply: a half-open slot whose track scale is 0.8 shows its sticker at
        // 0.4.
        item->GetTransform().SetLocalScale({scale * slot, scale * slot, 1});
    }
    if (frame.PlaySound && _host) _host->PlayEffect(_soundKey);
    // An unset marker value leaves that bound as it is. The bound objects serve both as the
    // strip's edges and as its markers, so their positions are read even while they are switched
    // off.
    if (frame.LeftMarker) _leftBound->SetActive(*frame.LeftMarker);
    if (frame.RightMarker) _rightBound->SetActive(*frame.RightMarker);
}

// --- StickerBarView

void StickerBarView::Fields(engine::FieldTable<StickerBarView>& t) {
    t.Add("scrollView", &StickerBarView::_scrollView).Required();
    t.Add("barPanel", &StickerBarView::_barPanel).Required();
    t.Add("closeButton", &StickerBarView::_closeButton).Required();
    t.Add("showedPositionTarget", &StickerBarView::_showedPositionTarget).Required();
    t.Add("hidedPositionTarget", &StickerBarView::_hidedPositionTarget).Required();
    t.Add("moveDuration", &StickerBarView::_moveDuration);
    t.Add("moveEase", &StickerBarView::_moveEase);
}

void StickerBarView::OnStarted() {
    _closeButton->OnClick.Add(this, &StickerBarView::OnCloseClicked);
    // Authored in view, the bar is shown until it is asked to hide.
    _shown =
        glm::distance(_barPanel->GetTransform().Position(), _showedPositionTarget->GetTransform().Position()) < 0.01f;
}

void StickerBarView::OnDestroyed() {
    if (_slide) _slide->Kill();
    if (auto* button = _closeButton.TryGet()) button->OnClick.RemoveAll(this);
}

engine::Ref<engine::Tween> StickerBarView::Slide(engine::SceneObject& target) {
    // Show and HideAsync can interrupt each other, so the running slide is killed first; otherwise
    // two tweens would pull the panel to different targets.
    if (_slide) _slide->Kill();
    auto tween = engine::DoMove(_barPanel->GetTransform(), target.GetTransform().Position(), _moveDuration);
    tween->SetEase(_moveEase).SetTarget(*_barPanel);
    _slide = tween;
    return tween;
}

void StickerBarView::Show() {
    _scrollView->CanPlaySound = true;
    _shown = true;
    Slide(*_showedPositionTarget);
}

engine::Task<> StickerBarView::HideAsync() {
    _scrollView->CanPlaySound = false;
    _shown = false;
    // The wait holds its own reference, since a later Show replaces the tween in _slide.
    auto slide = Slide(*_hidedPositionTarget);
    co_await engine::TweenEnded(slide);
}

// --- PresentButtonView

void PresentButtonView::Fields(engine::FieldTable<PresentButtonView>& t) {
    t.Add("button", &PresentButtonView::_button).Required();
}

void PresentButtonView::OnStarted() { _button->OnClick.Add(this, &PresentButtonView::OnClicked); }

void PresentButtonView::OnDestroyed() {
    if (auto* button = _button.TryGet()) button->OnClick.RemoveAll(this);
}

// --- StickerBarController

StickerBarController::StickerBarController(engine::Ref<engine::TaskScope> scope, StickerBarView& barView,
                                           PresentButtonView& presentButton, StickerFactory& factory,
                                           IRewardOrderProvider& order, const StickerMappingStorage& mapping,
                                           IGameStickerPositionProvider& positions, engine::Handle<GamePartHost> host)
    : engine::ScopedObject(std::move(scope)),
      _barView(barView),
      _presentButton(presentButton),
      _factory(factory),
      _order(order),
      _mapping(mapping),
      _positions(positions),
      _host(std::move(host)) {}

void StickerBarController::Initialize() {
    std::vector<BarItem*> items;
    for (const auto& reward : _order.Order()) items.push_back(&CreateSticker(reward, false));
    // All stickers go in as one batch, so the slots are laid out once and not for each sticker.
    _barView.Initialize(items);
    _barView.ClosedButtonClicked.Add(this, &StickerBarController::OnBarClosedButtonClicked);
    _presentButton.SetActive(false);
    _presentButton.Clicked.Add(this, &StickerBarController::OnClicked);
}

// The sticker gets no parent here; the caller must pass it to the bar, which puts it in a
// container. StickerEndedMovement is left unsubscribed until the sticker is pulled out, so letting
// go after a sideways scroll creates nothing on the board.
BarSticker& StickerBarController::CreateSticker(const RewardRef& reward, bool animate) {
    auto& sticker = _factory.CreateSticker<BarSticker>(StickerType::Bar, reward, nullptr);
    sticker.SetNewIconActive(reward->Status() == core::rewards::Status::New);
    sticker.Place(animate);
    sticker.PointerMoved.Add(this, &StickerBarController::OnPointerMovedWithSticker);
    sticker.Clicked.Add(this, &StickerBarController::OnStickerClicked);
    _stickers.push_back(&sticker);
    return sticker;
}

void StickerBarController::SetActive(bool active) {
    if (active)
        _barView.Show();
    else
        foundation::FrameTaskExtensions::Run(_barView.HideAsync());
    _barView.Scroll().Layout();
}

void StickerBarController::UpdateOrder(const Rewards& order) {
    std::vector<BarItem*> added;
    std::vector<const Reward*> held;
    // Rewards are compared by object and not by id. Each new one joins the held list, so with A in
    // the bar an order of A, B, B adds a single sticker for B. Stickers whose reward is missing
    // from the order stay.
    for (const auto* sticker : _stickers) held.push_back(sticker->StickerReward().Raw());
    for (const auto& reward : order) {
        if (std::ranges::find(held, reward.Raw()) != held.end()) continue;
        held.push_back(reward.Raw());
        added.push_back(&CreateSticker(reward, true));
    }
    _barView.AddStickers(added, true);
}

// The index counts the stickers now in the bar, so it shifts when an earlier one is removed. Out
// of range, at() throws std::out_of_range; a negative index turns into a huge one and throws too.
void StickerBarController::ShowSticker(int index) { _stickers.at(static_cast<size_t>(index))->Place(true); }

void StickerBarController::HideSticker(int index) {
    foundation::FrameTaskExtensions::Run(_stickers.at(static_cast<size_t>(index))->HideAsync());
}

void StickerBarController::OnPointerMovedWithSticker(glm::vec2 offset, BarSticker& sticker) {
    // Once the sticker may move, further pointer moves stop here, so the steps below run once for
    // a pull and the end handler is added once.
    if (!IsDragOutOfBar(offset) || sticker.IsAllowedToMove()) return;
    _barView.ScrollLock();
    sticker.UpdateSprite(_mapping.PictureFor(StickerType::Game, sticker.StickerReward()->Id()));
    sticker.AllowMovement();
    PlayInteractionEffects();
    sticker.StickerEndedMovement.Add(this, &StickerBarController::OnStickerEndedMovement);
}

void StickerBarController::OnStickerEndedMovement(glm::vec2 position, BarSticker& sticker) {
    // The reward is taken before the sticker is removed, and the event comes last, so its
    // listeners find a bar that no longer holds the sticker.
    const RewardRef reward = sticker.StickerReward();
    RemoveBarSticker(sticker);
    CreateGameSticker.Raise(reward, position);
}

void StickerBarController::OnStickerClicked(BarSticker& sticker) {
    PlayInteractionEffects();
    const RewardRef reward = sticker.StickerReward();
    RemoveBarSticker(sticker);
    // A tap has no drop point, so the position provider supplies one.
    CreateGameSticker.Raise(reward, _positions.GetRandomValidPosition());
}

// Handlers go first, so the sticker cannot be tapped or dropped again while its removal runs on
// unawaited. Unlocking at the end undoes the lock of a pull; after a tap there is none to undo.
void StickerBarController::RemoveBarSticker(BarSticker& sticker) {
    sticker.StickerEndedMovement.RemoveAll(this);
    sticker.PointerMoved.RemoveAll(this);
    sticker.Clicked.RemoveAll(this);
    std::erase(_stickers, &sticker);
    _barView.RemoveSticker(sticker);
    foundation::FrameTaskExtensions::Run(sticker.RemoveAsync(true));
    _barView.ScrollUnLock();
}

void StickerBarController::PlayInteractionEffects() {
    if (_isEffectActionsSuspended) return;
    _host->Vibrate();
    _host->PlayEffect(ChristmasStickerPackAudioEnum::Tap_13);
}

void StickerBarController::OnClicked() {
    _barView.Show();
    _presentButton.SetActive(false);
    ChangedBarState.Raise(true);
}

void StickerBarController::OnBarClosedButtonClicked() {
    // The hiding is not awaited, so the state change is raised without waiting for the slide to
    // finish.
    foundation::FrameTaskExtensions::Run(OnBarClosedButtonClickedAsync());
    ChangedBarState.Raise(false);
}

engine::Task<> StickerBarController::OnBarClosedButtonClickedAsync() {
    co_await _barView.HideAsync();
    // The button comes back only after the wait for the slide, so that it does not appear while
    // the panel is still moving out.
    _presentButton.SetActive(true);
}

// Only the subscriptions are undone; stickers and views stay as they are. The views are held by
// reference, so they must still exist when this runs.
void StickerBarController::Dispose() {
    _barView.ClosedButtonClicked.RemoveAll(this);
    _presentButton.Clicked.RemoveAll(this);
    for (auto* sticker : _stickers) {
        sticker->PointerMoved.RemoveAll(this);
        sticker->Clicked.RemoveAll(this);
        sticker->StickerEndedMovement.RemoveAll(this);
    }
}

}  // namespace games::christmas_sticker_pack
