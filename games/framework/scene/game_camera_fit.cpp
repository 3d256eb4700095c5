#include "games/framework/scene/game_camera_fit.hpp"

#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/ui/event_system.hpp"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace games {

float FittedHalfWidth(const WorldRect& board, float halfHeight, float aspect, float column, glm::vec2 corner) {
    float halfWidth = halfHeight * aspect;
    halfWidth = std::max(halfWidth, board.Max.x);
    halfWidth = std::max(halfWidth, -board.Min.x + column);
    halfWidth = std::max(halfWidth, aspect * std::max(-board.Min.y, board.Max.y));
    // The corner is cleared either beside the board or above it, whichever needs the smaller view.
    constexpr float Widest = 0.45f;
    const float besideNeeds = -board.Min.x / (1 - 2 * std::min(corner.x, Widest));
    const float aboveNeeds = aspect * board.Max.y / (1 - 2 * std::min(corner.y, Widest));
    return std::max(halfWidth, std::min(besideNeeds, aboveNeeds));
}

float FittedHalfWidth(const WorldRect& board, const WorldRect& raised, float halfHeight, float aspect, float column,
                      glm::vec2 corner, float mascot, float margin) {
    // Whole and clear of the menu button as one board with it, with no column beside it.
    const WorldRect both{glm::min(board.Min, raised.Min), glm::max(board.Max, raised.Max)};
    float halfWidth = std::max(FittedHalfWidth(board, halfHeight, aspect, column, {0, 0}),
                               FittedHalfWidth(both, halfHeight, aspect, 0, corner));
    // Tibo beside it, or beneath it: standing a margin above the view's bottom, his top below its
    // bottom (which holds its own margin).
    const float besideNeeds = -raised.Min.x + column;
    const float beneathNeeds = aspect * (mascot + margin - raised.Min.y);
    return std::max(halfWidth, std::min(besideNeeds, beneathNeeds));
}

FittedView FitView(const WorldRect& board, const std::optional<WorldRect>& raised, float halfHeight,
                   float leastHalfHeight, float aspect, float column, glm::vec2 corner, float mascot, float margin) {
    auto fit = [&](float slide, float least) {
        const glm::vec2 by{slide, 0};
        const WorldRect slid{board.Min - by, board.Max - by};
        if (!raised) return FittedHalfWidth(slid, least, aspect, column, corner);
        const WorldRect slidRaised{raised->Min - by, raised->Max - by};
        return FittedHalfWidth(slid, slidRaised, least, aspect, column, corner, mascot, margin);
    };
    FittedView placed{fit(0, halfHeight), 0};
    if (leastHalfHeight >= halfHeight) return placed;
    // Tibo's column beside the board's left edge, the board's right edge: the middle of the two.
    const float left = std::min(board.Min.x, raised ? raised->Min.x : board.Min.x) - column;
    const float right = std::max(board.Max.x, raised ? raised->Max.x : board.Max.x);
    const float slide = (left + right) / 2;
    FittedView slid{fit(slide, leastHalfHeight), slide};
    return slid.HalfWidth < placed.HalfWidth ? slid : placed;
}

void GameCameraFit::Construct(CameraFitSettings settings, engine::Handle<engine::Canvas> canvas,
                              engine::Handle<engine::RectTransform> menuButton) {
    _settings = std::move(settings);
    _canvas = std::move(canvas);
    _menuButton = std::move(menuButton);
}

void GameCameraFit::FindParts() {
    // The game's objects are loaded after the template's, so they are looked for once the scene
    // runs; Tibo until his skeleton has a pose to measure.
    _found = true;
    auto& scene = Owner().GetScene();
    // Their authored place and size, once, before the fit grows them.
    auto find = [&](const std::vector<std::string>& names, bool grows) {
        for (const auto& name : names)
            for (const auto& root : scene.Roots())
                if (root->Name() == name)
                    _backdrops.push_back(
                        {root, root->GetTransform().LocalPosition(), root->GetTransform().LocalScale(), grows});
    };
    if (!_backdropsFound) {
        find(_settings.Backdrops, true);
        find(_settings.Beside, false);
    }
    _backdropsFound = true;
    if (_settings.Mascot.empty()) return;
    for (const auto& root : scene.Roots()) {
        if (root->Name() != _settings.Mascot) continue;
        _mascot = root;
        // His box as he first stands, a little wider for the arm he waves.
        if (auto box = MascotPose()) {
            constexpr float WaveAllowance = 0.15f;
            const float width = box->z - box->x;
            _mascotBox = {box->x, box->y, box->z + width * WaveAllowance, box->w};
            _found = width > 0;
        }
        break;
    }
}

std::optional<glm::vec4> GameCameraFit::MascotPose() const {
    auto* skeleton = _mascot->GetComponent<engine::SkeletonAnimation>();
    if (!skeleton) return std::nullopt;
    const glm::vec4 box = skeleton->GetSkeleton().Bounds();
    const glm::vec3 scale = glm::abs(_mascot->GetTransform().LocalScale());
    return glm::vec4{box.x * scale.x, box.y * scale.y, box.z * scale.x, box.w * scale.y};
}

