#pragma once
// The debug console's onboarding skipper: it finishes the questionnaire open in the menu at once,
// as a questionnaire finished with no group skipped, so that what follows it opens. With the
// onboarding already completed, or no questionnaire open, it does nothing.

#include "core/onboarding/onboarding_storage.hpp"
#include "ui/development/development_contracts.hpp"

#include <memory>

namespace screens::onboarding {

class OnboardingSkipper final : public ui::development::IDevelopmentFeature,
                                public ui::development::IInjectedDevelopmentPart {
public:
    void Construct(engine::Container& container) override;
    void Construct(std::shared_ptr<core::onboarding::OnBoardingStorage> onBoardingStorage) {
        _onBoardingStorage = std::move(onBoardingStorage);
    }
    void Invoke() override;

private:
    std::shared_ptr<core::onboarding::OnBoardingStorage> _onBoardingStorage;
};

}  // namespace screens::onboarding
