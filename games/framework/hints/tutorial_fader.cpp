#include "games/framework/hints/tutorial_fader.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"

#include <algorithm>
#include <utility>

namespace games {

namespace {

engine::Task<> AwaitFade(engine::Ref<engine::Tweener> fade) { co_await fade; }

}  // namespace

void TutorialFader::Fields(engine::FieldTable<TutorialFader>& t) {
    t.Add("fader", &TutorialFader::_fader).Required();
    t.Add("faderCircle", &TutorialFader::_faderCircle).Required();
    t.Add("edgeSoftness", &TutorialFader::_edgeSoftness);
}

void TutorialFader::SetParts(engine::UiImage& fader, engine::RectTransform& circle) {
    _fader = &fader;
    _faderCircle = &circle;
}

engine::RectTransform& TutorialFader::FaderCircle() const { return *_faderCircle; }

engine::UiImage& TutorialFader::Image() const { return *_fader; }

glm::vec2 TutorialFader::FaderCircleSizeDelta() const {
    return _designRecorded ? _faderCircleSizeDelta : _faderCircle->SizeDelta();
}

void TutorialFader::RecordDesign() {
    if (_designRecorded) return;
    _designRecorded = true;
    _faderCircleSizeDelta = _faderCircle->SizeDelta();
}

// A fader that a tutorial used before the scene's first frame (one whose voice has no length starts
// at once) keeps what the tutorial made of it.
void TutorialFader::OnStarted() {
    if (_designRecorded) return;
    RecordDesign();
    Image().Owner().SetActive(false);
}

void TutorialFader::LateUpdate(const engine::FrameTime&) { ApplyHole(); }

void TutorialFader::ApplyHole() {
    auto corners = _faderCircle->WorldCorners();
    glm::vec2 centre = glm::vec2(corners[0] + corners[2]) * 0.5f;
    float width = glm::length(glm::vec2(corners[1] - corners[0]));
    float height = glm::length(glm::vec2(corners[3] - corners[0]));
    float radius = std::max(0.0f, std::min(width, height) * 0.5f);
    Image().material = engine::Material::CutOutHole(centre, radius, engine::HoleSpace::World, radius * _edgeSoftness);
}

void TutorialFader::StartFade(float alpha, float duration) {
    // Forgotten before the kill: a hide awaiting it resumes inside Kill and must see it replaced. A
    // fade that is a step of a sequence belongs to the sequence, which plays it in its turn: a show
    // and a hide built into one sequence both play.
    if (auto previous = std::exchange(_fade, nullptr); previous && !previous->Parent()) previous->Kill();
    engine::Handle<engine::UiImage> image = _fader;
    _fade = engine::Tween::To([image] { return image->color.a; }, [image](float value) { image->color.a = value; },
                              alpha, duration);
    _fade->SetTarget(engine::Handle<engine::Object>(image));
}

engine::Ref<engine::Tweener> TutorialFader::Show(float duration, float targetAlpha) {
    RecordDesign();
    Image().Owner().SetActive(true);
    _faderCircle->SetSizeDelta({0, 0});
    ApplyHole();
    StartFade(targetAlpha, duration);
    return _fade;
}

engine::Ref<engine::Tweener> TutorialFader::Hide(float duration) {
    RecordDesign();
    StartFade(0, duration);
    engine::Handle<engine::UiImage> image = _fader;
    _fade->OnComplete([image] {
        if (auto* live = image.TryGet()) live->Owner().SetActive(false);
    });
    return _fade;
}

engine::Task<> TutorialFader::ShowAsync(float duration, float targetAlpha) {
    co_await AwaitFade(Show(duration, targetAlpha));
}

engine::Task<> TutorialFader::HideAsync(float duration) {
    RecordDesign();
    StartFade(0, duration);
    engine::Ref<engine::Tweener> fade = _fade;
    co_await AwaitFade(fade);
    // A show that stopped this fade owns the overlay now.
    if (_fade == fade) Image().Owner().SetActive(false);
}

engine::Ref<engine::Tweener> TutorialFader::TweenCircle(glm::vec2 size, float duration) {
    RecordDesign();
    engine::Handle<engine::RectTransform> circle = _faderCircle;
    auto tween = engine::Tween::To([circle] { return circle->SizeDelta(); },
                                   [circle](const glm::vec2& value) { circle->SetSizeDelta(value); }, size, duration);
    tween->SetTarget(engine::Handle<engine::Object>(circle));
    return tween;
}

engine::Ref<engine::Tweener> TutorialFader::OpenCircle(float duration) {
    RecordDesign();
    return TweenCircle(_faderCircleSizeDelta, duration);
}

engine::Ref<engine::Tweener> TutorialFader::CloseCircle(float duration) { return TweenCircle({0, 0}, duration); }

void TutorialFader::PlaceCircleAtScreenPoint(glm::vec2 screen) {
    engine::RectTransform& circle = *_faderCircle;
    engine::RectTransform* parent = circle.ParentRect();
    glm::vec2 target = parent ? engine::ScreenToLocal(*parent, screen) : screen;
    glm::vec2 current = glm::vec2(circle.GetTransform().LocalPosition());
    circle.SetAnchoredPosition(circle.AnchoredPosition() + (target - current));
    ApplyHole();
}

void TutorialFader::PlaceCircleAtWorldPoint(const glm::vec3& world, const engine::SceneCamera& camera) {
    auto* canvas = _faderCircle->Owner().GetComponentInParent<engine::Canvas>();
    // A canvas that was not drawn yet (the driver draws only for its pictures) is not fitted to
    // the screen: fit it, or the point lands in a screen of no size.
    if (canvas && canvas->ScreenSize() == glm::ivec2(0) && engine::EventSystem::Exists())
        canvas->Fit(engine::EventSystem::Current().ScreenSize());
    glm::ivec2 screenSize = canvas ? canvas->ScreenSize() : glm::ivec2(0);
    PlaceCircleAtScreenPoint(camera.WorldToScreen(world, screenSize));
}

engine::Ref<engine::Tweener> TutorialFader::OpenCircleAround(const glm::vec3& centre, glm::vec2 size,
                                                             const engine::SceneCamera& camera, float duration) {
    PlaceCircleAtWorldPoint(centre, camera);
    auto* canvas = _faderCircle->Owner().GetComponentInParent<engine::Canvas>();
    const glm::ivec2 screenSize = canvas ? canvas->ScreenSize() : glm::ivec2(0);
    const glm::vec2 half = size * 0.5f;
    glm::vec2 low = camera.WorldToScreen(centre - glm::vec3(half, 0), screenSize);
    glm::vec2 high = camera.WorldToScreen(centre + glm::vec3(half, 0), screenSize);
    if (engine::RectTransform* parent = _faderCircle->ParentRect()) {
        low = engine::ScreenToLocal(*parent, low);
        high = engine::ScreenToLocal(*parent, high);
    }
    // The hole is round: it shows the box whole once its diameter spans the box's diagonal.
    RecordDesign();
    const float across = std::max(glm::length(high - low), std::min(_faderCircleSizeDelta.x, _faderCircleSizeDelta.y));
    return TweenCircle({across, across}, duration);
}

glm::vec2 TutorialFader::CircleScreenPoint() const {
    auto corners = _faderCircle->WorldCorners();
    glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
    const auto* canvas = _faderCircle->Owner().GetComponentInParent<engine::Canvas>();
    if (canvas == nullptr || canvas->mode == engine::CanvasMode::Overlay) return glm::vec2(centre);
    return canvas->camera->WorldToScreen(centre, canvas->ScreenSize());
}

}  // namespace games
