// Any bytes in one of the sticker pack's three stores (the first byte picks which: the placed
// rewards, their positions, the bar's order), beside well-formed others: the board is restored
// with every sticker on it, the bar holds what was not placed, a sticker placed after it is kept,
// and whatever was read lies on the board.

#include "engine/storage/file_writer.hpp"
#include "foundation/storage/persistent_data.hpp"
#include "foundation/storage/testing/fuzzed_store_file.hpp"
#include "games/christmas_sticker_pack/sticker_stores.hpp"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

namespace {

using namespace games::christmas_sticker_pack;

// A fixed catalogue of four ids. Three of them are held as rewards in the test; "train" is
// available but not held. Initialize does nothing, so flow settings cannot change the list.
class FuzzAvailableIds final : public core::rewards::IAvailableRewardIdsProvider {
public:
    const std::vector<std::string>& AvailableReward() const override { return _ids; }
    void Initialize(const core::rewards::FlowSettings&) override {}

private:
    std::vector<std::string> _ids{"ball", "drum", "train", "star"};
};

// A bare key and value without braces, so that it can be spliced into a reward record after its
// Status. It names the same day as the rewards held by the test.
constexpr std::string_view Date = R"("ReceivedDate":"2026-12-20T00:00:00.000000")";

// The well-formed content of each store, for those the input does not replace.
std::string Placed() {
    // Doubled braces are fmt's escape for a literal one; the single pair takes Date.
    return fmt::format(R"({{"reward_game_placed_storage_key":[{{"Id":"ball","Status":0,{}}}]}})", Date);
}
std::string Positions() {
    return fmt::format(
        R"({{"placed_sticker_board_data":[{{"Reward":{{"Id":"ball","Status":0,{}}},"Position":{{"x":0.25,"y":0.5}}}}]}})",
        Date);
}
// Lists the two held rewards that Placed() does not put on the board, so the well-formed stores
// agree with each other.
std::string Order() {
    return fmt::format(R"({{"reward_order_storage":[{{"Id":"drum","Status":0,{}}},{{"Id":"star","Status":1,{}}}]}})",
                       Date, Date);
}

// The stream is a temporary, destroyed at the end of the statement. That closes the file, so the
// text is written out before a store opens it.
void Write(std::string_view name, const std::string& text) {
    std::ofstream(foundation::PersistentData::Folder() / name, std::ios::binary) << text;
}

bool OnTheBoard(glm::vec2 position) {
    return std::isfinite(position.x) && std::isfinite(position.y) && position.x >= 0 && position.x <= 1 &&
           position.y >= 0 && position.y <= 1;
}

}  // namespace

// Works in two passes: the first restores the board from the prepared files and places the drum,
// the second reads the result back through new store objects. A broken rule ends in abort, which
// the fuzzer reports as a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Without a first byte there is nothing to pick the store with, and data[0] would be read out
    // of bounds.
    if (size == 0) return 0;
    const std::string_view stores[] = {PlacedRewardsProvider::StoreName, PlacedStickerDataProvider::StoreName,
                                       RewardOrderProvider::StoreName};
    // A first byte of 7 gives 7 % 3 = 1: the positions store gets the remaining bytes, and the
    // other two get their well-formed text.
    const size_t fuzzed = data[0] % 3;
    foundation::testing::PutFuzzedStoreFile(std::string(stores[fuzzed]), data + 1, size - 1);
    if (fuzzed != 0) Write(stores[0], Placed());
    if (fuzzed != 1) Write(stores[1], Positions());
    if (fuzzed != 2) Write(stores[2], Order());
    const FuzzAvailableIds available;
    const std::chrono::local_days day{std::chrono::year{2026} / 12 / 20};
    const Rewards held{engine::New<Reward>("ball", core::rewards::Status::None, day),
                       engine::New<Reward>("drum", core::rewards::Status::None, day),
                       engine::New<Reward>("star", core::rewards::Status::New, day)};
    {
        StickerBoardStore boardStore;
        PlacedRewardsProvider placed(boardStore);
        PlacedStickerDataProvider positions(available, boardStore);
        RewardOrderProvider order(available);
        placed.Initialize();
        const auto board = RestoreBoard(placed, positions, {1280, 720});
        for (const auto& sticker : board)
            if (!sticker.PlacedReward || !OnTheBoard(sticker.Position)) std::abort();
        order.Initialize(GetDifference(held, placed.PlacedRewards()));
        for (const auto& reward : order.Order())
            if (!reward) std::abort();

        const auto& drum = held[1];
        order.RemoveReward(drum.Raw());
        // Spans both Place calls, so the drum and its position belong to one change. Declared
        // after the stores, it is destroyed before them as the block ends.
        auto change = placed.ChangeBoard();
        placed.Place(drum);
        positions.Place(drum, {0.75f, 0.25f});
    }
    // The second pass reads from the files, so pending writes have to be finished first.
    engine::FileWriter::Shared().Flush();
    {
        StickerBoardStore boardStore;
        PlacedRewardsProvider placed(boardStore);
        PlacedStickerDataProvider positions(available, boardStore);
        placed.Initialize();
        // A different board size from the first pass: the stored position is relative and must
        // come back the same.
        const auto board = RestoreBoard(placed, positions, {1024, 768});
        bool drumKept = false;
        for (const auto& sticker : board) {
            if (!sticker.PlacedReward || !OnTheBoard(sticker.Position)) std::abort();
            // Exact comparison works here because 0.75 and 0.25 have exact binary forms and lose
            // nothing on their way through text.
            drumKept =
                drumKept || (sticker.PlacedReward->Id() == "drum" && sticker.Position == glm::vec2(0.75f, 0.25f));
        }
        if (!drumKept) std::abort();
    }
    foundation::testing::SettleFuzzedStores();
    return 0;
}
