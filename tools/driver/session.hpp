#pragma once
// Plays a parsed script against the running app, through touches and the outside world only.

#include "app/application.hpp"
#include "engine/ui/touch_targets.hpp"
#include "games/framework/game/game_player.hpp"
#include "tools/driver/event_log.hpp"
#include "tools/driver/layout_check.hpp"
#include "tools/driver/script.hpp"
#include "ui/scripted_input/scripted_input.hpp"

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace driver {

// Text heard by the speech recognition as if spoken (`say`).
void FeedSpeech(const std::string& text);

class Session final {
public:
    static constexpr float FrameSeconds = 1.0f / 60.0f;
    // A finger; the mouse is touch 0.
    static constexpr int FingerId = 1;
    // The questionnaire: seconds between touches, and how long or how often one page may be
    // touched before the walk gives up on it.
    static constexpr double ActionPause = 0.4;
    static constexpr double PageTimeout = 60;
    static constexpr int PageTouchLimit = 40;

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
    // Prints what can be touched now, one line each: {"target":PATH,"x":X,"y":Y}, from the top left;
    // then what the running game offers its input (cards, pieces, figures), each with "game":true.
    void PrintTargets();
    // Throws std::runtime_error listing what does not fit the screen shown (FindLayoutFaults), or
    // when a `required` target is not there.
    void Fits(const std::vector<std::string>& required, bool forGrownUps = false);
    // Steps a quarter of a second at a time until the touch targets and the characters the layout
    // check judges stand where they stood a step before, a game's pieces as large as they were, or
    // `seconds` have passed; a screen that never rests is left as it stands then.
    void WaitUntilStill(double seconds);
    // The layout check of the screen shown now, with the running game's pieces and characters.
    LayoutCheck CheckOfTheScreen(const std::vector<std::string>& required, bool forGrownUps);
    // The screenshot a `shot` line takes, saved to `file`; passed to `shotTaken` when set.
    void Shot(const std::string& file);
    std::function<void(const engine::Image& shot)> shotTaken;
    // Steps until the app has sent that analytics event since the previous `Until` that found one.
    void Until(const std::string& event, const std::map<std::string, std::string>& params);
    // Forgets the events kept for Until: a later Until waits for one sent from now on. For a long
    // run between two Untils, whose record of every event would otherwise grow as long as it plays
    // and be counted as the app's memory.
    void ForgetEvents() { _events->Forget(); }
    void Drag(glm::vec2 from, glm::vec2 to, double seconds);
    void Monkey(double seconds);
    void PrintStats();
    // Throws std::runtime_error for a code of no language, or of one the app does not offer.
    void SetLanguage(const std::string& code);
    // Launches a game (a game type's name) as game selection does and waits for its first level.
    // Refused while the parents' questionnaire or a lesson is shown, as they cover game selection.
    // With a difficulty's name, the game starts at it, as for a child who has played up to it;
    // one the game does not offer is refused.
    void Open(const std::string& gameType, const std::string& difficulty = {});
    // The running game's player wins `levels` levels by touch. Throws when a level is not won,
    // saying so when the game closed by itself.
    void Play(int levels);
    // The running game's player starts on its level and plays on while later commands step frames.
    void Autoplay();
    // Steps until the autoplayed level's player touches the screen, which is when the level takes
    // a child's touches (after its opening scene); false after `seconds`.
    bool UntilPlayerTouches(double seconds);
    // Steps until the autoplayed level ends and saves the picture of its win to `file`, as Shot
    // does: the screen `seconds` after the game tells that its win's celebration began
    // (Game::WinCelebrated), or in the level's last frame when it ends sooner, before the next
    // level's transition covers it. A game that does not tell fails, unless its win has nothing to
    // celebrate (WhyNoCelebration): that one is shot at its first celebrating frame (a cheer or a new
    // effect, CelebrationWatch) from `seconds` after the player's last touch. Throws when no autoplay
    // runs, when its player fails, when the level does not end in 300 s, or when nothing celebrated.
    void Won(double seconds, const std::string& file);
    // Why a won level of `game` has no celebration to tell of; empty for a game that tells of it.
    static std::string_view WhyNoCelebration(games::GameType game);
    // Taps the running game's menu button and waits for the menu.
    void Leave();
    // Whether a game is running (a monkey's tap on a tile starts one).
    static bool InGame();
    // Whether a lesson plays over the app (a monkey's tap on a lesson's tile opens one).
    static bool InLesson();
    // Closes every lesson shown by its close button, as a child does once the button shows; throws
    // when a lesson offers none, or stays after a tap lifted over its button. A tap whose button
    // went from under the finger before it lifted (the screen moved on in that frame) is lost, as a
    // child's would be, and tried again once the button is back, a few times at most.
    void CloseLessons();
    // Whether the menu's scene stands, its start-up done: game selection, or on a first launch the
    // parents' questionnaire over it.
    static bool InMenu();
    // Steps until the menu's scene stands; false after `seconds`.
    bool WaitForMenu(double seconds);
    // Steps frames until `done`; false after `seconds`.
    bool FramesUntil(const std::function<bool()>& done, double seconds);
    // Steps until the app has settled, for at most `seconds`: every web request's answer has
    // reached its caller (answers take real time, also to be delivered by the frame loop once
    // their worker is done), and nothing dropped between frames still waits to be freed. Live
    // counts taken before differ from run to run.
    void Settle(double seconds = 10);
    // The app's live counts once it has settled, each the lowest over two seconds of frames: a
    // task that waits out a short delay now and then (an idle animation's pause, a line decoding
    // on a worker) is there or not depending on the frame the counts are taken in, where a leak
    // stays.
    app::LiveStats SettledStats();
    // Calls `afterFrame` after each frame the session steps, and draws each one when `draw` is set
    // (the benchmark times frames so); the driver itself draws only for screenshots.
    void ObserveFrames(std::function<void()> afterFrame, bool draw);
    // Whether the menu shows game selection.
    static bool InGameSelection();

    // The name `onboard` types when a script names none.
    static constexpr std::string_view OnboardingName = "Mia";
    // Passes the first-launch questionnaire by touch, typing `childName` (nothing for an empty
    // one) into the name field, and waits for game selection in landscape. With `backOnEachPage`,
    // each page's Back is tapped at its first showing before the walk goes on, so that every page
    // is also left backwards. Only waits when the questionnaire is done already. Returns the
    // number of pages shown.
    int Onboard(const std::string& childName = std::string(OnboardingName), bool backOnEachPage = false);
    // Passes the questionnaire's next `pages` pages as Onboard does, and stops on the page after.
    void PassOnboardingPages(int pages, const std::string& childName = std::string(OnboardingName));
    // Text typed into the field being edited.
    void Type(const std::string& text);
    // When set, called at each questionnaire page's first showing in Onboard and
    // PassOnboardingPages, once the page has had a second to come up, with the page's name.
    std::function<void(const std::string& page)> onboardingPageShown;

private:
    void Execute(const Command& command);
    void Frame();
    engine::Ref<games::GameTouches> Touches();
    // Steps until the running game has started a level; in a game whose child opens its levels,
    // its player opens one. False after `seconds`.
    bool AwaitLevel(double seconds);
    // Taps at the point (pixels from the bottom left) as Tap does; true when the finger lifts over
    // what took its press, which is when the tap counts as a click.
    bool TapHeld(glm::vec2 point);
    // What the running game's input would hand the game, where no UI takes the touch; none outside
    // a game.
    std::vector<engine::TouchTarget> GameTargets();
    // Touches forwards (and back) until the questionnaire closes or `pageLimit` pages were passed.
    int WalkOnboarding(const std::string& childName, bool backOnEachPage, int pageLimit);

    app::Application& _app;
    std::ostream& _out;
    engine::Ref<games::GameTouches> _touches;
    engine::Task<> _autoplay;
    // The game the autoplay plays, and whether its level has ended since.
    engine::Handle<games::Game> _autoplayed;
    std::shared_ptr<bool> _autoplayEnded = std::make_shared<bool>(false);
    bool _autoplayFree = false;
    games::GameType _autoplayedType = games::GameType::None;
    // What celebrates the autoplayed level's win, told from its weather.
    std::optional<CelebrationWatch> _celebration;
    // The frames stepped since the autoplayed game said its win's celebration began; none before.
    std::shared_ptr<std::optional<int>> _celebrating = std::make_shared<std::optional<int>>();
    // Touch changes handed to the window by the players' touches.
    std::shared_ptr<int> _touchesGiven = std::make_shared<int>(0);
    // Every touch of the driver reaches the app the way scripted input's do.
    ui::scripted_input::TouchSink _inject;
    void Inject(engine::TouchPhase phase, engine::TouchId finger, glm::vec2 topLeftPixels);
    std::shared_ptr<EventLog> _events;
    std::function<void()> _afterFrame;
    bool _drawFrames = false;
};

// The GameType name of each game the app registers, in the order registered: what `open` takes,
// and what the tests made one per game are named after. Needs no running app.
std::vector<std::string> BuiltGameNames();

}  // namespace driver
