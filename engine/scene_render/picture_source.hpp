#pragma once
// Where renderers find pictures by key ("noto:star", "puppet/body"). The content pack supplies the
// real source; tests give their own.

#include "engine/render/sprite.hpp"

#include <string_view>

namespace engine {

class PictureSource {
public:
    virtual ~PictureSource() = default;
    // The picture for `key`, or empty when there is none. Called every frame for every keyed
    // picture drawn, so a source answers from a table.
    virtual Ref<Sprite> FindPicture(std::string_view key) = 0;
};

}  // namespace engine
