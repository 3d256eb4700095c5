/*
 * Draws a straight chain between two scene objects, worked out anew in each late update. The
 * distance from the top to the ball's rim sets the number of links and their spacing; the links
 * come from a pool that grows on demand, and those not needed are switched off for later reuse.
 */
#include "games/smashing_letters/hanging_chain.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene_loading/scene_document.hpp"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace games::smashing_letters {

void HangingChain::Fields(engine::FieldTable<HangingChain>& t) {
    t.Add("top", &HangingChain::_top).Required();
    t.Add("ball", &HangingChain::_ball).Required();
    t.Add("ballRadius", &HangingChain::_ballRadius);
    t.Add("link", &HangingChain::_link).Required();
    t.Add("pitch", &HangingChain::_pitch);
    t.Add("edgeWidth", &HangingChain::_edgeWidth);
}

// Clones links until the index exists. Narrowing happens once, at cloning, for odd indexes: with
// the default width, link 1 gets 0.6 of the template's x scale and link 2 all of it.
engine::SceneObject& HangingChain::LinkAt(size_t index) {
    while (_links.size() <= index) {
        auto& link = engine::CloneSceneObject(*_link, &Owner());
        if (_links.size() % 2 == 1) {
            glm::vec3 scale = link.GetTransform().LocalScale();
            link.GetTransform().SetLocalScale({scale.x * _edgeWidth, scale.y, scale.z});
        }
        _links.emplace_back(&link);
    }
    return *_links[index];
}

void HangingChain::LateUpdate(const engine::FrameTime&) {
    size_t shown = 0;
    if (_ball->ActiveInHierarchy()) {
        const glm::vec3 top = _top->GetTransform().Position();
        const glm::vec3 centre = _ball->GetTransform().Position();
        glm::vec2 along = glm::vec2(centre - top);
        const float distance = glm::length(along);
        const float length = distance - _ballRadius;
        // A ball whose centre is within its radius of the top leaves no room for a link. The test
        // also keeps a zero distance out of the division below.
        if (length > 0) {
            along /= distance;
            // Rounding up keeps the step at or below the pitch, so no gaps open: a length of 1.0
            // at pitch 0.34 takes 3 links, 0.333 apart, with middles at about 0.167, 0.5 and
            // 0.833.
            shown = static_cast<size_t>(std::max(1.0f, std::ceil(length / _pitch)));
            const float step = length / static_cast<float>(shown);
            // A link stands along its height: turned from hanging straight down to the chain's way.
            const float angle = std::atan2(along.y, along.x) + glm::half_pi<float>();
            // Straight down gives -90 + 90 = 0 degrees, and a chain pulled level to the right
            // gives 90.
            const glm::quat turn = glm::angleAxis(angle, glm::vec3(0, 0, 1));
            const float depth = Owner().GetTransform().Position().z;
            for (size_t i = 0; i < shown; ++i) {
                auto& link = LinkAt(i).GetTransform();
                glm::vec2 at = glm::vec2(top) + along * (step * (static_cast<float>(i) + 0.5f));
                link.SetPosition({at.x, at.y, depth});
                link.SetRotation(turn);
                LinkAt(i).SetActive(true);
            }
        }
    }
    for (size_t i = shown; i < _links.size(); ++i)
        if (_links[i]) _links[i]->SetActive(false);
}

}  // namespace games::smashing_letters
