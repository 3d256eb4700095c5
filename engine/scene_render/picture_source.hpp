#pragma once
// Where renderers find pictures by key ("noto:star", "puppet/body"). The content pack supplies the
// real source; tests give their own.

#include "engine/render/sprite.hpp"

#include <set>
#include <string>
#include <string_view>

namespace engine {

class PictureSource {
public:
    virtual ~PictureSource() = default;
    // The picture for `key`, or empty when there is none. Called every frame for every keyed
    // picture drawn, so a source answers from a table.
    virtual Ref<Sprite> FindPicture(std::string_view key) = 0;
    // Starts reading the picture for `key` ahead of its first FindPicture, where the source can, so
    // that the frame first drawing it does not decode it; nothing by default.
    virtual void PrefetchPicture(std::string_view /*key*/) {}

    // FindPicture for a renderer about to draw: a key the source does not have is an authoring
    // fault that would otherwise draw nothing, unseen, so it is logged as an error, once a key.
    Ref<Sprite> DrawnPicture(std::string_view key);

private:
    std::set<std::string, std::less<>> _reportedMissing;
};

}  // namespace engine
