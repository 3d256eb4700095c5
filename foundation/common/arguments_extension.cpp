/*
 * Picks the (key, value) pairs out of a loose argument array; a non-empty array without pairs
 * gives an empty list.
 */
#include "foundation/common/arguments_extension.hpp"

namespace foundation {

std::optional<ArgumentList> ArgumentsExtensions::GetArguments(const std::vector<std::any>& args) {
    if (args.empty()) return std::nullopt;
    ArgumentList pairs;
    for (const auto& arg : args)
        if (const auto* pair = std::any_cast<ArgumentPair>(&arg)) pairs.push_back(*pair);
    return pairs;
}

}  // namespace foundation
