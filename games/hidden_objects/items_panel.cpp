/*
 * Fills the panel with one entry per wanted item, slides it in, shrinks it away, and lands a found
 * item's view on its entry. ShowItems records each item's address beside its entry, and every
 * later lookup goes by that address, so callers must pass the same item objects and not equal
 * copies. Clear drops the records with the entries. The landing and the pop run as one coroutine
 * over handles, since panel, entry or view may go away while it waits.
 */
#include "games/hidden_objects/items_panel.hpp"

#include "engine/scene_loading/scene_document.hpp"
#include "engine/tasks/when.hpp"
#include "engine/text/text_label.hpp"
#include "engine/tween/property_tweens.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/log/dev_log.hpp"
#include "games/hidden_objects/field_placement.hpp"
#include "games/hidden_objects/hidden_objects_rules.hpp"
#include "games/hidden_objects/item_views.hpp"
#include "services/audio/audio_stream.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace games::hidden_objects {
namespace {

// A task that ends at once, so a caller can await OpenItemAsync in the same way when there is
// nothing to open.
engine::Task<> NothingToOpen() { co_return; }

}  // namespace

void ItemView::Fields(engine::FieldTable<ItemView>& t) {
    t.Add("image", &ItemView::_image).Required();
    t.Add("text", &ItemView::_text).Required();
}

void ItemView::Initialize(const BaseGameItemData& item) {
    const auto* picture = dynamic_cast<const SpriteGameItemData*>(&item);
    _image->SetEnabled(picture != nullptr);
    _text->SetEnabled(picture == nullptr);
    glm::vec2 textSize{0};
    if (picture != nullptr) {
        _image->sprite = engine::ObjectOf(picture->SpriteOnProgressBar());
    } else {
        _text->Label().SetText(item.ObjectDataToString());
        // Measured only after the new text is set. For a picture the text size stays zero.
        textSize = _text->Label().PreferredSize(0);
    }
    _entrySize = PanelEntrySize(item, textSize);
}

// Only the alpha changes: the tint is kept and the renderer stays enabled.
void ItemView::HideImage() {
    auto color = _image->Color();
    color.a = 0;
    _image->SetColor(color);
}

glm::vec2 ItemView::ImageSize() const { return glm::vec2(_image->GetTransform().LossyScale()); }

void ItemView::SetSize(glm::vec2 cell) {
    // The entry's layout pixels are a hundredth of a unit; a large entry shrinks into its cell.
    const glm::vec2 size = _entrySize / engine::PixelsPerUnit;
    // A 120 by 80 entry is 1.2 by 0.8 units, so in a cell of 0.9 by 0.8 it gets min(0.75, 1, 1) =
    // 0.75. The 1 keeps small entries from being enlarged, and an entry with a zero side keeps
    // scale 1 instead of dividing by zero.
    const float fit = size.x > 0 && size.y > 0 ? std::min({cell.x / size.x, cell.y / size.y, 1.0f}) : 1.0f;
    GetTransform().SetLocalScale({fit, fit, 1});
}

void ItemView::SetSortingLayer(int layer) {
    _image->SetSortingLayer(layer);
    _text->SetSortingLayer(layer);
}

void ItemView::SetSortingOrder(int order) {
    _image->SetSortingOrder(order);
    _text->SetSortingOrder(order);
}

void ItemView::SetMaskInteraction(engine::MaskInteraction interaction) {
    _image->SetMaskInteraction(interaction);
    _text->SetMaskInteraction(interaction);
}

void ItemsPanel::Fields(engine::FieldTable<ItemsPanel>& t) {
    t.Inherit<drag::ItemsPanel<ItemView>>();
    t.Add("itemViewTemplate", &ItemsPanel::_itemViewTemplate).Required();
    t.Add("counter", &ItemsPanel::_counter);
}

void ItemsPanel::ShowItems(const GameItems& items) {
    if (auto* counter = _counter.TryGet()) counter->SetActive(false);
    Clear();
    // An empty list still gives a maximum of 1. Null items are counted but get no entry: three
    // items with one null among them give a maximum of 3 and two entries.
    MaxItemsOnPanel = std::max(static_cast<int>(items.size()), 1);
    InitializePanelItems(static_cast<int>(items.size()));
    for (const auto& item : items) {
        if (!item) continue;
        auto& copy = engine::CloneSceneObject(_itemViewTemplate->Owner(), &Owner());
        copy.SetActive(true);
        auto* entry = copy.GetComponent<ItemView>();
        // Has to come before the entry joins the panel: SetSize fits by the size measured here,
        // and with the initial zero it would keep scale 1 for any cell.
        entry->Initialize(*item);
        AddItemToPanel(*entry, false, 0);
        // The address serves as a key and is never followed, so the panel does not keep the item
        // alive. An item listed twice gets two entries, and lookups find the first.
        _items.emplace_back(item.get(), entry);
    }
    UpdateItemsOnPanel(0);
}

