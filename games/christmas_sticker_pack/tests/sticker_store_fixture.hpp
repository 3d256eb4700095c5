#pragma once
// The sticker pack's stores on a data folder of the test's own, and rewards as the reward system
// holds them.

#include "engine/storage/file_writer.hpp"
#include "foundation/storage/persistent_data.hpp"
#include "games/christmas_sticker_pack/sticker_stores.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace games::christmas_sticker_pack::testing {

class AvailableIds final : public core::rewards::IAvailableRewardIdsProvider {
public:
    explicit AvailableIds(std::vector<std::string> ids) : _ids(std::move(ids)) {}
    const std::vector<std::string>& AvailableReward() const override { return _ids; }
    void Initialize(const core::rewards::FlowSettings&) override {}

private:
    std::vector<std::string> _ids;
};

inline RewardRef Held(const std::string& id, core::rewards::Status status = core::rewards::Status::None) {
    return engine::New<Reward>(id, status, std::chrono::local_days{std::chrono::year{2026} / 12 / 20});
}

inline std::vector<std::string> IdsOf(const Rewards& rewards) {
    std::vector<std::string> ids;
    for (const auto& reward : rewards) ids.push_back(reward->Id());
    return ids;
}

class StickerStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder =
            std::filesystem::temp_directory_path() / ("pello-sticker-pack-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        foundation::PersistentData::SetFolder(folder);
    }
    void TearDown() override {
        engine::FileWriter::Shared().Flush();
        foundation::PersistentData::SetFolder(std::nullopt);
        std::filesystem::remove_all(folder);
    }
    void WriteFile(std::string_view name, const std::string& text) {
        engine::FileWriter::Shared().Flush();
        std::ofstream(folder / name) << text;
    }
    std::string ReadFile(std::string_view name) {
        engine::FileWriter::Shared().Flush();
        std::ifstream in(folder / name);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // A new visit: stores opened again after every save was written.
    static void NextVisit() { engine::FileWriter::Shared().Flush(); }

    AvailableIds available{{"ball", "drum", "train", "star", "bear"}};
    std::filesystem::path folder;
};

}  // namespace games::christmas_sticker_pack::testing
