/*
 * Drives the app frame by frame from a parsed script: Run hands each line to Execute, which maps
 * the command to a Session method, and the first exception stops the script with its line number.
 * Time passes only as frames are stepped, through Frame or the single long step of Later, so a
 * method that waits does so by stepping frames until a condition holds or its limit is spent. The
 * session's own touches go through Inject in top-left pixels, while the games' players send theirs
 * through the object made by Touches, which counts them. Autoplay leaves a player's task and
 * shared flags behind for a later UntilPlayerTouches or Won, so it has to come first.
 */
#include "tools/driver/session.hpp"

#include "app/app_startup.hpp"
#include "app/scene_types.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/data/enum_table.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/touch_targets.hpp"
#include "engine/window/window.hpp"
#include "games/framework/input/game_play_input.hpp"
#include "games/framework/input/game_touch_targets.hpp"
#include "games/framework/launch/built_games.hpp"
#include "games/framework/launch/games_launch.hpp"
#include "integrations/analytics/statistic.hpp"
#include "integrations/deep_links/deep_link_receiver.hpp"
#include "integrations/notifications/push_messaging.hpp"
#include "integrations/quick_actions/local_quick_actions.hpp"
#include "menu/entry/menu_scene.hpp"
#include "menu/video/video_content_host.hpp"
#include "services/localization/language.hpp"
#include "services/web/connection_checker.hpp"
#include "services/web/http_client.hpp"
#include "tools/driver/layout_check.hpp"
#include "tools/driver/onboarding_walk.hpp"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>

namespace driver {
namespace {

// Gathers the call operators of several lambdas in one object, so that std::visit picks the lambda
// by the type of the command held. A command type that none of them takes fails to compile, which
// keeps Execute complete as commands are added.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};

// The games whose won level has no celebration to tell of, each with why. Every other game calls
// Game::CelebrateWin as its win's confetti, praise or cheer begins.
struct QuietWin {
    // Looked up by this field alone, so a second entry for the same game would not be reached.
    games::GameType game;
    // Doubles as the mark that the game is listed: WhyNoCelebration returns it and Won tests it
    // for emptiness, so an entry needs a text here to have any effect.
    std::string_view why;
};
constexpr QuietWin QuietWins[] = {
    {games::GameType::ChristmasStickerPack,
     "it is played freely: a sticker is cheered as it is placed, nothing is won"},
    {games::GameType::ElfWorkshop, "each toy hung on the tree ends a level; only the full tree is celebrated"},
    {games::GameType::TalkingBuddy, "a level is a pretend call, which ends as the buddy hangs up"},
};

}  // namespace

// Gives an empty view for a game that is not listed, which Won reads as "this game has to tell of
// its celebration". The views point at string literals, so they stay valid after the call.
std::string_view Session::WhyNoCelebration(games::GameType game) {
    auto quiet = std::ranges::find(QuietWins, game, &QuietWin::game);
    return quiet == std::end(QuietWins) ? std::string_view{} : quiet->why;
}

// The event log stamps its events with the app's unscaled time, read through a reference to the
// application; the application therefore has to outlive the log, which the analytics service list
// shares with the session.
Session::Session(app::Application& application, std::ostream& out)
    : _app(application), _out(out), _events(std::make_shared<EventLog>(out, [&application] {
          return application.GetRuntime().Time().unscaledTime;
      })) {
    // The same shared pointer is given back in the destructor. Without that the list would go on
    // holding the log, and through it the references to the application and the output stream.
    integrations::Statistic::AddAnalyticService(_events);
    _inject = ui::scripted_input::WindowTouchSink(application.GetWindow());
}

// Takes pixels counted from the top left, as scripts write them, and turns them for the sink,
// which counts from the bottom left. A point from a touch target or a raycast counts from the
// bottom already, so TapHeld and TapTarget turn it over before they come here.
void Session::Inject(engine::TouchPhase phase, engine::TouchId finger, glm::vec2 topLeftPixels) {
    _inject(phase, finger, _app.GetWindow().ToBottomLeft(topLeftPixels));
}

Session::~Session() { integrations::Statistic::RemoveAnalyticService(_events); }

// The order matters to the players: their touches object is told of the new frame before the app
// steps, and the observer runs last, when the frame's effects can be seen. Later repeats this same
// sequence with a step of its own length.
void Session::Frame() {
    if (_touches) _touches->BeginFrame();
    _app.Step(FrameSeconds, _drawFrames);
    if (_afterFrame) _afterFrame();
}

// Replaces the earlier observer; an empty function ends the observing. The draw flag stays in
// force for the frames that follow, those of Later included.
void Session::ObserveFrames(std::function<void()> afterFrame, bool draw) {
    _afterFrame = std::move(afterFrame);
    _drawFrames = draw;
}

// Asks `done` before each frame and once more after the last, so a condition that holds already
// costs no frame and zero seconds still asks once. With frames of 1/60 s, 0.25 s allows 15 frames
// and up to 16 questions. Won counts frames inside its condition and relies on being asked once a
// frame.
bool Session::FramesUntil(const std::function<bool()>& done, double seconds) {
    int frames = static_cast<int>(std::ceil(seconds / FrameSeconds));
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        Frame();
    }
    // Counts what the last allowed frame brought about, which the loop has not looked at yet.
    return done();
}

// Made at first use and then kept, so players and the tap in Leave share one object. The sink is
// copied into it and the count is held by shared pointer, so neither depends on the session's own
// members; the window is only pointed at.
engine::Ref<games::GameTouches> Session::Touches() {
    if (!_touches) {
        engine::Window* window = &_app.GetWindow();
        _touches =
            engine::New<games::GameTouches>([window] { return window->Size(); },
                                            [inject = _inject, given = _touchesGiven](
                                                engine::TouchPhase phase, engine::TouchId finger, glm::vec2 pixels) {
                                                // Counts each phase of a touch: a press and its lift
                                                // add two. Touches sent by Inject do not come
                                                // through here, so a scripted tap during an autoplay
                                                // does not look like the player's.
                                                ++*given;
                                                inject(phase, finger, pixels);
                                            });
    }
    return _touches;
}

