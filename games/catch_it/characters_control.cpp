/*
 * Drives a level's characters through creation, staggered release, event relay and teardown, by
 * way of lists that every step shares. The steps depend on order: DataUpdate picks the template
 * and zeroes the capacity, CreatePendingCharactersAsync raises that capacity and takes the basket
 * colours, and CreateNotCatchingCharactersAsync then reads both. Creation fills the pending lists,
 * and the Pop coroutines start the characters from them with a delay between each. From there the
 * characters report back through callbacks, which become events for the game. UnloadLevelData
 * empties the lists and destroys the characters, also while a release is suspended, so code that
 * resumes after a wait checks its handles or lists again.
 */
#include "games/catch_it/characters_control.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/collections/pello_random.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace games::catch_it {

namespace {
// The difficulty at which CountInvokeCharacters may finish a round early.
constexpr int HardDifficulty = 2;
// The highest colour value given to not-catching characters; GetNotCatchingColors tries 1 to 7, so
// a colour with a greater value is not handed out unless this grows.
constexpr int PlayableColors = 7;
}  // namespace

CharactersControl::CharactersControl(engine::Ref<engine::TaskScope> scope, CharactersDataHolder data,
                                     engine::Handle<fun::SpawnSystem> spawnSystem,
                                     engine::Handle<CatchItParticleSystem> particles,
                                     engine::Handle<core::audio::AudioController> audio)
    : ScopedObject(std::move(scope)),
      _data(std::move(data)),
      _spawnSystem(spawnSystem),
      _particleSystem(particles),
      _audioController(audio) {}

// Must run before a level's characters are created: CreatePendingCharactersAsync adds to the
// capacity, so without the reset here the previous level's count would carry over.
void CharactersControl::DataUpdate(int difficulty, CharacterType characterType) {
    _currentCharactersCapacity = 0;
    _difficulty = difficulty;
    ChoosePlayableCharacter(characterType);
}

void CharactersControl::ChoosePlayableCharacter(CharacterType characterType) {
    const auto& characters = _data._playableCharacters;
    auto found = std::find_if(characters.begin(), characters.end(),
                              [characterType](const auto& entry) { return entry._characterType == characterType; });
    if (found == characters.end())
        throw std::invalid_argument(
            fmt::format("The character set has no {} characters", engine::EnumName(characterType)));
    _currentPlayableCharacterIndex = static_cast<int>(found - characters.begin());
    // Points into this object's own _data, so it stays valid only while _playableCharacters is not
    // changed or reallocated.
    _currentCharacterData = &*found;
}

// Builds one character from the chosen template and wires its drag and tap callbacks, but does not
// start it; that happens when a Pop coroutine calls InitializeStates. It reads the borders from
// the members, so the calling coroutine must set them first. Throws std::logic_error when no kind
// was chosen or the entry has no template.
PlayableCharacterBehaviour& CharactersControl::MakeCharacter(const std::string& suffix) {
    if (!_currentCharacterData || !_currentCharacterData->_characterAnimatedObject)
        throw std::logic_error("No character kind was chosen for the level");
    auto& copy = _spawnSystem->Create(_currentCharacterData->_characterAnimatedObject.Get());
    auto* character = copy.GetComponent<PlayableCharacterBehaviour>();
    if (!character) throw std::invalid_argument(fmt::format("The character template {} has no character", copy.Name()));
    copy.SetParent(nullptr, true);
    copy.SetName(copy.Name() + suffix);
    character->Initialize(_particleSystem, _audioController);
    // The callbacks are stored in the character, so they hold a handle and test it on each call
    // instead of keeping a bare pointer to this object.
    engine::Handle<CharactersControl> self(this);
    character->InitializeData(
        _topBorderOfCall, _bottomBorderOfCall,
        [self](DragResult result) {
            if (self) self->CharacterActionHandler(result);
        },
        [self] {
            if (self) self->OnTapOnCharacter();
        });
    return *character;
}

engine::Task<> CharactersControl::CreatePendingCharactersAsync(std::vector<engine::Handle<BasketBehaviour>> baskets,
                                                               glm::vec2 topBorder, glm::vec2 bottomBorder) {
    // Kept in members for MakeCharacter. The loop below does not suspend, so another creation
    // cannot replace them while these characters are being made.
    _topBorderOfCall = topBorder;
    _bottomBorderOfCall = bottomBorder;
    engine::Handle<CharactersControl> self(this);
    for (const auto& basket : baskets) {
        if (!basket) continue;
        std::vector<engine::Handle<PlayableCharacterBehaviour>> stack;
        // Summed over the baskets, this becomes the number of not-catching characters to aim for:
        // 3 baskets with 2 characters each give 6.
        _currentCharactersCapacity += _data.CorrectCharacterOnScreenPerColor;
        _usingColors.push_back(basket->Color());
        for (int i = 0; i < _data.CorrectCharacterOnScreenPerColor; ++i) {
            auto& character = MakeCharacter(fmt::format("[{}]", i));
            glm::vec3 hiding = basket->CharacterHidingPoint().Position();
            character.SetHidingPoint(glm::vec2(hiding));
            character.CharacterHidingInBasket = [self](ColorType color) {
                if (self) self->CharacterHidingInBasket(color);
            };
            character.SetDraggable(true);
            // Only characters marked here pass the IsCorrectObject test in
            // GetActiveCharacterByColorAsync; the not-catching ones are left unmarked by this
            // class, so hints pass over them.
            character.SetCorrectObject(true);
            character.Color = basket->Color();
            stack.emplace_back(&character);
            _charactersInstance.emplace_back(&character);
        }
        auto known = std::find_if(_pendingCatchingCharactersByBasket.begin(), _pendingCatchingCharactersByBasket.end(),
                                  [&basket](const auto& entry) { return entry.first == basket; });
        if (known == _pendingCatchingCharactersByBasket.end())
            _pendingCatchingCharactersByBasket.emplace_back(basket, std::move(stack));
    }
    co_await PopPendingCharactersAsync();
}

