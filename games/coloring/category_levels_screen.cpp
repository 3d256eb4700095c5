/*
 * Builds the two rows of buttons on the colouring book's category screen and turns taps into
 * events. A category tap goes through SetCategorySelected to InitializeLevels, which hands the old
 * page buttons back and takes new ones for the chosen category. A page tap goes through
 * AnimateView, and LevelSelected is raised when its pulse ends. Category buttons are cloned and
 * destroyed, while page buttons are borrowed from pools, so LevelsViewFactory::Initialize must run
 * before the controller's Initialize. The maps of active views hold handles, which are checked for
 * life before use, and _isLevelSelected blocks further page taps while a pulse runs.
 */
#include "games/coloring/category_levels_screen.hpp"

#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/layout_rebuilder.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace games::coloring {

// The digits need not start the id: "page_12b3" gives 12, because reading stops at the first
// character after the run.
long long PageNumber(const std::string& id) {
    // The lambda takes unsigned char because std::isdigit is undefined for negative values, which
    // a plain char of a non-ASCII id can have.
    auto first = std::find_if(id.begin(), id.end(), [](unsigned char c) { return std::isdigit(c); });
    if (first == id.end()) return 0;
    long long number = 0;
    for (auto at = first; at != id.end() && std::isdigit(static_cast<unsigned char>(*at)); ++at) {
        // Stops before the next step could overflow: 2^56 is about 7.2e16, so ten times that plus
        // 9 still fits below the long long limit of about 9.2e18. Digits past that point are
        // ignored, so two very long numbers with the same beginning count as equal.
        if (number > (1LL << 56)) break;
        number = number * 10 + (*at - '0');
    }
    return number;
}

// ---- category buttons

void CategoryView::Fields(engine::FieldTable<CategoryView>& t) { t.Add("button", &CategoryView::_button).Required(); }

void CategoryView::Bind() {
    if (auto* button = _button.TryGet()) {
        // Dropping this view's earlier listener first means a second Bind replaces the hook, and
        // one tap never raises Clicked twice.
        button->OnClicked.RemoveAll(this);
        button->OnClicked.Add(this, [this] { Clicked.Raise(); });
    }
}

void CategoryView::SetSelected(bool selected) {
    if (auto* button = _button.TryGet()) button->SetState(selected, 0, false);
}

void CategoryView::SetInteractable(bool interactable) {
    if (auto* button = _button.TryGet()) button->SetInteractable(interactable);
}

// Clones the template under the row's parent and gives up ownership to the scene; ClearCategories
// later destroys the object. A missing template root, template or parent ends in the same
// exception.
CategoryView& CategoriesViewFactory::GetView(const CategorySettings& settings) {
    auto* templates = _templates.TryGet();
    auto* prefab = templates ? templates->Find(settings.View()) : nullptr;
    auto* parent = _parent.TryGet();
    if (!prefab || !parent)
        throw std::invalid_argument(fmt::format("The colouring category {} has no button template {}",
                                                engine::EnumName(settings.Category()), settings.View()));
    auto& object = engine::CloneSceneObject(*prefab, &parent->Owner());
    // glm::quat takes w first, so (1, 0, 0, 0) is the identity rotation.
    object.GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    object.GetTransform().SetLocalScale(glm::vec3(1));
    object.SetActive(true);
    auto* view = object.GetComponent<CategoryView>();
    if (!view) throw std::invalid_argument(fmt::format("The category button {} is no CategoryView", settings.View()));
    view->Bind();
    return *view;
}

// ---- page buttons

void LevelView::Fields(engine::FieldTable<LevelView>& t) {
    t.Add("textureIcon", &LevelView::_textureIcon);
    t.Add("button", &LevelView::_button).Required();
}

// Remembers the parent the button has at this moment, so that ResetPoolItem can put it back there.
// The click listener is added here and stays through every reuse; only the listeners of Clicked
// change from one use to the next.
void LevelView::InitializeItem() {
    _home = Owner().Parent();
    Owner().SetActive(false);
    if (auto* button = _button.TryGet()) button->OnClicked.Add(this, &LevelView::OnButtonClicked);
}

// The button locks itself before Clicked is raised, so it takes no second tap while its pulse
// plays. ResetPoolItem undoes the lock.
void LevelView::OnButtonClicked() {
    if (auto* button = _button.TryGet()) {
        button->SetState(false, 0, true);
        button->SetInteractable(false);
    }
    Clicked.Raise();
}