namespace {

// The running game, in whichever scene holds it.
games::Game* RunningGame() {
    // The first scene with a game wins. The pointer is good only until frames run, as the game may
    // close in any of them; callers look it up again or keep a Handle across frames.
    for (const auto& scene : engine::SceneManager::Current().Scenes())
        if (auto* game = scene->FindObjectOfType<games::Game>()) return game;
    return nullptr;
}

// A lesson lives in the persistent scene, over whichever scene is loaded.
menu::video::VideoContentBridgeHost* ShownLesson() {
    for (const auto& scene : engine::SceneManager::Current().LoadedScenes())
        if (auto* host = scene->FindObjectOfType<menu::video::VideoContentBridgeHost>()) return host;
    return nullptr;
}

games::GameMenuButton* RunningMenuButton() {
    for (const auto& scene : engine::SceneManager::Current().Scenes())
        if (auto* button = scene->FindObjectOfType<games::GameMenuButton>()) return button;
    return nullptr;
}

}  // namespace

// Refuses what cannot work before anything is launched: an unknown or unbuilt game at once, then,
// after up to 30 s for the menu, a shown questionnaire, an open lesson or an unknown difficulty.
// Each has its own message, as they would otherwise all end in the same "did not start a level".
void Session::Open(const std::string& gameType, const std::string& difficulty) {
    auto type = engine::TryParseEnum<games::GameType>(gameType);
    // "None" is a name the enum can parse, so it is ruled out by hand; the difficulty below is
    // treated alike.
    if (!type || *type == games::GameType::None) throw std::runtime_error(fmt::format("no game type '{}'", gameType));
    if (!games::BuiltGames::Find(*type)) throw std::runtime_error(fmt::format("the game {} is not built", gameType));
    // The start-up is done once the menu stands. A child opens games from game selection, which a
    // first launch shows only after the parents' questionnaire.
    if (!WaitForMenu(30)) throw std::runtime_error("the app did not get ready to launch a game");
    if (OnboardingWalk::IsShown())
        throw std::runtime_error(
            fmt::format("the parents' questionnaire is shown: pass it (onboard) before opening {}", gameType));
    if (InLesson()) throw std::runtime_error(fmt::format("a lesson is shown: close it before opening {}", gameType));
    std::optional<games::DifficultyType> level;
    if (!difficulty.empty()) {
        level = engine::TryParseEnum<games::DifficultyType>(difficulty);
        if (!level || *level == games::DifficultyType::None)
            throw std::runtime_error(fmt::format("no difficulty '{}'", difficulty));
    }
    auto launch =
        level ? games::GamesLaunch::Current().OpenAsync(*type, *level, games::GameSource::Games, "GameSelection")
              : games::GamesLaunch::Current().OpenAsync(*type, games::GameSource::Games, "GameSelection");
    // Ends on either sign, as the launch task may still be running when the level already plays. A
    // launch that is done without leaving a game behind also ends the wait and is caught by the
    // RunningGame test below.
    bool started = FramesUntil(
        [&] {
            auto* game = RunningGame();
            return launch.IsDone() || (game && game->IsPlaying());
        },
        games::IGamePlayer::LevelStartTimeout);
    // Result is asked for only to raise the launch's own error, which says more than the general
    // message below.
    if (launch.Status() == engine::TaskStatus::Failed) launch.Result();
    if (!started || !RunningGame()) throw std::runtime_error(fmt::format("{} did not start a level", gameType));
}

// Spends up to `seconds` on a game appearing and as much again on its level, so the whole may take
// twice that. It returns false when time runs out, but raises the error of a player that failed to
// open the level.
bool Session::AwaitLevel(double seconds) {
    if (!FramesUntil([] { return RunningGame() != nullptr; }, seconds)) return false;
    games::Game* game = RunningGame();
    // A finished task stands in when no player has to open a level, so the status checks below
    // need no special case.
    engine::Task<> opener = engine::Task<>::Completed();
    if (!game->IsPlaying()) {
        auto type = engine::TryParseEnum<games::GameType>(game->Owner().GetScene().Name());
        // The game's type is read from the name of the scene that holds it. Where that name is no
        // game type, or the game has no player, the level is simply waited for.
        const games::BuiltGame* built = type ? games::BuiltGames::Find(*type) : nullptr;
        if (built && built->MakePlayer)
            opener = built->MakePlayer()->OpenLevelAsync(Touches(), engine::Handle<games::Game>(game));
    }
    const bool started = FramesUntil(
        [&] { return (RunningGame() && RunningGame()->IsPlaying()) || opener.Status() == engine::TaskStatus::Failed; },
        seconds);
    if (opener.Status() == engine::TaskStatus::Failed) opener.Result();
    return started;
}

// Plays the levels one after another, waiting anew for each to start, since a won level may lead
// to the next one, or a game may need its player to open it.
void Session::Play(int levels) {
    for (int won = 0; won < levels; ++won) {
        if (!AwaitLevel(games::IGamePlayer::LevelStartTimeout))
            throw std::runtime_error(fmt::format("no level started (after {} won)", won));
        games::Game* game = RunningGame();
        // A game that plays freely has no level to win: its player's round of touches stands for one.
        const bool freePlay = !game->IsLevelStarted();
        auto type = engine::TryParseEnum<games::GameType>(game->Owner().GetScene().Name());
        const games::BuiltGame* built = type ? games::BuiltGames::Find(*type) : nullptr;
        if (!built || !built->MakePlayer) throw std::runtime_error("the running game has no player");
        // The listener holds a reference to this local, so it has to come off the game before the
        // loop's turn ends; it is removed below ahead of every throw and `continue`. A game that
        // has closed is not touched for it.
        int completed = 0;
        auto listener = game->LevelCompleted().Add([&completed] { ++completed; });
        engine::Handle<games::Game> handle(game);
        auto player = built->MakePlayer();
        auto task = player->WinLevelAsync(Touches(), handle);
        // Four things end the wait before its 300 s: a completed level, a free player's finished
        // round, a failed player, and a closed game. The checks below tell them apart in that
        // order of need, the player's own error first.
        bool ended = FramesUntil(
            [&] {
                return completed > 0 || (freePlay && task.IsDone()) || task.Status() == engine::TaskStatus::Failed ||
                       !handle.IsAlive();
            },
            300);
        if (handle.IsAlive()) handle->LevelCompleted().Remove(listener);
        if (task.Status() == engine::TaskStatus::Failed) task.Result();
        if (freePlay && task.IsDone() && handle.IsAlive()) continue;
        // A game that completes its level and closes in the same frame still counts as won,
        // because the count is looked at together with the handle.
        if (completed == 0 && !handle.IsAlive())
            throw std::runtime_error(
                fmt::format("{} closed before level {} was won", engine::EnumName(*type), won + 1));
        if (!ended) throw std::runtime_error(fmt::format("level {} was not won", won + 1));
        // The level can complete while its player is still finishing its last moves; it gets up to
        // 5 s so that its touches do not run into the next level. Not finishing in that time is no
        // error.
        FramesUntil([&] { return task.IsDone(); }, 5);
    }
}

