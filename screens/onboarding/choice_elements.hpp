#pragma once
// The answer buttons of the onboarding pages. Each carries one answer key; a tap toggles it and
// tells the page, which decides what else changes. The look follows the selection through the
// element's state button or app button (a template gives it one of the two).

#include "core/onboarding/onboarding_choice_key.hpp"
#include "engine/core/event.hpp"
#include "engine/scene/component.hpp"

#include <string>

namespace engine {
class Sprite;
class TypeRegistry;
class UiImage;
}  // namespace engine
namespace ui::buttons {
class UIButton;
}
namespace ui::tools {
class StateButton;
}

namespace screens::onboarding {

class ChoiceElement : public engine::Component {
public:
    static void Fields(engine::FieldTable<ChoiceElement>& t);

    core::onboarding::OnboardingChoiceKey ChoiceKey;

    // Raised after every tap, once the element has toggled itself.
    engine::Event<ChoiceElement&> Selected;

    bool IsSelected() const noexcept { return _isSelected; }
    // Shows a changed state; raises nothing.
    void SetIsSelected(bool selected);
    // The tap handler.
    void OnSelect();

protected:
    virtual void SetSelectionState(bool selected) = 0;

private:
    bool _isSelected = false;
};

class ChoiceButton : public ChoiceElement {
public:
    static void Fields(engine::FieldTable<ChoiceButton>& t);

protected:
    void SetSelectionState(bool selected) override;
    void OnCreated() override;
    void OnDestroyed() override;

private:
    engine::Handle<ui::tools::StateButton> _stateButton;
    engine::Handle<ui::buttons::UIButton> _uiButton;
    engine::ListenerId _stateListener = 0;
    engine::ListenerId _uiListener = 0;
};

class AvatarChoice final : public ChoiceButton {
public:
    static void Fields(engine::FieldTable<AvatarChoice>& t);
    engine::Handle<engine::UiImage> avatar;
    // The picture the avatar image shows, or null.
    engine::Ref<engine::Sprite> Avatar() const;
};

class MilestoneChoice final : public ChoiceButton {
public:
    static void Fields(engine::FieldTable<MilestoneChoice>& t);
    // 0 to 5: the rating this answer stands for.
    int32_t milestoneValue = 0;
    int32_t MilestoneValue() const noexcept { return milestoneValue; }
};

void RegisterChoiceElementTypes(engine::TypeRegistry& registry);

}  // namespace screens::onboarding
