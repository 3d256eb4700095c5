#pragma once
// What dragging decor does to each character in the editor. A behaviour owns the pools of its
// character and of that character's decor, picks the look of each new bar item (one no item in the
// bar has), and turns drag starts and drops into changes of the character: the pumpkin and the
// monster wear what is dropped on them, the oldest item leaving when they wear too many; the
// cauldron swallows it and boils while it is edited. An item let go beside the character waits a
// moment to be taken again, then shrinks away back to its pool (decor::StrayItem).

#include "engine/data/asset_ref.hpp"
#include "engine/scene/component.hpp"
#include "foundation/pools/pools.hpp"
#include "games/elements/decor/decor_item.hpp"
#include "games/elements/decor/item_configs.hpp"
#include "games/elements/decor/stray_item.hpp"
#include "games/halloween_creativity/characters.hpp"
#include "games/halloween_creativity/halloween_creativity_data.hpp"
#include "services/audio/audio_stream.hpp"

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

namespace games::halloween_creativity {

class CharacterEditBehaviourAbstract : public engine::Component {
public:
    static void Fields(engine::FieldTable<CharacterEditBehaviourAbstract>& t);

    // Keeps the audio controller and fills the two pools, under this behaviour's object.
    virtual void Initialize(services::audio::IAudioController& audio);
    // A character from its pool, its collider on, its shadow shown and active; none, with an error
    // naming this behaviour, when the pool's template is no character.
    CharacterAbstract* CreateCharacter();
    // A free decor item, its collider on, not yet active; none when the template is no decor item.
    decor::DecorItem* CreateItem();
    engine::Ref<services::audio::IAudioStream> PlayStream(HalloweenCreativityAudioEnum key, bool loop);
    void PlaySound(HalloweenCreativityAudioEnum key, bool loop) { PlayStream(key, loop); }

    virtual void StartDecoration();
    // The character is done: it keeps its items, its shadow hides.
    virtual void FinalizeDecoration();
    // The character and its items go back to their pools.
    virtual void InterruptDecoration();
    // Gives a new bar item a look none of `excluded` has (the bar's items and the new item itself,
    // which keeps the type of its last use). False when no look is left.
    virtual bool InitializeCreatedItem(decor::DecorItem& item, std::span<decor::DecorItem* const> excluded) = 0;
    virtual void ItemDragStarted(decor::DecorItem& item) = 0;
    virtual void ItemDragReleased(decor::DecorItem& item);

    // A finished character made again from what a place of the ghost house kept: its look and its
    // items where they sat. Items of types the config no longer has are left out (with a line in
    // the log); none when the pool gives no character.
    CharacterAbstract* RestoreCharacter(const decor::SavedCreation& creation);

    CharacterAbstract* Character() const { return _character.TryGet(); }
    void SetCharacter(CharacterAbstract* character) { _character = character; }
    decor::StrayItem& Stray() { return *_stray; }

    void SetTemplates(engine::SceneObject& item, int itemCapacity, engine::SceneObject& character,
                      int characterCapacity);

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    // Forgets the stray item and lets the character go.
    void EndCharacter();
    // What a restored character takes back: its own look, each of its items.
    virtual void RestoreLook(CharacterAbstract&, const std::string&) {}
    virtual bool RestoreItem(CharacterAbstract&, const decor::SavedDecor&) { return false; }

    services::audio::IAudioController* _audio = nullptr;

private:
    engine::Handle<engine::SceneObject> _itemTemplate;
    int _itemCapacity = 8;
    engine::Handle<engine::SceneObject> _characterTemplate;
    int _characterCapacity = 1;
    std::unique_ptr<decor::DecorItemPool> _items;
    std::unique_ptr<foundation::PoolFactory> _characters;
    engine::Handle<CharacterAbstract> _character;
    // Made with the behaviour: a behaviour taken down before it was created still has it.
    std::unique_ptr<decor::StrayItem> _stray = std::make_unique<decor::StrayItem>();
};

// Items are stuck onto the character, at most MaxItemsNumber at once, the oldest leaving first.
class ItemPlacementCharacterBehaviour : public CharacterEditBehaviourAbstract {
public:
    static void Fields(engine::FieldTable<ItemPlacementCharacterBehaviour>& t);

    static constexpr float EndDragTimeOut = decor::StrayItem::EndDragTimeOut;

    void FinalizeDecoration() override;
    void InterruptDecoration() override;
    void ItemDragStarted(decor::DecorItem& item) override;
    void ItemDragReleased(decor::DecorItem& item) override;

