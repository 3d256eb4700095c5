#pragma once
// The first scene of a flash cards level: a carousel of three gift-wrapped picture cards, a big one
// in the centre and a small one on each side. A tap on the centre card tears its wrap (one tap or
// two, by the authored mode), shows and speaks the picture's name and plays its sound; a later tap
// on it brings Tibo up to say the word with the child. A tap on a side card turns the carousel one
// step, bringing that side's neighbour into the centre; the contents wrap around, so every picture
// can be reached either way. Once every wrap is clear the part raises AllCardsOpened, whenever the
// last one clears: a tap elsewhere that stops the unwrapping routine does not hold the level up.
//
// The first level after the scene loads opens with Tibo's intro (which a button skips); until the
// tutorial has been passed once it shows how to open a card; an idle hint points at the card to
// tap next.

#include "engine/core/event.hpp"
#include "engine/data/asset_ref.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/sequence.hpp"
#include "foundation/collections/random_list.hpp"
#include "foundation/storage/player_prefs_property.hpp"
#include "games/elements/cards/flash_card.hpp"
#include "games/elements/cards/touch_swipe_detector.hpp"
#include "games/flash_cards/flash_cards_data.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/framework/hints/hints.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class SceneCamera;
class SceneObject;
class SkeletonAnimation;
class TextRenderer;
struct SkeletonEvent;
class TrackEntry;
}  // namespace engine

namespace games::decor {
class WorldSpaceButton;
}

namespace games::effects {
class HintHand;
}

namespace games::flash_cards {

using cards::FlashCardsAudioEnum;

class FlashCardsGamePart final : public engine::Component {
public:
    static constexpr const char* TutorialStatePrefsKey = "FlashCardsTutorialState";
    static constexpr const char* TiboIntroAnimation = "intro";
    static constexpr const char* TiboInterruptAnimation = "interrupt";
    static constexpr float CardAnimationTime = 0.5f;
    static constexpr float TimeBetweenCardsAnimation = 1.0f / 6;
    static constexpr glm::vec3 SmallScale{0.36f};
    static constexpr glm::vec3 BigScale{0.85f};
    static constexpr glm::vec3 OffScreen{-20, 0, 0};
    // Within this of a row position (x-y plane), a card stands there.
    static constexpr float SamePlace = 1;
    // From the centre card's middle to where the hand presses on it: on the card, right of its middle,
    // so that the hand lies over the card's corner, clear of the picture's name beneath it.
    static constexpr glm::vec3 HandOffset{0.7f, -0.25f, 0};
    static constexpr float IdleSecondsTutorial = 10, IdleSeconds = 25;
    static constexpr float LabelSeconds = 0.3f;
    static constexpr float TutorialFadeSeconds = 0.7f, TutorialDimAlpha = 0.7f;
    static constexpr HintId IdleHint{"helper_flash_cards_tap_card"};

    static void Fields(engine::FieldTable<FlashCardsGamePart>& t);

    // The part's idle hint, once, as the game sets up its hints.
    void RegisterHints(GameHints& hints);
    // Set-up for one level and the start of its routine. The same card record may not come twice:
    // throws std::invalid_argument then, or without cards.
    void Initialize(engine::Handle<GamePartHost> host, const std::vector<std::shared_ptr<BaseFlashCardData>>& cards);
    // Hides the name, forgets the taps and lets the taps go.
    void ResetValues();
    // No more taps on the cards.
    void CompleteGamePart();
    engine::Event<> AllCardsOpened;

    // The hints: the hand at the card to tap next, or that card shaking, in turn.
    engine::Task<> ShowHelpAsync();
    engine::Task<> HideHelpAsync(bool force);

    // For players and tests.
    cards::FlashCard* CenterCard() const { return _centerCard.TryGet(); }
    cards::FlashCard* SideCard() const { return _sideCard.TryGet(); }
    const std::vector<engine::Handle<cards::FlashCard>>& Views() const noexcept { return _flashCards; }
    // The content a view shows, and its wrap.
    const BaseFlashCardData& ContentOf(const cards::FlashCard& view) const;
    const cards::GiftWrapData& WrapOf(const cards::FlashCard& view) const;
    bool IsTutorialPassed() const;
    bool TakesTaps() const;
    bool AllOpened() const;
    bool ReactionPlaying() const noexcept { return _tiboReactionPlaying; }
    glm::vec3 CenterPosition() const noexcept { return _centerPosition; }
    engine::SceneObject& Hand() const;

