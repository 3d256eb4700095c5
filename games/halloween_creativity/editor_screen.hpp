#pragma once
// The character editor's view: a background that plays its show and hide, the decor bar that
// slides in from the right edge, and the complete button that drops down on a web line once the
// first item sits on the character. It animates and reports the button's click; the mediator
// decides when to show what.

#include "engine/animator/animator.hpp"
#include "engine/core/event.hpp"
#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/tween.hpp"
#include "games/elements/decor/decor_bar.hpp"
#include "games/elements/decor/decor_item.hpp"
#include "games/halloween_creativity/halloween_creativity_enums.hpp"

#include <glm/glm.hpp>

namespace games::halloween_creativity {

using HalloweenDecorBar = decor::DecorBar<decor::DecorItem>;

PELLO_ENUM(HelpAnimationType, uint8_t, None = 0, Scale = 1, Shake = 2)

class CharacterEditorScreen final : public engine::Component {
public:
    static void Fields(engine::FieldTable<CharacterEditorScreen>& t);

    static constexpr float ShowCompleteButtonDuration = 0.5f;
    static constexpr float BarSlideDuration = 0.2f;
    // Beyond the screen's right edge the bar waits, and how far in it slides.
    static constexpr float BarOffScreen = 2.0f;
    static constexpr float BarSlide = 4.0f;
    // The clip events of the screen's animation.
    static constexpr std::string_view BackgroundCompleteEvent = "BackgroundComplete";
    static constexpr std::string_view CompleteEvent = "Complete";

    engine::Event<> OnCompleteClick;

    HalloweenDecorBar* Bar() const { return _bar.TryGet(); }
    decor::WorldSpaceButton* CompleteButton() const { return _completeButton.TryGet(); }
    glm::vec3 CompleteButtonPosition() const;
    // Lays the bar's cells out.
    void Initialize();
    // The world x of the screen's right edge: the bar waits 2 units beyond it.
    void SetScreenRightEdge(float worldX) { _barStartXPosition = worldX + BarOffScreen; }
    float BarStartX() const noexcept { return _barStartXPosition; }

    engine::Task<> ShowAsync();
    engine::Task<> HideAsync();
    void ShowCompleteButton();
    void HideCompleteButton();
    // A hint on the complete button: a punch and a shake in turn, in random order.
    engine::Task<> PlayCompleteButtonHelperAsync();
    void BackgroundCompleteAnimationHandler() { _backgroundComplete = true; }
    void CompleteAnimationHandler();
    bool IsAnimating() const;

    void SetParts(decor::WorldSpaceButton& button, HalloweenDecorBar& bar, engine::SceneObject& webLine,
                  engine::SceneObject& start, engine::SceneObject& final);

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    static engine::Task<> ShowProcessAsync(engine::Handle<CharacterEditorScreen> self);
    static engine::Task<> HideProcessAsync(engine::Handle<CharacterEditorScreen> self);
    void SetBarX(float x);

    engine::Handle<decor::WorldSpaceButton> _completeButton;
    engine::Handle<HalloweenDecorBar> _bar;
    engine::Handle<engine::SceneObject> _webLine;
    engine::Handle<engine::SceneObject> _completeButtonStartPosition;
    engine::Handle<engine::SceneObject> _completeButtonFinalPosition;
    engine::Handle<engine::Animator> _screenAnimation;
    glm::vec2 _completeButtonPunchScale{0.2f, 0.2f};
    engine::Ref<engine::Tween> _showCompleteButtonTween;
    engine::Ref<engine::Tween> _completeButtonHelperTween;
    engine::Ref<engine::Tween> _barTween;
    bool _backgroundComplete = false;
    // Without an animation, the screen is shown and put away at once.
    bool _animating = false;
    float _barStartXPosition = 8;
    std::vector<HelpAnimationType> _animationTypes;
    engine::ListenerId _clickListener = 0;
    engine::ListenerId _clipListener = 0;
};

}  // namespace games::halloween_creativity
