#pragma once
// The debug console's learning expectations panel: the expectations the parent chose in the
// questionnaire, as toggles, at most `maxSelected` of them on; setting stores them as the answer
// and tells whoever follows the onboarding's completion that it changed.

#include "core/onboarding/onboarding_storage.hpp"
#include "screens/onboarding/onboarding_choices.hpp"
#include "ui/development/development_contracts.hpp"
#include "ui/development/development_view.hpp"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Toggle;
}

namespace screens::onboarding {

struct ExpectationViewData {
    choice::LearningExpectation Expectation = choice::LearningExpectation::None;
    engine::Handle<engine::Toggle> Toggle;
};

class LearningExpectationsDevelopmentView final : public ui::development::DevelopmentView,
                                                  public ui::development::IInjectedDevelopmentPart {
public:
    static constexpr std::string_view PanelPath = "Development/LearningExpectations";
    static constexpr std::string_view AnswerKey = "LearningExpectation";

    std::vector<ExpectationViewData> rows;
    engine::Handle<engine::Button> setButton;
    int maxSelected = 3;

    void Construct(engine::Container& container) override;
    void Construct(std::shared_ptr<core::onboarding::OnBoardingStorage> onBoardingStorage) {
        _onBoardingStorage = std::move(onBoardingStorage);
    }
    void Show() override;
    void Hide() override;
    void SetValues();

    static void Register(engine::Ref<engine::FontLibrary> fonts, std::function<glm::ivec2()> screenPixels);

private:
    void OnToggleChanged();
    void Unlisten();
    std::shared_ptr<core::onboarding::OnBoardingStorage> _onBoardingStorage;
    std::vector<std::function<void()>> _unlisten;
};

}  // namespace screens::onboarding
