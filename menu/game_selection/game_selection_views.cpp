/*
 * Connects the screen, header, banner and category rows to their scene parts and turns button
 * presses into events for other code to listen to. Each Fields method ties members to the names
 * they are read by, and parts that may be missing go through TryGet and are skipped.
 * GamesCategoryViewFactory lends rows out, takes them back and finally destroys them, while an
 * enabled row turns its scroll speed into a smoothed tilt for its selectors. The learning-day
 * components work from the active day count in AppState, one to trigger an animation, the other to
 * report clicks.
 */
#include "menu/game_selection/game_selection_views.hpp"

#include "engine/data/field_table.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/app_state/app_state.hpp"
#include "foundation/storage/player_prefs.hpp"
#include "integrations/analytics/statistic.hpp"
#include "ui/layout/language_layout.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace menu::game_selection {

void BannerScreenView::Fields(engine::FieldTable<BannerScreenView>& t) {
    t.Add("confirmButton", &BannerScreenView::confirmButton);
}

void BannerScreenView::OnCreated() {
    BaseScreenView::OnCreated();
    Hide();
}

// Show may be called again while the banner is up: the check on _listener keeps a second listener
// from being added, so one press raises ConfirmClicked once.
void BannerScreenView::Show() {
    BaseScreenView::Show();
    if (auto* button = confirmButton.TryGet(); button && !_listener)
        _listener = button->Clicked.Add(this, [this] { ConfirmClicked.Raise(); });
}

void BannerScreenView::Hide() {
    BaseScreenView::Hide();
    // The listener lives only from Show to Hide. At the first Hide, called from OnCreated, the id
    // is still 0 and nothing is removed; setting it back to 0 lets the next Show listen again.
    if (auto* button = confirmButton.TryGet(); button && _listener) button->Clicked.Remove(_listener);
    _listener = 0;
}

bool BannerScreenView::IsShown() const { return Root() && Root()->Enabled(); }

void GameSelectionScreenView::Fields(engine::FieldTable<GameSelectionScreenView>& t) {
    t.Add("noInternetBanner", &GameSelectionScreenView::noInternetBanner).Required();
    t.Add("contentContainer", &GameSelectionScreenView::contentContainer).Required();
    t.Add("scrollRect", &GameSelectionScreenView::scrollRect).Required();
    t.Add("tibo", &GameSelectionScreenView::tibo);
}

// Three buttons make a row of 23 + 3 * 74 + 2 * 12 = 269 units, so x becomes -(269 + 75) = -344;
// one button gives -172. The height is kept. With no button shown, Tibo stays where it was last
// placed.
void GameSelectionScreenView::PlaceTibo(int shownButtons) {
    // Canvas units of the header's row of buttons, packed against the right edge.
    constexpr float RowMargin = 23, ButtonWidth = 74, Spacing = 12, TiboOffset = 75;
    auto* rect = tibo.TryGet();
    if (!rect || shownButtons < 1) return;
    float row =
        RowMargin + static_cast<float>(shownButtons) * ButtonWidth + static_cast<float>(shownButtons - 1) * Spacing;
    glm::vec2 place{-(row + TiboOffset), rect->AnchoredPosition().y};
    // In Arabic the buttons, and so Tibo, stand mirrored at the left.
    if (auto* mirror = rect->GetComponent<ui::layout::RightToLeftRectMirror>())
        mirror->SetAnchoredPosition(place);
    else
        rect->SetAnchoredPosition(place);
}

// These accessors hand out references, so they rest on the fields marked Required above; the
// optional tibo is reached through TryGet instead.
engine::SceneObject& GameSelectionScreenView::ContentContainer() const { return contentContainer.Get(); }
engine::ScrollRect& GameSelectionScreenView::ScrollRect() const { return scrollRect.Get(); }

void GameSelectionHeaderView::Fields(engine::FieldTable<GameSelectionHeaderView>& t) {
    t.Add("back", &GameSelectionHeaderView::back);
    t.Add("parentZone", &GameSelectionHeaderView::parentZone);
    t.Add("worksheets", &GameSelectionHeaderView::worksheets);
    t.Add("language", &GameSelectionHeaderView::language);
    t.Add("profileButton", &GameSelectionHeaderView::profileButton);
    t.Add("adjustGamesButton", &GameSelectionHeaderView::adjustGamesButton);
    t.Add("profileIcon", &GameSelectionHeaderView::profileIcon);
    t.Add("profileName", &GameSelectionHeaderView::profileName);
}

void GameSelectionHeaderView::OnStarted() {
    // The lambda refers to the event itself, a member of this view, so the reference stays good
    // after listen returns. It must not outlive the view, which is why OnDestroyed removes the
    // listeners.
    auto listen = [this](const engine::Handle<engine::Button>& button, engine::Event<>& event) {
        if (auto* raw = button.TryGet()) raw->Clicked.Add(this, [&event] { event.Raise(); });
    };
    listen(back, BackClicked);
    listen(parentZone, ParentZoneClicked);
    listen(worksheets, WorksheetsClicked);
    listen(language, LanguageClicked);
    listen(profileButton, ChildIconClicked);
    listen(adjustGamesButton, AdjustGamesClicked);
}

