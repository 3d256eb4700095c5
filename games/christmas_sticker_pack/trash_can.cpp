/*
 * Keeps the trash can's lid in step with a dragged rectangle, remembering the state last sent to
 * the view so that only a change starts a tween. Hide snaps the lid closed before deactivating the
 * view, so the next Show finds it closed.
 */
#include "games/christmas_sticker_pack/trash_can.hpp"

namespace games::christmas_sticker_pack {

TrashCanController::TrashCanController(ITrashCanView& view, TrashCanState open, TrashCanState closed, float duration)
    : _view(view), _open(open), _closed(closed), _duration(duration) {}

void TrashCanController::Hide() {
    ApplyState(Lid::Closed, 0);
    _view.SetActive(false);
}

void TrashCanController::TryToActivateTrashCan(const BoardRect& rect) {
    Show();
    ApplyState(IsOverlaps(rect) ? Lid::Open : Lid::Closed, _duration);
}

bool TrashCanController::IsOverlaps(const BoardRect& rect) const {
    return christmas_sticker_pack::IsOverlaps(_view.Rect(), rect);
}

void TrashCanController::Show() {
    if (_view.IsActive()) return;
    _view.SetActive(true);
    ApplyState(Lid::Closed, 0);
}

void TrashCanController::ApplyState(Lid lid, float duration) {
    // None equals neither state, so the first call reaches the view.
    if (lid == _current) return;
    _current = lid;
    _view.Apply(lid == Lid::Open ? _open : _closed, duration);
}

}  // namespace games::christmas_sticker_pack
