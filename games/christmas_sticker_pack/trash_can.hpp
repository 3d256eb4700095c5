#pragma once
// The trash can shown while a board sticker is dragged: its lid opens and its background changes
// colour while the sticker lies over it, each change tweened once, and it hides closed as the drag
// ends.

#include "games/christmas_sticker_pack/sticker_board_flow.hpp"

#include <glm/glm.hpp>

namespace games::christmas_sticker_pack {

struct TrashCanState {
    glm::vec4 BgColor{1};
    // The lid's rotation, Euler angles in degrees.
    glm::vec3 TopRotation{0};
};

// The drawn can.
class ITrashCanView {
public:
    virtual ~ITrashCanView() = default;
    virtual bool IsActive() const = 0;
    virtual void SetActive(bool active) = 0;
    // In board pixels.
    virtual BoardRect Rect() const = 0;
    // Tweens the background's colour and the lid's rotation (the shortest way) to `state`; at once
    // for a duration of 0.
    virtual void Apply(const TrashCanState& state, float duration) = 0;
};

class TrashCanController final : public ITrashCanController {
public:
    TrashCanController(ITrashCanView& view, TrashCanState open, TrashCanState closed, float duration);

    void Initialize() override { Hide(); }
    void Hide() override;
    void TryToActivateTrashCan(const BoardRect& rect) override;
    // Rectangles that only touch do not overlap.
    bool IsOverlaps(const BoardRect& rect) const override;

private:
    enum class Lid { None, Open, Closed };
    void Show();
    void ApplyState(Lid lid, float duration);

    ITrashCanView& _view;
    TrashCanState _open;
    TrashCanState _closed;
    float _duration;
    Lid _current = Lid::None;
};

}  // namespace games::christmas_sticker_pack
