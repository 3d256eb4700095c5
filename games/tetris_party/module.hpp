#pragma once
// The block puzzle party's registration: its scene types and data records.

namespace engine {
class TypeRegistry;
}

namespace games::tetris_party {

void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace games::tetris_party
