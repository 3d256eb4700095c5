#pragma once
// The candy words game's registration: the records and enumerations its data assets name.

namespace engine {
class TypeRegistry;
}

namespace games::candy_words {

void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace games::candy_words
