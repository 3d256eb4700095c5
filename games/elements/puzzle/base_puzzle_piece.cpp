/*
 * Runs a puzzle piece's state and scale animations: its renderers with their saved sorting orders
 * and scale, its touches through the collider, and one scale tween slot. InitializeItem and
 * PrepareToGame both end by saving the defaults, which ResetObject, SetDefaultScale and the flight
 * home put back later, so a piece must stand at its starting place, scale and order before the
 * last of these calls. Renderers and DefaultOrderSettings are matched by index. IsScaling turns
 * away an unforced second animation until the tween's completion clears it.
 */
#include "games/elements/puzzle/base_puzzle_piece.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "games/elements/drag/fly_back.hpp"

#include <stdexcept>

namespace games::puzzle {
namespace {

// How far a tab is pulled towards its piece's centre: closes the seam between the two pictures.
constexpr float JointInset = 0.99f;
// Scale shakes: swings and their spread in degrees.
constexpr int ShakeVibrato = 10;
constexpr float ShakeRandomness = 90;

// An explicit size on the renderer wins over the sprite's own. Otherwise pixels are divided by the
// sprite's density: a 200 by 100 rectangle at 100 pixels per unit gives 2 by 1. With neither, the
// size is zero.
glm::vec2 SpriteSizeInUnits(const engine::SpriteRenderer& renderer) {
    if (renderer.style.size) return *renderer.style.size;
    if (!renderer.sprite) return glm::vec2(0);
    auto rect = renderer.sprite->Rect();
    return glm::vec2(rect.width, rect.height) / renderer.sprite->PixelsPerUnit();
}

}  // namespace

void BasePuzzlePiece::Fields(engine::FieldTable<BasePuzzlePiece>& t) {
    t.Add("mainRenderer", &BasePuzzlePiece::MainRenderer);
}

void BasePuzzlePiece::OnCreated() {
    if (auto* collider = GetComponent<engine::BoxCollider2D>()) Collider = collider;
    Renderers.clear();
    for (auto* drawable : Owner().GetComponentsInChildren<engine::Drawable>(true)) Renderers.emplace_back(drawable);
    // Zeros only hold the places until SaveDefaultData reads the real orders.
    DefaultOrderSettings.assign(Renderers.size(), 0);
}

engine::SpriteRenderer& BasePuzzlePiece::MainSprite() const {
    if (!MainRenderer) throw std::logic_error(Owner().Path() + ": a puzzle piece needs its main renderer");
    return *MainRenderer;
}

glm::vec2 BasePuzzlePiece::Size() const { return SpriteSizeInUnits(MainSprite()); }

void BasePuzzlePiece::SetSize(glm::vec2 size) { MainSprite().style.size = size; }

bool BasePuzzlePiece::Interactive() const { return Collider && Collider->Enabled(); }

// Without a collider this does nothing, and Interactive stays false.
void BasePuzzlePiece::SetInteractive(bool interactive) {
    if (Collider) Collider->SetEnabled(interactive);
}

void BasePuzzlePiece::FitCollider() {
    if (!Collider) return;
    // The collider is in the piece's own units: the picture's size before the piece's scale.
    Collider->SetSize(Size());
    Collider->SetOffset(glm::vec2(0));
}

// Accepts a piece that has no main renderer yet and then leaves the collider as it is;
// PrepareToGame throws for such a piece.
void BasePuzzlePiece::InitializeItem() {
    if (MainRenderer) FitCollider();
    IsPieceInstalled = false;
    SetInteractive(true);
    SaveDefaultData();
}

void BasePuzzlePiece::ResetPoolItem() {
    if (MainRenderer) MainRenderer->style.tint = glm::vec4(1);
}

void BasePuzzlePiece::PrepareToGame() {
    // Called only for its throw, so that a piece without a main renderer fails here before any of
    // its state changes.
    MainSprite();
    FitCollider();
    IsPieceInstalled = false;
    SetInteractive(true);
    SaveDefaultData();
}

// A renderer that is gone saves 0 and keeps its index, so the orders after it still match their
// renderers.
void BasePuzzlePiece::SaveDefaultData() {
    DefaultOrderSettings.resize(Renderers.size());
    for (size_t i = 0; i < Renderers.size(); ++i)
        DefaultOrderSettings[i] = Renderers[i] ? Renderers[i]->SortingOrder() : 0;
    StartLocalScale = GetTransform().LocalScale();
}

void BasePuzzlePiece::ResetObject() {
    for (size_t i = 0; i < Renderers.size(); ++i)
        if (Renderers[i]) Renderers[i]->SetSortingOrder(DefaultOrderSettings.at(i));
}

void BasePuzzlePiece::ChangeOrder(int valueToChange) {
    for (auto& renderer : Renderers)
        if (renderer) renderer->SetSortingOrder(renderer->SortingOrder() + valueToChange);
}

// Shifts all renderers by one difference. With the main sprite at 5 and a tab at 4, asking for 20
// adds 15 to both, giving 20 and 19.
void BasePuzzlePiece::SetSortingOrder(int orderToSet) { ChangeOrder(orderToSet - MainSprite().SortingOrder()); }

void BasePuzzlePiece::SetSortingLayer(int layer) {
    for (auto& renderer : Renderers)
        if (renderer) renderer->SetSortingLayer(layer);
}

void BasePuzzlePiece::AddJointSprite(engine::SpriteRenderer& jointRenderer) {
    Renderers.emplace_back(&jointRenderer);
    // Keeps the two lists the same length, as ResetObject reads an order for each live renderer
    // with `at`, which throws past the end. The 0 stands until the next SaveDefaultData.
    DefaultOrderSettings.push_back(0);
    jointRenderer.SetSortingOrder(MainSprite().SortingOrder() - 1);
    auto& joint = jointRenderer.Owner();
    joint.SetParent(&Owner(), true);
    // Must follow SetParent, since the position has to be measured from this piece's centre: a tab
    // at 0.5 moves to 0.495.
    joint.GetTransform().SetLocalPosition(joint.GetTransform().LocalPosition() * JointInset);
}

// The qualified call below bypasses the override in DraggablePuzzlePiece, which would also send
// the piece back to its start position and scale.
void BasePuzzlePiece::InstallPiece(bool installed) {
    IsPieceInstalled = installed;
    // Only the sorting orders: an installed piece stays where it was put.
    BasePuzzlePiece::ResetObject();
}

void BasePuzzlePiece::KillScaleTween(bool complete) {
    // The field is emptied before Kill, so that a tween started from a completion callback is
    // stored in a free slot and not wiped afterwards.
    if (auto tween = std::move(ScaleTween)) {
        ScaleTween = {};
        tween->Kill(complete);
    }
}

void BasePuzzlePiece::ShakeScale(float duration, float value, std::function<void()> onComplete, bool blockInteractive,
                                 bool forcePlay) {
    // An ignored shake leaves the touches alone and never calls `onComplete`.
    if (!forcePlay && IsScaling) return;
    if (blockInteractive) SetInteractive(false);
    IsScaling = true;
    KillScaleTween(true);
    engine::Handle<BasePuzzlePiece> self(this);
    ScaleTween = engine::DoShakeScale(GetTransform(), glm::vec3(value), duration, ShakeVibrato, ShakeRandomness);
    ScaleTween->OnComplete([self, blockInteractive, onComplete = std::move(onComplete)] {
        // The piece may be destroyed while the tween runs; then nothing is touched and
        // `onComplete` is not called.
        if (!self) return;
        if (blockInteractive) self->SetInteractive(true);
        self->IsScaling = false;
        if (onComplete) onComplete();
    });
}

void BasePuzzlePiece::Scale(glm::vec3 startValue, glm::vec3 endValue, float duration,
                            std::function<void()> onComplete) {
    if (IsScaling) return;
    IsScaling = true;
    KillScaleTween(true);
    // Set after the old tween is completed, which could otherwise overwrite the start value with
    // its own end.
    GetTransform().SetLocalScale(startValue);
    engine::Handle<BasePuzzlePiece> self(this);
    ScaleTween = engine::DoScale(GetTransform(), endValue, duration);
    ScaleTween->OnComplete([self, onComplete = std::move(onComplete)] {
        if (!self) return;
        // Cleared before `onComplete`, so that the callback can start the next Scale without it
        // being ignored.
        self->IsScaling = false;
        if (onComplete) onComplete();
    });
}

void BasePuzzlePiece::StopScale(bool complete) { KillScaleTween(complete); }

void BasePuzzlePiece::SetDefaultScale(float duration) {
    // Stops the running tween where it is, without jumping to its end, so the way back starts from
    // the scale now on screen.
    KillScaleTween(false);
    if (duration <= 0) {
        GetTransform().SetLocalScale(StartLocalScale);
        return;
    }
    auto tween = engine::DoScale(GetTransform(), StartLocalScale, duration);
    tween->SetEase(engine::Ease::Linear);
    ScaleTween = tween;
}

void DraggablePuzzlePiece::Fields(engine::FieldTable<DraggablePuzzlePiece>& t) { t.Inherit<BasePuzzlePiece>(); }

void DraggablePuzzlePiece::SaveDefaultData() {
    BasePuzzlePiece::SaveDefaultData();
    // A world position, unlike the saved scale, which is local; ResetObject writes each back in
    // the same space.
    StartPosition = GetTransform().Position();
}

void DraggablePuzzlePiece::ResetObject() {
    GetTransform().SetLocalScale(StartLocalScale);
    GetTransform().SetPosition(StartPosition);
    BasePuzzlePiece::ResetObject();
}

void DraggablePuzzlePiece::ReturnToStartPosition(std::function<void()> onComplete, float movingSpeed) {
    SetInteractive(false);
    engine::Handle<DraggablePuzzlePiece> self(this);
    drag::FlyBack(_moveTween, GetTransform(), StartPosition, movingSpeed, [self, onComplete = std::move(onComplete)] {
        if (!self) return;
        // Puts back the scale and sorting orders along with the exact position. Touches return
        // only after that, and `onComplete` comes last, when the piece can be picked up again.
        self->ResetObject();
        self->SetInteractive(true);
        if (onComplete) onComplete();
    });
}

}  // namespace games::puzzle
