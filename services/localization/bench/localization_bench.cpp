/*
 * Measures the lookup of German texts in a list of 3000 keys with 19 languages each, built before
 * the timed loop starts. The time includes formatting the key.
 */
#include "services/localization/localization_descriptors.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace services::localization;

// Looking up texts among 3000 keys of 19 languages, as screens do when they open.
void LookUpTexts(benchmark::State& state) {
    auto descriptors = std::make_shared<DescriptorList>();
    for (int key = 0; key < 3000; ++key) {
        std::vector<LocalizationMember> members;
        for (int language = 0; language < 19; ++language)
            members.emplace_back(fmt::format("text {} {}", key, language), static_cast<Language>(language));
        descriptors->emplace_back(fmt::format("key_{}", key), std::move(members));
    }
    LocalizationDescriptorsProvider provider(descriptors);
    int next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(provider.GetRawText(fmt::format("key_{}", next), Language::German));
        // 977 shares no factor with 3000, so the steps 0, 977, 1954, 2931, 908 and so on visit
        // every key once before repeating, and near and far keys of the list weigh alike.
        next = (next + 977) % 3000;
    }
}
BENCHMARK(LookUpTexts);

}  // namespace
