/*
 * Measures something and writes the result onto a rectangle. LayoutResizer and
 * RectTransformBinding measure again in each LateUpdate, the first from its children's sizes, the
 * second from another rectangle; TextLocalizationSizableSetter measures its label when the
 * localized text reports a change. The first and last write through ResizeRect, which applies the
 * chosen direction.
 */
#include "ui/layout/resizers.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_text.hpp"
#include "foundation/common/string_extensions.hpp"
#include "ui/tools/localized_text.hpp"

#include <algorithm>

namespace ui::layout {

namespace {

// The square of a length of 0.00001 units, so that Differs needs no square root.
constexpr float EqualDistanceSquared = 1e-10f;

bool Differs(glm::vec2 a, glm::vec2 b) {
    glm::vec2 d = a - b;
    return glm::dot(d, d) >= EqualDistanceSquared;
}

}  // namespace

// Starts from the current size so that an axis outside the direction keeps its value: (10, 10)
// given (60, 55) with Vertical becomes (10, 55).
void ResizeRect(engine::RectTransform& rect, glm::vec2 size, ResizeDirection direction) {
    glm::vec2 current = rect.SizeDelta();
    if (!Differs(current, size)) return;
    if (direction != ResizeDirection::Vertical) current.x = size.x;
    if (direction != ResizeDirection::Horizontal) current.y = size.y;
    rect.SetSizeDelta(current);
}

// Sums the children along the group's direction and takes the largest across it. A column without
// padding, spacing 5, holding 40 x 20 and 60 x 30: 20 + 30 + 5 = 55 high, 60 wide.
glm::vec2 LayoutResizer::ContentSize() {
    if (!_group.IsSet()) _group = GetComponent<engine::HorizontalOrVerticalLayoutGroup>();
    auto* group = _group.TryGet();
    if (group == nullptr) return {0, 0};
    // Activity and ignoreLayout are judged here, when collecting; the sizes are read anew on each
    // call.
    if (_sizeInfluencers.empty())
        for (auto& child : Owner().Children()) {
            auto* rect = child->GetComponent<engine::RectTransform>();
            if (!child->ActiveInHierarchy() || rect == nullptr || engine::LayoutUtility::IgnoresLayout(*rect)) continue;
            _sizeInfluencers.emplace_back(rect);
        }
    const auto& padding = group->padding;
    glm::vec2 size{padding.Along(0), padding.Along(1)};
    bool horizontal = dynamic_cast<engine::HorizontalLayoutGroup*>(group) != nullptr;
    bool vertical = dynamic_cast<engine::VerticalLayoutGroup*>(group) != nullptr;
    // Another kind of group has no direction to sum along, so its padding is the whole answer.
    if (!horizontal && !vertical) return size;
    int along = horizontal ? 0 : 1;
    float sum = 0, largest = 0;
    for (auto& influencer : _sizeInfluencers) {
        auto* rect = influencer.TryGet();
        if (rect == nullptr) continue;
        sum += rect->SizeDelta()[along];
        largest = std::max(largest, rect->SizeDelta()[1 - along]);
    }
    // One gap fewer than children. The count becomes a float before the subtraction, so an empty
    // list gives -1 instead of wrapping round an unsigned zero.
    size[along] += sum + group->spacing * (float(_sizeInfluencers.size()) - 1);
    size[1 - along] += largest;
    return size;
}

void LayoutResizer::LateUpdate(const engine::FrameTime&) {
    glm::vec2 size = ContentSize();
    if (auto* rect = GetComponent<engine::RectTransform>()) ResizeRect(*rect, size, resizeDirection);
}

void RectTransformBinding::LateUpdate(const engine::FrameTime&) {
    auto* followed = target.TryGet();
    if (followed == nullptr) return;
    auto* moved = bind.IsSet() ? bind.TryGet() : GetComponent<engine::RectTransform>();
    if (moved == nullptr) return;
    if (bindPosition && Differs(moved->AnchoredPosition(), followed->AnchoredPosition()))
        moved->SetAnchoredPosition(followed->AnchoredPosition());
    // Spacing widens the size and leaves the position alone: (80, 30) with spacing (20, 10) gives
    // (100, 40).
    glm::vec2 size = followed->SizeDelta() + spacing;
    if (bindSize && Differs(moved->SizeDelta(), size)) moved->SetSizeDelta(size);
}

void TextLocalizationSizableSetter::OnCreated() {
    Component::OnCreated();
    _text = GetComponent<tools::LocalizedText>();
    if (auto* text = _text.TryGet(); text && text->IsConstructed())
        text->Setter().TextChanged().Add(this, &TextLocalizationSizableSetter::FitToText);
}

void TextLocalizationSizableSetter::OnDestroyed() {
    // The label may outlive this component, so the subscription has to go first.
    if (auto* text = _text.TryGet(); text && text->IsConstructed()) text->Setter().TextChanged().RemoveAll(this);
    Component::OnDestroyed();
}

void TextLocalizationSizableSetter::FitToText() {
    auto* text = _text.TryGet();
    if (text == nullptr || foundation::StringExtensions::IsNullOrWhiteSpace(text->Text().Text())) return;
    auto& label = text->Text();
    glm::vec2 preferred{label.PreferredSize(0), label.PreferredSize(1)};
    ResizeRect(label.Owner().RequireComponent<engine::RectTransform>(), preferred, resizeDirection);
}

void LayoutResizer::Fields(engine::FieldTable<LayoutResizer>& t) {
    t.Add("resizeDirection", &LayoutResizer::resizeDirection);
}

void RectTransformBinding::Fields(engine::FieldTable<RectTransformBinding>& t) {
    t.Add("target", &RectTransformBinding::target);
    t.Add("bind", &RectTransformBinding::bind);
    t.Add("bindPosition", &RectTransformBinding::bindPosition);
    t.Add("bindSize", &RectTransformBinding::bindSize);
    t.Add("spacing", &RectTransformBinding::spacing);
}

void TextLocalizationSizableSetter::Fields(engine::FieldTable<TextLocalizationSizableSetter>& t) {
    t.Add("resizeDirection", &TextLocalizationSizableSetter::resizeDirection);
}

}  // namespace ui::layout
