/*
 * Runs the brush bar and the sliding colour palette beneath one shared LineSettings. A brush tap
 * goes through SetSelectedBrush, which writes the tool into the line settings and hands the
 * brush's settings to the palette; the palette slides out, drops its old buttons and, for a brush
 * with a colour list, fills a new scroll view from the button pool and slides back in. A colour
 * tap writes the paint colour and raises SelectedColorChanged, which the bar answers by tinting
 * its buttons. ColorViewFactory::Initialize has to run before a palette is built, as GetView
 * throws without a pool. Scene objects are held by handles and looked up at each use, so a
 * destroyed one is skipped or reported.
 */
#include "games/coloring/brush_bar.hpp"

#include "engine/core/random.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace games::coloring {

using core::audio::AudioGroupType;

void BrushColorSetter::Fields(engine::FieldTable<BrushColorSetter>& t) {
    t.Add("colorViews", &BrushColorSetter::_colorViews);
}

// Entries whose image is gone are passed over, so a partly destroyed button can still be tinted.
void BrushColorSetter::SetColor(glm::vec4 colour) {
    for (const auto& image : _colorViews)
        if (auto* alive = image.TryGet()) alive->color = colour;
}

void BrushTextureSetter::Fields(engine::FieldTable<BrushTextureSetter>& t) {
    t.Add("textureViews", &BrushTextureSetter::_textureViews);
}

void BrushTextureSetter::SetTexture(engine::Ref<engine::Texture> texture) {
    for (const auto& image : _textureViews)
        if (auto* alive = image.TryGet()) alive->texture = texture;
}

void BrushView::Fields(engine::FieldTable<BrushView>& t) { t.Inherit<ui::tools::StateButton>(); }

void BrushView::SetColor(glm::vec4 colour) {
    // The optional tells "not searched yet" from "searched and found none", so a button without
    // setters is searched once too. A setter added to the object after the first call is not
    // picked up.
    if (!_setters) {
        _setters.emplace();
        for (auto* setter : Owner().GetComponents<BrushColorSetter>()) _setters->emplace_back(setter);
    }
    for (const auto& setter : *_setters)
        if (auto* alive = setter.TryGet()) alive->SetColor(colour);
}

void ColorView::Fields(engine::FieldTable<ColorView>& t) {
    t.Inherit<ui::tools::StateButton>();
    t.Add("image", &ColorView::_image);
}

void ColorView::SetColor(glm::vec4 colour) {
    if (auto* image = _image.TryGet()) image->color = colour;
}

void ColorView::Take() { Owner().SetActive(true); }

// Undoes what a palette did to the button. The click listeners go first, so a button reused for
// another colour cannot still report the old one; the parent goes back to the one noted in
// InitializeItem, which takes the button out of the scroll view.
void ColorView::ResetPoolItem() {
    OnClicked.Clear();
    Owner().SetActive(false);
    Owner().SetParent(_home.TryGet(), false);
}

// ---- the pool of palette buttons

void ColorViewFactory::Fields(engine::FieldTable<ColorViewFactory>& t) {
    t.Add("template", &ColorViewFactory::_template).Required();
    t.Add("defaultCapacity", &ColorViewFactory::_defaultCapacity);
}

// The pool is made from the template as it is at this call; changing _template or _defaultCapacity
// later has no effect while the pool exists.
void ColorViewFactory::Initialize() {
    if (_poolFactory) return;
    auto* prefab = _template.TryGet();
    if (!prefab) throw std::logic_error("The palette's button template is missing");
    _poolFactory = std::make_unique<foundation::PoolFactory>(*prefab, _defaultCapacity, Owner());
}

ColorView& ColorViewFactory::GetView(engine::SceneObject& parent) {
    if (!_poolFactory) throw std::logic_error("The palette's buttons are taken before their pool is made");
    // The cast on a pointer gives null for an item of another type, which lets the method throw
    // its own message instead of std::bad_cast.
    auto* view = dynamic_cast<ColorView*>(&_poolFactory->GetFreeObject());
    if (!view) throw std::logic_error(std::string(WrongItemMessage));
    auto& owner = view->Owner();
    owner.SetParent(&parent, false);
    // A button may come back from an earlier palette, so its local rotation and scale are set
    // afresh under the new parent. glm::quat takes w first, so (1, 0, 0, 0) is no rotation.
    owner.GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    owner.GetTransform().SetLocalScale(glm::vec3(1));
    view->Take();
    return *view;
}

