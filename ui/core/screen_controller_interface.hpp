#pragma once
// A screen's logic, registered in a UI context under its key. The context opens the screen with
// Initialize and closes it with Complete; the controller asks for other screens through its events.
// Requested keys may be members of any named enumeration; a controller's own key is a ScreenType.

#include "engine/core/event.hpp"
#include "engine/data/enum_key.hpp"
#include "ui/core/screen_data.hpp"
#include "ui/core/screen_type.hpp"

namespace ui::core {

// An engine object, so that the container can construct controllers with their views.
class IScreenController : public virtual engine::Object {
public:
    virtual ScreenType ScreenKey() const = 0;
    // Raised with the wanted key and its data.
    virtual engine::Event<engine::EnumKey, ScreenDataPtr>& ScreenRequested() = 0;
    // Raised to go back one window.
    virtual engine::Event<ScreenDataPtr>& PreviousWindowRequested() = 0;
    virtual void Initialize(const ScreenDataPtr& screenData) = 0;
    virtual void Complete() = 0;
    virtual void Dispose() = 0;
};

}  // namespace ui::core
