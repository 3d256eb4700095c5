#pragma once
// Clean-up steps run between covering the screen and loading the next scene, in order.

#include "engine/core/object.hpp"
#include "engine/tasks/task.hpp"

#include <functional>
#include <vector>

namespace services::scenes {

class IReleaseOperation {
public:
    virtual ~IReleaseOperation() = default;
    // True when the step did its work.
    virtual engine::Task<bool> Release() = 0;
};

class ReleaseProcess final {
public:
    struct OperationData {
        std::shared_ptr<IReleaseOperation> Operation;
        bool RemoveAfterRelease = false;
    };
    // A step already registered (the same object) is not added again.
    void AddOperation(std::shared_ptr<IReleaseOperation> operation, bool removeAfterRelease);
    void RemoveOperation(const IReleaseOperation* operation);
    // Runs every registered step once, in order; a failing step ends the pass with its error.
    engine::Task<> Release();
    size_t Count() const noexcept { return _operationsData->size(); }

private:
    static engine::Task<> RunAsync(std::shared_ptr<std::vector<OperationData>> operations);
    std::shared_ptr<std::vector<OperationData>> _operationsData = std::make_shared<std::vector<OperationData>>();
};

// Kills every running tween without completing it.
class TweenReleaseOperation final : public IReleaseOperation {
public:
    engine::Task<bool> Release() override;
};
// Lets the frame's deferred release of memory run, then gives the heap's freed pages back.
class GCReleaseOperation final : public IReleaseOperation {
public:
    engine::Task<bool> Release() override;
};
// Asks every registered cache to unload what nothing uses any more, and again after the frame's
// end has freed what they let go, for what that held.
class ReleaseResourcesOperation final : public IReleaseOperation {
public:
    engine::Task<bool> Release() override;
    // Caches register how they drop unused entries. Process-wide, resettable.
    static void AddUnloader(std::function<void()> unloader);
    static void ResetUnloaders();
};
class TimeScaleReleaseOperation final : public IReleaseOperation {
public:
    engine::Task<bool> Release() override;
};

}  // namespace services::scenes
