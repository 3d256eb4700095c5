#include "engine/tasks/when.hpp"

#include "engine/tasks/completion_source.hpp"

namespace engine {
namespace {

// Reports the ending of `task` as `index`; only the ending matters here, since the task keeps its
// outcome for its own awaiters.
Task<> ReportEnding(Task<> task, CompletionSource<size_t> source, size_t index) {
    try {
        co_await task;
    } catch (...) {  // NOLINT(bugprone-empty-catch)
    }
    source.TrySetResult(index);
}

}  // namespace

Task<> WhenAll(std::vector<Task<>> tasks) {
    std::exception_ptr firstFailure;
    for (auto& task : tasks) {
        try {
            co_await task;
        } catch (...) {
            if (!firstFailure) firstFailure = std::current_exception();
        }
    }
    if (firstFailure) std::rethrow_exception(firstFailure);
}

Task<size_t> WhenAny(std::vector<Task<>> tasks) {
    for (size_t i = 0; i < tasks.size(); ++i)
        if (tasks[i].IsDone()) co_return i;
    if (tasks.empty()) throw std::invalid_argument("WhenAny of no tasks");
    CompletionSource<size_t> first;
    std::vector<Task<>> watchers;
    for (size_t i = 0; i < tasks.size(); ++i) {
        watchers.push_back(ReportEnding(tasks[i], first, i));
    }
    co_return co_await first.GetTask();
}

}  // namespace engine
