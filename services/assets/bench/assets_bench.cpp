/*
 * Measures how long it takes to hash a downloaded pack with SHA-256 and then split it into its
 * files.
 */
#include "services/assets/content_catalog.hpp"

#include <benchmark/benchmark.h>

namespace {

// Verifying and unpacking a downloaded group of 4 MiB in 64 files.
void VerifyAndReadPack(benchmark::State& state) {
    std::vector<std::pair<std::string, std::string>> files;
    for (int i = 0; i < 64; ++i)
        files.emplace_back(fmt::format("g/{}.bin", i), std::string(64 * 1024, static_cast<char>(i)));
    // Built once outside the timed loop, so packing does not count towards the result.
    std::string pack = services::assets::ContentPack::Write(files);
    for (auto _ : state) {
        benchmark::DoNotOptimize(services::assets::Sha256Hex(pack));
        benchmark::DoNotOptimize(services::assets::ContentPack::Read(pack));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * pack.size()));
}
BENCHMARK(VerifyAndReadPack);

}  // namespace