engine::Task<> ItemsPanel::ShowPanelAsync(float seconds) {
    auto& transform = GetTransform();
    // Undoes the shrink to zero that HidePanelAsync leaves behind; otherwise the panel would slide
    // in unseen.
    transform.SetLocalScale(glm::vec3(1));
    transform.SetPosition(PanelHiddenPoint->GetTransform().Position());
    auto slide = engine::DoMove(transform, PanelShownPoint->GetTransform().Position(), seconds);
    slide->SetEase(engine::Ease::OutCubic);
    slide->SetTarget(engine::Handle<engine::Object>(this));
    co_await *slide;
}

engine::Task<> ItemsPanel::HidePanelAsync() {
    auto shrink = engine::DoScale(GetTransform(), 0.0f, HideSeconds);
    shrink->SetEase(engine::Ease::OutCubic);
    shrink->SetTarget(engine::Handle<engine::Object>(this));
    co_await *shrink;
}

// Null means either that the item was never listed or that its entry has since been destroyed.
ItemView* ItemsPanel::EntryOf(const BaseGameItemData& item) const {
    auto found = std::ranges::find(_items, &item, &decltype(_items)::value_type::first);
    return found != _items.end() ? found->second.TryGet() : nullptr;
}

glm::vec3 ItemsPanel::GetItemPosition(const BaseGameItemData& item) const {
    if (auto* entry = EntryOf(item)) return entry->GetTransform().Position();
    foundation::DevLog::LogError("HiddenObjects",
                                 fmt::format("Items panel has no item with type :: {}", ItemNameOf(&item)));
    return glm::vec3(0);
}

// The checks are made here, before the coroutine is created, so OpenItem is handed an entry and a
// view that exist. The item serves only to find the entry.
engine::Task<> ItemsPanel::OpenItemAsync(std::shared_ptr<BaseGameItemData> item,
                                         engine::Handle<BaseGameItemView> view) {
    auto* entry = item ? EntryOf(*item) : nullptr;
    if (entry == nullptr || !view) return NothingToOpen();
    return OpenItem(engine::Handle<ItemsPanel>(this), engine::Handle<ItemView>(entry), std::move(view));
}

engine::Task<> ItemsPanel::OpenItem(engine::Handle<ItemsPanel> self, engine::Handle<ItemView> entry,
                                    engine::Handle<BaseGameItemView> view) {
    view->Owner().SetParent(&entry->Owner(), true);
    view->GetTransform().SetLocalPosition({0, 0, -0.01f});
    entry->HideImage();
    if (self->_scaleTween) self->_scaleTween->Kill();
    auto landing = engine::New<engine::Sequence>();
    landing->SetTarget(engine::Handle<engine::Object>(self.TryGet()));
    // Read after the view has its new parent, in whose terms the local scale is measured. The
    // growth is added, not multiplied: a scale of 1 grows to 6.
    const float grown = view->GetTransform().LocalScale().x + LandingGrowth;
    const glm::vec2 image = entry->ImageSize();
    landing->Append(engine::DoScale(view->GetTransform(), grown, ScaleTweenDuration));
    landing->Append(engine::DoScale(view->GetTransform(), glm::vec3(image, 1), ScaleTweenDuration));
    self->_scaleTween = landing;
    co_await *landing;
    // The landing takes two steps of 0.15 seconds, and any of the three may be destroyed
    // meanwhile.
    if (!self || !entry || !view) co_return;
    if (self->_audioController != nullptr)
        self->_audioController->PlaySound(engine::EnumKey(HiddenObjectsAudioEnum::Tap_14),
                                          services::audio::AudioGroupType::Effects, false);
    // Both pops are created before either is awaited, so the view and its entry shrink together
    // over the same 0.3 seconds.
    auto popView = engine::DoScale(view->GetTransform(), 0.0f, PopSeconds);
    auto popEntry = engine::DoScale(entry->GetTransform(), 0.0f, PopSeconds);
    popView->SetEase(engine::Ease::OutCubic);
    popEntry->SetEase(engine::Ease::OutCubic);
    popView->SetTarget(engine::Handle<engine::Object>(self.TryGet()));
    popEntry->SetTarget(engine::Handle<engine::Object>(self.TryGet()));
    co_await *popView;
    co_await *popEntry;
    if (!entry || !view) co_return;
    // Both are switched off, not destroyed. The entry stays in _items, so EntryCount still counts
    // it until Clear.
    view->Owner().SetActive(false);
    entry->Owner().SetActive(false);
}

void ItemsPanel::Clear() {
    if (auto* counter = _counter.TryGet()) counter->SetActive(false);
    // Shrunk away at the last win, the panel lays out its next entries at its full size.
    GetTransform().SetLocalScale(glm::vec3(1));
    // An entry may already be gone, so each handle is tested before its object is destroyed.
    for (auto& [item, entry] : _items)
        if (auto* live = entry.TryGet()) live->Owner().Destroy();
    _items.clear();
}

// Stops a landing still under way, then lets the base panel do its own clean-up.
void ItemsPanel::OnDestroyed() {
    if (_scaleTween) _scaleTween->Kill();
    _scaleTween = nullptr;
    drag::ItemsPanel<ItemView>::OnDestroyed();
}

}  // namespace games::hidden_objects
