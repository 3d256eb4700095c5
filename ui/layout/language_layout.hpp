#pragma once
// Layout that follows the reading direction of the app's language. Screens are not mirrored as a
// whole: each text, row or field that must change carries one of these. Arabic is the one
// right-to-left language. The localization system comes from the app's service container on first
// use; without one they throw std::logic_error.

#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/slider.hpp"
#include "services/localization/language.hpp"

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace engine {
class HorizontalLayoutGroup;
class HorizontalOrVerticalLayoutGroup;
class InputField;
class RectTransform;
class UiText;
}  // namespace engine

namespace services::localization {
class ILocalizationSystem;
}

namespace ui::layout {

// The app's localization system from the service container; throws std::logic_error without one.
services::localization::ILocalizationSystem& ContainerLocalizationSystem();
// The same, or null when the container holds none.
services::localization::ILocalizationSystem* FindContainerLocalizationSystem() noexcept;
bool IsRightToLeft(services::localization::Language language) noexcept;

// Applies on creation and at every change of language until destroyed, also while hidden.
class LanguageFollower : public engine::Component {
public:
    // Follows this localization system instead of the app's (a view built in code with the texts it
    // was given). Before the component is created, or later: it then applies that language at once.
    void Follow(std::shared_ptr<services::localization::ILocalizationSystem> localization);

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    virtual void Apply(bool rightToLeft) = 0;
    services::localization::ILocalizationSystem& Localization();

private:
    void LanguageChanged();
    services::localization::ILocalizationSystem* _localizationSystem = nullptr;
    std::shared_ptr<services::localization::ILocalizationSystem> _followed;
    bool _created = false;
};

// Right in Arabic, left otherwise; vertically centred. The text on the same object when unset.
class ArabianTextAlignment final : public LanguageFollower {
public:
    static void Fields(engine::FieldTable<ArabianTextAlignment>& t);
    engine::Handle<engine::UiText> text;

protected:
    void Apply(bool rightToLeft) override;
};

// The row's children gather at its right side in Arabic and at its left side otherwise.
class HorizontalLayoutElementsSideSwiper final : public LanguageFollower {
public:
    static void Fields(engine::FieldTable<HorizontalLayoutElementsSideSwiper>& t);
    engine::Handle<engine::HorizontalLayoutGroup> horizontalLayoutGroup;

protected:
    void OnCreated() override;
    void Apply(bool rightToLeft) override;

private:
    engine::Handle<engine::RectTransform> _currentRectTransform;
};

// A row or column in the other order in Arabic: `defaultReverseArrangementValue` is its
// reversed flag in left-to-right languages.
class OnLanguageChangedLayoutArrangementHandler final : public LanguageFollower {
public:
    static void Fields(engine::FieldTable<OnLanguageChangedLayoutArrangementHandler>& t);
    engine::Handle<engine::HorizontalOrVerticalLayoutGroup> layoutGroup;
    bool defaultReverseArrangementValue = false;

protected:
    void Apply(bool rightToLeft) override;
};

// In Arabic its own rectangle stands mirrored about its parent's vertical middle: the horizontal
// anchors, pivot and offset count from the right instead of the left, as authored for the left.
// The content of a sideways scroll so sits at the right and scrolls from there; with the group's
// `OnLanguageChangedLayoutArrangementHandler` its first item is the rightmost. With `flipPicture`
// what it draws faces the other way too (a back arrow); a slider on it fills from the other side.
class RightToLeftRectMirror final : public LanguageFollower {
public:
    static void Fields(engine::FieldTable<RightToLeftRectMirror>& t);
    // Moves the rectangle as if authored at `anchoredPosition` for the left: in Arabic it stands
    // mirrored there, and stays there when the language changes.
    void SetAnchoredPosition(glm::vec2 anchoredPosition);
    // Where it stands in a left-to-right language, whichever language is read now.
    glm::vec2 LeftToRightAnchoredPosition() const;
    bool flipPicture = false;

protected:
    void OnCreated() override;
    void Apply(bool rightToLeft) override;

private:
    struct Placement {
        glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition;
        float scaleX;
        std::optional<engine::SliderDirection> direction;
    };
    engine::Handle<engine::RectTransform> _rect;
    // As authored, for a left-to-right language.
    std::optional<Placement> _leftToRight;
};

// Views built in code follow the reading direction through these. Each puts its follower on the
// object, following `localization`, or the app's localization system when that is null.
// The group reads in the other order in a right-to-left language.
OnLanguageChangedLayoutArrangementHandler& ReverseInRightToLeft(
    engine::HorizontalOrVerticalLayoutGroup& group,
    std::shared_ptr<services::localization::ILocalizationSystem> localization = nullptr);
// The rectangle stands mirrored in a right-to-left language; set it where it is placed first.
RightToLeftRectMirror& MirrorInRightToLeft(
    engine::SceneObject& object, std::shared_ptr<services::localization::ILocalizationSystem> localization = nullptr,
    bool flipPicture = false);

// Each time it is shown, the field's text reads right to left exactly in Arabic. It does not
// follow a change of language while shown. The field on the same object when unset.
class InputFieldArabicRTLApplier final : public engine::Component {
public:
    static void Fields(engine::FieldTable<InputFieldArabicRTLApplier>& t);
    engine::Handle<engine::InputField> inputField;

protected:
    void OnEnabled() override;
};

// When it starts, the listed siblings take each other's places in a random order.
class LayoutElementsShuffler final : public engine::Component {
public:
    static void Fields(engine::FieldTable<LayoutElementsShuffler>& t);
    std::vector<engine::Handle<engine::SceneObject>> transformsToShuffle;

protected:
    void OnStarted() override;
};

}  // namespace ui::layout