void LevelView::SetIcon(engine::Ref<engine::Texture> texture) {
    auto* icon = _textureIcon.TryGet();
    if (!icon) return;
    // Visibility must be read from the texture before the next line moves it away.
    icon->Owner().SetActive(bool(texture));
    icon->texture = std::move(texture);
}

const engine::Ref<engine::Texture>& LevelView::Icon() const {
    // The function returns a reference, so a button without an icon image needs an empty value
    // that outlives the call.
    static const engine::Ref<engine::Texture> none;
    auto* icon = _textureIcon.TryGet();
    return icon ? icon->texture : none;
}

// Undoes all that one use left on the button. Clearing Clicked matters most: the listeners hold
// the id of the page shown, and a reused button would otherwise open the old page as well as the
// new one. Emptying the texture lets go of this button's share of it.
void LevelView::ResetPoolItem() {
    Clicked.Clear();
    Owner().SetActive(false);
    Owner().SetParent(_home.TryGet(), false);
    if (auto* button = _button.TryGet()) button->SetStateAndInteraction(true, 0, true);
    if (auto* icon = _textureIcon.TryGet()) icon->texture = {};
}

void LevelPoolTask::Fields(engine::FieldTable<LevelPoolTask>& t) {
    t.Add("levelViewType", &LevelPoolTask::_levelViewType).Required();
    t.Add("levelView", &LevelPoolTask::_levelView).Required();
    t.Add("poolCapacity", &LevelPoolTask::_poolCapacity);
}

void LevelsViewFactory::Fields(engine::FieldTable<LevelsViewFactory>& t) {
    t.Add("poolTasks", &LevelsViewFactory::_poolTasks).Required();
}

void LevelsViewFactory::Initialize(engine::Handle<engine::RectTransform> parent) {
    // Later calls return here, so their parent is ignored and the pools are not filled twice.
    if (_isInitialized) return;
    _isInitialized = true;
    _parent = std::move(parent);
    auto* pool = Owner().GetComponent<foundation::PoolController>();
    if (!pool) pool = &Owner().AddComponent<foundation::PoolController>();
    _poolController = pool;
    pool->SetPoolContainer(&Owner());
    pool->Initialize();
    for (const auto& task : _poolTasks) pool->AddGroupToPool(&task);
}

LevelView& LevelsViewFactory::GetView(LevelViewType type) {
    auto* pool = _poolController.TryGet();
    auto* parent = _parent.TryGet();
    if (!pool || !parent) throw std::logic_error("The page buttons are taken before their pools are made");
    // The pool key is the enum value, the same one LevelPoolTask::ItemKey gives, so a type without
    // an authored task has no group here. The cast below gives null for a null item too, which
    // sends both a missing and a foreign item to one exception.
    auto* item = pool->GetObjectFromPool(engine::EnumKey(type));
    auto* view = dynamic_cast<LevelView*>(item);
    if (!view) throw std::logic_error(fmt::format("No page button of the kind {}", engine::EnumName(type)));
    auto& object = view->Owner();
    // The button still stands under its pool parent and may carry a scale left by a pulse, so
    // parent, rotation and scale are set before it is shown.
    object.SetParent(&parent->Owner(), false);
    object.GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    object.GetTransform().SetLocalScale(glm::vec3(1));
    object.SetActive(true);
    return *view;
}

// ---- the screen

void CategoryLevelsScreenView::Fields(engine::FieldTable<CategoryLevelsScreenView>& t) {
    t.Add("backButton", &CategoryLevelsScreenView::_backButton);
    t.Add("categoriesRoot", &CategoryLevelsScreenView::_categoriesRoot).Required();
    t.Add("levelsRoot", &CategoryLevelsScreenView::_levelsRoot).Required();
    t.Add("categoryTemplates", &CategoryLevelsScreenView::_categoryTemplates).Required();
}

void CategoryLevelsScreenView::OnStarted() {
    // Passes the tap on as an event of the view, so the controller need not know the button.
    if (auto* back = _backButton.TryGet()) back->OnClicked.Add(this, [this] { BackClicked.Raise(); });
}

