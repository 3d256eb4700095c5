#pragma once
// The game camera at every screen shape. A game lays its board out in world units (for a 4:3
// screen at the camera's height, about the point the camera first looks at, and carried along
// where the game pans the camera on) and its backdrop across a 21:9 one; each frame this widens the
// camera's view just enough that the board shows whole, clear of the menu button in the top left
// corner, with a column on its left where Tibo stands whole at the bottom; the backdrops grow with
// the view so that they still cover it. A part of the board raised over the bottom left corner
// lets Tibo stand beneath it instead of beside it, when that needs the smaller view. A game that
// names a least height lets a wide screen close the view in on the board, which then stands in its
// middle.

#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <vector>

namespace games {

// A world rectangle: its lower left and upper right corners.
struct WorldRect {
    glm::vec2 Min{0};
    glm::vec2 Max{0};
};

// What the fit keeps whole.
struct CameraFitSettings {
    // Half the view's height the game is drawn for.
    float HalfHeight = 3.6f;
    WorldRect Board;
    // A part of the board left of it, raised over the bottom left corner: Tibo stands whole either
    // beside it or beneath it, whichever needs the smaller view. Empty: none.
    std::optional<WorldRect> Raised;
    // On a screen wide enough, the view may close in down to this half height, slid sideways so that
    // the board with Tibo's column beside it stands in its middle, whenever that shows the board
    // larger; the backdrops and what stands beside then shrink and slide with the view, so that
    // they stand on the screen as authored. Empty: never lower than `HalfHeight`, looking where
    // the camera was placed.
    std::optional<float> LeastHalfHeight;
    // Root objects of the scene drawn behind the game, authored for `HalfHeight`.
    std::vector<std::string> Backdrops;
    // Root objects laid out beside what a camera canvas of the game shows (a canvas fills the view,
    // so it grows with it): their places grow with the view as the backdrops' do, their size stays.
    std::vector<std::string> Beside;
    // The root object standing beside the board, whole, at the bottom left; empty: none.
    std::string Mascot;
    // World units between the view's edges, Tibo and the board.
    float Margin = 0.2f;
};

// The half width of a view that shows `board` whole at `aspect` (width over height), beside a column
// `column` world units wide at its left, clear of a corner `corner` (fractions of the screen's width
// and height) at its top left, and never lower than `halfHeight`.
float FittedHalfWidth(const WorldRect& board, float halfHeight, float aspect, float column, glm::vec2 corner);

// The same with a raised part of the board, `raised`, that Tibo, `mascot` world units tall, may
// stand beneath, `margin` above the view's bottom, instead of beside it; both are given about the
// point the camera looks at, their margins included.
float FittedHalfWidth(const WorldRect& board, const WorldRect& raised, float halfHeight, float aspect, float column,
                      glm::vec2 corner, float mascot, float margin);

// A view fitted to the board: its half width and how far it slides sideways, in world units.
struct FittedView {
    float HalfWidth = 0;
    float Slide = 0;
};

// The smaller of the view that looks at the point the camera was placed at, never lower than
// `halfHeight`, and the view slid so that the board with Tibo's column beside it stands in its
// middle, never lower than `leastHalfHeight`; the board and the raised part (which may be empty)
// are given about that point, their margins included.
FittedView FitView(const WorldRect& board, const std::optional<WorldRect>& raised, float halfHeight,
                   float leastHalfHeight, float aspect, float column, glm::vec2 corner, float mascot, float margin);

class GameCameraFit final : public engine::Component {
public:
    void Construct(CameraFitSettings settings, engine::Handle<engine::Canvas> canvas,
                   engine::Handle<engine::RectTransform> menuButton);

protected:
    void LateUpdate(const engine::FrameTime& time) override;

private:
    void FindParts();
    // Tibo's box in his pose of the moment, in world units about his root.
    std::optional<glm::vec4> MascotPose() const;

    CameraFitSettings _settings;
    engine::Handle<engine::Canvas> _canvas;
    engine::Handle<engine::RectTransform> _menuButton;
    engine::Handle<engine::SceneObject> _mascot;
    glm::vec4 _mascotBox{0};
    struct Backdrop {
        engine::Handle<engine::SceneObject> Object;
        glm::vec3 Position{0};
        glm::vec3 Scale{1};
        bool Grows = true;
    };
    std::vector<Backdrop> _backdrops;
    // Where the camera was placed, which a slide starts from (with a least half height).
    std::optional<glm::vec3> _placedAt;
    // Where the camera looked when first fitted, about which the board is authored.
    std::optional<glm::vec2> _boardAt;
    bool _found = false;
    bool _backdropsFound = false;
    glm::vec2 _view{0};
};

}  // namespace games
