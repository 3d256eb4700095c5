#pragma once
// Registers the puzzle pieces' and generators' types by name, for scenes written as text and for
// the piece pool's copies.

namespace engine {
class TypeRegistry;
}

namespace games::puzzle {

void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace games::puzzle
