#pragma once
// The memory cards game's hints: a first-session tutorial that plays one pair for the child under
// the dimming overlay, a pointing hand that taps a closed card, and a pulsing card. One controller
// serves every board of the game: it reads the game's current cards.

#include "engine/tasks/task_scope.hpp"
#include "engine/tween/tween.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/framework/game/held_sound.hpp"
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

    // `game`: the hints run in its scope and play through it. `hand`: the pointing hand.
    // `currentCards`: the cards still on the board; `pickedCards`: the open ones of the running
    // attempt.
    MemoryCardsHelpController(GamePartHost& game, engine::Handle<engine::SceneObject> hand,
                              std::shared_ptr<const CardList> currentCards, std::shared_ptr<const CardList> pickedCards,
                              CheckPickedCard checkPickedCard);

    // Plays one real pair with the input locked; nothing without a closed card. The idle clock
    // stands still meanwhile, so that no hint shows over it.
    engine::Task<> ShowTutorialAsync();
    engine::Task<> ShowHandHelperAsync();
    engine::Task<> HideHandHelperAsync(bool force);
    engine::Task<> ShowPulsationHelperAsync();
    engine::Task<> HidePulsationHelperAsync(bool force);

    // A card of the board that is active, enabled and not open in this attempt; none when every
    // card is matched or open.
    engine::Handle<BaseCardItem> GetClosedRandomCard() const;

private:
    engine::Transform& Hand() const { return _hand->GetTransform(); }
    void PlaceHand(const BaseCardItem& card);
    engine::Task<> PlayTutorialPairAsync();

    engine::Handle<GamePartHost> _game;
    engine::Handle<engine::SceneObject> _hand;
    std::shared_ptr<const CardList> _currentCards;
    std::shared_ptr<const CardList> _pickedCards;
    CheckPickedCard _checkPickedCard;
    engine::Ref<engine::Tween> _handSequence;
    engine::Ref<engine::Tween> _pulsationSequence;
    engine::Handle<engine::SceneObject> _lastPulsatedCard;
    HeldSound _voice;
};

}  // namespace games::memory_cards