// Starts the player and returns without stepping further; its task moves on with the frames of
// later commands, and Won collects the outcome. A new call replaces the flags, so a listener left
// from an earlier autoplay writes only to its own.
void Session::Autoplay() {
    if (!AwaitLevel(games::IGamePlayer::LevelStartTimeout)) throw std::runtime_error("no level started");
    games::Game* game = RunningGame();
    auto type = engine::TryParseEnum<games::GameType>(game->Owner().GetScene().Name());
    const games::BuiltGame* built = type ? games::BuiltGames::Find(*type) : nullptr;
    if (!built || !built->MakePlayer) throw std::runtime_error("the running game has no player");
    _autoplayed = engine::Handle<games::Game>(game);
    _autoplayedType = *type;
    // A flag of this autoplay's own: the listener stays with the game, which may outlive the session.
    _autoplayEnded = std::make_shared<bool>(false);
    game->LevelCompleted().Add([ended = _autoplayEnded] { *ended = true; });
    // Empty until the game tells of its celebration, then the number of frames since, which Won
    // counts up. It is shared with the listener for the same reason as the flag above.
    _celebrating = std::make_shared<std::optional<int>>();
    game->WinCelebrated().Add([celebrating = _celebrating] {
        // Only the first call starts the count: confetti followed by praise must not set it back
        // to zero and put off the picture.
        if (!*celebrating) *celebrating = 0;
    });
    _autoplay = built->MakePlayer()->WinLevelAsync(Touches(), _autoplayed);
    // A game that plays freely has no level to end: the player's round of touches stands for one.
    _autoplayFree = !game->IsLevelStarted();
    _celebration.emplace();
}

// Compares the count with its value at the call, so earlier touches do not matter. It returns
// false when time runs out or the player finishes without touching again; a touch in the same
// frame as the finish still gives true.
bool Session::UntilPlayerTouches(double seconds) {
    if (!_autoplay.IsValid()) throw std::runtime_error("no level is autoplayed");
    const int given = *_touchesGiven;
    return FramesUntil([&] { return *_touchesGiven != given || _autoplay.IsDone(); }, seconds) &&
           *_touchesGiven != given;
}

// Follows the win in two ways at once: the moment told by the game, and what shows as a
// celebration since the player's last touch. A told celebration takes precedence; the watched one
// serves the games in QuietWins. The autoplayed game must still be alive when this is called.
void Session::Won(double seconds, const std::string& file) {
    if (!_autoplay.IsValid() || !_autoplayed.IsAlive()) throw std::runtime_error("no level is autoplayed");
    constexpr double Limit = 300;
    // Seconds become whole frames: with frames of 1/60 s, 1.5 s gives 90.
    const int after = static_cast<int>(std::round(seconds / FrameSeconds));
    // The win is what shows after the last touch, while it is celebrated: the first celebrating
    // frame from `seconds` on, else the first one before.
    std::optional<engine::Image> win, early;
    // The celebration is judged as the screens are, where its shot is taken.
    std::vector<LayoutFault> faults, earlyFaults;
    int given = *_touchesGiven;
    int quiet = 0;
    // Told by the game: its celebration `seconds` on, or as the level ends.
    std::optional<engine::Image> told;
    std::vector<LayoutFault> toldFaults;
    // Takes the picture and the layout faults in the same frame, so that a reported fault can be
    // seen in the saved picture.
    auto shoot = [&] {
        told = _app.Screenshot();
        toldFaults = FindLayoutFaults(engine::EventSystem::Current(), CheckOfTheScreen({}, false));
    };
    const bool ended = FramesUntil(
        [&] {
            // Compared first and counted after. With `after` at 2 the count reads 0, 1 and 2 on
            // three successive looks, and the picture is taken on the third. `told` keeps the
            // first picture only.
            if (auto& celebrating = *_celebrating) {
                if (!told && *celebrating >= after) shoot();
                ++*celebrating;
            }
            // A new touch shows that the level was still going on, so pictures and faults gathered
            // before it are dropped and the quiet time starts over.
            if (*_touchesGiven != given) {
                given = *_touchesGiven;
                quiet = 0;
                win.reset();
                early.reset();
                faults.clear();
                earlyFaults.clear();
            }
            if (!win && _celebration && _celebration->Shows()) {
                if (quiet >= after) {
                    win = _app.Screenshot();
                    faults = FindLayoutFaults(engine::EventSystem::Current(), CheckOfTheScreen({}, false));
                } else if (!early) {
                    // Kept in case the level ends before `after` quiet frames have passed; the
                    // loop fills it once and prefers `win` when that comes.
                    early = _app.Screenshot();
                    earlyFaults = FindLayoutFaults(engine::EventSystem::Current(), CheckOfTheScreen({}, false));
                }
            }
            ++quiet;
            // A free game ends with its player's round, any other with its completed level. The
            // dead handle and the failed task stop the wait early, so that the checks below can
            // name the cause instead of a timeout.
            return *_autoplayEnded || (_autoplayFree && _autoplay.IsDone()) || !_autoplayed ||
                   _autoplay.Status() == engine::TaskStatus::Failed;
        },
        Limit);
    if (_autoplay.Status() == engine::TaskStatus::Failed) _autoplay.Result();
    if (!ended) throw std::runtime_error(fmt::format("the autoplayed level did not end in {} s", Limit));
    // A completed level counts even if the game has closed since. A free game has no such event,
    // so it has to be alive still when its round ends.
    if (!*_autoplayEnded && !(_autoplayFree && _autoplayed))
        throw std::runtime_error("the game closed before its level was won");
    if (*_celebrating) {
        // The level ended before `seconds` had passed: its last frame, which the celebration holds.
        if (!told) shoot();
        win = std::move(told);
        faults = std::move(toldFaults);
    } else if (WhyNoCelebration(_autoplayedType).empty()) {
        throw std::runtime_error(fmt::format(
            "{} won its level without telling when its win's celebration began: the game calls CelebrateWin() "
            "as its confetti, praise or cheer begins, or is listed among the wins with nothing to celebrate",
            engine::EnumName(_autoplayedType)));
    } else if (!win) {
        win = std::move(early);
        faults = std::move(earlyFaults);
    }
    if (!win) throw std::runtime_error("nothing celebrated the win between the last touch and the level's end");
    // Saved before the faults are raised, so a win that does not fit leaves its picture to look
    // at.
    win->SavePng(file);
    if (shotTaken) shotTaken(*win);
    if (!faults.empty()) throw std::runtime_error("the win does not fit its shape:" + Describe(faults));
}

