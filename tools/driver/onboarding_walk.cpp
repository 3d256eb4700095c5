/*
 * Works out where a tap would move the questionnaire forwards or back, by reading the live scene.
 * Nothing is kept between calls: the shown page is looked up afresh, and the caller passes in what
 * must be remembered, namely whether the name was typed and how many touches the page has had.
 * Each candidate goes through TouchPoint, which gives a position only if a touch there would land
 * on that object. A candidate that gives none lets the search fall through to the next kind, and
 * an empty result means there is nothing to tap at the moment.
 */
#include "tools/driver/onboarding_walk.hpp"

#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/rect_transform.hpp"
#include "screens/onboarding/choice_elements.hpp"
#include "screens/onboarding/onboarding_screen.hpp"
#include "screens/onboarding/page_view.hpp"

#include <fmt/format.h>

#include <typeinfo>
#include <vector>

namespace driver {
namespace {

using screens::onboarding::PageView;

// The page whose canvas is up; pages left behind are hidden.
PageView* ShownPage() {
    // Without a scene manager there is no page to find; callers treat null as being between pages.
    if (!engine::SceneManager::Exists()) return nullptr;
    for (const auto& scene : engine::SceneManager::Current().Scenes())
        for (auto* page : scene->FindObjectsOfType<PageView>())
            if (auto* root = page->Root(); root && root->Enabled() && root->Owner().ActiveInHierarchy()) return page;
    return nullptr;
}

// The object counts as being within itself. A null object gives false, which is how a raycast that
// hit nothing is turned down in TouchPoint.
bool IsWithin(const engine::SceneObject* object, const engine::SceneObject& ancestor) {
    for (; object; object = object->Parent())
        if (object == &ancestor) return true;
    return false;
}

// The middle of the object's rectangle in pixels from the top left, when a touch there reaches it.
std::optional<glm::vec2> TouchPoint(const engine::SceneObject& object, glm::ivec2 screen) {
    if (!object.ActiveInHierarchy()) return std::nullopt;
    auto* rect = object.GetComponent<engine::RectTransform>();
    if (!rect || !engine::EventSystem::Exists()) return std::nullopt;
    // Corners 0 and 2 lie diagonally opposite, so their average is the centre whichever way the
    // rectangle is turned.
    auto corners = rect->WorldCorners();
    glm::vec2 middle = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    if (middle.x < 0 || middle.y < 0 || middle.x >= float(screen.x) || middle.y >= float(screen.y)) return std::nullopt;
    auto hit = engine::EventSystem::Current().Raycast(middle);
    // The hit may be a child, such as a button's label, and still count. Anything else on top,
    // such as a dialog, means the tap would go elsewhere, so no point is given.
    if (!IsWithin(hit.object.TryGet(), object)) return std::nullopt;
    // The scene measures y from the bottom and a tap from the top: on a screen 720 high, a middle
    // at y 100 becomes 620.
    return glm::vec2(middle.x, float(screen.y) - middle.y);
}

// Gives nothing when the page has no such button or the button does not take touches yet, as with
// a Continue that waits for an answer.
std::optional<glm::vec2> ButtonPoint(const engine::Handle<engine::Button>& handle, glm::ivec2 screen) {
    auto* button = handle.TryGet();
    if (!button || !button->IsInteractable()) return std::nullopt;
    return TouchPoint(button->Owner(), screen);
}

// The address tells apart two pages whose objects share a name. CurrentPage and the steps build
// the name here, so the two can be compared directly.
std::string PageName(const PageView& page) {
    return fmt::format("{} {}", page.Owner().Name(), static_cast<const void*>(&page));
}

}  // namespace

bool OnboardingWalk::IsShown() {
    if (!engine::SceneManager::Exists()) return false;
    for (const auto& scene : engine::SceneManager::Current().Scenes())
        for (auto* view : scene->FindObjectsOfType<screens::onboarding::OnBoardingScreenView>())
            if (auto* root = view->Root(); root && root->Enabled()) return true;
    return false;
}

std::string OnboardingWalk::CurrentPage() {
    auto* page = ShownPage();
    return page ? PageName(*page) : std::string();
}

// The order of the checks is the rule here: a dialog over the page, then an empty name field, an
// unanswered choice, Continue, and last the remaining buttons. Trying Continue earlier could pass
// a page before it was filled in.
std::optional<OnboardingStep> OnboardingWalk::NextForward(glm::ivec2 screen, bool nameTyped, int touches) {
    auto* page = ShownPage();
    if (!page) return std::nullopt;
    // A permission the page asked for: the system's dialog over it is answered with its last
    // button, which allows.
    if (auto* buttons = engine::SceneManager::Current().PersistentScene().Find("ModalDialog/Card/Buttons");
        buttons && buttons->ActiveInHierarchy() && !buttons->Children().empty())
        if (auto at = TouchPoint(*buttons->Children().back(), screen))
            return OnboardingStep{OnboardingStep::Kind::Other, *at, PageName(*page)};
    auto step = [&](OnboardingStep::Kind kind, glm::vec2 at) { return OnboardingStep{kind, at, PageName(*page)}; };
    auto& owner = page->Owner();

    // A field that already holds text is passed over, so the walk moves on. If it is still empty
    // after typing, Skip is tried, and without a reachable Skip the checks below go on.
    if (auto* field = owner.GetComponentInChildren<engine::InputField>(); field && field->Text().empty()) {
        if (!nameTyped) {
            if (auto at = TouchPoint(field->Owner(), screen)) return step(OnboardingStep::Kind::TypeName, *at);
        } else if (auto at = ButtonPoint(page->skipButton, screen)) {
            return step(OnboardingStep::Kind::Skip, *at);
        }
    }

    // An answer while none is chosen: choice elements first, then any other button of the page.
    auto choices = owner.GetComponentsInChildren<screens::onboarding::ChoiceElement>();
    // One selected choice settles the page; tapping on through the others could change or undo the
    // answer.
    bool chosen = std::any_of(choices.begin(), choices.end(), [](auto* choice) { return choice->IsSelected(); });
    if (!chosen)
        for (auto* choice : choices)
            if (auto at = TouchPoint(choice->Owner(), screen)) return step(OnboardingStep::Kind::Answer, *at);

    if (auto at = ButtonPoint(page->continueButton, screen)) return step(OnboardingStep::Kind::Continue, *at);

    // A page without Continue: its buttons in turn, since one may keep the page (allowing what the
    // system refuses opens its settings) while the next passes it.
    std::vector<glm::vec2> others;
    for (auto* button : owner.GetComponentsInChildren<engine::Button>()) {
        // Back would undo progress, while Skip and Continue have their own steps above, so none of
        // the three may turn up as an ordinary button.
        if (button == page->backButton.TryGet() || button == page->skipButton.TryGet() ||
            button == page->continueButton.TryGet() || !button->IsInteractable())
            continue;
        if (auto at = TouchPoint(button->Owner(), screen)) others.push_back(*at);
    }
    if (others.empty()) return std::nullopt;
    // The count of touches picks the button and wraps around: with three reachable buttons, touch
    // 0 takes the first, touch 2 the third and touch 3 the first again. The empty list was
    // returned above, so the remainder never divides by zero.
    return step(OnboardingStep::Kind::Other, others[static_cast<size_t>(touches) % others.size()]);
}

std::optional<OnboardingStep> OnboardingWalk::BackButton(glm::ivec2 screen) {
    auto* page = ShownPage();
    if (!page) return std::nullopt;
    if (auto at = ButtonPoint(page->backButton, screen))
        return OnboardingStep{OnboardingStep::Kind::Back, *at, PageName(*page)};
    return std::nullopt;
}

}  // namespace driver
