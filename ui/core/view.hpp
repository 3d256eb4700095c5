#pragma once
// A screen's visual side: the canvas at its root, shown and hidden by its controller.

#include "engine/core/object.hpp"

namespace engine {
class Canvas;
}

namespace ui::core {

class IView : public virtual engine::Object {
public:
    // Null when the view has no root canvas (or it was destroyed).
    virtual engine::Canvas* Root() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

// True for no view, a view without (or with a destroyed) root canvas, or one whose root object
// was destroyed or is about to be.
bool IsNullView(const IView* view);

}  // namespace ui::core