// Makes up to as many characters as the baskets received, then gives each a random colour that no
// basket wears. Runs after CreatePendingCharactersAsync, which supplies the capacity, the taken
// colours and the basket list. Several characters may draw the same colour.
engine::Task<> CharactersControl::CreateNotCatchingCharactersAsync(glm::vec2 topBorder, glm::vec2 bottomBorder) {
    _topBorderOfCall = topBorder;
    _bottomBorderOfCall = bottomBorder;
    std::vector<ColorType> colors = GetNotCatchingColors();
    std::vector<engine::Handle<PlayableCharacterBehaviour>> made;
    for (int i = 0; i < _currentCharactersCapacity; ++i) {
        auto& character = MakeCharacter(fmt::format("-Spawn[{}]", i));
        made.emplace_back(&character);
        _notCatchingCharacters.emplace_back(&character);
        _charactersInstance.emplace_back(&character);
        // The limit counts catching characters too. With 6 of those, a capacity of 6 and a maximum
        // of 10, the fourth pass brings the total to 10 and the loop stops at 4. The test follows
        // the creation, so a positive capacity yields at least one character.
        if (static_cast<int>(_charactersInstance.size()) >= _data.MaxCharactersOnScreen) break;
    }
    if (_notCatchingCharacters.empty() || colors.empty()) co_return;
    std::vector<ColorType> free;
    for (ColorType color : colors) {
        bool basketColor =
            std::any_of(_pendingCatchingCharactersByBasket.begin(), _pendingCatchingCharactersByBasket.end(),
                        [color](const auto& entry) { return entry.first && entry.first->Color() == color; });
        if (!basketColor) free.push_back(color);
    }
    // Without a free colour nothing is queued, and the characters just made are not started here.
    if (free.empty()) co_return;
    for (const auto& character : made) {
        auto index = foundation::PelloRandom::Range(0, static_cast<int32_t>(free.size()));
        _pendingNotCatchingCharacters.emplace_back(character, free[static_cast<size_t>(index)]);
    }
    co_await PopNotCatchingCharactersAsync();
}

engine::Task<> CharactersControl::PopPendingCharactersAsync() {
    if (_isDisposed) co_return;
    engine::Handle<CharactersControl> self(this);
    // Works on a copy, since UnloadLevelData may clear the member during a delay and invalidate
    // the iteration. The member itself keeps its entries, whose baskets
    // CreateNotCatchingCharactersAsync needs for its colour check.
    auto pending = _pendingCatchingCharactersByBasket;
    for (auto& [basket, stack] : pending) {
        while (!stack.empty()) {
            // Taken from the back, so the last character made for a basket runs first. The handle
            // is tested because the character may have been destroyed during an earlier delay.
            auto character = stack.back();
            stack.pop_back();
            if (character)
                character->InitializeStates([self](PlayableCharacterBehaviour& who, StateID state) {
                    if (self) self->PlayableStateCompleteHandler(who, state);
                });
            co_await engine::Delay(_data.DelayBetweenSpawn);
        }
    }
}

engine::Task<> CharactersControl::PopNotCatchingCharactersAsync() {
    while (!_pendingNotCatchingCharacters.empty()) {
        co_await engine::Delay(_data.DelayBetweenSpawn);
        // The list may have been cleared during the delay, and back() on an empty vector is
        // undefined.
        if (_pendingNotCatchingCharacters.empty()) break;
        // Copies the pair, because pop_back destroys the element on the next line.
        auto [character, color] = _pendingNotCatchingCharacters.back();
        _pendingNotCatchingCharacters.pop_back();
        if (character) character->InitializeStates(color);
    }
}

// With baskets wearing colours 1 and 4, the first call returns 2, 3, 5, 6 and 7. Since those are
// then marked as taken, a second call returns nothing until UnloadLevelData clears the list.
std::vector<ColorType> CharactersControl::GetNotCatchingColors() {
    std::vector<ColorType> colors;
    for (int value = 1; value <= PlayableColors; ++value) {
        auto color = static_cast<ColorType>(value);
        if (std::find(_usingColors.begin(), _usingColors.end(), color) == _usingColors.end()) colors.push_back(color);
    }
    _usingColors.insert(_usingColors.end(), colors.begin(), colors.end());
    return colors;
}

