#pragma once
// What the sticker bar's scroll works out each frame from where its items stand: each item's scale,
// shrinking towards the visible strip's bounds, which items are inside the strip, whether an item
// crossed a bound (one sound a frame at most, none while the bar is hidden or sliding out), and the
// markers shown at an edge while content lies beyond it.
//
// The items are told by id, in registration order: the locked gift slots come first, then the open
// stickers, so that the item after the last locked slot is the first open sticker, the content's
// leftmost.

#include <optional>
#include <vector>

namespace games::christmas_sticker_pack {

class BoundedScrollTrack {
public:
    struct ItemScale {
        int Id;
        float Scale;
    };
    struct Frame {
        std::vector<ItemScale> Scales;
        bool PlaySound = false;
        // None until a batch of locked slots was registered: the markers stay as they are.
        std::optional<bool> LeftMarker;
        std::optional<bool> RightMarker;
    };

    // `targetScalar`: an item's scale at a bound and beyond; `distToApplyScalar` (positive): the
    // distance from the nearer bound at which an item reaches full scale.
    BoundedScrollTrack(float targetScalar, float distToApplyScalar);

    // Registers an item standing at `x`; one at or between the bounds counts as inside.
    void Add(int id, float x, float leftBound, float rightBound);
    // The items just added were a batch of locked slots: the last of them is the content's end.
    void MarkLastLockedSlot();
    // Stops tracking an item; the locked slots' end is not moved.
    void Remove(int id);

    // `xOf` gives an item's x this frame.
    template <class XOf>
    Frame Update(const XOf& xOf, float leftBound, float rightBound, bool canPlaySound);

    bool IsInside(int id) const;

private:
    struct Item {
        int Id;
        bool Inside;
    };
    float _targetScalar;
    float _distToApplyScalar;
    std::vector<Item> _items;
    std::optional<int> _lastLockedSlot;
    std::optional<size_t> _lastLockedIndex;
};

template <class XOf>
BoundedScrollTrack::Frame BoundedScrollTrack::Update(const XOf& xOf, float leftBound, float rightBound,
                                                     bool canPlaySound) {
    Frame frame;
    bool soundPlayed = !canPlaySound;
    for (auto& item : _items) {
        const float x = xOf(item.Id);
        const float toLeft = x - leftBound;
        const float toRight = rightBound - x;
        const float nearer = toRight < toLeft ? toRight : toLeft;
        float t = nearer / _distToApplyScalar;
        if (t >= 1) t = 1;
        if (t < 0) t = 0;
        frame.Scales.push_back({item.Id, _targetScalar + (1 - _targetScalar) * t});
        const bool crossed = item.Inside ? (toLeft < 0 || toRight < 0) : (toLeft > 0 && toRight > 0);
        if (!crossed) continue;
        item.Inside = !item.Inside;
        if (!soundPlayed) {
            frame.PlaySound = true;
            soundPlayed = true;
        }
    }
    if (_lastLockedSlot && _lastLockedIndex) {
        const size_t firstIndex = *_lastLockedIndex + 1 < _items.size() ? *_lastLockedIndex + 1 : 0;
        if (!_items.empty()) frame.LeftMarker = xOf(_items[firstIndex].Id) < leftBound;
        frame.RightMarker = xOf(*_lastLockedSlot) > rightBound;
    }
    return frame;
}

}  // namespace games::christmas_sticker_pack
