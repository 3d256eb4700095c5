/*
 * Keeps the ordered items and the locked-slot marks that Update reads; MarkLastLockedSlot takes
 * whichever item is last, so it must directly follow its batch's Add calls.
 */
#include "games/christmas_sticker_pack/bounded_scroll_track.hpp"

#include <algorithm>

namespace games::christmas_sticker_pack {

BoundedScrollTrack::BoundedScrollTrack(float targetScalar, float distToApplyScalar)
    : _targetScalar(targetScalar), _distToApplyScalar(distToApplyScalar) {}

void BoundedScrollTrack::Add(int id, float x, float leftBound, float rightBound) {
    // Storing the starting side lets Update report later crossings alone.
    _items.push_back({id, x >= leftBound && x <= rightBound});
}

void BoundedScrollTrack::MarkLastLockedSlot() {
    // With nothing registered, earlier marks stay.
    if (_items.empty()) return;
    _lastLockedIndex = _items.size() - 1;
    _lastLockedSlot = _items.back().Id;
}

void BoundedScrollTrack::Remove(int id) {
    std::erase_if(_items, [id](const Item& item) { return item.Id == id; });
}

bool BoundedScrollTrack::IsInside(int id) const {
    return std::any_of(_items.begin(), _items.end(), [id](const Item& item) { return item.Id == id && item.Inside; });
}

}  // namespace games::christmas_sticker_pack
