#pragma once
// Hands out the one view a test built in code, whichever screen asks for it.

#include "ui/core/bound_view_factory.hpp"

namespace screens::feedback::testing {

template <class View>
class OneViewFactory final : public ui::core::IScreenViewFactory {
public:
    View* view = nullptr;
    void Dispose() override {}

protected:
    engine::Component* CreateScreenView(ui::core::ScreenType, const ui::core::ViewLookup&) override { return view; }
};

}  // namespace screens::feedback::testing
