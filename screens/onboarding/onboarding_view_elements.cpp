/*
 * Runs the small moving and clickable parts of the onboarding views. The cloud records its
 * decorations' places on creation, and showing and hiding then move them between those places and
 * the centre while the group fades. The milestone item and the activator turn a requested state
 * into effects or an object's active flag, the latter through a call deferred by a frame. The
 * policy text turns a click position into a link id and raises it as an event.
 */
#include "screens/onboarding/onboarding_view_elements.hpp"

#include "engine/data/type_registry.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_text.hpp"
#include "foundation/tasks/deferred_calls.hpp"
#include "screens/onboarding/view_tweens.hpp"
#include "ui/buttons/effects.hpp"
#include "ui/tools/localized_text.hpp"
#include "ui/tools/press_guard.hpp"

#include <algorithm>

namespace screens::onboarding {
namespace {

// Moves the object over `duration` with in-out sine easing, in world or in local space.
void MoveObject(engine::SceneObject& object, const glm::vec3& to, float duration, bool world) {
    // The tween goes on after this call returns, so its closures hold a copied handle instead of
    // the reference.
    engine::Handle<engine::SceneObject> handle(&object);
    auto tween = engine::Tween::To(
        [handle, world] { return world ? handle->GetTransform().Position() : handle->GetTransform().LocalPosition(); },
        [handle, world](const glm::vec3& value) {
            if (world)
                handle->GetTransform().SetPosition(value);
            else
                handle->GetTransform().SetLocalPosition(value);
        },
        to, duration);
    tween->SetTarget(engine::Handle<engine::Object>(handle));
    tween->SetEase(engine::Ease::InOutSine);
}

void Execute(const std::vector<std::shared_ptr<ui::buttons::IEffect>>& effects) {
    for (const auto& effect : effects)
        if (effect) effect->Execute();
}

}  // namespace

void CloudController::Fields(engine::FieldTable<CloudController>& t) {
    t.Add("cloudVisualContainer", &CloudController::cloudVisualContainer);
    t.Add("visualCanvasGroup", &CloudController::visualCanvasGroup);
    t.Add("headerText", &CloudController::headerText);
    t.Add("cloudType", &CloudController::cloudType);
}

void CloudController::OnCreated() {
    // The list must be filled before the snapshot, which records one position per entry. Without a
    // container both lists stay empty, and showing or hiding affects the fade group alone.
    _visualElements.clear();
    if (auto* container = cloudVisualContainer.TryGet())
        for (const auto& child : container->Children()) _visualElements.emplace_back(child.Raw());
    SnapShotCloudVisualPosition();
}

// Positions are in world space. A missing element still gets a zero entry, so that indices keep
// matching: with the second of three gone, index 2 still finds the third one's place.
void CloudController::SnapShotCloudVisualPosition() {
    _visualElementPositions.clear();
    for (auto& element : _visualElements)
        _visualElementPositions.push_back(element ? element->GetTransform().Position() : glm::vec3(0));
}

void CloudController::SetLocalizationKey(const std::string& key, const core::formatting::FormatParameters& formatters) {
    auto* text = headerText.TryGet();
    if (!text) return;
    std::vector<foundation::FormatArgument> arguments;
    // An empty slot becomes an empty text instead of being dropped, so later arguments keep their
    // index: "Ann", nothing, "3" gives "Ann", "", "3".
    for (const auto& slot : formatters) arguments.emplace_back(slot.value_or(""));
    text->SetKey(key, std::move(arguments));
}

void CloudController::Show(bool force) {
    auto* group = visualCanvasGroup.TryGet();
    if (force) {
        if (group) group->alpha = 1;
    } else if (group) {
        FadeGroup(*group, 1, AnimationDuration);
    }
    // The targets are the world positions of the snapshot, hence the world-space calls here; Hide
    // aims at local zero, the parent's own origin, and so works in local space.
    for (size_t i = 0; i < _visualElements.size(); ++i) {
        auto* element = _visualElements[i].TryGet();
        if (!element) continue;
        if (force)
            element->GetTransform().SetPosition(_visualElementPositions[i]);
        else
            MoveObject(*element, _visualElementPositions[i], AnimationDuration, true);
    }
}

void CloudController::Hide(bool force) {
    auto* group = visualCanvasGroup.TryGet();
    if (force) {
        if (group) group->alpha = 0;
    } else if (group) {
        FadeGroup(*group, 0, AnimationDuration);
    }
    for (auto& handle : _visualElements) {
        auto* element = handle.TryGet();
        if (!element) continue;
        if (force)
            element->GetTransform().SetLocalPosition(glm::vec3(0));
        else
            MoveObject(*element, glm::vec3(0), AnimationDuration, false);
    }
}

void AnimatedMilestoneItem::Fields(engine::FieldTable<AnimatedMilestoneItem>& t) {
    t.Add("normalState", &AnimatedMilestoneItem::normalState);
    t.Add("selectedState", &AnimatedMilestoneItem::selectedState);
    t.Add("completedState", &AnimatedMilestoneItem::completedState);
    t.Add("iconText", &AnimatedMilestoneItem::iconText);
}

// The index is passed on as its decimal text, so 3 yields a sprite tag with name=3.
void AnimatedMilestoneItem::SetIconText(int32_t iconIndex) { SetIconText(std::to_string(iconIndex)); }

void AnimatedMilestoneItem::SetIconText(const std::string& iconName) {
    if (auto* text = iconText.TryGet()) text->SetText("<sprite name=" + iconName + ">");
}

// Plays just the effects of the state entered. Nothing is remembered or undone: repeating a state
// replays its effects, and each list has to reset whatever another state's list changed.
void AnimatedMilestoneItem::UpdateState(MilestoneItemState state) {
    switch (state) {
        case MilestoneItemState::None:
        case MilestoneItemState::Normal:
            Execute(normalState);
            break;
        case MilestoneItemState::Selected:
            Execute(selectedState);
            break;
        case MilestoneItemState::Completed:
            Execute(completedState);
            break;
        default:
            break;
    }
}

void GameObjectActivator::Fields(engine::FieldTable<GameObjectActivator>& t) {
    t.Add("pressGuards", &GameObjectActivator::pressGuards);
    t.Add("gameObject", &GameObjectActivator::gameObject);
    t.Add("gameObjectStateOnDisable", &GameObjectActivator::gameObjectStateOnDisable);
}

void GameObjectActivator::UpdateActive(bool active) {
    // The component may be destroyed before the next frame, so the call holds a handle and looks
    // it up again instead of capturing this. The guards are read when the call runs, so a press
    // begun after the request still blocks it.
    engine::Handle<GameObjectActivator> self(this);
    foundation::NextFrameCall::Add([self, active] {
        auto* activator = self.TryGet();
        if (!activator) return;
        bool pressed = std::ranges::any_of(activator->pressGuards, [](const engine::Handle<ui::tools::PressGuard>& g) {
            auto* guard = g.TryGet();
            return guard && guard->IsPressing();
        });
        if (pressed) return;
        if (auto* object = activator->gameObject.TryGet()) object->SetActive(active);
    });
}

// Applies the authored state at once, without the frame's delay or a look at the guards.
void GameObjectActivator::OnDisabled() {
    if (auto* object = gameObject.TryGet()) object->SetActive(gameObjectStateOnDisable);
}

void PolicyComponent::Fields(engine::FieldTable<PolicyComponent>& t) { t.Add("text", &PolicyComponent::text); }

ui::tools::LocalizedText& PolicyComponent::Text() {
    // The component found on the same object is stored in the field, so the search is repeated
    // only if that handle no longer resolves.
    if (auto* found = text.TryGet()) return *found;
    auto& found = Owner().RequireComponent<ui::tools::LocalizedText>();
    text = &found;
    return found;
}

void PolicyComponent::OnPointerClick(engine::PointerEventData& data) {
    auto& label = Text().Text();
    auto& rect = label.Owner().RequireComponent<engine::RectTransform>();
    // Moves the origin from the rectangle's pivot to its minimum corner before the link lookup:
    // with a minimum of (-100, -20), a local point (-60, 5) becomes (40, 25).
    glm::vec2 local = glm::vec2(rect.WorldToLocal(glm::vec3(data.position, 0))) - rect.Rect().min;
    auto id = label.Label().Layout().LinkAt(local);
    // A click beside the links yields no id and raises nothing.
    if (id) Clicked.Raise(*id);
}

void RegisterOnboardingElementTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<MilestoneItemState>();
    registry.AddEnum<onboarding::CloudType>();
    registry.Add<CloudController>();
    registry.Add<AnimatedMilestoneItem>();
    registry.Add<GameObjectActivator>();
    registry.Add<PolicyComponent>();
}

}  // namespace screens::onboarding
