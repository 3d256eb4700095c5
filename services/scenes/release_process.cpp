#include "services/scenes/release_process.hpp"

#include "engine/core/free_memory.hpp"
#include "engine/render/held_passes.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/tween_system.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"

namespace services::scenes {
namespace {

std::vector<std::function<void()>>& Unloaders() {
    static std::vector<std::function<void()>> unloaders;
    return unloaders;
}

void Log(const std::string& message) { foundation::DevLog::LogMessage(foundation::LogTags::SceneSystem(), message); }

// Each step yields one frame after its work.
engine::Task<bool> YieldDone() {
    co_await engine::NextFrame();
    co_return true;
}

// The frame's end frees what was dropped; the scene left behind is then gone, and its pages go
// back to the system before the next scene is built, which would otherwise be laid out among them
// and keep them resident beside its own. So do the pages its code ran from: the next scene brings
// back those of the code it runs. The software GL driver still keeps the storage of the scene's
// pictures that its last frames read, deleted by now with what the caches let go: the next clears
// of the window's surface, under the cover, come round to it.
engine::Task<bool> FreeDroppedMemory() {
    co_await engine::NextFrame();
    engine::DropStorageLetGo();
    engine::GiveBackFreeMemory();
    engine::GiveBackProgramPages();
    Log("Garbage Collector collected");
    co_return true;
}

void RunUnloaders() {
    for (const auto& unloader : Unloaders()) unloader();
}

// What a cache lets go of is freed at the frame's end, and only then lets go of what it held of
// another (a rig of its pictures): the caches are asked again after that frame, for what nothing
// holds any more, which they would otherwise keep until the next change of scene.
engine::Task<bool> UnloadUnused() {
    RunUnloaders();
    co_await engine::NextFrame();
    RunUnloaders();
    // Says what was done: with no cache registered, nothing was released.
    if (Unloaders().empty())
        Log("Unused resources: no cache registered to unload its unused assets, nothing released");
    else
        Log("Unused resources assets unloaded by " + std::to_string(Unloaders().size()) + " cache(s)");
    co_return true;
}

}  // namespace

void ReleaseProcess::AddOperation(std::shared_ptr<IReleaseOperation> operation, bool removeAfterRelease) {
    for (const auto& entry : *_operationsData)
        if (entry.Operation == operation) return;
    _operationsData->push_back({std::move(operation), removeAfterRelease});
}

void ReleaseProcess::RemoveOperation(const IReleaseOperation* operation) {
    auto& list = *_operationsData;
    auto found =
        std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.Operation.get() == operation; });
    if (found != list.end()) list.erase(found);
}

engine::Task<> ReleaseProcess::Release() { return RunAsync(_operationsData); }

engine::Task<> ReleaseProcess::RunAsync(std::shared_ptr<std::vector<OperationData>> operations) {
    auto pass = *operations;
    for (const auto& entry : pass) {
        bool done = co_await entry.Operation->Release();
        if (done && entry.RemoveAfterRelease) {
            auto& list = *operations;
            auto found =
                std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.Operation == entry.Operation; });
            if (found != list.end()) list.erase(found);
        }
    }
}

engine::Task<bool> TweenReleaseOperation::Release() {
    if (engine::TweenSystem::Exists()) engine::TweenSystem::Current().KillAll(false);
    Log("All tweens were killed");
    return YieldDone();
}

engine::Task<bool> GCReleaseOperation::Release() { return FreeDroppedMemory(); }

engine::Task<bool> ReleaseResourcesOperation::Release() { return UnloadUnused(); }

void ReleaseResourcesOperation::AddUnloader(std::function<void()> unloader) {
    Unloaders().push_back(std::move(unloader));
}
void ReleaseResourcesOperation::ResetUnloaders() { Unloaders().clear(); }

engine::Task<bool> TimeScaleReleaseOperation::Release() {
    engine::Runtime::Current().SetTimeScale(1.0f);
    Log("Time scale reset to 1");
    return YieldDone();
}

}  // namespace services::scenes
