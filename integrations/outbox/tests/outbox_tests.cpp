#include "foundation/storage/persistent_data.hpp"
#include "integrations/outbox/outbox.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace integrations {
namespace {

TEST(OutboxTest, AppendsLinesAndKeepsAtMostTwoCappedFiles) {
    auto folder = std::filesystem::temp_directory_path() / fmt::format("outbox-{}", ::getpid());
    std::filesystem::remove_all(folder);
    foundation::PersistentData::SetFolder(folder);
    Outbox outbox("service", 64);
    for (int i = 0; i < 10; ++i) outbox.Append({{"n", i}, {"pad", "0123456789"}});
    auto read = [](const std::filesystem::path& path) {
        std::vector<nlohmann::json> lines;
        std::ifstream file(path);
        for (std::string line; std::getline(file, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    };
    auto current = read(outbox.Path());
    auto older = read(folder / "outbox" / "service.1.jsonl");
    EXPECT_LE(std::filesystem::file_size(outbox.Path()), 64u);
    ASSERT_FALSE(current.empty());
    ASSERT_FALSE(older.empty());
    EXPECT_EQ(current.back()["n"], 9);
    EXPECT_EQ(older.back()["n"].get<int>() + 1, current.front()["n"].get<int>());
    foundation::PersistentData::SetFolder(std::nullopt);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace integrations
