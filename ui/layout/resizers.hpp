#pragma once
// Rectangles fitted to what they hold: a layout group's own rectangle to its children, a
// rectangle to another one, and a localized label to its text. Sizes are canvas units. Each
// compares before writing, so a settled layout costs no change.

#include "engine/data/enum_table.hpp"
#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class HorizontalOrVerticalLayoutGroup;
class RectTransform;
}  // namespace engine

namespace ui::tools {
class LocalizedText;
}

namespace ui::layout {

PELLO_ENUM(ResizeDirection, int, Horizontal, Vertical, Both)

// Applies `size` to the rectangle along the direction's axes when it differs.
void ResizeRect(engine::RectTransform& rect, glm::vec2 size, ResizeDirection direction);

// At the end of every frame, the rectangle of the row or column on the same object takes the room
// of its active children (those that do not ignore layout) plus the group's padding and spacing.
// The children are collected once, again only while none were found.
class LayoutResizer final : public engine::Component {
public:
    static void Fields(engine::FieldTable<LayoutResizer>& t);
    ResizeDirection resizeDirection = ResizeDirection::Both;

    glm::vec2 ContentSize();

protected:
    void LateUpdate(const engine::FrameTime& time) override;

private:
    engine::Handle<engine::HorizontalOrVerticalLayoutGroup> _group;
    std::vector<engine::Handle<engine::RectTransform>> _sizeInfluencers;
};

// At the end of every frame, `bind` (its own rectangle when unset) takes the target's anchored
// position and the target's size plus `spacing`, each when switched on and different.
class RectTransformBinding final : public engine::Component {
public:
    static void Fields(engine::FieldTable<RectTransformBinding>& t);
    engine::Handle<engine::RectTransform> target;
    engine::Handle<engine::RectTransform> bind;
    bool bindPosition = true;
    bool bindSize = true;
    glm::vec2 spacing{0, 0};

protected:
    void LateUpdate(const engine::FrameTime& time) override;
};

// After every new text of the localized label on the same object, the label's rectangle takes the
// text's preferred size along the direction; an empty or blank text keeps the size.
class TextLocalizationSizableSetter final : public engine::Component {
public:
    static void Fields(engine::FieldTable<TextLocalizationSizableSetter>& t);
    ResizeDirection resizeDirection = ResizeDirection::Both;

    void FitToText();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    engine::Handle<tools::LocalizedText> _text;
};

}  // namespace ui::layout
