#pragma once
// The colouring book's first screen: a row of category buttons and, for the selected category, the
// buttons of its pages with the child's saved icons; the free-drawing category also has a button
// that adds a blank page. A page tapped (or the add button) pulses, then the game is told which
// category and page to open.
//
// The free-drawing list is tidied each time it is built: the pages the child added and left
// unpainted go first, then all but the newest five, so a blank page never pushes out a painted one.

#include "core/audio/audio_controller.hpp"
#include "engine/core/event.hpp"
#include "engine/data/enum_key.hpp"
#include "engine/data/field_table.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/component.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "foundation/pools/pools.hpp"
#include "games/coloring/coloring_enums.hpp"
#include "games/coloring/coloring_settings.hpp"
#include "ui/core/base_screen_view.hpp"
#include "ui/tools/state_button.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace games::coloring {

class CategoryView final : public engine::Component {
public:
    static void Fields(engine::FieldTable<CategoryView>& t);
    engine::Handle<ui::tools::StateButton> _button;

    // Hooks the button once; the factory calls it on each new button.
    void Bind();
    void SetSelected(bool selected);
    void SetInteractable(bool interactable);
    void UnSubscribeEvents() { Clicked.Clear(); }
    ui::tools::StateButton* Button() const { return _button.TryGet(); }

    engine::Event<> Clicked;
};

class LevelView final : public engine::Component, public foundation::IPoolable {
public:
    static void Fields(engine::FieldTable<LevelView>& t);
    engine::Handle<engine::UiRawImage> _textureIcon;
    engine::Handle<ui::tools::StateButton> _button;

    // Shows the texture; no texture hides the icon.
    void SetIcon(engine::Ref<engine::Texture> texture);
    const engine::Ref<engine::Texture>& Icon() const;
    ui::tools::StateButton* Button() const { return _button.TryGet(); }
    void ReturnToPool() { _returnToPool.Raise(this); }

    engine::Transform& PoolTransform() override { return GetTransform(); }
    engine::Event<foundation::IPoolable*>& OnReturnToPool() override { return _returnToPool; }
    void InitializeItem() override;
    void ResetPoolItem() override;

    engine::Event<> Clicked;

private:
    void OnButtonClicked();
    engine::Event<foundation::IPoolable*> _returnToPool;
    engine::Handle<engine::SceneObject> _home;  // where the pool keeps it while free
};

struct LevelPoolTask final : public foundation::IPoolTask {
    LevelViewType _levelViewType = LevelViewType::Coloring;
    engine::Handle<engine::SceneObject> _levelView;
    int _poolCapacity = 6;
    static void Fields(engine::FieldTable<LevelPoolTask>& t);

    foundation::PoolKey ItemKey() const override { return engine::EnumKey(_levelViewType); }
    engine::SceneObject* ItemPrefab() const override { return _levelView.TryGet(); }
    int DefaultPoolCapacity() const override { return _poolCapacity; }
};

class LevelsViewFactory final : public engine::Component {
public:
    static void Fields(engine::FieldTable<LevelsViewFactory>& t);
    std::vector<LevelPoolTask> _poolTasks;

    // Once per factory: the buttons will go under `parent`.
    void Initialize(engine::Handle<engine::RectTransform> parent);
    // A free button of the type, under the parent, unrotated at unit scale and shown.
    LevelView& GetView(LevelViewType type);

private:
    engine::Handle<foundation::PoolController> _poolController;
    engine::Handle<engine::RectTransform> _parent;
    bool _isInitialized = false;
};

// Makes category buttons from their templates: the child of `templates` named by the category's view.
class CategoriesViewFactory final {
public:
    CategoriesViewFactory(engine::Handle<engine::RectTransform> parent, engine::Handle<engine::SceneObject> templates)
        : _parent(std::move(parent)), _templates(std::move(templates)) {}
    // Throws std::invalid_argument for a view without a template.
    CategoryView& GetView(const CategorySettings& settings);

private:
    engine::Handle<engine::RectTransform> _parent;
    engine::Handle<engine::SceneObject> _templates;
};

class CategoryLevelsScreenView final : public ui::core::BaseScreenView {
public:
    static void Fields(engine::FieldTable<CategoryLevelsScreenView>& t);
    engine::Handle<ui::tools::StateButton> _backButton;
    engine::Handle<engine::RectTransform> _categoriesRoot;
    engine::Handle<engine::RectTransform> _levelsRoot;
    // The category buttons' templates, by name.
    engine::Handle<engine::SceneObject> _categoryTemplates;

