#include "engine/storage/atomic_file.hpp"
#include "engine/storage/preference_store.hpp"

#include <benchmark/benchmark.h>
#include <unistd.h>

namespace engine {
namespace {

std::filesystem::path BenchFolder(std::string_view name) {
    auto folder = std::filesystem::temp_directory_path() / fmt::format("storage-bench-{}-{}", ::getpid(), name);
    std::filesystem::remove_all(folder);
    return folder;
}

// What a frame pays to set a preference: the writer commits on its own thread.
void SetIntOnTheFrame(benchmark::State& state) {
    auto folder = BenchFolder("set");
    {
        PreferenceStore store(folder);
        int i = 0;
        for (auto _ : state) store.SetInt("seconds_played", ++i);
        store.Flush();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(SetIntOnTheFrame);

// The writer's cost for one durable change (commit, then checkpoint with sync): off the frame.
void CommitAndSave(benchmark::State& state) {
    auto folder = BenchFolder("commit");
    {
        PreferenceStore store(folder);
        int i = 0;
        for (auto _ : state) {
            store.SetInt("seconds_played", ++i);
            store.Save();
            store.Flush();
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(CommitAndSave)->Unit(benchmark::kMicrosecond);

void AtomicReplace(benchmark::State& state) {
    auto folder = BenchFolder("atomic");
    std::filesystem::create_directories(folder);
    const std::string bytes(static_cast<size_t>(state.range(0)), 'x');
    for (auto _ : state) AtomicFile::Write(folder / "file.json", bytes);
    std::filesystem::remove_all(folder);
}
BENCHMARK(AtomicReplace)->Arg(4096)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
