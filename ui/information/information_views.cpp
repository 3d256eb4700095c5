/*
 * Drives the popup and the note that the header declares, over components that a builder or scene
 * has bound to their handles. The popup turns presses into events and leaves the closing to
 * whoever listens, while the note runs its own course and hides itself at the end. Each view keeps
 * the one tween or sequence that writes its group's alpha, and stops it before starting another,
 * on hiding and on destruction. The text setters store a key and then let the bound rect resize a
 * frame later.
 */
#include "ui/information/information_views.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "foundation/tasks/deferred_calls.hpp"
#include "ui/tools/responsive_rect.hpp"

namespace ui::information {

namespace {

// The getter and setter reach the group through a handle instead of the reference, and the same
// handle is set as the tween's target. The caller keeps the returned tween, since killing it is
// how a fade is cut short.
engine::Ref<engine::Tween> FadeGroup(engine::CanvasGroup& group, float alpha, float duration) {
    engine::Handle<engine::CanvasGroup> handle(&group);
    auto tween = engine::Tween::To([handle] { return handle->alpha; }, [handle](float value) { handle->alpha = value; },
                                   alpha, duration);
    tween->SetTarget(engine::Handle<engine::Object>(handle));
    return tween;
}

// After the text was laid out this frame.
void ResizeNextFrame(const engine::Handle<tools::ResponsiveRect>& rect) {
    // An unset handle ends here, which is what lets the optional rects be left out.
    if (!rect.IsAlive()) return;
    foundation::NextFrameCall::Add([rect] {
        // Looked up again, because the rect may be destroyed between the request and the next
        // frame.
        if (auto* live = rect.TryGet()) live->Resize();
    });
}

}  // namespace

void ActionInformationScreenView::OnCreated() {
    BaseScreenView::OnCreated();
    if (auto* back = backButton.TryGet()) back->Clicked.Add(this, [this] { CloseClicked.Raise(); });
    for (auto& handle : answerButtons) {
        auto* button = handle.TryGet();
        if (button == nullptr) continue;
        // The answer is copied when the view is created, so a later change of answerType alters
        // what SetButtons matches but not what a press raises.
        auto answer = button->AnswerType();
        // OnClicked is cleared by listener id, so the id is stored per button for OnDestroyed.
        _answerButtonsHandlers[button] = button->OnClicked.Add([this, answer] { AnswerClicked.Raise(answer); });
    }
}

void ActionInformationScreenView::OnDestroyed() {
    StopFade();
    if (auto* back = backButton.TryGet()) back->Clicked.RemoveAll(this);
    // The contains test keeps operator[] from inserting a default id for a button that joined the
    // list after OnCreated.
    for (auto& handle : answerButtons)
        if (auto* button = handle.TryGet(); button != nullptr && _answerButtonsHandlers.contains(button))
            button->OnClicked.Remove(_answerButtonsHandlers[button]);
    _answerButtonsHandlers.clear();
    BaseScreenView::OnDestroyed();
}

// Can be called with no fade running; dropping the reference makes a second call do nothing.
void ActionInformationScreenView::StopFade() {
    if (_canvasGroupTween) _canvasGroupTween->Kill();
    _canvasGroupTween = nullptr;
}

void ActionInformationScreenView::Show() {
    // Alpha goes to zero before the base shows the view, so the popup does not appear opaque ahead
    // of its fade.
    if (auto* group = canvasGroup.TryGet()) group->alpha = 0;
    BaseScreenView::Show();
    // An earlier fade would otherwise write the same alpha as the new one.
    StopFade();
    if (auto* group = canvasGroup.TryGet()) _canvasGroupTween = FadeGroup(*group, 1, fadeDuration);
}

void ActionInformationScreenView::Hide() {
    BaseScreenView::Hide();
    StopFade();
}

void ActionInformationScreenView::SetButtons(const std::map<information::AnswerType, std::string>& buttons) {
    for (auto& handle : answerButtons) {
        auto* button = handle.TryGet();
        if (button == nullptr) continue;
        // With {Yes: "a", Skip: ""}, the Yes button shows "a", Skip shows with its present label,
        // and No is hidden.
        auto found = buttons.find(button->AnswerType());
        button->Owner().SetActive(found != buttons.end());
        if (found != buttons.end() && !found->second.empty())
            if (auto* label = button->Text()) label->SetKey(found->second);
    }
    if (auto* rect = Owner().GetComponent<engine::RectTransform>())
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void ActionInformationScreenView::SetOneLineMassageKey(const std::string& massageKey,
                                                       const Formatters& messageFormatters) {
    // The two layouts exclude each other, so each setter turns the other's object off. The objects
    // may be unset, but the text handles are used unchecked and must be bound.
    if (auto* two = twoLineMessageView.TryGet()) two->SetActive(false);
    if (auto* one = oneLineMessageView.TryGet()) one->SetActive(true);
    oneLineMessage->SetKey(massageKey, messageFormatters);
    ResizeNextFrame(oneLineMessageRect);
}

void ActionInformationScreenView::SetTwoLineMassageKey(const std::string& headerKey, const std::string& messageKey,
                                                       const Formatters& messageFormatters) {
    if (auto* two = twoLineMessageView.TryGet()) two->SetActive(true);
    if (auto* one = oneLineMessageView.TryGet()) one->SetActive(false);
    messageHeader->SetKey(headerKey);
    twoLineMessage->SetKey(messageKey, messageFormatters);
    ResizeNextFrame(twoLineMessageRect);
}

void AutoInformationScreenView::SetTextKey(const std::string& textKey, const Formatters& formatters) {
    massageTextLocalizationSetter->SetKey(textKey, formatters);
    ResizeNextFrame(massageRect);
}

void AutoInformationScreenView::SetMassageType(information::MessageType messageType) {
    // The first bind of a type wins. None needs a bind as well: without one the method returns
    // before it reaches the icon.
    const MessageViewBind* bind = nullptr;
    for (auto& candidate : messageViewBinds)
        if (candidate.MessageType == messageType) {
            bind = &candidate;
            break;
        }
    if (bind == nullptr) return;  // an unbound type keeps the look it has
    if (messageType == information::MessageType::None) {
        if (auto* image = icon.TryGet()) image->Owner().SetActive(false);
    } else if (auto* image = icon.TryGet()) {
        // Both sprite and picture are overwritten, so nothing of the previous type's icon remains.
        image->sprite = bind->Sprite;
        image->picture = bind->Picture;
        image->color = bind->Color;
        image->Owner().SetActive(true);
    }
    if (auto* text = massageText.TryGet()) {
        // Settings are read, changed and written back whole, which keeps the font and size.
        auto settings = text->Settings();
        settings.color = bind->Color;
        text->SetSettings(settings);
    }
}

void AutoInformationScreenView::StopSequence() {
    if (_sequence) _sequence->Kill();
    _sequence = nullptr;
}

void AutoInformationScreenView::Show() {
    BaseScreenView::Show();
    StopSequence();
    auto* group = canvasGroup.TryGet();
    // Without a group the note stays visible until Hide is called, and Shown is not raised.
    if (group == nullptr) return;
    group->alpha = 0;
    _sequence = engine::New<engine::Sequence>();
    _sequence->Append(FadeGroup(*group, 1, fadeDuration)->SetEase(engine::Ease::OutCubic));
    // The delay is taken here, so Initialize has to come before Show. With 1.5 seconds and the
    // default fades, the note lasts 1 + 1.5 + 1 = 3.5 seconds.
    _sequence->AppendInterval(_delay);
    _sequence->Append(FadeGroup(*group, 0, fadeDuration)->SetEase(engine::Ease::InCubic));
    _sequence->OnComplete([this] {
        // The base Hide is called, since this class's own would kill the sequence from inside its
        // completion callback. Listeners of Shown run after the view is hidden.
        BaseScreenView::Hide();
        Shown.Raise();
    });
}

// Hiding early cuts the sequence short without raising Shown, so a caller waiting for that event
// must allow for it.
void AutoInformationScreenView::Hide() {
    BaseScreenView::Hide();
    StopSequence();
    if (auto* group = canvasGroup.TryGet()) group->alpha = 0;
}

void AutoInformationScreenView::OnDestroyed() {
    StopSequence();
    BaseScreenView::OnDestroyed();
}

}  // namespace ui::information
