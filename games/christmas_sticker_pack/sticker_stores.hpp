#pragma once
// What the sticker pack keeps from one visit to the next, rewritten whole on every change: the order
// of the bar in a store file of its own, and the board (the rewards placed on it and where each
// placed sticker lies) in one file, StickerBoardStore, so that a kill at any moment leaves a whole
// board, the one before a change or the one after it. The placed rewards of the earlier form, a file
// of their own, are read once and moved into the board's file.
//
// Lists hold rewards by reference: removing one removes that very object, never an equal copy.
// Records read from a store are objects of their own, distinct from the reward system's.
//
// Positions are kept relative to the board (0 to 1 across its width and its height, from its bottom
// left), so that a sticker stays where it was at any window shape; they are clamped onto the board
// as they are read. Positions of the earlier form, screen pixels under the old key, are read once,
// against the board's size at that visit, and written again in the relative form.

#include "core/rewards/reward.hpp"
#include "core/rewards/reward_interfaces.hpp"
#include "foundation/storage/savable_base.hpp"

#include <glm/glm.hpp>

#include <string_view>
#include <vector>

namespace games::christmas_sticker_pack {

using core::rewards::Reward;
using RewardRef = engine::Ref<Reward>;
using Rewards = std::vector<RewardRef>;

// Matches rewards by id and status: the same sticker in the same state.
struct RewardComparer {
    // False when either is missing; true for one object; else equal ids (ordinal) and statuses.
    static bool Equals(const Reward* x, const Reward* y);
    static size_t Hash(const Reward* reward);
};

// `from`, in its order, less one matching reward (RewardComparer) for each reward of `less`.
Rewards GetDifference(const Rewards& from, const Rewards& less);

// The board's one store file, which both of its providers keep their lists in. What is set while a
// Change is open is written as one write of the file as the last open Change ends: a sticker taken
// from the bar is placed and positioned in one change, one thrown away leaves both lists in one.
class StickerBoardStore final : public engine::Object, public foundation::SavableBase {
public:
    static constexpr std::string_view StoreName = "placed_sticker_data_file";

    StickerBoardStore();

    class [[nodiscard]] Change {
    public:
        explicit Change(StickerBoardStore& store);
        ~Change();
        Change(const Change&) = delete;
        Change& operator=(const Change&) = delete;

    private:
        StickerBoardStore& _store;
    };
    Change Begin() { return Change(*this); }

    // Sets `value` under `key` and writes the board, at once or as the open change ends.
    void Set(std::string_view key, nlohmann::ordered_json value);

private:
    int _openChanges = 0;
    bool _unwritten = false;
};

// A part of the game that mutes its own sounds, vibrations and Tibo's reactions while set.
class IEffectsActionSuspension {
public:
    virtual ~IEffectsActionSuspension() = default;
    virtual void SetSuspended(bool isSuspended) = 0;
};

// The order of the rewards in the bar, from its front.
class IRewardOrderProvider {
public:
    virtual ~IRewardOrderProvider() = default;
    engine::Event<> OrderChanged;
    virtual const Rewards& Order() const = 0;
    virtual void Initialize(const Rewards& rewards) = 0;
    virtual void AddReward(const RewardRef& reward) = 0;
    virtual void RemoveReward(const Reward* reward) = 0;
    virtual void UpdateOrder() = 0;
};

// The rewards on the board, in the order they were placed.
class IPlacedRewardsProvider {
public:
    virtual ~IPlacedRewardsProvider() = default;
    // A change of the board: what the placed rewards and their positions write while it is open is
    // one write of the board.
    virtual StickerBoardStore::Change ChangeBoard() = 0;
    virtual const Rewards& PlacedRewards() const = 0;
    virtual void Initialize() = 0;
    virtual void Place(const RewardRef& reward) = 0;
    virtual void Remove(const Reward* reward) = 0;
    // The present was opened: each placed record of a reward it marked received (same id, still
    // new) turns received too, and the list is written, so that next visit it matches the reward
    // system's and shows on the board alone.
    virtual void UpdateReceived(const Rewards& received) = 0;
    // At the start: placed records still new beyond the rewards `held` still new of their id were
    // received while their own write was cut short, and turn received.
    virtual void MatchHeld(const Rewards& held) = 0;
};

// One placed sticker: its reward and its centre relative to the board.
struct PlacedRewardData {
    RewardRef PlacedReward;
    glm::vec2 Position{0.5f};
};

class IPlacedStickerDataProvider {
public:
    virtual ~IPlacedStickerDataProvider() = default;
    virtual const std::vector<PlacedRewardData>& PlacedData() const = 0;
    // Matches the saved positions to `rewards` (the placed rewards, in their order) and returns
    // the rewards left without one. `boardSize` reads positions of the earlier pixel form.
    virtual Rewards Initialize(const Rewards& rewards, glm::vec2 boardSize) = 0;
    virtual void Place(const RewardRef& reward, glm::vec2 relativePosition) = 0;
    virtual void Remove(const Reward* reward) = 0;
    virtual void UpdateOrder() = 0;
};

class RewardOrderProvider final : public engine::Object, public IRewardOrderProvider {
public:
    static constexpr std::string_view StoreName = "bar_rewards_order";
    static constexpr std::string_view RewardOrderStorageKey = "reward_order_storage";

