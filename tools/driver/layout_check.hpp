#pragma once
// Whether the screen shown now is laid out for its shape: what a finger can touch lies whole on
// the screen and on top, apart from every other target and large enough for a child's finger;
// Tibo and the screen's other characters stand whole on the screen with nothing touchable over
// them and clear of the words of their own screen; every text lies inside the card that holds it.
// Given a way to draw the screen, it also judges what is drawn: each text against what lies behind
// it, and each character against what is drawn over him. The driver's `fits` runs it; tests run
// it at each screen shape they open (4:3, 16:9, 21:9).
//
// A target inside a row that scrolls sideways may run off the row's ends, as long as the row
// itself runs to the screen's edge there: a tile cut by the screen invites a swipe, a tile cut by a
// row that stops mid-screen looks broken.

#include "engine/ui/event_system.hpp"
#include "engine/ui/touch_targets.hpp"

#include "engine/render/image.hpp"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <functional>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace driver {

// The shapes every screen and game is judged at: 4:3, 16:9 and 21:9.
inline constexpr glm::ivec2 CheckedShapes[] = {{1024, 768}, {1280, 720}, {2520, 1080}};

struct LayoutCheck {
    // Pixels a rectangle may pass the screen's edge or another's, for rounding and soft edges.
    float slack = 2;
    // The share of a target's inner points that may be under something else before it counts as
    // covered; its rim is left out (a fifth of each side), where round pictures leave corners.
    float coveredShare = 0.1f;
    // Targets that must be there: each the end of a target's path after a '/', or a whole path.
    std::vector<std::string> required;
    // The characters besides Tibo: the name of each one's object or of an object above it (a
    // game's cactus, its frogs). Each is judged as Tibo is.
    std::vector<std::string> characters;
    // More targets than the event system's (a game's pieces), where they are topmost, as found on a
    // grid of `moreSpacing` pixels.
    std::vector<engine::TouchTarget> more;
    float moreSpacing = 16;
    // The least side of a touch target, in pixels of a 1280x720 screen, scaled as a layout made for
    // that screen fits another: a fingertip (about 1.5 cm on a tablet). The grown-ups' screens (the
    // questionnaire, the parents' area) are held to it too: a parent taps them with a child about.
    static constexpr float ChildsTarget = 90;
    static constexpr float GrownUpsTarget = ChildsTarget;
    float leastTarget = ChildsTarget;
    // Least contrast of a text against what lies behind it: a word or a label, and a sentence.
    float wordContrast = 3;
    float sentenceContrast = 4.5f;
    // The share of a character that may be hidden by what is drawn over him.
    float hiddenShare = 0.15f;
    // Draws the screen as it stands, without moving time on. Where given, what is drawn is judged.
    std::function<engine::Image()> draw;
};

// One thing wrong, in words a reader of a failing test acts on ("Page/Back: 14 px off the
// left edge").
struct LayoutFault {
    std::string path;
    std::string what;
    // A touch target smaller than a fingertip or over another: a fault wherever the screen stands,
    // also while its pieces move.
    bool ofTargetSizes = false;
};

// Every fault of the screen shown now; none when it fits.
std::vector<LayoutFault> FindLayoutFaults(const engine::EventSystem& events, const LayoutCheck& check = {});

// Whether a win is being celebrated on the screen: a character plays a cheering animation, or an
// effect that was not playing when the watch began (confetti, fireworks, stars; not the level's
// snow or bubbles) throws particles. A shot of the win is taken then.
class CelebrationWatch {
public:
    // Begun as a level starts: what throws particles now is the level's weather.
    CelebrationWatch();
    bool Shows() const;

private:
    std::vector<const engine::SceneObject*> _weather;
};

// The contrast of two colours (straight, 0 to 1), from 1 (the same) to 21 (black on white).
float Contrast(glm::vec3 a, glm::vec3 b);

// The faults one a line, for a failure's message.
std::string Describe(const std::vector<LayoutFault>& faults);

// On the screen, in pixels from the bottom left, as (left, bottom, right, top): a UI object's
// rectangle, a collider's bounds, a skeleton's drawn parts; empty (all zero) for anything else.
glm::vec4 ScreenRect(const engine::SceneObject& object, glm::ivec2 screen);
// The same of the object's collider alone: where a game's piece takes touches.
glm::vec4 ColliderRect(const engine::SceneObject& object, glm::ivec2 screen);

}  // namespace driver
