#pragma once
// Runs the character editor: shows it for a character type, creates the character through that
// type's edit behaviour, keeps the decor bar filled with four items of distinct looks, forwards
// every drag of a decor item to the behaviour, drops the complete button in once the first item
// sits on the character, and hands the finished character over. It also gives the editor's help
// controller the positions it points at and lets its tutorial drag an item.

#include "engine/core/event.hpp"
#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/tween.hpp"
#include "games/elements/drag/drop_targets.hpp"
#include "games/halloween_creativity/edit_behaviours.hpp"
#include "games/halloween_creativity/editor_screen.hpp"
#include "games/halloween_creativity/halloween_creativity_data.hpp"

#include <memory>
#include <vector>

namespace games::halloween_creativity {

class CharacterEditorScreenMediator final : public engine::Component {
public:
    static void Fields(engine::FieldTable<CharacterEditorScreenMediator>& t);

    static constexpr int BarItemsNumber = 4;
    static constexpr float ItemScaleDuration = 0.5f;

    engine::Event<> Dragged;
    engine::Event<> CompleteButtonShown;
    engine::Event<CharacterAbstract&> OnCharacterComplete;
    bool FirstItemApplied = false;

    void Initialize(services::audio::IAudioController& audio);
    // Builds and shows the editor; ends when the character stands ready. A hide or an interruption
    // while it runs ends it where it is, with no character made.
    engine::Task<> ShowAsync(CharacterType type);
    engine::Task<> HideAsync();
    // The unfinished character and its items go back to their pools; a show still running stops.
    void InterruptDecoration();

    decor::DecorItem* GetRandomBarItem() const;
    glm::vec3 GetCharacterPosition() const;
    glm::vec3 GetCompleteButtonPosition() const;
    // The editor's tutorial drags for the child: as if a drag of the item started, or ended.
    void StartItemDrag(decor::DecorItem& item) { ItemDragStartedHandler(item); }
    void FinishItemDrag(decor::DecorItem& item) { ItemDragEndedHandler(item); }
    void CompleteButtonClickHandler();

    // The edit behaviour of the type; throws std::invalid_argument naming any other type.
    CharacterEditBehaviourAbstract& BehaviourOf(CharacterType type) const;
    CharacterEditBehaviourAbstract* CurrentBehaviour() const { return _currentCharacterBehaviour.TryGet(); }
    CharacterEditorScreen* View() const { return _view.TryGet(); }
    const std::shared_ptr<drag::DropTargets>& Targets() const noexcept { return _targets; }

    std::vector<PlaceholderData> PlaceholderDataList;
    void SetParts(CharacterEditorScreen& view, CharacterEditBehaviourAbstract& monster,
                  CharacterEditBehaviourAbstract& pumpkin, CharacterEditBehaviourAbstract& cauldron);

protected:
    void OnDestroyed() override;

private:
    struct Subscription {
        engine::Handle<decor::DecorItem> item;
        engine::ListenerId started = 0, dragged = 0, finished = 0, returned = 0;
    };
    static engine::Task<> ShowProcessAsync(engine::Handle<CharacterEditorScreenMediator> self, CharacterType type,
                                           engine::CancellationToken token);
    static engine::Task<> AddNewItemToBarAsync(engine::Handle<CharacterEditorScreenMediator> self,
                                               engine::CancellationToken token);
    static engine::Task<> HideProcessAsync(engine::Handle<CharacterEditorScreenMediator> self);
    void ItemDragStartedHandler(decor::DecorItem& item);
    void ItemDragEndedHandler(decor::DecorItem& item);
    void Subscribe(decor::DecorItem& item);
    void Unsubscribe(decor::DecorItem& item);
    void StopShow();

    engine::Handle<CharacterEditorScreen> _view;
    engine::Handle<CharacterEditBehaviourAbstract> _monsterBehaviour;
    engine::Handle<CharacterEditBehaviourAbstract> _pumpkinBehaviour;
    engine::Handle<CharacterEditBehaviourAbstract> _cauldronBehaviour;
    engine::Handle<CharacterEditBehaviourAbstract> _currentCharacterBehaviour;
    engine::Ref<engine::Tween> _itemScaleTween;
    std::shared_ptr<drag::DropTargets> _targets = std::make_shared<drag::DropTargets>();
    std::vector<Subscription> _subscriptions;
    std::optional<engine::CancellationSource> _show;
    engine::ListenerId _completeListener = 0;
};

}  // namespace games::halloween_creativity