    explicit RewardOrderProvider(const core::rewards::IAvailableRewardIdsProvider& available);
    const Rewards& Order() const override { return _order; }
    // `rewards`: every reward held less the placed ones. The new ones come first, newest first,
    // then the saved order of the others (an entry of no reward of `rewards` dropped); written at
    // once, OrderChanged not raised.
    void Initialize(const Rewards& rewards) override;
    // A new reward goes to the front, any other to the end.
    void AddReward(const RewardRef& reward) override;
    void RemoveReward(const Reward* reward) override;
    void UpdateOrder() override;

private:
    foundation::SavableBase _store;
    const core::rewards::IAvailableRewardIdsProvider& _available;
    Rewards _order;
};

class PlacedRewardsProvider final : public engine::Object, public IPlacedRewardsProvider {
public:
    // The file of the earlier form, which held the placed rewards alone.
    static constexpr std::string_view StoreName = "placed_game_rewards_order";
    static constexpr std::string_view RewardPlacedStorageKey = "reward_game_placed_storage_key";

    // `board` outlives the provider.
    explicit PlacedRewardsProvider(StickerBoardStore& board);
    StickerBoardStore::Change ChangeBoard() override { return _board.Begin(); }
    const Rewards& PlacedRewards() const override { return _placedRewards; }
    // Reads the placed rewards from the board's file, or once from the earlier file, whose list
    // then moves into the board's file before the earlier file is deleted.
    void Initialize() override;
    void Place(const RewardRef& reward) override;
    void Remove(const Reward* reward) override;
    void UpdateReceived(const Rewards& received) override;
    void MatchHeld(const Rewards& held) override;
    void UpdateOrder();

private:
    StickerBoardStore& _board;
    Rewards _placedRewards;
};

class PlacedStickerDataProvider final : public engine::Object, public IPlacedStickerDataProvider {
public:
    static constexpr std::string_view StoreName = StickerBoardStore::StoreName;
    // Positions relative to the board.
    static constexpr std::string_view PlacedStickerBoardDataKey = "placed_sticker_board_data";
    // The earlier form: positions in screen pixels, read once.
    static constexpr std::string_view PlacedStickerDataKey = "placed_sticker_data";

    // `board` outlives the provider.
    PlacedStickerDataProvider(const core::rewards::IAvailableRewardIdsProvider& available, StickerBoardStore& board);
    const std::vector<PlacedRewardData>& PlacedData() const override { return _placedData; }
    Rewards Initialize(const Rewards& rewards, glm::vec2 boardSize) override;
    // Replaces the reward's record, if any, with one at the end of the list; the position is
    // clamped onto the board.
    void Place(const RewardRef& reward, glm::vec2 relativePosition) override;
    void Remove(const Reward* reward) override;
    void UpdateOrder() override;

private:
    StickerBoardStore& _board;
    const core::rewards::IAvailableRewardIdsProvider& _available;
    std::vector<PlacedRewardData> _placedData;
};

// Loads the board's saved state: the placed rewards, then their positions. A placed reward with no
// saved position (a board of the earlier form, whose two files were written apart) leaves the
// board's list, so that the bar, worked out from what is not placed, holds it again. Returns the
// placed stickers to create.
std::vector<PlacedRewardData> RestoreBoard(IPlacedRewardsProvider& placed, IPlacedStickerDataProvider& positions,
                                           glm::vec2 boardSize);

}  // namespace games::christmas_sticker_pack
