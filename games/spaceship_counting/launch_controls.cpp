/*
 * Animates the score panel and the flying number with tweens, and binds the fields of all three
 * components to their data names. Text and colour change at once; only the slide, the pulse and
 * the flight take time. The pulse and the flight are kept in members, so that a newer one or the
 * component's destruction can stop them.
 */
#include "games/spaceship_counting/launch_controls.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"

#include <fmt/format.h>

namespace games::spaceship_counting {

void FinishButton::Fields(engine::FieldTable<FinishButton>& t) {
    t.Add("greenLight", &FinishButton::_greenLight).Required();
    t.Add("button", &FinishButton::_button).Required();
    t.Add("collider", &FinishButton::_collider).Required();
}

void ScorePanelController::Fields(engine::FieldTable<ScorePanelController>& t) {
    t.Add("panel", &ScorePanelController::_panel).Required();
    t.Add("textField", &ScorePanelController::_textField).Required();
    // The colours are not required, unlike the two handles, and have defaults in the class.
    t.Add("normalColor", &ScorePanelController::_normalColor);
    t.Add("winColor", &ScorePanelController::_winColor);
    t.Add("failColor", &ScorePanelController::_failColor);
}

void ScorePanelController::OnStarted() {
    auto& panel = _panel->GetTransform();
    // The resting place must be read before the panel is lifted by 3 units. The panel waits 2
    // seconds, slides for 1, and is back in place after 3.
    const glm::vec3 place = panel.LocalPosition();
    panel.SetLocalPosition(place + glm::vec3(0, SlideFrom, 0));
    auto slide = engine::DoLocalMove(panel, place, SlideSeconds);
    slide->SetDelay(SlideDelay);
    slide->SetTarget(*_panel);
}

void ScorePanelController::OnDestroyed() {
    if (_scaleTween) _scaleTween->Kill();
}

void ScorePanelController::SetTextFieldColor(glm::vec4 color) {
    auto settings = _textField->Label().Settings();
    settings.color = color;
    _textField->Label().SetSettings(settings);
}

engine::Task<> ScorePanelController::SetScoreAsync(int current, int total, bool animated) {
    _textField->Label().SetText(fmt::format("{}/{}", current, total));
    // With a total of 5, a score of 4 is normal, 5 wins and 6 fails.
    SetTextFieldColor(current > total ? _failColor : current == total ? _winColor : _normalColor);
    if (!animated) co_return;
    // A pulse still running would compete with the new one for the same scale.
    if (_scaleTween) _scaleTween->Kill();
    auto& panel = _panel->GetTransform();
    auto sequence = engine::New<engine::Sequence>();
    // Grows to 1.3 and returns to 1, 0.15 seconds each way, so an awaiting caller is held for
    // about 0.3 seconds.
    sequence->Append(engine::DoScale(panel, ScaleUp, ScaleTweenDuration))
        .Append(engine::DoScale(panel, 1.0f, ScaleTweenDuration));
    sequence->SetTarget(*_panel);
    _scaleTween = sequence;
    co_await *sequence;
}

void NumberFlightController::Fields(engine::FieldTable<NumberFlightController>& t) {
    t.Add("textField", &NumberFlightController::_textField).Required();
}

engine::Task<> NumberFlightController::FlyToAsync(glm::vec3 point) {
    // Two flights at once would pull the same transform towards different points.
    KillMoveTween();
    auto move = engine::DoMove(GetTransform(), point, FlightSeconds);
    move->SetTarget(Owner());
    _moveTween = move;
    co_await *move;
    _moveTween = {};
}

void NumberFlightController::KillMoveTween() {
    if (_moveTween) _moveTween->Kill();
    _moveTween = {};
}

}  // namespace games::spaceship_counting
