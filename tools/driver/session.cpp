#include "tools/driver/session.hpp"

#include "engine/core/random.hpp"
#include "engine/window/window.hpp"
#include "integrations/deep_links/deep_link_receiver.hpp"
#include "integrations/notifications/push_messaging.hpp"

#include <fmt/format.h>

#include <cmath>

namespace driver {
namespace {

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};

[[noreturn]] void Unsupported(const char* command, const char* needs) {
    throw std::runtime_error(
        fmt::format("'{}' needs {}, which this build of the app does not have yet", command, needs));
}

}  // namespace

Session::Session(app::Application& application, std::ostream& out) : _app(application), _out(out) {}

void Session::Frame() { _app.Step(FrameSeconds); }

void Session::Wait(double seconds) {
    int frames = static_cast<int>(std::ceil(seconds / FrameSeconds - 1e-9));
    for (int i = 0; i < frames; ++i) Frame();
}

void Session::Tap(glm::vec2 at) {
    auto& touches = _app.GetWindow().Touches();
    // A press held for two frames reads as a tap to everything that polls per frame.
    touches.Press(FingerId, at);
    Frame();
    touches.Release(FingerId, at);
    Frame();
}

void Session::Drag(glm::vec2 from, glm::vec2 to, double seconds) {
    auto& touches = _app.GetWindow().Touches();
    int frames = std::max(1, static_cast<int>(std::round(seconds / FrameSeconds)));
    touches.Press(FingerId, from);
    Frame();
    for (int i = 1; i <= frames; ++i) {
        touches.Move(FingerId, glm::mix(from, to, static_cast<float>(i) / static_cast<float>(frames)));
        Frame();
    }
    touches.Release(FingerId, to);
    Frame();
}

void Session::Monkey(double seconds) {
    auto& random = engine::Random::Shared();
    glm::vec2 size = glm::vec2(_app.GetWindow().Size());
    auto anywhere = [&] { return glm::vec2(random.Range(0.0f, size.x), random.Range(0.0f, size.y)); };
    int frames = static_cast<int>(seconds / FrameSeconds);
    auto& touches = _app.GetWindow().Touches();
    for (int done = 0; done < frames;) {
        float pick = random.Value();
        if (pick < 0.6f) {
            Tap(anywhere());
            done += 2;
        } else if (pick < 0.9f) {
            float duration = random.Range(0.1f, 0.6f);
            Drag(anywhere(), anywhere(), duration);
            done += static_cast<int>(duration / FrameSeconds) + 2;
        } else {
            // A second finger lands while the first is held.
            glm::vec2 first = anywhere(), second = anywhere();
            touches.Press(FingerId, first);
            Frame();
            touches.Press(FingerId + 1, second);
            Frame();
            touches.Release(FingerId + 1, second);
            touches.Release(FingerId, first);
            Frame();
            done += 3;
        }
    }
}

void Session::PrintStats() {
    auto stats = _app.Stats();
    _out << fmt::format(R"({{"stats":{{"objects":{},"tasks":{},"tweens":{},"texture_mib":{:.1f}}}}})", stats.objects,
                        stats.tasks, stats.tweens, stats.textureMiB)
         << '\n';
}

void Session::Execute(const Command& command) {
    std::visit(Overloaded{
                   [&](const driver::Wait& c) { Wait(c.seconds); },
                   [&](const TapPoint& c) { Tap({static_cast<float>(c.x), static_cast<float>(c.y)}); },
                   [&](const driver::Drag& c) {
                       Session::Drag({static_cast<float>(c.fromX), static_cast<float>(c.fromY)},
                                     {static_cast<float>(c.toX), static_cast<float>(c.toY)}, c.seconds);
                   },
                   [&](const driver::Monkey& c) { Monkey(c.seconds); },
                   [&](const Shot& c) { _app.Screenshot().SavePng(c.file); },
                   [&](const Stats&) { PrintStats(); },
                   [&](const Pause&) {
                       _app.GetWindow().Minimise();
                       Frame();
                   },
                   [&](const Resume&) {
                       _app.GetWindow().Restore();
                       Frame();
                   },
                   [&](const Until&) { Unsupported("until", "analytics events"); },
                   [&](const TapPath&) { Unsupported("tap PATH", "the screens' touch targets"); },
                   [&](const Targets&) { Unsupported("targets", "the screens' touch targets"); },
                   [&](const Type&) { Unsupported("type", "text fields"); },
                   [&](const Say&) { Unsupported("say", "speech recognition"); },
                   [&](const Onboard&) { Unsupported("onboard", "the onboarding"); },
                   [&](const Open&) { Unsupported("open", "game selection"); },
                   [&](const Play&) { Unsupported("play", "games"); },
                   [&](const Leave&) { Unsupported("leave", "games"); },
                   [&](const Offline&) { Unsupported("offline", "the connection checker"); },
                   [&](const Online&) { Unsupported("online", "the connection checker"); },
                   [&](const Link& link) { integrations::EngineDeepLinkSource::Deliver(link.url); },
                   [&](const Push& push) {
                       integrations::LocalPushMessaging::Deliver(integrations::PushMessage::FromJson(push.json));
                   },
               },
               command);
}

void Session::Run(const std::vector<ScriptLine>& script, const std::string& name) {
    for (const auto& line : script) {
        try {
            Execute(line.command);
        } catch (const std::exception& error) {
            throw ScriptError(fmt::format("{}:{}: {}: {}", name, line.line, line.text, error.what()));
        }
    }
}

}  // namespace driver
