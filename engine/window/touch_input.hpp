#pragma once
// The multi-touch list: every finger on the screen, and the mouse as touch 0.
//
// Positions are window pixels measured from the top left, as in a screenshot. The engine's space has
// its origin at the bottom left; ToBottomLeft converts. The list is fed by the window's events or
// from code (the driver), and advanced once a frame by NextFrame.

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace engine {

using TouchId = int32_t;

// The mouse is always this touch.
inline constexpr TouchId MouseTouchId = 0;

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    TouchId id = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0};       // pixels from the top left
    glm::vec2 startPosition{0};  // where it began
    glm::vec2 delta{0};          // movement since the previous frame
};

// One change, in the order it happened. A touch that begins and ends within a frame shows in
// Touches() once, as ended, but leaves both changes here.
struct TouchChange {
    TouchId id = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0};
};

class TouchInput final {
public:
    // A touch id that is already down is cancelled first: its release was lost.
    void Press(TouchId id, glm::vec2 position);
    // Movement or release of a touch that is not down is ignored (a press that began elsewhere).
    void Move(TouchId id, glm::vec2 position);
    void Release(TouchId id, glm::vec2 position);
    void Cancel(TouchId id);
    // Cancels every touch: focus lost, window minimised.
    void CancelAll();

    // Drops touches that ended or were cancelled, marks held ones stationary and clears Changes().
    void NextFrame();

    const std::vector<Touch>& Touches() const noexcept { return _touches; }
    const std::vector<TouchChange>& Changes() const noexcept { return _changes; }
    // Counts NextFrame calls: tells a reader of Changes() that the list began anew.
    uint64_t InputFrame() const noexcept { return _frame; }
    // The touch with that id this frame, or null.
    const Touch* Find(TouchId id) const noexcept;
    bool IsDown(TouchId id) const noexcept;
    // Whether the touch with that id began in this frame (it may have ended in it too).
    bool BeganThisFrame(TouchId id) const noexcept;

    // From pixels measured from the top left to the engine's pixels measured from the bottom left.
    static glm::vec2 ToBottomLeft(glm::vec2 topLeftPosition, float screenHeight) noexcept {
        return {topLeftPosition.x, screenHeight - topLeftPosition.y};
    }

private:
    Touch* FindLive(TouchId id) noexcept;
    void Record(TouchId id, TouchPhase phase, glm::vec2 position);

    std::vector<Touch> _touches;
    std::vector<TouchChange> _changes;
    uint64_t _frame = 0;
};

}  // namespace engine
