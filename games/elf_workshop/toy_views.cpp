/*
 * Implements the pooled views' life from creation through use to their return to the pool.
 * InitializeItem records what has to come back later, such as the pool's parent and the base
 * colour, and ResetPoolItem restores it after use. Sprite views keep at most one colour tween
 * each, and a decoration view forwards its colour calls to its parts. Toys hold decorations and
 * decorations hold parts as handles in plain lists, so handing an owner back and handing back what
 * it carries are separate steps, and their order matters.
 */
#include "games/elf_workshop/toy_views.hpp"

#include "engine/data/asset_ref.hpp"
#include "engine/data/enum_key.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tween/property_tweens.hpp"

#include <algorithm>
#include <memory>

namespace games::elf_workshop {

namespace {

void ResetPlacement(engine::Transform& transform) {
    transform.SetLocalPosition(glm::vec3(0));
    transform.SetLocalEulerAngles(glm::vec3(0));
    transform.SetLocalScale(glm::vec3(1));
}

// The caller keeps the returned tween so that it can kill it later. An empty completion adds no
// callback, since calling an empty std::function would throw.
engine::Ref<engine::Tween> FadeTo(engine::SpriteRenderer& renderer, float alpha, float duration,
                                  std::function<void()> completion) {
    auto tween = engine::DoFade(renderer, alpha, duration);
    if (completion)
        tween->OnComplete([completion = std::move(completion)] {
            // What the completion does may hand the view back to its pool, which ends this tween
            // and its closure with it.
            auto done = completion;
            done();
        });
    return tween;
}

glm::vec4 WithAlpha(glm::vec4 color, float alpha) {
    color.a = alpha;
    return color;
}

}  // namespace

// --- TreeObjectView

void TreeObjectView::ParkInPool() {
    // Placement is not touched here; the ResetPoolItem of a view restores what it needs after
    // parking.
    if (Owner().Parent() != _baseParent.TryGet()) Owner().SetParent(_baseParent.TryGet(), false);
    Owner().SetActive(false);
}

// --- SpriteTreeObjectView

void SpriteTreeObjectView::StopColorTweens() {
    // Direct colour changes come through here first, otherwise a running fade would overwrite the
    // new colour on its next step.
    if (_colorTween) _colorTween->Kill();
    _colorTween.Reset();
}

void SpriteTreeObjectView::SetColorTransparent(float alpha) {
    StopColorTweens();
    // Only alpha changes: (1, 0.5, 0, 1) with alpha 0.3 becomes (1, 0.5, 0, 0.3).
    TintedRenderer().SetColor(WithAlpha(TintedRenderer().Color(), alpha));
}

void SpriteTreeObjectView::SetColorTransparent(float alpha, float duration, std::function<void()> completion) {
    // A new fade replaces the running one, so two tweens never compete for this view's sprite.
    StopColorTweens();
    _colorTween = FadeTo(TintedRenderer(), alpha, duration, std::move(completion));
}

void SpriteTreeObjectView::SetColor(const glm::vec4& color) {
    StopColorTweens();
    TintedRenderer().SetColor(color);
}

void SpriteTreeObjectView::ResetColor() {
    StopColorTweens();
    TintedRenderer().SetColor(_baseColor);
}

// --- DecorationPartView

void DecorationPartView::Fields(engine::FieldTable<DecorationPartView>& t) {
    t.Add("spriteRenderer", &DecorationPartView::_spriteRenderer).Required();
}

void DecorationPartView::InitializeItem() {
    KeepPoolParent();
    // Colour and scale must be recorded before SetDecorationPart writes a piece's values over
    // them.
    KeepBaseColor();
    _baseScale = GetTransform().LocalScale();
    Owner().SetActive(false);
}

// The piece record, position and rotation stay as they were; the next SetDecorationPart overwrites
// them.
void DecorationPartView::ResetPoolItem() {
    ParkInPool();
    ResetColor();
    GetTransform().SetLocalScale(_baseScale);
}

void DecorationPartView::SetDecorationPart(const DecorationPart& part) {
    _decorationPart = part;
    _spriteRenderer->sprite = engine::ObjectOf(part.View);
    _spriteRenderer->style.flipX = part.FlipX;
    _spriteRenderer->style.flipY = part.FlipY;
    // This goes straight to the renderer and leaves _baseColor alone, so a later ResetColor brings
    // back the colour recorded in InitializeItem, not the piece's.
    _spriteRenderer->SetColor(part.Color);
    _spriteRenderer->SetSortingOrder(part.SortingOrder);
    // Reset reads _decorationPart, so the record has to be stored before this call.
    Reset();
}

void DecorationPartView::Reset() {
    // Before the first piece is set there is no placement to apply, and the transform stays as the
    // prefab has it.
    if (!_decorationPart) return;
    GetTransform().SetLocalPosition(_decorationPart->Position);
    GetTransform().SetLocalEulerAngles(_decorationPart->Rotation);
    GetTransform().SetLocalScale(_decorationPart->Scale);
}

// --- DecorationView

void DecorationView::Fields(engine::FieldTable<DecorationView>& t) {
    // Decorations worn on a toy take no taps and have none.
    t.Add("collider2D", &DecorationView::_collider2D);
}

void DecorationView::InitializeItem() {
    KeepPoolParent();
    SetClickable(true);
    Owner().SetActive(false);
}

void DecorationView::ResetPoolItem() {
    SetClickable(false);
    ParkInPool();
    // Subscribers of the last use are dropped, so they do not receive taps meant for the next one.
    _onSelected.Clear();
    Reset();
}

void DecorationView::SetClickable(bool clickable) {
    _isClickable = clickable;
    // The collider is optional: without one, only the flag changes.
    if (auto* collider = _collider2D.TryGet()) collider->SetEnabled(clickable);
}

void DecorationView::Reset() { ResetPlacement(GetTransform()); }

// The view should hold no parts when this is called, because the old list is replaced without its
// parts going back to the pool. ClearDecorationsPartsView empties it first.
void DecorationView::SetDecorationParts(std::vector<engine::Handle<DecorationPartView>> parts) {
    _decorationPartsView = std::move(parts);
    for (const auto& part : _decorationPartsView) {
        part->Owner().SetParent(&Owner(), false);
        // The placement is applied after the parent changes, since its values are local to the
        // decoration.
        part->Reset();
    }
}

void DecorationView::ClearDecorationsPartsView() {
    // The list is moved out and the member emptied before any part is destroyed, so code reacting
    // to a part's return finds no parts here and cannot disturb the loop.
    auto parts = std::move(_decorationPartsView);
    _decorationPartsView.clear();
    for (const auto& part : parts)
        if (part.IsAlive()) part->Destroy();
}

void DecorationView::Destroy() {
    // Parts go back first, while this view still lists them; the base call then raises the return
    // event for the view itself.
    ClearDecorationsPartsView();
    TreeObjectView::Destroy();
}

void DecorationView::SetColorTransparent(float alpha) {
    for (const auto& part : _decorationPartsView) part->SetColorTransparent(alpha);
}

void DecorationView::SetColorTransparent(float alpha, float duration, std::function<void()> completion) {
    if (_decorationPartsView.empty()) return;
    // All the part fades share this counter. With three parts it goes 3, 2, 1, 0, and only the
    // fade that brings it to 0 calls the completion.
    auto left = std::make_shared<size_t>(_decorationPartsView.size());
    auto done = std::make_shared<std::function<void()>>(std::move(completion));
    for (const auto& part : _decorationPartsView)
        part->SetColorTransparent(alpha, duration, [left, done] {
            // The local copy keeps the shared completion alive while it runs, even if it hands the
            // parts back and their closures are destroyed.
            auto last = done;
            if (--*left == 0 && *last) (*last)();
        });
}

void DecorationView::SetColor(const glm::vec4& color) {
    for (const auto& part : _decorationPartsView) part->SetColor(color);
}

void DecorationView::ResetColor() {
    for (const auto& part : _decorationPartsView) part->ResetColor();
}

// --- ToyView

void ToyView::Fields(engine::FieldTable<ToyView>& t) {
    t.Add("collider2D", &ToyView::_collider2D).Required();
    t.Add("view", &ToyView::_view).Required();
}

void ToyView::InitializeItem() {
    KeepPoolParent();
    KeepBaseColor();
    Owner().SetActive(false);
}

void ToyView::ResetPoolItem() {
    // The list is emptied before SetClickable below, so that call reaches the toy's own collider
    // and not decorations that may by now be used elsewhere.
    _decorations.clear();
    ParkInPool();
    ResetColor();
    SetClickable(true);
    _onSelected.Clear();
}

void ToyView::SetToyData(ToyData data) {
    _toyData = std::move(data);
    // The sprite is read from _toyData because `data` has already been moved from.
    _view->sprite = engine::ObjectOf(_toyData.Sprite);
}

void ToyView::SetClickable(bool clickable) {
    _isClickable = clickable;
    if (auto* collider = _collider2D.TryGet()) collider->SetEnabled(clickable);
    // This reaches the decorations on the toy now; one added later keeps its own setting until the
    // next call.
    for (const auto& decoration : _decorations)
        if (decoration.IsAlive()) decoration->SetClickable(clickable);
}

void ToyView::AddDecorations(const std::vector<engine::Handle<DecorationView>>& decorations) {
    for (const auto& decoration : decorations) AddDecoration(decoration);
}

void ToyView::AddDecoration(engine::Handle<DecorationView> decoration) {
    // The check compares handles, not records, so two different views of equal records can both be
    // worn.
    if (!decoration || std::ranges::find(_decorations, decoration) != _decorations.end()) return;
    decoration->Owner().SetParent(&Owner(), false);
    decoration->Reset();
    _decorations.push_back(std::move(decoration));
}

void ToyView::RemoveDecoration(const DecorationData& data) {
    auto found = std::ranges::find_if(_decorations, [&](const engine::Handle<DecorationView>& decoration) {
        // Records are compared by value, after the alive check that makes reading them possible.
        // With two equal decorations, one call removes the earlier and leaves the other.
        return decoration.IsAlive() && decoration->Data() == data;
    });
    if (found == _decorations.end()) return;
    // The handle is copied out because erase invalidates `found`, and the toy stops listing the
    // decoration before its return is announced.
    auto decoration = *found;
    _decorations.erase(found);
    decoration->Destroy();
}

void ToyView::RemoveDecorations() {
    // Same order as in ClearDecorationsPartsView: empty the member, then destroy. Each
    // decoration's Destroy also hands back its parts.
    auto decorations = std::move(_decorations);
    _decorations.clear();
    for (const auto& decoration : decorations)
        if (decoration.IsAlive()) decoration->Destroy();
}

void ToyView::Reset() { ResetPlacement(GetTransform()); }

// --- Pool tasks

void DecorationPoolTask::Fields(engine::FieldTable<DecorationPoolTask>& t) {
    // This value becomes the group's key through ItemKey, the same kind of key the factories look
    // up by. An omitted capacity stays at its default of 1.
    t.Add("decorationType", &DecorationPoolTask::DecorationType).Required();
    t.Add("decorationTemplate", &DecorationPoolTask::DecorationTemplate).Required();
    t.Add("poolCapacity", &DecorationPoolTask::PoolCapacity);
}

void ToyPoolTask::Fields(engine::FieldTable<ToyPoolTask>& t) {
    t.Add("toyType", &ToyPoolTask::ToyType).Required();
    t.Add("toyViewTemplate", &ToyPoolTask::ToyViewTemplate).Required();
    t.Add("poolCapacity", &ToyPoolTask::PoolCapacity);
}

}  // namespace games::elf_workshop
