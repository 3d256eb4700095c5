#pragma once
// The base of every screen view, a component on the screen's root canvas. Hidden, it stops drawing
// and taking touches while its object stays active, so it keeps its state until shown again.

#include "engine/scene/component.hpp"
#include "ui/core/view.hpp"

#include <optional>

namespace engine {
class CanvasGroup;
}

namespace ui::core {

class BaseScreenView : public engine::Component, public virtual IView {
public:
    engine::Canvas* Root() const final;
    void SetRoot(engine::Canvas* root);

    // Draws, takes touches, then refreshes its texts.
    void Show() override;
    void Hide() override;

    // Fills an empty root with the canvas on the view's own object; derived views call it from theirs.
    virtual void Validate();

protected:
    // The canvas group of the root object, looked for once (null when there is none).
    engine::CanvasGroup* CanvasGroup();
    // Refreshes the view's localized texts; derived views with texts of their own extend it.
    virtual void UpdateLocalization() {}

    void OnCreated() override { Validate(); }

private:
    void SetInteraction(bool enabled);

    engine::Handle<engine::Canvas> _root;
    engine::Handle<engine::CanvasGroup> _canvasGroup;
    std::optional<bool> _hasCanvasGroup;
};

}  // namespace ui::core
