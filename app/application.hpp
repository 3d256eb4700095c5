#pragma once
// The running app: its window, frame loop, scenes and the engine systems beside them. `pello` runs
// it on the real clock in a window; the driver runs the same app offscreen on a stepped clock.

#include "app/app_options.hpp"
#include "engine/core/clock.hpp"
#include "engine/render/image.hpp"

#include <filesystem>
#include <memory>

namespace engine {
class ContentPack;
class Runtime;
class SceneManager;
class Window;
}  // namespace engine

namespace app {

class ContentScenes;
class AppStartup;

struct Environment {
    bool offscreen = false;
    // A stepped clock that moves only when the driver steps it.
    bool steppedClock = false;
    uint64_t seed = 0;  // 0: the default sequence
    // The baked content pack; empty: the `content` folder beside the program.
    std::filesystem::path contentFolder;
};

// Live counts, for the driver's `stats` and the leak checks.
struct LiveStats {
    int64_t objects = 0;
    size_t tasks = 0;
    size_t tweens = 0;
    double textureMiB = 0;
};

class Application final {
public:
    // Throws with a one-line message when the app cannot start (no display, data folder in use).
    Application(const AppOptions& options, const Environment& environment);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The real loop: frames until the window is closed. Returns the exit code.
    int Run();
    // One turn of the real loop; false once the window was asked to close. While minimised a turn
    // draws nothing and first rests until an event arrives or a tenth of a second has passed, so
    // that timers and answers still move on without spinning the processor.
    bool RunFrame();
    // One frame of `seconds` (stepped clock); draws only when `draw` is set.
    void Step(float seconds, bool draw = false);
    // Draws the current frame and returns its pixels.
    engine::Image Screenshot();

    LiveStats Stats() const;
    engine::Window& GetWindow();
    engine::Runtime& GetRuntime();
    engine::SceneManager& Scenes();
    engine::ContentPack& Content();
    // The pack's scenes, templates and data assets, loaded with the app's types and fonts.
    ContentScenes& SceneContent();
    const AppOptions& Options() const noexcept;
    AppStartup& Startup();

private:
    void AddDevelopmentTools();
    void Build(const AppOptions& options, const Environment& environment);
    // Ends every part in the order that keeps the rest usable; safe on a partly built app.
    void Release() noexcept;
    void InstallLog(const std::filesystem::path& file);
    struct Parts;
    std::unique_ptr<Parts> _parts;
};

}  // namespace app
