#pragma once
// The sticker pack's stores on a data folder of the test's own, and rewards as the reward system
// holds them.

#include "engine/storage/file_writer.hpp"
#include "foundation/storage/persistent_data.hpp"
#include "games/christmas_sticker_pack/sticker_stores.hpp"

#include <gtest/gtest.h>

#include <sys/inotify.h>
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
        if (watch >= 0) ::close(watch);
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

    // The files of the folder replaced or deleted since the last call, once for each time, in
    // order: each is a moment a kill may find the folder in. Starts watching at the first call.
    std::vector<std::string> Replaced() {
        engine::FileWriter::Shared().Flush();
        std::vector<std::string> names;
        if (watch < 0) {
            watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
            ::inotify_add_watch(watch, folder.c_str(), IN_MOVED_TO | IN_DELETE);
            return names;
        }
        alignas(inotify_event) char buffer[4096];
        for (ssize_t length; (length = ::read(watch, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0) names.emplace_back(event->name);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return names;
    }

    AvailableIds available{{"ball", "drum", "train", "star", "bear"}};
    std::filesystem::path folder;
    int watch = -1;
};

}  // namespace games::christmas_sticker_pack::testing
