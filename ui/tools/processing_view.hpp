#pragma once
// The full-screen busy overlay shown while screens wait for the backend, from the view asset
// "view-processing". One at a time: showing it again while it is up does nothing. Main thread only.

#include <string_view>

namespace ui::tools {

class ProcessingView final {
public:
    static constexpr std::string_view AssetKey = "view-processing";
    static void Show();
    // Releases the overlay; nothing when none is up.
    static void Hide();
    static bool IsShown();
    // Forgets the overlay; for tests that start anew.
    static void Reset();
};

}  // namespace ui::tools
