#pragma once
// What a parent touches on the questionnaire's page now, read from the screen as it stands: the
// name field while it is empty, an answer while Continue waits for one, Continue, or (on a page
// without Continue) the one button it offers; a parent who typed no name skips the question.
// Finding is all it does; the session taps.

#include <glm/glm.hpp>

#include <optional>
#include <string>

namespace driver {

struct OnboardingStep {
    enum class Kind { TypeName, Answer, Continue, Skip, Back, Other };
    Kind kind = Kind::Other;
    // Where to tap: pixels from the top left.
    glm::vec2 at{0};
    // The page's object, which names the page in messages and tells one page from the next.
    std::string page;
};

class OnboardingWalk final {
public:
    // Whether the questionnaire's screen is up.
    static bool IsShown();
    // The current page's name, or empty between pages.
    static std::string CurrentPage();
    // The next touch forwards, or nothing while the page offers none (an animation, a loading bar).
    // `nameTyped` says the name field was filled already on this page, `touches` how many touches
    // the page has had.
    static std::optional<OnboardingStep> NextForward(glm::ivec2 screen, bool nameTyped, int touches = 0);
    // The page's Back button when it shows one.
    static std::optional<OnboardingStep> BackButton(glm::ivec2 screen);
};

}  // namespace driver