// ---- the palette

void BrushSettingsController::Fields(engine::FieldTable<BrushSettingsController>& t) {
    t.Add("changeSelectionSpeed", &BrushSettingsController::_changeSelectionSpeed);
    t.Add("root", &BrushSettingsController::_root).Required();
    t.Add("shownDuration", &BrushSettingsController::_shownDuration);
    t.Add("rootShowPosition", &BrushSettingsController::_rootShowPosition);
    t.Add("rootHidePosition", &BrushSettingsController::_rootHidePosition);
    t.Add("scrollParent", &BrushSettingsController::_scrollParent).Required();
    t.Add("scrollTemplate", &BrushSettingsController::_scrollTemplate).Required();
    t.Add("scrollSoundsController", &BrushSettingsController::_scrollSoundsController);
}

void BrushSettingsController::Initialize(std::shared_ptr<LineSettings> lineSettings,
                                         engine::Handle<ColoringPageInput> pageInput,
                                         engine::Handle<ColorViewFactory> colorViewFactory,
                                         engine::Handle<core::audio::AudioController> audio, engine::EnumKey tapSound,
                                         std::shared_ptr<IVibration> vibration) {
    // The former page input is released before the handle is overwritten; otherwise a second
    // Initialize would leave this palette listening to the old page, or twice to the same one.
    if (auto* old = _pageInput.TryGet()) old->PointerDown.RemoveAll(this);
    _lineSettings = std::move(lineSettings);
    _pageInput = std::move(pageInput);
    _colorViewFactory = std::move(colorViewFactory);
    _audioController = std::move(audio);
    _tapSound = tapSound;
    _vibration = std::move(vibration);
    if (auto* input = _pageInput.TryGet()) input->PointerDown.Add(this, &BrushSettingsController::OnPointerDownOnPage);
}

// Null is never held, even if the list has an empty entry, so SelectedColor cannot take an unset
// _selectedColor for a valid choice.
bool BrushSettingsController::ListHolds(const ColorVariantRef& colour) const {
    if (!_selectedColorSettings || !colour) return false;
    const auto& variants = _selectedColorSettings->ColorVariants();
    return std::find(variants.begin(), variants.end(), colour) != variants.end();
}

ColorVariantRef BrushSettingsController::SelectedColor() {
    if (!_selectedColorSettings) return nullptr;
    if (ListHolds(_selectedColor)) return _selectedColor;
    // Only variants open to automatic setting take part in the draw. With A, B and C where A is
    // not open to it, the draw is between B and C, and A can be selected only through
    // SetSelectedColor. If none is open, the result is null and the stored colour stays untouched.
    std::vector<ColorVariantRef> automatic;
    for (const auto& variant : _selectedColorSettings->ColorVariants())
        if (variant && variant->IsAvailableForAutoSetting()) automatic.push_back(variant);
    if (automatic.empty()) return nullptr;
    // Stored before the event is raised: the brush bar's listener calls SelectedColor again, and
    // that inner call has to find the colour in place. Raised first, it would draw again and raise
    // again without end.
    _selectedColor =
        automatic[static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(automatic.size())))];
    SelectedColorChanged.Raise();
    return _selectedColor;
}

// Stores and announces, no more: the line settings and the button states are left to the caller,
// as OnColorSelected shows.
void BrushSettingsController::SetSelectedColor(const ColorVariantRef& colour) {
    if (colour == _selectedColor || !ListHolds(colour)) return;
    _selectedColor = colour;
    SelectedColorChanged.Raise();
}

engine::Task<> BrushSettingsController::SetSettings(std::vector<std::shared_ptr<const ISettings>> settings) {
    return Rebuild(engine::Handle<BrushSettingsController>(this), std::move(settings));
}

