#pragma once
// Makes the onboarding page views and their parts authorable in view templates.

namespace engine {
class TypeRegistry;
}

namespace screens::onboarding {

void RegisterOnboardingViewTypes(engine::TypeRegistry& registry);

}  // namespace screens::onboarding