void GameSelectionHeaderView::OnDestroyed() {
    // No listener ids were kept, so removal goes by owner. A button added to OnStarted must be
    // added here too, or it could call into a destroyed header.
    for (auto* button : {&back, &parentZone, &worksheets, &language, &profileButton, &adjustGamesButton})
        if (auto* raw = button->TryGet()) raw->Clicked.RemoveAll(this);
}

void GameSelectionHeaderView::SetActive(const engine::Handle<engine::Button>& button, bool active) {
    // The object is touched only when its state really changes, so setting the same state again
    // costs nothing.
    if (auto* raw = button.TryGet(); raw && raw->Owner().ActiveSelf() != active) raw->Owner().SetActive(active);
}

void GameSelectionHeaderView::SetChildIcon(const std::string& pictureKey) {
    if (auto* icon = profileIcon.TryGet()) {
        icon->SetPicture(pictureKey);
    }
}

void GameSelectionHeaderView::SetChildName(const std::string& name) {
    if (auto* text = profileName.TryGet()) text->SetText(name);
}

void GamesCategoryView::Fields(engine::FieldTable<GamesCategoryView>& t) {
    t.Add("title", &GamesCategoryView::title);
    t.Add("selectorsRoot", &GamesCategoryView::selectorsRoot).Required();
    t.Add("categoryScroll", &GamesCategoryView::categoryScroll).Required();
    t.Add("badgeView", &GamesCategoryView::badgeView);
    t.Add("categoryButton", &GamesCategoryView::categoryButton);
}

// An empty resolver is allowed; the key itself is then shown as the title.
void GamesCategoryView::SetTitle(const std::string& key, const TextResolver& texts) {
    // Titles stand out in bold over the sky, as the header's name does.
    if (auto* text = title.TryGet()) text->SetText("<b>" + (texts ? texts(key) : key) + "</b>");
}

void GamesCategoryView::SetBadge(BadgeType type, const std::string& key, const TextResolver& texts) {
    if (auto* badge = badgeView.TryGet()) badge->SetBadge(type, key, texts);
}

void GamesCategoryView::DisableBadge() {
    if (auto* badge = badgeView.TryGet()) badge->DisableBadge();
}