// A static coroutine with its arguments by value: the handle and the settings live in the
// coroutine's frame across the waits, and the handle tells afterwards whether the palette still
// exists.
engine::Task<> BrushSettingsController::Rebuild(engine::Handle<BrushSettingsController> self,
                                                std::vector<std::shared_ptr<const ISettings>> settings) {
    std::shared_ptr<const IColorSettings> colours;
    // The first colour list with Absolute layout wins; later ones are ignored.
    for (const auto& entry : settings)
        if (auto list = std::dynamic_pointer_cast<const IColorSettings>(entry);
            list && list->GetLayoutBehavior() == LayoutBehavior::Absolute) {
            colours = list;
            break;
        }
    // Brushes that share a palette keep it as it is, with its scroll and its colour.
    if (self->_selectedColorSettings && colours && self->_scroll && self->_scroll->ActiveSelf()) {
        const auto& shown = self->_selectedColorSettings->ColorVariants();
        const auto& next = colours->ColorVariants();
        // Order plays no part in the comparison. With A and B shown, a list of B and A keeps the
        // strip, while a list of A and C rebuilds it because B is missing.
        if (std::all_of(shown.begin(), shown.end(), [&](const ColorVariantRef& variant) {
                return std::find(next.begin(), next.end(), variant) != next.end();
            }))
            co_return;
    }
    // The strip is slid out before its buttons are cleared, so they don't vanish while still in
    // view.
    co_await self->SetShown(false);
    // The palette may have been destroyed during the slide, so nothing of it may be touched before
    // this check.
    if (!self) co_return;
    self->ClearViews();
    if (auto* sounds = self->_scrollSoundsController.TryGet()) sounds->UnBindsSounds();
    // Dropped for every new brush, or touches would go on changing the colour after a
    // random-colour brush is left.
    self->_pointerDownAction = nullptr;
    if (settings.empty()) co_return;
    // A random-colour setting comes before a colour list: if the brush has both, the strip stays
    // hidden and the list is not used.
    for (const auto& entry : settings)
        if (auto random = std::dynamic_pointer_cast<const IRandomColorSettings>(entry);
            random && random->GetLayoutBehavior() == LayoutBehavior::Absolute) {
            // The captured pointer keeps the setting alive for as long as the action is stored.
            // OnPointerDownOnPage runs it, so a new colour is drawn at each touch of the page.
            self->_pointerDownAction = [self, random] {
                if (self && self->_lineSettings)
                    self->_lineSettings->SetColor(random->GetRandomVariant(engine::Random::Shared())->PaintColour());
            };
            co_return;
        }
    if (!colours) co_return;
    auto* parent = self->_scrollParent.TryGet();
    auto* prefab = self->_scrollTemplate.TryGet();
    if (!parent || !prefab) throw std::logic_error("The palette has no scroll view to copy or no place for it");
    auto& scroll = engine::CloneSceneObject(*prefab, &parent->Owner());
    scroll.SetName("ScrollView");
    self->_scroll = &scroll;
    // Must be set before the buttons are made, since PrepareItemsViews asks SelectedColor, which
    // reads this list. A stored colour that the new list also holds is carried over; otherwise a
    // new one is drawn.
    self->_selectedColorSettings = colours;
    self->PrepareItemsViews(colours->ColorVariants());
    const auto selected = self->SelectedColor();
    // Written even if the selection did not change, because a random-colour brush may have altered
    // the line colour in between. A null selection leaves the line colour as it was.
    self->SetColor(selected);
    scroll.SetActive(true);
    // Speed 0 with force puts the new buttons straight into their states, where a tap uses
    // _changeSelectionSpeed instead.
    self->UpdateSelection(selected, 0, true);
    if (auto* sounds = self->_scrollSoundsController.TryGet())
        if (auto* view = scroll.GetComponent<engine::ScrollRect>()) sounds->BindSounds(*view);
    co_await self->SetShown(true);
}

