#pragma once
// Scroll view helpers: scrollbar handles of a fixed size, a list of item rectangles with a
// focused-item event, its grid form whose cell size follows the screen's aspect ratio, and the
// operations of a page indicator strip.

#include "engine/core/event.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/scroll_rect.hpp"

#include <glm/glm.hpp>

#include <vector>

namespace ui::tools {

class FixedHandlerSizeScrollRect final : public engine::ScrollRect {
public:
    float horizontalHandlerSize = 0.2f;  // of the scrollbar, 0..1
    float verticalHandlerSize = 0.2f;

protected:
    void UpdateScrollbars() override;
};

class BaseItemSelectionView : public engine::Component {
public:
    std::vector<engine::Handle<engine::RectTransform>> Views;
    engine::Event<int> OnFocusedItemChanged;

    virtual void Initialize() = 0;
    virtual void SetItemInFocus(int itemIndex) { OnFocusedItemChanged.Raise(itemIndex); }
    virtual void AddItem(engine::RectTransform& itemToAdd) { Views.emplace_back(&itemToAdd); }
    // The first occurrence.
    virtual void RemoveItem(engine::RectTransform& item);
    virtual void ResetContentPosition() = 0;
};

class ItemScroll final : public BaseItemSelectionView {
public:
    struct CellSizeForAspect {
        glm::vec2 Aspect{16, 9};  // width and height of a ratio
        glm::vec2 CellSize{100, 100};
    };

    engine::Handle<engine::ScrollRect> scrollRect;
    engine::Handle<engine::GridLayoutGroup> contentGroupLayout;
    std::vector<CellSizeForAspect> sizes;

    // Once: records where the content starts, picks the cell size (the last entry within 0.1 of
    // the screen's ratio; none keeps the grid's) and forgets items added before.
    void Initialize() override;
    // Under the content, active, at scale 1.
    void AddItem(engine::RectTransform& itemToAdd) override;
    void ResetContentPosition() override;

private:
    engine::Handle<engine::RectTransform> _content;
    bool _isInitialized = false;
    glm::vec2 _contentStartPosition{0};
};

class IPageScrollView {
public:
    virtual ~IPageScrollView() = default;
    virtual void Initialize() = 0;
    virtual void Enable(bool enable) = 0;
    virtual void SetPagesCount(int pagesCount) = 0;
    virtual void SwitchSelectedPageView(int selectedPageIndex, float duration) = 0;
};

}  // namespace ui::tools
