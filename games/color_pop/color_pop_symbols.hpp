#pragma once
// The letters of a colour pop picture and the tiles the child drags onto them. A receiver shows
// one letter where an item of the picture stood; a holder is a tile of the row under the picture.
// The symbols controller makes both from their templates, lets the child pick up one tile at a
// time, matches a tile dragged over the receiver of its letter, and sends a tile released anywhere
// else back to its place in the row a second later.

#include "engine/core/event.hpp"
#include "engine/data/field_table.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/scene_render/text_renderer.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/tween.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/color_pop/color_pop_data.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/framework/input/game_play_input.hpp"
#include "games/framework/layout/horizontal_world_space_layout.hpp"
#include "games/framework/learning/symbols_audio.hpp"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace games::color_pop {

class SymbolReceiver final : public engine::Component {
public:
    static constexpr float HiddenScaleSquared = 0.0001f;

    static void Fields(engine::FieldTable<SymbolReceiver>& t);

    void Initialize(const std::string& letter, glm::vec4 color);
    void Show(float seconds);
    void Hide(float seconds);

    const std::string& Text() const { return _letter; }
    bool TextHidden() const;
    // The letter's object, which the shows and hides scale and a tap pulses.
    engine::Transform& LetterTransform() const;

private:
    void ScaleLetter(float scale, float seconds);

    engine::Handle<engine::TextRenderer> _text;
    engine::Ref<engine::Tween> _currentTween;
    std::string _letter;
};

class SymbolHolder final : public engine::Component {
public:
    static constexpr float RowScale = 1.2f;
    static constexpr float DraggedScale = 1.75f;
    static constexpr float DraggedSeconds = 0.5f;
    static constexpr int DraggedOrderRise = 10;
    static constexpr float ShakeSeconds = 0.5f;
    static constexpr float ShakeStrength = 1;
    static constexpr int ShakeVibrato = 10;
    static constexpr float ShakeRandomness = 90;
    static constexpr float ReturnSeconds = 0.5f;
    static constexpr float HideSeconds = 0.5f;

    static void Fields(engine::FieldTable<SymbolHolder>& t);

    void Initialize(const std::string& letter, glm::vec4 background, LettersAlternative audioKey,
                    engine::Handle<GamePartHost> host);
    // Picked up: it rises above the others, grows to 1.75 and says its letter's sound over and over.
    void SetDragged();
    // Shakes, then flies back to its place in the row at 1.2; touchable again once there.
    void ReturnToStartPosition();
    // Shrinks away, no longer touchable.
    void Hide();
    void StopLetterSound();
    void SetColliderEnabled(bool enabled);
    bool IsColliderEnabled() const;

    const std::string& Text() const { return _letter; }
    LettersAlternative AudioKey() const noexcept { return _audioKey; }
    // Its place in the row, where a tile sent back goes; the row sets it whenever it is laid out.
    glm::vec2 StartPosition() const noexcept { return _startPosition; }
    void SetStartPosition(glm::vec2 position) noexcept { _startPosition = position; }
    bool IsAnimating() const;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void KillAnimation(bool complete);
    void RestoreSortingOrders();

    engine::Handle<engine::SpriteRenderer> _rectangle;
    engine::Handle<engine::TextRenderer> _text;
    engine::Handle<engine::Collider> _collider2D;
    LettersAlternative _audioKey = LettersAlternative::None;
    engine::Ref<engine::Tween> _animationSequence;
    glm::vec2 _startPosition{0};
    engine::Handle<GamePartHost> _host;
    HeldSound _audioStream;
    int _rectangleStartSortingOrder = 0;
    int _textStartSortingOrder = 0;
    std::string _letter;
};

class SymbolsController final : public engine::Component {
public:
    static constexpr int DragTimeOutInSeconds = 1;
    static constexpr float ConnectSeconds = 0.25f;
    static constexpr float GrowSeconds = 0.7f;
    static constexpr float GrowStagger = 0.2f;
    static constexpr float ReceiverShowSeconds = 0.5f;

    static void Fields(engine::FieldTable<SymbolsController>& t);

    void Initialize(int count, glm::vec4 color, std::vector<LetterData>& letters, engine::Handle<GamePartHost> host);
    void ShowSymbolReceiver(int index);
    void ShowSymbolHolders();
    // Matches the tile to the receiver: the tile flies onto the letter and both go, and
    // SymbolPlaced tells the scene. Neither can be matched again once this starts.
    engine::Task<> ConnectReceiverWithHolderAsync(engine::Handle<SymbolReceiver> receiver,
                                                  engine::Handle<SymbolHolder> holder);
    void Reset();

    // The receivers and tiles not yet matched, in the order they were made.
    const std::vector<engine::Handle<SymbolReceiver>>& SymbolReceivers() const noexcept { return _symbolReceivers; }
    const std::vector<engine::Handle<SymbolHolder>>& SymbolHolders() const noexcept { return _symbolHolders; }
    // Every receiver made for the picture, by letter position.
    const std::vector<engine::Handle<SymbolReceiver>>& AllReceivers() const noexcept { return _allReceivers; }
    std::vector<glm::vec2> SymbolReceiverPositions() const;
    int SymbolsCount() const noexcept { return static_cast<int>(_symbolReceiverPositions.size()); }
    SymbolHolder* SelectedSymbol() const { return _selectedSymbol.TryGet(); }
    // The first receiver not yet matched that shows the tile's letter; null when none does.
    SymbolReceiver* ReceiverFor(const SymbolHolder& holder) const;

    engine::Event<glm::vec2, int>& SymbolPlaced() noexcept { return _symbolPlaced; }
    engine::Event<>& SymbolClicked() noexcept { return _symbolClicked; }

protected:
    void OnDestroyed() override;

private:
    void CreateSymbols(int count, glm::vec4 color, std::vector<LetterData>& letters);
    void OnFingerDown(GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray);
    void OnFingerUp(GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray);
    void OnDrag(float distance, GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray);
    engine::Task<> ReturnAfterTimeOutAsync();
    void CancelPendingReturn();
    void ReturnSelectedSymbol();
    void LayOutRow();
    void Unsubscribe();
    SymbolHolder* HolderIn(const GameRaycastHit2D& hit) const;
    int IndexOf(glm::vec3 position) const;

    foundation::RandomList<ColorPopAudioEnum> _mistakeSounds{
        {ColorPopAudioEnum::Mistake_2, ColorPopAudioEnum::Mistake_6, ColorPopAudioEnum::Mistake_7}};
    engine::Handle<SymbolReceiver> _symbolReceiverPrefab;
    engine::Handle<SymbolHolder> _symbolHolderPrefab;
    std::vector<engine::Handle<engine::SceneObject>> _symbolReceiverPositions;
    engine::Handle<HorizontalWorldSpaceLayout> _symbolsHolderReceiverHorizontalLayout;
    uint32_t _receiverSymbolLayerMask = 0;

    engine::Handle<GamePartHost> _host;
    Language _language = Language::English;
    engine::Handle<SymbolHolder> _selectedSymbol;
    engine::Task<> _pendingReturn;
    std::vector<engine::Handle<SymbolReceiver>> _symbolReceivers;
    std::vector<engine::Handle<SymbolHolder>> _symbolHolders;
    std::vector<engine::Handle<SymbolReceiver>> _allReceivers;
    bool _subscribed = false;
    engine::Event<glm::vec2, int> _symbolPlaced;
    engine::Event<> _symbolClicked;
};

}  // namespace games::color_pop