// Waits for the menu button to be reachable, taps it up to twice and returns only when the next
// scene stands. A failure to reach the button and a button that does not leave are reported apart.
void Session::Leave() {
    // The button shows a moment after the game starts; a child taps it once it is there and nothing
    // covers it (the cross-level transition covers the whole screen).
    auto reachable = [this] {
        auto* button = RunningMenuButton();
        if (!button || !button->IsOn()) return false;
        auto hit = engine::EventSystem::Current().Raycast(button->ScreenCentre(_app.GetWindow().Size()));
        // Null when the ray met nothing. A hit on a child, such as the button's icon, counts as
        // the button.
        auto* object = hit.object.TryGet();
        return object && (object == &button->Owner() || object->IsChildOf(button->Owner()));
    };
    // Left once the next scene stands, not while the empty scene between the two is shown.
    auto left = [] {
        return !RunningGame() &&
               engine::SceneManager::Current().ActiveScene().Name() != engine::EnumName(games::SceneKey::EmptyScene);
    };
    if (!FramesUntil(reachable, 10)) {
        // Said with what lies over the button, which is most often why a child could not tap it.
        auto* button = RunningMenuButton();
        std::string why = !button ? "no button" : !button->IsOn() ? "the button is off" : "nothing under it";
        if (button && button->IsOn())
            if (auto* over = engine::EventSystem::Current()
                                 .Raycast(button->ScreenCentre(_app.GetWindow().Size()))
                                 .object.TryGet())
                why = "under " + over->Path() + " of the scene " + over->GetScene().Name();
        throw std::runtime_error("no game's menu button showed (" + why + ")");
    }
    // A game whose first tap closes a screen of its own (the Halloween creator's editor) is left by
    // the next, as a child taps again.
    constexpr int TapsToLeave = 2;
    for (int tap = 0; tap < TapsToLeave && !left(); ++tap) {
        // The second tap waits for either outcome: the game may still leave by itself, or the
        // button may come free again. If neither happens the loop stops and the wait below has the
        // last word.
        if (tap > 0 && !FramesUntil([&] { return left() || reachable(); }, 10)) break;
        if (left()) break;
        // The finger is moved by a task that runs along with the frames stepped next, so it is let
        // go here rather than waited for. ScreenCentre's point goes to the touches object as it
        // is, without the turn that Inject makes.
        Touches()
            ->TapScreenAsync(RunningMenuButton()->ScreenCentre(_app.GetWindow().Size()), games::GameTouches::MenuFinger)
            .Forget();
        FramesUntil(left, 10);
    }
    if (!FramesUntil(left, 10)) throw std::runtime_error("the menu button did not leave");
    Wait(0.1);
}

bool Session::InGame() { return RunningGame() != nullptr; }

bool Session::InLesson() { return ShownLesson() != nullptr; }

// Goes on until no lesson is shown, so one that opens after another is closed too. A tap that lost
// its button is tried again; a tap that lifted over the button and left the lesson standing is an
// error at once.
void Session::CloseLessons() {
    // A lesson offers its close button only on some of its screens; a child waits for it.
    constexpr double ButtonWait = 60;
    constexpr int LostTapLimit = 3;
    int lostTaps = 0;
    while (auto* host = ShownLesson()) {
        engine::Handle<menu::video::VideoContentBridgeHost> lesson(host);
        // The closing slash keeps the match to what lies inside this lesson: "Root/Lesson/" does
        // not match "Root/Lesson2/Close".
        std::string root = host->Owner().Path() + "/";
        std::string button;
        auto findButton = [&] {
            for (const auto& target : engine::FindTouchTargets(engine::EventSystem::Current()))
                if (target.path.starts_with(root) && target.path.ends_with("/Close")) {
                    button = target.path;
                    return true;
                }
            // Also true when the lesson has gone by itself, which ends the wait; the caller then
            // tests `lesson` before it uses the button's path.
            return !lesson;
        };
        // Finding targets scans the whole screen, so it looks a few times a second.
        constexpr double LookEvery = 0.25;
        bool found = findButton();
        // The time is counted in looks, not measured: 60 s at 0.25 s a look makes at most 240 of
        // them after the first.
        for (double waited = 0; !found && waited < ButtonWait; waited += LookEvery) {
            Wait(LookEvery);
            found = findButton();
        }
        if (!found) throw std::runtime_error(fmt::format("the lesson {} showed no close button", root));
        if (!lesson) continue;
        const auto& events = engine::EventSystem::Current();
        glm::vec2 point = engine::ChooseTouchTarget(engine::FindTouchTargets(events), button).point;
        bool held = TapHeld(point);
        if (FramesUntil([&] { return !lesson; }, 5)) continue;
        // With a limit of 3, the first and second lost taps go round again and the third raises
        // the error. The count runs over all lessons closed by this call, not over each one.
        if (!held && ++lostTaps < LostTapLimit) continue;
        if (!held)
            throw std::runtime_error(fmt::format(
                "the close button {} of the lesson {} went from under the finger before it lifted in each of {} taps",
                button, root, LostTapLimit));
        // Says what lies at the tapped point now and whether the button can still be touched.
        auto* hit = events.Raycast(point).object.TryGet();
        // findButton is true for a vanished lesson as well, so the lesson is tested beside it.
        bool touchable = findButton() && lesson;
        throw std::runtime_error(
            fmt::format("the lesson {} stayed after a tap lifted over its close button {} (it is {} touchable; at "
                        "the tapped point ({}, {}) now lies {})",
                        root, button, touchable ? "still" : "no longer", static_cast<int>(point.x),
                        static_cast<int>(point.y), hit ? hit->Path() : std::string("nothing")));
    }
}

