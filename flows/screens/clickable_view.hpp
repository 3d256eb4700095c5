#pragma once
// Views as the flows' presenters and screens see them: something that can be clicked, selected,
// toggled or given a text. Concrete view components implement these.

#include "engine/core/event.hpp"
#include "engine/core/object.hpp"

#include <string>

namespace flows::screens {

class IClickableView : public virtual engine::Object {
public:
    // Whether the view's own object is active.
    virtual bool IsEnabled() const = 0;
    virtual void SetIsEnabled(bool enabled) = 0;
    // Carries the view that was clicked.
    engine::Event<IClickableView&> Clicked;
};

class ISelectable : public virtual engine::Object {
public:
    virtual void SetSelected(bool selected) = 0;
};

class IToggleClickableView : public IClickableView {
public:
    virtual bool IsOn() const = 0;
    virtual void SetToggleState(bool on) = 0;
};

class ITextView : public virtual engine::Object {
public:
    virtual void SetText(std::string text) = 0;
};

}  // namespace flows::screens
