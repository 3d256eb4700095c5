/*
 * Shows and hides a screen by switching its root canvas and, when the root object has one, its
 * canvas group, while the object itself stays active. Show also refreshes the localized texts,
 * after the canvas is on. The canvas group is looked up on first need and the answer, found or
 * not, is remembered until SetRoot changes the root.
 */
#include "ui/core/base_screen_view.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"

#include <stdexcept>

namespace ui::core {

// Each test guards the next one, down to Owner(), which is reached only after HasOwner(). An
// object queued for destruction already counts as gone.
bool IsNullView(const IView* view) {
    if (view == nullptr || view->IsDestroyed()) return true;
    auto* root = view->Root();
    if (root == nullptr || root->IsDestroyed() || !root->HasOwner()) return true;
    auto& object = root->Owner();
    return object.IsDestroyed() || object.IsDestroyQueued();
}

engine::Canvas* BaseScreenView::Root() const { return _root.TryGet(); }

// Both parts of the remembered lookup are cleared; either one left over would keep CanvasGroup()
// from searching the new root.
void BaseScreenView::SetRoot(engine::Canvas* root) {
    _root = root;
    _canvasGroup = nullptr;
    _hasCanvasGroup.reset();
}

void BaseScreenView::Show() {
    auto* root = Root();
    if (root == nullptr) throw std::logic_error("A screen view is shown without its root canvas");
    // A view drawn on a canvas of its own beside the other screens comes to the front: of canvases
    // of one sort order the later in the scene is drawn on top and takes the touches first.
    if (auto& object = root->Owner(); object.Parent() == nullptr) object.SetAsLastSibling();
    root->SetEnabled(true);
    SetInteraction(true);
    UpdateLocalization();
}

// Unlike Show, this moves a root that has a parent too, and it does not turn on a hidden view.
void BaseScreenView::BringToFront() {
    if (auto* root = Root()) root->Owner().SetAsLastSibling();
}

void BaseScreenView::Hide() {
    if (auto* root = Root()) root->SetEnabled(false);
    SetInteraction(false);
}

void BaseScreenView::Validate() {
    if (Root() == nullptr && HasOwner()) _root = Owner().GetComponent<engine::Canvas>();
}

namespace {

template <class T>
std::shared_ptr<T> Refreshable(const LocalizedTextEntry<T>& entry) {
    auto* object = entry.Object.TryGet();
    if (object == nullptr || object->IsDestroyQueued() || !object->ActiveInHierarchy()) return nullptr;
    // Locking gives the caller a shared pointer, which keeps the setter alive while its text is
    // refreshed.
    return entry.Setter.lock();
}

}  // namespace

void BaseScreenView::UpdateLocalization() {
    for (const auto& entry : autoLocalizationSetters) {
        if (auto setter = Refreshable(entry)) setter->UpdateLocalization();
    }
    for (const auto& entry : dynamicLocalizationSetters) {
        if (auto setter = Refreshable(entry)) setter->UpdateLocalization();
    }
    for (const auto& entry : universalLocalizationSetters) {
        if (auto setter = Refreshable(entry)) setter->UpdateLocalization(false);
    }
}

engine::CanvasGroup* BaseScreenView::CanvasGroup() {
    // A group that was found and later destroyed gives null here, without a new search.
    if (_canvasGroup.IsAlive() || _hasCanvasGroup.has_value()) return _canvasGroup.TryGet();
    auto* root = Root();
    auto* found = root != nullptr ? root->Owner().GetComponent<engine::CanvasGroup>() : nullptr;
    _canvasGroup = found;
    _hasCanvasGroup = found != nullptr;
    return found;
}

void BaseScreenView::SetInteraction(bool enabled) {
    // An empty optional does not equal false, so a lookup not yet made passes on to CanvasGroup();
    // only a known absence returns here.
    if (_hasCanvasGroup == false) return;
    auto* group = CanvasGroup();
    if (group == nullptr) return;
    group->blocksRaycasts = enabled;
    group->interactable = enabled;
}

}  // namespace ui::core