    engine::Event<> BackClicked;

protected:
    void OnStarted() override;
    void OnDestroyed() override;
};

class CategoryLevelsScreenController final {
public:
    // Pages a free-drawing list keeps.
    static constexpr size_t FreePagesShown = 5;
    static constexpr float PulseScale = 1.2f;
    static constexpr float PulseSeconds = 0.3f;

    // `icons` gives a template page's default icon by its picture name.
    CategoryLevelsScreenController(engine::Handle<CategoryLevelsScreenView> view,
                                   std::shared_ptr<CategoriesViewFactory> categoriesViewFactory,
                                   engine::Handle<LevelsViewFactory> levelsViewFactory,
                                   std::vector<const CategorySettings*> settings,
                                   engine::Handle<core::audio::AudioController> audio,
                                   std::vector<engine::EnumKey> categoryClickSounds,
                                   std::function<engine::Ref<engine::Texture>(const std::string&)> icons);
    ~CategoryLevelsScreenController();
    CategoryLevelsScreenController(const CategoryLevelsScreenController&) = delete;
    CategoryLevelsScreenController& operator=(const CategoryLevelsScreenController&) = delete;

    // Shows the screen with its categories and the selected category's pages (the first category
    // the first time).
    void Initialize();
    // Hides the screen; the buttons go.
    void Complete();
    void SetCategorySelected(CategoryType category);
    // Shows `icon` on the button of `page` when the list shown holds it: an icon made after the
    // page was left.
    void ShowIcon(const ILevelsSettings& page, engine::Image icon);

    const std::map<std::string, engine::Handle<LevelView>>& ActiveLevelViews() const noexcept {
        return _activeLevelViews;
    }
    // The page buttons in their order on screen, the add button first.
    std::vector<engine::Handle<LevelView>> OrderedLevelViews() const;
    // The category buttons in category order.
    std::vector<engine::Handle<CategoryView>> OrderedCategoryViews() const;
    const std::map<CategoryType, engine::Handle<CategoryView>>& ActiveCategoriesViews() const noexcept {
        return _activeCategoriesViews;
    }
    const CategorySettings* SelectedCategorySettings() const noexcept { return _selectedCategorySettings; }
    const std::vector<const CategorySettings*>& Settings() const noexcept { return _settings; }
    bool IsLevelSelected() const noexcept { return _isLevelSelected; }
    bool IsShown() const noexcept { return _shown; }

    engine::Event<> BackClicked;
    engine::Event<CategoryType, std::string> LevelSelected;
    engine::Event<> CategorySelected;

private:
    void OnCategoryClicked(CategoryType category);
    void InitializeLevels(const CategorySettings& settings);
    void ClearLevels();
    void ClearCategories();
    void OnLevelClicked(const std::string& id);
    void OnAddLevelClicked();
    void AnimateView(const std::string& id, engine::Handle<LevelView> button);
    void SetCategoriesInteractable(bool interactable);

    engine::Handle<CategoryLevelsScreenView> _categoryLevelsScreenView;
    std::shared_ptr<CategoriesViewFactory> _categoriesViewFactory;
    engine::Handle<LevelsViewFactory> _levelsViewFactory;
    std::map<CategoryType, engine::Handle<CategoryView>> _activeCategoriesViews;
    std::map<std::string, engine::Handle<LevelView>> _activeLevelViews;
    std::vector<const CategorySettings*> _settings;
    engine::Handle<core::audio::AudioController> _audioController;
    std::vector<engine::EnumKey> _categoryClickSounds;
    std::function<engine::Ref<engine::Texture>(const std::string&)> _icons;
    const CategorySettings* _selectedCategorySettings = nullptr;
    size_t _categorySoundCounter = 0;
    bool _isLevelSelected = false;
    bool _shown = false;
    std::string _addButtonName;
    engine::ListenerId _backListener = 0;
    engine::Ref<engine::Tween> _pulse;
    // Whether the controller still lives, for the pulse's end.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// The number in a page id: its first run of digits, 0 without one.
long long PageNumber(const std::string& id);

}  // namespace games::coloring
