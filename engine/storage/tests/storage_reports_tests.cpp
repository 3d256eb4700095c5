#include "engine/storage/storage_reports.hpp"
#include "storage_fixture.hpp"

namespace engine::testing {
namespace {

using StorageReportsTest = ScratchFolder;

// The stores are read before crash reporting starts: a receiver hears what came before it, then
// each new report, and every report is an error in the engine's log too.
TEST_F(StorageReportsTest, AReceiverHearsEarlierAndLaterReports) {
    StorageReports::Reset();
    StorageReports::Report("first");
    std::vector<std::string> heard;
    auto id = StorageReports::AddReceiver([&](const std::string& text) { heard.push_back(text); });
    StorageReports::Report("second");
    StorageReports::RemoveReceiver(id);
    StorageReports::Report("third");
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(Errors(), (std::vector<std::string>{"first", "second", "third"}));

    for (size_t i = 0; i < 2 * StorageReports::KeptReports; ++i) StorageReports::Report("more");
    EXPECT_EQ(StorageReports::Kept().size(), StorageReports::KeptReports);
    StorageReports::Reset();
}

}  // namespace
}  // namespace engine::testing
