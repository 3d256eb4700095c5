#pragma once
// What happens between the bar, the board, the trash can and the present as the child plays: a
// sticker taken from the bar lands on the board, one dropped on the trash can goes back to the bar,
// and the present's rewards, once received, are saved so in the bar's order and the board's lists.
// The game owns it and starts it as its scene is set up; Tibo's reactions and the inactivity count
// are the game's, told through StickerAdded and Interacted.

#include "engine/core/event.hpp"
#include "games/christmas_sticker_pack/game_sticker_controller.hpp"
#include "games/christmas_sticker_pack/sticker_stores.hpp"
#include "games/framework/game/game_part_host.hpp"

#include <string>

namespace games::christmas_sticker_pack {

// Shown while a board sticker is dragged, its lid open while the sticker lies over it.
class ITrashCanController {
public:
    virtual ~ITrashCanController() = default;
    virtual void Initialize() = 0;
    virtual void Hide() = 0;
    virtual void TryToActivateTrashCan(const BoardRect& rect) = 0;
    virtual bool IsOverlaps(const BoardRect& rect) const = 0;
};

// The bar of the rewards not on the board, in the saved order.
class IStickerBarController {
public:
    virtual ~IStickerBarController() = default;
    // A bar sticker tapped (with a free position) or dragged out onto the board (with where it was
    // let go), in board pixels.
    engine::Event<const RewardRef&, glm::vec2> CreateGameSticker;
    // The bar opened (true) or closed.
    engine::Event<bool> ChangedBarState;
    virtual void SetActive(bool active) = 0;
    virtual void UpdateOrder(const Rewards& order) = 0;
};

class StickerBoardFlow final : public engine::Object, public IEffectsActionSuspension {
public:
    static constexpr const char* ActionEvent = "action_button_click";

    StickerBoardFlow(IRewardOrderProvider& order, IPlacedRewardsProvider& placedRewards,
                     IPlacedStickerDataProvider& placedData, GameStickerController& board,
                     ITrashCanController& trashCan, IStickerBarController& bar, engine::Handle<GamePartHost> host,
                     std::string gameName);

    // A sticker came onto the board from the bar (Tibo thanks the child unless effects are muted).
    engine::Event<> StickerAdded;
    // Any touch of the board, the bar's stickers or the present: the inactivity count starts again.
    engine::Event<> Interacted;

    // The board from its saved state, the trash can hidden, and the bar's order: every reward held
    // (`allRewards`, in the reward system's order) less the placed ones.
    void Initialize(const Rewards& allRewards);
    // The present began to open and marked `received` received.
    void OnPresentClicked(const Rewards& received);
    void OnPresentHide();
    void SetSuspended(bool isSuspended) override { _isEffectActionsSuspended = isSuspended; }
    // The launched game's id, the analytics' "game_name", known once the game is initialised.
    void SetGameName(std::string gameName) { _gameName = std::move(gameName); }

private:
    void OnRewardOrderChanged();
    void OnCreateGameSticker(const RewardRef& reward, glm::vec2 position);
    void OnGameStickerDragging(const BoardRect& rect);
    void OnGameStickerEndDragging(IBoardSticker& sticker);
    void OnBarStateChanged(bool state);

    IRewardOrderProvider& _order;
    IPlacedRewardsProvider& _placedRewards;
    IPlacedStickerDataProvider& _placedData;
    GameStickerController& _board;
    ITrashCanController& _trashCan;
    IStickerBarController& _bar;
    engine::Handle<GamePartHost> _host;
    std::string _gameName;
    bool _isEffectActionsSuspended = false;
};

}  // namespace games::christmas_sticker_pack
