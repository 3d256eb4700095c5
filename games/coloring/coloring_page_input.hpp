#pragma once
// The drawing screen's page: where it stands for the screen's shape, and the child's touches on it.
//
// LineSettings is what the following strokes paint with: the brush bar gives the tool and its
// size, the palette the colour. ColoringPageInput follows the game's touches: a touch that begins
// on the open page, and not on a button over it, paints there with the line settings, and raises
// PointerDown and PointerUp with its world point and Dragged for each move between.

#include "engine/core/event.hpp"
#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "games/coloring/coloring_settings.hpp"
#include "games/elements/paint/paint_canvas_view.hpp"
#include "games/framework/input/game_play_input.hpp"

#include <glm/vec2.hpp>

#include <memory>

namespace engine {
class SceneCamera;
}

namespace games::coloring {

class LineSettings final {
public:
    // The tool and its size; the colour stays.
    void SetBrush(const paint::PaintStyle& brush);
    void SetColor(glm::u8vec4 colour);
    const paint::PaintStyle& Style() const noexcept { return _style; }

private:
    paint::PaintStyle _style;
};

class ColoringPageInput final : public engine::Component {
public:
    // The page keeps this much of the screen's height free above and below it, in world units.
    static constexpr float VerticalMargin = 0.35f;

    static void Fields(engine::FieldTable<ColoringPageInput>& t);

    // Authored: the page on screen.
    engine::Handle<paint::PaintCanvasView> _canvas;

    // The game's touches, the camera that sees the page and what strokes paint with.
    void Construct(std::shared_ptr<IGamePlayInput> input, engine::Handle<engine::SceneCamera> camera,
                   std::shared_ptr<LineSettings> lineSettings);
    // Places the page for the screen's shape: at the position its range gives, as large as fits
    // between the screen's bound offset on either side and the margin above and below.
    void Initialize(std::shared_ptr<const CanvasSettings> settings);
    // Again for the screen as it is now (a window that changed its shape).
    void Place();

    paint::PaintCanvasView& Canvas() const { return _canvas.Get(); }
    const std::shared_ptr<LineSettings>& Line() const noexcept { return _lineSettings; }
    bool IsPainting() const noexcept { return _painting; }

    engine::Event<glm::vec2> PointerDown;
    engine::Event<glm::vec2> PointerUp;
    engine::Event<> Dragged;

protected:
    void OnDestroyed() override;
    void Update(const engine::FrameTime& time) override;

private:
    void OnFingerDown(GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray);
    void OnDrag(float distance, GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray);
    void OnFingerUp(GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray);
    // Whether a button or another graphic of the screen lies over the world point.
    bool IsUnderUi(glm::vec2 world) const;
    void Unhook();

    std::shared_ptr<IGamePlayInput> _input;
    engine::Handle<engine::SceneCamera> _camera;
    std::shared_ptr<LineSettings> _lineSettings;
    std::shared_ptr<const CanvasSettings> _settings;
    glm::ivec2 _placedFor{0};
    bool _painting = false;
    glm::vec2 _last{0};
};

}  // namespace games::coloring
