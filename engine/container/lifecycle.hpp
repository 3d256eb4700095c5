#pragma once
// What a container calls on the instances it made and holds (single and cached bindings), in
// binding order: Initialize when it starts, Tick on every Tick, Dispose in reverse when it ends.
// A class takes part by deriving from these; it need not bind them as contracts.

namespace engine {

class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

}  // namespace engine
