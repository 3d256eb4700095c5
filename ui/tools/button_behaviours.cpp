/*
 * Carries a button's state over to a list of graphics. One component compares the interactable
 * flag with the remembered one on every update and recolours its images when they differ; the
 * other is itself a button and answers each state transition by fading the graphics listed on its
 * object. Both do nothing when the component they depend on is absent.
 */
#include "ui/tools/button_behaviours.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tween/tween.hpp"

namespace ui::tools {

void InteractableColorState::OnCreated() {
    if (!button.IsAlive()) button = Owner().GetComponent<engine::Button>();
    if (auto* own = button.TryGet()) _previousInteractableState = own->Interactable();
}

void InteractableColorState::Update(const engine::FrameTime&) {
    auto* own = button.TryGet();
    // An empty list returns before the new flag is stored, so a change made meanwhile is still
    // pending and reaches images added later.
    if (own == nullptr || imagesStates.empty() || own->Interactable() == _previousInteractableState) return;
    _previousInteractableState = own->Interactable();
    for (auto& image : imagesStates) image.SetColor(_previousInteractableState);
}

void MultiImageButton::DoStateTransition(engine::SelectionState state) {
    if (!_targetGraphics.IsAlive()) _targetGraphics = Owner().GetComponent<MultiImageTargetGraphics>();
    auto* targets = _targetGraphics.TryGet();
    if (targets == nullptr || targets->GetTargetGraphics().empty()) return;
    glm::vec4 color{1};
    switch (state) {
        case engine::SelectionState::Normal:
            color = colors.normal;
            break;
        case engine::SelectionState::Highlighted:
            color = colors.highlighted;
            break;
        case engine::SelectionState::Pressed:
            color = colors.pressed;
            break;
        case engine::SelectionState::Selected:
            color = colors.selected;
            break;
        case engine::SelectionState::Disabled:
            color = colors.disabled;
            break;
    }
    for (auto& handle : targets->GetTargetGraphics()) {
        engine::Handle<engine::Graphic> graphic = handle;
        // A destroyed graphic is skipped so that the rest of the list still fades.
        if (!graphic.IsAlive()) continue;
        auto tween =
            engine::Tween::To([graphic] { return graphic->color; },
                              [graphic](const glm::vec4& value) { graphic->color = value; }, color, FadeDuration);
        tween->SetTarget(engine::Handle<engine::Object>(graphic)).SetUpdate(true);
    }
}

}  // namespace ui::tools
