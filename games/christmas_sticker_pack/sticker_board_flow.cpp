/*
 * Moves a reward between the bar's order and the board's two saved lists as the child plays, and
 * reports each step to the game and the analytics. Initialize loads the placed stickers first,
 * gives the bar what is left, and then subscribes to the bar's, board's and order's events, which
 * drive the handlers below. A change of the order comes back through OnRewardOrderChanged to
 * redraw the bar. The suspension flag mutes the reactions but not the moves themselves.
 */
#include "games/christmas_sticker_pack/sticker_board_flow.hpp"

#include "games/christmas_sticker_pack/christmas_sticker_pack_enums.hpp"
#include "integrations/analytics/statistic.hpp"

namespace games::christmas_sticker_pack {

StickerBoardFlow::StickerBoardFlow(IRewardOrderProvider& order, IPlacedRewardsProvider& placedRewards,
                                   IPlacedStickerDataProvider& placedData, GameStickerController& board,
                                   ITrashCanController& trashCan, IStickerBarController& bar,
                                   engine::Handle<GamePartHost> host, std::string gameName)
    : _order(order),
      _placedRewards(placedRewards),
      _placedData(placedData),
      _board(board),
      _trashCan(trashCan),
      _bar(bar),
      _host(std::move(host)),
      _gameName(std::move(gameName)) {}

void StickerBoardFlow::Initialize(const Rewards& allRewards) {
    {
        // The open change gathers the writes of these steps into one, made when the scope ends.
        auto change = _placedRewards.ChangeBoard();
        _placedRewards.Initialize();
        _placedRewards.MatchHeld(allRewards);
        _board.Initialize();
    }
    _trashCan.Initialize();
    // Must follow the board's setup, since restoring can take a sticker without a position off the
    // placed list, and the bar has to get it back.
    _order.Initialize(GetDifference(allRewards, _placedRewards.PlacedRewards()));
    _order.OrderChanged.Add(this, &StickerBoardFlow::OnRewardOrderChanged);
    _bar.CreateGameSticker.Add(this, &StickerBoardFlow::OnCreateGameSticker);
    _bar.ChangedBarState.Add(this, &StickerBoardFlow::OnBarStateChanged);
    _board.StickerIsDragging.Add(this, &StickerBoardFlow::OnGameStickerDragging);
    _board.StickerEndDragging.Add(this, &StickerBoardFlow::OnGameStickerEndDragging);
}

void StickerBoardFlow::OnPresentClicked(const Rewards& received) {
    _order.UpdateOrder();
    // A new sticker may already lie on the board: its records turn received with it.
    {
        auto change = _placedRewards.ChangeBoard();
        _placedRewards.UpdateReceived(received);
        _placedData.UpdateOrder();
    }
    integrations::Statistic::Send(ActionEvent,
                                  {{"game_name", _gameName}, {"action", "open_prize"}, {"state", "prize"}});
    Interacted.Raise();
}

void StickerBoardFlow::OnPresentHide() {
    _bar.SetActive(true);
    Interacted.Raise();
}

void StickerBoardFlow::OnRewardOrderChanged() { _bar.UpdateOrder(_order.Order()); }

void StickerBoardFlow::OnCreateGameSticker(const RewardRef& reward, glm::vec2 position) {
    // The reference may point into the list that RemoveReward shortens, so a copy keeps the reward
    // alive.
    const RewardRef kept = reward;
    _order.RemoveReward(kept.Raw());
    _board.CreateGameSticker(kept, position);
    Interacted.Raise();
    if (!_isEffectActionsSuspended) StickerAdded.Raise();
}

void StickerBoardFlow::OnGameStickerDragging(const BoardRect& rect) {
    _trashCan.TryToActivateTrashCan(rect);
    Interacted.Raise();
}

void StickerBoardFlow::OnGameStickerEndDragging(IBoardSticker& sticker) {
    if (_trashCan.IsOverlaps(sticker.Rect())) {
        // Copied before the sticker is removed, because its id is still needed for the analytics.
        // The bar's order is saved first; should the board's write not follow, the next start
        // drops the surplus entry from the order.
        const RewardRef reward = sticker.StickerReward();
        _order.AddReward(reward);
        _board.Remove(sticker);
        integrations::Statistic::Send(
            ActionEvent, {{"game_name", _gameName}, {"action", "delete_prize"}, {"prize_name", reward->Id()}});
        if (!_isEffectActionsSuspended) {
            _host->VibrateError();
            _host->PlayEffect(ChristmasStickerPackAudioEnum::Garbage_01);
        }
    }
    _trashCan.Hide();
    Interacted.Raise();
}

void StickerBoardFlow::OnBarStateChanged(bool state) {
    integrations::Statistic::Send(ActionEvent,
                                  {{"game_name", _gameName}, {"action", state ? "open_bar" : "close_bar"}});
}

}  // namespace games::christmas_sticker_pack
