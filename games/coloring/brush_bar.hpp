#pragma once
// The drawing screen's tools: the brush bar, with a button for each brush of the category's set,
// and the palette, a sliding strip of colour buttons in a scroll view. Both write the child's
// choice into the line settings of the following strokes: the bar the tool, the palette the
// colour. A brush without a palette of its own hides the strip; one with a random-colour setting
// paints each touch in a colour of its own.

#include "core/audio/audio_controller.hpp"
#include "engine/core/event.hpp"
#include "engine/data/enum_key.hpp"
#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/ui_image.hpp"
#include "foundation/pools/pools.hpp"
#include "games/coloring/coloring_page_input.hpp"
#include "games/coloring/coloring_settings.hpp"
#include "games/coloring/scroll_sounds_controller.hpp"
#include "games/framework/scene/game_services.hpp"
#include "ui/tools/state_button.hpp"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace games::coloring {

// Sets its images to the brush bar's colour.
class BrushColorSetter final : public engine::Component {
public:
    static void Fields(engine::FieldTable<BrushColorSetter>& t);
    std::vector<engine::Handle<engine::UiImage>> _colorViews;
    void SetColor(glm::vec4 colour);
};

// Sets its raw images' texture; for authored wiring.
class BrushTextureSetter final : public engine::Component {
public:
    static void Fields(engine::FieldTable<BrushTextureSetter>& t);
    std::vector<engine::Handle<engine::UiRawImage>> _textureViews;
    void SetTexture(engine::Ref<engine::Texture> texture);
};

// A button of the brush bar: on while its brush is selected, tinted in the palette's colour.
class BrushView final : public ui::tools::StateButton {
public:
    static void Fields(engine::FieldTable<BrushView>& t);
    // Every BrushColorSetter of its own, found at the first call.
    void SetColor(glm::vec4 colour);

private:
    std::optional<std::vector<engine::Handle<BrushColorSetter>>> _setters;
};

// A palette button: on while its colour is selected; a pool item.
class ColorView final : public ui::tools::StateButton, public foundation::IPoolable {
public:
    static void Fields(engine::FieldTable<ColorView>& t);
    engine::Handle<engine::UiImage> _image;

    void SetColor(glm::vec4 colour);
    // Taken from the pool: shown. Returned: hidden and detached from its parent.
    void Take();
    void ReturnToPool() { _returnToPool.Raise(this); }

    engine::Transform& PoolTransform() override { return GetTransform(); }
    engine::Event<foundation::IPoolable*>& OnReturnToPool() override { return _returnToPool; }
    void InitializeItem() override {
        _home = Owner().Parent();
        Owner().SetActive(false);
    }
    void ResetPoolItem() override;

private:
    engine::Event<foundation::IPoolable*> _returnToPool;
    engine::Handle<engine::SceneObject> _home;  // where the pool keeps it while free
};

// The pool of palette buttons, copies of the authored template.
class ColorViewFactory final : public engine::Component {
public:
    static constexpr std::string_view WrongItemMessage = "Wrong item in pool task of ColorViewFactory";
    static void Fields(engine::FieldTable<ColorViewFactory>& t);
    engine::Handle<engine::SceneObject> _template;
    int _defaultCapacity = 12;

    // Once; later calls do nothing.
    void Initialize();
    // A free button under `parent`, unrotated at unit scale and shown. Throws std::logic_error
    // before Initialize, and WrongItemMessage for a template that is no ColorView.
    ColorView& GetView(engine::SceneObject& parent);

protected:
    void OnDestroyed() override { _poolFactory.reset(); }

private:
    std::unique_ptr<foundation::PoolFactory> _poolFactory;
};

// The palette: the colour buttons of the selected brush's colour list in a scroll view that slides
// in and out.
class BrushSettingsController final : public engine::Component {
public:
    static void Fields(engine::FieldTable<BrushSettingsController>& t);

    // Authored.
    float _changeSelectionSpeed = 0.15f;
    engine::Handle<engine::RectTransform> _root;
    float _shownDuration = 0.3f;
    glm::vec2 _rootShowPosition{0};
    glm::vec2 _rootHidePosition{0};
    engine::Handle<engine::RectTransform> _scrollParent;
    // What is copied for each palette: a scroll view whose content holds the buttons.
    engine::Handle<engine::SceneObject> _scrollTemplate;
    engine::Handle<ScrollSoundsController> _scrollSoundsController;

    void Initialize(std::shared_ptr<LineSettings> lineSettings, engine::Handle<ColoringPageInput> pageInput,
                    engine::Handle<ColorViewFactory> colorViewFactory,
                    engine::Handle<core::audio::AudioController> audio, engine::EnumKey tapSound,
                    std::shared_ptr<IVibration> vibration);

