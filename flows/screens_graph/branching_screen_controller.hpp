#pragma once
// A screen that can be left through named branches.

#include "flows/screens/screen_controller.hpp"

#include <string>

namespace flows::graph {

class IBranchingScreenController : public virtual screens::IScreenController {
public:
    // The screen was left through the branch with this key.
    engine::Event<const std::string&> BranchCompleted;
    // A deferred choice was selected and not yet confirmed.
    engine::Event<const std::string&> BranchSelected;
};

}  // namespace flows::graph