// Needs _scroll and _selectedColorSettings set. It makes a button for each variant and files its
// view and its listener id under that variant, which is how ClearViews later finds both.
void BrushSettingsController::PrepareItemsViews(const std::vector<ColorVariantRef>& variants) {
    auto* factory = _colorViewFactory.TryGet();
    auto* view = _scroll ? _scroll->GetComponent<engine::ScrollRect>() : nullptr;
    auto* content = view ? view->content.TryGet() : nullptr;
    if (!factory || !content) throw std::logic_error("The palette has no button pool or its scroll view no content");
    const auto selected = SelectedColor();
    int made = 0;
    for (const auto& variant : variants) {
        auto& button = factory->GetView(content->Owner());
        // The number follows the list, not the screen: with C selected out of A, B and C, the
        // button ColorView_2 is moved to the front.
        button.Owner().SetName(fmt::format("ColorView_{}", made++));
        engine::Handle<BrushSettingsController> self(this);
        // The listener holds a handle rather than a bare pointer, so a click after the palette is
        // gone does nothing.
        _viewSelectedCallbacks[variant] = button.OnClicked.Add([self, variant] {
            if (self) self->OnColorSelected(variant);
        });
        button.SetColor(variant->Color());
        _activeViews[variant] = &button;
        if (variant == selected) button.Owner().SetAsFirstSibling();
    }
}

void BrushSettingsController::OnColorSelected(const ColorVariantRef& colour) {
    if (_vibration) _vibration->VibrateInteraction();
    if (auto* audio = _audioController.TryGet()) audio->PlaySound(_tapSound, AudioGroupType::Effects);
    // A tap on the selected colour still vibrates and sounds, but changes nothing.
    if (colour == _selectedColor) return;
    // The colour is stored first, as the next line writes _selectedColor and not the tapped colour
    // into the line settings.
    SetSelectedColor(colour);
    SetColor(_selectedColor);
    UpdateSelection(colour, _changeSelectionSpeed, false);
}

void BrushSettingsController::UpdateSelection(const ColorVariantRef& colour, float speed, bool force) {
    for (const auto& [variant, view] : _activeViews)
        if (auto* alive = view.TryGet()) alive->SetState(variant == colour, speed, force);
}

void BrushSettingsController::SetColor(const ColorVariantRef& colour) {
    if (colour && _lineSettings) _lineSettings->SetColor(colour->PaintColour());
}

void BrushSettingsController::OnPointerDownOnPage(glm::vec2) {
    if (_pointerDownAction) _pointerDownAction();
}

engine::Task<> BrushSettingsController::SetShown(bool shown) {
    return Slide(engine::Handle<BrushSettingsController>(this), shown);
}

// Moves the root from wherever it stands now, since the tween reads its start from the root. With
// a hide position of -100 and a show position of 0, a slide stopped at -40 goes on from -40, yet
// takes the full _shownDuration.
engine::Task<> BrushSettingsController::Slide(engine::Handle<BrushSettingsController> self, bool shown) {
    // The running slide is stopped first, or two tweens would pull the same root to different
    // places.
    if (self->_shownTween) self->_shownTween->Kill(false);
    self->_shownTween = {};
    auto* root = self->_root.TryGet();
    if (!root) co_return;
    // Set when the slide starts, so IsShown tells where the strip is heading, not that it has
    // arrived. Without a root it keeps its old value.
    self->_shown = shown;
    if (shown && !self->Owner().ActiveSelf()) root->Owner().SetActive(true);
    engine::Handle<engine::RectTransform> rect(root);
    auto tween = engine::Tween::To([rect] { return rect ? rect->AnchoredPosition() : glm::vec2(0); },
                                   [rect](glm::vec2 at) {
                                       if (rect) rect->SetAnchoredPosition(at);
                                   },
                                   shown ? self->_rootShowPosition : self->_rootHidePosition, self->_shownDuration);
    tween->SetTarget(*root);
    self->_shownTween = tween;
    co_await *tween;
    if (!self) co_return;
    if (!shown && !self->Owner().ActiveSelf()) root->Owner().SetActive(false);
}

// Leaves _selectedColorSettings and _selectedColor alone, so the selection outlives its buttons
// and SelectedColor can still answer while the strip is hidden.
void BrushSettingsController::ClearViews() {
    for (auto& [variant, view] : _activeViews) {
        if (auto* alive = view.TryGet()) {
            if (auto found = _viewSelectedCallbacks.find(variant); found != _viewSelectedCallbacks.end())
                alive->OnClicked.Remove(found->second);
            // The buttons go back to the pool before the scroll view is destroyed, because they
            // sit in its content and would be destroyed with it.
            alive->ReturnToPool();
        }
    }
    if (auto* scroll = _scroll.TryGet()) scroll->Destroy();
    _scroll = {};
    _activeViews.clear();
    _viewSelectedCallbacks.clear();
}

