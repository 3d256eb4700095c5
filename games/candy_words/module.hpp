#pragma once
// The candy words game's registration: its types and its built game.

namespace engine {
class TypeRegistry;
}

namespace games::candy_words {

void RegisterTypes(engine::TypeRegistry& registry);
// Registers the built game with the game framework.
void Register();

}  // namespace games::candy_words
