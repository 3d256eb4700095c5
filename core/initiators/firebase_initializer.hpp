#pragma once
// The readiness of the platform's analytics and settings services before the start-up's remote
// settings, analytics and crash reporting use them. `FirebaseInitializer` checks what they depend
// on, has it mended once when it is not available and checks again; `FirebaseServices` is the
// event-based check of the same, made once for the process (no start-up step uses it).

#include "core/startup/startup_contracts.hpp"
#include "engine/core/event.hpp"

#include <memory>

namespace core::initiators {

// What the services' library offers: a check of its dependencies and their repair.
class IFirebaseDependencies {
public:
    virtual ~IFirebaseDependencies() = default;
    virtual engine::Task<startup::DependencyStatus> CheckDependenciesAsync() = 0;
    virtual engine::Task<> FixDependenciesAsync() = 0;
};

// The services are built into this app: their dependencies are always there.
class BuiltInFirebaseDependencies final : public IFirebaseDependencies {
public:
    engine::Task<startup::DependencyStatus> CheckDependenciesAsync() override;
    engine::Task<> FixDependenciesAsync() override;
};

class FirebaseInitializer final : public startup::IDependencyChecker {
public:
    static constexpr std::string_view LogTag = "FirebaseInitializer";

    // In the editor nothing is asked and the services count as switched off.
    explicit FirebaseInitializer(std::shared_ptr<IFirebaseDependencies> dependencies, bool inEditor = false);

    // Available, UnavailableDisabled in the editor, or UnavailableInvalid when a repair did not
    // help (logged as an exception). An error of the library fails the task.
    engine::Task<startup::DependencyStatus> InitializeAsync() override;

private:
    std::shared_ptr<IFirebaseDependencies> _dependencies;
    bool _inEditor;
};

class FirebaseServices final {
public:
    static FirebaseServices& Instance();
    // Only the first call asks, and the answer comes on the main thread: an available one marks
    // the services ready and raises Initialized, any other changes nothing.
    void Initialize(std::shared_ptr<IFirebaseDependencies> dependencies);
    bool IsInitialized() const noexcept { return _state->isInitialized; }
    engine::Event<>& Initialized() noexcept { return _state->initialized; }
    // Forgets the state and the listeners, for a process that starts the app again.
    static void Reset();

    struct State {
        bool isInitialized = false;
        bool initializeRequested = false;
        engine::Event<> initialized;
    };

private:
    std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace core::initiators
