#pragma once
// The crane's chain as it is drawn: links laid end to end, slightly overlapping, in a straight
// line from the boom's tip to the ball's rim, as many as that length takes. The physics chain
// behind it keeps its own few links, which a swing to a far block would pull apart; the drawn
// chain grows with the swing and shortens as the ball swings back, and hides with the ball.

#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"

#include <vector>

namespace games::smashing_letters {

class HangingChain final : public engine::Component {
public:
    static void Fields(engine::FieldTable<HangingChain>& t);

protected:
    void LateUpdate(const engine::FrameTime& time) override;

private:
    engine::SceneObject& LinkAt(size_t index);

    // Authored.
    engine::Handle<engine::SceneObject> _top;   // where the chain hangs from
    engine::Handle<engine::SceneObject> _ball;  // what hangs from it
    float _ballRadius = 0.45f;
    engine::Handle<engine::SceneObject> _link;  // the template of a link, inactive
    float _pitch = 0.34f;                       // from one link's middle to the next's
    // Every other link is seen edge on, this much narrower.
    float _edgeWidth = 0.6f;

    std::vector<engine::Handle<engine::SceneObject>> _links;
};

}  // namespace games::smashing_letters
