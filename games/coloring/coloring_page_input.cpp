/*
 * Fits the page to the screen and turns touches into strokes. Construct hooks the game's touch
 * events and Initialize hands over the canvas settings; from then on Update places the page again
 * when the screen's size changes. A stroke runs from OnFingerDown, which decides whether the touch
 * counts, through OnDrag to OnFingerUp, with _painting tying the three together and _last holding
 * the newest point on the game plane. The canvas is given its style from the shared LineSettings
 * at touch-down.
 */
#include "games/coloring/coloring_page_input.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/ui/event_system.hpp"

#include <algorithm>
#include <stdexcept>

namespace games::coloring {

void LineSettings::SetBrush(const paint::PaintStyle& brush) {
    _style.Tool = brush.Tool;
    _style.Size = brush.Size;
}

void LineSettings::SetColor(glm::u8vec4 colour) { _style.Colour = colour; }

void ColoringPageInput::Fields(engine::FieldTable<ColoringPageInput>& t) {
    t.Add("canvas", &ColoringPageInput::_canvas).Required();
}

void ColoringPageInput::Construct(std::shared_ptr<IGamePlayInput> input, engine::Handle<engine::SceneCamera> camera,
                                  std::shared_ptr<LineSettings> lineSettings) {
    // Checked before Unhook, so a refused call leaves the earlier hookup as it was.
    if (!input || !camera || !lineSettings)
        throw std::invalid_argument("The colouring page's input needs the game's touches, its camera and its line");
    // Lets go of an earlier input; without this a second Construct would hear touches twice or go
    // on following the old input.
    Unhook();
    _input = std::move(input);
    _camera = std::move(camera);
    _lineSettings = std::move(lineSettings);
    _input->FingerDown().Add(this, &ColoringPageInput::OnFingerDown);
    _input->Drag().Add(this, &ColoringPageInput::OnDrag);
    _input->FingerUp().Add(this, &ColoringPageInput::OnFingerUp);
}

void ColoringPageInput::Unhook() {
    if (!_input) return;
    _input->FingerDown().RemoveAll(this);
    _input->Drag().RemoveAll(this);
    _input->FingerUp().RemoveAll(this);
}

void ColoringPageInput::OnDestroyed() {
    Unhook();
    _input.reset();
}

void ColoringPageInput::Initialize(std::shared_ptr<const CanvasSettings> settings) {
    _settings = std::move(settings);
    // Makes Update retry: if Place gives up, say because the canvas is not open yet, the real
    // screen size still differs from 0 by 0 and the next frame tries again.
    _placedFor = {0, 0};
    Place();
}

void ColoringPageInput::Place() {
    auto* camera = _camera.TryGet();
    auto* canvas = _canvas.TryGet();
    if (!camera || !canvas || !canvas->IsOpen() || !engine::EventSystem::Exists()) return;
    const glm::ivec2 screen = engine::EventSystem::Current().ScreenSize();
    if (screen.x <= 0 || screen.y <= 0) return;
    _placedFor = screen;
    const float aspect = static_cast<float>(screen.x) / static_cast<float>(screen.y);
    const glm::vec3 position = _settings ? _settings->GetCanvasPosition(aspect) : glm::vec3(0);
    const float offset = _settings ? _settings->GetScreenBoundOffset(aspect) : 0;
    const float height = camera->OrthographicSize() * 2;
    const glm::vec2 page = glm::vec2(canvas->Canvas()->Size()) / paint::PaintCanvasView::PixelsPerUnit;
    // The smaller of the two fits wins, so the page keeps its proportions. With an orthographic
    // size of 5 the view is 10 high, and 15 wide at aspect 1.5. A page of 8 by 6 units with an
    // offset of 1 gives 9.3 / 6 = 1.55 by height and 13 / 8 = 1.625 by width, so 1.55 is used. The
    // floor of 0.05 keeps the scale positive when the margins leave no room.
    const float scale =
        std::max(0.05f, std::min((height - 2 * VerticalMargin) / page.y, (height * aspect - 2 * offset) / page.x));
    auto& transform = canvas->GetTransform();
    transform.SetPosition(position);
    transform.SetLocalScale(glm::vec3(scale, scale, 1));
}

void ColoringPageInput::Update(const engine::FrameTime&) {
    if (!engine::EventSystem::Exists()) return;
    if (engine::EventSystem::Current().ScreenSize() != _placedFor) Place();
}

bool ColoringPageInput::IsUnderUi(glm::vec2 world) const {
    auto* camera = _camera.TryGet();
    if (!camera || !engine::EventSystem::Exists()) return false;
    auto& events = engine::EventSystem::Current();
    const auto pixel = camera->WorldToScreen({world, 0}, events.ScreenSize());
    const auto hit = events.Raycast(pixel);
    return hit.IsValid() && hit.graphic != nullptr;
}

void ColoringPageInput::OnFingerDown(GameRaycastHit, GameRaycastHit2D, engine::Ray3 ray) {
    auto* canvas = _canvas.TryGet();
    const auto at = GamePlayInputBase::IntersectGamePlane(ray);
    if (!canvas || !canvas->IsOpen() || !at) return;
    const glm::vec2 world(*at);
    if (!canvas->Contains(world) || IsUnderUi(world)) return;
    _painting = true;
    _last = world;
    // The touch-down's listeners may change the line first: a random colour for each touch.
    PointerDown.Raise(world);
    // A listener may have ended the touch meanwhile; pressing now would start a stroke that
    // OnFingerUp no longer releases.
    if (!_painting) return;
    canvas->SetStyle(_lineSettings->Style());
    canvas->Press(world);
}

void ColoringPageInput::OnDrag(float, GameRaycastHit, GameRaycastHit2D, engine::Ray3 ray) {
    auto* canvas = _canvas.TryGet();
    const auto at = GamePlayInputBase::IntersectGamePlane(ray);
    // The point is not tested against the page again, so a stroke begun on it goes on reaching the
    // canvas when the finger leaves the page or passes under a button.
    if (!_painting || !canvas || !at) return;
    _last = glm::vec2(*at);
    canvas->Drag(_last);
    Dragged.Raise();
}

void ColoringPageInput::OnFingerUp(GameRaycastHit, GameRaycastHit2D, engine::Ray3 ray) {
    if (!_painting) return;
    // Cleared first, and the canvas released before the event, so PointerUp's listeners find the
    // stroke ended. If the ray misses the game plane they get the last known point.
    _painting = false;
    if (auto* canvas = _canvas.TryGet()) canvas->Release();
    const auto at = GamePlayInputBase::IntersectGamePlane(ray);
    PointerUp.Raise(at ? glm::vec2(*at) : _last);
}

}  // namespace games::coloring
