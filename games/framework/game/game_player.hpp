#pragma once
// A game played by code, as a child who knows the answers would play it: the game's player reads
// the scene to see where to touch and acts through GameTouches only. The playthrough test and the
// driver's `play` hand control to the player a game registers (built_games.hpp).

#include "engine/core/object.hpp"
#include "engine/tasks/task.hpp"
#include "engine/ui/button.hpp"
#include "engine/window/touch_input.hpp"
#include "games/framework/game/game_base.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace games {

// Touches given as a child gives them. Asked for inside a frame, they reach the game before the
// next one, as a finger's do: either through a touch list of their own and the event system (the
// tests' world), or through whatever `deliver` hands them to (the app's window).
class GameTouches final : public engine::Object {
public:
    static constexpr engine::TouchId Finger = 1;
    // The finger that leaves, so that it never takes over a touch of the game's.
    static constexpr engine::TouchId MenuFinger = 2;
    static constexpr int TapFrames = 2;

    // One touch change, in pixels from the bottom left.
    using Deliver = std::function<void(engine::TouchPhase phase, engine::TouchId finger, glm::vec2 pixels)>;

    // Touches in a list of their own (Source()) and fed to the event system, when there is one.
    explicit GameTouches(glm::ivec2 screen);
    // Touches handed to `deliver`, at BeginFrame, for a screen of the given size.
    GameTouches(std::function<glm::ivec2()> screen, Deliver deliver);

    engine::TouchInput& List() noexcept { return _touches; }
    glm::ivec2 ScreenSize() const { return _screen(); }
    // The own list as the gameplay input reads it.
    GamePlayInput::TouchSource Source();

    // Call before every frame: the touches asked for since the last call take effect.
    void BeginFrame();
    // Whether touches asked for are still to be given.
    bool Pending() const noexcept { return !_pending.empty(); }

    // Screen pixels from the bottom left of a world point, through the game camera. Throws
    // std::logic_error when no camera is tagged as the game's.
    glm::vec2 ToScreen(glm::vec3 world) const;

    engine::Task<> TapScreenAsync(glm::vec2 pixels, engine::TouchId finger = Finger);
    engine::Task<> TapAsync(glm::vec3 world);
    // Taps the middle of a button.
    engine::Task<> TapButtonAsync(engine::Handle<engine::Button> button);
    // The centre of a button in screen pixels, with its canvas laid out for the screen: an overlay
    // canvas's world is the screen, a camera canvas's is seen through its camera. Throws std::logic_error for a button
    // that is not laid out on a canvas.
    static glm::vec2 ScreenCentreOf(const engine::Button& button, glm::ivec2 screen);
    // Presses at `from`, moves in even steps for `seconds` and lets go at `to`.
    engine::Task<> DragAsync(glm::vec3 from, glm::vec3 to, float seconds);
    engine::Task<> DragScreenAsync(glm::vec2 from, glm::vec2 to, float seconds, engine::TouchId finger = Finger);
    // Presses and holds; Release lets go where the finger is.
    engine::Task<> PressAsync(glm::vec3 world, engine::TouchId finger = Finger);
    engine::Task<> MoveAsync(glm::vec3 world, engine::TouchId finger = Finger);
    engine::Task<> ReleaseAsync(glm::vec3 world, engine::TouchId finger = Finger);

private:
    struct Change {
        engine::TouchPhase phase;
        glm::vec2 at;  // pixels from the bottom left
        engine::TouchId finger;
    };
    void Ask(engine::TouchPhase phase, glm::vec2 at, engine::TouchId finger);
    void FeedOwnList(const Change& change);

    engine::TouchInput _touches;
    std::vector<Change> _pending;
    std::function<glm::ivec2()> _screen;
    Deliver _deliver;
};

// What a player saw of the wrong moves it made in a level: each move as the game's rules name it,
// the mistakes the game counted for it against those its rules count, and whether what it moved
// ended where the rules send it. `Mistakes` tells how many mistakes the game has reported so far;
// whoever watches the game (the playthrough) gives it.
struct WrongMoves {
    struct Move {
        std::string Name;
        int Expected = 1;
        int Counted = 0;
        bool SentBack = true;
    };
    std::vector<Move> Made;
    std::function<int()> Mistakes;

    // Makes one wrong move: `move` gives its touches, then the game has `settleSeconds` to answer it
    // (and, when given, until `settled` holds) and `sentBack` tells whether what was moved stands
    // where the rules send it. Records the move with the mistakes reported meanwhile.
    static engine::Task<> MakeAsync(std::shared_ptr<WrongMoves> record, std::string name, int expected,
                                    engine::Task<> move, float settleSeconds, std::function<bool()> sentBack,
                                    std::function<bool()> settled = {});
};

// Plays one game by touch.
class IGamePlayer : public virtual engine::Object {
public:
    // Seconds a game may take to start a level, the first one or one after a win: between two levels
    // a game plays its cross-level transition and sets the next level up (space numbers flies in up
    // to ten UFOs one after another), which takes more than ten seconds at Hard.
    static constexpr float LevelStartTimeout = 60;

    // Wins the running level, the first-launch tutorial included, and returns when its last touch
    // was given (the level ends on the game's own time).
    virtual engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) = 0;

    // Wins the running level as WinLevelAsync does, making on the way the wrong moves the game's
    // rules name (a wrong card, a drop beside every target, a tap on nothing) and recording them.
    // A player without wrong moves of its own wins the level as WinLevelAsync does.
    virtual engine::Task<> WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                                       std::shared_ptr<WrongMoves> record);

    // Opens a level in a game whose levels the child opens (the colouring book's pages, chosen on
    // its own screen): touches until a level has started, or the game is left. A game that starts
    // its levels itself needs none, and this returns at once.
    virtual engine::Task<> OpenLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game);
};

}  // namespace games
