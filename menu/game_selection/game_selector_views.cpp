/*
 * Drives one game's selector: its icon, title, badge, tile picture and loading mark, and the
 * presses on its start and loading buttons. Listeners are added on creation and dropped on
 * destruction, so hiding and showing a pooled selector leaves them in place. BadgeView picks which
 * of its badge objects to show by type. The animated variant adds a short scale effect to the
 * start press and must stop it before the selector goes away.
 */
#include "menu/game_selection/game_selector_views.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"

namespace menu::game_selection {

void Badge::Fields(engine::FieldTable<Badge>& t) {
    t.Add("object", &Badge::object);
    t.Add("text", &Badge::text);
    t.Add("type", &Badge::type);
}

void BadgeView::Fields(engine::FieldTable<BadgeView>& t) { t.Add("badges", &BadgeView::badges); }

// Each badge object is switched on or off by its type, so the one shown before goes away in the
// same pass. If no entry has the asked type, all of them end up hidden.
void BadgeView::SetBadge(BadgeType type, const std::string& key, const TextResolver& texts) {
    for (auto& badge : badges) {
        auto* object = badge.object.TryGet();
        if (!object) continue;
        bool shown = badge.type == type;
        object->SetActive(shown);
        if (shown)
            if (auto* text = badge.text.TryGet()) text->SetText(texts ? texts(key) : key);
    }
}

void BadgeView::DisableBadge() {
    for (auto& badge : badges)
        if (auto* object = badge.object.TryGet()) object->SetActive(false);
}

void GameSelectorView::Fields(engine::FieldTable<GameSelectorView>& t) {
    t.Add("root", &GameSelectorView::root).Required();
    t.Add("loadingView", &GameSelectorView::loadingView).Required();
    t.Add("loadingButton", &GameSelectorView::loadingButton);
    t.Add("startGameButton", &GameSelectorView::startGameButton).Required();
    t.Add("gameIcon", &GameSelectorView::gameIcon).Required();
    t.Add("gameName", &GameSelectorView::gameName);
    t.Add("badgeView", &GameSelectorView::badgeView);
    t.Add("tile", &GameSelectorView::tile);
    t.Add("tilePictures", &GameSelectorView::tilePictures);
}

void GameSelectorView::OnCreated() {
    if (auto* start = startGameButton.TryGet())
        _startListener = start->Clicked.Add(this, [this] { OnStartButtonClicked(); });
    if (auto* loading = loadingButton.TryGet())
        _loadingListener = loading->Clicked.Add(this, [this] { OnLoadingClicked(); });
}

// Clear empties the start button of all its listeners, including those added by other code, while
// the loading button loses only the one added here.
void GameSelectorView::OnDestroyed() {
    if (auto* start = startGameButton.TryGet()) start->Clicked.Clear();
    if (auto* loading = loadingButton.TryGet()) loading->Clicked.Remove(_loadingListener);
}

// Both levels are switched on because Hide switches both off; with either one left inactive the
// content would stay invisible.
void GameSelectorView::Show() {
    Owner().SetActive(true);
    if (auto* content = root.TryGet()) content->SetActive(true);
}

// The whole selector goes off, not only its content: one given back to the pool stays where its
// row laid it out, and a row made again with fewer games kept it there as an empty place.
void GameSelectorView::Hide() {
    if (auto* content = root.TryGet()) content->SetActive(false);
    Owner().SetActive(false);
}

void GameSelectorView::SetParent(engine::SceneObject& parent) {
    // Becoming the last sibling puts selectors in the row in the order they are attached, even
    // when they come from the pool.
    Owner().SetParent(&parent, false);
    Owner().SetAsLastSibling();
}

void GameSelectorView::SetTileIndex(int index) {
    // Pictures repeat along the row: with three of them, index 5 takes number 2. A negative index
    // is refused before the cast, which would turn it into a huge unsigned number.
    if (auto* image = tile.TryGet(); image && !tilePictures.empty() && index >= 0) {
        image->SetPicture(tilePictures[static_cast<size_t>(index) % tilePictures.size()]);
    }
}

void GameSelectorView::SetIcon(const std::string& pictureKey) {
    if (auto* icon = gameIcon.TryGet()) {
        icon->SetPicture(pictureKey);
    }
}

void GameSelectorView::SetTitle(const std::string& key, const TextResolver& texts) {
    if (auto* name = gameName.TryGet()) name->SetText("<b>" + (texts ? texts(key) : key) + "</b>");
}

void GameSelectorView::SetBadge(BadgeType type, const std::string& key, const TextResolver& texts) {
    if (auto* badge = badgeView.TryGet()) badge->SetBadge(type, key, texts);
}

void GameSelectorView::DisableBadge() {
    if (auto* badge = badgeView.TryGet()) badge->DisableBadge();
}

void GameSelectorView::SetLoadingStatus(bool loading) {
    if (auto* view = loadingView.TryGet()) view->SetActive(loading);
}

// A missing loading view counts as not loading.
bool GameSelectorView::IsLoadingShown() const {
    auto* view = loadingView.TryGet();
    return view && view->ActiveSelf();
}

// The selector does not know its pool; it hands itself to whoever listens, and with no listener
// nothing happens.
void GameSelectorView::ReturnToPool() {
    if (_returnToPool.Count() > 0) _returnToPool.Raise(this);
}

void GameSelectorWithClickAnimationView::Fields(engine::FieldTable<GameSelectorWithClickAnimationView>& t) {
    t.Inherit<GameSelectorView>();
}

void GameSelectorWithClickAnimationView::OnStartButtonClicked() {
    // A quick second press stops the running effect first, so two sequences never drive the same
    // scale at once.
    if (_running) _running->Kill();
    if (auto* content = root.TryGet()) {
        auto& transform = content->GetTransform();
        glm::vec3 scale = transform.LocalScale();
        auto sequence = engine::New<engine::Sequence>();
        sequence
            ->Append(
                engine::DoScale(transform, glm::vec3(scale.x - ScaleDelta, scale.y - ScaleDelta, 0), ScaleInDuration))
            .Append(engine::DoScale(transform, scale, ScaleOutDuration));
        // Kept so that the next press or OnDestroyed can stop it.
        _running = sequence;
    }
    // Raised at once, without waiting for the effect to finish, and also when there is no content
    // to animate.
    Selected.Raise();
}

void GameSelectorWithClickAnimationView::OnDestroyed() {
    // The sequence works on the transform of root, so it is stopped before the base class cleans
    // up and the object goes away.
    if (_running) _running->Kill();
    _running.Reset();
    GameSelectorView::OnDestroyed();
}

}  // namespace menu::game_selection
