// How long a bake takes when little changed: the cost an author pays after each edit.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <string>

#include "tools/content/atomic_file.hpp"
#include "tools/content/baker.hpp"

namespace content_baker {
namespace {

constexpr int Pictures = 60;

// The radius runs from 40 to 89 and then starts over, so p0 and p50 hold the same bytes: 40 + 50 %
// 50 is 40 again.
std::string Drawing(int index) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 200 200\"><circle cx=\"100\" cy=\"100\" r=\"" +
           std::to_string(40 + index % 50) +
           "\" fill=\"#35C7B8\"/><rect x=\"20\" y=\"150\" width=\"160\" height=\"40\" " +
           "rx=\"20\" fill=\"#1BA094\"/></svg>";
}

// A temporary source tree with its pack and cache beside it. It is baked once on construction, so
// the benchmark loops measure bakes that find a filled cache, and it is deleted again on
// destruction.
class BenchTree {
public:
    BenchTree() {
        // The process id keeps two runs on one machine from sharing a folder, which the first to
        // end would delete under the other.
        root = std::filesystem::temp_directory_path() / ("pello-content-bench-" + std::to_string(getpid()));
        std::string table;
        for (int i = 0; i < Pictures; ++i) {
            WriteFileAtomically(root / "src/content" / ("p" + std::to_string(i) + ".svg"), Drawing(i));
            table += "p" + std::to_string(i) + ": { source: p" + std::to_string(i) + ".svg, height: 256 }\n";
        }
        WriteFileAtomically(root / "src/content/pictures.yaml", table);
        // The source root is src, not the folder above it, so the pack and the cache lie outside
        // the tree that is searched for sources.
        settings.root = root / "src";
        settings.output = root / "pack";
        settings.cache = root / "cache";
        settings.threads = 3;
        settings.progress = false;
        Bake(settings);
    }
    ~BenchTree() { std::filesystem::remove_all(root); }

    BakeSettings settings;
    std::filesystem::path root;
};

void UnchangedBake(benchmark::State& state) {
    BenchTree tree;
    for (auto _ : state) benchmark::DoNotOptimize(Bake(tree.settings));
}
BENCHMARK(UnchangedBake)->Unit(benchmark::kMillisecond);

// The write of p0.svg is inside the timed loop and counts towards the result; the other 59
// pictures keep their bytes.
void OneChangedPicture(benchmark::State& state) {
    BenchTree tree;
    int edit = 0;
    for (auto _ : state) {
        // A new radius each time, so the picture is never in the cache.
        WriteFileAtomically(tree.root / "src/content/p0.svg",
                            "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 200 200\"><circle cx=\"100\" "
                            "cy=\"100\" r=\"" +
                                std::to_string(10 + (++edit % 1000) / 10.0) + "\" fill=\"#FFA63D\"/></svg>");
        benchmark::DoNotOptimize(Bake(tree.settings));
    }
}
BENCHMARK(OneChangedPicture)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace content_baker