    // Authored; the camera (the game's, which the scene builder gives) places the row.
    engine::Handle<engine::SceneCamera> _camera;
    engine::Handle<engine::SceneObject> _objectNameHolder;
    engine::Handle<engine::TextRenderer> _objectName;
    engine::Handle<decor::WorldSpaceButton> _skipIntro;
    engine::Handle<effects::HintHand> _helperHand;
    std::vector<engine::Handle<cards::FlashCard>> _flashCards;
    engine::Handle<engine::SkeletonAnimation> _tiboSkeleton;
    engine::Handle<cards::TouchSwipeDetector> _touchSwipeDetector;
    // false: one tap opens a card; true: the first tap tears the wrap, the second clears it.
    bool _wrapperBreakingAnimation = false;
    std::vector<cards::GiftWrapColors> _giftColors;
    std::vector<engine::AssetRef<engine::Sprite>> _damagedWrappers;
    engine::AssetRef<engine::Sprite> _intactWrapper;

protected:
    void OnDestroyed() override;

private:
    struct Content {
        std::shared_ptr<BaseFlashCardData> card;
        std::shared_ptr<cards::GiftWrapData> wrap;
    };

    GamePartHost& Host() const;
    void SubscribeEvents();
    void UnSubscribeEvents();
    const Content& ContentAt(int index) const;

    engine::Task<> GamePlayRoutine();
    engine::Task<> PlayIntro();
    engine::Task<> PlayStartCardsAnimation();
    engine::Task<> PlayTutorial();
    engine::Task<> MoveOneCard(cards::Direction direction);
    engine::Task<> PlaceCardWithData(engine::Handle<cards::FlashCard> view, glm::vec3 start, glm::vec3 scale,
                                     int contentIndex);
    engine::Task<> ClickedOnCentralCard(engine::Handle<cards::FlashCard> view);
    engine::Task<> PlaySoundOnClick(Content content, int taps);
    engine::Task<> PlayTiboReaction(std::string animation);
    engine::Task<> InterruptTiboReaction();
    engine::Task<> WaitFor(engine::Ref<services::audio::IAudioStream> stream);

    void OnCardClicked(cards::FlashCard* view);
    void ClickedOnSideCard(cards::FlashCard& view);
    void StopAudioAndAnimations();
    void RestTibo();
    void CheckIsAllCardsOpened();
    void ShowObjectName(bool shown);
    void SetObjectName(const std::string& key);
    void HideHelp();
    void OnIntroSkip();
    void OnTiboEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& event);
    void SetInput(bool active);
    float TiboAnimationSeconds(const std::string& animation) const;

    engine::Handle<GamePartHost> _host;
    std::vector<Content> _contents;
    std::map<CardType, int> _soundsPlayedByTypeAmount;
    foundation::RandomList<std::string> _tiboTapCardReactions{{"reaction_2", "reaction_3"}};
    std::map<std::string, foundation::RandomList<FlashCardsAudioEnum>> _soundsOnTiboReaction{
        {"reaction_2", foundation::RandomList<FlashCardsAudioEnum>(
                           {FlashCardsAudioEnum::Lets_say_it_together, FlashCardsAudioEnum::Say_it_with_me})},
        {"reaction_3", foundation::RandomList<FlashCardsAudioEnum>({FlashCardsAudioEnum::Its_your_turn_to_say_it})}};
    std::optional<foundation::PlayerPrefsBool> _isTutorialPassed;
    bool _firstLaunch = true;
    int _leftCardOnSceneIndex = 0, _rightCardOnSceneIndex = 0;
    bool _isIntroPlayed = false, _isIntroInterrupted = false;
    bool _tiboReactionPlaying = false;
    std::string _currentObjectLocalizationKey;
    glm::vec3 _leftSidePosition{0}, _rightSidePosition{0}, _centerPosition{0};
    foundation::RandomList<glm::vec3> _tiboPositions{{glm::vec3(0)}};
    HeldSound _audioStream, _voiceOverStream, _actionAudioStream, _pointSoundStream;
    engine::Ref<engine::Tween> _objectNameSequence;
    engine::Ref<engine::Sequence> _helperTween;
    bool _isFirstHelpShown = false;
    bool _userTappedOnCentralCard = false;
    engine::Handle<cards::FlashCard> _centerCard, _sideCard;
    std::optional<engine::Task<>> _clickedOnCentralCardRoutine;
    std::optional<engine::Task<>> _turn;
    std::vector<engine::ListenerId> _wrapListeners;
    std::optional<engine::ListenerId> _cardClicks, _tiboEvents, _skipClicks;
    bool _subscribed = false;
};

}  // namespace games::flash_cards
