#pragma once
// The base of every screen view, a component on the screen's root canvas. Hidden, it stops drawing
// and taking touches while its object stays active, so it keeps its state until shown again.

#include "engine/scene/component.hpp"
#include "services/localization/text_localization_setter.hpp"
#include "ui/core/view.hpp"
#include "ui/localization/text_dynamic_localization_setter.hpp"
#include "ui/localization/text_universal_localization_setter.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace engine {
class CanvasGroup;
}

namespace ui::core {

// A localized text below a view: the object it sits on and the setter, which its own component owns.
template <class T>
struct LocalizedTextEntry {
    engine::Handle<engine::SceneObject> Object;
    std::weak_ptr<T> Setter;
};

class BaseScreenView : public engine::Component, public virtual IView {
public:
    engine::Canvas* Root() const final;
    void SetRoot(engine::Canvas* root);

    // Draws, takes touches, then refreshes its texts.
    void Show() override;
    void Hide() override;
    // Draws over the screens beside it (its root's siblings) and takes the touches before them: for
    // a view that stays up while another screen opens under it.
    void BringToFront();

    // Every such text below the view, inactive ones included; filled when the view is authored.
    std::vector<LocalizedTextEntry<services::localization::TextAutoLocalizationSetter>> autoLocalizationSetters;
    std::vector<LocalizedTextEntry<localization::TextDynamicLocalizationSetter>> dynamicLocalizationSetters;
    std::vector<LocalizedTextEntry<localization::TextUniversalLocalizationSetter>> universalLocalizationSetters;

    // Fills an empty root with the canvas on the view's own object; derived views call it from theirs.
    virtual void Validate();

protected:
    // The canvas group of the root object, looked for once (null when there is none).
    engine::CanvasGroup* CanvasGroup();
    // Refreshes the automatic texts, then the dynamic ones, then the universal ones (which redraw only
    // when the language or their key changed), each in list order. A text whose setter
    // or object is gone, or whose object is not active in the hierarchy, is skipped. Derived views
    // with texts of their own extend it.
    virtual void UpdateLocalization();

    void OnCreated() override { Validate(); }

private:
    void SetInteraction(bool enabled);

    engine::Handle<engine::Canvas> _root;
    engine::Handle<engine::CanvasGroup> _canvasGroup;
    std::optional<bool> _hasCanvasGroup;
};

}  // namespace ui::core