void CategoryLevelsScreenView::OnDestroyed() {
    if (auto* back = _backButton.TryGet()) back->OnClicked.RemoveAll(this);
}

// The settings are held as plain pointers and not owned, so they must outlive the controller.
CategoryLevelsScreenController::CategoryLevelsScreenController(
    engine::Handle<CategoryLevelsScreenView> view, std::shared_ptr<CategoriesViewFactory> categoriesViewFactory,
    engine::Handle<LevelsViewFactory> levelsViewFactory, std::vector<const CategorySettings*> settings,
    engine::Handle<core::audio::AudioController> audio, std::vector<engine::EnumKey> categoryClickSounds,
    std::function<engine::Ref<engine::Texture>(const std::string&)> icons)
    : _categoryLevelsScreenView(std::move(view)),
      _categoriesViewFactory(std::move(categoriesViewFactory)),
      _levelsViewFactory(std::move(levelsViewFactory)),
      _settings(std::move(settings)),
      _audioController(std::move(audio)),
      _categoryClickSounds(std::move(categoryClickSounds)),
      _icons(std::move(icons)) {
    // Initialize takes the front of this list and the other methods dereference its entries
    // without a check, so an empty list or a null entry is refused here.
    if (_settings.empty() || std::find(_settings.begin(), _settings.end(), nullptr) != _settings.end())
        throw std::invalid_argument("The colouring book's screen needs the settings of each of its categories");
}

// The flag falls before the pulse is killed, so a completion callback that still runs returns
// before it touches the controller. The back listener captures this and has to leave the view,
// which may live longer.
CategoryLevelsScreenController::~CategoryLevelsScreenController() {
    *_alive = false;
    if (_pulse) _pulse->Kill(false);
    if (auto* view = _categoryLevelsScreenView.TryGet()) view->BackClicked.Remove(_backListener);
}

void CategoryLevelsScreenController::Initialize() {
    auto* view = _categoryLevelsScreenView.TryGet();
    if (!view) throw std::logic_error("The colouring book's category screen is gone");
    view->Show();
    _shown = true;
    // Removing the earlier listener keeps one tap on the back button from raising BackClicked
    // twice when Initialize runs again without Complete.
    view->BackClicked.Remove(_backListener);
    _backListener = view->BackClicked.Add([this] { BackClicked.Raise(); });
    // Only the first showing picks the front category. Complete leaves the selection alone, so the
    // screen reopens on the category last chosen.
    if (!_selectedCategorySettings) _selectedCategorySettings = _settings.front();
    ClearCategories();
    for (const auto* settings : _settings) {
        auto& button = _categoriesViewFactory->GetView(*settings);
        const CategoryType category = settings->Category();
        button.Clicked.Add([this, category] { OnCategoryClicked(category); });
        _activeCategoriesViews[category] = &button;
    }
    // Comes after the loop because it marks the selected button among those just stored, and it
    // also builds the page list.
    SetCategorySelected(_selectedCategorySettings->Category());
}

void CategoryLevelsScreenController::Complete() {
    if (auto* view = _categoryLevelsScreenView.TryGet()) {
        view->Hide();
        view->BackClicked.Remove(_backListener);
    }
    _backListener = 0;
    _shown = false;
    ClearCategories();
    ClearLevels();
}

void CategoryLevelsScreenController::ClearCategories() {
    for (auto& [category, view] : _activeCategoriesViews)
        if (auto* alive = view.TryGet()) {
            // Listeners go first, so that a button on its way out can no longer call the
            // controller.
            alive->UnSubscribeEvents();
            alive->Owner().Destroy();
        }
    _activeCategoriesViews.clear();
}

// Gives the buttons back instead of destroying them. The add button is in the same map, so it
// returns with the rest and its remembered name is cleared.
void CategoryLevelsScreenController::ClearLevels() {
    for (auto& [id, view] : _activeLevelViews)
        if (auto* alive = view.TryGet()) alive->ReturnToPool();
    _activeLevelViews.clear();
    _addButtonName.clear();
}

