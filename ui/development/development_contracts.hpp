#pragma once
// What development mode's tools offer the debug console: a feature is one action of an option, a
// panel feature tells when its panel opens and closes, a custom option definition is a ready-made
// option. A feature that needs services gets them through Construct each time its option is chosen.

#include "engine/core/event.hpp"
#include "ui/development/debug_console.hpp"

namespace engine {
class Container;
}

namespace ui::development {

class IDevelopmentFeature {
public:
    virtual ~IDevelopmentFeature() = default;
    virtual void Invoke() = 0;
};

class IDevelopmentPanel {
public:
    virtual ~IDevelopmentPanel() = default;
    engine::Event<> Shown;
    engine::Event<> Closed;
};

class ICustomOptionDefinition {
public:
    virtual ~ICustomOptionDefinition() = default;
    virtual ConsoleOptionPtr Option() = 0;
};

// Takes its services from the container that injects it; a feature or panel without this needs none.
class IInjectedDevelopmentPart {
public:
    virtual ~IInjectedDevelopmentPart() = default;
    virtual void Construct(engine::Container& container) = 0;
};

// Given up when its configurator completes.
class IDisposableFeature {
public:
    virtual ~IDisposableFeature() = default;
    virtual void Dispose() = 0;
};

}  // namespace ui::development
