/*
 * Fixes scrollbar handle sizes and keeps a list of item rectangles shown in a scrolling grid.
 * Initialize finds the content that AddItem parents to and ResetContentPosition moves back, so it
 * has to run before both.
 */
#include "ui/tools/item_selection.hpp"

#include "engine/scene/scene_object.hpp"
#include "foundation/screen/screen_utils.hpp"

#include <algorithm>
#include <cmath>

namespace ui::tools {

void FixedHandlerSizeScrollRect::UpdateScrollbars() {
    ScrollRect::UpdateScrollbars();
    // Set after the base update, so that these sizes are the last ones written.
    if (auto* bar = horizontalScrollbar.TryGet(); bar != nullptr && horizontal) bar->SetSize(horizontalHandlerSize);
    if (auto* bar = verticalScrollbar.TryGet(); bar != nullptr && vertical) bar->SetSize(verticalHandlerSize);
}

void BaseItemSelectionView::RemoveItem(engine::RectTransform& item) {
    auto found = std::find_if(Views.begin(), Views.end(), [&](const auto& view) { return view.TryGet() == &item; });
    // Only the handle leaves the list; the object keeps its parent and active state.
    if (found != Views.end()) Views.erase(found);
}

void ItemScroll::Initialize() {
    if (_isInitialized) return;
    _isInitialized = true;
    _content = scrollRect->content;
    if (auto* content = _content.TryGet()) _contentStartPosition = content->AnchoredPosition();
    if (auto* grid = contentGroupLayout.TryGet()) {
        glm::vec2 cell = grid->cellSize;
        float ratio = foundation::ScreenUtils::Width() / foundation::ScreenUtils::Height();
        // For a screen ratio of 1.778, a 16:9 entry matches, while 16:10 (1.6) is 0.178 away and
        // does not.
        for (auto& size : sizes)
            if (std::abs(ratio - size.Aspect.x / size.Aspect.y) < 0.1f) cell = size.CellSize;
        grid->cellSize = cell;
    }
    Views.clear();
}

void ItemScroll::AddItem(engine::RectTransform& itemToAdd) {
    BaseItemSelectionView::AddItem(itemToAdd);
    auto& object = itemToAdd.Owner();
    if (auto* content = _content.TryGet()) object.SetParent(&content->Owner(), true);
    object.SetActive(true);
    // Comes after the reparenting, so whatever scale the move left is replaced.
    object.GetTransform().SetLocalScale({1, 1, 1});
}

void ItemScroll::ResetContentPosition() {
    if (auto* content = _content.TryGet()) content->SetAnchoredPosition(_contentStartPosition);
    if (auto* scroll = scrollRect.TryGet()) scroll->SetVelocity({0, 0});
}

}  // namespace ui::tools
