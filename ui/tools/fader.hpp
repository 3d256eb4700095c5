#pragma once
// The one full-screen colour cover of the process. The overlay comes from the asset "view-fader"
// on first use, survives scene loads, and is made again when something destroyed it. At most one
// fade runs: every call stops the previous fade where it is. Waits end when their fade completes
// or a later call stops it, and are cancelled when the application quits. Main thread only.

#include "engine/tasks/task.hpp"
#include "engine/tween/tween.hpp"

#include <glm/glm.hpp>

#include <string_view>

namespace ui::tools {

class FaderView;

class Fader final {
public:
    static constexpr std::string_view ViewKey = "view-fader";

    // Active and transparent, in the colour's red, green and blue.
    static void Show(const glm::vec4& color);
    static void ShowWhite() { Show({1, 1, 1, 1}); }
    static void ShowBlack() { Show({0, 0, 0, 1}); }
    // From transparent to opaque in the colour's red, green and blue; the colour's alpha is ignored.
    static engine::Task<> ShowAsync(glm::vec4 color, float duration);
    static engine::Task<> ShowWhiteAsync(float duration) { return ShowAsync({1, 1, 1, 1}, duration); }
    static engine::Task<> ShowBlackAsync(float duration) { return ShowAsync({0, 0, 0, 1}, duration); }
    static void Hide();
    // Fades out from the current alpha, then deactivates the overlay, unless a later call took the
    // overlay over meanwhile (then its cover stays).
    static engine::Task<> HideAsync(float duration);

    // Whether the overlay exists and is active, for the screens that need to know.
    static bool IsShown();
    // Forgets the overlay and the running fade; for tests that start anew.
    static void Reset();

private:
    static FaderView& View();
    static void KillFade();
    static engine::Task<> WaitFade(engine::Ref<engine::Tweener> fade);
};

}  // namespace ui::tools