// GamesLaunch has to exist as well as the scene, since Open uses GamesLaunch::Current() right
// after waiting for this.
bool Session::InMenu() {
    return games::GamesLaunch::Exists() &&
           engine::SceneManager::Current().ActiveScene().Name() == engine::EnumName(games::SceneKey::MenuScene);
}

bool Session::WaitForMenu(double seconds) { return FramesUntil(&Session::InMenu, seconds); }

// Returns quietly when the time is up with requests or releases still pending; a caller who needs
// them gone has to check.
void Session::Settle(double seconds) {
    FramesUntil([] { return services::web::HttpClient::Unanswered() == 0 && engine::ReleaseQueue::Pending() == 0; },
                seconds);
}

// Takes the lowest value of each count over 2 s, so short-lived objects and tasks do not pass for
// lasting ones. The lows are taken apart from each other: objects of 510, 498, 503 with tasks of
// 4, 6, 3 give 498 and 3, though no frame had both. Other figures, such as the texture size, stay
// as first read.
app::LiveStats Session::SettledStats() {
    Settle();
    app::LiveStats lowest = _app.Stats();
    FramesUntil(
        [&] {
            app::LiveStats now = _app.Stats();
            lowest.objects = std::min(lowest.objects, now.objects);
            lowest.tasks = std::min(lowest.tasks, now.tasks);
            lowest.tweens = std::min(lowest.tweens, now.tweens);
            // Never satisfied on purpose: the whole 2 s are to be watched.
            return false;
        },
        2);
    return lowest;
}

// The first menu controller that has a context decides; without one the answer is false, as while
// the menu is still being set up.
bool Session::InGameSelection() {
    for (const auto& scene : engine::SceneManager::Current().Scenes())
        if (auto* menu = scene->FindObjectOfType<menu::entry::EntryMenuController>())
            if (auto* context = menu->MainContext())
                return context->CurrentWindowKey() == engine::EnumKey(ui::core::ScreenType::GameSelection);
    return false;
}

// Returns the number of different pages passed, which is 0 when the app is at game selection
// already. The largest int as limit means that no page stops the walk.
int Session::Onboard(const std::string& childName, bool backOnEachPage) {
    // The start-up runs first; a finished questionnaire leaves the menu at game selection.
    if (!FramesUntil([] { return OnboardingWalk::IsShown() || InGameSelection(); }, 30))
        throw std::runtime_error("neither the questionnaire nor game selection came up");
    int pages = WalkOnboarding(childName, backOnEachPage, std::numeric_limits<int>::max());
    auto landscape = [this] { return _app.GetWindow().Orientation() == engine::ScreenOrientation::Landscape; };
    if (!FramesUntil([&] { return InGameSelection() && landscape(); }, 30))
        throw std::runtime_error("the questionnaire ended without game selection in landscape");
    Wait(ActionPause);
    return pages;
}

// Waits for a named page, not just for the questionnaire to be shown, because the page's name can
// be empty while it is up and the walk would have nothing to count.
void Session::PassOnboardingPages(int pages, const std::string& childName) {
    if (!FramesUntil([] { return !OnboardingWalk::CurrentPage().empty(); }, 30))
        throw std::runtime_error("the questionnaire did not come up");
    WalkOnboarding(childName, false, pages);
}

// Touches its way forward page by page until the questionnaire closes or the limit is passed. A
// page is left stuck in two ways, each with its own error: nothing to touch for longer than
// PageTimeout, or more than PageTouchLimit touches without a change.
int Session::WalkOnboarding(const std::string& childName, bool backOnEachPage, int pageLimit) {
    std::set<std::string> seen, wentBack;
    std::string page;
    bool typed = false;
    int touches = 0;
    double idle = 0;
    while (OnboardingWalk::IsShown()) {
        auto size = _app.GetWindow().Size();
        // Typing, touches and idle time belong to one page and start over with the next, also when
        // a page comes up again after going back.
        if (auto current = OnboardingWalk::CurrentPage(); current != page) {
            page = current;
            typed = false;
            touches = 0;
            idle = 0;
            if (!page.empty() && seen.insert(page).second) {
                // Stops on the page after the last one wanted, before touching it. With a limit of
                // 1, the second page makes two seen, the walk breaks there, and the min at the end
                // still reports 1.
                if (static_cast<int>(seen.size()) > pageLimit) break;
                if (onboardingPageShown) {
                    Wait(1);
                    onboardingPageShown(page);
                }
            }
        }
        // Goes back once from each page and remembers it; otherwise the walk would swing between
        // two pages for ever.
        if (backOnEachPage && !page.empty() && !wentBack.contains(page))
            if (auto back = OnboardingWalk::BackButton(size)) {
                wentBack.insert(page);
                Tap(back->at);
                Wait(ActionPause);
                continue;
            }
        auto step = OnboardingWalk::NextForward(size, typed, touches);
        if (!step) {
            Wait(ActionPause);
            idle += ActionPause;
            if (idle > PageTimeout) throw std::runtime_error(fmt::format("the page {} offers nothing to touch", page));
            continue;
        }
        if (++touches > PageTouchLimit)
            throw std::runtime_error(fmt::format("the page {} stays after {} touches", page, PageTouchLimit));
        Tap(step->at);
        if (step->kind == OnboardingStep::Kind::TypeName) {
            // An empty name leaves the field as it is, yet the page still counts as typed, so that
            // the walk moves on instead of choosing the field again.
            if (!childName.empty()) Type(childName);
            typed = true;
        }
        Wait(ActionPause);
    }
    return static_cast<int>(std::min<size_t>(seen.size(), static_cast<size_t>(pageLimit)));
}