    // None without a colour list; else the stored colour when the list holds it, or one chosen for
    // automatic use, stored and announced.
    ColorVariantRef SelectedColor();
    // Ignored for the stored colour and for one the list lacks.
    void SetSelectedColor(const ColorVariantRef& colour);

    // Rebuilds the palette for the selected brush's settings (kept as it is when its colours
    // are those shown already).
    engine::Task<> SetSettings(std::vector<std::shared_ptr<const ISettings>> settings);
    void OnColorSelected(const ColorVariantRef& colour);
    void UpdateSelection(const ColorVariantRef& colour, float speed, bool force);
    void SetColor(const ColorVariantRef& colour);
    engine::Task<> SetShown(bool shown);
    void ClearViews();

    const std::map<ColorVariantRef, engine::Handle<ColorView>>& ActiveViews() const noexcept { return _activeViews; }
    // The palette buttons in their order on screen.
    std::vector<engine::Handle<ColorView>> OrderedViews() const;
    engine::ScrollRect* Scroll() const;
    bool IsShown() const noexcept { return _shown; }

    engine::Event<> SelectedColorChanged;

protected:
    void OnDestroyed() override;

private:
    void OnPointerDownOnPage(glm::vec2 position);
    void PrepareItemsViews(const std::vector<ColorVariantRef>& variants);
    bool ListHolds(const ColorVariantRef& colour) const;
    static engine::Task<> Slide(engine::Handle<BrushSettingsController> self, bool shown);
    static engine::Task<> Rebuild(engine::Handle<BrushSettingsController> self,
                                  std::vector<std::shared_ptr<const ISettings>> settings);

    std::map<ColorVariantRef, engine::Handle<ColorView>> _activeViews;
    std::map<ColorVariantRef, engine::ListenerId> _viewSelectedCallbacks;
    std::shared_ptr<LineSettings> _lineSettings;
    engine::Handle<ColoringPageInput> _pageInput;
    engine::Handle<ColorViewFactory> _colorViewFactory;
    engine::Handle<core::audio::AudioController> _audioController;
    engine::EnumKey _tapSound;
    std::shared_ptr<IVibration> _vibration;
    engine::Handle<engine::SceneObject> _scroll;
    engine::Ref<engine::Tween> _shownTween;
    std::function<void()> _pointerDownAction;
    std::shared_ptr<const IColorSettings> _selectedColorSettings;
    ColorVariantRef _selectedColor;
    bool _shown = false;
};

// The brush bar.
class BrushSelectionController final : public engine::Component {
public:
    static void Fields(engine::FieldTable<BrushSelectionController>& t);

    // Authored.
    float _changeSelectionSpeed = 0.15f;
    engine::Handle<engine::RectTransform> _brushesContainer;
    // The button templates: a child named by each brush id.
    engine::Handle<engine::SceneObject> _brushViews;

    void Initialize(std::vector<std::shared_ptr<const IBrushData>> brushes, std::shared_ptr<LineSettings> lineSettings,
                    engine::Handle<BrushSettingsController> brushSettings,
                    engine::Handle<core::audio::AudioController> audio, engine::EnumKey tapSound,
                    std::shared_ptr<IVibration> vibration);
    // A copy of the brush's template under the container, named by the id. Throws
    // std::invalid_argument when there is no template of that id.
    engine::SceneObject& CreateBrushView(const std::string& brushId);
    void ClearActiveBrushes();
    void SetSelectedBrush(const std::string& brushId, float speed, bool force);
    void OnBrushClicked(const std::string& brushId);
    // As a tap on its button would.
    void SelectBrush(const std::string& brushId) { OnBrushClicked(brushId); }
    void UpdateBrushesColor();

    const std::map<std::string, engine::Handle<BrushView>>& ActiveBrushViews() const noexcept {
        return _activeBrushViews;
    }
    // The buttons in bar order.
    std::vector<engine::Handle<BrushView>> OrderedBrushViews() const;
    engine::RectTransform* BrushesContainer() const { return _brushesContainer.TryGet(); }
    const std::string& SelectedBrushId() const noexcept { return _selectedBrushId; }

    engine::Event<> BrushSelected;

protected:
    void OnDestroyed() override;

private:
    std::map<std::string, engine::Handle<BrushView>> _activeBrushViews;
    std::map<std::string, engine::ListenerId> _brushSelectedCallbacks;
    std::vector<std::string> _order;
    std::vector<std::shared_ptr<const IBrushData>> _availableBrushesData;
    engine::Handle<BrushSettingsController> _brushSettings;
    std::shared_ptr<LineSettings> _lineSettings;
    engine::Handle<core::audio::AudioController> _audioController;
    engine::EnumKey _tapSound;
    std::shared_ptr<IVibration> _vibration;
    std::string _selectedBrushId;
};

}  // namespace games::coloring
