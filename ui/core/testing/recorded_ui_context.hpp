#pragma once
// A UI context that only records the screens asked of it. Hiding it raises ContextHidden, as the
// real context does once its screens have completed; going back from its only screen hides it.

#include "ui/core/ui_context.hpp"

#include <string>
#include <utility>
#include <vector>

namespace ui::testing {

class RecordedUIContext final : public core::IUIContext {
public:
    // The key's member name and the data, in order.
    std::vector<std::pair<std::string, core::ScreenDataPtr>> shown;
    int hidden = 0;

    void ShowScreen(const engine::EnumKey& key, const core::ScreenDataPtr& data) override {
        shown.emplace_back(key.Name(), data);
    }
    void ShowPreviousWindow(const core::ScreenDataPtr&) override { HideContext(); }
    void HideContext() override {
        ++hidden;
        _hidden.Raise();
    }
    core::OptionalScreenKey CurrentWindowKey() const override { return std::nullopt; }
    core::OptionalScreenKey PreviousWindowKey() const override { return std::nullopt; }
    void AddInterrupter(std::shared_ptr<core::ITransitionScreenInterrupter>) override {}
    core::ScreenChangedEvent& ScreenChanged() override { return _changed; }
    engine::Event<>& ContextHidden() override { return _hidden; }

private:
    core::ScreenChangedEvent _changed;
    engine::Event<> _hidden;
};

}  // namespace ui::testing
