#include "core/initiators/firebase_initializer.hpp"

#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_format.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <stdexcept>

namespace core::initiators {
namespace {

using startup::DependencyStatus;

std::string Tag() {
    return foundation::FormatExtension::Color(std::string(FirebaseInitializer::LogTag), foundation::LogColor::Silver);
}

engine::Task<DependencyStatus> CheckAndMendAsync(std::shared_ptr<IFirebaseDependencies> dependencies) {
    auto status = co_await dependencies->CheckDependenciesAsync();
    if (status == DependencyStatus::Available) co_return status;
    foundation::DevLog::LogWarning(Tag(), "Firebase DependencyStatus NotAvailable");
    co_await dependencies->FixDependenciesAsync();
    status = co_await dependencies->CheckDependenciesAsync();
    if (status == DependencyStatus::Available) {
        foundation::DevLog::LogMessage(Tag(), "Firebase Dependency Fixed");
        co_return status;
    }
    foundation::DevLog::LogException(
        Tag(), std::make_exception_ptr(std::runtime_error(
                   fmt::format("Could not resolve all Firebase dependencies: {}", engine::EnumName(status)))));
    co_return DependencyStatus::UnavailableInvalid;
}

// The state is the instance's of the moment of the request: a later instance hears nothing of it.
engine::Task<> InitializeServicesAsync(std::shared_ptr<IFirebaseDependencies> dependencies,
                                       std::shared_ptr<FirebaseServices::State> state) {
    auto status = co_await dependencies->CheckDependenciesAsync();
    if (status != DependencyStatus::Available) co_return;
    state->isInitialized = true;
    state->initialized.Raise();
}

std::unique_ptr<FirebaseServices>& CurrentServices() {
    static std::unique_ptr<FirebaseServices> services;
    return services;
}

}  // namespace

FirebaseServices& FirebaseServices::Instance() {
    if (!CurrentServices()) CurrentServices() = std::make_unique<FirebaseServices>();
    return *CurrentServices();
}

void FirebaseServices::Reset() { CurrentServices().reset(); }

void FirebaseServices::Initialize(std::shared_ptr<IFirebaseDependencies> dependencies) {
    if (_state->initializeRequested) return;
    if (!dependencies) throw std::invalid_argument("dependencies");
    _state->initializeRequested = true;
    foundation::FrameTaskExtensions::Run(InitializeServicesAsync(std::move(dependencies), _state));
}

engine::Task<DependencyStatus> BuiltInFirebaseDependencies::CheckDependenciesAsync() {
    return engine::Task<DependencyStatus>::FromResult(DependencyStatus::Available);
}

engine::Task<> BuiltInFirebaseDependencies::FixDependenciesAsync() { return engine::Task<>::Completed(); }

FirebaseInitializer::FirebaseInitializer(std::shared_ptr<IFirebaseDependencies> dependencies, bool inEditor)
    : _dependencies(std::move(dependencies)), _inEditor(inEditor) {
    if (!_dependencies) throw std::invalid_argument("dependencies");
}

engine::Task<DependencyStatus> FirebaseInitializer::InitializeAsync() {
    if (_inEditor) return engine::Task<DependencyStatus>::FromResult(DependencyStatus::UnavailableDisabled);
    return CheckAndMendAsync(_dependencies);
}

}  // namespace core::initiators
