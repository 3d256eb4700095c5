/*
 * Drives one hand object, and for the tutorial the fader's circle and the input lock, to point the
 * child at a food. Both tutorial entries place the circle and then share one coroutine, which
 * locks the input, shows the press, runs the task's tap and closes the circle again. The hint is a
 * single stored sequence, so that a newer hint or the hide call can complete it while its caller
 * still waits. The hand is parented to the food while it points and is let go before the food
 * reacts or the hint is cleared.
 */
#include "games/cooking/tap_cooking_helper.hpp"

#include "engine/tasks/waits.hpp"
#include "engine/tween/property_tweens.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/cooking/cooking_enums.hpp"
#include "games/elements/effects/hint_hand.hpp"
#include "games/framework/hints/tutorial_fader.hpp"
#include "games/framework/input/game_play_input.hpp"

#include <utility>

namespace games::cooking {

// The base class is built before the members, so it reads the host's task scope before the handle
// is moved into its field. The host has to exist at this point.
TapCookingHelperController::TapCookingHelperController(engine::Handle<GamePartHost> host,
                                                       engine::Handle<engine::SceneObject> hand,
                                                       TaskHoldsInput taskHoldsInput)
    : ScopedObject(engine::Ref<engine::TaskScope>(&host->Tasks())),
      _host(std::move(host)),
      _hand(std::move(hand)),
      _taskHoldsInput(std::move(taskHoldsInput)) {}

// As a child of the food at local zero, the hand moves along with a falling product without any
// tween of its own. It starts at scale zero so that the grow tween can bring it up from nothing.
void TapCookingHelperController::HoldHandOver(InteractiveFoodItem& product) {
    _hand->SetParent(&product.Owner(), false);
    _hand->GetTransform().SetLocalPosition(glm::vec3(0));
    _hand->GetTransform().SetLocalScale(glm::vec3(0));
    _hand->SetActive(true);
}

engine::Task<> TapCookingHelperController::ShowTutorialAsync(engine::Handle<InteractiveFoodItem> product,
                                                             float fallHeight, float fallSeconds, TapFunction tap) {
    // Leaves before the input is locked, so a missing product changes nothing for the child.
    if (!product || !_host) co_return;
    auto& fader = _host->Fader();
    const auto& camera = _host->Camera();
    const glm::ivec2 screen = engine::EventSystem::Current().ScreenSize();
    const glm::vec3 at = product->GetTransform().Position();
    // The lane's speed times the follow time gives the drop: a lane of 10 units fallen in 5 s
    // makes 10 / 5 * 4 = 8 units. The fall time must not be zero.
    const glm::vec3 below{at.x, at.y - fallHeight / fallSeconds * FollowSeconds, at.z};
    fader.PlaceCircleAtWorldPoint(at, camera);
    auto& circle = fader.FaderCircle();
    const glm::vec2 end = camera.WorldToScreen(below, screen);
    const glm::vec2 start = camera.WorldToScreen(at, screen);
    // The highlight slides down with the product while the tutorial plays on it.
    engine::Handle<TutorialFader> follow(&fader);
    // The tween only supplies t from 0 to 1, and the setter blends the two screen points with it.
    // It is not awaited, so the circle slides while the tutorial below runs. The fader is held by
    // handle and tested at each step because the tween runs on over many frames.
    engine::Tween::To([] { return 0.0f; },
                      [follow, start, end](float t) {
                          if (follow) follow->PlaceCircleAtScreenPoint(start + (end - start) * t);
                      },
                      1.0f, FollowSeconds)
        ->SetTarget(circle.Owner());
    co_await TutorialAsync(std::move(product), std::move(tap));
}

engine::Task<> TapCookingHelperController::ShowTutorialWithoutMovingCircleAsync(
    engine::Handle<InteractiveFoodItem> product, TapFunction tap) {
    if (!product || !_host) co_return;
    _host->Fader().PlaceCircleAtWorldPoint(product->GetTransform().Position(), _host->Camera());
    co_await TutorialAsync(std::move(product), std::move(tap));
}

engine::Task<> TapCookingHelperController::TutorialAsync(engine::Handle<InteractiveFoodItem> product, TapFunction tap) {
    auto host = _host;
    auto& input = host->Input();
    // Locked before the first wait, so that the child's taps are held off from the moment the
    // tutorial begins.
    input.SetIsLock(true);
    auto& fader = host->Fader();
    HoldHandOver(*product);
    fader.Show();
    co_await *fader.OpenCircle(CircleSeconds);
    host->PlayVoice(CookingAudioEnum::Tap_on_product_that_matches_recipe);
    auto& hand = _hand->GetTransform();
    co_await *effects::HintHand::GrowTween(hand, HandSeconds);
    co_await engine::Delay(PauseSeconds);
    co_await *effects::HintHand::PressTween(hand, PressSize, PressSeconds, 1);
    // The hand leaves the food, keeping its place in the world, before the tap sets the food
    // moving. Otherwise it would be carried off with the food while it still has to shrink.
    _hand->SetParent(nullptr, true);
    co_await engine::Delay(PauseSeconds);
    // The product is tested again because it may have gone during the waits. The tap is started
    // without being awaited, so the hand and circle close while the food reacts, and true lets it
    // through the lock set above.
    if (product && tap) foundation::FrameTaskExtensions::Run(tap(product, true));
    co_await *effects::HintHand::ShrinkTween(hand, HandSeconds);
    co_await engine::Delay(CircleSeconds);
    co_await fader.HideAsync(CircleSeconds);
    // A correct tap keeps the input locked until its next round is asked for: the tutorial leaves
    // that lock alone.
    if (!_taskHoldsInput || !_taskHoldsInput()) input.SetIsLock(false);
}

engine::Task<> TapCookingHelperController::ShowTapHelperAsync(engine::Handle<InteractiveFoodItem> product,
                                                              bool playVoiceOver) {
    if (!product || !_host) co_return;
    HoldHandOver(*product);
    // Completes the earlier hint before a new one is built, so that two sequences never drive the
    // hand's scale together.
    if (_sequence) _sequence->Complete();
    auto& hand = _hand->GetTransform();
    auto hint = engine::New<engine::Sequence>();
    effects::HintHand::AppendGrow(*hint, hand, HandSeconds);
    // The callback runs later, from the sequence, so it takes a handle and checks that the
    // controller is still there.
    engine::Handle<TapCookingHelperController> self(this);
    if (playVoiceOver)
        hint->AppendCallback([self] {
            // The voice is kept so that hiding the hint can cut it off.
            if (self && self->_host)
                self->_audioStream = self->_host->PlayVoice(CookingAudioEnum::Tap_on_product_that_matches_recipe);
        });
    hint->AppendInterval(PauseSeconds);
    effects::HintHand::AppendPress(*hint, hand, PressSize, PressSeconds, 2);
    hint->AppendInterval(PauseSeconds);
    effects::HintHand::AppendShrink(*hint, hand, HandSeconds);
    hint->SetTarget(*_hand);
    // Stored before the wait, since the hide call needs it to end a hint that is still playing.
    _sequence = hint;
    co_await *hint;
}

// Runs to its end without waiting, and can be called when no hint has been shown, as the sequence
// and the hand are tested first. It leaves the input lock alone.
engine::Task<> TapCookingHelperController::HideHandHelperAsync() {
    if (_sequence) _sequence->Complete();
    _sequence = {};
    _audioStream.Stop();
    if (_hand) {
        // Takes the hand off the food, which would otherwise carry it along to wherever it goes
        // next.
        _hand->SetParent(nullptr, true);
        _hand->GetTransform().SetLocalPosition(glm::vec3(0));
        _hand->GetTransform().SetLocalScale(glm::vec3(0));
    }
    co_return;
}

}  // namespace games::cooking
