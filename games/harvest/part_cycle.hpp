#pragma once
// The order in which a field lays its parts end to end and takes them away again: the regular
// parts' templates in a cycle, 0, 1, ..., n - 1, 0, ..., and once the final part is unlocked, the
// rest of the cycle and then the final part (index n), after which nothing is laid. The parts
// laid are kept oldest first; after each exit trigger the oldest goes, whatever its template, so
// that a cycle of any length keeps the parts ahead and the one underfoot.

#include <deque>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace games::harvest {

template <class Part>
class PartCycle final {
public:
    struct Laid {
        int Index = 0;
        Part Value{};
    };

    // Throws std::invalid_argument for fewer than two regular templates.
    explicit PartCycle(int templateCount) : _templateCount(templateCount), _maxIndex(templateCount) {
        if (templateCount < 2)
            throw std::invalid_argument("EnvironmentBehaviour requires at least two environment parts.");
    }

    int FinalIndex() const noexcept { return _templateCount; }
    int CurrentIndex() const noexcept { return _currentIndex; }
    bool IsFinalPartUnlocked() const noexcept { return _finalUnlocked; }
    bool IsFinalPartLaid() const noexcept { return _currentIndex == _templateCount; }
    const std::deque<Laid>& LaidParts() const noexcept { return _laid; }

    // The template of the next part; none once the final part is laid.
    std::optional<int> NextIndex() const {
        const int next = _currentIndex + 1;
        if (_finalUnlocked && next >= _maxIndex) return std::nullopt;
        return next % _maxIndex;
    }
    // Records the part laid from template `index` (the one NextIndex gave).
    void Lay(int index, Part part) {
        _currentIndex = index;
        _laid.push_back({index, std::move(part)});
    }
    // The part an exit trigger takes away once the next is laid: the oldest, none once the final
    // part is the last laid.
    std::optional<Laid> TakeOldestAfterExit() {
        if (IsFinalPartLaid() || _laid.empty()) return std::nullopt;
        Laid oldest = std::move(_laid.front());
        _laid.pop_front();
        return oldest;
    }
    // The rest of the cycle, then the final part, is laid by the next exit triggers.
    void UnlockFinalPart() noexcept {
        _finalUnlocked = true;
        _maxIndex = _templateCount + 1;
    }
    // Back to the start of a level; hands over every part still laid, oldest first.
    std::vector<Laid> TakeAll() {
        std::vector<Laid> all(std::make_move_iterator(_laid.begin()), std::make_move_iterator(_laid.end()));
        _laid.clear();
        _currentIndex = -1;
        _maxIndex = _templateCount;
        _finalUnlocked = false;
        return all;
    }

private:
    int _templateCount;
    int _maxIndex;
    int _currentIndex = -1;
    bool _finalUnlocked = false;
    std::deque<Laid> _laid;
};

}  // namespace games::harvest
