/*
 * Moves a hint hand from a start to an end point in two ways. The tutorial is a chain of awaited
 * tweens under an input lock, with the fader's circle travelling along with the hand. The hint is
 * one stored sequence, which can be completed early while its caller still awaits it. Both share
 * the hand, the step times and the Feed_tibo voice, and hiding the hint leaves the hand at zero
 * scale.
 */
#include "games/cooking/drag_cooking_helper.hpp"

#include "engine/tasks/waits.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/ui/event_system.hpp"
#include "games/cooking/cooking_enums.hpp"
#include "games/elements/effects/hint_hand.hpp"
#include "games/framework/hints/tutorial_fader.hpp"
#include "games/framework/input/game_play_input.hpp"

#include <utility>

namespace games::cooking {

// The base is built before the members, so host is still whole when its task scope is read and is
// moved from after that.
DragCookingHelperController::DragCookingHelperController(engine::Handle<GamePartHost> host,
                                                         engine::Handle<engine::SceneObject> hand)
    : ScopedObject(engine::Ref<engine::TaskScope>(&host->Tasks())), _host(std::move(host)), _hand(std::move(hand)) {}

engine::Task<> DragCookingHelperController::ShowTutorialEatingAsync(glm::vec3 endPosition,
                                                                    engine::Handle<MealController> mealController,
                                                                    bool playSound) {
    // With no meal, or with its last part eaten, the tutorial ends here, before the input is
    // locked.
    if (!mealController || !mealController->TutorialMealPart()) co_return;
    co_await TutorialAsync(mealController->TutorialMealPart()->Position(), endPosition, mealController, playSound);
}

engine::Task<> DragCookingHelperController::ShowTutorialFaceCleaningAsync(glm::vec3 startPosition,
                                                                          glm::vec3 endPosition, bool playSound) {
    co_await TutorialAsync(startPosition, endPosition, {}, playSound);
}

// The input stays locked from the first step to the last; a meal's part and carrier go with the
// hand, and their arrival at the mouth is a bite like any other.
engine::Task<> DragCookingHelperController::TutorialAsync(glm::vec3 start, glm::vec3 end,
                                                          engine::Handle<MealController> meal, bool playSound) {
    auto host = _host;
    auto& input = host->Input();
    auto& fader = host->Fader();
    const auto& camera = host->Camera();
    input.SetIsLock(true);
    effects::HintHand::Place(*_hand, start);
    fader.PlaceCircleAtWorldPoint(start, camera);
    fader.Show();
    co_await *fader.OpenCircle(StepSeconds);
    auto& hand = _hand->GetTransform();
    co_await *effects::HintHand::GrowTween(hand, StepSeconds);
    co_await engine::Delay(PauseSeconds);
    co_await *effects::HintHand::PressTween(hand, PressSize, StepSeconds, 1);
    co_await engine::Delay(PauseSeconds);
    if (playSound) host->PlayVoice(CookingAudioEnum::Feed_tibo);
    const glm::ivec2 screen = engine::EventSystem::Current().ScreenSize();
    const glm::vec2 from = camera.WorldToScreen(start, screen), to = camera.WorldToScreen(end, screen);
    engine::Handle<TutorialFader> follow(&fader);
    // Not awaited: it runs beside the hand's move below for the same StepSeconds. The circle goes
    // along a straight line on the screen: from (100, 200) to (300, 600) it stands at (200, 400)
    // when t is 0.5.
    engine::Tween::To([] { return 0.0f; },
                      [follow, from, to](float t) {
                          if (follow) follow->PlaceCircleAtScreenPoint(from + (to - from) * t);
                      },
                      1.0f, StepSeconds)
        ->SetTarget(fader.Owner());
    // The part and its carrier start with the hand and take the same StepSeconds, so awaiting the
    // hand's move covers them too.
    if (meal) {
        if (auto* part = meal->TutorialMealPart()) engine::DoMove(*part, end, StepSeconds);
        engine::DoMove(meal->DragPart(), end, StepSeconds);
    }
    co_await *effects::HintHand::MoveTween(hand, end, StepSeconds);
    co_await engine::Delay(PauseSeconds);
    co_await *effects::HintHand::ShrinkTween(hand, StepSeconds);
    fader.Hide(StepSeconds);
    co_await *fader.CloseCircle(StepSeconds);
    input.SetIsLock(false);
}

engine::Task<> DragCookingHelperController::ShowDragHelperAsync(glm::vec3 startPosition, glm::vec3 endPosition,
                                                                bool playSound) {
    effects::HintHand::Place(*_hand, startPosition);
    if (_sequence) _sequence->Complete();
    auto& hand = _hand->GetTransform();
    auto hint = engine::New<engine::Sequence>();
    effects::HintHand::AppendGrow(*hint, hand, StepSeconds);
    hint->AppendInterval(PauseSeconds);
    effects::HintHand::AppendPress(*hint, hand, PressSize, StepSeconds, 1);
    // The callback runs later in the sequence, when this controller may be gone, so it goes
    // through a handle and checks it.
    engine::Handle<DragCookingHelperController> self(this);
    if (playSound)
        hint->AppendCallback([self] {
            if (self && self->_host) self->_audioStream = self->_host->PlayVoice(CookingAudioEnum::Feed_tibo);
        });
    hint->AppendInterval(PauseSeconds);
    effects::HintHand::AppendMove(*hint, hand, endPosition, StepSeconds);
    hint->AppendInterval(PauseSeconds);
    effects::HintHand::AppendShrink(*hint, hand, StepSeconds);
    hint->SetTarget(*_hand);
    // Kept so that HideDragHelperAsync can complete it during the wait below.
    _sequence = hint;
    co_await *hint;
}

engine::Task<> DragCookingHelperController::HideDragHelperAsync() {
    _audioStream.Stop();
    if (_sequence) _sequence->Complete();
    _sequence = {};
    // Completing the sequence leaves the hand at the end values of its tweens, so this reset has
    // to come after it.
    if (_hand) {
        _hand->GetTransform().SetLocalPosition(glm::vec3(0));
        _hand->GetTransform().SetLocalScale(glm::vec3(0));
        _hand->SetParent(nullptr, true);
    }
    co_return;
}

}  // namespace games::cooking
