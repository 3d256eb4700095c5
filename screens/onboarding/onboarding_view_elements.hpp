#pragma once
// Small parts of the onboarding views: the skill-level page's header cloud, whose decorations fly
// in and out; a milestone item that plays effects for its state; an activator that switches an
// object a frame later unless a finger holds a guarded control; and the policy text, whose links
// can be tapped.

#include "core/formatting/format_parameters_provider.hpp"
#include "engine/core/event.hpp"
#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/pointer_events.hpp"
#include "screens/onboarding/learning_expectations_data.hpp"

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class CanvasGroup;
class TypeRegistry;
class UiText;
}  // namespace engine
namespace ui::buttons {
class IEffect;
}
namespace ui::tools {
class LocalizedText;
class PressGuard;
}  // namespace ui::tools

namespace screens::onboarding {

class CloudController final : public engine::Component {
public:
    static void Fields(engine::FieldTable<CloudController>& t);
    static constexpr float AnimationDuration = 0.2f;

    // Authored: the object whose direct children are the decorations, the group that fades, the
    // header text and which cloud this is.
    engine::Handle<engine::SceneObject> cloudVisualContainer;
    engine::Handle<engine::CanvasGroup> visualCanvasGroup;
    engine::Handle<ui::tools::LocalizedText> headerText;
    onboarding::CloudType cloudType = onboarding::CloudType::None;

    onboarding::CloudType CloudType() const noexcept { return cloudType; }

    void SetLocalizationKey(const std::string& key, const core::formatting::FormatParameters& formatters);
    // Fades in and flies the decorations to where they were authored; `force`: at once.
    void Show(bool force = false);
    // Fades out and gathers the decorations in the cloud's centre; `force`: at once.
    void Hide(bool force = false);

    const std::vector<glm::vec3>& VisualElementPositions() const noexcept { return _visualElementPositions; }

protected:
    void OnCreated() override;

private:
    void SnapShotCloudVisualPosition();

    std::vector<engine::Handle<engine::SceneObject>> _visualElements;
    std::vector<glm::vec3> _visualElementPositions;
};

PELLO_ENUM(MilestoneItemState, int32_t, None = 0, Normal = 1, Selected = 2, Completed = 3)

class AnimatedMilestoneItem final : public engine::Component {
public:
    static void Fields(engine::FieldTable<AnimatedMilestoneItem>& t);

    std::vector<std::shared_ptr<ui::buttons::IEffect>> normalState;
    std::vector<std::shared_ptr<ui::buttons::IEffect>> selectedState;
    std::vector<std::shared_ptr<ui::buttons::IEffect>> completedState;
    engine::Handle<engine::UiText> iconText;

    // Shows the icon sprite with that index.
    void SetIconText(int32_t iconIndex);
    // The icon sprite of that name (a learning goal's icon key).
    void SetIconText(const std::string& iconName);
    // None plays the normal effects; an unknown state plays nothing.
    void UpdateState(MilestoneItemState state);
};

class GameObjectActivator final : public engine::Component {
public:
    static void Fields(engine::FieldTable<GameObjectActivator>& t);

    std::vector<engine::Handle<ui::tools::PressGuard>> pressGuards;
    engine::Handle<engine::SceneObject> gameObject;
    bool gameObjectStateOnDisable = false;

    // On the next frame, unless a guarded control is held then (the request is dropped).
    void UpdateActive(bool active);

protected:
    void OnDisabled() override;
};

// A localized text whose links report their id when tapped.
class PolicyComponent final : public engine::Component, public engine::PointerClickHandler {
public:
    static void Fields(engine::FieldTable<PolicyComponent>& t);

    // Authored: the text; the one on the same object when left empty.
    engine::Handle<ui::tools::LocalizedText> text;
    engine::Event<const std::string&> Clicked;

    ui::tools::LocalizedText& Text();
    void OnPointerClick(engine::PointerEventData& data) override;
};

void RegisterOnboardingElementTypes(engine::TypeRegistry& registry);

}  // namespace screens::onboarding
