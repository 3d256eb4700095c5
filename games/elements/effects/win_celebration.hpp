#pragma once
// The app's celebration of a won level, for a game whose own win is quiet: the kit's confetti
// rains over the whole view and the scene's character, when it has one, cheers once and goes back
// to its idle. `Begin` starts it and tells the host that the win is being celebrated; `End` stops
// the rain before the next level. `Rain` throws the same confetti without a cheer or a word to the
// host, for a game that rains it within a level, at the end of one of its scenes. A game puts a
// `confetti` copy over the view it wins in.
// The kit's confetti is thrown upwards before it falls; it starts `fallenSeconds` on, so that it
// rains over the whole view as the win is told rather than seconds later, and as wide as the view
// on the widest screens. It is thrown from `aboveView` over the view's top edge, however tall the
// view is, so that the thick band of pieces just thrown hangs out of sight and the rain looks the
// same at every shape: placed at the top of a wide view, it hung inside a taller one (4:3) and
// buried what lay beneath. The rain falls beneath the words
// and letters the game shows, so that none of them is ever read against a piece of it, beneath the
// cheering character, and beneath what the game names in `shown`: the thing won (the sentence's
// picture, the traced word), seen whole while it rains. A thing won that the game makes while it
// runs (a pattern laid out for the level) is handed to `Begin`, for that celebration.

#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/skeleton/skeleton_animation.hpp"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace games {
class GamePartHost;
}

namespace games::effects {

class WinCelebration final : public engine::Component {
public:
    static void Fields(engine::FieldTable<WinCelebration>& t);

    // Restarts the confetti, plays the cheer and raises the host's CelebrateWin; the rain falls
    // beneath `won` as beneath `shown`, until End.
    void Begin(GamePartHost& host, std::vector<engine::Handle<engine::SceneObject>> won = {});
    // Restarts the confetti alone, falling as at a win's celebration.
    void Rain();
    void End();
    bool IsCelebrating() const;
    // What the running celebration was handed as won.
    const std::vector<engine::Handle<engine::SceneObject>>& Won() const noexcept { return _won; }

private:
    // The width a rain centred at `centreX` falls across: the main camera's view, a piece's width
    // beyond each side, however far from the view's middle the game placed the confetti.
    static float ViewWidth(float centreX);
    // The lowest drawing order among the scene's shown texts, each taken with the sorting group it
    // is drawn in; the largest order when none is shown.
    static int LowestTextOrder(const engine::Scene& scene);
    // The lowest drawing order of what is drawn of the objects in `shown` and in the won ones
    // handed to Begin, and below them; the largest order when nothing is.
    int LowestShownOrder() const;
    // Raises the rain to throw its pieces from `aboveView` over the main camera's top edge, where
    // the game placed it lower; where it placed it higher, it is left there.
    void LiftAboveView(engine::SceneObject& confetti);

    engine::Handle<engine::SceneObject> _confetti;
    engine::Handle<engine::SkeletonAnimation> _cheerer;
    std::vector<engine::Handle<engine::SceneObject>> _shown;
    std::vector<engine::Handle<engine::SceneObject>> _won;
    std::string _cheerAnimation = "Win";
    std::string _idleAnimation = "Idle";
    float _fallenSeconds = 1.5f;
    // World units between the view's top edge and the middle of the band the pieces are thrown from.
    float _aboveView = 1.0f;
    // Where the game placed the rain, under its parent, kept from the first win: each win lifts it
    // from there.
    std::optional<glm::vec3> _placedAt;
    // The rain's drawing order where no text is shown beneath it: over the whole scene.
    int _rainOrder = 1500;
};

}  // namespace games::effects
