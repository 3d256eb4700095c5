#pragma once
// Where a universal text takes its localization key from. Resolvers are plain values held by the
// text; the ones that read the app's state get their services through InjectWith.

#include "engine/container/container.hpp"

#include <optional>
#include <string>

namespace ui::localization {

class ILocalizationKeyResolver {
public:
    virtual ~ILocalizationKeyResolver() = default;
    // A localization key, possibly empty.
    virtual std::string ResolveKey() const = 0;
    // Runs this resolver's Construct (and that of resolvers it holds) through the container.
    virtual void InjectWith(engine::Container& container) { (void)container; }
    // The key this resolver stands for without its dependencies, for previews; empty when it has
    // none yet, none at all when the resolver cannot tell.
    virtual std::optional<std::string> PreviewKey() const { return std::nullopt; }
};

class EmptyLocalizationKeyResolver final : public ILocalizationKeyResolver {
public:
    std::string ResolveKey() const override { return {}; }
    std::optional<std::string> PreviewKey() const override { return std::string(); }
};

}  // namespace ui::localization