// The category is looked up before anything changes, so an unknown one throws and leaves the old
// selection and page list standing. CategorySelected is not raised here but only after a tap.
void CategoryLevelsScreenController::SetCategorySelected(CategoryType category) {
    auto found = std::find_if(_settings.begin(), _settings.end(),
                              [&](const CategorySettings* settings) { return settings->Category() == category; });
    if (found == _settings.end())
        throw std::invalid_argument(fmt::format("The colouring book has no category {}", engine::EnumName(category)));
    _selectedCategorySettings = *found;
    for (auto& [type, view] : _activeCategoriesViews)
        if (auto* alive = view.TryGet()) alive->SetSelected(type == category);
    InitializeLevels(**found);
}

void CategoryLevelsScreenController::OnCategoryClicked(CategoryType category) {
    if (!_categoryClickSounds.empty()) {
        // Sounds take turns: with three of them the taps play 0, 1, 2, and then the counter, now
        // 3, wraps to 0. The check stands before the lookup to keep the index in range.
        if (_categorySoundCounter >= _categoryClickSounds.size()) _categorySoundCounter = 0;
        if (auto* audio = _audioController.TryGet())
            audio->PlaySound(_categoryClickSounds[_categorySoundCounter], core::audio::AudioGroupType::Effects);
        ++_categorySoundCounter;
    }
    SetCategorySelected(category);
    CategorySelected.Raise();
}

void CategoryLevelsScreenController::InitializeLevels(const CategorySettings& settings) {
    ClearLevels();
    const auto& storage = settings.GetLevelsSettingsStorage();
    if (!storage) return;
    auto* creator = dynamic_cast<ILevelSettingsCreator*>(storage.get());
    // Tidying or validating has to come before the list is read below, or buttons could be made
    // for pages that Tidy has just removed.
    if (auto* free = dynamic_cast<FreeDrawingLevelsSettingsStorage*>(storage.get()))
        free->Tidy(FreePagesShown);
    else if (auto* validatable = dynamic_cast<IValidatable*>(storage.get()))
        validatable->Validate();
    auto pages = storage->LevelsSettings();
    auto* factory = _levelsViewFactory.TryGet();
    if (!factory) throw std::logic_error("The colouring book's page buttons have no factory");
    size_t first = 0;
    if (creator) {
        auto& add = factory->GetView(LevelViewType::Add);
        add.Clicked.Add([this] { OnAddLevelClicked(); });
        add.Owner().SetAsFirstSibling();
        // The add button has no page id, so it is keyed by its object's name, and
        // OnAddLevelClicked finds it again through _addButtonName.
        _addButtonName = add.Owner().Name();
        _activeLevelViews[_addButtonName] = &add;
        first = 1;
        // Highest number first; pages of one number keep their list order.
        std::vector<std::pair<long long, size_t>> order;
        // Negated numbers make the ascending sort run from high to low: ids numbered 3, 12 and 7
        // become -12, -7, -3. The index is the second key, and it also finds the page again
        // afterwards.
        for (size_t i = 0; i < pages.size(); ++i) order.emplace_back(-PageNumber(pages[i]->Id()), i);
        std::sort(order.begin(), order.end());
        std::vector<std::shared_ptr<ILevelsSettings>> sorted;
        for (const auto& [number, index] : order) sorted.push_back(pages[index]);
        pages = std::move(sorted);
    }
    for (size_t i = 0; i < pages.size(); ++i) {
        const auto& page = pages[i];
        auto& button = factory->GetView(LevelViewType::Coloring);
        engine::Ref<engine::Texture> icon;
        // The child's saved icon wins over the template's default. A page with neither leaves the
        // reference empty, and SetIcon then hides the image.
        if (auto saved = page->PageConfig().LoadUserIcon())
            icon = engine::Texture::FromImage(std::move(*saved));
        else if (auto* svg = dynamic_cast<SvgLevelSettings*>(page.get()); svg && _icons)
            icon = _icons(svg->DefaultIcon());
        button.SetIcon(std::move(icon));
        const std::string id = page->Id();
        button.Clicked.Add([this, id] { OnLevelClicked(id); });
        // With an add button at index 0, first is 1 and the third page (i = 2) lands at 3; without
        // one it lands at 2.
        button.Owner().SetSiblingIndex(first + i);
        _activeLevelViews[id] = &button;
    }
    // The buttons stand where they are shown at once, for the finger and for the hints' hand.
    if (auto* view = _categoryLevelsScreenView.TryGet())
        if (auto* root = view->_levelsRoot.TryGet()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*root);
}

