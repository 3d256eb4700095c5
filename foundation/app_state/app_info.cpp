/*
 * Keeps the app's details in one function-local static record, built on first use with the default
 * version and identifier. Version and Identifier return references into that record, so a later
 * SetVersion or Reset changes the text a caller still refers to.
 */
#include "foundation/app_state/app_info.hpp"

#include "engine/runtime/runtime.hpp"

namespace foundation {
namespace {
struct Info {
    std::string version{AppInfo::DefaultVersion};
    std::string identifier{AppInfo::DefaultIdentifier};
    bool batch = false;
    engine::Ref<engine::Clock> clock;
    engine::Ref<engine::Clock> system;
};
Info& Details() {
    static Info info;
    return info;
}
}  // namespace

const std::string& AppInfo::Version() { return Details().version; }
const std::string& AppInfo::Identifier() { return Details().identifier; }
bool AppInfo::IsBatchMode() noexcept { return Details().batch; }

// Chosen anew on each call, so the answer can move from the system clock to the engine's once a
// runtime exists.
engine::Clock& AppInfo::Clock() {
    auto& state = Details();
    if (state.clock) return *state.clock;
    if (engine::Runtime::Exists()) return engine::Runtime::Current().GetClock();
    if (!state.system) state.system = engine::New<engine::SystemClock>();
    return *state.system;
}

void AppInfo::SetVersion(std::string version) { Details().version = std::move(version); }
void AppInfo::SetBatchMode(bool batch) noexcept { Details().batch = batch; }
void AppInfo::SetClock(engine::Ref<engine::Clock> clock) { Details().clock = std::move(clock); }
void AppInfo::Reset() {
    auto& state = Details();
    state.version = DefaultVersion;
    state.identifier = DefaultIdentifier;
    state.batch = false;
    // The fallback system clock stays; only the clock that was set is let go.
    state.clock.Reset();
}

}  // namespace foundation
