#pragma once
// The general view components behind the clickable and text contracts: a button, a toggle, a text
// with links and a text. Feature views derive from them and add behaviour in Subscribe, UnSubscribe and OnClicked.

#include "engine/scene/component.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/ui_text.hpp"
#include "flows/screens/clickable_view.hpp"
#include "ui/tools/large_text_view.hpp"

#include <optional>

namespace flows::screens {

// Enabled means its own scene object is active; setting the current value touches nothing.
class ButtonClickableView : public engine::Component, public IClickableView, public ISelectable {
public:
    // Filled with the button on the same object when left empty.
    engine::Handle<engine::Button> Button;

    bool IsEnabled() const override;
    void SetIsEnabled(bool enabled) override;
    // Selects or deselects the button in the event system.
    void SetSelected(bool selected) override;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    virtual void OnClicked();
    virtual void Subscribe();
    virtual void UnSubscribe();

private:
    engine::ListenerId _listener = 0;
};

class ToggleClickableView : public engine::Component, public IToggleClickableView {
public:
    engine::Handle<engine::Button> Button;

    // On while the button shows its selected state; pressed, normal and disabled are off.
    bool IsOn() const override;
    void SetToggleState(bool on) override;
    bool IsEnabled() const override;
    void SetIsEnabled(bool enabled) override;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    virtual void OnClicked();
    virtual void Subscribe();
    virtual void UnSubscribe();

private:
    engine::ListenerId _listener = 0;
};

// A text whose link tags are what can be clicked: a tap on a link keeps its record and raises
// Clicked; a tap on plain text raises nothing and keeps the previous record.
class TextLinkClickableView : public engine::Component,
                              public IClickableView,
                              public ISelectable,
                              public engine::PointerClickHandler {
public:
    // Filled with the text on the same object when left empty.
    engine::Handle<engine::UiText> Text;
    // The link tapped last, while the view stays enabled.
    std::optional<ui::tools::TextLinkInfo> LastClickedLink;

    bool IsEnabled() const override;
    // Disabling forgets the link tapped last.
    void SetIsEnabled(bool enabled) override;
    void SetSelected(bool) override {}
    void OnPointerClick(engine::PointerEventData& data) override;

protected:
    void OnCreated() override;
};

class BridgeTextView final : public engine::Component, public ITextView {
public:
    // Filled with the text on the same object when left empty.
    engine::Handle<engine::UiText> _tmp;

    void SetText(std::string text) override;

protected:
    void OnCreated() override;
};

}  // namespace flows::screens