void GameCameraFit::LateUpdate(const engine::FrameTime&) {
    if (!_found) FindParts();
    auto* camera = Owner().GetComponent<engine::SceneCamera>();
    if (!camera) return;
    glm::ivec2 screen = _canvas.IsAlive() ? _canvas->ScreenSize() : glm::ivec2(0);
    if ((screen.x <= 0 || screen.y <= 0) && engine::EventSystem::Exists())
        screen = engine::EventSystem::Current().ScreenSize();
    if (screen.x <= 0 || screen.y <= 0) return;
    // The button's place is read from its canvas laid out on this screen, also before a frame drew it.
    if (_canvas.IsAlive() && _canvas->NeedsFit(screen)) {
        _canvas->Fit(screen);
        _canvas->UpdateLayout();
    }
    const float aspect = float(screen.x) / float(screen.y);

    glm::vec2 corner{0};
    if (auto* button = _menuButton.TryGet()) {
        // The button's far corner from the screen's top left (its overlay canvas is in screen
        // pixels), in fractions of the screen.
        auto corners = button->WorldCorners();
        const float right = std::max(corners[2].x, corners[0].x);
        const float bottom = std::min(corners[0].y, corners[2].y);
        corner = {right / float(screen.x), 1 - bottom / float(screen.y)};
        corner = glm::clamp(corner, glm::vec2(0), glm::vec2(1));
    }
    const float margin = _settings.Margin;
    // The board, Tibo and the backdrops are placed about the point the camera looks at; one that the
    // fit may slide sideways, about the point it was placed to look at.
    glm::vec3 placedAt = Owner().GetTransform().Position();
    if (_settings.LeastHalfHeight) {
        if (!_placedAt) _placedAt = placedAt;
        placedAt = *_placedAt;
    }
    const glm::vec2 centre{placedAt.x, placedAt.y};
    // The board is authored about the point the camera first looked at; where the game moves its
    // camera on (a pan to a second zone), the board goes with it.
    if (!_boardAt) _boardAt = centre;
    const glm::vec2 boardAt = *_boardAt;
    WorldRect board{_settings.Board.Min - boardAt - glm::vec2(margin),
                    _settings.Board.Max - boardAt + glm::vec2(margin)};
    const bool hasMascot = _mascot.IsAlive() && _mascot->ActiveSelf();
    // A pose that reaches further than any before (a dance, a bow) widens his box for good, so
    // that he stands whole in it.
    if (hasMascot && _found)
        if (auto pose = MascotPose(); pose && pose->z > pose->x)
            _mascotBox = {std::min(_mascotBox.x, pose->x), std::min(_mascotBox.y, pose->y),
                          std::max(_mascotBox.z, pose->z), std::max(_mascotBox.w, pose->w)};
    const float column = hasMascot ? _mascotBox.z - _mascotBox.x + margin : 0;
    std::optional<WorldRect> raised;
    if (_settings.Raised)
        raised = WorldRect{_settings.Raised->Min - boardAt - glm::vec2(margin),
                           _settings.Raised->Max - boardAt + glm::vec2(margin)};
    const float mascot = hasMascot ? _mascotBox.w - _mascotBox.y : 0;
    const FittedView view =
        FitView(board, raised, _settings.HalfHeight, _settings.LeastHalfHeight.value_or(_settings.HalfHeight), aspect,
                column, corner, mascot, margin);
    const float halfWidth = view.HalfWidth;
    const float halfHeight = halfWidth / aspect;
    _view = {halfWidth, halfHeight};
    if (std::abs(camera->OrthographicSize() - halfHeight) > 1e-4f) camera->SetOrthographicSize(halfHeight);
    const glm::vec3 slide{view.Slide, 0, 0};
    if (glm::distance(Owner().GetTransform().Position(), placedAt + slide) > 1e-4f)
        Owner().GetTransform().SetPosition(placedAt + slide);

    // Below 1 only where the view closed in on a wide screen.
    const float grow = halfHeight / _settings.HalfHeight;
    for (auto& backdrop : _backdrops) {
        auto* object = backdrop.Object.TryGet();
        if (!object) continue;
        const glm::vec3 pivot{centre, 0};
        object->GetTransform().SetLocalPosition(pivot + (backdrop.Position - pivot) * grow + slide);
        if (backdrop.Grows) object->GetTransform().SetLocalScale(backdrop.Scale * grow);
    }
    if (hasMascot) {
        const glm::vec3 at{centre.x + view.Slide - halfWidth + margin - _mascotBox.x,
                           centre.y - halfHeight + margin - _mascotBox.y, _mascot->GetTransform().LocalPosition().z};
        _mascot->GetTransform().SetLocalPosition(at);
    }
}

}  // namespace games
