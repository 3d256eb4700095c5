#pragma once
// A fill-the-gaps level is a location: a picture made of pieces, each showing one named object.
// The location controller builds it, chooses at random which pieces become gaps (as many as the
// difficulty asks), leaves an invisible slot where each of them was, puts their pieces on the side
// panel, and flies a piece into its slot when it is placed. A slot's install area decides whether a
// piece, by its pivot, is over it.

#include "engine/core/event.hpp"
#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "games/elements/layout/selection_rect.hpp"
#include "games/elements/puzzle/base_puzzle_piece.hpp"
#include "games/elements/puzzle/pieces_panel.hpp"
#include "games/fill_the_gaps/fill_the_gaps_data.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "services/audio/audio_stream.hpp"

#include <memory>
#include <vector>

namespace games::effects {
class ParticlePlayer;
}

namespace games::fill_the_gaps {

class SlotPuzzlePiece final : public puzzle::DraggablePuzzlePiece {
public:
    static void Fields(engine::FieldTable<SlotPuzzlePiece>& t);

    // The main renderer's world size.
    glm::vec2 Size() const override;
    // Scales the piece so that its longer side fits the box's shorter side; its picture keeps its
    // drawn size.
    void SetSize(glm::vec2 box) override;
    // Not installed, touchable, its start data saved; its authored collider stays, since it makes
    // the install area.
    void PrepareToGame() override;

    glm::vec2 InstallAreaSize() const;
    glm::vec2 InstallAreaOffset() const;

    PuzzleItemsEnum PuzzleType = PuzzleItemsEnum::None;

private:
    float _slotAreaCoefficient = 1;
};

class PuzzleSlot final : public engine::Component {
public:
    void SetInstallArea(glm::vec2 size, glm::vec2 offset);
    // The left and bottom edges are inside, the right and top ones outside; z is ignored.
    bool IsPositionInInstallationArea(glm::vec3 point) const;

    engine::Handle<engine::SpriteRenderer> Renderer;

private:
    engine::Handle<layout::SelectionRect> _installArea;
};

class SlotPuzzleLocation final : public engine::Component {
public:
    static void Fields(engine::FieldTable<SlotPuzzleLocation>& t);
    std::vector<engine::Handle<SlotPuzzlePiece>> AvailableSlots;
};

class SlotsLocationController final : public engine::Component {
public:
    static void Fields(engine::FieldTable<SlotsLocationController>& t);

    // The host sounds a landing; without one (a board tried alone) the landings are silent.
    void Initialize(engine::Handle<GamePartHost> host, engine::Handle<effects::ParticlePlayer> particles,
                    engine::Handle<puzzle::PiecesPanel> panel);
    // Builds the level from a location (a template object, copied under the container). Throws
    // std::invalid_argument for a difficulty without a number of gaps.
    void CreateLocation(SlotPuzzleLocation& location, DifficultyType difficulty);
    // The objects of the open gaps, in the order the gaps were made (the panel's order).
    std::vector<PuzzleItemsEnum> GetAllPuzzleItems() const;
    bool IsPieceNearRightSlot(const SlotPuzzlePiece* piece) const;
    bool IsPieceNearAnySlot(const SlotPuzzlePiece* piece) const;
    // Flies a gap's piece into its slot and finishes the placement when it lands.
    void InstallSlot(SlotPuzzlePiece* piece);
    // The last level's location and pieces go, placed or still on the panel; the map stays the same
    // object, empty.
    void ResetData();

    // The open gaps, in the order they were made.
    const std::vector<std::pair<engine::Handle<SlotPuzzlePiece>, engine::Handle<PuzzleSlot>>>& SlotsMap()
        const noexcept {
        return *_slotsMap;
    }
    std::shared_ptr<std::vector<std::pair<engine::Handle<SlotPuzzlePiece>, engine::Handle<PuzzleSlot>>>>
    SharedSlotsMap() const noexcept {
        return _slotsMap;
    }
    SlotPuzzleLocation* GameLocation() const { return _gameLocation.TryGet(); }

    engine::Event<PuzzleItemsEnum>& PieceInstalled() noexcept { return _pieceInstalled; }
    engine::Event<PuzzleItemsEnum>& Completed() noexcept { return _completed; }

    // Authored.
    engine::Handle<engine::SceneObject> LocationContainer;
    std::vector<PuzzleDifficultyToSizeData> DifficultySettings;
    float PanelUpdateDuration = 0.5f;
    // World units a second.
    float InstallationSpeed = 15;

private:
    PuzzleSlot* SlotOf(const SlotPuzzlePiece* piece) const;
    PuzzleSlot& MakeSlot(SlotPuzzlePiece& piece);
    void FinishInstall(engine::Handle<SlotPuzzlePiece> piece, engine::Handle<PuzzleSlot> slot);

    engine::Handle<puzzle::PiecesPanel> _puzzlePiecesPanel;
    engine::Handle<GamePartHost> _host;
    engine::Handle<effects::ParticlePlayer> _particlePlayer;
    std::shared_ptr<std::vector<std::pair<engine::Handle<SlotPuzzlePiece>, engine::Handle<PuzzleSlot>>>> _slotsMap =
        std::make_shared<std::vector<std::pair<engine::Handle<SlotPuzzlePiece>, engine::Handle<PuzzleSlot>>>>();
    engine::Handle<SlotPuzzleLocation> _gameLocation;
    std::vector<engine::Handle<engine::SceneObject>> _usedPuzzles;
    engine::Event<PuzzleItemsEnum> _pieceInstalled;
    engine::Event<PuzzleItemsEnum> _completed;
};

}  // namespace games::fill_the_gaps
