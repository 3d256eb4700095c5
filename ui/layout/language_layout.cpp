/*
 * Keeps UI parts in step with the reading direction of the current language. A follower subscribes
 * to its localization system on creation, and both that moment and later language changes lead to
 * one virtual Apply call with a right-to-left flag. Subclasses recompute their state from that
 * flag and, where needed, from stored left-to-right values, so repeated calls do not accumulate.
 * Two helper functions configure a follower completely before attaching it to an object. The input
 * field and shuffling components stand outside this scheme and act once per enable or start.
 */
#include "ui/layout/language_layout.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_text.hpp"
#include "foundation/collections/collection_extensions.hpp"
#include "foundation/patterns/service_container.hpp"
#include "services/localization/localization_system.hpp"

#include <stdexcept>

namespace ui::layout {

namespace loc = services::localization;

loc::ILocalizationSystem* FindContainerLocalizationSystem() noexcept {
    return foundation::ServiceContainer::Instance().GetService<loc::ILocalizationSystem>();
}

loc::ILocalizationSystem& ContainerLocalizationSystem() {
    auto* found = FindContainerLocalizationSystem();
    if (found == nullptr) throw std::logic_error("The service container holds no localization system");
    return *found;
}

bool IsRightToLeft(loc::Language language) noexcept { return language == loc::Language::Arabic; }

loc::ILocalizationSystem& LanguageFollower::Localization() {
    // The pointer is kept after the first lookup, so a system registered in the container later is
    // not noticed until Follow resets it.
    if (_localizationSystem == nullptr) _localizationSystem = &ContainerLocalizationSystem();
    return *_localizationSystem;
}

void LanguageFollower::Follow(std::shared_ptr<loc::ILocalizationSystem> localization) {
    // Unsubscribing has to come before the next line, which may release the last reference to the
    // old system.
    if (_localizationSystem != nullptr && _created) _localizationSystem->LanguageChanged().RemoveAll(this);
    _followed = std::move(localization);
    // A null argument clears the pointer, so Localization() falls back to the service container at
    // the next use.
    _localizationSystem = _followed.get();
    // Before creation only the choice is stored; OnCreated then subscribes to it and applies the
    // language.
    if (!_created) return;
    Localization().LanguageChanged().Add(this, &LanguageFollower::LanguageChanged);
    LanguageChanged();
}

void LanguageFollower::OnCreated() {
    Component::OnCreated();
    _created = true;
    Localization().LanguageChanged().Add(this, &LanguageFollower::LanguageChanged);
    // The event reports only later changes, so the current language is applied by hand here.
    // Subclasses must therefore have everything their Apply needs ready before they call this base
    // method.
    LanguageChanged();
}

void LanguageFollower::OnDestroyed() {
    // Tests the stored pointer instead of calling Localization(), which could start a new lookup,
    // or throw, during teardown. Removing the subscription keeps the system from calling a
    // destroyed component.
    if (_localizationSystem != nullptr && _created) _localizationSystem->LanguageChanged().RemoveAll(this);
    _created = false;
    Component::OnDestroyed();
}

void LanguageFollower::LanguageChanged() { Apply(IsRightToLeft(Localization().GetLanguage())); }

void ArabianTextAlignment::Apply(bool rightToLeft) {
    // An assigned text wins; the lookup on this object happens only while the handle is unset.
    // Finding no label is accepted and leaves nothing to align.
    if (!text.IsSet()) text = GetComponent<engine::UiText>();
    auto* label = text.TryGet();
    if (label == nullptr) return;
    // Works on a copy so that the label's other settings survive, then hands the whole set back.
    auto settings = label->Settings();
    settings.horizontal = rightToLeft ? engine::HorizontalAlignment::Right : engine::HorizontalAlignment::Left;
    settings.vertical = engine::VerticalAlignment::Middle;
    label->SetSettings(settings);
}

void HorizontalLayoutElementsSideSwiper::OnCreated() {
    // Fetched before the base call, because that call already runs Apply; with the handle still
    // empty the first rebuild would be skipped.
    _currentRectTransform = &Owner().RequireComponent<engine::RectTransform>();
    LanguageFollower::OnCreated();
}

void HorizontalLayoutElementsSideSwiper::Apply(bool rightToLeft) {
    auto& group = horizontalLayoutGroup.Get();
    group.childAlignment = rightToLeft ? engine::ChildAlignment::MiddleRight : engine::ChildAlignment::MiddleLeft;
    // Rebuilding at once moves the children to the new side within this call.
    if (auto* rect = _currentRectTransform.TryGet()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void OnLanguageChangedLayoutArrangementHandler::Apply(bool rightToLeft) {
    // Derived from the stored default, not from the group's present flag, so applying the same
    // language twice changes nothing. A default of true becomes false in Arabic.
    layoutGroup->SetReverseArrangement(rightToLeft ? !defaultReverseArrangementValue : defaultReverseArrangementValue);
}

void RightToLeftRectMirror::OnCreated() {
    auto& rect = Owner().RequireComponent<engine::RectTransform>();
    _rect = &rect;
    std::optional<engine::SliderDirection> direction;
    if (auto* slider = GetComponent<engine::Slider>()) direction = slider->direction;
    // This snapshot must exist before the base call triggers the first Apply, which does nothing
    // without it. It also has to be taken while the rectangle still stands in its left-to-right
    // place, since later mirroring starts from it.
    _leftToRight = Placement{rect.AnchorMin(),
                             rect.AnchorMax(),
                             rect.Pivot(),
                             rect.AnchoredPosition(),
                             Owner().GetTransform().LocalScale().x,
                             direction};
    LanguageFollower::OnCreated();
}

void RightToLeftRectMirror::Apply(bool rightToLeft) {
    auto* rect = _rect.TryGet();
    if (rect == nullptr || !_leftToRight) return;
    Placement placement = *_leftToRight;
    if (rightToLeft) {
        // The minimum comes from the old maximum and the reverse, which keeps them in order.
        // Anchors 0 to 0.25 with pivot 0 and offset 20 become anchors 0.75 to 1 with pivot 1 and
        // offset -20. The y values stay as they were.
        placement.anchorMin.x = 1 - _leftToRight->anchorMax.x;
        placement.anchorMax.x = 1 - _leftToRight->anchorMin.x;
        placement.pivot.x = 1 - _leftToRight->pivot.x;
        placement.anchoredPosition.x = -_leftToRight->anchoredPosition.x;
    }
    rect->SetAnchors(placement.anchorMin, placement.anchorMax);
    rect->SetPivot(placement.pivot);
    rect->SetAnchoredPosition(placement.anchoredPosition);
    if (flipPicture) {
        // The present scale is read so that changes to y and z are kept; x comes from the
        // snapshot, so it cannot flip back and forth on repeated calls.
        auto scale = Owner().GetTransform().LocalScale();
        scale.x = rightToLeft ? -placement.scaleX : placement.scaleX;
        Owner().GetTransform().SetLocalScale(scale);
    }
    if (auto* slider = GetComponent<engine::Slider>(); slider && placement.direction) {
        auto direction = *placement.direction;
        // Only the two horizontal directions are exchanged; any other direction is written back
        // unchanged.
        if (rightToLeft && direction == engine::SliderDirection::LeftToRight)
            direction = engine::SliderDirection::RightToLeft;
        else if (rightToLeft && direction == engine::SliderDirection::RightToLeft)
            direction = engine::SliderDirection::LeftToRight;
        slider->SetDirection(direction);
    }
}

void RightToLeftRectMirror::SetAnchoredPosition(glm::vec2 anchoredPosition) {
    // Before creation there is no snapshot, so the position goes straight to the rectangle, where
    // OnCreated will pick it up as the left-to-right one.
    if (!_leftToRight) {
        Owner().RequireComponent<engine::RectTransform>().SetAnchoredPosition(anchoredPosition);
        return;
    }
    // The snapshot is changed rather than the rectangle, and Apply then mirrors it if needed. In
    // Arabic, x = 20 puts the rectangle at -20.
    _leftToRight->anchoredPosition = anchoredPosition;
    Apply(IsRightToLeft(Localization().GetLanguage()));
}

glm::vec2 RightToLeftRectMirror::LeftToRightAnchoredPosition() const {
    // Reading the rectangle itself would return the mirrored offset in Arabic. It serves only
    // before creation, and zero stands in when there is no rectangle.
    if (_leftToRight) return _leftToRight->anchoredPosition;
    auto* rect = GetComponent<engine::RectTransform>();
    return rect ? rect->AnchoredPosition() : glm::vec2(0);
}

OnLanguageChangedLayoutArrangementHandler& ReverseInRightToLeft(
    engine::HorizontalOrVerticalLayoutGroup& group, std::shared_ptr<loc::ILocalizationSystem> localization) {
    auto made = engine::New<OnLanguageChangedLayoutArrangementHandler>();
    auto& handler = *made;
    handler.layoutGroup = &group;
    // The group's present order is taken as its left-to-right order, so call this before anything
    // has reversed the group for Arabic.
    handler.defaultReverseArrangementValue = group.reverseArrangement;
    if (localization) handler.Follow(std::move(localization));
    // The group, default and localization system are set before attaching, so they are in place
    // whenever creation runs the first Apply. The reference returned was taken before ownership
    // passed to the object.
    group.Owner().AttachComponent(std::move(made), true);
    return handler;
}

RightToLeftRectMirror& MirrorInRightToLeft(engine::SceneObject& object,
                                           std::shared_ptr<loc::ILocalizationSystem> localization, bool flipPicture) {
    auto made = engine::New<RightToLeftRectMirror>();
    auto& mirror = *made;
    // Set before attaching, because the first Apply already reads it.
    mirror.flipPicture = flipPicture;
    if (localization) mirror.Follow(std::move(localization));
    object.AttachComponent(std::move(made), true);
    return mirror;
}

void InputFieldArabicRTLApplier::OnEnabled() {
    Component::OnEnabled();
    if (!inputField.IsSet()) inputField = GetComponent<engine::InputField>();
    auto& field = inputField.Get();
    auto& label = field.textComponent.Get();
    auto settings = label.Settings();
    // Asks the container directly, so a system given to followers through Follow has no influence
    // here.
    bool rightToLeft = IsRightToLeft(ContainerLocalizationSystem().GetLanguage());
    settings.direction = rightToLeft ? engine::TextDirection::RightToLeft : engine::TextDirection::Auto;
    label.SetSettings(settings);
}

void LayoutElementsShuffler::OnStarted() {
    Component::OnStarted();
    std::vector<size_t> indices;
    indices.reserve(transformsToShuffle.size());
    // All indices are read before anything moves, since moving one sibling shifts others. Elements
    // at 1, 3 and 4 may then be dealt 4, 1 and 3; no index outside the original set is handed out.
    for (auto& element : transformsToShuffle) indices.push_back(element->SiblingIndex());
    foundation::ListExtensions::Shuffle(indices);
    for (size_t i = 0; i < transformsToShuffle.size(); ++i) transformsToShuffle[i]->SetSiblingIndex(indices[i]);
}

void ArabianTextAlignment::Fields(engine::FieldTable<ArabianTextAlignment>& t) {
    t.Add("text", &ArabianTextAlignment::text);
}

void HorizontalLayoutElementsSideSwiper::Fields(engine::FieldTable<HorizontalLayoutElementsSideSwiper>& t) {
    t.Add("horizontalLayoutGroup", &HorizontalLayoutElementsSideSwiper::horizontalLayoutGroup);
}

void OnLanguageChangedLayoutArrangementHandler::Fields(
    engine::FieldTable<OnLanguageChangedLayoutArrangementHandler>& t) {
    t.Add("layoutGroup", &OnLanguageChangedLayoutArrangementHandler::layoutGroup);
    t.Add("defaultReverseArrangementValue", &OnLanguageChangedLayoutArrangementHandler::defaultReverseArrangementValue);
}

// The left-to-right placement is not listed, as OnCreated takes it from the rectangle.
void RightToLeftRectMirror::Fields(engine::FieldTable<RightToLeftRectMirror>& t) {
    t.Add("flipPicture", &RightToLeftRectMirror::flipPicture);
}

void InputFieldArabicRTLApplier::Fields(engine::FieldTable<InputFieldArabicRTLApplier>& t) {
    t.Add("inputField", &InputFieldArabicRTLApplier::inputField);
}

void LayoutElementsShuffler::Fields(engine::FieldTable<LayoutElementsShuffler>& t) {
    t.Add("transformsToShuffle", &LayoutElementsShuffler::transformsToShuffle);
}

}  // namespace ui::layout
