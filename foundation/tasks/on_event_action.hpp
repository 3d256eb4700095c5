#pragma once
// Runs a configured action at chosen moments of its own life: created, enabled, started, disabled,
// destroyed, or when the application quits.

#include "engine/core/event.hpp"
#include "engine/scene/component.hpp"

#include <cstdint>

namespace foundation {

class OnEventAction : public engine::Component {
public:
    enum class Events : uint8_t {
        OnCreated = 1,
        OnEnabled = 2,
        OnStarted = 4,
        OnDisabled = 8,
        OnDestroyed = 16,
        OnQuit = 32,
    };

    OnEventAction() = default;
    explicit OnEventAction(uint8_t events) : _event(events) {}

    // The calls made at each chosen moment.
    engine::Event<>& Action() noexcept { return _action; }

protected:
    void OnCreated() override;
    void OnEnabled() override { Run(Events::OnEnabled); }
    void OnStarted() override { Run(Events::OnStarted); }
    void OnDisabled() override { Run(Events::OnDisabled); }
    void OnDestroyed() override;

private:
    void Run(Events moment);
    uint8_t _event = 0;
    engine::Event<> _action;
    engine::ListenerId _quitListener = 0;
};

}  // namespace foundation