    const std::vector<engine::Handle<decor::DecorItem>>& DecoratedItems() const noexcept { return _decoratedItems; }
    decor::DecorItem* CurrentItem() const { return _currentItem.TryGet(); }
    int MaxItemsNumber = 6;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    // An item of a restored character: the next one dragged draws over it.
    void Restored(decor::DecorItem& item, int order) {
        item.SetSortingOrder(order);
        _lastItemSortingOrder = std::max(_lastItemSortingOrder, order + 1);
    }

private:
    // Off the character and out of the list, back to its pool.
    void RemoveItem(decor::DecorItem& item);

    engine::Handle<decor::DecorItem> _currentItem;
    int _lastItemSortingOrder = 0;
    std::vector<engine::Handle<decor::DecorItem>> _decoratedItems;
    engine::ListenerId _shrinkingListener = 0;
    engine::ListenerId _goneListener = 0;
};

template <class ItemsConfig>
class ItemPlacementWithConfig : public ItemPlacementCharacterBehaviour {
public:
    static void Fields(engine::FieldTable<ItemPlacementWithConfig>& t) {
        t.template Inherit<ItemPlacementCharacterBehaviour>();
        t.Add("config", &ItemPlacementWithConfig::Config).Required();
    }
    bool InitializeCreatedItem(decor::DecorItem& item, std::span<decor::DecorItem* const> excluded) override {
        if (!Config) return false;
        using Record = typename decltype(Config->Items)::value_type;
        const auto* record =
            decor::PickItemConfig<decltype(Record::ItemType)>(std::span<const Record>(Config->Items), excluded);
        if (!record) return false;
        decor::ApplyItemConfig(item, *record);
        return true;
    }
    engine::AssetRef<ItemsConfig> Config;

protected:
    bool RestoreItem(CharacterAbstract& character, const decor::SavedDecor& saved) override {
        if (!Config) return false;
        const auto& records = Config->Items;
        auto found = std::ranges::find_if(
            records, [&](const auto& record) { return static_cast<int>(record.ItemType) == saved.Type; });
        auto* item = found == records.end() ? nullptr : CreateItem();
        if (!item) return false;
        decor::ApplyItemConfig(*item, *found);
        item->Owner().SetActive(true);
        character.PlaceCurrentItem(*item);
        item->GetTransform().SetPosition(character.GetTransform().TransformPoint(glm::vec3(saved.Position, 0)));
        Restored(*item, saved.Order);
        character.ApplyItem(*item);
        return true;
    }
};

class PumpkinEditBehaviour final : public ItemPlacementWithConfig<PumpkinConfig> {
public:
    static void Fields(engine::FieldTable<PumpkinEditBehaviour>& t) {
        t.Inherit<ItemPlacementWithConfig<PumpkinConfig>>();
    }
};

class MonsterEditBehaviour final : public ItemPlacementWithConfig<MonsterConfig> {
public:
    static void Fields(engine::FieldTable<MonsterEditBehaviour>& t) {
        t.Inherit<ItemPlacementWithConfig<MonsterConfig>>();
    }
    // The monster learns which of its items go under its body.
    void StartDecoration() override;

protected:
    void RestoreLook(CharacterAbstract& character, const std::string& look) override;

private:
    void LearnUnderLayer(MonsterCharacter& monster) const;
};

// Items dropped on the cauldron jump in and are gone; it boils while it is edited.
class CauldronEditBehaviour final : public CharacterEditBehaviourAbstract {
public:
    static void Fields(engine::FieldTable<CauldronEditBehaviour>& t);

    static constexpr float EndDragTimeOut = decor::StrayItem::EndDragTimeOut;

    void StartDecoration() override;
    void FinalizeDecoration() override;
    void InterruptDecoration() override;
    bool InitializeCreatedItem(decor::DecorItem& item, std::span<decor::DecorItem* const> excluded) override;
    void ItemDragStarted(decor::DecorItem& item) override;
    void ItemDragReleased(decor::DecorItem& item) override;

    bool IsBoiling() const { return _boil && _boil->IsValid(); }
    engine::AssetRef<CauldronConfig> Config;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void RestoreLook(CharacterAbstract& character, const std::string& look) override;

private:
    void Unsubscribe();
    void StopBoil();

    engine::Handle<decor::DecorItem> _currentItem;
    engine::Handle<CauldronCharacter> _cauldron;
    engine::Ref<services::audio::IAudioStream> _boil;
    engine::ListenerId _splashListener = 0;
    engine::ListenerId _reactionListener = 0;
    engine::ListenerId _shrinkingListener = 0;
};

}  // namespace games::halloween_creativity
