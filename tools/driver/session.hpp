#pragma once
// Plays a parsed script against the running app, through touches and the outside world only.

#include "app/application.hpp"
#include "tools/driver/script.hpp"

#include <ostream>

namespace driver {

class Session final {
public:
    static constexpr float FrameSeconds = 1.0f / 60.0f;
    // A finger; the mouse is touch 0.
    static constexpr int FingerId = 1;

    Session(app::Application& application, std::ostream& out);

    // Runs the lines in order; throws ScriptError "NAME:LINE: ..." at the first that fails.
    void Run(const std::vector<ScriptLine>& script, const std::string& name);

    // Lets `seconds` pass in frames of FrameSeconds.
    void Wait(double seconds);
    void Tap(glm::vec2 topLeftPixels);
    void Drag(glm::vec2 from, glm::vec2 to, double seconds);
    void Monkey(double seconds);
    void PrintStats();

private:
    void Execute(const Command& command);
    void Frame();

    app::Application& _app;
    std::ostream& _out;
};

}  // namespace driver
