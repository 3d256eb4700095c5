#pragma once
// Makes its object and everything below it sort as one item among their siblings, by its own key
// and its object's z; inside, they sort among themselves.

#include "engine/render/draw_batcher.hpp"
#include "engine/scene_render/draw_context.hpp"

namespace engine {

template <class T>
class FieldTable;

class SortingGroup final : public Component, public DrawScope {
public:
    static void Fields(FieldTable<SortingGroup>& t);

    SortKey sort;

    bool EnterScope(DrawContext& context) override;
};

}  // namespace engine