// Hands the text over whole through the window's event rather than key by key. It insists on a
// field being edited, since a script that forgot to tap one would otherwise seem to have typed;
// the frame lets the app take the text in.
void Session::Type(const std::string& text) {
    auto& window = _app.GetWindow();
    if (!window.IsTextInputActive()) throw std::runtime_error("no text field is being edited");
    window.TextTyped.Raise(text);
    Frame();
}

// The small amount taken off keeps a rounding error from adding a frame: a quotient of
// 3.0000000000000004 gives 3 frames, not 4. A real fraction still rounds up, and zero seconds run
// no frame.
void Session::Wait(double seconds) {
    int frames = static_cast<int>(std::ceil(seconds / FrameSeconds - 1e-9));
    for (int i = 0; i < frames; ++i) Frame();
}

void Session::Tap(glm::vec2 at) {
    // A press held for two frames reads as a tap to everything that polls per frame.
    Inject(engine::TouchPhase::Began, FingerId, at);
    Frame();
    Inject(engine::TouchPhase::Ended, FingerId, at);
    Frame();
}

// Empty without a running game or a main camera, so callers can join the list to the screen's own
// targets without asking first.
std::vector<engine::TouchTarget> Session::GameTargets() {
    const auto& events = engine::EventSystem::Current();
    auto* camera = games::GamePlayInputBase::FindMainCamera();
    if (!RunningGame() || !camera) return {};
    return games::FindGameTouchTargets(*camera, events.ScreenSize(), &events);
}

// Presses and lifts at a point counted from the bottom, and tells whether the same click handler
// lay under it at both ends. False means that the press began on nothing clickable, or that the
// object moved, was covered or was destroyed meanwhile.
bool Session::TapHeld(glm::vec2 point) {
    const auto& events = engine::EventSystem::Current();
    auto clickHandler = [&] {
        return engine::EventSystem::FindHandler<engine::PointerClickHandler>(events.Raycast(point).object.TryGet());
    };
    // A handle rather than a pointer, as the frame between press and lift may destroy the object.
    engine::Handle<engine::SceneObject> pressed(clickHandler());
    glm::vec2 at{point.x, static_cast<float>(events.ScreenSize().y) - point.y};
    Inject(engine::TouchPhase::Began, FingerId, at);
    Frame();
    // The event system reads the touches of a frame before the scenes update in it, so what lies
    // under the point now is what the lift will find.
    bool held = pressed && pressed.TryGet() == clickHandler();
    // Lifted even when the button has gone, or the finger would stay down for the commands that
    // follow.
    Inject(engine::TouchPhase::Ended, FingerId, at);
    Frame();
    return held;
}

// Looks among the screen's targets and the game's pieces together, so a script names either in the
// same way.
void Session::TapTarget(const std::string& target) {
    const auto& events = engine::EventSystem::Current();
    auto targets = engine::FindTouchTargets(events);
    auto game = GameTargets();
    targets.insert(targets.end(), game.begin(), game.end());
    glm::vec2 point = engine::ChooseTouchTarget(targets, target).point;
    Tap({point.x, static_cast<float>(events.ScreenSize().y) - point.y});
}

// Prints one JSON object a line, with y counted from the top so that the numbers can go straight
// into a tap at a point: on a screen 1000 high, a target at y 250 is printed as 750. Paths go
// through the JSON library for their quotes and escapes.
void Session::PrintTargets() {
    const auto& events = engine::EventSystem::Current();
    float height = static_cast<float>(events.ScreenSize().y);
    auto print = [&](const engine::TouchTarget& target, bool game) {
        _out << fmt::format(R"({{"target":{},"x":{},"y":{}{}}})", nlohmann::json(target.path).dump(),
                            static_cast<int>(target.point.x), static_cast<int>(height - target.point.y),
                            game ? R"(,"game":true)" : "")
             << '\n';
    };
    for (const auto& target : engine::FindTouchTargets(events)) print(target, false);
    for (const auto& target : GameTargets()) print(target, true);
}

// Gathers what the layout is judged by at this moment, the game's targets included, so it is made
// anew for each look. Its draw function holds the session and must not outlive it. Characters are
// filled in only when the scene's name is that of a built game.
LayoutCheck Session::CheckOfTheScreen(const std::vector<std::string>& required, bool forGrownUps) {
    LayoutCheck check{.required = required,
                      .more = GameTargets(),
                      .leastTarget = forGrownUps ? LayoutCheck::GrownUpsTarget : LayoutCheck::ChildsTarget,
                      .draw = [this] { return _app.Screenshot(); }};
    if (games::Game* game = RunningGame())
        if (auto type = engine::TryParseEnum<games::GameType>(game->Owner().GetScene().Name()))
            if (const games::BuiltGame* built = games::BuiltGames::Find(*type))
                check.characters = built->Settings.Characters;
    return check;
}

void Session::Fits(const std::vector<std::string>& required, bool forGrownUps) {
    auto faults = FindLayoutFaults(engine::EventSystem::Current(), CheckOfTheScreen(required, forGrownUps));
    if (!faults.empty()) throw std::runtime_error("the screen does not fit its shape:" + Describe(faults));
}

