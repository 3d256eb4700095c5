#pragma once
// The side panel of the fill-the-gaps game: the shared items panel, whose first three pieces stay
// hidden until it has slid in, then pop in one after another with tap sounds.

#include "engine/tasks/task.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/elements/puzzle/pieces_panel.hpp"
#include "games/fill_the_gaps/fill_the_gaps_enums.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "services/audio/audio_stream.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace games::fill_the_gaps {

class PuzzlePiecesPanel final : public puzzle::PiecesPanel {
public:
    static constexpr int PoppingPieces = 3;
    static constexpr float PulseScale = 1.15f;
    static constexpr float PulseSeconds = 0.5f;
    static constexpr float PopSeconds = 0.3f;

    static void Fields(engine::FieldTable<PuzzlePiecesPanel>& t);

    // The host sounds the panel's bell and pops.
    void Initialize(engine::Handle<GamePartHost> host) { _host = host; }
    void InitializePanelItems(int capacity) override;
    void AddItemToPanel(puzzle::DraggablePuzzlePiece& piece, bool updateOnAdd, float duration) override;
    void SetPanelVisible(bool visible, std::function<void()> onComplete = {}) override;
    // The same, with a coroutine started (not awaited) once the panel has arrived.
    void SetPanelVisibleAsync(bool visible, std::function<engine::Task<>()> onComplete);

private:
    void PlayEffect(FillTheGapsAudioEnum key);

    foundation::RandomList<FillTheGapsAudioEnum> _elementScaleChangeSounds{
        {FillTheGapsAudioEnum::Tap_7, FillTheGapsAudioEnum::Tap_8, FillTheGapsAudioEnum::Tap_9}};
    std::vector<glm::vec3> _piecesOnPanelStartScale;
    engine::Handle<GamePartHost> _host;
    engine::Ref<engine::Tween> _show;
};

}  // namespace games::fill_the_gaps
