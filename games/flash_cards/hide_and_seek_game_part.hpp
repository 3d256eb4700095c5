#pragma once
// The second scene of a flash cards level: the pictures the child has just unwrapped stand hidden
// in a location chosen by the level id, and a big card shows the one to find. A tap on a matching
// item flies it into the card; the card rises into the sky, clouds close over the location, and a
// tap anywhere (or a pause) names and speaks the picture before the clouds open on the next one.
// A wrong item buzzes. When every picture has been found the part raises AllItemsOpened.
//
// Every wait of the part is its own coroutine, so it ends with the game's task scope: a child who
// leaves in the middle of a flight or a cloud sequence leaves nothing running on the scene.

#include "engine/core/event.hpp"
#include "engine/data/ordered_map.hpp"
#include "engine/scene/component.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/sequence.hpp"
#include "games/elements/cards/flash_card.hpp"
#include "games/flash_cards/flash_cards_data.hpp"
#include "games/flash_cards/item_data_holders.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/framework/hints/hints.hpp"
#include "games/framework/input/game_play_input.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class ParticleSystem;
class SceneObject;
class SkeletonAnimation;
class SpriteRenderer;
class TextRenderer;
}  // namespace engine

namespace games::effects {
class HintHand;
}

namespace games::flash_cards {

// The pictures of some locations over one shared background.
struct LocationsHolder {
    engine::Handle<engine::SceneObject> LocationBg;
    engine::OrderedMap<std::string, engine::Handle<engine::SceneObject>> Locations;
    static void Fields(engine::FieldTable<LocationsHolder>& t);

    // When it holds the id: every location hidden, the background and that location shown.
    void SetActiveLocationIfRight(const std::string& locationId) const;
};

class HideAndSeekGamePart final : public engine::Component {
public:
    static constexpr float IdleSecondsFirstLevel = 10, IdleSeconds = 25;
    static constexpr float CloudSeconds = 0.25f, CloudStagger = 0.03f;
    static constexpr float FlightSeconds = 0.7f;
    static constexpr float SkyWaitSeconds = 2;
    static constexpr int FlyingOrder = 60, RestingOrder = 30;
    static constexpr HintId IdleHint{"helper_flash_cards_find_item"};

    static void Fields(engine::FieldTable<HideAndSeekGamePart>& t);

    void RegisterHints(GameHints& hints);
    // Set-up for one level: the location of the id shown, the cards placed as items, the first
    // target on the card. `cards` is the game's list of the level: the part takes its targets from
    // its front. Throws std::invalid_argument when the holders of the cards' kind are too few.
    void Initialize(engine::Handle<GamePartHost> host, const std::string& locationId,
                    std::shared_ptr<std::vector<std::shared_ptr<BaseFlashCardData>>> cards, bool firstLaunch);
    // Lets the touches go and shrinks the items away.
    void ResetValues();
    engine::Event<> AllItemsOpened;

    engine::Task<> ShowHelpAsync();
    engine::Task<> HideHelpAsync(bool force);

    // For players and tests.
    bool InCloudMode() const noexcept { return _inCloudMode; }
    bool Searching() const;
    // A touch now reaches the part: an item while searching, anything while the clouds are closed.
    bool TakesTouches() const noexcept { return !_busy && _fingerDown.has_value(); }
    CardType TypeToLook() const noexcept { return _itemTypeToLook; }
    // Every picture of the level has been found.
    bool AllFound() const noexcept { return _allFound; }
    // The pictures of the level found so far.
    int FoundCount() const noexcept { return _foundCount; }
    // The big card that shows the picture to find, and rises into the sky with it.
    engine::SceneObject& Card() const { return _flashCard.Get(); }
    const std::vector<engine::Handle<BaseItemDataHolder>>& ItemsInUse() const noexcept {
        return _currentItemDataHolders;
    }

    // Authored.
    std::vector<engine::Handle<SpineItemDataHolder>> _spineItems;
    std::vector<engine::Handle<SpriteItemDataHolder>> _spriteItems;
    std::vector<LocationsHolder> _locations;
    engine::Handle<engine::SceneObject> _flashCard;
    engine::Handle<engine::SkeletonAnimation> _flashCardSpine;
    engine::Handle<engine::SpriteRenderer> _flashCardSprite;
    engine::Handle<engine::SpriteRenderer> _flashCardBackground;
    engine::Handle<engine::SceneObject> _flashCardPositionInSky;
    engine::Handle<engine::SceneObject> _flashCardPositionOnLocation;
    engine::Handle<engine::ParticleSystem> _starsExplosion;
    std::vector<engine::Handle<engine::SceneObject>> _clouds;
    engine::Handle<effects::HintHand> _helperHand;
    engine::Handle<engine::SceneObject> _textPanel;
    engine::Handle<engine::TextRenderer> _text;

protected:
    void OnDestroyed() override;

private:
    GamePartHost& Host() const;
    void SubscribeEvents();
    void UnsubscribeEvents();
    engine::Task<> InitializeDataHoldersAsync(std::string locationId);
    engine::Task<> SetFleshCardDataAsync();
    engine::Task<> CloudLocationSequenceAsync();
    engine::Task<> OnFlashCardClickedAsync();
    engine::Task<> SetCloudsActiveAsync(bool active);
    engine::Task<> FlyToCardAsync(engine::Handle<BaseItemDataHolder> holder);
    void OnFingerDown(const GameRaycastHit& hit, const GameRaycastHit2D& hit2D, const engine::Ray3& ray);
    void OnRightItemSelected(BaseItemDataHolder& holder);
    void OnWrongItemSelected();
    // The items hidden under the closed clouds take no touch: the card above them takes it.
    void SetItemsTouchable(bool touchable);
    engine::Task<> PulseAsync(engine::Handle<engine::SceneObject> target, bool withHand);
    engine::Task<> HelpTapImitationAsync();
    void HideHelp();
    void LockInput(bool locked);

    engine::Handle<GamePartHost> _host;
    std::shared_ptr<std::vector<std::shared_ptr<BaseFlashCardData>>> _flashCardsData;
    engine::Handle<BaseItemDataHolder> _itemToSearch;
    CardType _itemTypeToLook = CardType::Apple;
    std::shared_ptr<BaseFlashCardData> _target;
    engine::Handle<engine::SceneObject> _flashCardItem;
    bool _skyWaitCancelled = false;
    engine::Ref<engine::Tween> _cloudLocationSequence;
    bool _inCloudMode = false;
    bool _firstHelpShown = false;
    bool _firstLaunch = false;
    bool _busy = false;
    bool _allFound = false;
    int _foundCount = 0;
    engine::Ref<engine::Tween> _helperSequence;
    std::vector<engine::Handle<BaseItemDataHolder>> _currentItemDataHolders;
    HeldSound _tapImitationSound, _voiceOver;
    std::optional<engine::ListenerId> _fingerDown;
    IGamePlayInput* _input = nullptr;
};

}  // namespace games::flash_cards
