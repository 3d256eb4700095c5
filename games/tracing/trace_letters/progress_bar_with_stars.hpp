#pragma once
// The star bar at the top of the portal game's screen: a row of star slots that fill one a level.
// A star grows in at the middle of the play, flies into the first empty slot and lights it; a full
// bar is emptied for the next round.

#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/tasks/task.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"

#include <glm/vec4.hpp>

#include <vector>

namespace games::tracing {

class ProgressBarWithStars final : public engine::Component {
public:
    static constexpr float ShownY = -130;  // anchored y, reference pixels
    static constexpr float HiddenY = 150;
    static constexpr float SlideTime = 0.5f;
    static constexpr float StarGrowTime = 0.4f;
    static constexpr float StarFlightTime = 1;

    static void Fields(engine::FieldTable<ProgressBarWithStars>& t);

    int CollectedStarsCount() const noexcept { return _enabledStarsAmount; }
    bool AllStarsFilled() const noexcept { return _enabledStarsAmount == static_cast<int>(_stars.size()); }
    int SlotCount() const noexcept { return static_cast<int>(_stars.size()); }
    const engine::UiImage* Slot(int index) const { return _stars.at(static_cast<size_t>(index)).TryGet(); }
    engine::RectTransform* FlyingStar() const { return _starToMove.TryGet(); }

    // The bar slides down into view, or up out of it; neither is awaited.
    void Show();
    void Hide();
    // The star grows in at the world's origin, flies into the first empty slot taking its size, and
    // lights it. Ends early, quietly, when the game is left.
    engine::Task<> MoveStarToBar();
    // The flying star takes its authored size again.
    void ResetStarSize();
    // The flying star back at the origin; a full bar emptied.
    void Reset();

    // From the scene builder: the camera that shows the world the star sets off from.
    engine::Handle<engine::SceneCamera> Camera;

protected:
    void OnStarted() override;

private:
    engine::RectTransform* BarRect() const { return Owner().GetComponent<engine::RectTransform>(); }
    // The flying star's anchored position that puts it over a point of the world.
    glm::vec2 AnchoredOverWorld(glm::vec3 world) const;
    // The same over a point of the canvas.
    glm::vec2 AnchoredOverCanvas(glm::vec3 canvasPoint) const;
    void PutStarAtOrigin();

    std::vector<engine::Handle<engine::UiImage>> _stars;
    engine::Handle<engine::RectTransform> _starToMove;
    glm::vec4 _emptyStarColor{1, 1, 1, 0.35f};
    glm::vec4 _filledStarColor{1};
    int _enabledStarsAmount = 0;
    glm::vec2 _startStarToMoveSizeDelta{0};
};

}  // namespace games::tracing
