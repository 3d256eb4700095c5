#pragma once
// The memory cards game's hints: a first-session tutorial that plays one pair for the child under
// the dimming overlay, a pointing hand that taps a closed card, and a pulsing card. One controller
// serves every board of the game: it reads the game's current cards.

#include "core/audio/audio_controller.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/tasks/task_scope.hpp"
#include "games/framework/game_play_input.hpp"
#include "games/framework/tutorial_fader.hpp"
#include "games/memory_cards/card_items.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace games::memory_cards {

using CardList = std::vector<engine::Handle<BaseCardItem>>;

class MemoryCardsHelpController final : public engine::ScopedObject {
public:
    // The game's pick reaction: the tutorial opens cards through it as a tap does.
    // It hands back the pick process, which the tutorial awaits so that the pair it plays is
    // judged before the child may touch again.
    using CheckPickedCard = std::function<engine::Task<>(engine::Handle<BaseCardItem>)>;

    static constexpr glm::vec2 PulseSize{1.2f, 1.2f};

    struct Parts {
        engine::Handle<core::audio::AudioController> AudioController;
        std::shared_ptr<IGamePlayInput> Input;
        engine::Handle<TutorialFader> TutorialFader;
        engine::Handle<engine::SceneObject> HandHelper;
        engine::Handle<engine::SceneCamera> Camera;
        services::localization::Language Language = services::localization::Language::English;
    };

    // `currentCards` is the whole board as built (matched cards stay in it); `pickedCards` the
    // game's open cards of the running attempt.
    // `scope`: the game's, which the hints run in.
    MemoryCardsHelpController(engine::Ref<engine::TaskScope> scope, Parts parts,
                              std::shared_ptr<const CardList> currentCards, std::shared_ptr<const CardList> pickedCards,
                              CheckPickedCard checkPickedCard);

    // Plays one real pair with the input locked; nothing without a closed card.
    engine::Task<> ShowTutorialAsync();
    engine::Task<> ShowHandHelperAsync();
    engine::Task<> HideHandHelperAsync(bool force);
    engine::Task<> ShowPulsationHelperAsync();
    engine::Task<> HidePulsationHelperAsync(bool force);

    // A card of the board that is active, enabled and not open in this attempt; none when every
    // card is matched or open.
    engine::Handle<BaseCardItem> GetClosedRandomCard() const;

private:
    engine::Transform& Hand() const { return _parts.HandHelper->GetTransform(); }
    void PlaceHand(const BaseCardItem& card);
    void PlayHintVoice();

    Parts _parts;
    std::shared_ptr<const CardList> _currentCards;
    std::shared_ptr<const CardList> _pickedCards;
    CheckPickedCard _checkPickedCard;
    engine::Ref<engine::Tween> _handSequence;
    engine::Ref<engine::Tween> _pulsationSequence;
    engine::Handle<engine::SceneObject> _lastPulsatedCard;
    engine::Ref<services::audio::IAudioStream> _audioStream;
};

}  // namespace games::memory_cards