// The map is sorted by its keys, which says nothing about the screen, so the living views are
// sorted by sibling index.
std::vector<engine::Handle<ColorView>> BrushSettingsController::OrderedViews() const {
    std::vector<engine::Handle<ColorView>> views;
    for (const auto& [variant, view] : _activeViews)
        if (view.IsAlive()) views.push_back(view);
    std::sort(views.begin(), views.end(),
              [](const auto& a, const auto& b) { return a->Owner().SiblingIndex() < b->Owner().SiblingIndex(); });
    return views;
}

engine::ScrollRect* BrushSettingsController::Scroll() const {
    return _scroll ? _scroll->GetComponent<engine::ScrollRect>() : nullptr;
}

void BrushSettingsController::OnDestroyed() {
    if (auto* input = _pageInput.TryGet()) input->PointerDown.RemoveAll(this);
    if (auto* sounds = _scrollSoundsController.TryGet()) sounds->UnBindsSounds();
    // The slide is ended before the views are cleared, so it does not go on moving the root after
    // the palette is gone.
    if (_shownTween) _shownTween->Kill(false);
    _shownTween = {};
    ClearViews();
}

// ---- the brush bar

void BrushSelectionController::Fields(engine::FieldTable<BrushSelectionController>& t) {
    t.Add("changeSelectionSpeed", &BrushSelectionController::_changeSelectionSpeed);
    t.Add("brushesContainer", &BrushSelectionController::_brushesContainer).Required();
    t.Add("brushViews", &BrushSelectionController::_brushViews).Required();
}

void BrushSelectionController::Initialize(std::vector<std::shared_ptr<const IBrushData>> brushes,
                                          std::shared_ptr<LineSettings> lineSettings,
                                          engine::Handle<BrushSettingsController> brushSettings,
                                          engine::Handle<core::audio::AudioController> audio, engine::EnumKey tapSound,
                                          std::shared_ptr<IVibration> vibration) {
    // Checked before anything is changed; the default selection below relies on front() having an
    // element.
    if (brushes.empty()) throw std::invalid_argument("The brush bar needs a brush");
    _availableBrushesData = std::move(brushes);
    _lineSettings = std::move(lineSettings);
    // Unsubscribed from the former palette first, so a repeated Initialize leaves one
    // subscription, not two.
    if (auto* old = _brushSettings.TryGet()) old->SelectedColorChanged.RemoveAll(this);
    _brushSettings = std::move(brushSettings);
    if (auto* palette = _brushSettings.TryGet())
        palette->SelectedColorChanged.Add(this, &BrushSelectionController::UpdateBrushesColor);
    _audioController = std::move(audio);
    _tapSound = tapSound;
    _vibration = std::move(vibration);
    // The first call selects the first brush. A later call keeps the current selection, and
    // SetSelectedBrush throws if the new set lacks it.
    if (_selectedBrushId.empty()) _selectedBrushId = _availableBrushesData.front()->Id();
    // Buttons of an earlier call are destroyed before new ones are made, or the container would
    // show both sets.
    ClearActiveBrushes();
    for (const auto& brush : _availableBrushesData) {
        const std::string id = brush->Id();
        auto* view = CreateBrushView(id).GetComponent<BrushView>();
        if (!view) throw std::invalid_argument(fmt::format("The brush button {} is no BrushView", id));
        _activeBrushViews[id] = view;
        _order.push_back(id);
        engine::Handle<BrushSelectionController> self(this);
        _brushSelectedCallbacks[id] = view->OnClicked.Add([self, id] {
            if (self) self->OnBrushClicked(id);
        });
    }
    // The buttons have to exist by now, as this sets their states. BrushSelected is not raised for
    // this first choice, only for a tap that changes the brush.
    SetSelectedBrush(_selectedBrushId, 0, true);
    // The palette announces changes only, so with an unchanged colour the new buttons would stay
    // untinted without this call.
    UpdateBrushesColor();
}