void CategoryLevelsScreenController::ShowIcon(const ILevelsSettings& page, engine::Image icon) {
    if (!_selectedCategorySettings || !_selectedCategorySettings->GetLevelsSettingsStorage()) return;
    const auto shown = _selectedCategorySettings->GetLevelsSettingsStorage()->GetLevelSettings(page.Id());
    const auto found = _activeLevelViews.find(page.Id());
    // Ids alone are not enough, since another category or a rebuilt list may hold a different page
    // under the same id. Comparing the address makes sure the icon belongs to the very page on
    // show.
    if (shown.get() != &page || found == _activeLevelViews.end()) return;
    if (auto* button = found->second.TryGet()) button->SetIcon(engine::Texture::FromImage(std::move(icon)));
}

void CategoryLevelsScreenController::OnLevelClicked(const std::string& id) {
    if (_isLevelSelected) return;
    auto found = _activeLevelViews.find(id);
    if (found == _activeLevelViews.end()) return;
    AnimateView(id, found->second);
}

void CategoryLevelsScreenController::OnAddLevelClicked() {
    if (_isLevelSelected || !_selectedCategorySettings) return;
    auto* creator = dynamic_cast<ILevelSettingsCreator*>(_selectedCategorySettings->GetLevelsSettingsStorage().get());
    auto add = _activeLevelViews.find(_addButtonName);
    if (!creator || add == _activeLevelViews.end()) return;
    // The page is created at the tap, before the pulse, and the list is not rebuilt. The new page
    // therefore has no button yet, so the add button pulses in its place with the new page's id.
    auto page = creator->CreateNewLevel();
    AnimateView(page->Id(), add->second);
}

void CategoryLevelsScreenController::SetCategoriesInteractable(bool interactable) {
    for (auto& [category, view] : _activeCategoriesViews)
        if (auto* alive = view.TryGet()) alive->SetInteractable(interactable);
}

void CategoryLevelsScreenController::AnimateView(const std::string& id, engine::Handle<LevelView> button) {
    _isLevelSelected = true;
    SetCategoriesInteractable(false);
    const CategoryType category = _selectedCategorySettings->Category();
    // Category and id are copied, because the id passed in may belong to a listener that is
    // cleared before the pulse ends. LevelSelected is raised while _isLevelSelected is still true,
    // so its listeners see the selection as under way.
    auto finish = [this, alive = _alive, category, id] {
        if (!*alive) return;
        _pulse = {};
        LevelSelected.Raise(category, id);
        SetCategoriesInteractable(true);
        _isLevelSelected = false;
    };
    auto* view = button.TryGet();
    // Without a button there is nothing to animate, and the selection is reported at once.
    if (!view) return finish();
    auto& transform = view->GetTransform();
    transform.SetLocalScale(glm::vec3(1));
    // Each of the two loops takes half of PulseSeconds: 0.15 s up to 1.2 and 0.15 s back to 1,
    // which is 0.3 s in all.
    _pulse = engine::DoScale(transform, glm::vec3(PulseScale, PulseScale, 1), PulseSeconds / 2);
    _pulse->SetLoops(2, engine::LoopType::Yoyo);
    _pulse->SetTarget(view->Owner());
    _pulse->OnComplete(finish);
}

// The map sorts ids as text, with "10" before "2", so the order on screen is taken from the
// sibling index. Dead handles are left out first because the comparison dereferences them.
std::vector<engine::Handle<LevelView>> CategoryLevelsScreenController::OrderedLevelViews() const {
    std::vector<engine::Handle<LevelView>> views;
    for (const auto& [id, view] : _activeLevelViews)
        if (view.IsAlive()) views.push_back(view);
    std::sort(views.begin(), views.end(),
              [](const auto& a, const auto& b) { return a->Owner().SiblingIndex() < b->Owner().SiblingIndex(); });
    return views;
}

// Follows the order of _settings, the order in which Initialize made the buttons, and not the enum
// order of the map.
std::vector<engine::Handle<CategoryView>> CategoryLevelsScreenController::OrderedCategoryViews() const {
    std::vector<engine::Handle<CategoryView>> views;
    for (const auto* settings : _settings)
        if (auto found = _activeCategoriesViews.find(settings->Category());
            found != _activeCategoriesViews.end() && found->second.IsAlive())
            views.push_back(found->second);
    return views;
}

}  // namespace games::coloring
