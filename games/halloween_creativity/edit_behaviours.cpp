/*
 * Drives the editing of one character at a time. Initialize builds the pools, CreateCharacter
 * takes a character and makes it the current one, and the drag calls then either apply an item to
 * it or leave the item to the stray handler, which shrinks what was dropped beside it. An edit
 * ends in FinalizeDecoration, which lets go of the finished character, or in InterruptDecoration,
 * which returns it to its pool. The placement behaviour caps the number of worn items, and the
 * cauldron behaviour adds a boiling loop and sounds tied to the cauldron's events.
 */
#include "games/halloween_creativity/edit_behaviours.hpp"

#include "engine/scene/scene_object.hpp"
#include "foundation/log/dev_log.hpp"
#include "games/framework/game/held_sound.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <set>

namespace games::halloween_creativity {

namespace {

using services::audio::AudioGroupType;

// Also sweeps out handles whose item no longer exists.
void EraseDecorItem(std::vector<engine::Handle<decor::DecorItem>>& items, const decor::DecorItem& item) {
    std::erase_if(items, [&](const auto& held) { return held.TryGet() == &item || !held.TryGet(); });
}

}  // namespace

void CharacterEditBehaviourAbstract::Fields(engine::FieldTable<CharacterEditBehaviourAbstract>& t) {
    t.Add("itemTemplate", &CharacterEditBehaviourAbstract::_itemTemplate).Required();
    t.Add("itemCapacity", &CharacterEditBehaviourAbstract::_itemCapacity);
    t.Add("characterTemplate", &CharacterEditBehaviourAbstract::_characterTemplate).Required();
    t.Add("characterCapacity", &CharacterEditBehaviourAbstract::_characterCapacity);
}

void CharacterEditBehaviourAbstract::OnCreated() {}

void CharacterEditBehaviourAbstract::OnDestroyed() {
    _stray.reset();
    Component::OnDestroyed();
}

void CharacterEditBehaviourAbstract::SetTemplates(engine::SceneObject& item, int itemCapacity,
                                                  engine::SceneObject& character, int characterCapacity) {
    _itemTemplate = &item;
    _itemCapacity = itemCapacity;
    _characterTemplate = &character;
    _characterCapacity = characterCapacity;
}

// Must run before anything is created or played. A template that isn't set leaves its pool out:
// CreateItem then gives null and CreateCharacter logs an error.
void CharacterEditBehaviourAbstract::Initialize(services::audio::IAudioController& audio) {
    _audio = &audio;
    if (auto* item = _itemTemplate.TryGet())
        _items = std::make_unique<decor::DecorItemPool>(*item, _itemCapacity, Owner());
    if (auto* character = _characterTemplate.TryGet())
        _characters = std::make_unique<foundation::PoolFactory>(*character, _characterCapacity, Owner());
}

CharacterAbstract* CharacterEditBehaviourAbstract::CreateCharacter() {
    // Null both without a pool and when the template's component is no character.
    auto* taken = _characters ? dynamic_cast<CharacterAbstract*>(&_characters->GetFreeObject()) : nullptr;
    if (!taken) {
        foundation::DevLog::LogError(fmt::format("{}: the character pool task holds the wrong template", TypeName()));
        return nullptr;
    }
    // Marks it as handed out; without this, ReturnToPool would do nothing and the character would
    // never get back.
    taken->TakenFromPool();
    _character = taken;
    taken->SetInteractable(true);
    taken->ShowShadow();
    taken->Owner().SetActive(true);
    return taken;
}

decor::DecorItem* CharacterEditBehaviourAbstract::CreateItem() { return _items ? &_items->Take() : nullptr; }

engine::Ref<services::audio::IAudioStream> CharacterEditBehaviourAbstract::PlayStream(HalloweenCreativityAudioEnum key,
                                                                                      bool loop) {
    if (!_audio) return {};
    auto stream = _audio->PlaySound(engine::EnumKey(key), AudioGroupType::Effects, false);
    if (stream) stream->SetLoop(loop);
    return stream;
}

CharacterAbstract* CharacterEditBehaviourAbstract::RestoreCharacter(const decor::SavedCreation& creation) {
    auto* character = CreateCharacter();
    if (!character) return nullptr;
    // The look comes before the items because a monster's RestoreLook also learns the under-layer
    // types, by which PlaceCurrentItem chooses a layer.
    RestoreLook(*character, creation.Look);
    for (const auto& saved : creation.Items)
        if (!RestoreItem(*character, saved))
            foundation::DevLog::LogWarning(fmt::format("{}: a kept {} has an item of type {} no more", Owner().Name(),
                                                       engine::EnumName(character->Type()), saved.Type));
    // Runs after the items, since it turns off the colliders of those held by now.
    character->FinalizeDecoration();
    character->HideShadow();
    // A restored character isn't being edited, so a later InterruptDecoration mustn't return it to
    // the pool.
    _character = {};
    return character;
}

void CharacterEditBehaviourAbstract::StartDecoration() {
    if (auto* character = Character()) character->StartDecoration();
}

void CharacterEditBehaviourAbstract::FinalizeDecoration() {
    if (auto* character = Character()) {
        character->FinalizeDecoration();
        character->HideShadow();
    }
    // Parked in the ghost house, it is no longer this behaviour's to discard.
    EndCharacter();
}

void CharacterEditBehaviourAbstract::InterruptDecoration() {
    // Taken first, because EndCharacter empties the handle.
    auto* character = Character();
    EndCharacter();
    if (character) character->ReturnToPool();
}

void CharacterEditBehaviourAbstract::EndCharacter() {
    // What was let go beside it shrinks away now rather than with the next character.
    if (_stray) _stray->ShrinkNow();
    _character = {};
}

void CharacterEditBehaviourAbstract::ItemDragReleased(decor::DecorItem& item) {
    if (item.HasContact()) PlaySound(HalloweenCreativityAudioEnum::Reaction_0, false);
}

void ItemPlacementCharacterBehaviour::Fields(engine::FieldTable<ItemPlacementCharacterBehaviour>& t) {
    t.Inherit<CharacterEditBehaviourAbstract>();
    t.Add("maxItemsNumber", &ItemPlacementCharacterBehaviour::MaxItemsNumber);
}

void ItemPlacementCharacterBehaviour::OnCreated() {
    CharacterEditBehaviourAbstract::OnCreated();
    _shrinkingListener =
        Stray().Shrinking.Add([this](decor::DecorItem&) { PlaySound(HalloweenCreativityAudioEnum::Tap_8, false); });
    // An item that has shrunk away leaves the character, the count and the scene in one step
    // through RemoveItem.
    _goneListener = Stray().Gone.Add([this](decor::DecorItem& item) { RemoveItem(item); });
}

// The listeners capture this, so they come off before the base drops the stray handler.
void ItemPlacementCharacterBehaviour::OnDestroyed() {
    Stray().Shrinking.Remove(_shrinkingListener);
    Stray().Gone.Remove(_goneListener);
    CharacterEditBehaviourAbstract::OnDestroyed();
}

void ItemPlacementCharacterBehaviour::ItemDragStarted(decor::DecorItem& item) {
    Stray().Grabbed(item);
    _currentItem = &item;
    // Each grab takes the next number, so the item picked up last is drawn over the others:
    // grabbing A, B, then A again leaves A on top.
    item.SetSortingOrder(_lastItemSortingOrder++);
    if (auto* character = Character(); character && !character->HasItem(item)) character->PlaceCurrentItem(item);
}

void ItemPlacementCharacterBehaviour::ItemDragReleased(decor::DecorItem& item) {
    CharacterEditBehaviourAbstract::ItemDragReleased(item);
    auto* character = Character();
    if (!item.HasContact() || !character) {
        // This covers a worn item pulled off the character too: it stays in the lists until Gone
        // reaches RemoveItem.
        Stray().Dropped(item);
        return;
    }
    // A worn item that was only moved must not be stored or counted twice.
    if (character->HasItem(item)) return;
    character->ApplyItem(item);
    _decoratedItems.emplace_back(&item);
    _currentItem = {};
    // With a limit of 3, a fourth item sends the first back to the pool. A negative limit counts
    // as 0; cast directly to size_t it would become huge and lift the cap. Each pass removes at
    // least one entry, either a dead handle here or a live item through RemoveItem, so the loop
    // ends.
    while (_decoratedItems.size() > static_cast<size_t>(std::max(MaxItemsNumber, 0))) {
        auto* oldest = _decoratedItems.front().TryGet();
        if (!oldest) {
            _decoratedItems.erase(_decoratedItems.begin());
            continue;
        }
        RemoveItem(*oldest);
    }
}

void ItemPlacementCharacterBehaviour::RemoveItem(decor::DecorItem& item) {
    // The character lets go before the pool gets the item, so its own reset won't hand the same
    // item back a second time.
    if (auto* character = Character()) character->RemoveItem(item);
    EraseDecorItem(_decoratedItems, item);
    item.ReturnToPool();
}

void ItemPlacementCharacterBehaviour::FinalizeDecoration() {
    // Only the bookkeeping is cleared. The items stay on the finished character, which returns
    // them itself when it is reset.
    _decoratedItems.clear();
    _currentItem = {};
    CharacterEditBehaviourAbstract::FinalizeDecoration();
}

void ItemPlacementCharacterBehaviour::InterruptDecoration() {
    // Works on a moved-out list while Character() is still set; the base call at the end clears
    // it.
    auto items = std::move(_decoratedItems);
    _decoratedItems.clear();
    for (auto& held : items)
        if (auto* item = held.TryGet()) {
            if (auto* character = Character()) character->RemoveItem(*item);
            item->ReturnToPool();
        }
    _currentItem = {};
    CharacterEditBehaviourAbstract::InterruptDecoration();
}

// Replaces the monster's whole set, so nothing stays from an earlier use of the pooled object.
// Without a config the set is left alone.
void MonsterEditBehaviour::LearnUnderLayer(MonsterCharacter& monster) const {
    if (!Config) return;
    std::set<int> under;
    for (const auto& record : Config->Items)
        if (record.UnderLayer) under.insert(static_cast<int>(record.ItemType));
    monster.SetUnderLayerTypes(std::move(under));
}

void MonsterEditBehaviour::StartDecoration() {
    // Done before the first drag, because the monster picks the layer when an item is placed.
    if (auto* monster = dynamic_cast<MonsterCharacter*>(Character())) LearnUnderLayer(*monster);
    ItemPlacementWithConfig<MonsterConfig>::StartDecoration();
}

void MonsterEditBehaviour::RestoreLook(CharacterAbstract& character, const std::string& look) {
    auto* monster = dynamic_cast<MonsterCharacter*>(&character);
    if (!monster) return;
    LearnUnderLayer(*monster);
    // A look that can't be read leaves the body colour as it is.
    if (auto color = MonsterColorOfLook(look)) monster->SetBodyColor(*color);
}

void CauldronEditBehaviour::RestoreLook(CharacterAbstract& character, const std::string& look) {
    // An empty look means no skin was ever set, so the skeleton keeps the one it has.
    if (auto* cauldron = dynamic_cast<CauldronCharacter*>(&character); cauldron && !look.empty())
        cauldron->SetSkin(look);
}

void CauldronEditBehaviour::Fields(engine::FieldTable<CauldronEditBehaviour>& t) {
    t.Inherit<CharacterEditBehaviourAbstract>();
    t.Add("config", &CauldronEditBehaviour::Config).Required();
}

void CauldronEditBehaviour::OnCreated() {
    CharacterEditBehaviourAbstract::OnCreated();
    _shrinkingListener =
        Stray().Shrinking.Add([this](decor::DecorItem&) { PlaySound(HalloweenCreativityAudioEnum::Tap_8, false); });
}

void CauldronEditBehaviour::OnDestroyed() {
    Unsubscribe();
    StopBoil();
    Stray().Shrinking.Remove(_shrinkingListener);
    CharacterEditBehaviourAbstract::OnDestroyed();
}

// False, with the item untouched, when there is no config or no record could be picked beside the
// excluded items.
bool CauldronEditBehaviour::InitializeCreatedItem(decor::DecorItem& item, std::span<decor::DecorItem* const> excluded) {
    if (!Config) return false;
    const auto* record =
        decor::PickItemConfig<CauldronItemType>(std::span<const CauldronItemConfig>(Config->Items), excluded);
    if (!record) return false;
    decor::ApplyItemConfig(item, *record);
    return true;
}

void CauldronEditBehaviour::StartDecoration() {
    CharacterEditBehaviourAbstract::StartDecoration();
    // Must precede the new _cauldron, because it removes the listeners from whichever cauldron the
    // handle still names.
    Unsubscribe();
    auto* cauldron = dynamic_cast<CauldronCharacter*>(Character());
    _cauldron = cauldron;
    // Ends a loop left from an earlier start; once _boil is overwritten, nothing here could stop
    // it.
    StopBoil();
    _boil = PlayStream(HalloweenCreativityAudioEnum::Cauldron_Boiled, true);
    if (!cauldron) return;
    _splashListener = cauldron->OnSplash.Add([this] { PlaySound(HalloweenCreativityAudioEnum::Plop, false); });
    _reactionListener = cauldron->OnReaction.Add([this] {
        // Reads the key when the event fires, as the reaction is chosen anew for each item. A
        // reaction without a sound gives None and stays silent.
        if (auto* alive = _cauldron.TryGet())
            if (auto key = alive->GetReactionAudioKey(); key != HalloweenCreativityAudioEnum::None)
                PlaySound(key, false);
    });
}

void CauldronEditBehaviour::FinalizeDecoration() {
    CharacterEditBehaviourAbstract::FinalizeDecoration();
    StopBoil();
    // Still works after the base call has let the character go, because _cauldron is a handle of
    // its own.
    Unsubscribe();
    _currentItem = {};
}

void CauldronEditBehaviour::InterruptDecoration() {
    // Sound and listeners go first, so nothing the cauldron raises on its way back to the pool is
    // heard.
    StopBoil();
    Unsubscribe();
    _currentItem = {};
    CharacterEditBehaviourAbstract::InterruptDecoration();
}

void CauldronEditBehaviour::ItemDragStarted(decor::DecorItem& item) {
    Stray().Grabbed(item);
    _currentItem = &item;
    if (auto* cauldron = _cauldron.TryGet()) cauldron->PlaceCurrentItem(item);
}

void CauldronEditBehaviour::ItemDragReleased(decor::DecorItem& item) {
    CharacterEditBehaviourAbstract::ItemDragReleased(item);
    auto* cauldron = _cauldron.TryGet();
    if (item.HasContact() && cauldron) {
        // From here the cauldron owns the item's way back to the pool, so it must not reach the
        // stray handler as well.
        cauldron->ApplyItem(item);
        return;
    }
    Stray().Dropped(item);
}

void CauldronEditBehaviour::Unsubscribe() {
    if (auto* cauldron = _cauldron.TryGet()) {
        cauldron->OnSplash.Remove(_splashListener);
        cauldron->OnReaction.Remove(_reactionListener);
    }
    // With the ids at 0 and the handle empty, a second call does nothing, which lets OnDestroyed
    // call this after an edit has already ended.
    _splashListener = _reactionListener = 0;
    _cauldron = {};
}

void CauldronEditBehaviour::StopBoil() {
    games::StopSound(_boil, false);
    _boil = {};
}

}  // namespace games::halloween_creativity
