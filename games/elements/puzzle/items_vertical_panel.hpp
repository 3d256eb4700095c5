#pragma once
// A side panel that slides in and out and holds a column of draggable puzzle pieces, top first. The
// top `MaxPiecesOnPanel` pieces lie in the panel's content area and can be played; those below them
// wait under the panel's sprite mask and move up as pieces above leave. A game initialises it with
// the level's number of pieces, adds the pieces, shows it, and removes each piece the child places,
// followed by an update that moves the rest up. Games with their own panel override the three
// virtual operations.

#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tween/tween.hpp"
#include "games/elements/puzzle/base_puzzle_piece.hpp"

#include <glm/glm.hpp>

#include <functional>
#include <vector>

namespace games::puzzle {

// A rectangle of the world: its lower left corner and its size.
struct PanelContentRect {
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;

    glm::vec2 Min() const noexcept { return {X, Y}; }
    glm::vec2 Max() const noexcept { return {X + Width, Y + Height}; }
    glm::vec2 Center() const noexcept { return {X + Width / 2, Y + Height / 2}; }
    friend bool operator==(const PanelContentRect&, const PanelContentRect&) = default;
};

class ItemsVerticalPanel : public engine::Component {
public:
    static void Fields(engine::FieldTable<ItemsVerticalPanel>& t);

    // Pieces on the panel are drawn this many orders above the panel's picture.
    static constexpr int PieceOrderAbovePanel = 5;

    // A new empty stack with room for `defaultPanelCapacity` pieces, the content area inside the
    // panel's picture, the cell size that fits `MaxPiecesOnPanel` cells in it, and one anchor per
    // piece ("Cell_0", ...), top first; the anchors from `MaxPiecesOnPanel` on lie below the content
    // area. The anchors of an earlier initialisation are destroyed.
    virtual void InitializePanelItems(int defaultPanelCapacity);
    // Slides the panel from its hidden point to its shown point (or back) at `PanelSpeed`, with a
    // slight overshoot; once shown, its playable pieces are made ready. A slide still running is
    // completed first.
    virtual void SetPanelVisible(bool visibilityState, std::function<void()> onComplete = {});
    // Puts the piece at the bottom of the stack, sized to a cell and drawn over the panel; below the
    // playable cells it shows only inside the panel's mask. With `updateOnAdd` the stack then moves
    // to its anchors over `duration` seconds.
    virtual void AddPuzzlePieceToPanel(DraggablePuzzlePiece& pieceToAdd, bool updateOnAdd, float duration);

    // Moves each piece to its anchor (past the anchors: to the last one). At once when `duration` is
    // 0 or less, followed by PrepareContentToUse; otherwise over `duration` seconds, each piece that
    // arrives in a playable cell leaving the mask, and PrepareContentToUse at the end. With a
    // duration and fewer pieces than `MaxPiecesOnPanel` nothing moves: the pieces already lie in
    // playable cells. `onComplete` is called in every case.
    void UpdatePiecesOnPanel(float duration, std::function<void()> onComplete = {});
    // Takes the piece off the stack (and out of its parent with `resetParent`); the others keep their
    // places until the next update.
    void RemoveObjectFromPanel(DraggablePuzzlePiece& pieceToRemove, bool resetParent);
    // The playable pieces are made ready to play, those below them untouchable.
    void PrepareContentToUse();

    bool IsEmpty() const noexcept { return _isEmpty; }

    // Authored.
    engine::Handle<engine::SpriteRenderer> PanelRenderer;
    engine::Handle<engine::SceneObject> PiecesContainer;
    int MaxPiecesOnPanel = 3;
    float PiecesGap = 0;
    float TopContentOffset = 0;
    float BottomContentOffset = 0;
    float LeftContentOffset = 0;
    float RightContentOffset = 0;
    // World units a second.
    float PanelSpeed = 5;
    engine::Handle<engine::SceneObject> PanelHiddenPoint;
    engine::Handle<engine::SceneObject> PanelShownPoint;

    // Made by InitializePanelItems and the operations.
    std::vector<engine::Handle<DraggablePuzzlePiece>> PiecesOnPanel;
    PanelContentRect ContentRect;
    glm::vec2 CellSize{0};
    std::vector<engine::Handle<engine::SceneObject>> PiecesAnchors;

protected:
    void OnCreated() override { PiecesOnPanel.reserve(3); }

private:
    engine::SpriteRenderer& Panel() const;
    glm::vec3 AnchorOf(size_t index) const;

    bool _isEmpty = false;
    engine::Ref<engine::Tween> _slide;
};

}  // namespace games::puzzle
