#include "foundation/collections/collection_extensions.hpp"

namespace foundation::detail {

std::vector<size_t> RandomOrder(size_t count) {
    std::mt19937_64 generator(RandomSeeds::Next());
    std::vector<std::pair<std::pair<uint64_t, uint64_t>, size_t>> keyed;
    keyed.reserve(count);
    for (size_t i = 0; i < count; ++i) keyed.push_back({{generator(), generator()}, i});
    // The index breaks ties, which keeps equal identifiers in sequence order.
    std::sort(keyed.begin(), keyed.end());
    std::vector<size_t> order;
    order.reserve(count);
    for (const auto& entry : keyed) order.push_back(entry.second);
    return order;
}

}  // namespace foundation::detail
