#pragma once
// Plays a parsed script against the running app, through touches and the outside world only.

#include "app/application.hpp"
#include "games/framework/game_player.hpp"
#include "tools/driver/event_log.hpp"
#include "tools/driver/script.hpp"

#include <functional>
#include <ostream>

namespace driver {

// Text heard by the speech recognition as if spoken (`say`).
void FeedSpeech(const std::string& text);

class Session final {
public:
    static constexpr float FrameSeconds = 1.0f / 60.0f;
    // A finger; the mouse is touch 0.
    static constexpr int FingerId = 1;

    // Prints each analytics event the app sends from now on to `out`.
    Session(app::Application& application, std::ostream& out);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Runs the lines in order; throws ScriptError "NAME:LINE: ..." at the first that fails.
    void Run(const std::vector<ScriptLine>& script, const std::string& name);

    // Lets `seconds` pass in frames of FrameSeconds.
    void Wait(double seconds);
    void Tap(glm::vec2 topLeftPixels);
    // Taps what can be touched by that name (see engine::ChooseTouchTarget).
    void TapTarget(const std::string& target);
    // Prints what can be touched now, one line each: {"target":PATH,"x":X,"y":Y}, from the top left.
    void PrintTargets();
    // Steps until the app has sent that analytics event since the previous `Until` that found one.
    void Until(const std::string& event, const std::map<std::string, std::string>& params);
    void Drag(glm::vec2 from, glm::vec2 to, double seconds);
    void Monkey(double seconds);
    void PrintStats();
    // Launches a game (a game type's name) as game selection does and waits for its first level.
    void Open(const std::string& gameType);
    // The running game's player wins `levels` levels by touch.
    void Play(int levels);
    // The running game's player starts on its level and plays on while later commands step frames.
    void Autoplay();
    // Taps the running game's menu button and waits for the menu.
    void Leave();
    // Whether a game is running (a monkey's tap on a tile starts one).
    static bool InGame();
    // Whether game selection stands, ready to launch a game.
    static bool InMenu();
    // Steps until game selection stands; false after `seconds`.
    bool WaitForMenu(double seconds);
    // Steps until no web request is on its way, for at most `seconds`: their answers take real
    // time, so live counts taken while one runs differ from run to run.
    void WaitForWebAnswers(double seconds = 10);
    // Calls `afterFrame` after each frame the session steps, and draws each one when `draw` is set
    // (the benchmark times frames so); the driver itself draws only for screenshots.
    void ObserveFrames(std::function<void()> afterFrame, bool draw);

private:
    void Execute(const Command& command);
    void Frame();
    // Frames until `done`; false after `seconds`.
    bool FramesUntil(const std::function<bool()>& done, double seconds);
    engine::Ref<games::GameTouches> Touches();

    app::Application& _app;
    std::ostream& _out;
    engine::Ref<games::GameTouches> _touches;
    engine::Task<> _autoplay;
    std::shared_ptr<EventLog> _events;
    std::function<void()> _afterFrame;
    bool _drawFrames = false;
};

}  // namespace driver