namespace {

// Where the screen's targets and characters stand, to tell whether anything still moves. A piece
// that grows or shrinks where it stands (a letter popping up) has not come to rest either: a game
// piece's collider is compared with its point.
struct Standing {
    struct Target {
        std::string path;
        glm::vec2 point;
        // Zero for the screen's own targets and for a piece whose object is not found, so those
        // are compared by path and point alone.
        glm::vec4 extent;
    };
    std::vector<Target> targets;
    std::vector<glm::vec3> characters;

    // Compares entry by entry, which works because StandingOf sorts the targets by path and goes
    // through the characters in a fixed order. A target or character that came or went changes the
    // sizes and counts as movement, and the size test also keeps the indexing in range.
    bool SameAs(const Standing& other) const {
        constexpr float Pixel = 1, Unit = 1e-3f;
        if (targets.size() != other.targets.size() || characters.size() != other.characters.size()) return false;
        for (size_t i = 0; i < targets.size(); ++i) {
            const Target &now = targets[i], &then = other.targets[i];
            // Catches a piece that grows about its centre: its point stays put while its rectangle
            // changes by more than a pixel.
            glm::vec4 moved = glm::abs(now.extent - then.extent);
            if (now.path != then.path || glm::distance(now.point, then.point) > Pixel ||
                std::max({moved.x, moved.y, moved.z, moved.w}) > Pixel)
                return false;
        }
        for (size_t i = 0; i < characters.size(); ++i)
            if (glm::distance(characters[i], other.characters[i]) > Unit) return false;
        return true;
    }
};

Standing StandingOf(const LayoutCheck& check) {
    Standing now;
    const auto& events = engine::EventSystem::Current();
    for (const auto& target : engine::FindTouchTargets(events)) now.targets.push_back({target.path, target.point, {}});
    const auto& scenes = engine::SceneManager::Current().LoadedScenes();
    for (const auto& target : check.more) {
        glm::vec4 extent{0};
        // Cuts what follows a '#' to get the path of the object itself: "Board/Piece#2" is looked
        // up as "Board/Piece". A path without one is kept whole, as substr takes npos to mean the
        // rest.
        const std::string path = target.path.substr(0, target.path.find('#'));
        for (const auto& scene : scenes)
            if (const engine::SceneObject* object = scene->Find(path)) {
                extent = ColliderRect(*object, events.ScreenSize());
                break;
            }
        now.targets.push_back({target.path, target.point, extent});
    }
    std::ranges::sort(now.targets, [](const auto& a, const auto& b) { return a.path < b.path; });
    std::vector<std::string> characters = check.characters;
    // Looked for beside the characters that the game's settings name. A name that is absent or
    // inactive is passed over, so a character that turns active makes the next look differ.
    characters.emplace_back("Tibo");
    auto& scene = engine::SceneManager::Current().ActiveScene();
    for (const auto& name : characters)
        if (auto* object = scene.Find(name); object && object->ActiveInHierarchy())
            now.characters.push_back(object->GetTransform().Position());
    return now;
}

}  // namespace

// Takes two looks a quarter of a second apart that agree as rest, so something that moves less
// than a pixel between them passes for still. At 8 s there are at most 32 steps. Running out of
// time is no error: the script goes on with the screen as it is.
void Session::WaitUntilStill(double seconds) {
    constexpr double Step = 0.25;
    Standing last = StandingOf(CheckOfTheScreen({}, false));
    for (double waited = 0; waited < seconds; waited += Step) {
        Wait(Step);
        Standing now = StandingOf(CheckOfTheScreen({}, false));
        if (now.SameAs(last)) return;
        last = std::move(now);
    }
}

void Session::Shot(const std::string& file) {
    engine::Image shot = _app.Screenshot();
    shot.SavePng(file);
    if (shotTaken) shotTaken(shot);
}

// The log is asked before the first frame, so a match it already holds ends the wait without
// stepping.
void Session::Until(const std::string& event, const std::map<std::string, std::string>& params) {
    constexpr double Limit = 300;
    if (!FramesUntil([&] { return _events->TakeMatches(event, params) > 0; }, Limit))
        throw std::runtime_error(fmt::format("no {} event in {} s", event, Limit));
}

// Moves the finger in equal steps, with a frame each for the press and the lift besides. At least
// one move is made, so a drag of 0 s jumps to its end instead of dividing by zero.
void Session::Drag(glm::vec2 from, glm::vec2 to, double seconds) {
    int frames = std::max(1, static_cast<int>(std::round(seconds / FrameSeconds)));
    Inject(engine::TouchPhase::Began, FingerId, from);
    Frame();
    for (int i = 1; i <= frames; ++i) {
        // Counting from 1 to `frames` puts the last move exactly on the end point: four frames
        // from 0 to 100 go through 25, 50, 75 and 100.
        Inject(engine::TouchPhase::Moved, FingerId,
               glm::mix(from, to, static_cast<float>(i) / static_cast<float>(frames)));
        Frame();
    }
    Inject(engine::TouchPhase::Ended, FingerId, to);
    Frame();
}

// Spends a budget of frames on random gestures, each booking roughly what it used; the last one
// may run past the end. About six in ten are taps, three are drags and one is two fingers at once.
void Session::Monkey(double seconds) {
    auto& random = engine::Random::Shared();
    glm::vec2 size = glm::vec2(_app.GetWindow().Size());
    auto anywhere = [&] { return glm::vec2(random.Range(0.0f, size.x), random.Range(0.0f, size.y)); };
    int frames = static_cast<int>(seconds / FrameSeconds);
    for (int done = 0; done < frames;) {
        float pick = random.Value();
        if (pick < 0.6f) {
            Tap(anywhere());
            done += 2;
        } else if (pick < 0.9f) {
            float duration = random.Range(0.1f, 0.6f);
            Drag(anywhere(), anywhere(), duration);
            // The two added frames are the drag's press and lift.
            done += static_cast<int>(duration / FrameSeconds) + 2;
        } else {
            // A second finger lands while the first is held.
            glm::vec2 first = anywhere(), second = anywhere();
            Inject(engine::TouchPhase::Began, FingerId, first);
            Frame();
            Inject(engine::TouchPhase::Began, FingerId + 1, second);
            Frame();
            // Both fingers lift before the same frame, the second one first, so the app meets two
            // lifts at once and no finger is left down.
            Inject(engine::TouchPhase::Ended, FingerId + 1, second);
            Inject(engine::TouchPhase::Ended, FingerId, first);
            Frame();
            done += 3;
        }
    }
}

