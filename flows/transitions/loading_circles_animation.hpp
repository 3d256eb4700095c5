#pragma once
// A row of circles lit one after another, each lighting while the one before it dims, in a loop
// until stopped or until the component is deactivated.

#include "engine/scene/component.hpp"
#include "engine/ui/ui_image.hpp"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace flows::transitions {

class LoadingCirclesAnimation final : public engine::Component {
public:
    // Seconds a circle takes to light.
    static constexpr float StepSeconds = 0.4f;

    // In lighting order.
    std::vector<engine::Handle<engine::UiImage>> _loadingCircles;
    glm::vec4 _inactiveCircle{1, 1, 1, 0.35f};
    bool _autoStart = false;

    void StartAnimation();
    void StopAnimation();
    bool IsAnimating() const { return _routine.has_value(); }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    engine::Task<> CycleAsync();

    std::optional<engine::RoutineId> _routine;
};

}  // namespace flows::transitions
