#pragma once
// A screen of choices, each a view bound to a branch key. A choice with an empty key completes
// the screen; a named one completes it with that branch, which the graph manager follows. A
// deferred choice only selects its branch; its confirm view commits the choice selected last.

#include "flows/screens/screen_controller_installer.hpp"
#include "flows/screens_graph/branching_screen_controller.hpp"

#include <optional>
#include <string>
#include <vector>

namespace flows::graph {

struct BranchChoice {
    engine::Ref<screens::IClickableView> View;
    std::string BranchKey;
    bool IsDeferred = false;
    engine::Ref<screens::IClickableView> ConfirmView;
};

class BranchingScreenController final : public screens::ScreenController, public IBranchingScreenController {
public:
    using ConstructBase = screens::ScreenController;
    using Contracts = engine::ContractList<screens::IScreenController>;
    void Construct(std::vector<BranchChoice> branchChoices);
    void OnConfirmClicked(const std::string& branchKey);

protected:
    void OnHide() override;
    void Subscribe() override;
    void UnSubscribe() override;

private:
    void EndWith(const std::string& branchKey);

    std::vector<BranchChoice> _branchChoices;
    std::vector<std::pair<engine::Ref<screens::IClickableView>, engine::ListenerId>> _choiceSubscriptions;
    std::vector<std::pair<engine::Ref<screens::IClickableView>, engine::ListenerId>> _confirmSubscriptions;
    std::optional<std::string> _pendingBranchKey;
};

struct BranchChoiceConfig {
    std::optional<ComponentInterfaceReference<screens::IClickableView>> View;
    std::string BranchKey;
    bool _isDeferred = false;
    std::optional<ComponentInterfaceReference<screens::IClickableView>> _confirmView;
    bool IsConfirmViewValid() const { return !_isDeferred || (_confirmView && _confirmView->Value()); }
};

class BranchingScreenControllerInstaller final : public screens::ScreenControllerInstaller {
public:
    std::vector<BranchChoiceConfig> _branchChoices;
    // The configs whose view is valid, as choices.
    std::vector<BranchChoice> BranchChoices() const;

protected:
    void BindController(screens::ScreenSetup setup) override;
};

}  // namespace flows::graph
