#pragma once
// The panel that shows the child what to look for: one entry per target of the level, the preview
// picture of a pictured object or the letter or number. It slides in from above as a level starts,
// takes each found item at the end of its flight and pops it with its entry, and shrinks away when
// the level is won. Each location has its own.

#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/scene_render/text_renderer.hpp"
#include "engine/tasks/task.hpp"
#include "games/elements/drag/items_panel.hpp"
#include "games/hidden_objects/hidden_objects_items.hpp"

#include <glm/glm.hpp>

#include <memory>
#include <utility>
#include <vector>

namespace services::audio {
class IAudioController;
}

namespace games::hidden_objects {

class BaseGameItemView;

// One entry of the panel: a picture or a text.
class ItemView final : public engine::Component {
public:
    static void Fields(engine::FieldTable<ItemView>& t);

    // Shows the item: a picture item's preview (its field picture when it has none), the
    // character of a letter, a number in decimal.
    void Initialize(const BaseGameItemData& item);
    // Makes the picture fully transparent.
    void HideImage();
    // The picture's scale in the world.
    glm::vec2 ImageSize() const;
    // The entry's size in layout pixels: 120 by 80 for a picture, the text's own size plus 20 across.
    glm::vec2 EntrySize() const noexcept { return _entrySize; }

    // As a panel item: fitted to its cell, drawn with the panel, never touched.
    void SetSize(glm::vec2 cell);
    void SetSortingLayer(int layer);
    void SetSortingOrder(int order);
    void SetMaskInteraction(engine::MaskInteraction interaction);
    void PrepareToGame() {}
    void SetInteractive(bool) {}

    engine::Handle<engine::SpriteRenderer> _image;
    engine::Handle<engine::TextRenderer> _text;

private:
    glm::vec2 _entrySize{0};
};

class ItemsPanel final : public drag::ItemsPanel<ItemView> {
public:
    static constexpr float ScaleTweenDuration = 0.15f;
    static constexpr float HideSeconds = 0.45f;
    static constexpr float PopSeconds = 0.3f;
    // How much a landing item grows before it takes its entry's size.
    static constexpr float LandingGrowth = 5;
    static void Fields(engine::FieldTable<ItemsPanel>& t);

    void Initialize(services::audio::IAudioController* audioController) { _audioController = audioController; }
    // One entry per item, in order, in the panel's cells.
    void ShowItems(const GameItems& items);
    // From above to its resting place over `seconds`.
    engine::Task<> ShowPanelAsync(float seconds);
    engine::Task<> HidePanelAsync();
    // Where the item's entry is; the origin, with an error in the log, when it has none.
    glm::vec3 GetItemPosition(const BaseGameItemData& item) const;
    // The found item's view lands in its entry, grows, takes the entry's size and pops with it.
    engine::Task<> OpenItemAsync(std::shared_ptr<BaseGameItemData> item, engine::Handle<BaseGameItemView> view);
    // Destroys the entries and brings the panel back to its full size.
    void Clear();
    ItemView* EntryOf(const BaseGameItemData& item) const;
    size_t EntryCount() const noexcept { return _items.size(); }

    engine::Handle<ItemView> _itemViewTemplate;
    engine::Handle<engine::SceneObject> _counter;

protected:
    void OnDestroyed() override;

private:
    static engine::Task<> OpenItem(engine::Handle<ItemsPanel> self, engine::Handle<ItemView> entry,
                                   engine::Handle<BaseGameItemView> view);
    std::vector<std::pair<const BaseGameItemData*, engine::Handle<ItemView>>> _items;
    engine::Ref<engine::Tween> _scaleTween;
    services::audio::IAudioController* _audioController = nullptr;
};

}  // namespace games::hidden_objects
