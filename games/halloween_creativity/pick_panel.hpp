#pragma once
// The small panel that opens beside a tapped place of the ghost house, one button a character: it
// pops in and fades out, and tells what happened (opened, closed without a pick, a character
// picked). It decides nothing itself: the game hides it after a pick.

#include "engine/core/event.hpp"
#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "games/halloween_creativity/halloween_creativity_enums.hpp"

#include <glm/glm.hpp>

#include <vector>

namespace games::halloween_creativity {

// One button of the panel: a click raises OnClick with its character.
class CharacterPickItem final : public engine::Component {
public:
    static void Fields(engine::FieldTable<CharacterPickItem>& t);

    engine::Event<CharacterType> OnClick;
    CharacterType Type() const noexcept { return _characterType; }
    void SetType(CharacterType type) noexcept { _characterType = type; }
    void SetButton(engine::Button& button) { _button = &button; }
    engine::Button* Button() const { return _button.TryGet(); }

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    CharacterType _characterType = CharacterType::None;
    engine::Handle<engine::Button> _button;
    engine::ListenerId _listener = 0;
};

class CharactersPickPanel final : public engine::Component {
public:
    static void Fields(engine::FieldTable<CharactersPickPanel>& t);

    static constexpr float StartScale = 0.3f;

    engine::Event<> PanelOpened;
    engine::Event<> PanelClosed;
    engine::Event<CharacterType> CharacterPicked;

    // Pops the panel in with its body at `position` (in its canvas); ends when the pop-in has.
    // The buttons take clicks only from then on.
    engine::Task<> ShowAsync(glm::vec2 position);
    // Fades the panel out; ends when it is put away.
    engine::Task<> HideAsync();
    const std::vector<engine::Handle<CharacterPickItem>>& GetItems() const noexcept { return _pickItems; }
    // Takes or refuses touches (a tutorial freezes it while it points); frozen, it stays so through
    // a pop-in until it is given back.
    void SetInteractable(bool interactable);
    bool IsInteractable() const;
    void CloseHandler();
    void PickItemHandler(CharacterType type);

    float ShowDuration = 0.4f;
    float HideDuration = 0.2f;
    void SetParts(engine::Button& shroud, engine::Button& close, engine::RectTransform& container,
                  engine::CanvasGroup& group);
    void AddItem(CharacterPickItem& item) { _pickItems.emplace_back(&item); }
    engine::RectTransform* Container() const { return _panelContainer.TryGet(); }
    engine::CanvasGroup* Group() const { return _panelGroup.TryGet(); }

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void Unsubscribe();

    engine::Handle<engine::Button> _shroudButton;
    engine::Handle<engine::Button> _closeButton;
    engine::Handle<engine::RectTransform> _panelContainer;
    engine::Handle<engine::CanvasGroup> _panelGroup;
    std::vector<engine::Handle<CharacterPickItem>> _pickItems;
    engine::Ref<engine::Tween> _showTween;
    std::vector<std::pair<engine::Handle<CharacterPickItem>, engine::ListenerId>> _itemListeners;
    engine::ListenerId _shroudListener = 0;
    engine::ListenerId _closeListener = 0;
    bool _frozen = false;
};

}  // namespace games::halloween_creativity
