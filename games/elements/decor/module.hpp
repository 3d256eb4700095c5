#pragma once
// Registers the decor kit's types by name, for scenes written as text: the decor item, its move
// controller and the world-space button that the Halloween creator, the elf workshop and the
// sticker pack share.

namespace engine {
class TypeRegistry;
}

namespace games::decor {

void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace games::decor