// Matches the part of the locale before its '-', so "pt" finds "pt-BR"; the first language in the
// enum's table that matches is the one tried. A code that nothing matches is reported apart from a
// language that the app does not offer.
void Session::SetLanguage(const std::string& code) {
    using services::localization::Language;
    for (const auto& member : engine::TableOfEnum<Language>().Members()) {
        auto language = static_cast<Language>(member.value);
        if (language == Language::None) continue;
        auto locale = services::localization::LanguageExtensions::ToLocaleCode(language);
        if (locale.substr(0, locale.find('-')) != code) continue;
        auto texts = _app.Startup().Localization();
        if (!texts || !texts->IsInitialized())
            throw std::runtime_error("the app's texts are not loaded yet: wait for the start-up first");
        texts->SetLanguage(language);
        // Read back because a language that the app lacks shows only in the setting not having
        // changed.
        if (texts->GetLanguage() != language)
            throw std::runtime_error("the app does not offer the language '" + code + "'");
        Frame();
        return;
    }
    throw std::runtime_error("no language has the code '" + code + "'");
}

void Session::PrintStats() {
    auto stats = _app.Stats();
    _out << fmt::format(R"({{"stats":{{"objects":{},"tasks":{},"tweens":{},"texture_mib":{:.1f}}}}})", stats.objects,
                        stats.tasks, stats.tweens, stats.textureMiB)
         << '\n';
}

// The command types are written with driver:: where a Session method has the same name, since
// inside the class the bare name means the method. A command's failure comes out as an exception,
// which Run ties to its line.
void Session::Execute(const Command& command) {
    std::visit(Overloaded{
                   [&](const driver::Wait& c) { Wait(c.seconds); },
                   [&](const driver::Later& c) {
                       // The same sequence as Frame, but with the whole span as one step: a
                       // `later` of 3600 s passes in a single frame, where Wait would run every
                       // frame of that hour.
                       if (_touches) _touches->BeginFrame();
                       _app.Step(static_cast<float>(c.seconds), _drawFrames);
                       if (_afterFrame) _afterFrame();
                   },
                   [&](const TapPoint& c) { Tap({static_cast<float>(c.x), static_cast<float>(c.y)}); },
                   [&](const driver::Drag& c) {
                       Session::Drag({static_cast<float>(c.fromX), static_cast<float>(c.fromY)},
                                     {static_cast<float>(c.toX), static_cast<float>(c.toY)}, c.seconds);
                   },
                   [&](const driver::Monkey& c) { Monkey(c.seconds); },
                   [&](const driver::Shot& c) { Shot(c.file); },
                   [&](const driver::Fits& c) { Fits(c.required, c.forGrownUps); },
                   [&](const driver::Still& c) { WaitUntilStill(c.seconds); },
                   [&](const Stats&) { PrintStats(); },
                   [&](const Speak& c) { SetLanguage(c.code); },
                   [&](const Pause&) {
                       // The frame after the change lets the app take notice before the next
                       // command runs; coming back and the two network commands do likewise.
                       _app.GetWindow().Minimise();
                       Frame();
                   },
                   [&](const Resume&) {
                       _app.GetWindow().Restore();
                       Frame();
                   },
                   [&](const driver::Until& c) { Until(c.event, c.params); },
                   [&](const TapPath& c) { TapTarget(c.path); },
                   [&](const Targets&) { PrintTargets(); },
                   [&](const driver::Type& c) { Type(c.text); },
                   [&](const Say& c) { FeedSpeech(c.text); },
                   [&](const driver::Onboard& c) { Onboard(c.childName.value_or(std::string(OnboardingName))); },
                   [&](const driver::OnboardPage& c) {
                       PassOnboardingPages(1, c.childName.value_or(std::string(OnboardingName)));
                   },
                   [&](const driver::Open& c) { Open(c.gameType, c.difficulty); },
                   [&](const driver::Play& c) { Play(c.levels); },
                   [&](const driver::Autoplay&) { Autoplay(); },
                   [&](const driver::Won& c) { Won(c.seconds, c.file); },
                   [&](const driver::Leave&) { Leave(); },
                   [&](const Offline&) {
                       services::web::NetworkReachability::SetReachable(false);
                       Frame();
                   },
                   [&](const Online&) {
                       services::web::NetworkReachability::SetReachable(true);
                       Frame();
                   },
                   [&](const Link& link) { integrations::EngineDeepLinkSource::Deliver(link.url); },
                   [&](const Push& push) {
                       integrations::LocalPushMessaging::Deliver(integrations::PushMessage::FromJson(push.json));
                   },
                   [&](const Quick& c) {
                       // Pick reports whether there was such an action; a wrong id has to fail the
                       // script rather than pass as a tap without effect.
                       if (!integrations::LocalQuickActionsPlatform::Pick(c.id))
                           throw std::runtime_error("the app has published no quick action " + c.id);
                   },
               },
               command);
}

// Stops at the first line that fails, so later commands do not run on a state they did not expect.
// The message has the form "NAME:LINE: text: reason", which begins like the parser's own errors.
void Session::Run(const std::vector<ScriptLine>& script, const std::string& name) {
    for (const auto& line : script) {
        try {
            Execute(line.command);
        } catch (const std::exception& error) {
            throw ScriptError(fmt::format("{}:{}: {}: {}", name, line.line, line.text, error.what()));
        }
    }
}

// Keeps the order of BuiltGames::All(). The registry serves only for the registering call and goes
// away with the function; the list is read after that call.
std::vector<std::string> BuiltGameNames() {
    engine::TypeRegistry registry;
    app::RegisterSceneTypes(registry);
    std::vector<std::string> names;
    for (const auto& game : games::BuiltGames::All()) names.push_back(engine::EnumName(game.Type));
    return names;
}

}  // namespace driver
