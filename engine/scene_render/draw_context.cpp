/*
 * Lists the sorting and mask fields that a subclass's table takes in through Inherit.
 */
#include "engine/scene_render/draw_context.hpp"

#include "engine/data/field_table.hpp"

namespace engine {

void Drawable::Fields(FieldTable<Drawable>& t) {
    t.Add("sort", &Drawable::_sort);
    t.Add("maskInteraction", &Drawable::_maskInteraction);
    t.Add("maskChannels", &Drawable::_maskChannels);
}

}  // namespace engine
