#pragma once
// The driver's scripts: one command a line, '#' starts a comment. Parsing checks every line before
// anything runs, so a typo on line 40 fails at once with its line number.

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace driver {

struct Wait {
    double seconds;
};
// The device's clock moves on by `seconds` in one frame, as over a night or a week the app waited
// through: dates and the wall clock move, what the frames time moves by one frame.
struct Later {
    double seconds;
};
struct Until {
    std::string event;
    std::map<std::string, std::string> params;
};
struct TapPoint {
    double x, y;
};
struct TapPath {
    std::string path;
};
struct Drag {
    double fromX, fromY, toX, toY, seconds;
};
struct Type {
    std::string text;
};
struct Say {
    std::string text;
};
struct Targets {};
// Fails when the screen shown is not laid out for its shape (see layout_check.hpp); each name is a
// target that must be there. `fits for-grown-ups` judges a grown-ups' screen (the questionnaire,
// the parents' area), whose targets are held to the same fingertip as the games'.
struct Fits {
    std::vector<std::string> required;
    bool forGrownUps = false;
};
// Waits until what a finger can touch and the screen's characters stand still (a panel sliding
// in, a piece popping up, a character walking on), at most `seconds`: a screen to judge at rest.
struct Still {
    static constexpr double DefaultSeconds = 8;
    double seconds = DefaultSeconds;
};
struct Shot {
    std::string file;
};
// The child's name to type; none: the driver's own.
struct Onboard {
    std::optional<std::string> childName;
};
// Passes the questionnaire's page shown now, as onboard does, and stops on the next one.
struct OnboardPage {
    std::optional<std::string> childName;
};
// `open TYPE [DIFFICULTY]`: at that difficulty (Easy, Medium, Hard...), as for a child who has
// played up to it; without one, at the difficulty the game keeps.
struct Open {
    std::string gameType;
    std::string difficulty;
};
struct Play {
    int levels;
};
// The running game's player plays its level on while later commands run.
struct Autoplay {};
// Until the autoplayed level ends; saves the picture of its win, `seconds` after the player's last
// touch (or the level's last frame when it ends sooner).
struct Won {
    double seconds;
    std::string file;
};
struct Leave {};
struct Monkey {
    double seconds;
};
struct Pause {};
struct Resume {};
struct Offline {};
struct Online {};
struct Link {
    std::string url;
};
struct Push {
    std::string json;
};
struct Quick {
    std::string id;
};
struct Stats {};
// The app's language by its code ("en", "ar"), as a parent would choose it.
struct Speak {
    std::string code;
};

using Command = std::variant<Wait, Later, Until, TapPoint, TapPath, Drag, Type, Say, Targets, Fits, Shot, Onboard,
                             OnboardPage, Open, Play, Autoplay, Won, Leave, Monkey, Pause, Resume, Offline, Online,
                             Link, Push, Quick, Stats, Speak, Still>;

struct ScriptLine {
    int line;
    std::string text;
    Command command;
};

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws ScriptError "NAME:LINE: message" for the first bad line.
std::vector<ScriptLine> ParseScript(const std::string& text, const std::string& name);

}  // namespace driver
