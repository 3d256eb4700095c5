#pragma once
// The first finger on the screen as two gestures: a touch that begins on a flash card
// (ClickOnCard, at touch-down; that touch never becomes a swipe) and a quick horizontal swipe
// (Swipe, at touch-up): at most `_timeThreshold` seconds from down to up, and more than
// `_swipeThreshold` screen pixels sideways. Vertical travel plays no part. It reads the window's
// touches directly (or those a source gives) and only follows the touch at index 0 that it saw begin; while its input
// is off (as it is when created) it ignores touches, and a touch it was following is dropped.

#include "engine/core/event.hpp"
#include "engine/data/enum_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/window/touch_input.hpp"
#include "games/framework/input/game_play_input.hpp"

#include <glm/vec2.hpp>

#include <optional>

namespace engine {
template <class T>
class FieldTable;
class SceneCamera;
}  // namespace engine

namespace games::cards {

class FlashCard;

PELLO_ENUM(Direction, int32_t, Left = 0, Right = 1)

class TouchSwipeDetector final : public engine::Component {
public:
    static constexpr float DefaultSwipeThreshold = 50;
    static constexpr float DefaultTimeThreshold = 0.3f;
    // Frame steps are floats: a touch of a whole number of frames lands a rounding either side.
    static constexpr double TimeTolerance = 1e-4;

    static void Fields(engine::FieldTable<TouchSwipeDetector>& t);

    engine::Event<Direction> Swipe;
    engine::Event<FlashCard*> ClickOnCard;

    void SetActiveInput(bool active);
    // Reads the touches the game's input reads (the scene template's source, a test's list) in
    // place of the window's; an empty source goes back to the window.
    void SetTouchSource(GamePlayInput::TouchSource source) { _source = std::move(source); }
    bool InputActive() const noexcept { return _inputActive; }

    // Turns a screen point into a world point for the hit test: authored, or given by the scene's
    // builder where it is the game's camera (which a content scene cannot name). Without one no
    // touch finds a card.
    engine::Handle<engine::SceneCamera> _camera;
    // Screen pixels.
    float _swipeThreshold = DefaultSwipeThreshold;
    // Seconds.
    float _timeThreshold = DefaultTimeThreshold;

protected:
    void Update(const engine::FrameTime& time) override;

private:
    // The card under a window pixel (top left), if any.
    FlashCard* CardAt(glm::vec2 windowPixel) const;
    void CheckSwipe();

    // The touch list and its screen; the window's when empty.
    const engine::TouchInput* Touches() const;
    glm::ivec2 ScreenSize() const;

    GamePlayInput::TouchSource _source;
    bool _swipeBlocked = false;
    glm::vec2 _fingerUp{0};
    glm::vec2 _fingerDown{0};
    double _fingerDownTime = 0;
    double _fingerUpTime = 0;
    bool _inputActive = false;
    // The touch seen beginning while the input was on.
    std::optional<engine::TouchId> _followed;
};

}  // namespace games::cards