// Lays the selectors out at once rather than at a later layout pass, so positions read right after
// the row is filled are current.
void GamesCategoryView::UpdateLayout() {
    if (auto* root = selectorsRoot.TryGet())
        if (auto* rect = root->GetComponent<engine::RectTransform>())
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

engine::SceneObject& GamesCategoryView::SelectorsRoot() const { return selectorsRoot.Get(); }
engine::ScrollRect& GamesCategoryView::ScrollRect() const { return categoryScroll.Get(); }

// Speed is capped at MaxVelocity and scaled to the angle, with the sign turned by the negative
// RotationAngle: 250 gives 250 / 500 * -2.5 = -1.25, and -1000 is capped and gives 2.5. A speed of
// practically zero gives no tilt.
float GamesCategoryView::TargetRotation(float velocityX) {
    if (std::abs(velocityX) <= std::numeric_limits<float>::min()) return 0;
    return (velocityX > 0 ? 1.0f : -1.0f) * std::min(std::abs(velocityX), MaxVelocity) / MaxVelocity * RotationAngle;
}

// The factory switches rows off and on as they are pooled and reused, so listening follows the
// enabled state. Without the removal in OnDisabled, a reused row would raise CategoryClicked
// several times for one tap.
void GamesCategoryView::OnEnabled() {
    if (auto* button = categoryButton.TryGet())
        _clickListener = button->Clicked.Add(this, [this] { CategoryClicked.Raise(); });
}

void GamesCategoryView::OnDisabled() {
    if (auto* button = categoryButton.TryGet()) button->Clicked.RemoveAll(this);
    _clickListener = 0;
}

void GamesCategoryView::LateUpdate(const engine::FrameTime& time) {
    if (auto* scroll = categoryScroll.TryGet()) _targetRotation = TargetRotation(scroll->Velocity().x);
    // Once the tilt has all but reached its target the selectors are left alone, so a row at rest
    // does no work here.
    if (std::abs(_previousRotation - _targetRotation) < MinRotationDelta) return;
    // Moves a share of the remaining gap each frame: at 0.02 s that is 0.02 * 3 = 0.06, so from 0
    // towards -1.25 the first step is -0.075. The clamp keeps a long frame from overshooting the
    // target.
    _previousRotation += (_targetRotation - _previousRotation) * std::clamp(time.deltaTime * LerpDelta, 0.0f, 1.0f);
    // These raw pointers come from SetGameSelectors and are neither owned nor checked, so the list
    // must be replaced before a selector in it is destroyed.
    for (auto* rotatable : _rotatables) rotatable->Rotate(_previousRotation);
}

GamesCategoryView& GamesCategoryViewFactory::Get(const std::string& key, engine::SceneObject& parent) {
    auto& pool = _pool[key];
    // The row returned first is reused first. A handle whose row has been destroyed meanwhile is
    // dropped, and the search goes on.
    while (!pool.empty()) {
        auto row = pool.front();
        pool.erase(pool.begin());
        if (auto* view = row.TryGet()) {
            // Moving the row to the end keeps the rows in the order they were asked for, whatever
            // place it held before.
            view->Owner().SetAsLastSibling();
            view->Owner().SetActive(true);
            return *view;
        }
    }
    auto& made = _instantiate(key, parent);
    auto* view = made.GetComponent<GamesCategoryView>();
    if (!view) {
        // The new object is not yet in _allViews, so Dispose would not find it; it has to be
        // destroyed before the throw.
        made.Destroy();
        throw std::invalid_argument("Row template '" + key + "' has no GamesCategoryView");
    }
    // The key is kept beside the row so that Return can find the right pool from the row alone.
    _allViews.emplace_back(engine::Handle<GamesCategoryView>(view), key);
    return *view;
}

void GamesCategoryViewFactory::Return(GamesCategoryView& row) {
    auto made = std::find_if(_allViews.begin(), _allViews.end(),
                             [&](const auto& entry) { return entry.first.TryGet() == &row; });
    if (made == _allViews.end()) return;
    _pool[made->second].push_back(made->first);
    row.Owner().SetActive(false);
}

// Rows still lent out are destroyed as well, so references from Get must not be used afterwards. A
// second call finds empty lists and does nothing.
void GamesCategoryViewFactory::Dispose() {
    _pool.clear();
    for (auto& [row, key] : _allViews)
        if (auto* view = row.TryGet()) view->Owner().Destroy();
    _allViews.clear();
}

void LearningDayCalendarView::Fields(engine::FieldTable<LearningDayCalendarView>& t) {
    t.Add("animator", &LearningDayCalendarView::animator);
}

// The last day shown is kept in PlayerPrefs, so the animation is triggered once per active day
// however often the calendar is enabled. The day is stored even when there is no animator.
void LearningDayCalendarView::OnEnabled() {
    int day = foundation::AppState::ActiveDays();
    auto& prefs = foundation::PlayerPrefs::Store();
    if (prefs.GetInt(ShownDayKey, 0) == day) return;
    prefs.SetInt(ShownDayKey, day);
    if (auto* played = animator.TryGet()) played->SetTrigger(day == 1 ? "first_day" : "next_day");
}

void LearningDayButtonAnalytics::Fields(engine::FieldTable<LearningDayButtonAnalytics>& t) {
    t.Add("actionKey", &LearningDayButtonAnalytics::actionKey);
    t.Add("from", &LearningDayButtonAnalytics::from);
    t.Add("isNextDayButton", &LearningDayButtonAnalytics::isNextDayButton);
    t.Add("isWeekMode", &LearningDayButtonAnalytics::isWeekMode);
}

// Ten active days give "10", or "11" for the next-day button; in week mode 10 / 7 + 1 gives
// "week2", or "week3" for the next.
std::string LearningDayButtonAnalytics::State(int activeDays, bool weekMode, bool nextDay) {
    if (weekMode) return "week" + std::to_string(activeDays / 7 + 1 + (nextDay ? 1 : 0));
    return std::to_string(activeDays + (nextDay ? 1 : 0));
}

void LearningDayButtonAnalytics::OnStarted() {
    auto* button = Owner().GetComponent<engine::Button>();
    if (!button) return;
    // State is worked out at the click, not at the start, so a button left on screen reports the
    // day count of that moment.
    _listener = button->Clicked.Add(this, [this] {
        integrations::Statistic::Send(
            "action_button_click", {{"action", actionKey},
                                    {"state", State(foundation::AppState::ActiveDays(), isWeekMode, isNextDayButton)},
                                    {"from", from}});
    });
}

void LearningDayButtonAnalytics::OnDestroyed() {
    if (auto* button = Owner().GetComponent<engine::Button>()) button->Clicked.Remove(_listener);
}

void RegisterGameSelectionTypes(engine::TypeRegistry& registry) {
    registry.Add<BadgeView>();
    registry.Add<GameSelectorView>();
    // The second type names the base, matching the Inherit call in this view's Fields.
    registry.Add<GameSelectorWithClickAnimationView, GameSelectorView>();
    registry.Add<BannerScreenView>();
    registry.Add<GameSelectionScreenView>();
    registry.Add<GameSelectionHeaderView>();
    registry.Add<GamesCategoryView>();
    registry.Add<LearningDayCalendarView>();
    registry.Add<LearningDayButtonAnalytics>();
    registry.AddEnum<BadgeType>();
}

}  // namespace menu::game_selection
