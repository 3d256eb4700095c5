#pragma once
// The view side of the game selection screen: the screen view with its scrolled list and its
// no-internet banner, the header with the child's icon and name and the parents' buttons, the
// category row that holds a horizontal scroll of selectors and leans them while it is flung, the
// factory that pools rows by template key, and the learning-day calendar and button analytics.

#include "engine/animator/animator.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "menu/game_selection/game_selector_views.hpp"
#include "ui/core/base_screen_view.hpp"

#include <map>

namespace menu::game_selection {

class BannerScreenView final : public ui::core::BaseScreenView {
public:
    static void Fields(engine::FieldTable<BannerScreenView>& t);
    engine::Handle<engine::Button> confirmButton;  // may be absent
    engine::Event<> ConfirmClicked;

    void Show() override;
    void Hide() override;
    bool IsShown() const;

protected:
    // A banner starts hidden.
    void OnCreated() override;

private:
    engine::ListenerId _listener = 0;
};

class GameSelectionScreenView final : public ui::core::BaseScreenView {
public:
    static void Fields(engine::FieldTable<GameSelectionScreenView>& t);
    engine::Handle<menu::game_selection::BannerScreenView> noInternetBanner;
    engine::Handle<engine::SceneObject> contentContainer;
    engine::Handle<engine::ScrollRect> scrollRect;
    engine::Handle<engine::RectTransform> tibo;  // may be absent

    BannerScreenView* NoInternetBanner() const { return noInternetBanner.TryGet(); }
    // Tibo stands just left of the header's parents' buttons, however many of them show.
    void PlaceTibo(int shownButtons);
    engine::SceneObject& ContentContainer() const;
    engine::ScrollRect& ScrollRect() const;
};

class GameSelectionHeaderView final : public ui::core::BaseScreenView {
public:
    static void Fields(engine::FieldTable<GameSelectionHeaderView>& t);
    engine::Handle<engine::Button> back;
    engine::Handle<engine::Button> parentZone;
    engine::Handle<engine::Button> worksheets;
    engine::Handle<engine::Button> language;
    engine::Handle<engine::Button> profileButton;
    engine::Handle<engine::Button> adjustGamesButton;  // may be absent
    engine::Handle<engine::UiImage> profileIcon;
    engine::Handle<engine::UiText> profileName;

    engine::Event<> BackClicked;
    engine::Event<> ParentZoneClicked;
    engine::Event<> WorksheetsClicked;
    engine::Event<> ChildIconClicked;
    engine::Event<> LanguageClicked;
    engine::Event<> AdjustGamesClicked;

    void SetBackActive(bool active) { SetActive(back, active); }
    void SetWorksheetsActive(bool active) { SetActive(worksheets, active); }
    void SetParentZoneActive(bool active) { SetActive(parentZone, active); }
    void SetChildProfileActive(bool active) { SetActive(profileButton, active); }
    void SetLanguageActive(bool active) { SetActive(language, active); }
    void SetAdjustGamesActive(bool active) { SetActive(adjustGamesButton, active); }
    void SetChildIcon(const std::string& pictureKey);
    void SetChildName(const std::string& name);

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    static void SetActive(const engine::Handle<engine::Button>& button, bool active);
};

class GamesCategoryView final : public engine::Component {
public:
    static constexpr float RotationAngle = -2.5f;
    static constexpr float MaxVelocity = 500;
    static constexpr float LerpDelta = 3;
    static constexpr float MinRotationDelta = 0.0001f;
    static void Fields(engine::FieldTable<GamesCategoryView>& t);

    engine::Handle<engine::UiText> title;  // may be absent
    engine::Handle<engine::SceneObject> selectorsRoot;
    engine::Handle<engine::ScrollRect> categoryScroll;
    engine::Handle<menu::game_selection::BadgeView> badgeView;  // may be absent
    engine::Handle<engine::Button> categoryButton;              // may be absent

    engine::Event<> CategoryClicked;

    void SetTitle(const std::string& key, const TextResolver& texts);
    void SetBadge(BadgeType type, const std::string& key, const TextResolver& texts);
    void DisableBadge();
    void UpdateLayout();
    void SetGameSelectors(std::vector<IRotatable*> rotatables) { _rotatables = std::move(rotatables); }
    engine::SceneObject& SelectorsRoot() const;
    engine::ScrollRect& ScrollRect() const;

    // The tilt aimed at for a horizontal scroll speed (content units per second).
    static float TargetRotation(float velocityX);

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void LateUpdate(const engine::FrameTime& time) override;

private:
    std::vector<IRotatable*> _rotatables;
    float _previousRotation = 0;
    float _targetRotation = 0;
    engine::ListenerId _clickListener = 0;
};

// Rows by template key, pooled: a returned row waits, inactive, for the next request of its key.
class GamesCategoryViewFactory final {
public:
    using Instantiate = std::function<engine::SceneObject&(const std::string& key, engine::SceneObject& parent)>;
    explicit GamesCategoryViewFactory(Instantiate instantiate) : _instantiate(std::move(instantiate)) {}
    ~GamesCategoryViewFactory() { Dispose(); }
    GamesCategoryViewFactory(const GamesCategoryViewFactory&) = delete;
    GamesCategoryViewFactory& operator=(const GamesCategoryViewFactory&) = delete;

    // Throws std::invalid_argument when the template has no GamesCategoryView.
    GamesCategoryView& Get(const std::string& key, engine::SceneObject& parent);
    // A row this factory did not make is ignored.
    void Return(GamesCategoryView& row);
    // Forgets the pools and destroys every row it made.
    void Dispose();

private:
    Instantiate _instantiate;
    std::map<std::string, std::vector<engine::Handle<GamesCategoryView>>> _pool;
    std::vector<std::pair<engine::Handle<GamesCategoryView>, std::string>> _allViews;
};

class LearningDayCalendarView final : public engine::Component {
public:
    static constexpr std::string_view ShownDayKey = "LearningDayCalendar_ShownDay";
    static void Fields(engine::FieldTable<LearningDayCalendarView>& t);
    engine::Handle<engine::Animator> animator;

protected:
    void OnEnabled() override;
};

class LearningDayButtonAnalytics final : public engine::Component {
public:
    static void Fields(engine::FieldTable<LearningDayButtonAnalytics>& t);
    std::string actionKey;
    std::string from;
    bool isNextDayButton = false;
    bool isWeekMode = false;

    // The "state" reported for a number of active days.
    static std::string State(int activeDays, bool weekMode, bool nextDay);

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    engine::ListenerId _listener = 0;
};

void RegisterGameSelectionTypes(engine::TypeRegistry& registry);

}  // namespace menu::game_selection