// The template is looked up by id below _brushViews. A missing templates object, template or
// container ends in the same exception, before anything is copied.
engine::SceneObject& BrushSelectionController::CreateBrushView(const std::string& brushId) {
    auto* templates = _brushViews.TryGet();
    auto* prefab = templates ? templates->Find(brushId) : nullptr;
    auto* container = _brushesContainer.TryGet();
    if (!prefab || !container) throw std::invalid_argument(fmt::format("No brush button BrushViews/{}", brushId));
    auto& view = engine::CloneSceneObject(*prefab, &container->Owner());
    view.SetName(brushId);
    view.SetActive(true);
    return view;
}

// Each listener is removed before its button is destroyed, and the maps and the order are emptied
// together so that they keep describing the same buttons.
void BrushSelectionController::ClearActiveBrushes() {
    for (auto& [id, view] : _activeBrushViews)
        if (auto* alive = view.TryGet()) {
            if (auto found = _brushSelectedCallbacks.find(id); found != _brushSelectedCallbacks.end())
                alive->OnClicked.Remove(found->second);
            alive->Owner().Destroy();
        }
    _activeBrushViews.clear();
    _brushSelectedCallbacks.clear();
    _order.clear();
}

void BrushSelectionController::SetSelectedBrush(const std::string& brushId, float speed, bool force) {
    auto found = std::find_if(_availableBrushesData.begin(), _availableBrushesData.end(),
                              [&](const auto& brush) { return brush->Id() == brushId; });
    // An unknown id throws before the selection, the line settings or the palette are touched.
    if (found == _availableBrushesData.end())
        throw std::invalid_argument(fmt::format("The brush bar has no brush {}", brushId));
    _selectedBrushId = brushId;
    if (_lineSettings) _lineSettings->SetBrush((*found)->Brush());
    if (auto* palette = _brushSettings.TryGet()) {
        // The rebuild is started and not awaited here, so the buttons below change state without
        // waiting for the palette to slide.
        foundation::FrameTaskExtensions::Run(palette->SetSettings((*found)->BrushSettings()));
    }
    for (const auto& [id, view] : _activeBrushViews)
        if (auto* alive = view.TryGet()) alive->SetState(id == brushId, speed, force);
}

void BrushSelectionController::OnBrushClicked(const std::string& brushId) {
    if (_vibration) _vibration->VibrateInteraction();
    if (auto* audio = _audioController.TryGet()) audio->PlaySound(_tapSound, AudioGroupType::Effects);
    // A repeated tap gives its vibration and sound but neither restarts the palette nor raises
    // BrushSelected.
    if (brushId == _selectedBrushId) return;
    SetSelectedBrush(brushId, _changeSelectionSpeed, false);
    BrushSelected.Raise();
}

void BrushSelectionController::UpdateBrushesColor() {
    auto* palette = _brushSettings.TryGet();
    if (!palette) return;
    // Asking may itself draw a colour and raise SelectedColorChanged, which enters this method
    // once more; the inner call finds the colour stored and ends. With no colour to be had, the
    // buttons keep their tint.
    const auto colour = palette->SelectedColor();
    if (!colour) return;
    for (const auto& [id, view] : _activeBrushViews)
        if (auto* alive = view.TryGet()) alive->SetColor(colour->Color());
}

// The map sorts by id, so the bar's order comes from _order: brushes given as "pencil", "chalk"
// are returned that way, though the map holds "chalk" first.
std::vector<engine::Handle<BrushView>> BrushSelectionController::OrderedBrushViews() const {
    std::vector<engine::Handle<BrushView>> views;
    for (const auto& id : _order)
        if (auto found = _activeBrushViews.find(id); found != _activeBrushViews.end() && found->second.IsAlive())
            views.push_back(found->second);
    return views;
}

// Takes the bar off the palette's event, as the palette may live longer than the bar.
void BrushSelectionController::OnDestroyed() {
    if (auto* palette = _brushSettings.TryGet()) palette->SelectedColorChanged.RemoveAll(this);
    ClearActiveBrushes();
}

}  // namespace games::coloring
