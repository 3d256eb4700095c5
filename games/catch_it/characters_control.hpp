#pragma once
// Every character of a catch-it level. For each level it makes the catching characters, a few in
// the colour of each basket, which the child drags into the basket of their colour, and the
// not-catching ones, wearing colours no basket has, which only fill the field. It releases them
// into play one by one, relays their events to the game, sends the characters of a closed basket
// away, sends everyone off at the end of the level, finds a character for the hints and destroys
// them all when the level is put away.

#include "core/audio/audio_controller.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tasks/task_scope.hpp"
#include "games/catch_it/baskets.hpp"
#include "games/catch_it/catch_it_data.hpp"
#include "games/catch_it/characters.hpp"
#include "games/elements/fun/spawn_system.hpp"

#include <utility>
#include <vector>

namespace games::catch_it {

class CharactersControl final : public engine::ScopedObject {
public:
    // How far inside the screen's sides a character a hint picks stands, in world units: more than
    // the radius of the tutorial's light.
    static constexpr float HelpViewMargin = 1.5f;

    CharactersControl(engine::Ref<engine::TaskScope> scope, CharactersDataHolder data,
                      engine::Handle<fun::SpawnSystem> spawnSystem, engine::Handle<CatchItParticleSystem> particles,
                      engine::Handle<core::audio::AudioController> audio);

    void DataUpdate(int difficulty, CharacterType characterType);
    // Throws std::invalid_argument when the character set has no entry of that kind.
    void ChoosePlayableCharacter(CharacterType characterType);
    engine::Task<> CreatePendingCharactersAsync(std::vector<engine::Handle<BasketBehaviour>> baskets,
                                                glm::vec2 topBorder, glm::vec2 bottomBorder);
    engine::Task<> CreateNotCatchingCharactersAsync(glm::vec2 topBorder, glm::vec2 bottomBorder);
    engine::Task<> PopPendingCharactersAsync();
    engine::Task<> PopNotCatchingCharactersAsync();
    // The colours neither a basket nor an earlier call took, in value order; they are taken.
    std::vector<ColorType> GetNotCatchingColors();
    // Waits frame by frame for a running catching character of that colour well inside the
    // screen's sides (the light a hint puts around it shows whole) and clear of every basket (a hint
    // that took one already at a basket would see it caught as soon as it is held), the nearest to
    // the world's origin.
    engine::Task<engine::Handle<PlayableCharacterBehaviour>> GetActiveCharacterByColorAsync(
        ColorType colorType, engine::Handle<BasketsControl> baskets);
    // Whether the character stands at least HelpViewMargin inside the screen's sides.
    static bool IsWellInView(const PlayableCharacterBehaviour& character);
    void BasketClosed(ColorType color);
    void HideAllCharacters();
    void ReInitHidingCharacter();
    void UnloadLevelData();
    void Dispose();

    const std::vector<engine::Handle<PlayableCharacterBehaviour>>& Characters() const noexcept {
        return _charactersInstance;
    }
    const std::vector<engine::Handle<PlayableCharacterBehaviour>>& NotCatchingCharacters() const noexcept {
        return _notCatchingCharacters;
    }

    engine::Event<> CharactersReady;
    engine::Event<ColorType> CharacterHiding;
    engine::Event<ColorType> CharacterHidingInBasketAction;
    engine::Event<ColorType> CharacterCorrectChoose;
    engine::Event<DragResult> CharacterAction;
    engine::Event<> TapOnCharacter;

private:
    PlayableCharacterBehaviour& MakeCharacter(const std::string& suffix);
    void CharacterActionHandler(DragResult dragResult);
    void OnTapOnCharacter();
    void CharacterHidingInBasket(ColorType color);
    void PlayableStateCompleteHandler(PlayableCharacterBehaviour& character, StateID state);
    void CountInvokeCharacters();

    std::vector<std::pair<engine::Handle<BasketBehaviour>, std::vector<engine::Handle<PlayableCharacterBehaviour>>>>
        _pendingCatchingCharactersByBasket;
    std::vector<std::pair<engine::Handle<PlayableCharacterBehaviour>, ColorType>> _pendingNotCatchingCharacters;
    std::vector<engine::Handle<PlayableCharacterBehaviour>> _notCatchingCharacters;
    std::vector<engine::Handle<PlayableCharacterBehaviour>> _charactersInstance;
    std::vector<ColorType> _usingColors;
    CharactersDataHolder _data;
    engine::Handle<fun::SpawnSystem> _spawnSystem;
    engine::Handle<CatchItParticleSystem> _particleSystem;
    engine::Handle<core::audio::AudioController> _audioController;
    int _currentPlayableCharacterIndex = -1;
    int _invocationsCount = 0;
    int _currentCharactersCapacity = 0;
    int _difficulty = 0;
    bool _isDisposed = false;
    engine::Handle<PlayableCharacterBehaviour> _pendingHidingCharacter;
    const PlayableCharacterData* _currentCharacterData = nullptr;
    // The borders of the creation running.
    glm::vec2 _topBorderOfCall{0};
    glm::vec2 _bottomBorderOfCall{0};
};

}  // namespace games::catch_it
