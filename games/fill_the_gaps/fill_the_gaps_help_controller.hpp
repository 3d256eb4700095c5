#pragma once
// The fill-the-gaps hints: a hand that shows which piece of the panel goes into which gap, and a
// tutorial that dims the scene, lets the hand carry a piece into its gap and places it. Both choose
// among the open gaps whose pieces lie in the panel's first three places.

#include "engine/tasks/task_scope.hpp"
#include "engine/tween/tween.hpp"
#include "games/elements/effects/hint_hand.hpp"
#include "games/fill_the_gaps/slots_location.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/framework/game/held_sound.hpp"

#include <optional>
#include <utility>

namespace games::fill_the_gaps {

class FillTheGapsHelpController final : public engine::ScopedObject {
public:
    // Seconds the tutorial takes to dim the scene; it clears it in the overlay's own time.
    static constexpr float FaderShowSeconds = 1;
    // Where the piece the tutorial carries sorts while it runs: over the dimming (1900), under the
    // hand (2000).
    static constexpr int OverDimmingOrder = 1950;
    static constexpr glm::vec2 PulseSize{1.2f, 1.2f};
    static constexpr effects::DragHandMotion HandMotion{.scaleSeconds = 0.3f,
                                                        .pressPause = 0.3f,
                                                        .pulseSize = PulseSize.x,
                                                        .pulseSeconds = 0.5f,
                                                        .pulses = 1,
                                                        .pause = 0.3f,
                                                        .moveSeconds = 1};
    static constexpr int PanelPlaces = 3;

    // `hand`: the hint hand, whose position is its fingertip.
    FillTheGapsHelpController(engine::Handle<GamePartHost> host, engine::Handle<engine::SceneObject> hand,
                              engine::Handle<SlotsLocationController> location);

    engine::Task<> ShowHandHelperAsync();
    engine::Task<> ShowTutorialAsync();
    engine::Task<> HideHandHelperAsync();
    void HideHandHelper();

    // An open gap whose piece lies in the panel's first places, each equally likely; none when no
    // such gap is open.
    std::optional<std::pair<engine::Handle<SlotPuzzlePiece>, engine::Handle<PuzzleSlot>>> GetHelpedPuzzlePiece() const;

private:
    void PlayPrompt();
    void PlaceCircle(glm::vec3 world);

    engine::Handle<GamePartHost> _host;
    engine::Handle<engine::SceneObject> _helpHand;
    engine::Handle<SlotsLocationController> _slotsLocationController;
    engine::Ref<engine::Tween> _sequence;
    HeldSound _audioStream;
};

}  // namespace games::fill_the_gaps
