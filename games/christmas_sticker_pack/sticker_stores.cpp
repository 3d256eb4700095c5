/*
 * Keeps the bar's order, the list of placed rewards and the stickers' positions, and turns them to
 * and from JSON records. The placed list and the positions share one StickerBoardStore, whose
 * Change objects gather several updates into one write; the bar's order has a store of its own and
 * is written separately. At the start the placed rewards are loaded and matched with the held
 * ones, RestoreBoard pairs them with positions, and the bar takes the remainder. Lists are edited
 * by object identity, while saved records are matched with live rewards by id and, in places,
 * status.
 */
#include "games/christmas_sticker_pack/sticker_stores.hpp"

#include "foundation/log/dev_log.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace games::christmas_sticker_pack {

namespace {

using Json = nlohmann::ordered_json;
using core::rewards::Status;

Json RewardRecord(const Reward& reward) {
    return Json{{"Id", reward.Id()},
                {"Status", static_cast<int32_t>(reward.Status())},
                {"ReceivedDate", foundation::FormatIsoDateTime(reward.ReceivedDate())}};
}

// A reward record as the store holds it; none for one of another shape.
std::optional<RewardRef> ReadRewardRecord(const Json& json) {
    if (!json.is_object()) return std::nullopt;
    auto id = json.find("Id");
    auto status = json.find("Status");
    auto date = json.find("ReceivedDate");
    if (id == json.end() || !id->is_string() || status == json.end() || !status->is_number_integer() ||
        date == json.end() || !date->is_string())
        return std::nullopt;
    const auto value = status->get<int64_t>();
    // Compared before the cast, so a number other than these two drops the record instead of
    // becoming a Status.
    if (value != static_cast<int64_t>(Status::None) && value != static_cast<int64_t>(Status::New)) return std::nullopt;
    auto received = foundation::ParseIsoDateTime(date->get<std::string>());
    if (!received) return std::nullopt;
    return engine::New<Reward>(id->get<std::string>(), static_cast<Status>(value), *received);
}

// The reward records under `key`, skipping (with a line in the log) any of another shape.
Rewards ReadRewardList(const foundation::SavableBase& store, std::string_view key) {
    Rewards rewards;
    const Json list = store.GetObject<Json>(key);
    // A key not saved yet is normal and gives an empty list without a warning; a value of the
    // wrong type is logged.
    if (list.is_null()) return rewards;
    if (!list.is_array()) {
        foundation::DevLog::LogWarning(fmt::format("The sticker store {} holds no list under {}; it is read as empty",
                                                   store.SavePath().filename().string(), key));
        return rewards;
    }
    for (const auto& entry : list) {
        if (auto reward = ReadRewardRecord(entry))
            rewards.push_back(std::move(*reward));
        else
            foundation::DevLog::LogWarning(fmt::format("The sticker store {} skips a record of no reward: {}",
                                                       store.SavePath().filename().string(), entry.dump()));
    }
    return rewards;
}

Json RewardList(const Rewards& rewards) {
    Json list = Json::array();
    for (const auto& reward : rewards) list.push_back(RewardRecord(*reward));
    return list;
}

bool IsAvailable(const core::rewards::IAvailableRewardIdsProvider& available, const std::string& id) {
    const auto& ids = available.AvailableReward();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Compares addresses, since a child can hold several rewards with the same id and only this one
// may go.
bool RemoveThatReward(Rewards& rewards, const Reward* reward) {
    auto found = std::find_if(rewards.begin(), rewards.end(), [&](const RewardRef& r) { return r.Raw() == reward; });
    if (found == rewards.end()) return false;
    rewards.erase(found);
    return true;
}

glm::vec2 ClampOntoBoard(glm::vec2 relative) { return glm::clamp(relative, glm::vec2(0.0f), glm::vec2(1.0f)); }

std::optional<glm::vec2> ReadPoint(const Json& record) {
    auto position = record.find("Position");
    if (position == record.end() || !position->is_object()) return std::nullopt;
    auto x = position->find("x");
    auto y = position->find("y");
    if (x == position->end() || y == position->end() || !x->is_number() || !y->is_number()) return std::nullopt;
    const glm::vec2 point(x->get<double>(), y->get<double>());
    // Tested after narrowing to float: a stored 1e300 is finite as a double but not as a float.
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return std::nullopt;
    return point;
}

struct SavedPosition {
    RewardRef SavedReward;
    glm::vec2 Position;
};

// The saved records under `key`; `toRelative` turns a stored point into a board-relative one.
std::vector<SavedPosition> ReadPositions(const foundation::SavableBase& store, std::string_view key,
                                         const std::function<glm::vec2(glm::vec2)>& toRelative) {
    std::vector<SavedPosition> saved;
    const Json list = store.GetObject<Json>(key);
    if (!list.is_array()) return saved;
    for (const auto& entry : list) {
        std::optional<RewardRef> reward;
        std::optional<glm::vec2> point;
        if (entry.is_object()) {
            if (auto record = entry.find("Reward"); record != entry.end()) reward = ReadRewardRecord(*record);
            point = ReadPoint(entry);
        }
        if (!reward || !point) {
            foundation::DevLog::LogWarning(
                fmt::format("The placed stickers' store skips a record of no sticker: {}", entry.dump()));
            continue;
        }
        // Clamped after conversion, so a point saved beyond the edge, say 1.2, comes back as 1.
        saved.push_back({std::move(*reward), ClampOntoBoard(toRelative(*point))});
    }
    return saved;
}

}  // namespace

StickerBoardStore::StickerBoardStore() : SavableBase(std::string(StoreName)) {}

// Changes may nest, as when RestoreBoard opens one inside a caller's. The counter goes 1, 2, 1, 0,
// and the write happens at 0.
StickerBoardStore::Change::Change(StickerBoardStore& store) : _store(store) {
    std::lock_guard lock(LockObject());
    ++_store._openChanges;
}

StickerBoardStore::Change::~Change() {
    std::lock_guard lock(LockObject());
    // The unwritten flag is read and reset only once the last change closes, and a change in which
    // nothing was set writes nothing.
    if (--_store._openChanges == 0 && std::exchange(_store._unwritten, false)) _store.SaveProgress();
}

void StickerBoardStore::Set(std::string_view key, Json value) {
    std::lock_guard lock(LockObject());
    // The value in memory is replaced at once; an open change delays only the write to the file.
    SaveList[std::string(key)] = std::move(value);
    if (_openChanges > 0)
        _unwritten = true;
    else
        SaveProgress();
}

// Null equals nothing, not even null. The received date is not compared, so two rewards of the
// same id and status are interchangeable here.
bool RewardComparer::Equals(const Reward* x, const Reward* y) {
    if (!x || !y) return false;
    if (x == y) return true;
    return x->Id() == y->Id() && x->Status() == y->Status();
}

// Leaves the status out: equal rewards still hash alike, and those that differ in status alone
// merely collide.
size_t RewardComparer::Hash(const Reward* reward) {
    if (!reward || reward->Id().empty()) return 0;
    return std::hash<std::string>{}(reward->Id());
}

// Each entry of `less` takes out at most one match, so duplicates are counted: A, A, B less A
// leaves A, B. The order of `from` is kept.
Rewards GetDifference(const Rewards& from, const Rewards& less) {
    Rewards result = from;
    for (const auto& removed : less) {
        auto found = std::find_if(result.begin(), result.end(),
                                  [&](const RewardRef& r) { return RewardComparer::Equals(r.Raw(), removed.Raw()); });
        if (found != result.end()) result.erase(found);
    }
    return result;
}

RewardOrderProvider::RewardOrderProvider(const core::rewards::IAvailableRewardIdsProvider& available)
    : _store(std::string(StoreName)), _available(available) {}

// Builds the bar's order from the rewards not on the board. With rewards A, B, C, D and a saved
// order B, A, the unmatched C, D are reversed and put in front, giving D, C, B, A. It raises no
// OrderChanged, so the bar must be given the first order by other means.
void RewardOrderProvider::Initialize(const Rewards& rewards) {
    Rewards saved = ReadRewardList(_store, RewardOrderStorageKey);
    // Saved entries still marked new are dropped so that their rewards count as fresh and come to
    // the front again.
    std::erase_if(saved,
                  [&](const RewardRef& r) { return !IsAvailable(_available, r->Id()) || r->Status() == Status::New; });
    // A saved entry stands for one reward of the bar's; one that matches none (a sticker the board
    // still holds, the bar's order having been written before the board's lists) is dropped.
    Rewards fresh = rewards;
    Rewards kept;
    for (const auto& entry : saved) {
        auto found = std::find_if(fresh.begin(), fresh.end(),
                                  [&](const RewardRef& r) { return RewardComparer::Equals(r.Raw(), entry.Raw()); });
        if (found == fresh.end()) continue;
        fresh.erase(found);
        kept.push_back(entry);
    }
    std::reverse(fresh.begin(), fresh.end());
    _order = std::move(fresh);
    _order.insert(_order.end(), kept.begin(), kept.end());
    UpdateOrder();
}

void RewardOrderProvider::AddReward(const RewardRef& reward) {
    // A new sticker returns to the front of the bar, a received one to its end.
    if (reward->Status() == Status::New)
        _order.insert(_order.begin(), reward);
    else
        _order.push_back(reward);
    UpdateOrder();
    OrderChanged.Raise();
}

// Expects the very object held in the order; an equal copy would remove nothing, though the save
// and the event would still follow.
void RewardOrderProvider::RemoveReward(const Reward* reward) {
    RemoveThatReward(_order, reward);
    UpdateOrder();
    OrderChanged.Raise();
}

void RewardOrderProvider::UpdateOrder() { _store.SetObject(RewardOrderStorageKey, RewardList(_order)); }

PlacedRewardsProvider::PlacedRewardsProvider(StickerBoardStore& board) : _board(board) {}

void PlacedRewardsProvider::Initialize() {
    // An empty list saved in the board's store also counts as present, so stickers taken off the
    // board do not return from the earlier file.
    if (!_board.GetObject<Json>(RewardPlacedStorageKey).is_null()) {
        _placedRewards = ReadRewardList(_board, RewardPlacedStorageKey);
        return;
    }
    foundation::SavableBase earlier{std::string(StoreName)};
    if (!earlier.HasFile()) return;
    _placedRewards = ReadRewardList(earlier, RewardPlacedStorageKey);
    // The writer replaces the board's file before it deletes the earlier one; a board that
    // cannot be written keeps the earlier file.
    UpdateOrder();
    if (!_board.RefusesSaving()) earlier.DeleteFile();
}

void PlacedRewardsProvider::Place(const RewardRef& reward) {
    _placedRewards.push_back(reward);
    UpdateOrder();
}

void PlacedRewardsProvider::Remove(const Reward* reward) {
    RemoveThatReward(_placedRewards, reward);
    UpdateOrder();
}

void PlacedRewardsProvider::UpdateReceived(const Rewards& received) {
    std::vector<const Reward*> updated;
    for (const auto& reward : received) {
        // The very object when it was placed during this visit, else a record of the same sticker
        // still stored as new.
        auto found = std::find(_placedRewards.begin(), _placedRewards.end(), reward);
        if (found == _placedRewards.end())
            found = std::find_if(_placedRewards.begin(), _placedRewards.end(), [&](const RewardRef& placed) {
                return placed->Id() == reward->Id() && placed->Status() == Status::New &&
                       std::find(updated.begin(), updated.end(), placed.Raw()) == updated.end();
            });
        if (found == _placedRewards.end()) continue;
        (*found)->SetStatus(Status::None);
        updated.push_back(found->Raw());
    }
    // Saved without looking for a difference: an object shared with `received` may already have
    // been marked by the caller, and then only its stored record is out of date.
    UpdateOrder();
}

// Lowers placed records that say new when no held reward of that id is new any more. GetDifference
// compares status too, so a stale record would match nothing and its sticker would appear both on
// the board and in the bar. Run it before the difference is taken.
void PlacedRewardsProvider::MatchHeld(const Rewards& held) {
    std::map<std::string, int, std::less<>> stillNew;
    for (const auto& reward : held)
        if (reward->Status() == Status::New) ++stillNew[reward->Id()];
    bool changed = false;
    for (const auto& placed : _placedRewards) {
        if (placed->Status() != Status::New) continue;
        // Each held new reward vouches for one placed record. With one new A held and two placed,
        // the first stays new and the second becomes received; an id not in the map starts at 0.
        if (auto& count = stillNew[placed->Id()]; count > 0) {
            --count;
            continue;
        }
        placed->SetStatus(Status::None);
        changed = true;
    }
    if (changed) UpdateOrder();
}

void PlacedRewardsProvider::UpdateOrder() { _board.Set(RewardPlacedStorageKey, RewardList(_placedRewards)); }

PlacedStickerDataProvider::PlacedStickerDataProvider(const core::rewards::IAvailableRewardIdsProvider& available,
                                                     StickerBoardStore& board)
    : _board(board), _available(available) {}

// Gives each placed reward a saved position and returns those left without one. It appends to
// _placedData without clearing it, so a second call would add the same stickers again.
Rewards PlacedStickerDataProvider::Initialize(const Rewards& rewards, glm::vec2 boardSize) {
    bool rewrite = false;
    std::vector<SavedPosition> saved;
    if (_board.GetObject<Json>(PlacedStickerBoardDataKey).is_null() &&
        !_board.GetObject<Json>(PlacedStickerDataKey).is_null()) {
        // The older key holds pixels, converted once with the current board size: x 480 on a board
        // 1920 wide becomes 0.25. The minimum of 1 avoids dividing by zero.
        const glm::vec2 size = glm::max(boardSize, glm::vec2(1.0f));
        saved = ReadPositions(_board, PlacedStickerDataKey, [size](glm::vec2 pixels) { return pixels / size; });
        _board.RemoveObject(PlacedStickerDataKey);
        rewrite = true;
    } else {
        saved = ReadPositions(_board, PlacedStickerBoardDataKey, [](glm::vec2 relative) { return relative; });
    }
    const auto before = saved.size();
    std::erase_if(saved, [&](const SavedPosition& s) { return !IsAvailable(_available, s.SavedReward->Id()); });
    rewrite = rewrite || saved.size() != before;

    // Positions are matched by id alone, as the status may have changed since saving. Several
    // stickers of one id take their positions in saved order, and positions left over disappear
    // from the store at its next write.
    std::map<std::string, std::vector<glm::vec2>, std::less<>> positionsById;
    for (const auto& s : saved) positionsById[s.SavedReward->Id()].push_back(s.Position);
    Rewards unplaced;
    for (const auto& reward : rewards) {
        auto found = positionsById.find(reward->Id());
        if (found == positionsById.end() || found->second.empty()) {
            unplaced.push_back(reward);
            continue;
        }
        _placedData.push_back({reward, found->second.front()});
        found->second.erase(found->second.begin());
    }
    if (rewrite) UpdateOrder();
    return unplaced;
}

// Also serves to move a sticker: its old entry is removed first, so a reward has one position and
// the last one placed stands at the end.
void PlacedStickerDataProvider::Place(const RewardRef& reward, glm::vec2 relativePosition) {
    auto found = std::find_if(_placedData.begin(), _placedData.end(),
                              [&](const PlacedRewardData& d) { return d.PlacedReward == reward; });
    if (found != _placedData.end()) _placedData.erase(found);
    _placedData.push_back({reward, ClampOntoBoard(relativePosition)});
    UpdateOrder();
}

void PlacedStickerDataProvider::Remove(const Reward* reward) {
    auto found = std::find_if(_placedData.begin(), _placedData.end(),
                              [&](const PlacedRewardData& d) { return d.PlacedReward.Raw() == reward; });
    if (found != _placedData.end()) _placedData.erase(found);
    UpdateOrder();
}

void PlacedStickerDataProvider::UpdateOrder() {
    Json list = Json::array();
    for (const auto& data : _placedData)
        list.push_back(Json{{"Reward", RewardRecord(*data.PlacedReward)},
                            {"Position", Json{{"x", data.Position.x}, {"y", data.Position.y}}}});
    _board.Set(PlacedStickerBoardDataKey, std::move(list));
}

std::vector<PlacedRewardData> RestoreBoard(IPlacedRewardsProvider& placed, IPlacedStickerDataProvider& positions,
                                           glm::vec2 boardSize) {
    // Covers the rewrite of the positions and every removal below, so the two lists reach the file
    // together.
    auto change = placed.ChangeBoard();
    const Rewards lost = positions.Initialize(placed.PlacedRewards(), boardSize);
    // `lost` is a list of its own, so removing from the placed list does not disturb this loop.
    for (const auto& reward : lost) {
        foundation::DevLog::LogWarning(
            fmt::format("The placed sticker {} has no saved position; it goes back to the bar", reward->Id()));
        placed.Remove(reward.Raw());
    }
    return positions.PlacedData();
}

}  // namespace games::christmas_sticker_pack
