/*
 * Turns a script's text into a list of commands, each with its line number and its trimmed text,
 * without running any of them. ParseScript walks the lines, skips blank ones and comments, and
 * hands each of the others to a LineParser of its own, which picks the command by its first word
 * and checks the arguments. The first mistake throws a ScriptError naming script and line, so a
 * caller gets either the whole script or nothing.
 */
#include "tools/driver/script.hpp"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

namespace driver {
namespace {

// Also drops the carriage return that getline leaves on a line with Windows endings: "tap
// Page/Back\r" would otherwise keep it in the stored text.
std::string Trim(const std::string& text) {
    // Every character that splits words: a line of form feeds alone is blank, not a command.
    constexpr const char* Blank = " \t\r\f\v";
    size_t first = text.find_first_not_of(Blank);
    if (first == std::string::npos) return {};
    size_t last = text.find_last_not_of(Blank);
    return text.substr(first, last - first + 1);
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream stream(text);
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

// Parses one line that is known to hold at least one word. The split words serve commands with
// separate arguments; the unsplit text serves those that take the rest of the line.
class LineParser {
public:
    LineParser(const std::string& name, int line, std::string text)
        : _name(name), _line(line), _text(std::move(text)), _words(Words(_text)) {}

    // Reading the first word relies on ParseScript having skipped blank lines. A new command needs
    // a branch here that checks its own count of arguments, since nothing checks it afterwards.
    Command Parse() {
        const std::string& verb = _words.at(0);
        if (verb == "wait") return Wait{Seconds(1)};
        if (verb == "later") return Later{Seconds(1)};
        if (verb == "until") return ParseUntil();
        if (verb == "tap") {
            // Two arguments are a point and one is a path: `tap 640 360` against `tap Page/Back`.
            // A path therefore cannot contain a space.
            if (_words.size() == 3) return TapPoint{Number(1), Number(2)};
            Arity(1);
            return TapPath{_words[1]};
        }
        if (verb == "drag") {
            Arity(5);
            return Drag{Number(1), Number(2), Number(3), Number(4), Seconds(5)};
        }
        if (verb == "type") return Type{RestOfLine()};
        if (verb == "say") return Say{RestOfLine()};
        if (verb == "targets") return Bare<Targets>();
        if (verb == "still") return Still{_words.size() > 1 ? Seconds(1) : Still::DefaultSeconds};
        if (verb == "fits") {
            // The optional word shifts where the required targets begin: `fits for-grown-ups Back`
            // leaves just Back in the list, and a bare `fits` leaves it empty.
            bool grownUps = _words.size() > 1 && _words[1] == "for-grown-ups";
            return Fits{{_words.begin() + (grownUps ? 2 : 1), _words.end()}, grownUps};
        }
        if (verb == "shot") {
            Arity(1);
            return Shot{PngFile(1)};
        }
        if (verb == "onboard") {
            if (_words.size() == 1) return Onboard{};
            return Onboard{RestOfLine()};
        }
        if (verb == "page") {
            if (_words.size() == 1) return OnboardPage{};
            return OnboardPage{RestOfLine()};
        }
        if (verb == "open") {
            if (_words.size() < 2 || _words.size() > 3) Fail("open expects a game and at most its difficulty");
            return Open{_words[1], _words.size() == 3 ? _words[2] : std::string()};
        }
        if (verb == "play") {
            Arity(1);
            double levels = Number(1);
            // Refuses 0, 2.5 and anything beyond the largest int, so the cast below neither cuts
            // off a fraction nor overflows. A nan is refused too, since it is unequal to its own
            // floor.
            if (levels < 1 || levels > std::numeric_limits<int>::max() || levels != std::floor(levels))
                Fail("play expects a whole number of levels");
            return Play{static_cast<int>(levels)};
        }
        if (verb == "autoplay") return Bare<Autoplay>();
        if (verb == "won") {
            Arity(2);
            // Duration rather than Seconds, because Seconds(1) would insist on a single argument
            // and this command has two.
            return Won{Duration(1), PngFile(2)};
        }
        if (verb == "leave") return Bare<Leave>();
        if (verb == "monkey") return Monkey{Seconds(1)};
        if (verb == "pause") return Bare<Pause>();
        if (verb == "resume") return Bare<Resume>();
        if (verb == "offline") return Bare<Offline>();
        if (verb == "online") return Bare<Online>();
        if (verb == "link") {
            Arity(1);
            return Link{_words[1]};
        }
        if (verb == "push") return Push{RestOfLine()};
        if (verb == "quick") {
            Arity(1);
            return Quick{_words[1]};
        }
        if (verb == "stats") return Bare<Stats>();
        if (verb == "language") {
            Arity(1);
            return Speak{_words[1]};
        }
        Fail(fmt::format("unknown command '{}'", verb));
    }

private:
    [[noreturn]] void Fail(const std::string& message) const {
        throw ScriptError(fmt::format("{}:{}: {}", _name, _line, message));
    }
    void Arity(size_t count) const {
        if (_words.size() != count + 1)
            Fail(fmt::format("{} expects {} argument{}", _words[0], count, count == 1 ? "" : "s"));
    }
    template <class T>
    T Bare() const {
        Arity(0);
        return T{};
    }
    double Number(size_t index) const {
        if (index >= _words.size()) Fail(fmt::format("{} is missing argument {}", _words[0], index));
        const std::string& word = _words[index];
        double value = 0;
        // The number must use up the whole word, so `12px` is refused instead of being read as 12.
        // from_chars ignores the locale, so the decimal sign is a point on any machine.
        auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (error != std::errc() || end != word.data() + word.size()) Fail(fmt::format("'{}' is not a number", word));
        return value;
    }
    double Seconds(size_t index) const {
        // At index 1 the duration is the command's sole argument, so `wait 1 2` fails here. drag
        // reads its fifth argument through this method after checking its own count.
        if (index == 1) Arity(1);
        return Duration(index);
    }
    double Duration(size_t index) const {
        double value = Number(index);
        if (value < 0) Fail("a duration cannot be negative");
        return value;
    }
    const std::string& PngFile(size_t index) const {
        const std::string& word = _words.at(index);
        // At least five characters means a name stands before the ending: `a.png` passes, `.png`
        // alone does not.
        if (word.size() < 5 || word.substr(word.size() - 4) != ".png")
            Fail(fmt::format("{} expects a file name ending in .png", _words[0]));
        return word;
    }
    std::string RestOfLine() const {
        // Cuts the original text instead of joining the words again, so double spaces inside a
        // spoken or typed text survive.
        size_t space = _text.find_first_of(" \t");
        std::string rest = space == std::string::npos ? std::string() : Trim(_text.substr(space));
        if (rest.empty()) Fail(fmt::format("{} expects text", _words[0]));
        return rest;
    }
    Command ParseUntil() const {
        if (_words.size() < 2) Fail("until expects an event name");
        Until until{_words[1], {}};
        for (size_t i = 2; i < _words.size(); ++i) {
            // Splits at the first equals sign: `a=b=c` gives key a with value b=c, and `a=` gives
            // an empty value. A missing key is an error, and a repeated key keeps its last value.
            auto equals = _words[i].find('=');
            if (equals == std::string::npos || equals == 0)
                Fail(fmt::format("until expects key=value, got '{}'", _words[i]));
            until.params[_words[i].substr(0, equals)] = _words[i].substr(equals + 1);
        }
        return until;
    }

    // A reference, so the parser must not outlive the name it was given; ParseScript uses each
    // parser within a single expression.
    const std::string& _name;
    int _line;
    std::string _text;
    // Must stay declared after _text, because members are initialised in this order and the words
    // are split from _text.
    std::vector<std::string> _words;
};

}  // namespace

std::vector<ScriptLine> ParseScript(const std::string& text, const std::string& name) {
    std::vector<ScriptLine> lines;
    std::istringstream stream(text);
    int number = 0;
    for (std::string raw; std::getline(stream, raw);) {
        // Counted before blank lines and comments are skipped, so messages give the line an editor
        // shows.
        ++number;
        std::string line = Trim(raw);
        // A # starts a comment only at the beginning of a line; further on it belongs to the
        // command's arguments.
        if (line.empty() || line[0] == '#') continue;
        lines.push_back({number, line, LineParser(name, number, line).Parse()});
    }
    return lines;
}

}  // namespace driver