// Tests the horizontal position only. With sides at -9 and 9 and a margin of 1.5, x may lie from
// -7.5 to 7.5, both ends included.
bool CharactersControl::IsWellInView(const PlayableCharacterBehaviour& character) {
    const auto& bounds = character.CameraBounds();
    const float x = character.CharacterTransform().Position().x;
    return x >= bounds.Left() + HelpViewMargin && x <= bounds.Right() - HelpViewMargin;
}

// Searches afresh each frame, so characters that start, stop or disappear meanwhile are accounted
// for. It has no time limit: while no character qualifies, the task keeps waiting. A null baskets
// handle skips the basket test, and of two equally near characters the one created first wins.
engine::Task<engine::Handle<PlayableCharacterBehaviour>> CharactersControl::GetActiveCharacterByColorAsync(
    ColorType colorType, engine::Handle<BasketsControl> baskets) {
    while (true) {
        engine::Handle<PlayableCharacterBehaviour> nearest;
        float best = std::numeric_limits<float>::max();
        for (const auto& character : _charactersInstance) {
            if (!character || character->Color != colorType || !character->IsCorrectObject() ||
                !character->IsChoosableToHelpers() || !character->Owner().ActiveInHierarchy() ||
                !IsWellInView(*character) || (baskets && baskets->AnyTouches(*character)))
                continue;
            float distance = glm::length(character->CharacterTransform().Position());
            if (distance < best) {
                best = distance;
                nearest = character;
            }
        }
        if (nearest) co_return nearest;
        co_await engine::NextFrame();
    }
}

void CharactersControl::BasketClosed(ColorType color) {
    for (const auto& character : _charactersInstance)
        if (character && character->Color == color) character->DontShowAfterOutOfScreen();
}

void CharactersControl::HideAllCharacters() {
    for (const auto& character : _charactersInstance)
        if (character) character->SetTransition(Transition::TransitToRunAway);
}

void CharactersControl::ReInitHidingCharacter() {
    if (_pendingHidingCharacter) _pendingHidingCharacter->ReInit();
}

// Makes room for the next level: the taken colours are released, and a suspended
// PopNotCatchingCharactersAsync finds its list empty and ends. Each character is disposed before
// its scene object is destroyed, while its component still exists.
void CharactersControl::UnloadLevelData() {
    _pendingCatchingCharactersByBasket.clear();
    _pendingNotCatchingCharacters.clear();
    _notCatchingCharacters.clear();
    _usingColors.clear();
    for (const auto& character : _charactersInstance) {
        if (!character) continue;
        character->Dispose();
        _spawnSystem->DestroySceneObject(character->Owner());
    }
    _charactersInstance.clear();
}

void CharactersControl::Dispose() {
    CharactersReady.Clear();
    CharacterHiding.Clear();
    CharacterCorrectChoose.Clear();
    CharacterAction.Clear();
    // From here on PopPendingCharactersAsync returns at once. The characters themselves are not
    // destroyed here but in UnloadLevelData.
    _isDisposed = true;
}

void CharactersControl::CharacterActionHandler(DragResult dragResult) { CharacterAction.Raise(dragResult); }

void CharactersControl::OnTapOnCharacter() { TapOnCharacter.Raise(); }

void CharactersControl::CharacterHidingInBasket(ColorType color) { CharacterHidingInBasketAction.Raise(color); }

// Receives the completions of the catching characters, registered in PopPendingCharactersAsync.
// Any state other than the three handled is an error and throws.
void CharactersControl::PlayableStateCompleteHandler(PlayableCharacterBehaviour& character, StateID state) {
    switch (state) {
        case StateID::MoveToHidingPoint:
            CharacterHiding.Raise(character.Color);
            return;
        case StateID::Return:
            if (character.DragResult != DragResult::Correct) return;
            // Remembered before the event is raised, so that a listener can call
            // ReInitHidingCharacter straight away.
            _pendingHidingCharacter = &character;
            CharacterCorrectChoose.Raise(character.Color);
            return;
        case StateID::RunAway:
            CountInvokeCharacters();
            return;
        default:
            throw std::out_of_range("state");
    }
}

// Counts finished runs and raises CharactersReady once they reach the number of not-catching
// characters. With 6 of them, the first five calls return and the sixth raises the event and
// restarts the count. At the hard difficulty it also raises early, when the count equals the
// characters still active: with 4 active, on the fourth call. With no not-catching characters,
// each call raises it.
void CharactersControl::CountInvokeCharacters() {
    int capacity = static_cast<int>(_notCatchingCharacters.size());
    ++_invocationsCount;
    if (_invocationsCount < capacity) {
        if (_difficulty != HardDifficulty) return;
        auto active = std::count_if(_charactersInstance.begin(), _charactersInstance.end(),
                                    [](const auto& character) { return character && character->Owner().ActiveSelf(); });
        if (active != _invocationsCount) return;
    }
    _invocationsCount = 0;
    CharactersReady.Raise();
}

}  // namespace games::catch_it
