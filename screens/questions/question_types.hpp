#pragma once
// Makes every authorable piece of the question views known to the type registry: the views,
// answer selectors, progress points and view modules.

namespace engine {
class TypeRegistry;
}

namespace screens::questions {

void RegisterQuestionTypes(engine::TypeRegistry& registry);

}  // namespace screens::questions
