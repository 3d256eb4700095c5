#pragma once
// A screen entered only while its conditions hold. When one fails, showing it completes it at
// once, without effects and without showing its root, so that the screens manager passes it by.

#include "flows/screens/screen_controller_installer.hpp"
#include "flows/screens_graph/screens_graph_data.hpp"

#include <memory>
#include <vector>

namespace flows::graph {

using EntryConditionList = std::vector<std::shared_ptr<IEntryCondition>>;

class ConditionalScreenController final : public screens::ScreenController {
public:
    using ConstructBase = screens::ScreenController;
    void Construct(EntryConditionList conditions, engine::Handle<engine::Container> container);
    void Show() override;

private:
    EntryConditionList _conditions;
    engine::Handle<engine::Container> _container;
};

class ConditionalScreenControllerInstaller final : public screens::ScreenControllerInstaller {
public:
    EntryConditionList _conditions;

protected:
    void BindController(screens::ScreenSetup setup) override;
};

}  // namespace flows::graph
